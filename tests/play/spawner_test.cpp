// Spawner activation by the view's edge and wave intervals; despawn refunds.
#include "play/stage_fixture.h"

// A release raises wave by one and takes one from count, so a spawner given three waves ends at
// wave 3 and count 0. The foe's id joins slot and wave: a1_3 is the third wave of slot 1.
TEST_F(StageTest, SpawnerWakesAtItsCameraOffsetAndReleasesOnItsInterval) {
    enterStage();
    player->x = 600;
    player->y = 300;
    steps(30);
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 3000, 250, 1101, 900, 3, 0, 1);
    spawner[slot].interval = 40;
    steps(50);
    EXPECT_EQ(spawner[slot].wave, 0) << "the view is far";
    // The view's left edge comes near 3000 - 900.
    // Bounded: a view that does not follow must fail the test, not spin it.
    for (int i = 0; std::fabs(cameraX - 2100) >= 300; ++i) {
        ASSERT_LT(i, 400) << "the view stays at " << cameraX << " (target " << targetCameraX << ", borders "
                          << borderLeft << " " << borderRight << ", arena " << currentBossBorder << ", auto "
                          << isAutoScroll << ", camX " << camX << ", player " << player->x << ")";
        player->x += 15;
        steps(1);
    }
    steps(10);
    ASSERT_EQ(spawner[slot].wave, 1);
    Obj* first = getObj("a1_1");
    ASSERT_TRUE(first);
    EXPECT_LT(std::fabs(first->x - 900 - 2100), 300) << "a wave of many stands at cameraX + the offset";
    // Taken before the wait, so the second release is measured against the time that stood after
    // the first.
    int due = spawner[slot].nextWaveFrame;
    while (spawner[slot].wave < 2) steps(1);
    EXPECT_GE(actionFrame, due);
    EXPECT_LT(actionFrame, due + 10) << "on the first activation pass once due";
    // The interval of 40 plus up to ten steps for the activation pass fits in these 60, so the
    // third wave must be out.
    steps(60);
    EXPECT_EQ(spawner[slot].wave, 3);
    EXPECT_EQ(spawner[slot].count, 0);
    EXPECT_TRUE(getObj("a1_3"));
}

TEST_F(StageTest, NoReleaseDuringAClearAndLivingDespawnsRefund) {
    enterStage();
    player->x = 600;
    steps(30);
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 900, 250, 1101, 0, 1, 0, 1);
    // A clear frame still 1000 steps ahead already holds the wave back; 0 means no clear and lets
    // it out.
    stageClearFrame = frameCount + 1000;
    steps(30);
    EXPECT_EQ(spawner[slot].wave, 0);
    stageClearFrame = 0;
    steps(20);
    Obj* e = getObj("a1_1");
    ASSERT_TRUE(e);
    e->x = cameraX - 2000; // walked out alive
    steps(70);
    EXPECT_FALSE(getObj("a1_1"));
    // Count goes 1, 0 on release, 1 on the refund and 0 on the second release. Wave is not turned
    // back, so the foe returns under a new id.
    EXPECT_TRUE(getObj("a1_2")) << "the refunded wave comes again";
    Obj* again = getObj("a1_2");
    // The same place outside the view, but with hp 0: being far away does not earn a refund by
    // itself.
    again->hp = 0;
    again->x = cameraX - 2000;
    steps(70);
    EXPECT_EQ(spawner[slot].count, 0) << "a dead one gives nothing back";
}

TEST_F(StageTest, TriggerSpawnFromPeersIsChecked) {
    enterStage();
    // Two waves in hand, so the refusal in the last row cannot come from a spent spawner.
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    struct Case { const char* sender; const char* id; int slot, wave; bool taken; };
    const Case cases[] = {
        {"0", "a1_1", 1, 1, false},      // this peer
        {"7", "a9_1", 1, 1, false},      // id and slot disagree
        {"7", "a500_1", 500, 1, false},  // no such slot
        {"7", "a1_-3", 1, -3, false},
        {"7", "a1_1", 1, 1, true},
        {"7", "a1_1", 1, 1, false},      // the object exists
    };
    // The order of the rows matters: the last repeats the message taken just before it and is
    // refused because a1_1 now exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(triggerSpawn(c.sender, c.id, c.slot, c.wave, 9000, 250), c.taken);
    }
    EXPECT_EQ(spawner[slot].wave, 1);
}
