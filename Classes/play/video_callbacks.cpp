// The ad kit's answers about the continue screen's video. The earned continue is given
// by the stage's message box (its "earned" OK), so the player sees it before playing on.
#include "core/hello_world.h"
#include "engine/log.h"
#include "engine/node.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"

static void hideLoadingLayer() {
    if (layerLoading) layerLoading->setVisible(false);
}

bool continueVideoAsked = false;

void HelloWorld::rewardedVideoCallBack() {
    eng::log("rewardedVideoCallBack");
    // A reward nobody asked for (a stray host callback, a late second one) grants nothing.
    if (!continueVideoAsked) {
        eng::log("rewardedVideoCallBack: no continue was asked for");
        return;
    }
    continueVideoAsked = false;
    showMsgBox("YOU EARNED 1 CONTINUES");
    msgBoxState = "earned";
    isContinue = false;
    hideLoadingLayer();
}

// A failed or closed video ends the ask: a reward that turns up later is a stray one.
void HelloWorld::rewardedVideoFailCallBack() {
    continueVideoAsked = false;
    hideLoadingLayer();
}

void HelloWorld::rewardedVideoHideCallBack() {
    continueVideoAsked = false;
    hideLoadingLayer();
}
