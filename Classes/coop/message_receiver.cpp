#include "coop/message_receiver.h"
#include "engine/log.h"

namespace {
struct Command {
    const char* word;
    size_t needs; // tokens, the word included
    bool (*receive)(const Tokens& t, const std::string& text);
};

// Compared in this order; the first match handles the message.
const Command commands[] = {
    {"setCorpseList", 1, receiveCorpseList},
    {"hurtTile", 3, receiveHurtTile},
    {"triggerSpawn", 7, receiveTriggerSpawn},
    {"initStage", 4, receiveInitStage},
    {"gameOver", 3, receiveGameOver},
    {"checkPoint", 3, receiveCheckPoint},
    {"stageClear", 1, receiveStageClear},
    {"setCameraPos", 3, receiveCameraPos},
    {"showBoss", 6, receiveShowBoss},
    {"action", 11, receiveAction},
    {"setGameStatus", 7, receiveGameStatus},
    {"spawnPlayer", 11, receiveSpawnPlayer},
    {"respawnPlayer", 11, receiveSpawnPlayer},
    {"requestGameStatus", 1, receiveRequestGameStatus},
};
} // namespace

bool isPlayerIDToken(const std::string& s) {
    int v = 0;
    return !s.empty() && s.find('.') == std::string::npos && parseInt(s, &v) && v >= 0;
}

void receiveMessage(const char* text) {
    if (!text) {
        eng::log("NULL message nothing to process..");
        return;
    }
    std::string msg = text;
    Tokens t = split(msg, ' ');
    if (t.empty()) return;
    for (const Command& c : commands) {
        if (t[0] != c.word) continue;
        if (t.size() < c.needs || !c.receive(t, msg)) eng::log("message dropped: %s", msg.c_str());
        return;
    }
}
