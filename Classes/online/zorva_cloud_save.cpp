// Cloud save: the record uploaded when it changed, the server's copy downloaded after a
// sign-in and merged into the local record field by field.
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/online_screens.h"
#include "online/zorva_comm.h"
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include <cstdio>

namespace {

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

// Gives the digest as 32 lower-case hex digits; saveSharedObject compares it to tell whether the
// record has changed since the last confirmed upload.
std::string hexDigest(const std::string& text) {
    unsigned char d[16];
    ZorvaComm::MD5(text.data(), int(text.size()), d);
    // Each round writes two digits and a terminator that the next round overwrites: round 15 fills
    // out[30] and out[31] and ends the text at out[32], hence 33 bytes.
    char out[33];
    for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", d[i]);
    return std::string(out, 32);
}

// How doCompare settles a field: Servers takes the server's value, Larger the greater number,
// Raised lets a flag go from false to true but not back, Local keeps the stored value, and
// Initialised sets true whatever either side holds.
enum class Rule { Servers, Larger, Raised, Local, Initialised };
enum class Kind { Int, Real, Bool, Text, Raw };

// One row of the merge table: kind decides how readField and numberOf read the value, rule decides
// what doCompare does with it.
struct Field { std::string name; Kind kind; Rule rule; };

// The server copy's reading of one field: wrong types read as absent.
Json::Value readField(const Json::Value& payload, const Field& f) {
    switch (f.kind) {
    case Kind::Int: return Json::Value(readInt(payload, f.name));
    case Kind::Real: return Json::Value(double(readFloat(payload, f.name)));
    case Kind::Bool: return Json::Value(readBool(payload, f.name));
    case Kind::Text: return Json::Value(readString(payload, f.name));
    case Kind::Raw: break;
    }
    // The object check comes first because JsonCpp's find may not be called on a number, a text or
    // an array. A Raw field is copied with no type check, and an absent one gives null.
    const Json::Value* v = payload.isObject() ? payload.find(f.name.data(), f.name.data() + f.name.size()) : nullptr;
    return v ? *v : Json::Value();
}

// Anything that is not Real is read as an integer here, so Rule::Larger belongs on Int and Real
// fields.
double numberOf(const Json::Value& rec, const Field& f) {
    return f.kind == Kind::Real ? double(readFloat(rec, f.name)) : double(readInt(rec, f.name));
}

// Every field of the record the merge takes from the server, in the record's order.
std::vector<Field> mergedFields() {
    // serverCopyOf and doCompare both walk this table, so a row changed here changes both. Item
    // slots, map positions, isUnlocked flags and specialItemName are not in it; both methods
    // handle those in loops or lines of their own.
    std::vector<Field> fs = {
        {"onlineName", Kind::Text, Rule::Servers},      {"InviteTime", Kind::Int, Rule::Servers},
        {"InviteID", Kind::Raw, Rule::Servers},         {"isInviteEachDay", Kind::Bool, Rule::Servers},
        {"InviteCount", Kind::Int, Rule::Servers},      {"savedDifficulty", Kind::Int, Rule::Servers},
        {"dragRatioSaved", Kind::Real, Rule::Servers},  {"hasRated", Kind::Bool, Rule::Servers},
        {"specialItemExpire", Kind::Int, Rule::Servers},
    };
    for (const char* flag : {"hasGallery", "hasBossVBoss", "hasSurvival", "hasHardMode", "hasGamerMode", "hasWankerMode"})
        fs.push_back({flag, Kind::Bool, Rule::Raised});
    fs.push_back({"myCharID", Kind::Int, Rule::Servers});
    fs.push_back({"myCoin", Kind::Int, Rule::Larger});
    fs.push_back({"myContinue", Kind::Int, Rule::Larger});
    fs.push_back({"coinRatio", Kind::Real, Rule::Larger});
    fs.push_back({"canSkipScene1", Kind::Bool, Rule::Raised});
    fs.push_back({"isInitRecord", Kind::Bool, Rule::Initialised});
    for (int d = 1; d <= 3; ++d) fs.push_back({memberName("unlockedStageCOOP%d", d), Kind::Int, Rule::Larger});
    fs.push_back({"btnScale", Kind::Real, Rule::Local});
    fs.push_back({"btnScaleX", Kind::Int, Rule::Local});
    fs.push_back({"svrID", Kind::Int, Rule::Servers});
    // Twelve rows for each h: four single fields, then two for each of the four values of s.
    for (int h = 1; h <= 7; ++h) {
        fs.push_back({memberName("hasChar%d", h), Kind::Bool, Rule::Raised});
        fs.push_back({memberName("charLevel%d", h), Kind::Int, Rule::Larger});
        fs.push_back({memberName("charXp%d", h), Kind::Real, Rule::Larger});
        fs.push_back({memberName("charAccumilatedXP%d", h), Kind::Int, Rule::Larger});
        for (int s = 0; s < 4; ++s) {
            fs.push_back({memberName("addStat%d_%d", h, s), Kind::Int, Rule::Larger});
            fs.push_back({memberName("equipList%d_%d", h, s), Kind::Text, Rule::Servers});
        }
    }
    return fs;
}

} // namespace

// Queues the record for upload unless there is no token, a download is under way, the local record
// was damaged, or the same record is already confirmed or queued.
void ZorvaComm::saveSharedObject(const Json::Value& record) {
    if (UserEncryptionUtil::getStringForKey(store(), "token", storageKey()).empty()) return;
    // An upload now could replace the server's copy before the merge has seen it.
    if (loadingServerData) return;
    if (recordWasDamaged) {
        eng::log("saveSharedObject: the profile was started afresh, the account's record is fetched first");
        loadServerData();
        return;
    }
    eng::log("saveSharedObject ********************* SAVE   ");
    // JsonCpp keeps object members sorted by name, so equal records give equal text and equal
    // digests, in whatever order their fields were set.
    std::string digest = hexDigest(record.toStyledString());
    // The stored digest is the last record the server confirmed, so a save that was
    // dropped or refused goes out again with the next one.
    if (store()->getStringForKey("SharedObjectMD5", "") == digest) {
        eng::log("saveSharedObject same checksum skipping sent to server");
        return;
    }
    // The queue is searched too, because loadSeverData and dropQueue empty it without clearing the
    // pending digest; the same record must then be queued anew.
    if (digest == pendingSaveDigest && !getMessagebyId(pendingSaveId).isNull()) {
        eng::log("saveSharedObject same record already queued");
        return;
    }
    Json::Value cmd(Json::objectValue);
    cmd["id"] = genUniqueId();
    cmd["cmd"] = "sharedobject_save";
    cmd["DataBlob"] = record;
    // A waiting save is replaced, as the new one carries the whole record. If the old one is
    // already on its way, its reply no longer matches a queued id and is skipped. The loop must
    // stop after the erase, which invalidates the iterator.
    for (auto it = commandQueue.begin(); it != commandQueue.end(); ++it)
        if (is_saveCmd(*it)) {
            commandQueue.erase(it);
            break;
        }
    // Set before the send, so that the reply can be tied to this record's digest.
    pendingSaveId = cmd["id"].asString();
    pendingSaveDigest = digest;
    commandQueue.push_back(cmd);
    processCommandMessages();
    eng::log("saveSharedObject end");
}

void ZorvaComm::loadSeverData(const std::string& thirdPartyId, const std::string& platform) {
    eng::log("@@@@ request loadSeverData");
    commandQueue.clear();
    // Set before processCommandMessages runs: with no token stored, that call ends in dropQueue,
    // which must see the flag to end the load and tell the listeners.
    loadingServerData = true;
    Json::Value cmd(Json::objectValue);
    cmd["id"] = genUniqueId();
    cmd["cmd"] = "sharedobject_load";
    cmd["platform"] = platform;
    cmd["thirdPartyId"] = thirdPartyId;
    commandQueue.push_back(cmd);
    processCommandMessages();
}

void ZorvaComm::dropQueue() {
    commandQueue.clear();
    // A load that will never be answered must not block uploads for the rest of the run.
    if (loadingServerData) {
        loadingServerData = false;
        notifyZorvaCommListener(EVENT_SHAREDOBJECT_LOADED);
    }
}

// Listeners get the event for a refused save as well. What differs is that no digest is stored, so
// the next saveSharedObject call with that record queues it again.
void ZorvaComm::sharedobject_save_response(const Json::Value& /*payload*/, const std::string& id, bool confirmed) {
    eng::log("sharedobject saved from server *********************");
    if (confirmed && id == pendingSaveId && !pendingSaveDigest.empty()) {
        store()->setStringForKey("SharedObjectMD5", pendingSaveDigest);
        // Kept on disk at once: the next run must not send the same record again.
        store()->flush();
        pendingSaveDigest.clear();
    }
    notifyZorvaCommListener(EVENT_SHAREDOBJECT_SAVED);
}

// A payload that is not an object leaves the stored record alone, but it still ends the load and
// notifies the listeners.
void ZorvaComm::sharedobject_load_response(const Json::Value& payload) {
    eng::log("sharedobject @@@@@ loaded from server sharedobject_update_response start");
    if (payload.isObject()) {
        // doCompare reads the stored record itself, so it must run before the write below replaces
        // that record.
        Json::Value merged = doCompare(serverCopyOf(payload));
        UserEncryptionUtil::setStringForKey(store(), "sharedObject", merged.toStyledString(), storageKey());
        store()->flush();
    } else {
        eng::log("sharedobject load: no record in the reply, nothing merged");
    }
    // The flags are cleared first, so the reload's own save reaches the server.
    loadingServerData = false;
    recordWasDamaged = false;
    notifyZorvaCommListener(EVENT_SHAREDOBJECT_LOADED);
    eng::log("loadSharedObject ********************* LOAD");
}

void ZorvaComm::loadFailed() {
    eng::log("Loading error");
    // The account has no copy to lose: uploads may go on.
    recordWasDamaged = false;
    // Without a load being waited for there is nothing to end, so no event goes out.
    if (loadingServerData) {
        loadingServerData = false;
        notifyZorvaCommListener(EVENT_SHAREDOBJECT_LOADED);
    }
}

// Reduces the payload to the members the merge knows, each under its expected type. Members with
// other names are left behind.
Json::Value ZorvaComm::serverCopyOf(const Json::Value& payload) {
    Json::Value copy(Json::objectValue);
    for (const Field& f : mergedFields()) copy[f.name] = readField(payload, f);
    // The online-name rule holds for a name from the server as for one typed here.
    copy["onlineName"] = onlineNameFrom(copy["onlineName"].asString());
    if (payload.isObject() && payload["specialItemName"].isString()) copy["specialItemName"] = payload["specialItemName"];
    for (int h = 1; h <= 7; ++h) {
        for (int s = 0; s < 4; ++s) {
            std::string k = memberName("equipList%d_%d", h, s);
            // The table loop above filled in a text even for a missing slot. Taking it out again
            // makes doCompare skip the field, so the local equipment is kept.
            if (!payload.isObject() || !payload[k].isString()) copy.removeMember(k);
        }
        // Of the 7 x 108 = 756 possible slots only those sent as text are copied.
        for (int i = 0; i < 108; ++i) {
            std::string k = memberName("charItem%d_%d", h, i);
            if (payload.isObject() && payload[k].isString()) copy[k] = payload[k];
        }
    }
    for (int d = 1; d <= 3; ++d)
        for (int h = 1; h <= 7; ++h) {
            for (const char* p : {"mapPlayerX%d_%d", "mapPlayerY%d_%d"}) {
                std::string k = memberName(p, d, h);
                copy[k] = readInt(payload, k);
            }
            for (int t = 1; t <= 15; ++t) {
                // For d = 2, h = 5 and t = 9 the name is isUnlocked2_5_9; the loops cover 3 x 7 x
                // 15 = 315 flags.
                std::string k = memberName("isUnlocked%d_%d_%d", d, h, t);
                copy[k] = readBool(payload, k);
            }
        }
    return copy;
}

// Returns the merged record and leaves storing it to the caller. Starting from the local record
// keeps members that the merge does not know.
Json::Value ZorvaComm::doCompare(const Json::Value& serverCopy) {
    Json::Value local;
    std::string text = UserEncryptionUtil::getStringForKey(store(), "sharedObject", storageKey());
    // With no readable local record there is nothing to merge into, so the server copy is taken
    // whole, Rule::Local fields included.
    if (text.empty() || !parseRecord(text, local) || !local.isObject()) return serverCopy;
    for (const Field& f : mergedFields()) {
        if (!serverCopy.isMember(f.name)) continue;  // a conditional field the server lacks
        const Json::Value& sv = serverCopy[f.name];
        switch (f.rule) {
        case Rule::Servers: local[f.name] = sv; break;
        case Rule::Larger:
            // Server 500 against local 300 writes 500; server 300 against local 500, or a tie,
            // leaves the local value.
            if (numberOf(serverCopy, f) > numberOf(local, f)) local[f.name] = sv;
            break;
        case Rule::Raised:
            if (sv.isBool() && sv.asBool()) local[f.name] = true;
            break;
        case Rule::Initialised: local[f.name] = true; break;
        case Rule::Local: break;
        }
    }
    if (serverCopy.isMember("specialItemName")) local["specialItemName"] = serverCopy["specialItemName"];
    for (int h = 1; h <= 7; ++h)
        for (int i = 0; i < 108; ++i) {
            std::string k = memberName("charItem%d_%d", h, i);
            // An empty or absent server slot does not clear the local one.
            if (serverCopy[k].isString() && !serverCopy[k].asString().empty()) local[k] = serverCopy[k];
        }
    for (int d = 1; d <= 3; ++d)
        for (int h = 1; h <= 7; ++h) {
            for (const char* p : {"mapPlayerX%d_%d", "mapPlayerY%d_%d"}) {
                std::string k = memberName(p, d, h);
                local[k] = serverCopy[k];
            }
            for (int t = 1; t <= 15; ++t) {
                std::string k = memberName("isUnlocked%d_%d_%d", d, h, t);
                // A server flag of false does not take back a local unlock.
                if (serverCopy[k].asBool()) local[k] = true;
            }
        }
    return local;
}
