#include "coop/coop_screens.h"
#include "core/frame.h"
#include "play/play.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "screens/lobby_widgets.h"
#include "coop/coop.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/log.h"

// The short joining screen: a box, the white cover, then the stage. The room's
// creation or join completes through the room callbacks meanwhile.
void doJoining() {
    removeRetiredRoomTable();
    if (actionFrame == 1) {
        showMsgBoxNoBtn("JOINING...");
        msgBoxState = "joining";
    }
    if (actionFrame == 4) opacityWhite = targetOpacityWhite = 255;
    if (actionFrame == 5) setState(SCREEN_GAME, layerGame);
}

// The online title: its picture leads to the lobby. Nothing switches to it.
void doTitleNew() {
    if (frameCount % 60 == 0) eng::log("doTitle");
    if (hitButton(btnTitle)) setState(SCREEN_LOBBY, layerLobby);
}

// The room waiting screen: publishes the room's stage and difficulty and lists its
// players. Nothing switches to it.
void doGameNew() {
    HelloWorld* hw = helloWorld;
    if (!hw) return;
    if (actionFrame == 1) {
        hasGameStatus = false;
        playerMap.removeAll();
        if (txtRoomID) txtRoomID->setString("entering room");
    }
    if (frameCount % 60 == 0) {
        const eng::String* name = stageText(mapNameShort, currentStageID);
        eng::log("mapName %d %s", currentStageID, name ? name->value.c_str() : "");
        if (hw->getClient().getIsInRoom()) {
            ExitGames::Common::Hashtable props;
            props.put(L"stageID", ExitGames::Common::Object(ExitGames::Common::JString(formatText("%d", currentStageID))));
            props.put(L"diff", ExitGames::Common::Object(ExitGames::Common::JString(formatText("%d", difficulty))));
            hw->getClient().getCurrentlyJoinedRoom().mergeCustomProperties(props);
        }
        eng::log("doGameNew");
    }
    if (hitButton(btnQuitRoom)) {
        hw->disconnect();
        hw->setLastInput(INPUT_LEAVE_GAME);
        hw->run();
        setState(SCREEN_LOBBY, layerLobby);
        return;
    }
    for (eng::LabelBMFont* l : txtUser)
        if (l) l->setString("empty");
    size_t n = 0;
    playerMap.forEach([&](const std::string&, eng::String* name) {
        if (n < 4 && txtUser[n]) txtUser[n]->setString(name ? name->value : "");
        ++n;
    });
}
