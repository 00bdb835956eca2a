// The HUD rules: buttons by level and mode, charge-ring pictures, held opacities.
#include "play/stage_fixture.h"

// Buttons, charge rings and typed commands are checked by writing the level, mode or timers into
// the game's globals, running a few steps and reading the results back. Touches go in between
// steps, since the controls take them up as the game steps.
TEST_F(StageTest, ButtonsShowByLevel) {
    enterStage();
    struct Case { int level; bool vboss; bool a, c, ab; };
    const Case cases[] = {
        {1, false, true, false, false},
        {3, false, true, true, false},
        {4, false, true, true, true},
        {9, true, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        myLevel = k.level;
        // The last row has the highest level but shows no attack buttons: the boss-versus-boss
        // mode wins over the level.
        isBossVBoss = k.vboss;
        steps(2);
        EXPECT_EQ(btnA->isVisible(), k.a);
        EXPECT_EQ(btnB->isVisible(), k.a);
        EXPECT_EQ(btnC->isVisible(), k.c);
        EXPECT_EQ(btnChargeC->isVisible(), k.c) << "the ring follows btnC";
        EXPECT_EQ(btnAB->isVisible(), k.ab);
        EXPECT_EQ(fxBtnPlus->isVisible(), k.ab);
        EXPECT_EQ(btnChargeA->isVisible(), k.ab && k.a);
        EXPECT_TRUE(btnPause->isVisible());
    }
    isBossVBoss = false;
    player->state = OBJSTATE_DEAD;
    steps(1);
    EXPECT_FALSE(btnPause->isVisible()) << "a dead player shows no controls";
}

TEST_F(StageTest, ChargeRingsShowTheirLevel) {
    enterStage();
    myLevel = 5;
    // A larger value charges more slowly: at 1e6 the ratios hold still for the picture check,
    // while at 1 the ring reaches its cap within 200 steps.
    chargeSpeedAB = chargeSpeedC = 1e6f; // no growth worth a picture
    chargeRatioAB = 0.5;
    // The pictures fit the ratio times 20 with the fraction dropped: 0.5 gives 10, and 0.26 gives
    // 5.2, so 5.
    chargeRatioC = 0.26;
    steps(1);
    EXPECT_EQ(btnChargeA->getTextureName(), "btncharge_10.png");
    EXPECT_EQ(btnChargeB->getTextureName(), "btncharge_10.png");
    EXPECT_EQ(btnChargeC->getTextureName(), "btncharge_5.png");
    chargeSpeedC = 1;
    steps(200);
    EXPECT_DOUBLE_EQ(chargeRatioC, 0.99) << "capped";
    myLevel = 3;
    steps(1);
    EXPECT_EQ(chargeRatioAB, 0) << "no A+B charge below level 4";
}

TEST_F(StageTest, HeldButtonsDim) {
    enterStage();
    steps(1);
    press(5, btnA);
    steps(1);
    EXPECT_EQ(btnA->getOpacity(), 180);
    EXPECT_EQ(btnB->getOpacity(), 255);
    // The step that takes the press also moves frameCount on, so the stamp is one behind.
    EXPECT_EQ(touchFrameA, frameCount - 1) << "a press on A is stamped";
    release(5, btnA);
    steps(1);
    EXPECT_EQ(btnA->getOpacity(), 255);
}

TEST_F(StageTest, GestureDownRightAFiresTheGroundMoveInItsWindow) {
    enterStage();
    myCharID = 1;
    myLevel = 7;
    currentTrackID = 0;
    // A stroke down then right, drawn with the joystick.
    touchDown(1, 200, 400);
    steps(1);
    // One step follows each move of 30, so the stroke is seen as a path and not as a single jump.
    for (int y = 370; y >= 280; y -= 30) { touchMove(1, 200, float(y)); steps(1); }
    EXPECT_EQ(cmdStep[0], 1);
    for (int x = 230; x <= 320; x += 30) { touchMove(1, float(x), 280); steps(1); }
    EXPECT_EQ(cmdStep[0], 2);
    // The A press must fall inside this window for the finished gesture to become state 224.
    blockCmdFrame = frameCount + 100;
    press(5, btnA);
    steps(2);
    EXPECT_EQ(player->state, 224);
    EXPECT_EQ(player->facing, 1);
}

TEST_F(StageTest, HitStopHoldsTheCommandWindows) {
    enterStage();
    // Standing on the floor, so the hit-stop holds the player from its first step.
    player->y = 200;
    steps(5);
    myLevel = 7;
    touchFrameA = -100; // no A press in reach
    // Both windows have 5 frames left and would run out during the 30 steps; the 50-frame freeze
    // outlasts them, so the deadlines must be carried along with it.
    blockCmdFrame = frameCount + 5;
    cmdStep[0] = 2;
    cmdExpire[0] = frameCount + 5;
    touchDown(1, 200, 400);
    player->freezeUntil = frameCount + 50;
    steps(30);
    EXPECT_GT(blockCmdFrame, frameCount);
    EXPECT_EQ(cmdStep[0], 2);
}
