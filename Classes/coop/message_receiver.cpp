#include "coop/message_receiver.h"
#include "engine/log.h"
#include <cstdint>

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

void receiveMessage(const char* text) {
    if (!text) {
        eng::log("NULL message nothing to process..");
        return;
    }
    std::string msg = text;
    Tokens t = split(msg, ' ');
    const Command* c = findCommand(t);
    if (!c) return;
    if (t.size() < c->needs || namesLocalObject(*c, t) || !c->receive(t, msg)) eng::log("message dropped: %s", msg.c_str());
}
