#include "coop/message_receiver.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "engine/log.h"
#include <cstdint>
#include <map>

namespace {
struct Command {
    const char* word;
    size_t needs; // tokens, the word included
    bool (*receive)(const Tokens& t, const std::string& text);
    // Tokens that name objects: from, up to and including to (0: none; to past the end: all the rest).
    size_t idFrom, idTo;
};

// Compared in this order; the first match handles the message.
const Command commands[] = {
    {"setCorpseList", 1, receiveCorpseList, 1, SIZE_MAX},
    {"hurtTile", 3, receiveHurtTile, 1, 1},
    {"triggerSpawn", 7, receiveTriggerSpawn, 2, 2},
    {"initStage", 4, receiveInitStage, 0, 0},
    {"gameOver", 3, receiveGameOver, 0, 0},
    {"checkPoint", 3, receiveCheckPoint, 0, 0},
    {"stageClear", 1, receiveStageClear, 0, 0},
    {"setCameraPos", 3, receiveCameraPos, 0, 0},
    {"showBoss", 6, receiveShowBoss, 0, 0},
    // The object, and a grab's victim at 11 (no number of another state takes that form).
    {"action", 11, receiveAction, 2, 2},
    {"setGameStatus", 7, receiveGameStatus, 0, 0},
    {"spawnPlayer", 11, receiveSpawnPlayer, 0, 0},
    {"respawnPlayer", 11, receiveSpawnPlayer, 0, 0},
    {"requestGameStatus", 1, receiveRequestGameStatus, 0, 0},
};

const Command* findCommand(const Tokens& t) {
    if (t.empty()) return nullptr;
    for (const Command& c : commands)
        if (t[0] == c.word) return &c;
    return nullptr;
}

bool namesLocalObject(const Command& c, const Tokens& t) {
    if (c.idFrom > 0)
        for (size_t i = c.idFrom; i <= c.idTo && i < t.size(); ++i)
            if (isLocalObjectID(t[i])) return true;
    return c.receive == receiveAction && t.size() > 11 && isLocalObjectID(t[11]);
}
} // namespace

bool namesLocalObject(const std::string& text) {
    Tokens t = split(text, ' ');
    const Command* c = findCommand(t);
    return c && namesLocalObject(*c, t);
}

namespace {
// A dropped text is shown up to this length: a flood of long texts cannot fill the log.
const size_t kShownLength = 160;

const char* dropReason = nullptr;

struct DropTally {
    int interval = -1; // tickCount / kDropLogInterval of the lines counted
    int shown = 0, hidden = 0;
};
std::map<std::string, DropTally> dropTally;

// Sums up what went unlogged in an interval that has ended.
void closeIntervals() {
    int now = tickCount / kDropLogInterval;
    for (auto it = dropTally.begin(); it != dropTally.end();) {
        DropTally& d = it->second;
        if (d.interval == now) {
            ++it;
            continue;
        }
        if (d.hidden > 0) eng::log("messages dropped from %s: %d more not shown", it->first.c_str(), d.hidden);
        it = dropTally.erase(it);
    }
}

void logDrop(const std::string& text, const char* why, const char* verb = "dropped") {
    std::string sender = messageSenderID.empty() ? "?" : messageSenderID;
    DropTally& d = dropTally[sender];
    d.interval = tickCount / kDropLogInterval;
    if (d.shown >= kDropLinesPerSender) {
        d.hidden += 1;
        return;
    }
    d.shown += 1;
    std::string shown = text.size() > kShownLength ? text.substr(0, kShownLength) + "..." : text;
    eng::log("message %s: %s [from %s: %s, %d bytes]", verb, shown.c_str(), sender.c_str(), why, int(text.size()));
}
} // namespace

bool refuse(const char* why) {
    dropReason = why;
    return false;
}

bool ignore(const char* why) {
    dropReason = why;
    return true;
}

void dropHeld(const std::string& text, const std::string& sender, const char* why) {
    std::string outer = messageSenderID;
    messageSenderID = sender;
    logDrop(text, why);
    messageSenderID = outer;
}

void receiveFrom(const std::string& text, const std::string& sender) {
    std::string outer = messageSenderID;
    bool outerOwn = applyingOwnMessage;
    messageSenderID = sender;
    applyingOwnMessage = false;
    receiveMessage(text.c_str());
    messageSenderID = outer;
    applyingOwnMessage = outerOwn;
}

void resetDropLog() {
    closeIntervals();
    for (auto& d : dropTally)
        if (d.second.hidden > 0) eng::log("messages dropped from %s: %d more not shown", d.first.c_str(), d.second.hidden);
    dropTally.clear();
}

void resetReceiver() {
    dropTally.clear();
    dropReason = nullptr;
    resetStageReceipts();
}

void receiveMessage(const char* text) {
    if (!text) {
        eng::log("NULL message nothing to process..");
        return;
    }
    closeIntervals();
    std::string msg = text;
    Tokens t = split(msg, ' ');
    const Command* c = findCommand(t);
    if (!c) {
        logDrop(msg, t.empty() ? "empty" : "unknown command");
        return;
    }
    if (t.size() < c->needs) {
        logDrop(msg, "too few tokens");
        return;
    }
    if (namesLocalObject(*c, t)) {
        logDrop(msg, "names an object each peer makes for itself");
        return;
    }
    // A receipt may apply messages of its own (the game status it answers with).
    const char* outer = dropReason;
    dropReason = nullptr;
    bool taken = c->receive(t, msg);
    const char* why = dropReason;
    dropReason = outer;
    if (!taken) logDrop(msg, why ? why : "malformed or out of bounds");
    else if (why) logDrop(msg, why, "ignored");
}
