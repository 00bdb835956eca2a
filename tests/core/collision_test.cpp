/*
 * Steps the hit pass one frame at a time and checks which boxes take part in it: expired boxes,
 * boxes of invulnerable, heavy or remote objects, and boxes that no longer fit their table. The
 * hit tests put a victim and a swing on the same spot and call stageStep(), which advances the
 * clock before it resolves hits, so a frame number set beforehand meets frameCount + 1. Box slots
 * count from 1, and slot 0 means no box.
 */
#include "combat_world.h"

TEST_F(CombatWorld, AttackBoxActsInItsExpiryStepAndIsGoneTheNext) {
    Obj* v = victim("a1_1", 300, 5); // light: the swing stays alive after a hit
    Obj* a = swinger("0", 300, 1);
    int slot = slotOf(a, attack, MAX_ATTACK);
    attack[slot].expiry = frameCount + 2;
    int hurtSlot = addProne(v, 0, 0, 20, 20);
    // The extra box shares the swing's expiry but is dropped before the pass of that frame, so the
    // second hit must land through the box victim() made.
    proneAI[hurtSlot].expiry = frameCount + 2; // hurt boxes go before the pass

    stageStep(); // F - 1
    EXPECT_FLOAT_EQ(v->hp, 4);
    // A hit leaves its victim invulnerable for several frames; without this reset the next step
    // could not show whether the swing still acts.
    v->invulnUntil = 0;
    stageStep(); // F: the swing still hits
    EXPECT_FLOAT_EQ(v->hp, 3);
    EXPECT_EQ(attack[slot].owner, nullptr);
    EXPECT_EQ(proneAI[hurtSlot].owner, nullptr);
    EXPECT_EQ(proneAI[v->proneIndex].owner, v);
    v->invulnUntil = 0;
    stageStep(); // F + 1
    EXPECT_FLOAT_EQ(v->hp, 3);
}

TEST_F(CombatWorld, InvulnerableVictimIsNotHitAtAll) {
    struct Case { int invulnOffset; bool hit; } cases[] = {{0, false}, {5, false}, {-1, true}};
    for (const Case& c : cases) {
        Obj* v = victim("a1_1", 300, 50);
        Obj* a = swinger("hero1", 300, 3);
        a->state = 1966; // the attack resolver would move it on to 1970
        // The + 1 matches the clock's advance inside stageStep(), so the offset counts from the
        // frame of the pass. Offset 0 still protects and -1 has just run out: the last
        // invulnerable frame is included.
        v->invulnUntil = frameCount + 1 + c.invulnOffset;
        stageStep();
        EXPECT_EQ(a->state == 1970, c.hit) << c.invulnOffset;
        EXPECT_EQ(v->hp < 50, c.hit) << c.invulnOffset;
        removeObj(a);
        removeObj(v);
    }
}

TEST_F(CombatWorld, HeavyVictimStopsTheSwingAfterThisPassLightOneKeepsIt) {
    Obj* heavy = victim("a1_1", 300, 200);
    Obj* second = victim("a1_2", 310, 200);
    Obj* a = swinger("0", 300, 5);
    stageStep();
    EXPECT_FLOAT_EQ(heavy->hp, 195);
    EXPECT_FLOAT_EQ(second->hp, 195); // the freed box still finishes its scan
    EXPECT_EQ(slotOf(a, attack, MAX_ATTACK), 0);
    // A hit that knocks back sets both hit-stops to 4.
    EXPECT_EQ(heavy->freezeUntil, frameCount + 4);
    EXPECT_EQ(a->freezeUntil, frameCount + 5);

    Obj* light = victim("a1_3", 900, 5);
    Obj* b = swinger("hero2", 900, 1);
    stageStep();
    EXPECT_FLOAT_EQ(light->hp, 4);
    EXPECT_NE(slotOf(b, attack, MAX_ATTACK), 0);
    // 4 * 0.4 adds 1.6, and the cast cuts 9.6 down to 9 frames.
    EXPECT_EQ(light->invulnUntil, int(frameCount + 8 + 4 * 0.4));
}

TEST_F(CombatWorld, NoPassDuringGameOverOrAfterTheClearBegan) {
    Obj* v = victim("a1_1", 300, 50);
    swinger("0", 300, 5);
    gameOverFrame = 3;
    stageStep();
    gameOverFrame = 0;
    stageClearFrame = frameCount - 1;
    stageStep();
    EXPECT_FLOAT_EQ(v->hp, 50);
    stageClearFrame = frameCount + 1; // the clear's own step still resolves hits
    stageStep();
    EXPECT_FLOAT_EQ(v->hp, 45);
}

TEST_F(CombatWorld, FullTablesLogAndDropTheBoxSlotZeroNeverUsed) {
    Obj* a = spawnObj("char1walk0.png", 0, 0, 1, 0, "0");
    // Slots are handed out in order from 1, so a table holds one box less than its size and a
    // return of 0 means the box was refused.
    for (int i = 1; i < MAX_ATTACK; ++i) ASSERT_EQ(addAttack(a, 0, 0, 1, 1), i);
    EXPECT_EQ(addAttack(a, 0, 0, 1, 1), 0);
    EXPECT_TRUE(eng::logContains("reach max attack"));
    for (int i = 1; i < MAX_PRONE; ++i) ASSERT_EQ(addProne(a, 0, 0, 1, 1), i);
    EXPECT_EQ(addProne(a, 0, 0, 1, 1), 0);
    EXPECT_EQ(logCount("reach max prone"), 1);
    EXPECT_EQ(attack[0].owner, nullptr);
    EXPECT_EQ(prone[0].owner, nullptr);
    removeObj(a);
    EXPECT_EQ(addAttack(enemy("a1_1"), 0, 0, 1, 1), 1); // freed with its owner
}

TEST_F(CombatWorld, RemoteObjectsGetNoBoxes) {
    Obj* remoteHero = spawnObj("char1walk0.png", 0, 0, 1, 0, "7");
    remoteHero->isRemote = true;
    Obj* remoteEnemy = enemy("a1_1");
    remoteEnemy->isRemote = true;
    EXPECT_EQ(addProne(remoteHero, 0, 0, 1, 1), 0);
    EXPECT_EQ(addAttack(remoteEnemy, 0, 0, 1, 1), 0);
    EXPECT_EQ(addProne(remoteEnemy, 0, 0, 1, 1), 1); // single play: still hurt here
    // The same call succeeded in single play, and only two hurt boxes were asked for on this side,
    // so the refusal comes from the mode and not from a full table.
    isCOOP = true;
    EXPECT_EQ(addProne(remoteEnemy, 0, 0, 1, 1), 0);
}
