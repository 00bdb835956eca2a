// The server client's core: the instance, the command queue and its batch, listeners.
#include "online/zorva_comm.h"
#include "engine/director.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/user_default.h"
#include "online/payload_codecs.h"
#include "online/server_reply.h"
#include "platform/cryptor_android.h"
#include "progress/user_encryption.h"
#include "settings.h"
#include <json/reader.h>
#include <json/writer.h>
#include <openssl/evp.h>
#include <sys/time.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

ZorvaComm* instance = nullptr;
uint32_t (*millisClock)() = nullptr;
const char* const kBatchTimer = "processCommandMessages";

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

} // namespace

uint32_t currentTimeMillis() {
    if (millisClock) return millisClock();
    timeval tv;
    gettimeofday(&tv, nullptr);
    // Unsigned, so the wrap is defined; differences stay right across it.
    return uint32_t(uint64_t(tv.tv_sec) * 1000u + uint64_t(tv.tv_usec) / 1000u);
}

void setMillisClock(uint32_t (*clock)()) { millisClock = clock; }

// Gives false for a value that is no object or whose cmd is missing or not text, so it can be run
// over the whole queue.
bool is_saveCmd(const Json::Value& command) {
    if (!command.isObject()) return false;
    const Json::Value& cmd = command["cmd"];
    return cmd.isString() && cmd.asString() == "sharedobject_save";
}

ZorvaComm::ZorvaComm() : serverBaseUrl(GK_SETTING_SERVER_URL) {}

ZorvaComm::~ZorvaComm() {}

// Creates the instance, its batch timer and the HTTP limits; a second call changes nothing.
// getInstance gives null until this has run, and again after destroy.
void ZorvaComm::initialize() {
    if (instance) return;
    instance = new ZorvaComm();
    eng::Director::getInstance()->getScheduler()->schedule(
        kBatchTimer, instance, [](float) { if (instance) instance->processCommandMessages(); }, 15.0f, ~0u, 15.0f, false);
    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setTimeoutForConnect(8);
    http->setTimeoutForRead(15);
    // A CA file that is already set is left alone.
    if (http->getCAFile().empty()) http->setCAFile(GK_SETTING_CA_FILE);
}

ZorvaComm* ZorvaComm::getInstance() { return instance; }

void ZorvaComm::destroy() {
    if (!instance) return;
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(instance);
    // Replies still in flight hold the instance through their callbacks.
    eng::HttpClient::destroyInstance();
    instance->release();
    instance = nullptr;
}

std::string ZorvaComm::genUniqueId() {
    char buf[24];
    // The longest id, 00_2147483646, has 13 characters and fits buf with its terminator.
    std::snprintf(buf, sizeof buf, "00_%ld", lrand48() % 2147483647L);
    return buf;
}

// Returns a copy of the command; a null value means that no queued command has this id.
Json::Value ZorvaComm::getMessagebyId(const std::string& id) const {
    for (const Json::Value& c : commandQueue)
        if (c.isObject() && c["id"].isString() && c["id"].asString() == id) return c;
    return Json::Value();
}

bool ZorvaComm::removeMessagebyId(const std::string& id) {
    for (auto it = commandQueue.begin(); it != commandQueue.end(); ++it)
        if (it->isObject() && (*it)["id"].isString() && (*it)["id"].asString() == id) {
            // The erase invalidates the iterator, so the method returns without going round the
            // loop again.
            commandQueue.erase(it);
            if (commandQueue.empty()) eng::log("All Pending Messages Cleared");
            return true;
        }
    return false;
}

void ZorvaComm::removeSaveCommands() {
    commandQueue.erase(std::remove_if(commandQueue.begin(), commandQueue.end(), is_saveCmd), commandQueue.end());
}

void ZorvaComm::resetState() {
    lastSendTime = 0;
    readyToSend = true;
}

// Sends even while a reply is still due, so commands on their way may go out again. Once one reply
// has removed a command, a second answer to it is skipped by handleBatchEntries. The zero restarts
// the timeout count.
void ZorvaComm::forceRetry() {
    readyToSend = true;
    lastSendTime = 0;
    processCommandMessages();
}

bool ZorvaComm::hasUnsentCommands(const std::vector<std::string>& sent) const {
    for (const Json::Value& c : commandQueue) {
        std::string id = textMember(c, "id");
        if (std::find(sent.begin(), sent.end(), id) == sent.end()) return true;
    }
    return false;
}

void ZorvaComm::sendQueuedNow() {
    // With A in flight and A and B queued, B is unsent and the whole queue goes out again; with A
    // alone queued there is nothing new and the call ends here.
    if (!readyToSend && !hasUnsentCommands(inFlightIds)) return;
    readyToSend = true;
    processCommandMessages();
}

// Refuses null and a listener already in the list, so none is called twice for one event. The list
// holds bare pointers: a listener must be removed before it is destroyed.
bool ZorvaComm::addZorvaCommListener(ZorvaCommListener* l) {
    if (!l || std::find(listeners.begin(), listeners.end(), l) != listeners.end()) return false;
    listeners.push_back(l);
    return true;
}

bool ZorvaComm::removeZorvaCommListener(ZorvaCommListener* l) {
    auto it = std::find(listeners.begin(), listeners.end(), l);
    if (it == listeners.end()) return false;
    listeners.erase(it);
    return true;
}

bool ZorvaComm::notifyZorvaCommListener(EVENT_TYPE event) {
    // Listeners can read the event through getEventType during the round; afterwards it is
    // EVENT_NONE again.
    eventType = event;
    // The loop runs over a copy, so a listener may add or remove listeners from notify. One
    // removed in mid-round may still be called, so it must stay alive until the round ends.
    for (ZorvaCommListener* l : std::vector<ZorvaCommListener*>(listeners)) l->notify(this);
    eventType = EVENT_NONE;
    return !listeners.empty();
}

// digest needs room for 16 bytes; a negative length counts as 0.
void ZorvaComm::MD5(const void* data, int length, unsigned char* digest) {
    unsigned int n = 0;
    EVP_Digest(data, size_t(std::max(length, 0)), digest, &n, EVP_md5(), nullptr);
}

// Sends the whole queue as one batch when no reply is awaited, a token is stored and the player is
// logged in. Commands stay queued until a reply answers them by id, so a lost batch is simply sent
// again.
void ZorvaComm::processCommandMessages() {
    if (commandQueue.empty()) return;
    // Zero means unset. After that only a good reply moves the time on, so elapsed runs from the
    // last good reply, not from the last attempt.
    if (lastSendTime == 0) lastSendTime = currentTimeMillis();
    // The unsigned difference survives the wrap: from 4294967000 to 500 it is 796.
    int32_t elapsed = int32_t(currentTimeMillis() - lastSendTime);
    // Checked before readyToSend, so listeners hear of the timeout even while a batch is out. If a
    // batch and its failure fall at 0 s, ticks at 15 s and 30 s pass quietly and the one at 45 s
    // reports.
    if (lastRequestFailed && elapsed > 31000) notifyZorvaCommListener(EVENT_SEND_TIMEOUT);
    if (!readyToSend) return;
    std::string token = UserEncryptionUtil::getStringForKey(store(), "token", storageKey());
    if (token.empty()) {
        dropQueue();
        return;
    }
    // Unlike a missing token, this keeps the queue for a later call once the sign-in is done.
    if (authState != AUTH_LOGGED_IN) return;
    networkState = NET_SENDING;
    notifyZorvaCommListener(EVENT_BATCH_SENT);

    Json::Value batch(Json::arrayValue);
    for (const Json::Value& c : commandQueue) batch.append(c);
    std::string packed;
    try {
        std::string zipped = compress_string(batch.toStyledString(), 9);
        int n = 0;
        // The buffer that base64 returns has to be freed here, after packed has taken its n bytes.
        char* text = base64(zipped.data(), int(zipped.size()), &n);
        if (!text) throw std::runtime_error("base64 failed");
        packed.assign(text, size_t(n));
        std::free(text);
    } catch (const std::exception& e) {
        // The queue stays; the next timer run tries again.
        eng::log("ZorvaComm batch not packed: %s", e.what());
        networkState = NET_FAILED;
        return;
    }
    std::string body = "data=" + Cryptor_android::encryptWithKey(packed, GK_SETTING_SERVER_KEY) +
                       "&token=" + Cryptor_android::encryptWithKey(token, GK_SETTING_SERVER_KEY);
    eng::log("ZorvaComm Data out--> %d msgs %dkb", int(commandQueue.size()), int(body.size() / 1000));

    auto* req = new eng::HttpRequest();
    req->setUrl(serverBaseUrl + "/api");
    req->setRequestType(eng::HttpRequest::Type::POST);
    req->setRequestData(body.data(), body.size());
    req->setTag("processCommandMessages");
    // The captured keep holds this object for as long as the callback exists.
    req->setResponseCallback([this, keep = eng::keepAlive(this)](eng::HttpClient* c, eng::HttpResponse* r) {
        onProcessCommandMessagesCompleted(c, r);
    });
    eng::HttpClient::getInstance()->send(req);
    req->release();
    readyToSend = false;
    // Remembers what this batch carries, so that hasUnsentCommands can tell later additions apart.
    inFlightIds.clear();
    for (const Json::Value& c : commandQueue) inFlightIds.push_back(textMember(c, "id"));
}

void ZorvaComm::onProcessCommandMessagesCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    // Reset before any event goes out, so that a listener or a reply handler can start the next
    // batch.
    readyToSend = true;
    std::vector<std::string> sent;
    // Moved to a local because a batch started further down fills inFlightIds anew, while the last
    // check still needs the ids of this one.
    sent.swap(inFlightIds);
    if (!response) {
        networkState = NET_FAILED;
        notifyZorvaCommListener(EVENT_RESPONSE_FAILED);
        return;
    }
    logReplyHead(response);
    // Success counts only once the body was read; any failure leaves the queue whole.
    auto failed = [this](const char* why) {
        eng::log("%s", why);
        networkState = NET_FAILED;
        lastRequestFailed = true;
        notifyZorvaCommListener(EVENT_RESPONSE_FAILED);
    };
    if (!response->isSucceed()) return failed("response failed");
    Json::Value reply;
    if (!parseJson(response->getResponseData(), reply)) return failed("fail to parse json");
    // A good reply is a bare JSON string holding the enciphered result; any other JSON value is
    // treated as an error.
    if (!reply.isString()) {
        // An error reply: the server turned the batch down.
        eng::log("Error message was send");
        eng::log("%s", textMember(reply, "message").c_str());
        failed("batch refused");
        if (textMember(reply, "cmd") == "DO_LOGIN") {
            // With the token empty, the next processCommandMessages drops the queue unless a new
            // sign-in has stored one by then.
            UserEncryptionUtil::setStringForKey(store(), "token", "", storageKey());
            UserEncryptionUtil::setIntegerForKey(store(), "myuuid", 0, storageKey());
            authState = AUTH_LOGGED_OUT;
            notifyZorvaCommListener(EVENT_LOGIN_REQUIRED);
        }
        return;
    }
    std::string plain = Cryptor_android::decryptWithKey(reply.asString(), GK_SETTING_SERVER_KEY);
    eng::log("ZorvaComm Data in <--");
    // The deciphered text is parsed in its turn and must be an object this time.
    if (!parseJson(plain, reply) || !reply.isObject()) return failed("fail to parse json");

    lastRequestFailed = false;
    lastSendTime = currentTimeMillis();
    networkState = NET_OK;
    notifyZorvaCommListener(EVENT_RESPONSE_OK);
    handleBatchEntries(reply);
    // What was queued while this batch was on its way (the newest save) goes now rather
    // than at the next tick: the player may stop the game before it comes.
    if (readyToSend && hasUnsentCommands(sent)) processCommandMessages();
}

// Commands that the reply does not mention stay queued and go out with a later batch.
void ZorvaComm::handleBatchEntries(const Json::Value& reply) {
    if (!reply.isObject()) return;
    const Json::Value& entries = reply["cmdsRes"];
    if (!entries.isArray()) return;
    for (const Json::Value& entry : entries) {
        if (!entry.isObject()) continue;
        std::string id = textMember(entry, "id");
        // Skips an entry whose command has been replaced, dropped or already answered.
        if (getMessagebyId(id).isNull()) continue;
        // Removed before the handlers run, so a save they queue is not mixed up with the answered
        // command, and a repeated entry for the same id is ignored.
        removeMessagebyId(id);
        std::string cmd = textMember(entry, "cmd");
        // The entry's payload may hold the whole record: only its names go to the log.
        eng::log("reply entry %s %s", id.c_str(), cmd.c_str());
        if (cmd == "sharedobject_save") {
            sharedobject_save_response(entry["payload"], id, textMember(entry, "status") == "success");
        } else if (cmd == "login") {
            eng::log("login callback");
        } else if (cmd == "sharedobject_load") {
            // Any status other than success, a missing one included, counts as a failed load.
            if (textMember(entry, "status") == "success") sharedobject_load_response(entry["payload"]);
            else loadFailed();
        }
    }
}
