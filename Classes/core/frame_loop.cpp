// The fixed-step driver: each display frame owes (speed - 0.3) game steps.
#include "core/frame.h"
#include "coop/coop.h"
#include "coop/coop_screens.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "core/media.h"
#include "core/obj.h"
#include "online/online_screens.h"
#include "online/zorva_comm.h"
#include "platform/tapjoy_integration.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cstdio>

// Turns display frames into game steps, runs the current screen's handler in a step and switches
// screens. doGameTick adds to a fractional debt and pays it in whole steps, though the loading
// overlay, inventory, super-move freeze or stage-clear slow motion can take a step's place. The
// globals are the clock shared by all of this. setState restarts the screen's step count and runs
// a tick itself, so a screen change made inside a handler re-enters the loop.
int tickCount;
// Running total of steps owed; frameCountAll chases it, and the fraction left over carries to the
// next tick.
float frameCountFloat;
int frameCountAll;
// Stands still during loading and super-move freezes, while frameCountAll goes on.
int frameCount;
int startStateFrame;
int actionFrame;
int currentState;
int prevState;
int currentPageID;
int touchFrame;
int gameTimeInt;
int tapjoySyncFrame;
int stageClearFrame;
int superPauseFrame;
int superX, superY;
float opacityWhite, targetOpacityWhite;
float dragRatio = 3, dragRatioSaved = 3;
float loadingTimer;
int loadingFrameCount;
bool isBossVBoss;
int difficulty = 1;
void (*screenChangeObserver)(int from, int to);

float stageSpeed(int diff, bool bossVBoss) {
    if (bossVBoss) return 1.5f;
    return diff == 2 ? 1.2f : diff == 3 ? 1.33f : 1.0f;
}

float gameSpeed() { return currentState == SCREEN_GAME ? stageSpeed(difficulty, isBossVBoss) : 1.0f; }

// Speed 1.0 gives 0.7: from zero the total runs 0.7, 1.4, 2.1, 2.8, so three ticks step and the
// fourth does not. Speed 1.5 gives 1.2, so some ticks run two steps.
float stepsPerFrame(float speed) { return float(double(speed) - 0.3); }

bool stageStepRunning;

static void runStateHandler() {
    switch (currentState) {
    case SCREEN_TITLE: doTitle(); break;
    case SCREEN_GALLERY: doGallery(); break;
    case SCREEN_HELP: doHelp(); break;
    case SCREEN_SETTINGS: doSettings(); break;
    case SCREEN_CUTSCENE1: doCutscene1(); break;
    case SCREEN_CUTSCENE2: doCutscene2(2); break;
    case SCREEN_CUTSCENE3: doCutscene2(3); break;
    case SCREEN_CUTSCENE4: doCutscene2(4); break;
    case SCREEN_END: doEnd(); break;
    case SCREEN_WORLDMAP: doWorldMap(); break;
    case SCREEN_SELECT: doSelect(); break;
    case SCREEN_GAME: doGame(); break;
    case SCREEN_JOINING: doJoining(); break;
    case SCREEN_TITLENEW: doTitleNew(); break;
    case SCREEN_LOBBY: doLobby(); break;
    case SCREEN_GAMENEW: doGameNew(); break;
    case SCREEN_LOGIN: doLoginPage(); break;
    case SCREEN_INVITE: doInvite(); break;
    default: break;
    }
}

// Super-move freeze: the spotlight grows while no step runs.
static void growSpotlight() {
    // A superX of 0 means no centre is chosen yet; fadeSpotlight puts it back to 0 once the fade
    // is over.
    if (superX == 0 && player) {
        superX = int(player->x - 50 * player->facing);
        superY = int(player->y + 170);
    }
    eng::Sprite* s0 = imgBlack[0];
    eng::Sprite* s1 = imgBlack[1];
    if (!s0 || !s1) return;
    if (s0->getOpacity() <= 199) s0->setOpacity(uint8_t(s0->getOpacity() + 20));
    s1->setOpacity(200);
    s0->setPosition(float(superX), float(superY));
    s1->setPosition(float(superX), float(superY));
    s0->setScale(30);
    // Growth levels off at 2.3, where (2.3 + 0.2) * 0.92 is 2.3 again.
    s1->setScale(float((double(s1->getScaleX()) + 0.2) * 0.92));
}

static void fadeSpotlight() {
    eng::Sprite* s0 = imgBlack[0];
    eng::Sprite* s1 = imgBlack[1];
    if (!s0 || !s1) return;
    if (s0->getOpacity() != 0) {
        s0->setPosition(float(superX), float(superY));
        s1->setPosition(float(superX), float(superY));
        // Clamped because a uint8_t would wrap below 0. From 200 this sprite takes 100 steps to
        // fade, the other 40.
        s0->setOpacity(uint8_t(s0->getOpacity() < 2 ? 0 : s0->getOpacity() - 2));
        if (s1->getOpacity() != 0) s1->setOpacity(uint8_t(s1->getOpacity() < 5 ? 0 : s1->getOpacity() - 5));
    } else {
        superX = superY = 0;
        s0->setPosition(-1000, 0);
        s1->setPosition(-1000, 0);
        s0->setScale(2);
        s1->setScale(1);
    }
}

static void stepWhiteFade() {
    if (imgMaskWhiteAll) imgMaskWhiteAll->setOpacity(uint8_t(unsigned(opacityWhite)));
    if (opacityWhite < targetOpacityWhite) opacityWhite += 10;
    else if (opacityWhite > targetOpacityWhite) opacityWhite -= 10;
    float d = opacityWhite - targetOpacityWhite;
    // Snaps the last part step: 255 falls to 5 in 25 steps and then becomes 0. Without it the
    // value would swing around the target, and a rise to 255 would reach 260, which wraps to 4.
    if (d < 10 && d > -10) opacityWhite = targetOpacityWhite;
}

static void loadingOverlayFrame(float dt) {
    // Drops the debt, so the game does not rush through missed steps when loading ends.
    frameCountFloat = float(frameCountAll);
    loadingTimer += dt;
    bool retryShown = btnRetry && btnRetry->isVisible();
    if (!retryShown && loadingTimer >= 0.1f) {
        loadingTimer = 0;
        char name[64];
        snprintf(name, sizeof name, "char1walk%d.png", loadingFrameCount);
        if (loadingImg) setTexture(loadingImg, name);
        loadingFrameCount += 1;
        if (loadingFrameCount > 6) loadingFrameCount = 0;
    }
    if (currentState != SCREEN_GAME || retryShown) {
        if (hitButton(btnRetry)) {
            hideRetryBox();
            if (ZorvaComm::getInstance()) ZorvaComm::getInstance()->forceRetry();
        }
        if (hitButton(btnRetryCancel)) {
            hideRetryBox();
            if (ZorvaComm::getInstance()) ZorvaComm::getInstance()->removeSaveCommands();
            if (layerLoading) layerLoading->setVisible(false);
        }
    }
}

void doGameTick(float dt) {
    tickCount += 1;
    bool inventoryShown = layerInventory && layerInventory->isVisible();
    if (imgMaskWhiteAll) imgMaskWhiteAll->setVisible(!inventoryShown);
    if (tickCount == tapjoySyncFrame) TapjoyIntegration::getCurrencyBalance();

    float speed = gameSpeed();
    // Counts ticks, not steps, so stage speed and freezes do not change it.
    if (currentState == SCREEN_GAME && tickCount % 60 == 0) gameTimeInt += 1;
    frameCountFloat += stepsPerFrame(speed);

    bool endedOnLoading = false;
    int n = frameCountAll;
    while (float(n) < frameCountFloat) {
        frameCountAll += 1;
        if (layerLoading && layerLoading->isVisible()) { endedOnLoading = true; break; }
        if (layerInventory && layerInventory->isVisible()) {
            // Leaves no debt beyond this step. Single player stops here; multiplayer goes on to
            // run the stage under the open inventory.
            frameCountFloat = float(frameCountAll);
            doInventory();
            if (!isMultiPlayer) return;
        }
        // Starts from the saved ratio each step so the division does not pile up: 3 at scale 1.5
        // gives 2.
        dragRatio = dragRatioSaved;
        if (currentState == SCREEN_GAME && layerMain && layerMain->getScaleX() != 0) dragRatio /= layerMain->getScaleX();
        // Slow motion after a stage clear: with stageClearFrame 100, frameCount 104 to 159
        // advances on one frameCountAll in three.
        if (stageClearFrame > 0 && stageClearFrame + 3 < frameCount && frameCount < stageClearFrame + 60 &&
            frameCountAll % 3 != 0)
            return;
        if (frameCountAll < superPauseFrame) {
            growSpotlight();
        } else {
            fadeSpotlight();
            frameCount += 1;
            stepWhiteFade();
            actionFrame = frameCount - startStateFrame;
            // A startStateFrame set ahead of frameCount delays the handler, since frameCount still
            // advances here.
            if (actionFrame < 1) return;
            stageStepRunning = true;
            runStateHandler();
            stageStepRunning = false;
            // Comes after the handler has returned and the flag is down.
            applyDeferredInitStage();
        }
        n += 1;
    }
    if (endedOnLoading) loadingOverlayFrame(dt);
}

void setState(int state, eng::Node* layer) {
    prevState = currentState;
    touchID[0] = -1;
    touchID[1] = -1;
    eng::Node* hide[] = {layerCutScene, layerEnd, layerWorldMap, layerTitle, layerTitleNew, layerGameNew,
                         layerHelp, layerSettings, layerGallery, layerEquip, layerShop, layerReady,
                         layerRules, layerPause, layerGame, layerFailed, layerSelect, layerInventory,
                         layerMsgBox, layerLobby, layerMapSelect, layerLogin, layerInvite};
    for (eng::Node* l : hide) {
        if (!l) continue;
        // The title stays as it was behind the invite layer.
        if (l == layerTitle && layer && layer == layerInvite) continue;
        l->setVisible(false);
    }
    currentState = state;
    if (screenChangeObserver) screenChangeObserver(prevState, state);
    currentPageID = 0;
    touchFrame = 0;
    startStateFrame = frameCount;
    // May already run the new state's first step, with actionFrame 1, before its layer is shown
    // below.
    doGameTick(0);
    switch (state) {
    case 1: case 2: case 3: case 4: case 15: case 16: case 17: case 20:
        opacityWhite = 255;
        targetOpacityWhite = 0;
        break;
    default: break;
    }
    if (layer) layer->setVisible(true);
}
