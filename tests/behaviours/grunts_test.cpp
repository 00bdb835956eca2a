// The pub's common enemies stepped in a world with a flat floor: the grunt, the archer
// and its axe, the barrel chucker and its barrels, and the breaking of a barrel.
#include "behaviour_world.h"
#include "behaviours/grunts.h"
#include "behaviours/shared.h"
#include "stages/stage_state.h"

// Steps the pub's enemies and the things they throw, each put straight into the state under test
// with enter. The records kept for every step are then checked for timing, movement, boxes and
// pictures. Thrown objects are found afterwards in the shared objectMap by kind or by id, so a
// test that repeats a throw has to remove the earlier one first. Random choices are foretold from
// a copy of the thrower's cursor before it is stepped.
class Grunts : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        cameraX = 0;
        cameraWidth = 1100;
        cameraVelX = 0;
        // Late enough that a grunt is not taken for one from the screen's first moments, which
        // would be removed on its first step.
        actionFrame = 100;
    }
    Obj* findKind(int kind) {
        Obj* found = nullptr;
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (!found && o->kind == kind) found = o;
        });
        return found;
    }
    int countKind(int kind) {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == kind; });
        return n;
    }
    // What the object's next draws from the shared table will be.
    static int peek(const Obj* o, int k, int x) {
        Obj probe;
        probe.rndCursor = o->rndCursor;
        int v = 0;
        for (int i = 0; i <= k; ++i) v = rndObj(&probe, x);
        return v;
    }
};

TEST_F(Grunts, GruntFromTheScreensFirstMomentsIsRemoved) {
    actionFrame = 30;
    Obj* g = foe("enemytook", KIND_ENEMYTOOK, 300);
    enter(g, KIND_ENEMYTOOK);
    stepObj(g);
    EXPECT_FALSE(g->sprite);
}

TEST_F(Grunts, GruntWalksOnThenAttacksWithinReach) {
    Obj* g = foe("enemytook", KIND_ENEMYTOOK, 500);
    g->facing = 1;
    enter(g, KIND_ENEMYTOOK);
    run(g, 10);
    EXPECT_FLOAT_EQ(g->x, 540) << "walk speed 4 straight ahead";
    EXPECT_FLOAT_EQ(g->y, FLOOR_Y);
    EXPECT_EQ(steps(g).back().picture, formatText("enemytookwalk%d.png", walkFrame(g)));
    const StepRecord* r = runUntilLeaves(g, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, OBJSTATE_GENERICATTACK);
    EXPECT_LT(dummy->x - r->x, 150);
}

TEST_F(Grunts, GruntTurnsAtARiseOf40) {
    paintMap(700, FLOOR_Y, 100, 40, CELL_SOLID);
    // Far enough away that no attack interrupts the walk. At 4 a step the rise at 700 is reached
    // after about 25 of the 40 steps.
    dummy->x = 5000;
    Obj* g = foe("enemytook", KIND_ENEMYTOOK, 600);
    enter(g, KIND_ENEMYTOOK);
    run(g, 40);
    EXPECT_EQ(g->facing, -1);
    EXPECT_LT(g->x, 700);
}

TEST_F(Grunts, ArcherThrowsByTheWarningRatio) {
    struct Case { float ratio; int w; };
    // The warning is the whole part of 20 times the ratio: 0.66 gives 13.2 and so 13, with the
    // second picture at 18 and the return at 93. At ratio 1 the return falls on step 100, the last
    // one run.
    for (const Case& k : {Case{1, 20}, Case{0.66f, 13}, Case{0.4f, 8}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        Obj* a = foe("enemyzurl", KIND_ENEMYZURL, 300);
        enter(a, 1164);
        run(a, 100);
        EXPECT_EQ(firstShown(a, "enemyzurlchuck1.png"), k.w);
        EXPECT_EQ(firstShown(a, "enemyzurlchuck2.png"), k.w + 5);
        EXPECT_EQ(at(a, k.w + 4).state, 1164);
        EXPECT_EQ(at(a, k.w + 80).state, KIND_ENEMYZURL);
        Obj* axe = findKind(1165);
        ASSERT_TRUE(axe);
        EXPECT_EQ(axe->spawnX, 350);
        EXPECT_EQ(axe->spawnY, FLOOR_Y + 75);
        // findKind returns the first match, so an axe left over from this round could be mistaken
        // for the next one.
        removeObj(axe);
        removeObj(a);
    }
}

TEST_F(Grunts, AxeFliesOutTurnsSinksAndVanishes) {
    Obj* axe = spawnObj("enemyzurlaxe.png", 300, 400, 1165, 0, "axe");
    axe->side = true;
    enter(axe, 1165);
    run(axe, 201);
    // The figures fit 71 moves of 9 and then 17 slowing by 0.5 each, from 8.5 down to 0.5: 639 +
    // 76.5 = 715.5. Step 89 has speed zero, so x repeats before the axe comes back.
    EXPECT_FLOAT_EQ(at(axe, 88).x, 300 + 715.5f);
    EXPECT_FLOAT_EQ(at(axe, 89).x, 300 + 715.5f) << "it turns";
    EXPECT_FLOAT_EQ(at(axe, 70).y, 400);
    // Level until t = 70, it then sinks for 39 steps, which fits 3.5 a step: 39 * 3.5 = 136.5.
    // After that it flies level again.
    EXPECT_FLOAT_EQ(at(axe, 109).y, 400 - 136.5f);
    EXPECT_FLOAT_EQ(at(axe, 200).y, 400 - 136.5f);
    EXPECT_FLOAT_EQ(at(axe, 108).vx, -9.5f);
    EXPECT_FLOAT_EQ(at(axe, 200).vx, -9.5f);
    EXPECT_EQ(at(axe, 1).attacks.size(), 1u);
    EXPECT_EQ(at(axe, 1).attacks[0].expiry, at(axe, 1).frame + 119);
    EXPECT_EQ(at(axe, 150).attacks.size(), 1u) << "the second box takes over at t = 121";
    EXPECT_TRUE(at(axe, 200).hurtBoxes.empty());
    EXPECT_FALSE(axe->sprite);
}

TEST_F(Grunts, ChuckerThrowsAfterItsDrawnTimeAndNamesItsBarrels) {
    Obj* c = foe("enemyrowario", KIND_ENEMYROWARIO, 300);
    c->id = "a2_1";
    dummy->x = 2000;
    // The order of the draws is fixed: first the waiting time, then the direction of -1, 0 or 1.
    // Both are read before the first step uses them up.
    int timer = peek(c, 0, 60) + 60;
    int dir = peek(c, 1, 3) - 1;
    enter(c, KIND_ENEMYROWARIO);
    const StepRecord* r = runUntilLeaves(c, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(c->aiTimer, timer);
    EXPECT_EQ(r->t, timer + 1);
    EXPECT_EQ(r->state, 1161);
    EXPECT_FLOAT_EQ(at(c, 1).vx, c->walkSpeed * float(dir));
    EXPECT_EQ(at(c, 40).x, at(c, 29).x) << "it walks only in its first 29 steps";

    int w = int(aiWarningRatio * 10);
    enter(c, 1161);
    run(c, w + 30);
    EXPECT_EQ(firstShown(c, "enemyrowariochuck2.png"), w + 5);
    EXPECT_EQ(at(c, w + 30).state, KIND_ENEMYROWARIO);
    Obj* b = getObj("a2_1_1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->state, KIND_ENEMYROWARIOBARREL);
    EXPECT_EQ(b->hurtState, 0);
    EXPECT_TRUE(b->side);
    enter(c, 1161);
    // The barrel leaves at w + 5, so this second throw need not run to its end. The number in the
    // id goes on from the first throw, which keeps the two barrels apart.
    run(c, w + 5);
    EXPECT_TRUE(getObj("a2_1_2"));
}

TEST_F(Grunts, BarrelBouncesOnThickGroundAndDropsThroughThinLayers) {
    Obj* b = spawnObj("enemyrowariobarrel.png", 300, 260, KIND_ENEMYROWARIOBARREL, 0, "thick");
    enter(b, KIND_ENEMYROWARIOBARREL);
    const StepRecord* bounce = nullptr;
    // Falling never gives a speed above 10, so the first such step is the bounce. It sets 12 and
    // takes off the 0.7 of gravity in the same step, leaving 11.3. The loop ends there, so b is
    // not stepped again while the pointer is in use.
    for (int i = 0; i < 40 && !bounce; ++i)
        if (stepObj(b).vy > 10) bounce = &steps(b).back();
    ASSERT_TRUE(bounce);
    EXPECT_FLOAT_EQ(bounce->vy, 12 - 0.7f);
    EXPECT_GE(bounce->y, FLOOR_Y);
    EXPECT_FLOAT_EQ(at(b, 1).vx, 6);
    EXPECT_EQ(at(b, 1).attacks.size(), 1u);

    paintMap(1000, 600, 200, 20, CELL_SOLID); // a shelf of one cell
    Obj* t = spawnObj("enemyrowariobarrel.png", 1100, 640, KIND_ENEMYROWARIOBARREL, 0, "thin");
    enter(t, KIND_ENEMYROWARIOBARREL);
    run(t, 60);
    EXPECT_LT(t->y, 600) << "it fell through the shelf";
}

TEST_F(Grunts, BarrelsCanBeSmashedOnlyOnThePubsFirstDifficulty) {
    struct Case { int stage, diff; bool hurtable; };
    // Both conditions are needed, so each is broken once on its own. The death state is set in
    // every case, even where the barrel has no box to be hit.
    for (const Case& k : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(k.stage * 10 + k.diff);
        currentStageID = k.stage;
        difficulty = k.diff;
        Obj* b = foe("enemyrowariobarrel", KIND_ENEMYROWARIOBARREL, 300);
        enter(b, KIND_ENEMYROWARIOBARREL);
        stepObj(b);
        EXPECT_EQ(at(b, 1).hurtBoxes.size(), k.hurtable ? 1u : 0u);
        EXPECT_EQ(b->deathState, 1163);
        removeObj(b);
    }
}

TEST_F(Grunts, BreakingLeavesNineSplintersAndNoApple) {
    Obj* b = spawnObj("enemyrowariobarrel.png", 300, 300, KIND_ENEMYROWARIOBARREL, 0, "b");
    enter(b, 1163);
    stepObj(b);
    EXPECT_FALSE(b->sprite);
    // The barrel is removed within this step, yet its record remains and can still be asked for
    // the sound.
    EXPECT_TRUE(at(b, 1).played("barrel.mp3"));
    EXPECT_EQ(countKind(KIND_FXWOOD), 9);
    EXPECT_EQ(countKind(2040), 0) << "only thrown props carry an apple";
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->kind != KIND_FXWOOD) return;
        EXPECT_GE(o->x, 250);
        EXPECT_LT(o->x, 350);
    });
}
