// The fixed-step driver: owed steps, holds, slow motion, freezes and the white fade.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "coop/coop.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <gtest/gtest.h>

namespace {

// A booted game parked in a screen state with no handler, accumulator level with the loop.
struct FrameLoop : testing::Test {
    GameHarness game;
    void SetUp() override {
        game.boot();
        game.frames(2);
        currentState = 99;
        frameCountFloat = float(frameCountAll);
    }
    // Exactly one loop iteration owed by the next call.
    void oweOneIteration() { frameCountFloat = float(frameCountAll) + 0.2f; }
};

} // namespace

// Each frame at speed 1 owes 0.7 of a step, so ten frames make 7.
TEST_F(FrameLoop, SpeedOneRunsSevenStepsInTenFrames) {
    int before = frameCount;
    game.frames(10);
    EXPECT_EQ(frameCount - before, 7);
    game.frames(10);
    EXPECT_EQ(frameCount - before, 14) << "the fraction carries over";
}

TEST_F(FrameLoop, SpeedByDifficultyAndArena) {
    // The amount owed per frame is the speed less 0.3: 1.2 gives 0.9 and 1.5 gives 1.2. Above 1.0
    // a single frame can owe more than one step.
    struct Case { int state, diff; bool vboss; float speed; float owedPerFrame; };
    const Case cases[] = {
        {99, 3, true, 1.0f, 0.7f},           // only a stage speeds up
        {SCREEN_GAME, 1, false, 1.0f, 0.7f},
        {SCREEN_GAME, 2, false, 1.2f, 0.9f},
        {SCREEN_GAME, 3, false, 1.33f, 1.03f},
        {SCREEN_GAME, 3, true, 1.5f, 1.2f},  // the arena wins over the difficulty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " difficulty " << c.diff << " arena " << c.vboss);
        currentState = c.state;
        difficulty = c.diff;
        isBossVBoss = c.vboss;
        EXPECT_FLOAT_EQ(gameSpeed(), c.speed);
        // Levelled again for each case, so steps left owing by the previous speed do not run in
        // this one.
        frameCountFloat = float(frameCountAll);
        float before = frameCountFloat;
        game.frame();
        EXPECT_FLOAT_EQ(frameCountFloat - before, c.owedPerFrame);
    }
}

TEST_F(FrameLoop, LoadingOverlayHoldsStepsAndCyclesItsFrames) {
    layerLoading->setVisible(true);
    int before = frameCount;
    // Both counters restart so that the first picture recorded is number 0.
    loadingFrameCount = 0;
    loadingTimer = 0;
    std::vector<std::string> pictures;
    for (int i = 0; i < 60; ++i) {
        game.frame();
        // Records a picture only when it changes, so the check does not depend on how many frames
        // each one stays up.
        if (pictures.empty() || pictures.back() != loadingImg->getTextureName()) pictures.push_back(loadingImg->getTextureName());
    }
    EXPECT_EQ(frameCount, before);
    EXPECT_EQ(frameCountFloat, float(frameCountAll)) << "owed steps are dropped";
    // Eight pictures are needed to see the cycle wrap: i = 7 gives 7 % 7 = 0, the first picture
    // again. The assert also guards the indexing below.
    ASSERT_GE(pictures.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pictures[i], "char1walk" + std::to_string(i % 7) + ".png");
    layerLoading->setVisible(false);
    game.frames(10);
    // The usual 7 for ten frames. Had the 60 held frames been saved up, about 42 more steps would
    // run here.
    EXPECT_EQ(frameCount - before, 7);
}

TEST_F(FrameLoop, InventoryHoldsSinglePlayAndRunsOneStepPerFrameInCoop) {
    layerGame->setVisible(true);
    layerInventory->setVisible(true);
    int before = frameCount;
    game.frames(20);
    EXPECT_EQ(frameCount, before) << "single play stands still under the inventory";
    EXPECT_FALSE(imgMaskWhiteAll->isVisible());
    layerInventory->setVisible(false);
    game.frame();
    // Twenty held frames at 0.7 would owe 14 steps; at most one may run.
    EXPECT_LE(frameCount - before, 1) << "closing it runs no burst of owed steps";

    isMultiPlayer = true;
    layerInventory->setVisible(true);
    before = frameCount;
    game.frames(20);
    // Co-op does not use the 0.7 rate here, which would give only 14 steps.
    EXPECT_EQ(frameCount - before, 20);
    // The flag is a global, so it is put back for whatever runs next.
    isMultiPlayer = false;
}

TEST_F(FrameLoop, StageClearSlowMotionThinsSteps) {
    // From 4 to 59 steps after the clear, only iterations whose count divides by 3 make a step; 3
    // and 60 lie just outside that window and step at any count.
    struct Case { int sinceClear; int loopMod3; bool steps; };
    const Case cases[] = {
        {3, 1, true}, {4, 1, false}, {4, 2, false}, {4, 0, true}, {59, 2, false}, {59, 0, true}, {60, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "F+" << c.sinceClear << " loop mod 3 = " << c.loopMod3);
        stageClearFrame = 1000;
        frameCount = stageClearFrame + c.sinceClear;
        frameCountAll = 3000 + c.loopMod3 - 1; // the iteration adds one first
        // Called after frameCountAll is set because it copies that value. Its 0.2 plus the 0.7
        // added by the tick makes 0.9, which is paid with a single iteration.
        oweOneIteration();
        int before = frameCount;
        doGameTick(1.0f / 60);
        EXPECT_EQ(frameCount - before, c.steps ? 1 : 0);
    }
}

TEST_F(FrameLoop, SuperMoveFreezesFortyIterationsThenTheSpotlightFades) {
    // An iteration raises frameCountAll before comparing, hence the extra 1: counts +1 to +40 are
    // frozen and +41 is the first to step.
    superPauseFrame = frameCountAll + 1 + 40;
    int before = frameCount;
    int iterationsFrozen = 0;
    while (frameCount == before) {
        int n = frameCountAll;
        game.frame();
        // Counts iterations rather than frames, since at 0.7 a frame some frames run none.
        iterationsFrozen += (frameCount == before) ? frameCountAll - n : 0;
        ASSERT_LT(iterationsFrozen, 100);
    }
    EXPECT_EQ(iterationsFrozen, 40);
    // Lit during the freeze (sprite 0 up to 200, sprite 1 at 200), then one step of fading.
    EXPECT_EQ(imgBlack[0]->getOpacity(), 198);
    // One step takes 2 from sprite 0 (200 to 198) and 5 from sprite 1 (200 to 195).
    EXPECT_EQ(imgBlack[1]->getOpacity(), 195);
    EXPECT_FLOAT_EQ(imgBlack[0]->getScaleX(), 30);
    uint8_t lit = imgBlack[0]->getOpacity();
    game.frames(4); // three or so steps
    // However many steps those frames ran, a fade by twos leaves an even difference.
    EXPECT_EQ((lit - imgBlack[0]->getOpacity()) % 2, 0);
    EXPECT_LT(imgBlack[0]->getOpacity(), lit);
    // About 280 steps, well beyond the 99 that sprite 0 needs from 198 at 2 a step. Once dark, it
    // is parked off to the left and superX is back to 0.
    game.frames(400);
    EXPECT_EQ(imgBlack[0]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(imgBlack[0]->getPositionX(), -1000);
    EXPECT_EQ(superX, 0);
}

TEST_F(FrameLoop, SetStateToTheTitleFlashesWhiteForTwentySixSteps) {
    setState(SCREEN_TITLE, layerTitle);
    EXPECT_EQ(opacityWhite, 255);
    EXPECT_EQ(targetOpacityWhite, 0);
    EXPECT_TRUE(layerTitle->isVisible());
    currentState = 99; // no handler, so only the fade acts
    std::vector<int> shown;
    for (int i = 0; i < 27; ++i) {
        oweOneIteration();
        doGameTick(1.0f / 60);
        shown.push_back(imgMaskWhiteAll->getOpacity());
    }
    // The first step still shows full white, then each takes 10: entry 24 is 255 - 240 = 15. The
    // next shows 0 rather than 5, and the value stays there.
    EXPECT_EQ(shown[0], 255);
    EXPECT_EQ(shown[1], 245);
    EXPECT_EQ(shown[24], 15);
    EXPECT_EQ(shown[25], 0);
    EXPECT_EQ(shown[26], 0);
}

TEST_F(FrameLoop, SetStateHidesEveryScreenLayerAndFreesTwoTouchSlots) {
    layerWorldMap->setVisible(true);
    layerMsgBox->setVisible(true);
    layerErrorMsg->setVisible(true);
    extern int touchID[3];
    // Three distinct values other than -1, so a freed slot can be told from an untouched one. Slot
    // 2 has to keep its 6.
    touchID[0] = 4; touchID[1] = 5; touchID[2] = 6;
    setState(SCREEN_SELECT, layerSelect);
    EXPECT_EQ(prevState, 99);
    EXPECT_EQ(currentState, SCREEN_SELECT);
    EXPECT_FALSE(layerWorldMap->isVisible());
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_FALSE(layerTitle->isVisible());
    EXPECT_TRUE(layerErrorMsg->isVisible()) << "a switch never hides the error box";
    EXPECT_TRUE(layerSelect->isVisible());
    EXPECT_EQ(touchID[0], -1);
    EXPECT_EQ(touchID[1], -1);
    EXPECT_EQ(touchID[2], 6);

    setState(SCREEN_INVITE, layerInvite);
    // Raised by hand between two identical calls, so the second one starts with the title showing
    // and has to leave it up.
    layerTitle->setVisible(true);
    setState(SCREEN_INVITE, layerInvite);
    EXPECT_TRUE(layerTitle->isVisible()) << "the invite page shows over the title";
}
