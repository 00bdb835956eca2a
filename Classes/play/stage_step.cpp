// The stage step: doGame runs its sections in one fixed order, each testing its own
// condition. This file holds the stage's life: start, join wait, music, level-up and
// regeneration, the clear, the title, the boss-music hand-over and the co-op game over.
#include "play/play.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <algorithm>

// Runs one step of a stage through doGame, which calls the sections in order and stops early when
// a message box, a finished clear or a co-op restart takes over. Start-up and the title are timed
// by actionFrame, while the clear and the co-op game over count frameCount from stageClearFrame
// and gameOverFrame. The boss-music change runs on its own countdown, fadeMusicFrame. Many of
// these tests are for one exact frame, so a step that returns early also skips whatever was due in
// the sections after it.
bool isPaused;
int gameOverFrame;
int checkPointX, checkPointY;
Item* currentDropItem;
int sendSpawnFrame;
int enemyCount;

// Each character has 111 stages and each difficulty 8 * 111 = 888 entries: character 2, difficulty
// 1, stage 5 gives 222 + 888 + 5 = 1115. Test for -1 before indexing isUnlocked.
int unlockIndex(int charId, int diff, int stage) {
    if (charId < 0 || charId > 7 || diff < 0 || diff > 3 || stage < 0 || stage >= 111) return -1;
    return charId * 111 + diff * 888 + stage;
}

void setNodeVisible(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// A node that is not a direct child of layerMain is left alone, since the parent can reorder only
// its own children.
void setMainZ(eng::Node* node, int z) {
    if (node && layerMain && node->getParent() == layerMain) layerMain->reorderChild(node, z);
}

static void startStage() {
    initStage();
    applyStatusToBuiltStage();
    setNodeVisible(layerLvUp, false);
    setNodeVisible(fxBtnPlus, false);
    prevStat[0] = getMyAttack();
    prevStat[1] = getMyDefense();
    prevStat[2] = getMySpeed();
    prevStat[3] = getMyLuck();
    setNodeVisible(layerBetting, isBossVBoss);

    // equipList holds four entries per hero, the weapon at 0 and the pet at 3, so hero 2 reads 8
    // and 11. An id out of range reads hero 0's, which keeps the index inside the list.
    int hero = (myCharID >= 0 && myCharID < 8) ? myCharID : 0;
    const Item* pet = equipList[hero * 4 + 3];
    // Pet ids are the item category less 100, so category 103 is pet 3; 0 stands for no pet.
    myPetID = pet ? pet->itemCategory - 100 : 0;
    const Item* weapon = equipList[hero * 4 + 0];
    createPlayer(myPlayerID, myPlayerName, myCharID, mySkinID, myPetID, weapon ? weapon->itemKey : "");

    dot = spawnObj("ball.png", spawnPlayerX, 740 - spawnPlayerY, KIND_DOT, 0, "dot");
    // The object pass removes what leaves the view by more than its margin; this one lets the aim
    // point go far outside without being lost.
    dot->despawnMargin = dot->despawnMarginY = 29999;
    dot->sprite->setScale(0.3f);
    // Replaces the 740 - spawnPlayerY handed to spawnObj with the spawn height itself. It must
    // come before the anchors below, which are measured from dot->y.
    dot->y = float(spawnPlayerY);
    setMainZ(dot->sprite, 51);

    anchorX[0] = dot->x - float(tx[0]);
    anchorY[0] = dot->y - float(ty[0]);
    resetTrail();

    int cleared3 = unlockIndex(myCharID, difficulty, 3);
    bool fromMap = prevState == SCREEN_WORLDMAP;
    bool noInvStage = currentStageID == 4 || currentStageID == 6 || currentStageID == 15;
    // The inventory opens by itself only in single play, on arrival from the world map, once stage
    // 3 is cleared with this character and difficulty. The cleared3 >= 0 test has to precede the
    // array read.
    if (!isMultiPlayer && !isBossVBoss && cleared3 >= 0 && isUnlocked[cleared3] && !noInvStage && fromMap) {
        eng::log("show inv");
        updateInv();
        setNodeVisible(layerInventory, true);
    }
    // A status that came before the stage leaves nothing to wait for.
    if (msgBoxState == "joining" && hasGameStatus) msgBoxState = "";
    if (msgBoxState == "joining") showMsgBoxNoBtn("JOINING...");
}

// Holds the screen white on every step until both the game status and the host's object are here.
// The target is already 0, so the white is free to fade once this stops forcing it.
static void waitForJoin() {
    Obj* host = gameHostID.empty() ? nullptr : getObj(gameHostID);
    if (!isMultiPlayer || (hasGameStatus && host)) return;
    opacityWhite = 255;
    targetOpacityWhite = 0;
    if (actionFrame == 360) showMsgBox("couldnt join game");
}

// Stages above 15 share bgm0, and stage 15 starts no music here. Stage 20 asks for bgm0 first and
// then at once for the boss track.
static void startMusic() {
    int n = currentStageID > 15 ? 0 : currentStageID;
    if (currentStageID != 15) playMusic(formatText("bgm%d.mp3", n));
    if (currentStageID == 20) playMusic("bgmboss1.mp3");
}

// Repeats every 120 action frames until sendSpawnFrame. The record is written only when the stage
// raises the co-op unlock, so the repeats do not save again.
static void announceSpawn() {
    if (frameCount >= sendSpawnFrame || actionFrame % 120 != 0 || !isCOOP || !hasGameStatus) return;
    // Saved as it is raised: the player has earned it, whatever ends the session next.
    if (isMultiPlayer && difficulty >= 0 && difficulty < 4 && unlockedStageCOOP[difficulty] < currentStageID) {
        unlockedStageCOOP[difficulty] = currentStageID;
        saveRecord();
    }
    sendSpawnPlayer();
}

static void levelUpAndRegen() {
    if (LvUpFrame > 0 && LvUpFrame < frameCount) doLvUp();
    // Character 6 above level 8 regains 5% of maximum health every 600 frames, capped at the
    // maximum: 20 for a maximum of 400. The hp > 0 test keeps this from reviving a fallen player.
    if (myCharID == 6 && myLevel > 8 && frameCount % 600 == 0 && player && player->hp > 0) {
        float heal = player->maxHp * 0.05f;
        player->hp = std::min(player->hp + heal, player->maxHp);
        spawnFXHP(int(player->x), int(player->y + 100), heal, "miniwaku2.fnt");
    }
}

// The losing side of the clear: the enemy side, or side 0 when its arena boss fell.
static bool losingSide() { return !(isBossVBoss && getBossHP(false) <= 0); }

// Runs once, on the frame after stageClearFrame.
static void beginClear() {
    if (currentDropItem && !isBossVBoss) {
        float px = player ? player->x : cameraX + cameraMidX;
        // The drop appears halfway between the view's centre and the player: centre 1000 and
        // player 1200 give 1100. With no player it lands on the centre.
        Obj* drop = spawnObj(currentDropItem->itemIcon, int((cameraX + cameraMidX + px) / 2),
                             int(cameraY + cameraHeight - 100), KIND_DROPITEM, 0, getNextID());
        drop->sprite->setScale(2.5f);
        setMainZ(drop->sprite, 35);
        if (currentDropItem->itemCategory >= 7 && currentDropItem->itemCategory <= 12) drop->sprite->setRotation(70);
    }
    addXP(getStageBonus(currentStageID));
    // Reset before leaveClearedStage puts these into the initStage message, so the next stage is
    // not given this one's checkpoint.
    checkPointX = checkPointY = 0;
    int idx = unlockIndex(myCharID, difficulty, currentStageID);
    if (idx >= 0 && isUnlocked[idx] != 1) {
        unlockedStageID = currentStageID;
        isUnlocked[idx] = 1;
        saveRecord();
    }
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    if (isBossVBoss) {
        // Both calls can run: if the two fighters fell together, each side is struck.
        if (getBossHP(false) <= 0) doNuke(false);
        if (getBossHP(true) <= 0) doNuke(true);
    } else {
        doNuke(true);
    }
    Obj* ring = spawnObj("fxcharge1.png", int(cameraX + cameraMidX), int(cameraY + cameraMidY), KIND_FXCLEARRING, 0,
                         getNextID());
    ring->sprite->setScale(10);
    setMainZ(ring->sprite, 25);
    if (player) setMainZ(player->sprite, 30);

    bool losing = losingSide();
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!o->sprite) return;
        int age = frameCount - o->stateFrame;
        // Raises the fighters above the ring at 25. Losers whose state is under 20 frames old go
        // to 30, below the others at 31; a body without health whose state is 60 frames old or
        // more keeps its order.
        if (o->isMissile) setMainZ(o->sprite, 32);
        else if (o->resetPose) {
            if (o->side == losing && age < 20) setMainZ(o->sprite, 30);
            else if (o->hp > 0 || age < 60) setMainZ(o->sprite, 31);
        }
    });
}

// From 3 the next is 5, from 5 it is 7, and from 14 it is 0. One extra step is enough because 4
// and 6 are not adjacent.
int coopStageAfter(int stage) {
    if (stage < 1 || stage >= 14) return 0;
    stage += 1;
    // 4 and 6 are not played in co-op.
    if (stage == 4 || stage == 6) stage += 1;
    return stage;
}

static void leaveClearedStage() {
    // What came in after the first clear's save (the coins of the fallen and of the boss's
    // slow fall, a clear played again) is kept before the next screen, which may be the
    // last of the session.
    saveRecord();
    if (isCOOP) {
        if (currentStageID < 14) {
            // Advanced first, since both the room merge and the message must carry the new stage.
            currentStageID = coopStageAfter(currentStageID);
            if (isMultiPlayer) mergeRoomStageID(currentStageID);
            sendMessage(formatText("initStage %d %d %d", currentStageID, checkPointX, checkPointY));
        } else {
            setState(SCREEN_LOBBY, layerLobby);
        }
        return;
    }
    switch (currentStageID) {
    case 7: setState(SCREEN_CUTSCENE2, layerEnd); break;
    case 8: setState(SCREEN_CUTSCENE4, layerEnd); break;
    case 10: setState(SCREEN_CUTSCENE3, layerEnd); break;
    case 14: setState(SCREEN_END, layerEnd); break;
    default: setState(SCREEN_WORLDMAP, layerWorldMap); break;
    }
}

// Returns true when the step ends here.
static bool runStageClear() {
    if (frameCount == stageClearFrame + 1) beginClear();
    if (frameCount == stageClearFrame + 180 && !isBossVBoss)
        playSound(formatText("char%dclear%d.mp3", myCharID, rnd(2)));
    // With stageClearFrame at 1000 the clear begins at 1001, the voice plays at 1180, the
    // white-out starts at 1515 and the stage is left at 1541. Boss-versus-boss has no voice and
    // lasts 300 frames longer.
    int end = stageClearFrame + 540 + (isBossVBoss ? 300 : 0);
    if (end == frameCount + 25) targetOpacityWhite = 255;
    if (frameCount <= end) return false;
    leaveClearedStage();
    return true;
}

static void setTitleOpacity(float o) {
    // Clamped before the cast, because converting a float outside 0 to 255 to uint8_t is
    // undefined.
    uint8_t v = uint8_t(std::clamp(o, 0.0f, 255.0f));
    if (txtStageBegin) txtStageBegin->setOpacity(v);
    if (txtStageBegin2) txtStageBegin2->setOpacity(v);
}

static void showStageTitle(bool shown) {
    setNodeVisible(txtStageBegin, shown);
    setNodeVisible(txtStageBegin2, shown);
    setNodeVisible(imgMaskWhite, shown);
}

static void runStageTitle() {
    // In co-op the controls are there from the start. This branch covers frames 11 to 25, so the
    // pop-in below runs only outside co-op.
    if (isCOOP && actionFrame <= 99) {
        setNodeVisible(layerGameUI, true);
        showStageTitle(false);
        return;
    }
    eng::Node* a = txtStageBegin;
    eng::Node* b = txtStageBegin2;
    // The title grows to 1.1 over frames 11 to 20, settles at 0.9 by frame 25, holds until 100,
    // then widens and fades until 130.
    if (actionFrame >= 11 && actionFrame <= 20) {
        showStageTitle(true);
        float p = float(actionFrame - 10) * 0.1f;
        if (a) a->setScale(0.5f + 0.6f * p);
        if (b) b->setScale(0.2f + 0.4f * p);
        if (imgMaskWhite) imgMaskWhite->setOpacity(uint8_t(160 * p));
        setTitleOpacity(100 + 155 * p);
    } else if (actionFrame >= 21 && actionFrame <= 25) {
        float p = float(actionFrame - 20) * 0.2f;
        if (a) a->setScale(1.1f - 0.2f * p);
        if (b) b->setScale(0.6f - 0.2f * p);
    } else if (actionFrame >= 101 && actionFrame <= 130) {
        float p = float(actionFrame - 100) / 30;
        if (a) a->setScaleX(0.9f + 0.3f * p);
        if (b) b->setScaleX(0.4f + 0.1f * p);
        if (imgMaskWhite) imgMaskWhite->setOpacity(uint8_t(std::clamp(255 - 255 * p, 0.0f, 255.0f)));
        setTitleOpacity(255 - 255 * p);
        // Reached on frame 130 alone, where p is 30 / 30; this is where the game UI replaces the
        // title.
        if (p >= 1) {
            setNodeVisible(layerGameUI, true);
            showStageTitle(false);
        }
    }
}

static void fadeBossMusic() {
    fadeMusicFrame -= 1;
    if (fadeMusicRatio > 0) {
        fadeMusicRatio -= 1.0f / 120;
        // Cuts off the tail and any rounding residue: a ratio starting at 1 reaches 0 after 117
        // steps, not 120.
        if (fadeMusicRatio <= 0.03f) fadeMusicRatio = 0;
    }
    eng::AudioEngine::getInstance()->setBackgroundMusicVolume(fadeMusicRatio * 0.75f);
    // The new track and the boss bar wait for the countdown's last step. doGame calls this only
    // while the count is above 0, so that step comes once per hand-over.
    if (fadeMusicFrame != 0) return;
    playMusic(fadeMusicURL);
    eng::log("showbossbar");
    if (isBossVBoss) return;
    if (imgBossBar[0]) imgBossBar[0]->setOpacity(255);
    if (imgBossBar[1]) imgBossBar[1]->setOpacity(255);
    if (txtBossBar) txtBossBar->setOpacity(255);
    updateBossBar();
}

// Returns true when the step ends here.
static bool runCoopGameOver() {
    if (frameCount > gameOverFrame + 120) targetOpacityWhite = 255;
    if (frameCount == gameOverFrame + 240 && opacityWhite >= 255) {
        // Unlike after a clear, the checkpoint is kept, so the same stage is sent with the last
        // one lit.
        sendMessage(formatText("initStage %d %d %d", currentStageID, checkPointX, checkPointY));
        return true;
    }
    return false;
}

void doGame() {
    if (player && dot) doAimPoint();
    if (actionFrame == 1) startStage();
    waitForJoin();
    if (actionFrame == 2) startMusic();
    announceSpawn();
    bool boxOpen = layerMsgBox && layerMsgBox->isVisible();
    bool invOpen = layerInventory && layerInventory->isVisible();
    if (boxOpen && !invOpen && doStageMsgBox()) return;
    doPauseButton();
    if (frameCount % 120 == 0) mergeRoomStageID(currentStageID);
    if (isBossVBoss) doBetting();
    levelUpAndRegen();
    easeAimPoint();
    checkComboAll();
    doControlsHUD();
    doTrailAndGestures();
    doSpecialMoveInput();
    doRunningMsg();
    doCameraZoom();
    doCameraEasing();
    expireGestures();
    doCameraTargets();
    doCameraDraw();
    // The interval of 10 matches the cooldown's step in doSpawnerActivation; changing one alone
    // alters the wave timing. No new waves are released once a clear has begun.
    if (actionFrame % 10 == 0 && stageClearFrame < 1) doSpawnerActivation();
    doObjectPass();
    // Follows the object pass because the behaviours there may move the player; collisions then
    // see the position already held inside the view.
    doPlayerClampAndCollisions();
    // A peer's clear or game over this peer held until its own bosses or players fell.
    if (isMultiPlayer) applyHeldStageEvents();
    // The loop asks for the bosses' hp every step, so the last boss falling starts the clear;
    // in the arena either fighter can be the one that falls.
    getBossHP(true);
    if (isBossVBoss) getBossHP(false);
    doCameraSync();
    doStageTiles();
    // Ends the step once the stage is left, so the title, music and game-over sections do not run
    // after the change of stage or screen.
    if (stageClearFrame > 0 && runStageClear()) return;
    // A stage entered at a checkpoint shows no title.
    if (checkPointX == 0 && !isBossVBoss) runStageTitle();
    if (fadeMusicFrame > 0) fadeBossMusic();
    if (gameOverFrame > 0 && runCoopGameOver()) return;
    if (isContinue) doContinueScreen();
}
