// gk-server's request handling without sockets: the first byte picks what the rest is.
// 0 a raw body for the path its second byte picks, 1 a sign-in object enciphered for that
// path, 2 the text of a batch sent with a live session, 3 the zlib stream of such a batch.
// Nothing may crash, and the account's record may change only through a save that succeeded.
#include "game_server.h"
#include "server_trials.h"
#include "online/payload_codecs.h"
#include "sdk/hostcipher/host_cipher.h"

#include <cstdint>
#include <cstdlib>
#include <json/reader.h>
#include <string>

namespace {

const std::string kKey = "00112233445566778899aabbccddeeff";
const char* const kPaths[] = {"/api", "/accountGuest", "/accountEmail", "/accountFB", "/accountGoogle", "/", "/nothing"};

std::string packedBatch(const std::string& zipped, const std::string& token) {
    int n = 0;
    char* text = base64(zipped.data(), int(zipped.size()), &n);
    std::string b64 = text ? std::string(text, size_t(n)) : "";
    std::free(text);
    return "data=" + hostcipher::encrypt(b64, kKey) + "&token=" + hostcipher::encrypt(token, kKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gkserver::GameServer* server = [] {
        gkserver::Config cfg(":memory:", "", "", kKey);
        auto* s = new gkserver::GameServer(cfg);
        if (!s->open()) abort();
        return s;
    }();
    static const std::string token = [] {
        Json::Value q(Json::objectValue);
        q["token"] = "";
        gkserver::Answer a = server->answer("/accountGuest", gkserver::signInBody(q, kKey), "10.0.0.1");
        std::string t = gkserver::tokenOf({a.status, a.body});
        if (t.empty()) abort();
        return t;
    }();
    if (size < 2) return 0;
    const std::string path = kPaths[data[1] % (sizeof kPaths / sizeof kPaths[0])];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    gkserver::Answer a;
    switch (data[0] % 4) {
    case 0: a = server->answer(path, text, "10.0.0.2"); break;
    case 1: a = server->answer(path, "data=" + hostcipher::encrypt(text, kKey), "10.0.0.3"); break;
    case 2: a = server->answer("/api", packedBatch(compress_string(text, 1), token), "10.0.0.4"); break;
    case 3: a = server->answer("/api", packedBatch(text, token), "10.0.0.5"); break;
    }
    if (a.status != 200 && a.status != 400 && a.status != 413) abort();
    Json::Value v;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errs;
    if (!r->parse(a.body.data(), a.body.data() + a.body.size(), &v, &errs)) abort();  // every answer is JSON
    return 0;
}
