// What the game server sends back: the first byte picks the reader, the rest is its input.
// 0 unbase64, 1 decompress, 2 a sign-in reply, 3 a batch reply's entries, 4 a cloud-save merge.
#include "fuzz_common.h"
#include "engine/http_client.h"
#include "online/payload_codecs.h"
#include "online/server_reply.h"
#include "online/zorva_comm.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

// Gives a batch reply three pending commands to answer. The queue belongs to the singleton and
// outlives an input, so it is cleared first.
static void queueCommands(ZorvaComm* zc) {
    const char* cmds[][2] = {{"00_1", "sharedobject_save"}, {"00_2", "sharedobject_load"}, {"00_3", "login"}};
    zc->getCommandQueue().clear();
    for (auto& c : cmds) {
        Json::Value v(Json::objectValue);
        v["id"] = c[0];
        v["cmd"] = c[1];
        zc->getCommandQueue().push_back(v);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzUseScratchStore();
    static bool built = false;
    // The item table and the ZorvaComm instance serve the whole process, so they are set up once,
    // even if the first input is empty.
    if (!built) {
        initItemDB();
        ZorvaComm::initialize();
        // Nothing listens there: a request a reply starts fails at once.
        ZorvaComm::getInstance()->setServerBaseUrl("https://127.0.0.1:1");
        built = true;
    }
    if (size == 0) return 0;
    // The remainder picks the reader: a first byte of 7 gives mode 2.
    const uint8_t mode = data[0] % 5;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzFreshStore();
    ZorvaComm* zc = ZorvaComm::getInstance();
    switch (mode) {
    case 0: {
        int n = 0;
        unsigned char* out = unbase64(text.data(), int(text.size()), &n);
        // A null result is a fair refusal, and free accepts it; a buffer with a negative length is
        // not.
        if (out && n < 0) abort();
        std::free(out);
        break;
    }
    case 1:
        // A runtime_error is the expected refusal of a bad stream. Any other exception escapes and
        // ends the run.
        try {
            (void)decompress_string(text);
        } catch (const std::runtime_error&) {
        }
        break;
    case 2: {
        auto* req = new eng::HttpRequest();
        // The length picks the sign-in kind, so no input byte is spent on it: 5 bytes of text give
        // the first tag, 4 the second.
        req->setTag(text.size() % 2 ? "jestlylogin" : "GooglePlusLogin");
        eng::HttpResponse* res = eng::HttpResponse::replay(req, true, 200, text);
        zc->onLoginCompleted(nullptr, res);
        res->release();
        req->release();
        break;
    }
    case 3: {
        Json::Value reply;
        queueCommands(zc);
        if (parseJson(text, reply)) zc->handleBatchEntries(reply);
        break;
    }
    case 4: {
        Json::Value payload;
        // The merge needs a local save to compare with, stored in the scrambled form under the
        // storage key.
        UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "sharedObject",
                                            "{\"myCoin\": 5, \"charItem1_0\": \"gold_ring\"}", storageKey());
        if (parseJson(text, payload)) (void)zc->doCompare(ZorvaComm::serverCopyOf(payload));
        break;
    }
    }
    // Responses waiting from a request the reply started are handed over now, not during the next
    // input.
    eng::HttpClient::dispatchResponses();
    eng::clearLog();
    return 0;
}
