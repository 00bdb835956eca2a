// Fire skulls, the flyer and its fireball fan, the wall crawler on floors, walls and
// corners, the fire turret and the falling block with its arrows, stepped in a world
// with a flat floor.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include "stages/stage_state.h"
#include <cmath>

// Sets up single foes, steps their brains and compares the recorded steps with numbers worked out
// by hand. A case usually places an object, fills in the fields its state reads, calls enter and
// then steps it. Checks read either the live object, which shows the latest step, or its step
// history, which keeps the earlier ones. Coming draws are peeked before the step that spends them,
// and looped cases remove their objects so that one case does not disturb the next.
class FireSkullFlyers : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        currentStageID = 2;
    }
    // A crawler walking right at 3 a step, nobody to chase.
    Obj* crawler(float x, float y = FLOOR_Y) {
        // The target goes far off to 5000 so that chasing does not decide the crawler's way. The
        // tests count on exactly 3 units a step: 23 steps from 500 end at 569.
        dummy->x = 5000;
        Obj* o = foe("enemyanuburak", 1519, x);
        o->y = y;
        o->walkSpeed = 3;
        o->facing = 1;
        enter(o, 1519);
        return o;
    }
    // The fireballs a step made.
    static std::vector<Obj*> shots(const StepRecord& r) {
        // Only objects of the bullet kind count, so other things made in the same step do not
        // spoil the shot lists.
        std::vector<Obj*> v;
        for (Obj* m : r.made)
            if (m->kind == KIND_BULLET) v.push_back(m);
        return v;
    }
    // Gives step numbers, not world frames. A step with several bullets is listed once, so the
    // list proves the timing but not how many bullets a step made.
    static std::vector<int> shotSteps(const std::vector<StepRecord>& h) {
        std::vector<int> v;
        for (const StepRecord& r : h)
            if (!shots(r).empty()) v.push_back(r.t);
        return v;
    }
};

TEST_F(FireSkullFlyers, SkullBreathesFiveShotsEvery300) {
    struct Case { float angle; float mirror; };
    // The sign of the heading's sine decides the mirror. The last angle is slightly more than pi
    // once stored as a float, so its sine is just below zero and the skull is expected mirrored.
    for (const Case& k : {Case{1.2f, 1}, Case{-1.2f, -1}, Case{3.14159265f, -1}}) {
        SCOPED_TRACE(k.angle);
        Obj* o = foe("skullgrin", 1511, 500);
        o->y = 400;
        o->angle = k.angle;
        enter(o, 1511);
        run(o, 600);
        // A round is five shots four steps apart, 21 + 4 x 4 = 37, and the next starts 300 steps
        // later at 321. Running 600 steps covers two rounds and the silence after each.
        EXPECT_EQ(shotSteps(steps(o)), (std::vector<int>{21, 25, 29, 33, 37, 321, 325, 329, 333, 337}));
        const StepRecord& r = at(o, 21);
        EXPECT_FLOAT_EQ(r.scaleX, k.mirror);
        EXPECT_NEAR(r.rotation, k.angle * 180 / 3.14159265f, 1e-3);
        Obj* b = shots(r)[0];
        EXPECT_EQ(b->sprite->getTextureName(), "fxskullgrinfire0.png");
        EXPECT_EQ(b->spawnX, 500);
        EXPECT_EQ(b->spawnY, 400);
        // Headings are measured from straight up, with the sine giving x and the cosine giving y.
        // Angle 0 would fly upward at the full 12 a step, and pi straight down.
        EXPECT_FLOAT_EQ(b->vx, std::sin(k.angle) * 12);
        EXPECT_FLOAT_EQ(b->vy, std::cos(k.angle) * 12);
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 2);
        EXPECT_EQ(b->sprite->getZOrder(), 40);
        EXPECT_TRUE(b->side);
        EXPECT_EQ(b->id[0], 'i');
        removeObj(o);
    }
}

TEST_F(FireSkullFlyers, FlyerFirstEntryArmsTheFanAndReshapesItsBoxOnce) {
    Obj* o = foe("enemybeedul", 1513, 800);
    o->y = 400;
    // Taken as a copy before the first step, because that step changes the box in place; read
    // afterwards, it would be compared with itself. The draw is peeked here for a like reason,
    // since the step spends it.
    HitBox before = proneAI[o->proneIndex];
    float offset = peekDraw(o, 4) - 2;
    enter(o, 1513);
    const StepRecord& r = stepObj(o);
    // The target stands at 900, 200, which is 100 to the right and 200 below the flyer, so the aim
    // is about 2.678 before the scatter from the draw is added.
    EXPECT_FLOAT_EQ(o->angle, std::atan2(900.0f - 800, 200.0f - 400) + offset);
    EXPECT_EQ(o->nextActionFrame, r.frame + 30);
    EXPECT_EQ(o->despawnMargin, 300);
    EXPECT_EQ(proneAI[o->proneIndex].halfWidth, before.halfWidth - 30);
    EXPECT_EQ(proneAI[o->proneIndex].halfHeight, before.halfHeight + 30);
    EXPECT_EQ(proneAI[o->proneIndex].offsetY, before.offsetY + 20);
    ASSERT_EQ(r.attacks.size(), 1u);
    EXPECT_EQ(r.attacks[0].offsetY, 90);
    EXPECT_EQ(r.attacks[0].halfWidth, 30);
    EXPECT_EQ(r.attacks[0].halfHeight, 30);
    EXPECT_EQ(r.attacks[0].expiry, r.frame + 119);
    EXPECT_EQ(r.picture, formatText("enemybeedulwalk%d.png", (r.frame / 3) % 8));
    EXPECT_FLOAT_EQ(o->speed, std::sin(1 / 20.0f) + 3);
    // The fan comes 30 steps after it first thinks, then at most every 420 steps.
    const StepRecord* leave = runUntilLeaves(o, 100);
    ASSERT_TRUE(leave);
    // Copied by value because many more steps follow, while this step's frame is still needed for
    // the cooldown check at the end.
    StepRecord fan = *leave;
    // Step 1 arms the fan for its own frame + 30, which is the frame of step 31. That frame must
    // lie in the past, so the choice falls on step 32.
    EXPECT_EQ(fan.t, 32) << "armed for frameCount + 30, chosen once that has passed";
    EXPECT_EQ(fan.state, 1514);
    EXPECT_EQ(o->nextActionFrame, fan.frame + 420);
    runUntilLeaves(o, 100);
    ASSERT_EQ(o->state, 1513);
    // The box already carries the first entry's change and is the new baseline. Reshaping it again
    // would take another 30 off the half width, and arming again would overwrite the running
    // cooldown.
    HitBox after = proneAI[o->proneIndex];
    enter(o, 1513);
    stepObj(o);
    EXPECT_EQ(proneAI[o->proneIndex].halfWidth, after.halfWidth) << "only the very first entry reshapes it";
    EXPECT_EQ(o->nextActionFrame, fan.frame + 420);
}

TEST_F(FireSkullFlyers, FlyerHangsStillOutsideItsWindow) {
    // Window: within 600 in x, and its height less 100 within 200 of the target's.
    struct Case { float x, y; bool frozen; };
    // The target is at 900, 200. In x, 601 away freezes the flyer and 600 does not. In height, 501
    // less 100 is 401, or 201 off, and freezes it; 500 gives exactly 200 and does not; 99 is 201
    // off on the low side.
    for (const Case& k : {Case{900 - 601, 300, true}, Case{900 + 600, 300, false}, Case{900, 200 + 100 + 201, true},
                          Case{900, 200 + 100 + 200, false}, Case{900, 200 + 100 - 201, true}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.y));
        Obj* o = foe("enemybeedul", 1513, k.x);
        o->y = k.y;
        // Pushes the next fan far into the future, so that only the window decides whether the
        // flyer moves.
        o->nextActionFrame = 1 << 30;
        enter(o, 1513);
        run(o, 25);
        if (k.frozen) {
            EXPECT_FLOAT_EQ(o->x, k.x);
            EXPECT_FLOAT_EQ(o->y, k.y);
            EXPECT_TRUE(at(o, 25).attacks.empty());
        } else {
            EXPECT_NE(o->x, k.x);
        }
        removeObj(o);
    }
    // It resumes as soon as the target comes back.
    Obj* o = foe("enemybeedul", 1513, 200);
    o->y = 300;
    o->nextActionFrame = 1 << 30;
    enter(o, 1513);
    run(o, 10);
    EXPECT_FLOAT_EQ(o->x, 200);
    // At 200 the flyer was 700 from the target and hung still. This cuts the distance to 300, and
    // its height of 300 less 100 already matches the target's 200.
    dummy->x = 500;
    run(o, 2);
    EXPECT_NE(o->x, 200);
}

TEST_F(FireSkullFlyers, FlyerSteersEvery20StepsTowardAbove60) {
    Obj* o = foe("enemybeedul", 1513, 700);
    o->y = 350;
    o->nextActionFrame = 1 << 30;
    enter(o, 1513);
    // Stops one step short, so the expected heading is built from the place, angle and draw that
    // step 20 starts with. Afterwards the flyer has moved and the draw is spent.
    run(o, 19);
    float a = o->angle;
    float wanted = std::atan2(dummy->x - o->x, dummy->y + 60 - o->y) + peekDraw(o, 2) - 1;
    stepObj(o);
    EXPECT_FLOAT_EQ(o->angle, turnTo(a, wanted, 0.7f));
}

TEST_F(FireSkullFlyers, FanFiresBetweenWPlus5AndWPlus20) {
    struct Case { float ratio; std::vector<int> shotsAt; int w; };
    // Shots fall where t mod 4 is 1, strictly between the two bounds. For w = 25 that leaves 33,
    // 37 and 41, since 45 is the upper bound itself; for w = 16 the lower bound 21 is left out and
    // 25 comes first.
    for (const Case& k : {Case{1, {33, 37, 41}, 25}, Case{0.64f, {25, 29, 33}, 16}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        Obj* o = foe("enemybeedul", 1513, 800);
        o->y = 400;
        o->facing = -1;
        o->scale = 1.5f;
        enter(o, 1514);
        const StepRecord* end = runUntilLeaves(o, 200);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, k.w + 51);
        EXPECT_EQ(end->state, 1513);
        EXPECT_EQ(at(o, 1).picture, "enemybeedulchuck0.png");
        EXPECT_EQ(firstShown(o, "enemybeedulchuck1.png"), k.w);
        EXPECT_EQ(shotSteps(steps(o)), k.shotsAt);
        Obj* b = shots(at(o, k.shotsAt[0]))[0];
        // The muzzle offset grows with the scale and is cut to whole units: 800 - 52.5 gives 747,
        // and 400 + 37.5 gives 437.
        EXPECT_EQ(b->spawnX, int(800 - 1.5f * 35));
        EXPECT_EQ(b->spawnY, int(400 + 1.5f * 25));
        EXPECT_FLOAT_EQ(b->vx, std::sin(-2.4f) * 12);
        EXPECT_FLOAT_EQ(b->vy, std::cos(-2.4f) * 12);
        EXPECT_FLOAT_EQ(o->angle, -2.4f);
        EXPECT_EQ(b->sprite->getZOrder(), 40);
        removeObj(o);
    }
}

// ---- wall crawler ----

TEST_F(FireSkullFlyers, CrawlerKeepsOneAttackBoxRenewedEvery120) {
    dummy->x = 5000;
    Obj* o = foe("enemyanuburak", 1519, 400);
    removeProne(o);
    o->walkSpeed = 0;
    enter(o, 1519);
    std::vector<int> renewed;
    // Starting from 0 makes the first box count as a renewal at step 1; after that only a changed
    // expiry is listed.
    int prevSlotExpiry = 0;
    for (int i = 0; i < 1000; ++i) {
        const StepRecord& r = stepObj(o);
        // Exactly one box in each step rules out both a gap and an overlap at the hand-over. The
        // box of step 1 lasts to its frame + 119, which is step 120, and step 121 brings the next.
        ASSERT_EQ(r.attacks.size(), 1u) << r.t;
        if (r.attacks[0].expiry != prevSlotExpiry) renewed.push_back(r.t);
        prevSlotExpiry = r.attacks[0].expiry;
        EXPECT_EQ(r.attacks[0].halfWidth, 50);
        EXPECT_EQ(r.attacks[0].halfHeight, 50);
    }
    EXPECT_EQ(renewed, (std::vector<int>{1, 121, 241, 361, 481, 601, 721, 841, 961}));
    EXPECT_EQ(at(o, 121).attacks[0].expiry, at(o, 121).frame + 119);
}

TEST_F(FireSkullFlyers, CrawlerWalksTheFloorAndGlowsInTheCave) {
    dummy->x = 5000;
    struct Case { int stage; };
    for (const Case& k : {Case{3}, Case{2}}) {
        currentStageID = k.stage;
        Obj* o = foe("enemyanuburak", 1519, 400);
        o->walkSpeed = 3;
        o->facing = 1;
        o->sprite->setOpacity(255);
        enter(o, 1519);
        run(o, 30);
        EXPECT_NEAR(o->x, 400 + 30 * 3, 1e-3);
        EXPECT_NEAR(o->y, FLOOR_Y - 1 + 4, 1e-3) << "it clings 4 off the floor's first solid point";
        EXPECT_FLOAT_EQ(o->angle, 0);
        const StepRecord& r = at(o, 30);
        // At step 30 in stage 3 the sine of 7.5 is about 0.938, which gives 206. In stage 2 the
        // opacity must stay at the 255 set before the run.
        EXPECT_EQ(r.opacity, k.stage == 3 ? int(std::sin(30 * 0.25f) * 60 + 150) : 255);
        EXPECT_FLOAT_EQ(r.scaleX, 1);
        EXPECT_EQ(r.picture, formatText("enemyanuburakwalk%d.png", (r.frame / 3) % 8));
        removeObj(o);
    }
}

TEST_F(FireSkullFlyers, CrawlerTurnsUpALowStep) {
    paintMap(600, 200, 200, 20, CELL_SOLID);
    Obj* o = crawler(500);
    // At 569 the next step of 3 would bring the point 30 ahead past the face at 600, so from step
    // 24 on the crawler turns instead of moving.
    run(o, 23);
    ASSERT_FLOAT_EQ(o->x, 569);
    ASSERT_FLOAT_EQ(o->angle, 0);
    // The step's face 30 ahead, open 50 ahead and up: a turn of 5.625 degrees in place.
    const float turn = twoPI / 64;
    for (int i = 1; i <= 4; ++i) {
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(r.x, 569);
        EXPECT_NEAR(o->angle, -turn * float(i), 1e-5);
        EXPECT_NEAR(r.rotation, -5.625f * float(i), 1e-3);
    }
    run(o, 40);
    EXPECT_GT(o->x, 640);
    EXPECT_NEAR(o->y, 224, 1) << "walking on the step's top";
}

TEST_F(FireSkullFlyers, CrawlerTurnsBackBeforeATallWall) {
    paintMap(600, 200, 200, 200, CELL_SOLID);
    Obj* o = crawler(500);
    const StepRecord* back = nullptr;
    // The loop ends as soon as the mirrored step is found, so no later step adds to the history
    // while the pointer into it is in use.
    for (int i = 0; i < 40 && !back; ++i)
        if (stepObj(o).scaleX < 0) back = &steps(o).back();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(o->facing, -1);
    EXPECT_FLOAT_EQ(o->angle, 0);
    EXPECT_LT(back->x, 570) << "open ahead and tilted up, wall below that: it turns round";
}

TEST_F(FireSkullFlyers, CrawlerRoundsAnOuterCornerInWholeTurns) {
    paintMap(600, 200, 200, 200, CELL_SOLID);
    // The block's top is at 400, so 400 - 1 + 4 = 403 places the crawler at its clinging height
    // from the start.
    Obj* o = crawler(700, 403);
    const float turn = twoPI / 64;
    int turns = 0;
    for (int i = 0; i < 60; ++i) {
        float a = o->angle;
        stepObj(o);
        // Half a turn as the threshold tells a real turn from rounding noise in the angle.
        if (o->angle > a + turn / 2) ++turns;
        EXPECT_NEAR(std::remainder(o->angle, turn), 0, 1e-4);
    }
    EXPECT_EQ(turns, 14) << "nearly a quarter turn round the edge";
    // 14 turns of 5.625 degrees make 78.75, two short of a right angle. At that tilt 30 steps of 3
    // still lead about 88 down, hence the 80 asked for below.
    EXPECT_NEAR(o->angle, 14 * turn, 1e-4);
    float y = o->y;
    run(o, 30);
    EXPECT_NEAR(o->x, 804, 1.5f) << "down the block's right side";
    EXPECT_LT(o->y, y - 80);
}

// ---- fire turret ----

TEST_F(FireSkullFlyers, TurretSnapsSettlesAndFiresOnThinkSteps) {
    struct Case { float x; float snapped; };
    // The x goes to the nearest multiple of 200, with the middle going up: 1099 gives 1000, 1100
    // gives 1200 and 1301 gives 1400.
    for (const Case& k : {Case{1099, 1000}, Case{1100, 1200}, Case{1301, 1400}}) {
        SCOPED_TRACE(k.x);
        Obj* o = foe("mandaraturret", 1531, k.x);
        o->y = 400;
        o->angle = halfPI;
        o->facing = 1;
        o->thinkInterval = 4;
        enter(o, 1531);
        run(o, 340);
        const StepRecord& r1 = at(o, 1);
        EXPECT_FLOAT_EQ(r1.x, k.snapped);
        EXPECT_FLOAT_EQ(r1.y, 380);
        // Seven steps of 20 bring it from 400 to 260; the eighth would reach 240 and is held at
        // 250.
        EXPECT_FLOAT_EQ(at(o, 8).y, FLOOR_Y + 50) << "sinks 20 a step to 50 above the ground";
        EXPECT_EQ(o->sprite->getZOrder(), 21);
        EXPECT_FLOAT_EQ(r1.anchorX, 0.5f);
        EXPECT_FLOAT_EQ(r1.anchorY, 0.5f);
        EXPECT_FLOAT_EQ(r1.scaleX, 1);
        EXPECT_NEAR(r1.rotation, 90, 1e-3);
        EXPECT_EQ(shotSteps(steps(o)), (std::vector<int>{21, 25, 29, 33, 37, 321, 325, 329, 333, 337}));
        Obj* b = shots(at(o, 21))[0];
        EXPECT_FALSE(b->isBullet) << "walls do not stop it";
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 2);
        EXPECT_EQ(b->spawnX, int(k.snapped + 50));
        EXPECT_EQ(b->spawnY, FLOOR_Y + 50);
        removeObj(o);
    }
}

// ---- falling block ----

TEST_F(FireSkullFlyers, BlockFallsRestsAndPaintsOnlyEmptyCells) {
    dummy->x = 5000;
    paintMap(1080, 200, 40, 40, CELL_SOLID); // a stage rock where the block will rest
    // 1090 snaps to 1000, so the block spans 940 to 1060 and leaves a gap of 20 before the rock.
    Obj* o = foe("mandarablock", 1532, 1090);
    o->y = 600;
    enter(o, 1532);
    const StepRecord& r1 = stepObj(o);
    EXPECT_FLOAT_EQ(r1.x, 1000);
    EXPECT_EQ(o->aiStep2, int(600 / 80) % 4 + 1);
    EXPECT_FLOAT_EQ(r1.y, 600) << "set to fall on its first step, falling 20 a step from the next";
    EXPECT_FLOAT_EQ(stepObj(o).y, 580);
    run(o, 30);
    EXPECT_EQ(o->aiStep, 2);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    // Its cells: 940..1060 by 200..280, painted solid; the rock at 1080 is not its own.
    EXPECT_TRUE(getWall(950, 210));
    EXPECT_TRUE(getWall(1050, 270));
    EXPECT_FALSE(getWall(1070, 210));
    EXPECT_FALSE(getWall(950, 290));
    // Removing it gives back its cells and only those.
    paintMap(940, 200, 20, 20, CELL_SOLID); // repainted by the stage meanwhile: still its own
    removeObj(o);
    EXPECT_FALSE(getWall(950, 210));
    EXPECT_FALSE(getWall(1050, 270));
    EXPECT_TRUE(getWall(1090, 210)) << "the stage's rock stays";
    EXPECT_TRUE(getWall(950, 190)) << "the floor stays";
}

TEST_F(FireSkullFlyers, BlockStartingOnTheGroundNeverErasesIt) {
    dummy->x = 5000;
    // Spawned inside the stage's ground: a block once erased all 120 x 80 of it on removal.
    Obj* o = foe("mandarablock", 1532, 1000);
    o->y = 120;
    enter(o, 1532);
    stepObj(o);
    EXPECT_TRUE(getWall(950, 130));
    EXPECT_TRUE(getWall(1050, 190));
}

TEST_F(FireSkullFlyers, BlockLandingPushesTheLocalPlayerAside) {
    dummy->x = 5000;
    struct Case { float px; float expect; };
    // The block covers 940 to 1060. A hero at 1030 goes to the right edge, one at 980 to the left
    // edge, and one at 1070 stands clear and keeps his place.
    for (const Case& k : {Case{1030, 1060}, Case{980, 940}, Case{1070, 1070}}) {
        SCOPED_TRACE(k.px);
        Obj* h = hero(1, k.px);
        Obj* o = foe("mandarablock", 1532, 1000);
        o->y = 240;
        enter(o, 1532);
        run(o, 4);
        EXPECT_EQ(o->aiStep, 2);
        EXPECT_FLOAT_EQ(h->x, k.expect);
        removeObj(o);
        removeObj(h);
        // Cleared by hand so that the next round does not start with a pointer to the removed
        // hero.
        player = nullptr;
    }
}

TEST_F(FireSkullFlyers, BlockFallsAgainWhenItsSupportGoes) {
    dummy->x = 5000;
    paintMap(900, 400, 200, 40, CELL_SOLID); // a ledge
    Obj* o = foe("mandarablock", 1532, 1000);
    o->y = 600;
    enter(o, 1532);
    run(o, 20);
    ASSERT_EQ(o->aiStep, 2);
    EXPECT_FLOAT_EQ(o->y, 440);
    eraseMap(900, 400, 200, 40);
    // Falling from 440 to 200 takes 12 moves of 20, so 30 steps leave time to land and rest again.
    run(o, 30);
    EXPECT_EQ(o->aiStep, 2);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y) << "fell on to the floor";
    EXPECT_FALSE(getWall(950, 450)) << "its old cells went with it";
    EXPECT_TRUE(getWall(950, 210));
}

TEST_F(FireSkullFlyers, BlockArrowsFlyAtOnceOrShakeFirst) {
    dummy->x = 5000;
    // y 240: aiStep2 = 3 + 1 = 4, so it fires at t = 1; resting at y 200 its phase is
    // 2 + 1 = 3, so the next arrow comes at t mod 350 = 150.
    Obj* o = foe("mandarablock", 1532, 1000);
    o->y = 240;
    o->facing = -1;
    enter(o, 1532);
    run(o, 150);
    std::vector<int> fired;
    for (const StepRecord& r : steps(o))
        if (!shots(r).empty()) fired.push_back(r.t);
    EXPECT_EQ(fired, (std::vector<int>{1, 150}));
    Obj* first = shots(at(o, 1))[0];
    EXPECT_EQ(first->state, KIND_BULLET);
    EXPECT_FALSE(first->isBullet);
    EXPECT_FLOAT_EQ(first->scale, 3);
    EXPECT_FLOAT_EQ(first->sprite->getScaleX(), 3);
    EXPECT_FLOAT_EQ(first->facing, -1);
    EXPECT_EQ(first->spawnX, 950);
    EXPECT_EQ(first->spawnY, 300);
    EXPECT_FLOAT_EQ(first->vx, -6);
    EXPECT_EQ(first->hurtState, OBJSTATE_SHIELDBREAK);
    EXPECT_EQ(first->deathState, OBJSTATE_SHIELDBREAK);
    // Stops the test here if the arrow has no hurt box, since the index is used to look into the
    // table next.
    ASSERT_GT(first->proneIndex, 0);
    EXPECT_EQ(proneAI[first->proneIndex].halfWidth, 20);
    EXPECT_EQ(proneAI[first->proneIndex].halfHeight, 30);
    // The later arrow shakes 2 each way until its t passes int(ratio x 30) = 30.
    Obj* later = shots(at(o, 150))[0];
    EXPECT_EQ(later->state, 1530);
    int spawnStamp = later->stateFrame;
    float x0 = later->x;
    std::vector<float> xs;
    // Entry i holds the shift after step i + 1. The shifts of a full cycle, +2, -2, -2 and +2, add
    // up to nothing, so the arrow shakes around its place without drifting.
    for (int i = 0; i < 32; ++i) xs.push_back(stepObj(later).x - x0);
    // +2 while t mod 4 < 2, else -2.
    EXPECT_FLOAT_EQ(xs[0], 2);
    EXPECT_FLOAT_EQ(xs[1], 0);
    EXPECT_FLOAT_EQ(xs[2], -2);
    EXPECT_FLOAT_EQ(xs[3], 0);
    EXPECT_FLOAT_EQ(xs[28], 2) << "t = 29";
    EXPECT_FLOAT_EQ(xs[29], 0) << "t = 30 still shakes";
    EXPECT_EQ(steps(later)[29].state, 1530);
    EXPECT_EQ(steps(later)[30].state, KIND_BULLET) << "t = 31 lets it go";
    EXPECT_EQ(later->stateFrame, spawnStamp) << "on its spawn clock";
    EXPECT_FLOAT_EQ(xs[31], xs[30] - 6) << "then it flies";
}

TEST_F(FireSkullFlyers, DestructionGivesBackItsCellsAndBreaks) {
    dummy->x = 5000;
    Obj* o = foe("mandarablock", 1532, 1000);
    o->y = 300;
    enter(o, 1532);
    run(o, 10);
    ASSERT_TRUE(getWall(950, 210));
    // The block has landed by now, so its cells are painted. Entering the destruction state must
    // clear them in its first step, which also moves on to state 1163.
    enter(o, 1533);
    const StepRecord& r = stepObj(o);
    EXPECT_FALSE(getWall(950, 210));
    EXPECT_TRUE(getWall(950, 190));
    EXPECT_EQ(r.state, 1163);
}
