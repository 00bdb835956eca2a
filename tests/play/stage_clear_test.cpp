// Stage clear: the trigger, the slow motion, the first-clear save; the co-op game over.
#include "play/stage_fixture.h"
#include "behaviours/object_kinds.h"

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

// A stage cleared again saves nothing as its clear begins; what comes in while the clear
// runs (the coins of the fallen, picked up in the slow fall) is saved as it leaves the stage,
// so the next start holds what the hero held on the map.
TEST_F(StageTest, WhatComesInDuringTheClearIsSavedAsItLeavesTheStage) {
    myCharID = 1;
    difficulty = 1;
    enterStage();
    int idx = unlockIndex(1, 1, kEmptyStage);
    ASSERT_GE(idx, 0);
    isUnlocked[idx] = 1;
    saveRecord();
    const int before = myCoin;
    stageClearFrame = frameCount;
    steps(2);
    Obj* coin = spawnObj("loot_coinbronze_0.png", int(player->x), int(player->y) + 60, KIND_LOOT_COIN, 0, getNextID());
    coin->coins = 50;
    // The hero stands by the coin until it is taken.
    for (int i = 0; i < 300 && getObj(coin->id); ++i) {
        player->x = coin->x;
        steps(1);
    }
    ASSERT_EQ(myCoin, before + 50) << "the coin is picked up while the clear runs";
    steps(540);
    ASSERT_EQ(currentState, SCREEN_WORLDMAP);
    myCoin = 0;
    loadRecord();
    EXPECT_EQ(myCoin, before + 50);
}
