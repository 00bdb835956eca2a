/*
 * Runs testSaveLoad as a full cycle and as a check alone, and judges both by the lines they log;
 * the full cycle must also leave coins and stored record as they were.
 */
#include "progress_fixture.h"
#include "core/media.h"

using SelfTest = ProgressTest;

TEST_F(SelfTest, FullCyclePassesOnAScratchStoreAndLeavesTheProfile) {
    isInitRecord = false;
    loadRecord(); // the player's new profile
    myCoin = 4321;
    saveRecord(true);
    const std::string before = storedRecord();
    eng::clearLog();

    testSaveLoad(false);
    EXPECT_EQ(countLog(" function:"), 0);
    EXPECT_TRUE(eng::logContains("Test ok"));
    EXPECT_EQ(countLog("tempText : mapPlayerY"), 2 * 21); // the save's lines and the comparison's
    EXPECT_EQ(myCoin, 4321);
    EXPECT_EQ(storedRecord(), before);
    EXPECT_FALSE(std::filesystem::exists(path("savetest")));
}

TEST_F(SelfTest, CheckOnlyReportsEveryDifferenceAndNoSuccess) {
    loadRecord();
    // Changed after the load and not saved, so memory and store disagree when the check runs.
    myCoin = 50;
    eng::clearLog();
    testSaveLoad(true);
    EXPECT_GT(countLog("testSaveLoad line:"), 0);
    EXPECT_FALSE(eng::logContains("Assert failed"));
    EXPECT_FALSE(eng::logContains("Test ok"));
}
