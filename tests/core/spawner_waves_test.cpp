// Spawner waves: ids from slot and wave, used-up waves, dead enemies, and what a
// spawner hands its enemy.
#include "combat_world.h"
#include "core/spawners.h"

namespace {
int took(int count) { return addSpawner("enemytookwalk0.png", "enemytook", 700, 200, 1001, 0, count, 0, 1); }
} // namespace

TEST_F(CombatWorld, WavesComeOnceAndADeadOneNeverReturns) {
    int s = took(3);
    took(1); // a neighbour slot the waves of s must not touch
    actionFrame = 40;

    // Step 1: the first wave.
    Obj* first = triggerSpawner(s, 1, 700, 200);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "a1_1");
    EXPECT_EQ(first->spawnerIndex, s);
    EXPECT_EQ(spawner[s].count, 2);
    EXPECT_EQ(spawner[s].wave, 1);
    EXPECT_EQ(spawner[s].nextWaveFrame, 55);

    // Step 2: the same wave again releases nothing but still moves the next wave.
    stageStep();
    actionFrame = 41;
    size_t before = objectMap.count();
    EXPECT_FALSE(triggerSpawner(s, 1, 700, 200));
    EXPECT_EQ(objectMap.count(), before);
    EXPECT_EQ(spawner[s].count, 2);
    EXPECT_EQ(spawner[s].nextWaveFrame, actionFrame + 15);

    // Step 3: wave 1 dies; a refund of its wave cannot bring it back.
    first->hp = 0;
    setObjState(first, first->deathState);
    removeObj(first);
    spawner[s].wave = 0;
    spawner[s].count += 1;
    EXPECT_FALSE(triggerSpawner(s, 1, 700, 200));
    EXPECT_FALSE(getObj("a1_1"));
    EXPECT_EQ(spawner[s].count, 2) << "the dead wave used up its turn";

    // Step 4: wave 2 is a new enemy.
    Obj* second = triggerSpawner(s, 2, 700, 200);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, "a1_2");
    EXPECT_EQ(spawner[s].count, 1);
    EXPECT_EQ(spawner[2].count, 1);
    EXPECT_EQ(spawner[2].wave, 0);
}

TEST_F(CombatWorld, AWaveAPeerReleasedFirstIsTheSameEnemy) {
    int s = took(2);
    Obj* peers = enemy("a1_1", 650);
    EXPECT_EQ(triggerSpawner(s, 1, 700, 200), peers);
    EXPECT_EQ(spawner[s].count, 1) << "the wave counts as released";
    EXPECT_EQ(peers->x, 650);
}

TEST_F(CombatWorld, ASpawnerHandsItsEnemyPathMountEntryAndFlags) {
    int s = took(1);
    Spawner& sp = spawner[s];
    sp.entryState = 1935;
    sp.isMiniboss = 1;
    sp.mount = 1;
    for (int i = 0; i < 20; i++) sp.pathSteps[i] = short(i * 3 - 7);
    Obj* o = triggerSpawner(s, 1, 700, 200);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->entryState, 1935);
    EXPECT_TRUE(o->isMiniboss);
    EXPECT_FALSE(o->isBoss);
    EXPECT_EQ(o->despawnMargin, 5000);
    EXPECT_EQ(o->mount, 1);
    EXPECT_TRUE(getObj("a1_1dog"));
    for (int i = 0; i < 20; i++) EXPECT_EQ(o->pathSteps[i], i * 3 - 7) << i;
}

TEST_F(CombatWorld, TriggersOfBadSlotsOrSpentSpawnersMakeNothing) {
    took(1);
    for (int slot : {0, -1, int(MAX_SPAWNERS), 100000}) {
        EXPECT_FALSE(triggerSpawner(slot, 1, 700, 200)) << slot;
        EXPECT_TRUE(eng::logContains("triggerSpawner bad slot")) << slot;
        eng::clearLog();
    }
    EXPECT_TRUE(triggerSpawner(1, 1, 700, 200));
    EXPECT_FALSE(triggerSpawner(1, 2, 700, 200)) << "used up";
    EXPECT_FALSE(triggerSpawner(5, 1, 700, 200)) << "a free slot";
    EXPECT_EQ(objectMap.count(), 1u);
}
