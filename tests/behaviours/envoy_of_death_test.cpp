// The envoy of death on a flat floor: its brain (the missile dodge chain, the high
// target chain, the decision rows and the walk), the lunging kick, the low sweeps, the
// bomb throw and the bouncing bomb, the charged stab and its freeze, the whirlwind that
// leaves its hurt box flat, and the dash.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "engine/sprite.h"
#include <cmath>

// Tests here switch isBossVBoss and make the envoy write superPauseFrame. Both outlive a test, so
// they are saved before and put back after each one; else arena rules or a stage freeze would
// carry over into the next.
class Envoy : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
        savedPause = superPauseFrame;
    }
    void TearDown() override {
        isBossVBoss = savedVBoss;
        superPauseFrame = savedPause;
        BehaviourWorld::TearDown();
    }
    // The tests count on these values: the damage checks derive from the base of 40, and scaled
    // box sizes are written as int(1.8f * n), so truncation is part of what is expected.
    Obj* envoy(float x = 500) {
        Obj* o = foe("bossenvoy", 1835, x);
        o->thinkInterval = 5;
        o->scale = 1.8f;
        o->walkSpeed = 9;
        o->baseDamage = 40;
        return o;
    }
    static Obj* missile(float x, float y) {
        Obj* m = spawnObj("fxskullgrinfire0.png", int(x), int(y), KIND_BULLET, 0, getNextID());
        m->isMissile = true;
        m->side = false;
        return m;
    }
    bool savedVBoss = false;
    int savedPause = 0;
};

TEST_F(Envoy, WithoutALiveTargetItOnlyGuardsAndShowsItsWalk) {
    Obj* o = envoy();
    o->targetID.clear();
    int cursor = o->rndCursor;
    enter(o, 1835);
    run(o, 20);
    EXPECT_TRUE(o->guarding);
    EXPECT_FLOAT_EQ(o->x, 500);
    // An untouched cursor shows that not one roll was drawn in 20 steps: without a target the
    // brain does not get as far as deciding.
    EXPECT_EQ(o->rndCursor, cursor);
    // The walk picture goes by position, 15 units each: 500 / 15 + 2000 is 2033 when cut to a
    // whole number, and 2033 % 8 gives picture 1.
    EXPECT_EQ(at(o, 20).picture, formatText("bossenvoywalk%d.png", int(500 / 15.0f + 2000) % 8));
}

TEST_F(Envoy, AMissileDodgeEntersExactlyOneMoveAndDrawsNoFurther) {
    // rolls lists, in order, what each coming roll must satisfy, and cueRolls sets up the cursor
    // to match. A first roll below 25 starts the dodge; after that, below 40 takes the move at
    // hand and 40 or more passes on to the next, with 1839 left when three moves are refused.
    struct Case { std::vector<bool (*)(int)> rolls; int state; int draws; };
    auto go = [](int r) { return r < 25; };
    auto yes = [](int r) { return r < 40; };
    auto no = [](int r) { return r >= 40; };
    // (No run of the shared table passes for the third move, the high jump attack.)
    const Case cases[] = {
        {{go, yes}, 1842, 2},
        {{go, no, yes}, 1843, 3},
        {{go, no, no, no}, 1839, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = envoy(500);
        Obj* m = missile(700, FLOOR_Y + 60);
        cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1835);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        // Each roll moves the cursor by one round a table of 100, so four draws from 98 end at 2.
        // One more would mean that the brain went on deciding after the dodge.
        EXPECT_EQ(o->rndCursor, (cursor + k.draws) % 100);
        removeObj(m);
        removeObj(o);
    }
}

TEST_F(Envoy, HighTargetsAndTheDecisionRows) {
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    auto any = [](int) { return true; };
    // The leading any stands for a roll whose value does not matter here. Refusals show the order
    // of the rows: at 150, rolls of 15 or more and 8 or more turn down two rows, and a third below
    // 11 gives 1842.
    const Case cases[] = {
        // High above: 20 % to act, then 40 % whirlwind, 50 % dash, else the pounce.
        {200, 300, {any, [](int r) { return r < 20; }, [](int r) { return r < 40; }}, 1842},
        {200, 300, {any, [](int r) { return r < 20; }, [](int r) { return r >= 40; }, [](int r) { return r < 50; }}, 1843},
        {200, 300, {any, [](int r) { return r < 20; }, [](int r) { return r >= 40; }, [](int r) { return r >= 50; }}, 1719},
        // On its level, the first row whose roll succeeds.
        {300, 0, {any, [](int r) { return r < 15; }}, 1837},
        {380, 0, {any, [](int r) { return r < 8; }}, 1836},
        {150, 0, {any, [](int r) { return r >= 15; }, [](int r) { return r >= 8; }, [](int r) { return r < 11; }}, 1842},
        {550, 0, {any, [](int r) { return r < 5; }}, 1843},
        {450, 0, {any, [](int r) { return r >= 5; }, [](int r) { return r < 7; }}, 1651},
        {800, 0, {any, [](int r) { return r < 9; }}, 1839},
        {650, 0, {any, [](int r) { return r >= 9; }, [](int r) { return r < 3; }}, 1841},
        {950, 0, {any}, 1835},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " " + std::to_string(k.state));
        Obj* o = envoy(300);
        dummy->x = 300 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        cueRolls(o, k.rolls);
        enter(o, 1835);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Envoy, LungingKick) {
    Obj* o = envoy(300);
    o->facing = -1;
    enter(o, 1836);
    run(o, 30);
    const StepRecord& r1 = at(o, 1);
    EXPECT_TRUE(r1.played("swoosh1.mp3"));
    EXPECT_EQ(r1.picture, "bossenvoykick0.png");
    EXPECT_FLOAT_EQ(r1.anchorY, 0.15f);
    EXPECT_FLOAT_EQ(r1.x, 300 - 13);
    // The move comes before the damping: x has gone the full 13 while vx already reads 11.05 to
    // the left.
    EXPECT_FLOAT_EQ(r1.vx, -13 * 0.85f);
    const StepRecord& r7 = at(o, 7);
    EXPECT_EQ(r7.picture, "bossenvoykick1.png");
    ASSERT_EQ(r7.attacks.size(), 1u);
    // The forward offset is mirrored by the facing but not scaled, unlike the height and the half
    // width.
    EXPECT_EQ(r7.attacks[0].offsetX, -90);
    EXPECT_EQ(r7.attacks[0].offsetY, int(1.8f * 110));
    EXPECT_EQ(r7.attacks[0].halfWidth, int(1.8f * 90));
    EXPECT_EQ(r7.attacks[0].expiry, r7.frame + 3);
    EXPECT_EQ(at(o, 20).picture, "bossenvoykick2.png");
    EXPECT_EQ(at(o, 29).state, 1836);
    EXPECT_EQ(at(o, 30).state, 1835);
}

TEST_F(Envoy, LowSweepsLastAtLeastNineStepsAndStopOnlyOnARoll) {
    for (int start = 0; start < 100; start += 7) {
        SCOPED_TRACE(start);
        Obj* o = envoy(300);
        o->rndCursor = start;
        enter(o, 1837);
        std::vector<int> stopRolls;
        const StepRecord* end = nullptr;
        for (int i = 0; i < 400 && !end; ++i) {
            // The step number and the roll are taken before stepObj, since the step itself
            // advances the frame and uses the roll up.
            int t = frameCount + 1 - o->stateFrame;
            int roll = peek(o, 100);
            const StepRecord& r = stepObj(o);
            if (t % 10 == 9) stopRolls.push_back(roll);
            EXPECT_FLOAT_EQ(r.x, 300) << "it does not move";
            if (r.state != 1837) end = &r;
        }
        ASSERT_TRUE(end);
        EXPECT_GE(end->t, 9);
        // A stop roll falls only at 9, 19, 29 and so on. These steps leave 4 over 5, so the
        // picture checks below never meet the step on which the state has changed.
        EXPECT_EQ(end->t % 10, 9);
        ASSERT_FALSE(stopRolls.empty());
        // The last roll must be the one below 35 that ended the sweeps, and the ones before it 35
        // or more; otherwise a stop would have been missed.
        EXPECT_LT(stopRolls.back(), 35);
        for (size_t i = 0; i + 1 < stopRolls.size(); ++i) EXPECT_GE(stopRolls[i], 35);
        for (const StepRecord& r : steps(o)) {
            if (r.t % 5 == 1) { EXPECT_EQ(r.picture, "bossenvoylowattack0.png") << r.t; }
            if (r.t % 5 == 2) {
                EXPECT_EQ(r.picture, "bossenvoylowattack1.png");
                ASSERT_FALSE(r.attacks.empty());
                EXPECT_EQ(r.attacks.back().offsetX, 120);
                EXPECT_EQ(r.attacks.back().expiry, r.frame + 1);
            }
        }
        EXPECT_FLOAT_EQ(o->damage, 10);
        removeObj(o);
    }
}

TEST_F(Envoy, BombThrow) {
    Obj* o = envoy(300);
    o->facing = -1;
    enter(o, 1839);
    run(o, 18);
    EXPECT_TRUE(at(o, 1).played("swoosh1.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bossenvoychuck0.png");
    const StepRecord& r3 = at(o, 3);
    EXPECT_EQ(r3.picture, "bossenvoychuck1.png");
    ASSERT_EQ(r3.made.size(), 1u);
    Obj* b = r3.made[0];
    EXPECT_EQ(b->kind, 1845);
    EXPECT_FLOAT_EQ(b->x, 200);
    EXPECT_FLOAT_EQ(b->y, int(FLOOR_Y + 1.8f * 42));
    // Angles are measured from straight up, as the atan2(vx, vy) in the bouncing test has it, so
    // 2.2 mirrored by the facing throws the bomb left and down. The damage of 16 is two fifths of
    // the base 40.
    EXPECT_FLOAT_EQ(b->angle, -2.2f);
    EXPECT_FLOAT_EQ(b->speed, 19);
    EXPECT_FLOAT_EQ(b->damage, 16);
    EXPECT_TRUE(b->side);
    EXPECT_FLOAT_EQ(b->scale, 1.2f);
    EXPECT_FLOAT_EQ(b->facing, -1);
    EXPECT_EQ(at(o, 5).picture, "bossenvoychuck2.png");
    EXPECT_EQ(at(o, 10).picture, "bossenvoycrawl0.png");
    EXPECT_EQ(at(o, 17).state, 1839);
    EXPECT_EQ(at(o, 18).state, 1835);
}

TEST_F(Envoy, ABombBouncesAboutInsideTheViewUntilStep541) {
    struct Case { float x, y, angle; };
    // Thrown toward each side near it, and upward toward the top.
    for (const Case& k : {Case{1050, 300, 2.2f}, Case{60, 300, -2.2f}, Case{500, 650, 0.3f}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.angle));
        Obj* b = spawnObj("fxwhitebomb0.png", int(k.x), int(k.y), 1845, k.angle, getNextID());
        b->speed = 19;
        b->scale = 1.2f;
        b->sprite->setScale(1.2f);
        b->side = true;
        enter(b, 1845);
        const StepRecord& r1 = stepObj(b);
        EXPECT_TRUE(b->isMissile);
        EXPECT_EQ(b->tileDamage, 1);
        EXPECT_FLOAT_EQ(r1.scaleX, 0.8f * 1.2f);
        ASSERT_EQ(r1.attacks.size(), 1u);
        EXPECT_EQ(r1.attacks[0].halfWidth, 24);
        EXPECT_EQ(r1.attacks[0].halfHeight, 48);
        EXPECT_EQ(r1.attacks[0].expiry, 0) << "it keeps its box";
        ASSERT_EQ(r1.hurtBoxes.size(), 1u);
        EXPECT_EQ(r1.hurtBoxes[0].offsetY, 60);
        EXPECT_EQ(r1.hurtBoxes[0].halfWidth, 60);
        EXPECT_EQ(r1.hurtBoxes[0].halfHeight, 96);
        EXPECT_FLOAT_EQ(b->facing, k.angle >= 0 ? 1 : -1);
        run(b, 560);
        for (const StepRecord& r : steps(b)) {
            if (r.removed) continue;
            EXPECT_GE(r.x, cameraX) << r.t;
            EXPECT_LE(r.x, cameraX + cameraWidth) << r.t;
            EXPECT_LE(r.y, cameraY + cameraHeight - 50) << r.t;
            // The bomb may dip below the floor before it is turned, but by less than 40; the sides
            // of the view allow no such overshoot.
            EXPECT_GT(r.y, FLOOR_Y - 40) << "the floor turns it back up, t " << r.t;
            EXPECT_FLOAT_EQ(r.rotation, float(std::atan2(r.vx, r.vy) * 180 / M_PI));
            EXPECT_EQ(r.picture, formatText("fxwhitebomb%d.png", r.t % 8));
        }
        EXPECT_FALSE(b->sprite);
        EXPECT_EQ(steps(b).back().t, 541);
    }
}

TEST_F(Envoy, ChargedStabFreezesTheStageAtStep5WhateverTheDifficulty) {
    struct Case { float ratio; bool arena; };
    for (const Case& k : {Case{1, false}, Case{0.4f, false}, Case{2, true}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        isBossVBoss = k.arena;
        // wu comes to 10, 4 and 20 steps. At 4 the lunge starts before the freeze of step 5, so
        // this case proves that the freeze keeps its own step.
        int wu = int(k.ratio * 10);
        Obj* o = envoy(300);
        enter(o, 1841);
        run(o, wu + 30);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.picture, "bossenvoystab0.png");
        EXPECT_EQ(r1.invulnUntil, r1.frame + 20);
        EXPECT_FLOAT_EQ(o->damage, k.arena ? 40 : 80);
        const StepRecord& r5 = at(o, 5);
        EXPECT_TRUE(r5.played("supercharge.mp3"));
        // The point is taken before step 5 moves the envoy, hence the x of step 4. While it still
        // stands at 300 this is 200; with wu = 4 it is already lunging and the two steps differ.
        EXPECT_EQ(superX, int(at(o, 4).x - 100)) << "behind it, where it stood";
        EXPECT_EQ(superY, int(FLOOR_Y + 300));
        // This is read after the whole run: imageName keeps stab1 although stab2 is shown later
        // when wu is 10 or 20, so it does not follow the picture on screen.
        EXPECT_EQ(o->imageName, "bossenvoystab1.png");
        const StepRecord& rw = at(o, wu);
        EXPECT_TRUE(rw.played("bossenvoystab.mp3"));
        EXPECT_EQ(rw.picture, "bossenvoystab2.png");
        EXPECT_FLOAT_EQ(rw.vx, 30 * 0.94f) << "the lunge starts at wu";
        if (wu > 1) { EXPECT_FLOAT_EQ(at(o, wu - 1).vx, 0); }
        for (const StepRecord& r : steps(o)) {
            int clones = 0;
            for (Obj* m : r.made) clones += m->kind == KIND_FADE;
            EXPECT_EQ(clones, r.t >= 5 && r.t % 3 == 0 ? 1 : 0) << r.t;
            if (r.t % 10 == 0 && r.state == 1841) { // the brain clears its boxes on return
                ASSERT_FALSE(r.attacks.empty()) << r.t;
                EXPECT_EQ(r.attacks.back().offsetX, 150);
                EXPECT_EQ(r.attacks.back().halfWidth, int(1.8f * 150));
                // A box is laid every 10 steps and lasts 9 frames more, so one ends as the next
                // begins.
                EXPECT_EQ(r.attacks.back().expiry, r.frame + 9);
            }
        }
        EXPECT_EQ(at(o, wu + 29).state, 1841);
        EXPECT_EQ(at(o, wu + 30).state, 1835);
        removeObj(o);
    }
    // The freeze is 40 loop iterations from the step it began.
    aiWarningRatio = 1;
    frameCountAll = 500;
    Obj* o = envoy(300);
    enter(o, 1841);
    run(o, 5);
    // The count is on frameCountAll, 500 + 40; the five steps run here do not shift it.
    EXPECT_EQ(superPauseFrame, 540);
}

TEST_F(Envoy, WhirlwindLeavesOnlyAFlatBandToHit) {
    Obj* o = envoy(300);
    o->y = FLOOR_Y + 80; // less than 100 above the ground: it drops onto it
    enter(o, 1842);
    run(o, 31);
    const StepRecord& r1 = at(o, 1);
    EXPECT_FLOAT_EQ(r1.y, FLOOR_Y);
    EXPECT_TRUE(r1.played("bossenvoywhirlwind.mp3"));
    EXPECT_EQ(r1.picture, "bossenvoyspin0.png");
    EXPECT_FLOAT_EQ(r1.anchorY, 0.05f);
    ASSERT_EQ(r1.attacks.size(), 1u);
    EXPECT_EQ(r1.attacks[0].offsetY, int(1.8f * 150));
    EXPECT_EQ(r1.attacks[0].halfWidth, int(1.8f * 100));
    EXPECT_EQ(r1.attacks[0].expiry, r1.frame + 3);
    ASSERT_EQ(r1.hurtBoxes.size(), 1u);
    EXPECT_EQ(r1.hurtBoxes[0].offsetY, int(1.8f * 110));
    EXPECT_EQ(r1.hurtBoxes[0].halfHeight, 10);
    EXPECT_EQ(r1.hurtBoxes[0].halfWidth, 50) << "only its height changes";
    EXPECT_FLOAT_EQ(r1.vx, 30 * 0.94f);
    for (const StepRecord& r : steps(o)) {
        // Integer division holds each picture for two steps: t = 4 and 5 show spin3, and t = 30
        // shows spin8. The added 1 keeps spin0 out of the round.
        if (r.t >= 4 && r.t <= 30) { EXPECT_EQ(r.picture, formatText("bossenvoyspin%d.png", (r.t / 2) % 8 + 1)); }
        if (r.t >= 4 && r.t % 5 == 0) {
            ASSERT_FALSE(r.attacks.empty());
            EXPECT_EQ(r.attacks.back().halfWidth, int(1.8f * 140));
            EXPECT_EQ(r.attacks.back().expiry, r.frame + 4);
        }
    }
    EXPECT_TRUE(at(o, 1).sounds.size() == 2u) << "the whirl and a swoosh";
    EXPECT_EQ(at(o, 31).state, 1835);
    // Back in its brain and after later moves the band stays flat.
    enter(o, 1836);
    run(o, 30);
    run(o, 20);
    // A slot in proneAI names its owner, so that is checked first: it shows that this is still the
    // envoy's box and not one that another object holds.
    const HitBox& b = proneAI[o->proneIndex];
    EXPECT_EQ(b.owner, o);
    EXPECT_EQ(b.halfHeight, 10);
    EXPECT_EQ(b.offsetY, int(1.8f * 110));
}

TEST_F(Envoy, DashFacesTheTargetAndEndsInAFall) {
    Obj* o = envoy(300);
    o->facing = -1;
    dummy->x = 900;
    enter(o, 1843);
    run(o, 30);
    const StepRecord& r1 = at(o, 1);
    // It enters facing -1 with the target at 900 on its right; a positive scale on step 1 means
    // that it turned before moving, and the x of 340 agrees with that.
    EXPECT_FLOAT_EQ(r1.scaleX, 1.8f) << "turned toward the target";
    EXPECT_EQ(r1.picture, "bossenvoyjump.png");
    EXPECT_EQ(o->imageName, "bossenvoyjump.png");
    EXPECT_FLOAT_EQ(r1.anchorX, 0.33f);
    EXPECT_FLOAT_EQ(r1.x, 340);
    EXPECT_FLOAT_EQ(r1.vx, 40 * 0.93f);
    for (const StepRecord& r : steps(o)) {
        // The guard is renewed each step to five frames ahead, so it has no gap and outlasts the
        // dash by a few frames.
        EXPECT_EQ(r.invulnUntil, r.frame + 5);
        int clones = 0;
        for (Obj* m : r.made) clones += m->kind == KIND_FADE;
        EXPECT_EQ(clones, r.t % 3 == 0 ? 1 : 0);
    }
    EXPECT_EQ(at(o, 29).state, 1843);
    EXPECT_EQ(at(o, 30).state, OBJSTATE_FALL);
}

TEST_F(Envoy, BackInItsBrainInTheAirItDropsToTheFloor) {
    Obj* o = envoy(300);
    o->y = FLOOR_Y + 500;
    // As a jump attack that ended in the air leaves it: still falling fast.
    o->vy = -18;
    dummy->x = 1200;
    enter(o, 1835);
    // The landing goes through the fall state: within 5 steps the brain hands over, and within 200
    // more it has the envoy back, standing exactly on the floor.
    EXPECT_GT(stepsUntilState(o, OBJSTATE_FALL, 5), 0);
    EXPECT_GT(stepsUntilState(o, 1835, 200), 0);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    dummy->x = 900;
}
