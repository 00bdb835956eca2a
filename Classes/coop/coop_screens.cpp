#include "coop/coop_screens.h"
#include "core/frame.h"
#include "play/play.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"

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

void doTitleNew() {}

void doGameNew() {}
