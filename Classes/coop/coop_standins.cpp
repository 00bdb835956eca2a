// Stand-ins for the roster code still to come. sendGameStatus already writes the two
// texts as receivers read them, so a joining peer can take the game over.
#include "coop/coop.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "stages/stage_state.h"

void sendGameStatus() {
    int px = player ? int(player->x) : spawnPlayerX;
    int py = player ? int(player->y) : spawnPlayerY;
    std::string status = formatText("setGameStatus %d %d %d %d %d %d", currentStageID, int(cameraX), int(cameraY),
                                    px, py, currentBossBorder);
    status = formatText("%s %s end", status.c_str(), "");
    eng::log("send %s", status.c_str());
    sendMessage(status);
    std::string corpses = "setCorpseList";
    for (const std::string& id : corpseMap.allKeys()) corpses = formatText("%s %s", corpses.c_str(), id.c_str());
    sendMessage(corpses);
}

void updateHost() {}
