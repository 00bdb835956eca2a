// The co-op room's players: how many there are, who hosts, and where a fallen or stuck
// player rejoins the team.
#include "coop/coop.h"
#include "coop/message_tokens.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include <cstdlib>

// The room's players, the local one included once its spawn message is applied.
float getPlayerCount() { return isMultiPlayer ? float(playerMap.count()) : 1.0f; }

// Every peer elects from its own roster; the lowest actor number wins, so peers agree
// once their rosters do. An empty roster keeps the last host.
void updateHost() {
    if (!isMultiPlayer) {
        gameHostID.clear();
        return;
    }
    int best = 9999;
    playerMap.forEach([&](const std::string& key, eng::String*) {
        // "01" is not player 1: only the canonical form names a player.
        if (!isPlayerIDToken(key)) {
            eng::log("player id refused %s", key.c_str());
            return;
        }
        int v = atoi(key.c_str());
        if (v < best) {
            best = v;
            gameHostID = formatText("%d", v);
        }
        eng::log("player %d", v);
    });
    if (!gameHostID.empty()) isHost = myPlayerID == gameHostID;
}

bool findValidPlayerPos(Obj* obj) {
    if (!obj) return false;
    Obj* mate = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (mate || o == obj || !o->isPlayer || o->hp <= 0) return;
        if (getWallCrouch(int(o->x), int(o->y))) return;
        mate = o;
    });
    if (!mate) return false;
    obj->x = mate->x;
    obj->y = mate->y;
    return true;
}
