// The ad kit's answers about the continue screen's video. The earned continue is given
// by the stage's message box (its "earned" OK), so the player sees it before playing on.
#include "core/hello_world.h"
#include "engine/log.h"
#include "engine/node.h"
#include "play/play_needs.h"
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
