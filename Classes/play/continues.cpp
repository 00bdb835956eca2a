// What a stage does with the message box open over it, the pause button, and the
// continue screen after the local player's death in single play.
#include "play/play.h"
#include "behaviours/body_placement.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "platform/tapjoy_integration.h"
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
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"

bool isContinue;
bool isEnabledAd = true;

static void showContinueWidgets(bool shown) {
    eng::Node* widgets[] = {imgContinue, btnContinue, btnVideoAd, btnNoContinue, txtContinue};
    for (eng::Node* w : widgets) setNodeVisible(w, shown);
}

void revivePlayer() {
    showContinueWidgets(false);
    if (!player) return;
    // Down where it lay, or out of the rock it went down in when thrown up under a ceiling.
    placeBody(player, player->x, player->y);
    player->hp = player->maxHp;
    setNodeVisible(player->sprite, true);
    setObjState(player, player->idleState);
}

static void closeBox(bool clearTaps) {
    if (clearTaps) releaseFrame = touchFrame = 0;
    setNodeVisible(layerMsgBox, false);
}

bool doStageMsgBox() {
    bool ok = hitButton(btnMsgBox);
    if (isCOOP && ok) {
        closeBox(true);
        setState(SCREEN_LOBBY, layerLobby);
        return true;
    }
    if (ok && msgBoxState == "earned") {
        eng::log("msgbox click earned");
        // Spent here, so one video gives one continue.
        msgBoxState = "";
        setNodeVisible(layerGameUI, true);
        revivePlayer();
        closeBox(false);
    } else if (hitButton(btnMsgBoxCancel)) {
        closeBox(true);
    } else if (ok) {
        // Any box with an OK closes on it, so no box can shut a single-play stage for good.
        closeBox(false);
    }
    // The stage's first step still runs, so the stage gets built behind a box.
    return actionFrame >= 2 && layerMsgBox && layerMsgBox->isVisible();
}

void doPauseButton() {
    if (layerInventory && layerInventory->isVisible()) return;
    if (!hitButton(btnPause, false) || isContinue) return;
    bool alive = player && player->hp > 0;
    if (!alive && !isBossVBoss) return;
    isPaused = true;
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    playSound("pause.mp3");
    saveRecord();
    setNodeVisible(layerInventory, true);
    if (isMultiPlayer && alive) {
        setObjState(player, OBJSTATE_PAUSED);
        sendAction(player);
    }
}

static void giveUp() {
    setNodeVisible(layerGameUI, true);
    int cleared1 = unlockIndex(myCharID, difficulty, 1);
    if (cleared1 >= 0 && isUnlocked[cleared1]) setState(SCREEN_GAME, layerGame);
    else setState(SCREEN_TITLE, layerTitle);
}

static void playContinueVideo() {
    eng::log("btnVideoAd");
    isOfferwallReward = false;
    continueVideoAsked = true;
    setNodeVisible(layerLoading, true);
    tapjoy::TJPlacement::showContent(continuePlacement);
    // Asked for at once, so the next death finds a video ready.
    tapjoy::TJPlacement::requestContent(continuePlacement);
}

void doContinueScreen() {
    setTexture(imgContinue, formatText("char%dcry%d.png", myCharID, (frameCount / 40) % 2));
    setNodeVisible(imgContinue, true);
    setNodeVisible(btnContinue, true);
    setNodeVisible(btnNoContinue, true);
    setNodeVisible(txtContinue, true);
    if (txtContinue) txtContinue->setString(formatText("CONTINUE X %d", myContinue));
    setNodeVisible(btnVideoAd, isEnabledAd && tapjoy::TJPlacement::isContentReady(continuePlacement));
    setNodeVisible(layerGameUI, false);

    if (hitButton(btnNoContinue)) {
        giveUp();
        return;
    }
    if (hitButton(btnVideoAd)) {
        playContinueVideo();
        return;
    }
    if (hitButton(btnContinue) && myContinue > 0) {
        myContinue -= 1;
        saveRecord();
        setNodeVisible(layerGameUI, true);
        isContinue = false;
        revivePlayer();
    }
}
