// Jon Jacob on a flat floor: its brain (the grab rule, the missile dodges, the rows and
// those kept for below half its health), the whip lash, the back-leap lash that stays
// near its home far out along the castle, the throw and the fast shadow ball, the spear
// dive (and when it gives up), the force wave, the grab and throw with every way it
// ends, and the charge-and-grab walk it shares with Raven.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/spawners.h"
#include "engine/sprite.h"
#include <cmath>

// Steps Jon Jacob through his brain and each of his moves against a dummy target or a held hero,
// and compares the recorded steps with exact numbers. jacob() builds the boss, and enter() puts
// him in a state. stepObj(), run() or runUntilLeaves() then advance him, and at(o, t) reads back
// the record of step t, while fields read from the object itself show just the latest step. State
// 2030 is his brain, where the moves end. The dummy, the map and several globals are shared, so
// tests that change them put them back.
class JonJacob : public BehaviourWorld {
protected:
    // Both globals are saved after the base setup because tests switch isBossVBoss by hand, which
    // changes the grab's odds and the whip's timing.
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
        savedPause = superPauseFrame;
    }
    void TearDown() override {
        isBossVBoss = savedVBoss;
        superPauseFrame = savedPause;
        blockCmdFrame = 0;
        // The throw test raises comboCountAll[1] to 1, so both counts go back to zero for whatever
        // runs next.
        comboCountAll[0] = comboCountAll[1] = 0;
        BehaviourWorld::TearDown();
    }
    Obj* jacob(float x = 500) {
        Obj* o = foe("bossjacob", 2030, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->walkSpeed = 13;
        // Expected damages derive from this 40: the whip deals 24, the force wave 20, the shadow
        // ball 12 and the throw the full 40.
        o->baseDamage = 40;
        o->hp = o->maxHp = 1000;
        return o;
    }
    // The local player held by the boss, as its grab leaves it.
    Obj* heldHero(Obj* o) {
        Obj* h = hero(1, o->x + 100);
        h->hp = h->maxHp = 200;
        // The target is named before the grab, as the grab call is handed just the boss and the
        // state number.
        o->targetID = h->id;
        setObjStateGrappleSend(o, 2034);
        enter(o, 2034);
        return h;
    }
    // Accepts whatever is drawn. It stands first in the roll lists for the destination's draw,
    // which comes before the choices and does not matter to them.
    static bool any(int) { return true; }
    bool savedVBoss = false;
    int savedPause = 0;
};

// With the target at 0 health the brain neither walks nor draws a roll, though 31 steps cross
// several think steps. The picture follows from the position: 500 / 15 + 2000 is 2033 as an
// integer, and 2033 % 8 = 1.
TEST_F(JonJacob, WithoutALiveTargetItOnlyShowsItsWalk) {
    Obj* o = jacob();
    dummy->hp = 0;
    int cursor = o->rndCursor;
    enter(o, 2030);
    run(o, 31);
    EXPECT_FLOAT_EQ(o->x, 500);
    EXPECT_EQ(o->rndCursor, cursor);
    EXPECT_EQ(at(o, 31).picture, formatText("bossjacobwalk%d.png", int(500 / 15.0f + 2000) % 8));
    dummy->hp = 1000;
}

TEST_F(JonJacob, TheGrabRuleOnlyEvery30StepsAgainstWhatThisPeerMayHold) {
    // The grab's roll falls in [lo, hi).
    struct Case { const char* name; float dx, dy; bool remotePlayer; bool immune; bool arena; int lo, hi; bool grabs; };
    // The first row meets all conditions, and the others mostly change one thing about it. The
    // arena doubles the odds: a roll of 40 to 79 fails in a stage and grabs there.
    const Case cases[] = {
        {"close and lucky", 100, 0, false, false, false, 0, 40, true},
        {"a roll of 40 to 79 in a stage", 100, 0, false, false, false, 40, 80, false},
        {"the same roll in the arena", 100, 0, false, false, true, 40, 80, true},
        {"too far", 160, 0, false, false, false, 0, 40, false},
        {"too high", 100, 40, false, false, false, 0, 40, false},
        {"just knocked down", 100, 0, false, true, false, 0, 40, false},
        {"a remote player", 100, 0, true, false, false, 0, 40, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        isBossVBoss = k.arena;
        Obj* o = jacob(500);
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        dummy->isPlayer = k.remotePlayer;
        dummy->grabImmuneUntil = k.immune ? frameCount + 100 : 0;
        dummy->invulnUntil = 0;
        // Tries cursor positions until the second coming draw lies in [lo, hi). The last argument
        // of peek skips one draw, the destination's, which the brain takes first.
        for (int c = 0; c < 100; ++c) {
            o->rndCursor = c;
            int roll = peek(o, 100, 1); // after the destination's
            if (k.lo <= roll && roll < k.hi) break;
        }
        enter(o, 2030);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state == 2034, k.grabs);
        if (k.grabs) { EXPECT_EQ(dummy->state, OBJSTATE_GRABBED); }
        // Takes the dummy out of the grabbed state, so that the next row starts with a free
        // target.
        setObjState(dummy, 1101);
        removeObj(o);
    }
    dummy->isPlayer = false;
    dummy->x = 900;
    dummy->y = FLOOR_Y;
    // Between the 30-step marks the rule is not asked.
    isBossVBoss = false;
    Obj* o = jacob(500);
    dummy->x = 600;
    enter(o, 2030);
    // The first step is itself a mark of the rule, so its result is not checked; the steps from 2
    // to 30 are.
    stepObj(o);
    o->x = 500;
    // With its spot under its feet the boss stays 100 from the target, within grabbing reach, and
    // just the clock keeps it from grabbing.
    o->destX = 500;
    for (int t = 2; t <= 30; ++t) EXPECT_NE(stepObj(o).state, 2034) << t;
}

// Every question takes a new roll. At 600 a second roll under 22 starts the far dodge, and then 50
// gives 2033, 80 and 10 give 1444, 80 and 30 give 2032. At 300 that roll must fail first, and the
// near dodge needs one under 18 before its own choices at 20, 40 and 70.
TEST_F(JonJacob, MissileDodgesEnterOneStateAndDrawNoFurther) {
    struct Case { float mdx; std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        // Far off: mostly a shot back.
        {600, {any, [](int r) { return r < 22; }, [](int r) { return r < 70; }}, 2033},
        {600, {any, [](int r) { return r < 22; }, [](int r) { return r >= 70; }, [](int r) { return r < 20; }}, 1444},
        {600, {any, [](int r) { return r < 22; }, [](int r) { return r >= 70; }, [](int r) { return r >= 20; }}, 2032},
        // Near: the far dodge's roll first.
        {300, {any, [](int r) { return r >= 22; }, [](int r) { return r < 18; }, [](int r) { return r < 20; }}, 2032},
        {300, {any, [](int r) { return r >= 22; }, [](int r) { return r < 18; }, [](int r) { return r >= 20; },
               [](int r) { return r < 40; }}, 2036},
        {300, {any, [](int r) { return r >= 22; }, [](int r) { return r < 18; }, [](int r) { return r >= 20; },
               [](int r) { return r >= 40; }, [](int r) { return r < 70; }}, 2033},
        {300, {any, [](int r) { return r >= 22; }, [](int r) { return r < 18; }, [](int r) { return r >= 20; },
               [](int r) { return r >= 40; }, [](int r) { return r >= 70; }}, 1104},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mdx) + " " + std::to_string(k.state));
        Obj* o = jacob(500);
        Obj* m = playerMissile(500 + k.mdx, FLOOR_Y + 50);
        m->vx = -15; // it comes within 400 in time
        EXPECT_EQ(decideOnce(o, 2030, k.rolls), k.state);
        removeObj(o);
        removeObj(m);
    }
}

TEST_F(JonJacob, DecisionRowsAndTheMovesKeptForBelowHalfHealth) {
    struct Case { const char* name; float dx, above, hpShare; std::vector<bool (*)(int)> rolls; int state; };
    // A miss carries the brain past a row whose distance holds, so the number of misses before the
    // last roll shows how many rows were asked first.
    auto miss8 = [](int r) { return r >= 8; };
    auto miss10 = [](int r) { return r >= 10; };
    // Compare the charge with the last row, both at 400. At 0.49 of its health two more rolls
    // follow the first three misses, and one under 13 gives 2037. At exactly 0.5 the list ends
    // after those misses and it stays in its brain.
    const Case cases[] = {
        {"a target 250 above", 300, 250, 1, {any, [](int r) { return r < 13; }}, 2032},
        {"whip", 600, 0, 1, {any, [](int r) { return r < 8; }}, 2031},
        {"spear", 400, 0, 1, {any, miss8, [](int r) { return r < 10; }}, 2036},
        {"throw every 10 steps", 800, 0, 1, {any, [](int r) { return r < 8; }}, 2033},
        {"throw below half", 800, 0, 0.49f, {any, miss8, [](int r) { return r < 8; }}, 2033},
        {"charge below half", 400, 0, 0.49f, {any, miss8, miss10, miss8, miss8, [](int r) { return r < 13; }}, 2037},
        {"flip below half", 600, 0, 0.49f, {any, miss8, miss8, miss8, [](int r) { return r < 5; }}, 1444},
        {"force below half", 300, 0, 0.49f,
         {any, miss8, miss10, miss8, miss8, [](int r) { return r >= 13; }, [](int r) { return r >= 5; },
          [](int r) { return r < 6; }}, 2035},
        {"at half nothing more", 400, 0, 0.5f, {any, miss8, miss10, miss8}, 2030},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The dummy stands at 900, so placing the boss at 900 - dx makes dx the distance between
        // them.
        Obj* o = jacob(900 - k.dx);
        o->hp = o->maxHp * k.hpShare;
        dummy->y = FLOOR_Y + k.above;
        EXPECT_EQ(decideOnce(o, 2030, k.rolls), k.state);
        removeObj(o);
        dummy->y = FLOOR_Y;
    }
}

TEST_F(JonJacob, WhipLashReachesFarAndItsTipCanBeHit) {
    struct Case { bool arena; int w; };
    // The crack of the whip falls on step w: 18 in a stage, 12 in the arena. All later pictures
    // and boxes are counted from it, and the state ends on w + 31 in both.
    for (Case k : {Case{false, 18}, Case{true, 12}}) {
        SCOPED_TRACE(k.w);
        isBossVBoss = k.arena;
        Obj* o = jacob(300);
        enter(o, 2031);
        stepObj(o);
        EXPECT_EQ(o->knockbackXDealt, 20);
        run(o, k.w + 30);
        int w = k.w;
        const StepRecord& s1 = at(o, 1);
        EXPECT_TRUE(s1.played("bossjacobattack0.mp3") || s1.played("bossjacobattack1.mp3") ||
                    s1.played("bossjacobattack2.mp3"));
        EXPECT_EQ(s1.picture, "bossjacobwhip0.png");
        EXPECT_FLOAT_EQ(s1.anchorX, 0.2f);
        EXPECT_EQ(at(o, 3).picture, "bossjacobwhip1.png");
        EXPECT_EQ(at(o, 5).picture, "bossjacobwhip2.png");
        // Nothing may hit on the step before w, which pins the start of the attack to exactly one
        // step.
        EXPECT_TRUE(at(o, w - 1).attacks.empty());
        ASSERT_EQ(at(o, w).attacks.size(), 1u);
        EXPECT_EQ(at(o, w).picture, "bossjacobwhip3.png");
        const HitBox& ground = at(o, w).attacks[0];
        EXPECT_EQ(ground.offsetX, 300);
        EXPECT_EQ(ground.offsetY, 60);
        EXPECT_EQ(ground.halfWidth, 300);
        EXPECT_EQ(ground.halfHeight, 40);
        EXPECT_EQ(ground.expiry, at(o, w).frame + 9);
        EXPECT_EQ(at(o, w + 2).picture, "bossjacobwhip4.png");
        // From w + 2 the boss has one hurt box more, 600 ahead at the whip's tip, so a target out
        // of reach of his body can still strike him there for 10 frames.
        EXPECT_EQ(at(o, w + 2).hurtBoxes.size(), at(o, w + 1).hurtBoxes.size() + 1);
        const HitBox& tipHurt = at(o, w + 2).hurtBoxes.back();
        EXPECT_EQ(tipHurt.offsetX, 600);
        EXPECT_EQ(tipHurt.offsetY, 200);
        EXPECT_EQ(tipHurt.expiry, at(o, w + 2).frame + 10);
        // Two boxes, since the near one made at w lasts 9 frames and is still there when the far
        // one joins it at w + 3.
        ASSERT_EQ(at(o, w + 3).attacks.size(), 2u);
        EXPECT_EQ(at(o, w + 3).attacks[1].offsetX, 600);
        EXPECT_EQ(at(o, w + 3).attacks[1].halfWidth, 200);
        EXPECT_FLOAT_EQ(o->damage, 24);
        EXPECT_EQ(at(o, w + 13).picture, "bossjacobwhip5.png");
        EXPECT_EQ(at(o, w + 30).state, 2031);
        EXPECT_EQ(at(o, w + 31).state, 2030);
        removeObj(o);
    }
}

TEST_F(JonJacob, BackLeapLashHeadsHomeFromEitherSideFarAlongTheCastle) {
    // Larger than 32767, so a position squeezed into a signed 16-bit number on the way would come
    // out wrong.
    const int home = 37801;
    struct Case { const char* name; float x; float facing; float vx; };
    // At 500 from home the leap goes towards home whichever way he faces. At 100 it goes
    // backwards: facing 1 gives -3, facing -1 gives 3.
    const Case cases[] = {
        {"left of home, facing away from it", home - 500.0f, 1, 3},
        {"left of home, facing it", home - 500.0f, -1, 3},
        {"right of home, facing away from it", home + 500.0f, -1, -3},
        {"right of home, facing it", home + 500.0f, 1, -3},
        {"near home it leaps backwards", home + 100.0f, 1, -3},
        {"near home, the other way", home - 100.0f, -1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The view is moved along with him, as the test runs far from where the standard view
        // lies.
        cameraX = home - 700;
        Obj* o = jacob(k.x);
        o->spawnX = home;
        o->facing = k.facing;
        dummy->x = k.x - 2000; // on the floor, not above
        // Looked at before the state is entered and draws it. The roll is 0 to 14, so the lash
        // comes at step 10 to 24, and aiTimer must hold that same number.
        int k0 = peek(o, 15) + 10;
        enter(o, 2032);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->state, 2030);
        EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
        EXPECT_FLOAT_EQ(at(o, 1).vx, k.vx);
        EXPECT_FLOAT_EQ(at(o, 1).x, k.x + k.vx);
        // The leap starts at 22 and loses 0.9 within the same step, so the first record shows
        // 21.1.
        EXPECT_FLOAT_EQ(at(o, 1).vy, 22 - 0.9f);
        EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 10);
        EXPECT_EQ(o->aiTimer, k0);
        EXPECT_TRUE(at(o, 1).played("bossjacobjump.mp3"));
        EXPECT_EQ(at(o, k0).picture, "bossjacobjumpwhip0.png");
        EXPECT_FLOAT_EQ(at(o, k0).anchorY, 0.3f);
        EXPECT_EQ(at(o, k0 + 4).picture, "bossjacobjumpwhip2.png");
        EXPECT_EQ(at(o, k0 + 8).picture, "bossjacobjumpwhip4.png");
        EXPECT_EQ(at(o, k0 + 8).hurtBoxes.size(), 3u) << "its own and the whip's two";
        ASSERT_EQ(at(o, k0 + 9).attacks.size(), 2u);
        const HitBox& near = at(o, k0 + 9).attacks[0];
        const HitBox& far = at(o, k0 + 9).attacks[1];
        EXPECT_EQ(near.offsetX, int(200 * k.facing)) << "the facing only, not the scale";
        EXPECT_EQ(near.offsetY, 60);
        EXPECT_EQ(far.offsetX, int(450 * k.facing));
        // The far box reaches below his feet, so from the air the lash can hit someone standing on
        // the floor.
        EXPECT_EQ(far.offsetY, -100);
        EXPECT_EQ(far.halfWidth, 200);
        EXPECT_EQ(far.expiry, at(o, k0 + 9).frame + 4);
        removeObj(o);
    }
    standardView();
}

// A target 50 above replaces the first delay of 10 to 24 steps with a second draw of 0 to 9. Both
// draws are taken, which is why the peek skips one.
TEST_F(JonJacob, BackLeapLashesSoonerAtATargetAbove) {
    Obj* o = jacob(500);
    dummy->y = FLOOR_Y + 50;
    int first = peek(o, 10, 1); // after the first delay's draw
    enter(o, 2032);
    stepObj(o);
    EXPECT_EQ(o->aiTimer, first);
    dummy->y = FLOOR_Y;
}

TEST_F(JonJacob, BackLeapAgainstAWallGivesUpAtOnce) {
    paintMap(460, FLOOR_Y, 40, 600, CELL_SOLID); // behind it
    Obj* o = jacob(500);
    // Being at home makes the leap go backwards, away from his facing, and so straight into the
    // wall that ends at 500. He must be back in his brain after one step, still on the floor.
    o->spawnX = 500;
    o->facing = 1;
    enter(o, 2032);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, 2030);
    EXPECT_FLOAT_EQ(r.y, FLOOR_Y);
}

TEST_F(JonJacob, ThrowAndTheFastShadowBall) {
    Obj* o = jacob(500);
    o->facing = -1;
    enter(o, 2033);
    run(o, 29);
    EXPECT_TRUE(at(o, 1).played("bossjacobchuck.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bossjacobchuck0.png");
    EXPECT_EQ(at(o, 4).picture, "bossjacobchuck1.png");
    EXPECT_EQ(at(o, 9).picture, "bossjacobchuck2.png");
    EXPECT_EQ(at(o, 28).state, 2033);
    EXPECT_EQ(at(o, 29).state, 2030);
    ASSERT_EQ(at(o, 4).made.size(), 1u);
    Obj* b = at(o, 4).made[0];
    EXPECT_EQ(b->state, 2038);
    EXPECT_FLOAT_EQ(b->angle, -halfPI);
    // The ball leaves on step 4, 80 ahead of him and 170 up: facing left from 500, that is 420.
    EXPECT_FLOAT_EQ(b->x, 420);
    EXPECT_FLOAT_EQ(b->y, FLOOR_Y + 170);
    EXPECT_FLOAT_EQ(b->scale, 1.5f);
    EXPECT_FLOAT_EQ(b->damage, 12);
    EXPECT_TRUE(b->isMissile);
    EXPECT_FLOAT_EQ(b->sprite->getAnchorPoint().y, 0.5f);

    b->stateFrame = frameCount; // its first step comes next
    const StepRecord& r = stepObj(b);
    EXPECT_FLOAT_EQ(b->facing, -1);
    // The angle is measured from straight up, so -halfPI points left and the speed of 14 is all
    // sideways. The sine and cosine are floats, hence the small tolerances.
    EXPECT_NEAR(b->vx, -14, 1e-4);
    EXPECT_NEAR(b->vy, 0, 1e-4);
    EXPECT_NEAR(r.x, 406, 1e-3);
    EXPECT_NEAR(r.scaleX, 1.2f, 1e-5);
    EXPECT_NEAR(r.rotation, -90, 1e-3);
    ASSERT_EQ(r.attacks.size(), 1u);
    EXPECT_EQ(r.attacks[0].halfWidth, 45);
    EXPECT_EQ(r.attacks[0].halfHeight, 30);
    EXPECT_EQ(r.attacks[0].expiry, 0);
    ASSERT_EQ(r.hurtBoxes.size(), 1u);
    EXPECT_EQ(r.hurtBoxes[0].halfWidth, 120);
    EXPECT_EQ(r.hurtBoxes[0].halfHeight, 135);
    // A yellow smoke puff every step, about the ball.
    ASSERT_EQ(r.made.size(), 1u);
    EXPECT_EQ(r.made[0]->kind, KIND_FADE);
    EXPECT_EQ(r.made[0]->fadeStep, 10);
    EXPECT_LE(std::fabs(r.made[0]->x - r.x), 40);
    EXPECT_EQ(r.picture, "fxshadowball1.png");
    // At 14 a step, 40 steps cover 560, which would take the ball from 406 to -154.
    run(b, 40);
    EXPECT_FALSE(b->sprite) << "gone once 100 past the view's edge";
}

// The climb starts at 30 a step and loses 1.5 each time, so step 2 adds 28.5. Step 16 turns it
// into a dive at -12, and the spear can hit from step 21.
TEST_F(JonJacob, SpearDiveRisesThenDivesUntilItLands) {
    Obj* o = jacob(300);
    enter(o, 2036);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 2030);
    // It stops where its feet find the floor, within a step of it; its brain's first
    // step stands it on top.
    EXPECT_LT(std::fabs(end->y - FLOOR_Y), 20);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    EXPECT_TRUE(at(o, 1).played("bossjacobspear.mp3"));
    EXPECT_NEAR(at(o, 1).rotation, -30, 1e-4);
    EXPECT_EQ(at(o, 1).picture, "bossjacobjump.png");
    EXPECT_FLOAT_EQ(at(o, 1).x, 306);
    EXPECT_FLOAT_EQ(at(o, 1).y, FLOOR_Y + 30);
    EXPECT_FLOAT_EQ(at(o, 2).y, FLOOR_Y + 30 + 28.5f);
    EXPECT_FLOAT_EQ(at(o, 15).vx, 12);
    EXPECT_FLOAT_EQ(at(o, 16).vy, -12);
    EXPECT_EQ(at(o, 16).picture, "bossjacobspear2.png");
    EXPECT_TRUE(at(o, 20).attacks.empty());
    ASSERT_EQ(at(o, 21).attacks.size(), 1u);
    EXPECT_EQ(at(o, 21).attacks[0].offsetX, 40);
    EXPECT_EQ(at(o, 21).attacks[0].offsetY, 80);
    EXPECT_EQ(at(o, 21).attacks[0].expiry, at(o, 21).frame + 19);
}

TEST_F(JonJacob, SpearDiveGivesUpAtAWallAndAfter600Steps) {
    // The wall is 2000 high so that the leap meets it in the air and cannot pass over it. The move
    // then ends where he is, unlike the step limit below, which sets him on the floor.
    paintMap(700, FLOOR_Y, 40, 2000, CELL_SOLID);
    Obj* o = jacob(300);
    enter(o, 2036);
    const StepRecord* r = runUntilLeaves(o, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 2030);
    EXPECT_GT(r->y, FLOOR_Y) << "still in the air: its brain lets it fall";
    EXPECT_LT(r->t, 60);
    // Taken away because the second boss starts at 100 and would fly into it as well.
    eraseMap(700, FLOOR_Y, 40, 2000);
    removeObj(o);

    // From far up it would dive for more than 600 steps.
    Obj* f = jacob(100);
    f->y = 9000;
    enter(f, 2036);
    // The limit of 800 lies above the 600 expected, so a dive that went on too long would fail on
    // its step number.
    const StepRecord* end = runUntilLeaves(f, 800);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 600);
    EXPECT_EQ(end->state, 2030);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y) << "put on the floor under it";
}

TEST_F(JonJacob, ForceWaveWidensEverySixSteps) {
    Obj* o = jacob(500);
    enter(o, 2035);
    run(o, 51);
    EXPECT_TRUE(at(o, 1).played("bossjacobforce.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bossjacobforce0.png");
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 20);
    EXPECT_EQ(at(o, 3).picture, "bossjacobforce1.png");
    EXPECT_EQ(at(o, 5).picture, "bossjacobforce2.png");
    EXPECT_TRUE(at(o, 5).played("supercharge.mp3"));
    EXPECT_EQ(at(o, 7).picture, "bossjacobforce4.png");
    EXPECT_EQ(at(o, 8).picture, "bossjacobforce3.png");
    // Eight waves, from step 7 to step 49. Each is 30 wider to either side than the one before, by
    // 5 * t + 250: 285 at step 7, 315 at step 13, 495 at step 49.
    for (int t = 7; t <= 49; t += 6) {
        SCOPED_TRACE(t);
        const StepRecord& r = at(o, t);
        ASSERT_FALSE(r.attacks.empty());
        // The newest box is the last in the list, so this is the wave made on this very step.
        const HitBox& b = r.attacks.back();
        EXPECT_EQ(b.halfWidth, 5 * t + 250);
        EXPECT_EQ(b.offsetY, 300);
        EXPECT_EQ(b.halfHeight, 300);
        EXPECT_EQ(b.expiry, r.frame + 4);
    }
    EXPECT_EQ(at(o, 7).attacks.back().halfWidth, 285);
    EXPECT_EQ(at(o, 49).attacks.back().halfWidth, 495);
    EXPECT_TRUE(at(o, 12).attacks.empty()) << "each wave lasts 4 steps";
    EXPECT_EQ(at(o, 50).state, 2035);
    EXPECT_EQ(at(o, 51).state, 2030);
}

TEST_F(JonJacob, ForceWaveKnockBackChangesFromStep31) {
    Obj* o = jacob(500);
    enter(o, 2035);
    // The knock-back is read from the boss and not from a record, so the run has to stop at step
    // 30 before the single step that changes it.
    run(o, 30);
    EXPECT_EQ(o->knockbackXDealt, 6);
    EXPECT_EQ(o->knockbackYDealt, 18);
    EXPECT_EQ(o->poiseDamage, 100);
    EXPECT_EQ(o->hitFreeze, 12);
    EXPECT_FLOAT_EQ(o->damage, 20);
    stepObj(o);
    EXPECT_EQ(o->knockbackXDealt, 14);
    EXPECT_EQ(o->knockbackYDealt, 10);
}

TEST_F(JonJacob, GrabCarriesTheVictimOverItsHeadAndThrowsIt) {
    Obj* o = jacob(500);
    Obj* h = heldHero(o);
    struct Pose { int t; const char* image; float dx, dy; float rotation; };
    // Offsets from the boss at 500: the victim starts 200 behind him, passes over his head at step
    // 20 and is 200 in front by step 30, turned upside down.
    const Pose poses[] = {
        {1, "bossjacobgrab0.png", -200, 100, 0},
        {10, "bossjacobgrab1.png", -100, 260, 45},
        {20, "bossjacobgrab2.png", 0, 260, 135},
        {30, "bossjacobgrab3.png", 200, 200, 180},
    };
    // Steps just as far as the pose asks, because the victim's position is read live and would be
    // lost after another step.
    for (const Pose& p : poses) {
        while (steps(o).size() < size_t(p.t)) stepObj(o);
        SCOPED_TRACE(p.t);
        EXPECT_EQ(at(o, p.t).picture, p.image);
        EXPECT_FLOAT_EQ(h->x, 500 + p.dx);
        EXPECT_FLOAT_EQ(h->y, FLOOR_Y + p.dy);
        EXPECT_NEAR(h->sprite->getRotation(), p.rotation, 1e-4);
        EXPECT_FLOAT_EQ(h->facing, 1);
        EXPECT_EQ(at(o, p.t).invulnUntil, at(o, p.t).frame + 5);
    }
    EXPECT_TRUE(at(o, 1).played("bossjacobgrab.mp3"));
    EXPECT_EQ(h->state, OBJSTATE_GRABBED);
    run(o, 2); // t = 32, the throw
    EXPECT_EQ(comboCountAll[1], 1);
    EXPECT_EQ(h->state, OBJSTATE_THROWN);
    // The throw takes the boss's full base damage: 200 - 40 = 160.
    EXPECT_FLOAT_EQ(h->hp, 160);
    EXPECT_FLOAT_EQ(h->facing, -1) << "it flies away, facing off";
    EXPECT_EQ(h->knockbackX, 15);
    EXPECT_EQ(h->poiseDamage, 200);
    EXPECT_FALSE(h->side) << "back on its own side once its body's box is made";
    bool bodyBox = false;
    // Looks through the global attack list for a box owned by the thrown hero that hits the
    // heroes' side, as his body is the weapon now.
    for (const HitBox& b : attack)
        if (b.owner == h && b.hitsEnemySide == false) bodyBox = true;
    EXPECT_TRUE(bodyBox) << "the body hits its own side";
    EXPECT_EQ(o->state, 2034);
    stepObj(o);
    EXPECT_EQ(o->state, 2030) << "the victim is loose once thrown";
}

TEST_F(JonJacob, AThrowThatKillsEndsTheGrabAtOnce) {
    Obj* o = jacob(500);
    Obj* h = heldHero(o);
    // Exactly the damage of the throw, so he dies at step 32. The boss is then free on that same
    // step, one earlier than when the victim survives.
    h->hp = 40;
    run(o, 32);
    EXPECT_EQ(h->state, OBJSTATE_DIE);
    EXPECT_LE(h->hp, 0);
    EXPECT_EQ(o->state, 2030);
    EXPECT_EQ(at(o, 32).state, 2030);
}

TEST_F(JonJacob, AGrabNextToAWallTurnsAndEndsWhenTheVictimGetsLoose) {
    paintMap(700, FLOOR_Y, 40, 300, CELL_SOLID); // 200 ahead, where the throw would go
    Obj* o = jacob(500);
    Obj* h = heldHero(o);
    // One step is enough to turn him. Facing left, his hold 200 behind would put the victim at
    // 700, inside the wall.
    stepObj(o);
    EXPECT_FLOAT_EQ(o->facing, -1);
    // Carried behind it, now toward the wall: pulled out of it onto the boss.
    EXPECT_FLOAT_EQ(h->x, 500);
    // With the wall gone the next steps can end the grab for just one reason, the victim's change
    // of state.
    eraseMap(700, FLOOR_Y, 40, 300);
    run(o, 5);
    setObjState(h, 1); // a peer's hit frees it
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, 2030);
    EXPECT_TRUE(r.messages.empty()) << "every peer sees it get loose by itself";
}

TEST_F(JonJacob, ChargeAndGrabWalksOnOvershootsAndGrabs) {
    struct Case { const char* name; int kind; float dy; bool immune; int state; };
    const Case cases[] = {
        {"Jon Jacob grabs", 2030, 0, false, 2034},
        {"Raven grabs its own way", 2110, 0, false, 2120},
        {"Raven sweeps a knocked-down target", 2110, 0, true, 2119},
        {"Jon Jacob walks on past a knocked-down target", 2030, 0, true, 2037},
        {"too high to grab", 2030, 40, false, 2037},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = jacob(500);
        // The charge is shared, and the kind decides how it ends: 2030 grabs with 2034, while 2110
        // has 2120 and, for a target that cannot be grabbed yet, 2119.
        o->kind = k.kind;
        o->facing = 1;
        // He walks 13 before the reach is tested, so the gap is 120 by then.
        dummy->x = 500 + 13 + 120;
        dummy->y = FLOOR_Y + k.dy;
        dummy->grabImmuneUntil = k.immune ? frameCount + 100 : 0;
        enter(o, 2037);
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(r.x, 513);
        EXPECT_EQ(r.state, k.state);
        if (k.state == 2037) { EXPECT_TRUE(o->guarding); }
        setObjState(dummy, 1101);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
    dummy->grabImmuneUntil = 0;
}

// Facing away from a target at 600 he is 113 past it after one step. After six steps he is at 422,
// 178 past, and after the seventh at 409, 191 past, which is over 180 and turns him.
TEST_F(JonJacob, ChargeTurnsOnlyOnceItHasOvershotBy180AndStopsAfter120Steps) {
    Obj* o = jacob(500);
    o->facing = -1;
    dummy->x = 600; // behind it by 100: it keeps going
    // A height of 100 keeps the target out of grabbing reach, so the charge runs its full 120
    // steps and ends on step 121.
    dummy->y = FLOOR_Y + 100;
    enter(o, 2037);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->facing, -1);
    EXPECT_FLOAT_EQ(o->x, 487);
    run(o, 6);
    EXPECT_FLOAT_EQ(o->facing, 1) << "now more than 180 past";
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 2030);
    EXPECT_EQ(end->t, 121);
    dummy->y = FLOOR_Y;
}

// One step of 13 from 490 would reach 503, inside the wall that starts at 500. He must stay where
// he was and return to his brain.
TEST_F(JonJacob, ChargeIntoAWallEndsIt) {
    paintMap(500, FLOOR_Y, 40, 300, CELL_SOLID);
    Obj* o = jacob(490);
    dummy->x = 3000;
    enter(o, 2037);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, 2030);
    EXPECT_FLOAT_EQ(r.x, 490);
}

// The castle's boss stands far out along the stage: its spawn point survives the trip
// from the spawner into the object whole.
TEST_F(JonJacob, ASpawnerFarAlongTheCastleKeepsItsX) {
    int slot = addSpawner("bossjacobwalk0.png", "bossjacob", 37801, 4142, 2030, 0, 1, 0, 2);
    ASSERT_GT(slot, 0);
    // The position is handed over as read back from the slot, so both the stored spawner and the
    // object made from it are tested.
    Obj* o = triggerSpawner(slot, 1, spawner[slot].x, spawner[slot].y);
    ASSERT_TRUE(o);
    EXPECT_EQ(spawner[slot].x, 37801);
    EXPECT_FLOAT_EQ(o->x, 37801);
    EXPECT_EQ(o->spawnX, 37801);
    EXPECT_FLOAT_EQ(o->y, 4142);
    // The spawner table is global, so the slot is emptied again.
    spawner[slot] = Spawner{};
}

TEST_F(JonJacob, SpearDiveGivesUpAtItsArenasEdge) {
    // The fixture restores neither the current border nor the arena, so both are saved here and
    // put back at the end.
    int savedBorder = currentBossBorder;
    BossArena savedArena = bossBorder[0];
    showBossBar(0, 800); // its side at 750
    Obj* o = jacob(600);
    enter(o, 2036);
    const StepRecord* r = runUntilLeaves(o, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 2030);
    // He has to cross the side at 750 before the move ends, which shows that the border and not
    // the floor stopped him.
    EXPECT_GT(r->x, 750);
    EXPECT_LT(r->t, 40) << "well before it would land";
    imgBossBar[0]->setVisible(false);
    currentBossBorder = savedBorder;
    bossBorder[0] = savedArena;
}

// Both moves must find their way back to 2030 within 800 steps. stepsUntilState has to give a
// positive count, the sign that the state was reached.
TEST_F(JonJacob, TheFlipAndTheJumpEndBackInItsBrain) {
    for (int state : {1444, 1104}) {
        SCOPED_TRACE(state);
        Obj* o = jacob(400);
        enter(o, state);
        EXPECT_GT(stepsUntilState(o, 2030, 800), 0);
        stepObj(o); // the brain's first step stands it on the floor
        EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
        removeObj(o);
    }
}
