// The stage build in a booted game: what the reset clears, what survives, the drop,
// the boss-versus-boss arena, the starting camera and the stage ids peers may send.
#include "play/stage_fixture.h"
#include "core/dump.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "behaviours/behaviours.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stage_expect.h"
#include "stages/init_stage.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include <algorithm>

namespace {
// Drives the real frame loop for a build and reads the global tables it fills. State carries over
// from one build to the next within a test, so the order of builds is part of what is tested.
class StageBuildTest : public StageTest {
protected:
    // The stage screen's first step: the build, then the player at the spawn point.
    void buildStep(int stage) {
        currentStageID = stage;
        setState(SCREEN_GAME, layerGame);
        // A player from an earlier build may already satisfy the other two loop conditions.
        // Comparing with this frame number forces at least one new frame, so a second call cannot
        // return before its stage is built.
        int built = frameCount;
        while (!player || actionFrame < 1 || frameCount == built) game.frame();
    }
    static int tilesInUse() {
        return int(std::count_if(std::begin(tile), std::end(tile), [](const StageTile& t) { return t.kind != 0; }));
    }
    static int spawnersInUse() {
        return int(std::count_if(std::begin(spawner), std::end(spawner), [](const Spawner& s) { return s.count > 0; }));
    }
    // Returns null when no boss stands on that side, which a test uses to show that an ordinary
    // stage has none. With several on one side, the last one visited wins.
    static Obj* fighter(bool side) {
        Obj* found = nullptr;
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (o->isBoss && o->side == side) found = o;
        });
        return found;
    }
};
} // namespace

TEST_F(StageBuildTest, ARebuildKeepsTheCheckpointAnotherStageClearsIt) {
    buildStep(5);
    EXPECT_EQ(prevStageID, 5);
    // Step: the player reaches a checkpoint, then the stage restarts there.
    checkPointX = 3400;
    checkPointY = 300;
    layerGameUI->setVisible(true); // the title ran out long ago
    buildStep(5);
    EXPECT_EQ(checkPointX, 3400);
    EXPECT_EQ(checkPointY, 300);
    EXPECT_TRUE(layerGameUI->isVisible()) << "a restart at a checkpoint keeps the HUD";
    // Step: the next stage starts from its own beginning.
    buildStep(6);
    EXPECT_EQ(checkPointX, 0);
    EXPECT_EQ(checkPointY, 0);
    EXPECT_EQ(prevStageID, 6);
}

TEST_F(StageBuildTest, TheResetLeavesNothingOfTheStageBefore) {
    buildStep(5);
    ASSERT_EQ(layerFront->getZOrder(), 5);
    // These non-zero starting values give the later checks a change to detect: 6 spawners must
    // drop to 0 and the front layer must move from 5 to 8.
    ASSERT_EQ(spawnersInUse(), 6);
    Obj* left = spawnObj("char1walk0.png", 900, 300, 1001, 0, "leftover");
    // Our own reference keeps the object's memory valid after the rebuild removes it, so its
    // sprite can still be read. The release below must come after that read.
    left->retain();
    corpseMap.setObject(eng::String::create("a1_1"), "a1_1");

    buildStep(4);
    EXPECT_FALSE(left->sprite) << "removed with every other object of stage 5";
    left->release();
    EXPECT_FALSE(corpseMap.objectForKey("a1_1"));
    EXPECT_EQ(tilesInUse(), 26);
    EXPECT_EQ(spawnersInUse(), 0);
    EXPECT_EQ(layerFront->getZOrder(), 8);
    EXPECT_EQ(getMap(3790, 85), CELL_EMPTY) << "a solid cell of stage 5";
    expectZoom(zoom[0], -1000, -1000, 0, 0, 1.0f);
    // The arena of stage 5 keeps its y and height; width 0 keeps anyone out.
    expectArena(bossBorder[0], -1000, -8, 0, 1039);
    EXPECT_EQ(bossBorder[0].margin, 200);
}

TEST_F(StageBuildTest, ArenaMarginsAndTheWaterFlagFollowTheStage) {
    struct Case { int stage, margin; bool water; };
    const Case cases[] = {{3, 0, false}, {4, 200, false}, {8, 200, true}, {12, 0, false}, {14, 0, false}, {2, 200, false}};
    // The order makes leftovers visible: stage 12 follows the water stage with margin 200, so both
    // the flag and the margin must be reset there, and stage 2 must raise the margin again.
    for (const Case& c : cases) {
        buildStep(c.stage);
        EXPECT_EQ(bossBorder[9].margin, c.margin) << c.stage;
        EXPECT_EQ(isWaterStage, c.water) << c.stage;
    }
}

TEST_F(StageBuildTest, AStageWithoutAListIsAnEmptyWorld) {
    // Stage 5 fills the tables first; otherwise the zero counts below could pass without the reset
    // doing anything.
    buildStep(5);
    buildStep(25);
    EXPECT_EQ(tilesInUse(), 0);
    EXPECT_EQ(spawnersInUse(), 0);
    EXPECT_EQ(spawnPlayerX, 400);
    EXPECT_EQ(spawnPlayerY, 300);
    EXPECT_EQ(borderRight, 5000) << "the borders of the stage before";
    EXPECT_EQ(getMap(3790, 85), CELL_EMPTY);
    EXPECT_EQ(player->x, 400);
}

TEST_F(StageBuildTest, TheStartingCameraIgnoresTheViewBefore) {
    // The view a zoomed stage or another screen left behind.
    const float scales[] = {1.0f, 0.7f, 1.3f};
    for (float s : scales) {
        for (eng::Node* l : {(eng::Node*)layerMain, (eng::Node*)layerBG, (eng::Node*)layerSky, (eng::Node*)layerFront})
            l->setScale(s);
        // At scale 0.7 this makes the view about 1571 wide, so a build that kept the old size
        // would miss the expected 1100.
        cameraWidth = 1100 / s;
        cameraHeight = 740 / s;
        currentStageID = 4;
        // Called directly rather than through buildStep, so no frame runs and moves the camera
        // before the checks.
        initStage();
        EXPECT_EQ(layerMain->getScaleX(), 1.0f) << s;
        EXPECT_EQ(cameraWidth, 1100) << s;
        // Half of the 1100 view lies left of x 250, giving -300. Vertically 40% of 740 lies below
        // y 199, giving -97.
        EXPECT_EQ(cameraX, 250 - 550) << s;
        EXPECT_EQ(targetCameraX, cameraX) << s;
        EXPECT_FLOAT_EQ(cameraY, 199 - 740 * 0.4f) << s;
        EXPECT_EQ(targetCameraY, cameraY) << s;
    }
}

TEST_F(StageBuildTest, TheStageDrop) {
    struct Case { int stage; bool emptyPool12; bool drops; const char* line; };
    const Case cases[] = {
        {1, false, false, "stageDrop none"},
        {16, false, true, "from pool 12"},
        {19, false, true, "from pool 12"},
        {20, false, false, "stageDrop none"},
        {17, true, false, "stageDrop none 100"},
    };
    for (const Case& c : cases) {
        // Nothing in this test refills the pool, so the case that empties it has to stay last.
        if (c.emptyPool12) poolList[12].clear();
        // Without this, a line logged by an earlier case could satisfy the log check of a later
        // one.
        eng::clearLog();
        currentStageID = c.stage;
        initStage();
        EXPECT_EQ(currentDropItem != nullptr, c.drops) << c.stage;
        EXPECT_TRUE(eng::logContains(c.line)) << c.stage;
        if (currentDropItem) {
            const auto& pool = poolList[12];
            // Which entry is picked is left open; it only has to come from the pool.
            EXPECT_NE(std::find(pool.begin(), pool.end(), currentDropItem), pool.end()) << c.stage;
        }
    }
}

TEST_F(StageBuildTest, BossVersusBossFightersStandOnTheFloorWithTheirOdds) {
    // The fight before: side 1 won twice with fighter 4.
    prevWinnerID = 1;
    prevWinnerCharID = 4;
    winCount = 2;
    buildStep(20);
    EXPECT_TRUE(isBossVBoss);
    Obj* left = fighter(false);
    Obj* right = fighter(true);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->y, 140);
    EXPECT_EQ(right->y, 140);
    EXPECT_EQ(prevCharID[1], 4);
    EXPECT_EQ(right->kind, 2000) << "the winner's fighter stays on its side";
    // The left fighter is not fixed here. If it is also 4, both sides have the same fighter and
    // the odds are even, so the streak's odds apply only when they differ.
    if (prevCharID[0] != 4) {
        EXPECT_FLOAT_EQ(betOdds[1], 1.6f);
        EXPECT_NEAR(betOdds[0], 2.6667f, 1e-4);
    }
    EXPECT_EQ(txtBettingName[1]->getString(), right->displayName);
    EXPECT_TRUE(fighterBar[0]->isVisible());
    EXPECT_TRUE(txtFighterBar[1]->isVisible());
    EXPECT_FALSE(imgBarXP[0]->isVisible());
    EXPECT_FALSE(txtLv->isVisible());

    buildStep(4);
    EXPECT_FALSE(isBossVBoss);
    EXPECT_FALSE(fighterBar[0]->isVisible());
    EXPECT_TRUE(imgBarXP[0]->isVisible());
    EXPECT_FALSE(fighter(false));
}

// The winner's side pays 2 less 0.2 per win, down to 1.2 from the fourth win on. The other side
// pays o / (o - 1) for the winner's odds o: three wins give 1.4 and 1.4 / 0.4 = 3.5. No previous
// winner, or the same fighter on both sides, gives 2 each.
TEST(FighterOdds, FollowTheLastWinnerAndItsStreak) {
    struct Case { int winner, wins, left, right; float odds0, odds1; };
    const Case cases[] = {
        {-1, 0, 3, 7, 2.0f, 2.0f},         {0, 1, 3, 7, 1.8f, 2.25f},     {1, 2, 3, 7, 1.0f / 0.6f + 1, 1.6f},
        {0, 3, 3, 7, 1.4f, 3.5f},          {0, 4, 3, 7, 1.2f, 6.0f},      {1, 5, 3, 7, 6.0f, 1.2f},
        {0, 2, 7, 7, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        prevWinnerID = c.winner;
        winCount = c.wins;
        // The 99 is a wrong id put on the winner's side. The checks after the call pass only if
        // setFighterOdds replaces it with prevWinnerCharID and leaves the other side alone.
        prevCharID[0] = c.winner == 0 ? 99 : c.left;
        prevCharID[1] = c.winner == 1 ? 99 : c.right;
        prevWinnerCharID = c.winner == 0 ? c.left : c.right;
        setFighterOdds();
        EXPECT_EQ(prevCharID[0], c.left);
        EXPECT_EQ(prevCharID[1], c.right);
        EXPECT_FLOAT_EQ(betOdds[0], c.odds0) << c.winner << " " << c.wins;
        EXPECT_FLOAT_EQ(betOdds[1], c.odds1) << c.winner << " " << c.wins;
    }
}

TEST_F(StageBuildTest, StagesWithoutATitleShowNoneNotTheOneBefore) {
    currentStageID = 1;
    initStage();
    EXPECT_EQ(txtStageBegin->getString(), "Drunken Prawn pub");
    EXPECT_EQ(txtStageBegin2->getString(), "Get the Talisman out of here!");
    for (int id : {31, 32, 33, 34, 200, -5}) {
        // Stage 1 is built again before each id so that there is a title and a description to
        // clear.
        currentStageID = 1;
        initStage();
        currentStageID = id;
        initStage();
        EXPECT_EQ(txtStageBegin->getString(), "") << id;
        EXPECT_EQ(txtStageBegin2->getString(), "") << id;
    }
    // A title without a short description leaves the description line empty.
    currentStageID = 20;
    initStage();
    EXPECT_EQ(txtStageBegin->getString(), "Boss V Boss");
    EXPECT_EQ(txtStageBegin2->getString(), "");
}

TEST_F(StageBuildTest, TheDumpCarriesTheStage) {
    buildStep(5);
    Json::Value stage = dumpGameState()["stage"];
    EXPECT_EQ(stage["currentStageID"].asInt(), 5);
    EXPECT_EQ(stage["tiles"].size(), 56u);
    EXPECT_EQ(stage["spawners"].size(), 6u);
    // Each dumped spawner carries its own slot number, and the first one in use sits in slot 1. A
    // position in this array is therefore not a slot.
    EXPECT_EQ(stage["spawners"][0]["slot"].asInt(), 1);
    EXPECT_EQ(stage["borders"]["right"].asInt(), 5000);
    EXPECT_EQ(stage["camera"]["width"].asFloat(), cameraWidth);
}
