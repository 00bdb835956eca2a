// Stage clear: the trigger, the slow motion, the first-clear save; the co-op game over.
#include "play/stage_fixture.h"

TEST_F(StageTest, FirstClearSavesTheUnlockThenLeavesForTheMap) {
    myCharID = 1;
    difficulty = 1;
    enterStage(2);
    int idx = unlockIndex(1, 1, 2);
    ASSERT_GE(idx, 0);
    isUnlocked[idx] = 0;
    Obj* foe = spawnObj("enemygrunt0.png", 700, 300, 1101, 0, "foe");
    foe->side = true;
    foe->hp = 10;
    foe->deathState = 1116;
    stageClearFrame = frameCount;
    steps(1);
    EXPECT_EQ(isUnlocked[idx], 1);
    EXPECT_EQ(unlockedStageID, 2);
    EXPECT_EQ(foe->state, 1116) << "the enemy side is sent to its death";
    EXPECT_EQ(checkPointX, 0);
    // What was saved comes back.
    isUnlocked[idx] = 0;
    loadRecord();
    EXPECT_EQ(isUnlocked[idx], 1);

    // Slow motion: a third of the steps while the clear is young.
    steps(5);
    int before = frameCount;
    game.frames(30);
    EXPECT_LE(frameCount - before, 10);

    steps(540);
    EXPECT_EQ(currentState, SCREEN_WORLDMAP);
    EXPECT_EQ(targetOpacityWhite, 0) << "the new screen lifts the white cover again";
}

TEST_F(StageTest, SecondClearChangesNoUnlock) {
    myCharID = 1;
    difficulty = 1;
    enterStage(3);
    int idx = unlockIndex(1, 1, 3);
    isUnlocked[idx] = 1;
    unlockedStageID = 0;
    stageClearFrame = frameCount;
    steps(2);
    EXPECT_EQ(unlockedStageID, 0);
}

TEST_F(StageTest, CoopGameOverFadesToWhite) {
    enterStage();
    isCOOP = true;
    hasGameStatus = true;
    gameOverFrame = frameCount;
    steps(121);
    EXPECT_EQ(targetOpacityWhite, 255);
    steps(40);
    EXPECT_EQ(opacityWhite, 255);
}

TEST_F(StageTest, UnlockIndexRejectsOutsideIds) {
    const int bad[][3] = {{8, 1, 1}, {1, 4, 1}, {1, 1, 111}, {-1, 1, 1}, {1, 1, -5}};
    for (const auto& b : bad) EXPECT_EQ(unlockIndex(b[0], b[1], b[2]), -1);
    EXPECT_EQ(unlockIndex(7, 3, 110), 4 * 888 - 1);
}
