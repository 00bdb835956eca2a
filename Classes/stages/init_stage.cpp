// The stage build. Every peer runs it for itself; the records depend on the stage
// number alone and every slot is freed first, so tiles and spawners get the same slot
// numbers on every peer. The drop, the offer and the fighters are local draws.
#include "stages/init_stage.h"
#include "coop/coop.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include <algorithm>

// initStage works in three phases that must keep their order. resetStage clears the tables, flags
// and view left by the last stage, buildStageRecords fills them from the stage number, and
// finishStage sets up what depends on the result, such as the camera and the fighters of stage 20.
// The item drop is rolled during the reset, before any tiles exist. dumpStage only reads the
// finished state and turns it into JSON.
enum {
    STAGE_FIRST = 1,
    STAGE_WATER = 8,
    STAGE_BOSSVBOSS = 20,
    FIGHTER_COUNT = 13,
    DRAW_TRIES = 100,
};

// Stage of the last build. resetStage compares it to tell a restart, which keeps the checkpoint,
// from a new stage, which drops it.
int prevStageID;
bool isWaterStage;

static bool isBossArenaStage(int stage) { return stage >= 16 && stage <= 19; }


// ---- the stage drop ----

// Up to DRAW_TRIES draws from the pool, stopping at the first item the hero can use;
// the last drawn item stays when none is usable. An empty pool gives none.
static Item* drawUsableItem(const std::vector<Item*>& pool) {
    Item* item = nullptr;
    for (int i = 0; i < DRAW_TRIES && !pool.empty(); i++) {
        // The clamp keeps the index valid whatever the ends of rnd's range are.
        item = pool[std::clamp(rnd(int(pool.size())), 0, int(pool.size()) - 1)];
        if (canUse(myCharID, item->itemAttackState)) break;
    }
    return item;
}

// Expects currentDropItem to be null and isBossVBoss to be up to date, both of which resetStage
// sees to first. With no drop the null simply stays.
static void rollStageDrop() {
    int stage = currentStageID;
    // Luck adds to a base of 30 and is capped at 50: luck 5 gives 35, luck 20 or more gives 50.
    // The arena stages 16 to 19 are given 100.
    int chance = isBossArenaStage(stage) ? 100 : std::min(getMyLuck() + 30, 50);
    int pool = 0;
    if (stage > STAGE_FIRST && stage <= 99 && rnd(100) < chance) {
        // Difficulty picks the base pool and later stages move it up by one: stage 10 gives 2 on
        // difficulty 1 and 4 on difficulty 2. Difficulty 3 is set to 5 whatever the stage.
        pool = difficulty > 1 ? 3 : 1;
        if (stage > 8) pool += 1;
        if (difficulty > 2) pool = 5;
        // A second roll can improve the pool: 0 to 9 switches to pool 11 and 10 to 29 adds 5, so
        // pool 4 becomes 9. The rest keep the base.
        int k = rnd(100);
        if (k <= 9) pool = 11;
        else if (k <= 29) pool += 5;
        // Comes last so that it overrides the rolls above. poolList therefore needs entries up to
        // index 12.
        if (isBossArenaStage(stage)) pool = 12;
        if (!isBossVBoss) currentDropItem = drawUsableItem(poolList[pool]);
    }
    if (currentDropItem) eng::log("stageDrop %s from pool %d", currentDropItem->itemKey.c_str(), pool);
    else eng::log("stageDrop none %d", chance);
}

// ---- the reset ----

// A stage without a title of its own shows none, not the title of the stage before.
static void showStageTitle() {
    const eng::String* name = stageText(mapName, currentStageID);
    const eng::String* desc = stageText(mapDescriptionShort, currentStageID);
    if (txtStageBegin) txtStageBegin->setString(name ? name->value : std::string());
    if (txtStageBegin2) txtStageBegin2->setString(desc ? desc->value : std::string());
}

static void hideAll(std::initializer_list<eng::Node*> nodes) {
    for (eng::Node* n : nodes) setNodeVisible(n, false);
}

static void orderLayer(eng::Node* layer, int z) {
    // A layer is reordered only where layerGame is its parent, since a node can order only its own
    // children.
    if (layerGame && layer && layer->getParent() == layerGame) layerGame->reorderChild(layer, z);
}

// The view starts unzoomed whatever screen ran before, so the starting camera and the
// fighters' places follow from the stage alone.
static void resetView() {
    for (eng::Node* l : {(eng::Node*)layerMain, (eng::Node*)layerBG, (eng::Node*)layerSky, (eng::Node*)layerFront})
        if (l) l->setScale(1);
    cameraWidth = 1100;
    cameraHeight = 740;
    cameraMidX = 550;
    cameraMidY = 370;
    targetCameraX = cameraX = 0;
    targetCameraY = cameraY = 0;
}

static void clearStageTables() {
    eraseMap(0, 0, 40200, 10000);
    // Unused regions are parked left of the map with no size, so that no position in the stage
    // falls inside one.
    for (ZoomRegion& z : zoom) z = ZoomRegion{-1000, -1000, 0, 0, 1.0f};
    bool noMargin = currentStageID == 3 || currentStageID == 12 || currentStageID == 13 || currentStageID == 14;
    for (BossArena& a : bossBorder) {
        a.x = -1000;
        a.width = 0;
        a.margin = noMargin ? 0 : 200;
    }
    for (int slot = 0; slot < MAX_TILES; slot++) removeTile(slot);
    for (Spawner& s : spawner) {
        s.wave = 0;
        s.count = 0;
        s.x = 0;
    }
    // Objects go through removeObj one by one before the map is emptied, and dot is nulled before
    // the release, so it cannot outlast an object freed there.
    for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
    objectMap.removeAll();
    dot = nullptr;
    releaseRemovedObjs();
}

static void resetStage() {
    // Set first, because the drop roll and the HUD test below both depend on it.
    isBossVBoss = currentStageID == STAGE_BOSSVBOSS;
    updateDiff();
    sendSpawnFrame = frameCount + 360;
    gameOverFrame = 0;
    pauseX = pauseY = 0;
    camX = camY = 0;
    eng::log("stagebonus %d %d", currentStageID, getStageBonus(currentStageID));

    player = nullptr;
    currentItem = currentShopItem = nullptr;
    setInvLayer(layerInvBag);
    currentDropItem = nullptr;
    rollStageDrop();
    refreshSpecialOffer();

    // Has to run before checkPointX is tested for the HUD further down, or a new stage would be
    // taken for a restart at the old stage's checkpoint.
    if (currentStageID != prevStageID) checkPointX = checkPointY = 0;
    prevStageID = currentStageID;

    hideAll({imgMaskWhite, txtStageBegin, txtStageBegin2, txtStageClear, txtBetResult, imgBetResult});
    stopBetFrame = frameCount + 300;
    for (int side = 0; side < 2; side++) {
        betOdds[side] = 2.0f;
        betCount[side] = 0;
    }
    // A restart at a checkpoint keeps the HUD; otherwise the stage title shows it again.
    if (checkPointX == 0 || isBossVBoss) setNodeVisible(layerGameUI, false);
    showStageTitle();
    if (imgBlack[0]) imgBlack[0]->setOpacity(0);
    if (imgBlack[1]) imgBlack[1]->setOpacity(200);
    setNodeVisible(btnNPCTalk, false);

    liftX = 29420;
    liftVelY = 0;
    liftStartFrame = 0;
    liftY = 0;
    isWaterStage = false;
    objCharge = nullptr;
    chargeRatioC = chargeRatioAB = 1.0;
    isAutoScroll = false;
    fakeScrollVelX = fakeScrollY = fakeScrollX = 0;
    screenShakeY = 0;
    fadeMusicFrame = 0;
    currentBossBorder = -1;
    stageClearFrame = 0;
    gameOverFrame = 0;
    isContinue = false;
    hideAll({imgBossBar[0], imgBossBar[1], txtBossBar, imgContinue, btnContinue, btnVideoAd, btnNoContinue,
             txtContinue});
    tempMap.removeAll();
    corpseMap.removeAll();
    forgetHeldStageEvents();
    hideTalk();

    // Defaults in place before the stage records run. finishStage reads the values afterwards to
    // place the camera.
    spawnPlayerX = 400;
    spawnPlayerY = 300;
    speedRatioSky = 0.1f;
    speedRatioBG = 0.3f;
    speedRatioFront = 1.0f;
    resetView();

    // The z values leave gaps, with the HUD above the front scenery and the betting layer above
    // both.
    orderLayer(layerSky, 2);
    orderLayer(layerBG, 4);
    orderLayer(layerMain, 6);
    orderLayer(layerFront, 8);
    orderLayer(layerGameUI, 9);
    orderLayer(layerBetting, 11);
    clearStageTables();
}

// ---- the finish ----

void setFighterOdds() {
    // Even odds unless a winner stays on. After one win r is 0.8, so the winner pays 1.8 and the
    // challenger 2.25; from four wins r stops at 0.2, giving 1.2 and 6. That floor also keeps 1 /
    // r from dividing by zero.
    betOdds[0] = betOdds[1] = 2.0f;
    if (prevWinnerID == 0 || prevWinnerID == 1) {
        int winner = prevWinnerID;
        // The winner returns on the same side, replacing the random draw there, so the draw has to
        // come first and the fighters must be spawned afterwards.
        prevCharID[winner] = prevWinnerCharID;
        float r = std::max(1 - float(winCount) * 0.2f, 0.2f);
        betOdds[winner] = r + 1;
        betOdds[1 - winner] = 1 / r + 1;
    }
    // Two of the same fighter are an even match, whatever the streak.
    if (prevCharID[0] == prevCharID[1]) betOdds[0] = betOdds[1] = 2.0f;
}

static void nameFighter(int side, const Obj* fighter) {
    if (!fighter || !fighter->sprite) return;
    if (txtFighterBar[side]) txtFighterBar[side]->setString(fighter->displayName);
    if (txtBettingName[side]) txtBettingName[side]->setString(fighter->displayName);
}

static void setUpBossVBoss() {
    // Centres the view, 550 being half its width of 1100. It comes first because the ground height
    // and both fighters' places are measured from cameraX: a right border of 2000 gives 450, with
    // the fighters at 450 and 1550.
    cameraX = float(borderRight) * 0.5f - 550;
    prevCharID[0] = rnd(FIGHTER_COUNT);
    prevCharID[1] = rnd(FIGHTER_COUNT);
    setFighterOdds();
    int g = getGroundHeight(cameraX + 200, cameraY + cameraHeight);
    nameFighter(0, spawnFighter(prevCharID[0], false, int(cameraX), g));
    nameFighter(1, spawnFighter(prevCharID[1], true, int(cameraX + cameraWidth), g));
}

static void finishStage() {
    if (currentStageID == STAGE_WATER) isWaterStage = true;
    if (currentStageID == STAGE_BOSSVBOSS) setUpBossVBoss();
    for (eng::Node* n : {(eng::Node*)fighterBar[0], (eng::Node*)fighterBar[1], (eng::Node*)fighterBar[2],
                         (eng::Node*)fighterBar[3], (eng::Node*)txtFighterBar[0], (eng::Node*)txtFighterBar[1]})
        setNodeVisible(n, isBossVBoss);
    for (eng::Node* n : {(eng::Node*)imgBarXP[0], (eng::Node*)imgBarXP[1], (eng::Node*)txtLv})
        setNodeVisible(n, !isBossVBoss);
    addXP(0);
    // Camera and target get the same value, so the stage opens without a glide. The default spawn
    // of 400, 300 gives -150 and 4 with a view of 1100 by 740.
    cameraX = targetCameraX = float(spawnPlayerX) - cameraWidth * 0.5f;
    cameraY = targetCameraY = float(spawnPlayerY) - cameraHeight * 0.4f;
    // Shown last, once the stage is complete.
    setNodeVisible(layerGame, true);
}

void initStage() {
    resetStage();
    buildStageRecords(currentStageID);
    finishStage();
}

// ---- dump ----

Json::Value dumpStage() {
    Json::Value v(Json::objectValue);
    v["currentStageID"] = currentStageID;
    Json::Value tiles(Json::arrayValue);
    for (int slot = 0; slot < MAX_TILES; slot++) {
        const StageTile& t = tile[slot];
        // Free slots are skipped, so the position in the array is not the slot number; the slot is
        // written out for that reason.
        if (t.kind == TILEKIND_FREE) continue;
        Json::Value e;
        e["slot"] = slot;
        e["kind"] = t.kind;
        e["x"] = t.x;
        e["y"] = t.y;
        e["image"] = t.sprite ? t.sprite->getTextureName() : "";
        tiles.append(e);
    }
    v["tiles"] = tiles;
    Json::Value spawners(Json::arrayValue);
    // Starts at slot 1, so slot 0 is not reported. A count of 0, as the reset leaves it, marks a
    // spawner as unused.
    for (int slot = 1; slot < MAX_SPAWNERS; slot++) {
        const Spawner& s = spawner[slot];
        if (s.count <= 0) continue;
        Json::Value e;
        e["slot"] = slot;
        e["kind"] = s.kind;
        e["x"] = s.x;
        e["y"] = s.y;
        e["count"] = s.count;
        e["wave"] = s.wave;
        spawners.append(e);
    }
    v["spawners"] = spawners;
    Json::Value camera(Json::objectValue);
    camera["x"] = cameraX;
    camera["y"] = cameraY;
    camera["width"] = cameraWidth;
    camera["height"] = cameraHeight;
    v["camera"] = camera;
    Json::Value borders(Json::objectValue);
    borders["left"] = borderLeft;
    borders["right"] = borderRight;
    borders["bottom"] = borderBottom;
    borders["top"] = borderTop;
    v["borders"] = borders;
    return v;
}
