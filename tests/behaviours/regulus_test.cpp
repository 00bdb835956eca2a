// Regulus stepped in a world with a flat floor: its brain (distance keeping, the arena
// corners, the think period, the choice table, its frames), the long sweep, the stomp
// and its shockwave, and the backward leap into the jump attack.
#include "fighter_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

// Steps a Regulus foe through its numbered states on a flat floor and compares each recorded step
// with the expected numbers. A test places the foe and the dummy target, sets any arena, reads
// ahead the random draws it needs, enters a state, and then steps the world and looks results up
// by step number. Reading ahead has to come before the stepping, because a step moves the foe's
// draw cursor. The boss border, its first arena slot and the screen shake are globals, so the
// fixture saves them before each test and puts them back afterwards. The tests run from the brain
// (1691) through the sweep (1692), the stomp (1693) with its shockwave (1694), and the leap
// (1695).
class Regulus : public FighterWorld {
protected:
    void SetUp() override {
        FighterWorld::SetUp();
        savedBorder = currentBossBorder;
        savedArena = bossBorder[0];
        savedShake = screenShakeY;
        // With -1 no arena is in force, so a test is on open ground until it calls arena().
        currentBossBorder = -1;
    }
    void TearDown() override {
        currentBossBorder = savedBorder;
        bossBorder[0] = savedArena;
        screenShakeY = savedShake;
        FighterWorld::TearDown();
    }
    Obj* regulus(float x = 500) {
        Obj* o = foe("enemyregulus", 1691, x);
        // The leap compares x with spawnX to decide whether it has strayed, so by default the foe
        // starts with no drift. The leap cases overwrite this value.
        o->spawnX = int(x);
        return o;
    }
    static void arena(int x, int width) {
        // Slot 0 is the one SetUp saves and TearDown restores; writing another slot here would
        // carry over into later tests.
        currentBossBorder = 0;
        bossBorder[0].x = x;
        bossBorder[0].width = width;
    }
    // The steps (t) on which the object drew from its shared cursor.
    std::vector<int> drawSteps(Obj* o, int n) {
        std::vector<int> ts;
        for (int i = 0; i < n; ++i) {
            // A draw is noticed by the cursor having moved, so a step that draws several times is
            // listed once.
            int before = o->rndCursor;
            const StepRecord& r = stepObj(o);
            if (o->rndCursor != before) ts.push_back(r.t);
        }
        return ts;
    }
    // Matches both offsets exactly and returns the first hit. The pointer refers into the caller's
    // vector, and it is null when nothing matches, so callers assert it before reading sizes.
    static const HitBox* boxAt(const std::vector<HitBox>& boxes, int ox, int oy) {
        for (const HitBox& b : boxes)
            if (b.offsetX == ox && b.offsetY == oy) return &b;
        return nullptr;
    }
    int savedBorder = -1;
    BossArena savedArena{};
    float savedShake = 0;
};


TEST_F(Regulus, BrainKeepsItsDistanceAndWalksOutOfArenaCorners) {
    struct Case {
        const char* name;
        bool withArena;
        float x, targetX;
        bool cornered; // destX = target x + 300 (left) or - 300 (right)
    };
    const Case cases[] = {
        {"open ground", false, 500, 900, false},
        {"left corner", true, 80, 300, true},
        {"right corner", true, 1950, 1700, true},
        {"near the left wall, target far", true, 80, 500, false},
        {"no arena: the wall rule is skipped", false, 80, 300, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each case, or the arena of the case before would still apply to one that
        // wants none.
        currentBossBorder = -1;
        if (k.withArena) arena(0, 2000);
        dummy->x = k.targetX;
        Obj* o = regulus(k.x);
        o->thinkInterval = 0;
        o->controllerID = "9"; // another peer decides: the choices do not happen here
        // Read before the step that uses it, since the destination depends on this draw.
        int draw = peek(o, 400);
        enter(o, 1691);
        const StepRecord& r = stepObj(o);
        float facing = k.x < k.targetX ? 1.0f : -1.0f;
        // The foe faces its target while it keeps 400 plus the draw away from it. From x 500 with
        // the target at 900, a draw of 150 gives 900 - 550 = 350, so it backs off to 496 still
        // facing right.
        float dest = k.targetX - facing * float(draw + 400);
        // In a corner the destination moves to the far side of the target: 300 + 300 = 600 from
        // the left wall, 1700 - 300 = 1400 from the right. Keeping its distance from x 80 would
        // instead send it to 300 - 400 - draw, which is beyond the wall at 0. 1000 is the middle
        // of the 2000 wide arena.
        if (k.cornered) dest = k.targetX + (k.x < 1000 ? 300.0f : -300.0f);
        EXPECT_FLOAT_EQ(o->destX, dest);
        EXPECT_TRUE(o->guarding);
        EXPECT_FLOAT_EQ(o->facing, facing);
        EXPECT_FLOAT_EQ(r.scaleX, facing);
        // It walks 4 a step, and a destination no more than 4 away counts as reached, so it stands
        // still there.
        float walked = dest > k.x + 4 ? 4.0f : dest < k.x - 4 ? -4.0f : 0.0f;
        EXPECT_FLOAT_EQ(r.x, k.x + walked);
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y);
        removeObj(o);
    }
}

TEST_F(Regulus, BrainThinksEveryTenStepsOrEveryTwentyInStageFourteen) {
    for (int stage : {7, 14}) {
        SCOPED_TRACE(stage);
        currentStageID = stage;
        dummy->x = 800; // every window holds
        Obj* o = regulus();
        // The choice rolls are still drawn but not acted on, so the foe stays in state 1691 and t
        // counts on through all 40 steps.
        o->controllerID = "9";
        enter(o, 1691);
        // In stage 14 the step at t = 11 drops out, while t = 31 stays because the walking mark is
        // redrawn whatever the think period. The next think step there, t = 41, lies past the end
        // of the run.
        std::vector<int> expected = stage == 14 ? std::vector<int>{1, 21, 31} : std::vector<int>{1, 11, 21, 31};
        EXPECT_EQ(drawSteps(o, 40), expected) << "t = 31 redraws the walking mark";
        removeObj(o);
    }
}

TEST_F(Regulus, BrainChoiceTable) {
    struct Case {
        const char* name;
        float dx, dy;
        // One condition for each expected draw, in the order the brain makes them. The rules are
        // tried in turn, so a later rule is reached only after the rolls of the earlier ones whose
        // windows hold have failed.
        std::vector<bool (*)(int)> rolls; // after the walking mark's draw
        int state;
    };
    const Case cases[] = {
        {"R1 stomp", 400, 0, {[](int r) { return r < 14; }}, 1693},
        {"R2 leap", 400, 0, {[](int r) { return r >= 14; }, [](int r) { return r < 10; }}, 1695},
        {"R3 far stomp", 700, 0, {[](int r) { return r < 14; }}, 1693},
        {"R4 sweep", 750, 100, {[](int r) { return r < 11; }}, 1692},
        {"R5 leap", 750, 100, {[](int r) { return r >= 11; }, [](int r) { return r < 6; }}, 1695},
        {"R2 above the stomp's height", 500, 100, {[](int r) { return r < 10; }}, 1695},
        {"all fail", 400, 0,
         {[](int r) { return r >= 14; }, [](int r) { return r >= 10; }, [](int r) { return r >= 14; },
          [](int r) { return r >= 11; }, [](int r) { return r >= 6; }},
         1691},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = regulus(1000);
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // The first draw is the walking mark, whose value does not matter here. "R2 leap"
        // therefore expects three draws: the mark, a stomp roll of 14 or more, and a leap roll
        // below 10.
        std::vector<bool (*)(int)> rolls = {any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        Decision d = decide(o, rolls);
        EXPECT_EQ(d.step.state, k.state);
        // Counting the draws shows which windows were open. At dx 700 a single roll follows the
        // mark, so R1 and R2 did not roll at that distance.
        EXPECT_EQ(d.draws, int(rolls.size())) << "each draw only inside its window";
        removeObj(o);
    }
    // Beyond every window nothing is drawn but the walking mark.
    Obj* o = regulus(1000);
    dummy->x = 2000;
    int cursor = o->rndCursor;
    enter(o, 1691);
    EXPECT_EQ(stepObj(o).state, 1691);
    // The cursor wraps at 100: one draw from 99 leaves it at 0.
    EXPECT_EQ(o->rndCursor, (cursor + 1) % 100);
}

TEST_F(Regulus, BrainCrawlsNearItsTargetAndWalksFarFromIt) {
    for (float tx : {900.0f, 1100.0f}) {
        dummy->x = tx;
        Obj* o = regulus();
        o->controllerID = "9";
        enter(o, 1691);
        const StepRecord& r = stepObj(o);
        // The picture follows the position, not the time, so the legs keep pace with the ground
        // covered. Adding 2000 keeps the remainder from going negative at small negative x. An x
        // of 496 gives int(2049.6) % 6 = 3.
        std::string want = std::fabs(tx - r.x) < 500 ? formatText("enemyreguluscrawl%d.png", int(r.x / 10 + 2000) % 6)
                                                     : formatText("enemyreguluswalk%d.png", int(r.x / 15 + 2000) % 8);
        EXPECT_EQ(r.picture, want) << tx;
        removeObj(o);
    }
}

TEST_F(Regulus, LongSweepOpensAHurtBoxWhereItReaches) {
    Obj* o = regulus();
    o->scale = 1.5f;
    o->facing = -1;
    enter(o, 1692);
    run(o, 60);
    // The length of the wind-up; the later pictures, the boxes and the end of the state are
    // counted from it.
    const int w = 15;
    struct Row { int t; const char* picture; };
    for (const Row& k : {Row{1, "enemyregulusattack0.png"}, Row{3, "enemyregulusattack1.png"},
                         Row{5, "enemyregulusattack2.png"}, Row{w, "enemyregulusattack3.png"},
                         Row{w + 2, "enemyregulusattack4.png"}, Row{w + 13, "enemyregulusattack5.png"}}) {
        SCOPED_TRACE(k.t);
        EXPECT_EQ(at(o, k.t).picture, k.picture);
        // The step before must show another picture, which pins the change to exactly this step. t
        // = 1 has no step before it.
        if (k.t > 1) { EXPECT_NE(at(o, k.t - 1).picture, k.picture) << "shown from this step"; }
    }
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.2f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.1f);
    const HitBox* hurt = boxAt(at(o, w + 2).hurtBoxes, -300, 135);
    ASSERT_TRUE(hurt);
    EXPECT_EQ(hurt->halfWidth, 300);
    EXPECT_EQ(hurt->halfHeight, 75);
    // The hurt box opens one step ahead of the attack box, and both end on the same frame: opened
    // on frame 100 it lasts to 110, and the attack from 101 lasts 9 more, also to 110.
    EXPECT_EQ(hurt->expiry, at(o, w + 2).frame + 10);
    EXPECT_TRUE(at(o, w + 2).attacks.empty());
    ASSERT_EQ(at(o, w + 3).attacks.size(), 1u);
    const HitBox& hit = at(o, w + 3).attacks[0];
    EXPECT_EQ(hit.offsetX, -300);
    EXPECT_EQ(hit.offsetY, 135);
    EXPECT_EQ(hit.halfWidth, 300);
    EXPECT_EQ(hit.halfHeight, 75);
    EXPECT_EQ(hit.expiry, at(o, w + 3).frame + 9);
    EXPECT_EQ(o->state, 1691);
    EXPECT_EQ(at(o, w + 30).state, 1692);
    EXPECT_EQ(at(o, w + 31).state, 1691);
}

TEST_F(Regulus, SweepDealsItsHeavyKnockBack) {
    Obj* o = regulus();
    enter(o, 1692);
    stepObj(o);
    EXPECT_EQ(o->knockbackXDealt, 20);
}

TEST_F(Regulus, StompLaunchesTheShockwaveAfterItsWindUp) {
    struct Case { float ratio; int w; };
    // The wind-up is 10 steps times the warning ratio, so a ratio of 0.4 gives 4 and the wave
    // leaves at t = 10 instead of 16. The whole stomp still takes 30 steps in both cases.
    for (const Case& k : {Case{1, 10}, Case{0.4f, 4}}) {
        SCOPED_TRACE(k.w);
        aiWarningRatio = k.ratio;
        // Reset for each case, so that the 5 expected below cannot be left over from the case
        // before.
        screenShakeY = 0;
        Obj* o = regulus();
        enter(o, 1693);
        run(o, 40);
        EXPECT_TRUE(at(o, 1).played("enemyregulusstomp.mp3"));
        EXPECT_EQ(at(o, 1).picture, "enemyregulusstomp0.png");
        EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
        EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.05f);
        EXPECT_EQ(at(o, k.w).picture, "enemyregulusstomp1.png");
        EXPECT_EQ(at(o, k.w + 6).picture, "enemyregulusstomp2.png");
        // Together with the size check below, this proves that exactly one object is made in the
        // whole run.
        for (const StepRecord& r : steps(o))
            if (r.t != k.w + 6) { EXPECT_TRUE(r.made.empty()) << r.t; }
        ASSERT_EQ(at(o, k.w + 6).made.size(), 1u);
        Obj* wave = at(o, k.w + 6).made[0];
        EXPECT_EQ(wave->state, 1694);
        EXPECT_FLOAT_EQ(wave->x, 600);
        EXPECT_FLOAT_EQ(wave->y, FLOOR_Y);
        EXPECT_FLOAT_EQ(wave->angle, halfPI);
        EXPECT_FLOAT_EQ(wave->speed, 31);
        EXPECT_FLOAT_EQ(wave->damage, 10);
        EXPECT_TRUE(wave->side);
        EXPECT_FLOAT_EQ(wave->sprite->getScaleY(), 2);
        EXPECT_FLOAT_EQ(screenShakeY, 5);
        EXPECT_EQ(at(o, 30).state, 1693);
        EXPECT_EQ(at(o, 31).state, 1691);
        removeObj(o);
    }
}

TEST_F(Regulus, ShockwaveIsSeenOnlyByItsTrailAndLeavesTheView) {
    struct Case { float angle, speed, vx; };
    // The angle gives the direction, with halfPI pointing right and -halfPI left. A speed of 0
    // makes the wave use 15, hence the -15 in the second case.
    for (const Case& k : {Case{halfPI, 31, 31}, Case{-halfPI, 0, -15}}) {
        SCOPED_TRACE(k.vx);
        Obj* w = spawnObj("enemyregulusshot.png", 600, FLOOR_Y, 1694, k.angle, getNextID());
        w->speed = k.speed;
        w->side = true;
        w->sprite->setScale(2);
        enter(w, 1694);
        run(w, 60);
        const StepRecord& first = at(w, 1);
        EXPECT_TRUE(w->isMissile);
        EXPECT_EQ(w->hitFreeze, 9);
        EXPECT_EQ(w->knockbackXDealt, 20);
        EXPECT_FLOAT_EQ(w->tileDamage, 1);
        EXPECT_EQ(first.opacity, 0);
        EXPECT_FLOAT_EQ(first.scaleX, 1);
        EXPECT_FLOAT_EQ(w->facing, k.vx > 0 ? 1 : -1);
        EXPECT_NEAR(first.vx, k.vx, 1e-4);
        EXPECT_NEAR(first.vy, 0, 1e-4);
        ASSERT_EQ(first.attacks.size(), 1u);
        EXPECT_EQ(first.attacks[0].halfWidth, 20);
        EXPECT_EQ(first.attacks[0].halfHeight, 40);
        EXPECT_EQ(first.attacks[0].expiry, 0);
        const HitBox* hurt = boxAt(first.hurtBoxes, 0, 50);
        ASSERT_TRUE(hurt);
        EXPECT_EQ(hurt->halfWidth, 50);
        EXPECT_EQ(hurt->halfHeight, 80);
        for (const StepRecord& r : steps(w)) {
            if (r.removed) break;
            SCOPED_TRACE(r.t);
            // A trail piece is made on odd steps, starting with the first.
            ASSERT_EQ(r.made.size(), r.t % 2 == 1 ? 1u : 0u);
            if (r.made.empty()) continue;
            Obj* trail = r.made[0];
            EXPECT_EQ(trail->kind, KIND_FADE);
            EXPECT_EQ(trail->fadeStep, 10);
            EXPECT_FLOAT_EQ(trail->scaleStep, -0.03f);
            EXPECT_FLOAT_EQ(trail->sprite->getScaleX(), 3);
        }
        // Removed once 100 beyond the view's side.
        const StepRecord& last = steps(w).back();
        EXPECT_TRUE(last.removed);
        // One step earlier the wave is still inside the limits: 600 + 31 * 19 = 1189 and 600 - 15
        // * 46 = -90.
        int expect = k.vx > 0 ? 20 : 47; // 600 + 31 t > 1200; 600 - 15 t < -100
        EXPECT_EQ(last.t, expect);
    }
}

TEST_F(Regulus, LeapTakesOffAwayFromItsTargetWithinItsRange) {
    struct Case {
        const char* name;
        float x, spawnX, facing, targetX;
        bool withArena;
        float vx;
    };
    // The normal leap goes at 3 against the facing. A drift of 450 or 500 from the spawn point
    // turns it back towards that point, even if this is also towards the target. In an arena
    // corner it leaps out at 8.
    const Case cases[] = {
        {"away from the target", 500, 500, 1, 900, false, -3},
        {"facing left", 500, 500, -1, 100, false, 3},
        {"too far left of its spawn", 500, 950, 1, 900, false, 3},
        {"too far right of its spawn", 1000, 500, -1, 100, false, -3},
        {"left arena corner", 80, 80, 1, 300, true, 8},
        {"right arena corner", 1950, 1950, -1, 1700, true, -8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        currentBossBorder = -1;
        if (k.withArena) arena(0, 2000);
        dummy->x = k.targetX;
        Obj* o = regulus(k.x);
        o->spawnX = int(k.spawnX);
        o->facing = k.facing;
        // The strike is timed at take-off by the first draw, at least 15 steps into the leap.
        int strike = peek(o, 20) + 15;
        enter(o, 1695);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(o->aiTimer, strike);
        EXPECT_FLOAT_EQ(r.vx, k.vx);
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y + 22);
        // The foe moves by the full launch speed of 22 first and loses 0.8 to gravity afterwards,
        // so the same step records a height of 22 and a speed of 21.2.
        EXPECT_FLOAT_EQ(r.vy, 22 - 0.8f);
        EXPECT_TRUE(r.played("enemyregulusjump.mp3"));
        EXPECT_EQ(r.picture, "enemyregulusjump.png");
        EXPECT_EQ(r.invulnUntil, r.frame + 10);
        EXPECT_EQ(o->knockbackXDealt, 20);
        removeObj(o);
    }
}

TEST_F(Regulus, JumpAttackStrikesInTheAirThenLands) {
    Obj* o = regulus();
    o->scale = 1.5f;
    int strike = peek(o, 20) + 15;
    // The second draw after the strike's own, from 0 to 2, plus 1 to give a sound number from 1 to
    // 3.
    int swoosh = peek(o, 3, 1) + 1;
    enter(o, 1695);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    const StepRecord& s0 = at(o, strike);
    EXPECT_EQ(s0.picture, "enemyregulusjumpattack0.png");
    EXPECT_TRUE(s0.played(formatText("swoosh%d.mp3", swoosh)));
    EXPECT_FLOAT_EQ(s0.anchorX, 0.2f);
    EXPECT_FLOAT_EQ(s0.anchorY, 0.3f);
    const StepRecord& s4 = at(o, strike + 4);
    EXPECT_EQ(s4.picture, "enemyregulusjumpattack1.png");
    // The x offsets are not scaled.
    for (auto [ox, oy] : {std::pair{200, 45}, std::pair{450, -15}}) {
        const HitBox* b = boxAt(s4.hurtBoxes, ox, oy);
        ASSERT_TRUE(b) << ox;
        EXPECT_EQ(b->halfWidth, 150);
        EXPECT_EQ(b->halfHeight, 75);
        EXPECT_EQ(b->expiry, s4.frame + 5);
    }
    EXPECT_TRUE(s4.attacks.empty());
    const StepRecord& s5 = at(o, strike + 5);
    ASSERT_EQ(s5.attacks.size(), 2u);
    EXPECT_TRUE(boxAt(s5.attacks, 200, 45));
    EXPECT_TRUE(boxAt(s5.attacks, 450, -67));
    // As in the sweep, the attack boxes open a step after the hurt boxes and end on the same
    // frame.
    EXPECT_EQ(s5.attacks[0].expiry, s5.frame + 4);
    EXPECT_EQ(at(o, strike + 11).picture, "enemyregulusjumpattack2.png");
    EXPECT_EQ(end->state, 1691);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
    // The last strike picture has to appear before the landing. Rising at 22 and losing 0.8 a
    // step, a leap lasts about 56 steps, while the latest strike ends its pictures at 34 + 11 =
    // 45.
    EXPECT_GT(end->t, strike + 11);
}

TEST_F(Regulus, LeapThatMeetsAWallOrRunsTooLongFallsBackToItsBrain) {
    // A wall right behind it.
    wall(480, FLOOR_Y, 20, 800);
    Obj* o = regulus(510);
    o->controllerID = "9"; // lands and stays in its brain
    enter(o, 1695);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_LT(end->t, 10);
    EXPECT_EQ(end->state, OBJSTATE_FALL) << "in the air it falls first";
    // The first run stopped as the fall began, so more steps are needed for it to land and return
    // to its brain.
    run(o, 100);
    EXPECT_EQ(o->state, 1691);
    unwall();

    // Still in the air after 600 steps.
    Obj* high = regulus(800);
    high->y = 5000;
    enter(high, 1695);
    // Set after entering the state, to age the leap without running 600 steps. The first step is t
    // = 600 and still leaps; the next, 601, is over the limit and falls.
    high->stateFrame = frameCount - 599; // t runs on from 600
    // With no speed, and 5000 up, it cannot reach the floor in these two steps, so the time limit
    // is what ends the leap.
    high->vx = high->vy = 0;
    EXPECT_EQ(stepObj(high).state, 1695);
    const StepRecord& r = stepObj(high);
    EXPECT_EQ(r.t, 601);
    EXPECT_EQ(r.state, OBJSTATE_FALL);
}
