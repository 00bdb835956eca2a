// The messages through which this peer announces its own player and hands the running
// stage to a peer that joins.
#include "coop/coop.h"
#include "coop/message_tokens.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "stages/stage_state.h"

// Built in the same steps as peers have always read it: 12 tokens, skin last.
static std::string playerBuildText(const char* word) {
    std::string msg = formatText("%s %s %s", word, myPlayerID.c_str(), myPlayerName.c_str());
    msg = formatText("%s %d %d", msg.c_str(), myCharID, myLevel);
    msg = formatText("%s %d %d %d %d", msg.c_str(), getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck());
    // An empty weapon slot leaves an empty token in place, as the stage build's own
    // player is made bare-handed from "".
    const Item* weapon = myCharID >= 0 && myCharID * kSlotCount < int(sizeof equipList / sizeof *equipList) ? equipList[myCharID * kSlotCount + SLOT_WEAPON] : nullptr;
    msg = formatText("%s %d %s", msg.c_str(), myPetID, weapon ? weapon->itemKey.c_str() : "");
    msg = formatText("%s %d", msg.c_str(), mySkinID);
    return msg;
}

void sendSpawnPlayer() { sendMessage(playerBuildText("spawnPlayer")); }

void sendRespawnPlayer() { sendMessage(playerBuildText("respawnPlayer")); }

void sendGameStatus() {
    // Asked before our first stage build there is no player yet: the spawn point is
    // where it will stand.
    int px = player ? int(player->x) : spawnPlayerX;
    int py = player ? int(player->y) : spawnPlayerY;
    std::string status = formatText("setGameStatus %d %d %d %d %d %d", currentStageID, int(cameraX), int(cameraY),
                                    px, py, currentBossBorder);
    status = formatText("%s %s end", status.c_str(), "");
    eng::log("send %s", status.c_str());
    sendMessage(status);
    std::string corpses = "setCorpseList";
    corpseMap.forEach([&](const std::string&, eng::String* id) {
        // A local id would make peers drop the whole list.
        if (!isLocalObjectID(id->value)) corpses = formatText("%s %s", corpses.c_str(), id->value.c_str());
    });
    sendMessage(corpses);
}

void HelloWorld::sendGameStatus() { ::sendGameStatus(); }
