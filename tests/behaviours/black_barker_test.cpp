// The black barker stepped in a world with a flat floor: its brain and the order of
// its special moves, the bite, charge, jump slam and summon, the riders' arrival on
// its back, its death burst and the pieces that shudder, fly and settle.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "engine/sprite.h"
#include <cmath>

// Each test puts one object into a state with enter, steps it, and then reads the records of those
// steps, where t counts from entry into the state. Random choices are fixed by cueing the rolls or
// predicted by peeking ahead of rndCursor, so the order of draws inside a step is part of what is
// checked. State 1421 is the brain: it leaves for the bite (1445), charge (1446), jump slam (1447)
// or summon (1448), and each of these comes back to it. Riders and death pieces are objects of
// their own, found in the records' made lists.
class BlackBarker : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    // The scale of 1.5 set here is the factor in most of the box, spawn and station numbers
    // expected below. The dummy is the target unless a test clears targetID.
    Obj* barker(float x = 500) {
        Obj* o = foe("bossblackbarker", 1421, x);
        o->thinkInterval = 10;
        o->scale = 1.5f;
        return o;
    }
    // Compares addresses only and does not read through boss, so it can still be asked about a
    // barker that has just been removed.
    static int ridersOf(const Obj* boss) {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* m) { n += m->linkedObj == boss ? 1 : 0; });
        return n;
    }
};

TEST_F(BlackBarker, WithoutALiveTargetItOnlyFacesAndShowsItsWalk) {
    Obj* o = barker();
    o->targetID.clear();
    int cursor = o->rndCursor;
    enter(o, 1421);
    run(o, 130);
    EXPECT_FLOAT_EQ(o->x, 500);
    // An unmoved cursor shows that no walking, bite or move roll was drawn, and nextActionFrame
    // still at 0 shows that the wait for special moves has not begun either.
    EXPECT_EQ(o->rndCursor, cursor);
    EXPECT_EQ(o->nextActionFrame, 0);
    // At x = 500 this is int(33.3 + 2000) % 8 = 2033 % 8 = 1, so walk1. The 2000 keeps the frame
    // number from going negative left of x = 0.
    EXPECT_EQ(at(o, 130).picture, formatText("bossblackbarkerwalk%d.png", int(500 / 15.0f + 2000) % 8));
}

TEST_F(BlackBarker, BrainPacesAndRollsItsWalkEvery120) {
    struct Case { float x; float camX; bool reverse; float vx; };
    // walkSpeed 4; the dummy at 900.
    for (const Case& k : {Case{500, 0, false, 4}, Case{500, 0, true, -4}, Case{500, 600, true, 4},
                          Case{850, -400, false, -4}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.camX));
        cameraX = k.camX;
        Obj* o = barker(k.x);
        // With special moves this far off and thinkInterval at 0, the walking roll is the only
        // draw left, so the cursor counts below measure it alone.
        o->nextActionFrame = 1 << 30;
        o->thinkInterval = 0;
        // A roll under 35 reverses the walk. The cursor is read after the cue, so that it is
        // counted from where the cued roll is drawn.
        if (k.reverse) cueRolls(o, {[](int r) { return r < 35; }});
        else cueRolls(o, {[](int r) { return r >= 35; }});
        int cursor = o->rndCursor;
        enter(o, 1421);
        run(o, 10);
        EXPECT_FLOAT_EQ(at(o, 1).vx, k.vx);
        EXPECT_FLOAT_EQ(o->x, k.x + 10 * k.vx) << "it walks every step";
        EXPECT_EQ(o->hurtState, OBJSTATE_HURT);
        EXPECT_EQ(o->rndCursor, (cursor + 1) % 100);
        // 10 + 111 = 121 steps, which takes in the rolls at t = 1 and t = 121. The cursor wraps at
        // 100, hence the remainder.
        run(o, 111);
        EXPECT_EQ(o->rndCursor, (cursor + 2) % 100) << "rolled again at t = 121";
        removeObj(o);
    }
}

TEST_F(BlackBarker, SpecialMovesSummonFirstThenEveryThird) {
    // A bite also leaves state 1421, so it would be taken for a special move by the checks below.
    dummy->x = 2000; // never bitten
    Obj* o = barker();
    enter(o, 1421);
    const StepRecord* first = runUntilLeaves(o, 200);
    ASSERT_TRUE(first);
    // The move falls on the step after the wait has run out: 1 + 120 + 1 = 122. The cooldown
    // behaves the same way, which is why at[0] is 361 and not 360 after the choice.
    EXPECT_EQ(first->t, 122) << "the first special move waits 120 steps";
    EXPECT_EQ(first->state, 1448);
    EXPECT_EQ(o->aiStep, 1);
    ASSERT_FALSE(first->logs.empty());
    EXPECT_EQ(first->logs.back(), "phaseID 1");
    int chosenAt = first->frame;
    EXPECT_EQ(o->nextActionFrame, chosenAt + 360) << "the cooldown starts when the move is chosen";
    // Then two moves of the roll, then the summon again.
    std::vector<int> order;
    std::vector<int> at;
    for (int move = 0; move < 3; ++move) {
        // Puts the barker straight back into its brain without playing the move, so the time
        // between moves is the cooldown counted from the choice. The limit of 400 steps leaves
        // room for its 361.
        enter(o, 1421);
        for (int i = 0; i < 400 && o->state == 1421; ++i) {
            // The t that the coming step will have, one ahead of the current frame. It is needed
            // before stepping, because the roll has to be peeked while the cursor still stands
            // before it.
            int t = frameCount + 1 - o->stateFrame;
            // The move's roll follows the walking roll of the step, when it has one.
            int r = peek(o, 100, t % 120 == 1 ? 1 : 0);
            // aiStep is 1 after the first summon, so the next three moves have phases 2, 0 and 1.
            // Only phase 1 summons; in the others a roll under 40 gives the jump slam and the rest
            // the charge.
            int phase = (o->aiStep + 1) % 3;
            const StepRecord& step = stepObj(o);
            if (step.state == 1421) continue;
            order.push_back(step.state);
            at.push_back(step.frame);
            EXPECT_EQ(step.state, phase == 1 ? 1448 : r < 40 ? 1447 : 1446);
        }
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], 1448);
    EXPECT_EQ(at[0], chosenAt + 361);
    EXPECT_NE(order[0], 1448);
    EXPECT_NE(order[1], 1448);
}

TEST_F(BlackBarker, ASuccessfulBiteEndsTheStepBeforeAnySpecialMove) {
    struct Case { float dx, dy; bool bites; };
    // The reach is a box around the barker, 300 to either side and 200 up or down. The first two
    // cases lie inside it in opposite corners, and each of the other two is one unit out along a
    // single axis.
    for (const Case& k : {Case{290, 190, true}, Case{-290, -190, true}, Case{301, 0, false}, Case{0, 201, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = barker(1000);
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        o->nextActionFrame = frameCount - 10; // a special move is due
        // Standing still keeps the distances exact: one step of 4 toward the dummy would turn 301
        // into 297 and bring it into reach.
        o->walkSpeed = 0;
        // The first draw is the walking roll of t = 1, whose value does not matter here. The
        // second is the bite's, which passes under 15.
        cueRolls(o, {[](int) { return true; }, [](int r) { return r < 15; }});
        int cursor = o->rndCursor;
        enter(o, 1421);
        const StepRecord& r = stepObj(o);
        if (k.bites) {
            EXPECT_EQ(r.state, 1445);
            // The count decides which special move comes next, so a bite that raised it would
            // shift the place of the summon in the order.
            EXPECT_EQ(o->aiStep, 0) << "no special move counted";
            EXPECT_EQ(o->rndCursor, (cursor + 2) % 100);
        } else {
            // With aiStep at 0 the due move has phase 1, so it is the summon whatever a roll would
            // say.
            EXPECT_EQ(r.state, 1448) << "out of reach: the special move instead";
        }
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(BlackBarker, BiteTimelineByWarningRatio) {
    struct Case { float ratio; int wu; };
    // The wind-up is 35 steps times the warning ratio, cut to a whole number: 35 * 0.5 = 17.5
    // gives 17. Everything from the first hit on is timed from its end, while the change to
    // attack1 at t = 6 stays put.
    for (const Case& k : {Case{1, 35}, Case{0.5f, 17}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        Obj* o = barker();
        o->facing = -1;
        o->baseDamage = 20;
        enter(o, 1445);
        run(o, k.wu + 30);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.picture, "bossblackbarkerattack0.png");
        EXPECT_TRUE(r1.played("bossblackbarkerattack.mp3"));
        EXPECT_FLOAT_EQ(r1.anchorY, 0.14f);
        EXPECT_EQ(r1.invulnUntil, r1.frame + k.wu);
        EXPECT_EQ(at(o, 6).picture, "bossblackbarkerattack1.png");
        const StepRecord& rw = at(o, k.wu);
        EXPECT_EQ(rw.picture, "bossblackbarkerattack2.png");
        ASSERT_EQ(rw.attacks.size(), 1u);
        // For facing -1 the box centre is 105 to the left and 150 up, with half sizes of 165 and
        // 120.
        EXPECT_EQ(rw.attacks[0].offsetX, int(1.5f * -1 * 70));
        EXPECT_EQ(rw.attacks[0].offsetY, int(1.5f * 100));
        EXPECT_EQ(rw.attacks[0].halfWidth, int(1.5f * 110));
        EXPECT_EQ(rw.attacks[0].halfHeight, int(1.5f * 80));
        EXPECT_EQ(rw.attacks[0].expiry, rw.frame + 5);
        const StepRecord& r5 = at(o, k.wu + 5);
        EXPECT_EQ(r5.picture, "bossblackbarkerattack3.png");
        // The first box expires on this very frame and is still listed, so the second, wider one
        // is at index 1. Its half width is 1.5 * 170 = 255.
        ASSERT_EQ(r5.attacks.size(), 2u);
        EXPECT_EQ(r5.attacks[1].halfWidth, int(1.5f * 170));
        for (const StepRecord& r : steps(o)) EXPECT_FLOAT_EQ(r.x, 500) << "it stands while it bites";
        EXPECT_EQ(at(o, k.wu + 29).state, 1445);
        EXPECT_EQ(at(o, k.wu + 30).state, 1421);
        removeObj(o);
    }
}

TEST_F(BlackBarker, ChargeRunsItsWholeTimelineEvenAgainstAWall) {
    struct Case { bool wall; };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.wall);
        // The wall's near side is 300 ahead, which a charge at 22 a step covers in 14 steps, long
        // before the run is over.
        if (k.wall) paintMap(800, 200, 40, 400, CELL_SOLID);
        Obj* o = barker(500);
        o->facing = 1;
        enter(o, 1446);
        const StepRecord* end = runUntilLeaves(o, 200);
        ASSERT_TRUE(end);
        // The wind-up is 50 steps here. The end is set by the clock and not by the distance
        // covered, so both cases must give 101.
        EXPECT_EQ(end->t, 51 + 50) << "ends wu + 51 steps after it began";
        EXPECT_EQ(end->state, 1421);
        EXPECT_TRUE(end->attacks.empty());
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.picture, "bossblackbarkercharge0.png");
        EXPECT_TRUE(r1.played("bossblackbarkercharge.mp3"));
        EXPECT_FLOAT_EQ(r1.anchorY, 0.25f);
        for (const StepRecord& r : steps(o))
            if (r.t <= 100) {
                EXPECT_EQ(r.invulnUntil, r.frame + 10) << r.t;
            }
        EXPECT_FLOAT_EQ(at(o, 49).x, 500);
        EXPECT_FLOAT_EQ(at(o, 50).vx, 22);
        EXPECT_EQ(at(o, 50).picture, formatText("bossblackbarkercharge%d.png", (50 / 3) % 4));
        EXPECT_TRUE(at(o, 50).attacks.empty());
        const StepRecord& r61 = at(o, 61);
        // One box reaches ahead of the barker and one behind it. These two x offsets are not
        // multiplied by the scale, unlike the y offset and the half sizes.
        ASSERT_EQ(r61.attacks.size(), 2u);
        EXPECT_EQ(r61.attacks[0].offsetX, 220);
        EXPECT_EQ(r61.attacks[1].offsetX, -200);
        EXPECT_EQ(r61.attacks[0].offsetY, int(1.5f * 45));
        EXPECT_EQ(r61.attacks[0].halfWidth, int(1.5f * 40));
        EXPECT_EQ(r61.attacks[0].halfHeight, int(1.5f * 45));
        EXPECT_EQ(r61.attacks[0].expiry, r61.frame + 20);
        EXPECT_FLOAT_EQ(at(o, 90).vx, 22);
        // Full speed holds through t = 90, then the brake multiplies it by 0.85: 22 becomes 18.7
        // on the first braking step.
        EXPECT_FLOAT_EQ(at(o, 91).vx, 22 * 0.85f);
        if (k.wall) {
            EXPECT_LT(o->x, 800) << "held at the wall";
        } else {
            // t = 50 to 90 are 41 steps at 22. The bound counts 40 of them, 880, so it holds
            // without relying on how far the braking carries it.
            EXPECT_GT(o->x, 500 + 22 * 40);
        }
        removeObj(o);
    }
}

TEST_F(BlackBarker, JumpSlamFlopsOnItsBellyAndLands) {
    Obj* o = barker(500);
    o->facing = -1;
    o->thinkInterval = 3;
    enter(o, 1447);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 1421);
    // Landed on the solid ground probed below: within one cell of the floor's top.
    EXPECT_LE(end->y, FLOOR_Y);
    EXPECT_GT(end->y, FLOOR_Y - 20);
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.picture, "bossblackbarkerjump.png");
    EXPECT_TRUE(r1.played("bossblackbarkerjump.mp3"));
    EXPECT_EQ(r1.invulnUntil, r1.frame + 30);
    // The leap moves 7 a step the way the barker faces and starts upward at 30. Its tilt follows
    // the vertical speed: 30 * -0.5 * -1 = 15 degrees, which shrinks as the rise slows.
    EXPECT_FLOAT_EQ(r1.x, 500 - 7);
    EXPECT_FLOAT_EQ(r1.y, FLOOR_Y + 30);
    EXPECT_FLOAT_EQ(r1.rotation, 30 * -0.5f * -1);
    // Belly boxes on think steps once vy < 3.
    for (const StepRecord& r : steps(o)) {
        if (r.state != 1447) continue;
        // The recorded vy has already lost the step's 0.8 of gravity, so adding it back gives the
        // speed that the box was decided on. A recorded 2.1 was 2.9 and makes a box; a recorded
        // 2.4 was 3.2 and does not.
        float vyBefore = r.vy + 0.8f;
        bool box = r.t % 3 == 1 && vyBefore < 3;
        bool made = false;
        // The list also holds boxes of earlier steps that are still alive. Only one made on this
        // step expires exactly 10 frames from now.
        for (const HitBox& b : r.attacks) made = made || (b.expiry == r.frame + 10);
        EXPECT_EQ(made, box) << r.t;
        if (box) {
            EXPECT_EQ(r.attacks.back().offsetX, -30);
            EXPECT_EQ(r.attacks.back().offsetY, int(1.5f * 30));
            EXPECT_EQ(r.attacks.back().halfWidth, int(1.5f * 140));
            EXPECT_EQ(r.attacks.back().halfHeight, int(1.5f * 10));
        }
    }
}

TEST_F(BlackBarker, SummonMakesOnlyTheRidersThatAreMissing) {
    struct Case { bool tom, dick; int toms, dicks; };
    for (const Case& k : {Case{false, false, 1, 1}, Case{true, true, 0, 0}, Case{false, true, 0, 1}}) {
        SCOPED_TRACE(std::to_string(k.tom) + " " + std::to_string(k.dick));
        Obj* o = barker(500);
        o->facing = 1;
        Obj* oldTom = nullptr;
        Obj* oldDick = nullptr;
        if (k.tom) {
            oldTom = spawnObj("enemytomwalk0.png", 500, 400, 1411, 0, o->id + "tom");
            oldTom->linkedObj = o;
        }
        if (k.dick) {
            oldDick = spawnObj("enemydickwalk0.png", 500, 400, 1412, 0, o->id + "dick");
            oldDick->linkedObj = o;
        }
        // Peeked before the state begins, because the summon's first draw picks which of the three
        // calls sounds at t = 25. The Rickies' draws at t = 30 come after it.
        int s = peek(o, 3);
        enter(o, 1448);
        run(o, 41);
        int toms = 0, dicks = 0, rickies = 0;
        for (const StepRecord& r : steps(o))
            for (Obj* m : r.made) {
                if (m->kind == 1411) {
                    ++toms;
                    // The arrivals are spread over the move: Tom at t = 1, Dick at t = 20 and the
                    // three Rickies together at t = 30.
                    EXPECT_EQ(r.t, 1);
                    EXPECT_EQ(m->spawnX, int(500 + 1.5f * 60));
                    // Tom appears 1.5 * 170 = 255 over the barker's y, but his station is at 165.
                    // The station is kept as an offset from the barker, so that it can follow it.
                    EXPECT_EQ(m->spawnY, int(FLOOR_Y + 1.5f * 170));
                    EXPECT_EQ(m->stationX, int(1.5f * 60));
                    EXPECT_EQ(m->stationY, int(1.5f * 110));
                    EXPECT_EQ(m->id, o->id + "tom");
                    EXPECT_EQ(m->sprite->getTextureName(), "enemytomappear.png");
                }
                if (m->kind == 1412) {
                    ++dicks;
                    EXPECT_EQ(r.t, 20);
                    EXPECT_EQ(m->spawnX, int(500 + 1.5f * -20));
                    EXPECT_EQ(m->stationX, int(1.5f * -20));
                    EXPECT_EQ(m->id, o->id + "dick");
                }
                if (m->kind == 1413) {
                    ++rickies;
                    EXPECT_EQ(r.t, 30);
                    EXPECT_EQ(m->state, 1453);
                    EXPECT_EQ(m->prefix, "enemyricky");
                }
                if (m->kind == 1411 || m->kind == 1412) {
                    EXPECT_EQ(m->state, 1452);
                }
                if (m->kind >= 1411 && m->kind <= 1413) {
                    EXPECT_EQ(m->linkedObj, o);
                    EXPECT_FLOAT_EQ(m->scale, 1.7f);
                    EXPECT_TRUE(m->side);
                    EXPECT_EQ(m->sprite->getZOrder(), 29);
                    EXPECT_EQ(m->stateFrame, r.frame) << "its arrival runs on its spawn clock";
                }
            }
        EXPECT_EQ(toms, k.toms);
        EXPECT_EQ(dicks, k.dicks);
        EXPECT_EQ(rickies, 3) << "the Rickies come at every summon";
        if (oldDick) {
            EXPECT_EQ(!oldDick->sprite, k.dicks == 1) << "a Dick that still rides is replaced when one is made";
        }
        if (oldTom) {
            EXPECT_TRUE(oldTom->sprite);
        }
        static const char* const calls[3] = {"enemytomappear.mp3", "enemyrickyappear.mp3", "enemydickappear.mp3"};
        EXPECT_TRUE(at(o, 25).played(calls[s]));
        // The protection covers all 41 steps, including the last, on which the state is already
        // the brain's again.
        for (const StepRecord& r : steps(o)) EXPECT_EQ(r.invulnUntil, r.frame + 10);
        EXPECT_EQ(at(o, 40).state, 1448);
        EXPECT_EQ(at(o, 41).state, 1421);
        removeObj(o);
        EXPECT_EQ(ridersOf(o), 0) << "the riders go with it";
    }
}

TEST_F(BlackBarker, RickyStationsAreDrawnFromTheBarkersCursor) {
    Obj* o = barker(500);
    o->facing = -1;
    enter(o, 1448);
    run(o, 29);
    std::vector<int> sy;
    // Peeked after 29 steps, once the earlier draws, such as the one for the call, have moved the
    // cursor. The step at t = 30 then takes one roll of 30 for each Ricky, in the order of i.
    for (int i = 0; i < 3; ++i) sy.push_back(peek(o, 30, i) + 50);
    const StepRecord& r = stepObj(o);
    std::vector<Obj*> rickies;
    for (Obj* m : r.made)
        if (m->kind == 1413) rickies.push_back(m);
    ASSERT_EQ(rickies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Obj* m = rickies[size_t(i)];
        // Gives -70, -30 and 10. The spawn point is mirrored for facing -1, so the x values are
        // 605, 545 and 485, while the stations stay unmirrored at -105, -45 and 15. A rider
        // applies the facing itself when it takes its place.
        int sx = 40 * i - 70;
        EXPECT_EQ(m->id, o->id + formatText("ricky%d", i));
        EXPECT_EQ(m->spawnX, int(500 - 1.5f * float(sx)));
        EXPECT_EQ(m->spawnY, int(FLOOR_Y + 1.5f * float(sy[size_t(i)])));
        EXPECT_EQ(m->stationX, int(float(sx) * 1.5f));
        EXPECT_EQ(m->stationY, int(float(sy[size_t(i)]) * 1.5f));
    }
}

TEST_F(BlackBarker, RidersArriveOnItsBackThenTomStaysAndRickyLeaps) {
    Obj* o = barker(500);
    o->facing = -1;
    o->y = 260;
    struct Case { int kind; int arrival; const char* prefix; };
    for (const Case& k : {Case{1411, 1452, "enemytom"}, Case{1413, 1453, "enemyricky"}}) {
        SCOPED_TRACE(k.prefix);
        o->x = 500;
        Obj* m = foe(k.prefix, k.kind, 700);
        m->scale = 1.7f;
        m->linkedObj = o;
        m->stationX = 90;
        m->stationY = 165;
        m->side = true;
        m->replicated = true;
        enter(m, k.arrival);
        const StepRecord& r1 = stepObj(m);
        int tufts = 0;
        for (Obj* t : r1.made) {
            EXPECT_EQ(t->kind, 1416);
            EXPECT_EQ(t->sprite->getTextureName(), "bossblackbarkerfluff.png");
            ++tufts;
        }
        EXPECT_EQ(tufts, 6);
        EXPECT_FLOAT_EQ(r1.anchorY, 0.4f);
        // The rider starts at 700 and is put on its station in the first step. The station's x of
        // 90 is mirrored by the barker's facing, which gives 410.
        EXPECT_FLOAT_EQ(r1.x, 500 - 90);
        EXPECT_FLOAT_EQ(r1.y, 260 + 165) << "the barker's y plus the station, not twice its y";
        EXPECT_FLOAT_EQ(m->facing, -1);
        EXPECT_FLOAT_EQ(r1.scaleX, -1.7f);
        run(m, 48);
        o->x = 520;
        const StepRecord& r50 = stepObj(m);
        EXPECT_EQ(r50.t, 50);
        if (k.arrival == 1452) {
            EXPECT_EQ(r50.state, 1411);
            EXPECT_EQ(m->linkedObj, o) << "Tom rides on in his own brain";
        } else {
            // Ricky lets go of the barker as he leaps. With linkedObj cleared he no longer counts
            // as one of its riders.
            EXPECT_EQ(r50.state, OBJSTATE_FALL);
            EXPECT_FALSE(m->linkedObj);
            EXPECT_FLOAT_EQ(r50.vx, 20) << "off toward the dummy at 900";
            EXPECT_EQ(r50.picture, "enemyrickyjump.png");
            EXPECT_FLOAT_EQ(r50.anchorY, 0.1f);
        }
        removeObj(m);
    }
}

// The barker stands against a raised block and carries Ricky's station into the rock: the
// leap starts over the barker, and Ricky comes down on the floor, not through it.
TEST_F(BlackBarker, RickyCarriedIntoAWallLeapsFromOverTheBarker) {
    Obj* o = barker(500);
    o->facing = 1;
    // The block covers x from 300 to 420. Ricky's station lies at 500 - 119 = 381 and 120 over the
    // floor, so it is inside.
    paintMap(300, FLOOR_Y, 120, 300, CELL_SOLID);
    Obj* m = foe("enemyricky", 1413, 400);
    m->scale = 1.7f;
    m->linkedObj = o;
    m->stationX = -119;
    m->stationY = 120;
    m->side = true;
    enter(m, 1453);
    run(m, 49);
    // Checked first because the test proves nothing about the leap unless the rider really starts
    // from within rock.
    ASSERT_TRUE(getWallChar(int(m->x), int(m->y))) << "the station lies in the block";
    const StepRecord& leap = stepObj(m);
    ASSERT_EQ(leap.state, OBJSTATE_FALL);
    EXPECT_FALSE(getWallChar(int(leap.x), int(leap.y)));
    for (int i = 0; i < 80 && m->state == OBJSTATE_FALL; ++i) stepObj(m);
    EXPECT_FLOAT_EQ(m->y, FLOOR_Y) << "on the floor";
    eraseMap(300, FLOOR_Y, 120, 300);
    removeObj(m);
}

TEST_F(BlackBarker, DeathBurstsIntoEightPiecesAndKeepsDroppingCoins) {
    Obj* o = barker(1000);
    o->facing = -1;
    o->coins = 40;
    enter(o, 1442);
    run(o, 100);
    const StepRecord& r1 = at(o, 1);
    EXPECT_TRUE(r1.played("bossblackbarkerdeath.mp3"));
    ASSERT_EQ(r1.made.size(), 8u);
    // dx and dy are offsets for a barker facing right and are not scaled again; facing -1 flips dx
    // and the angle. sx and sy are multiplied by the barker's own 1.5.
    struct Piece { const char* image; int dx, dy; float a, sx, sy; int z; };
    const Piece pieces[8] = {
        {"bossblackbarkerdie0.png", 186, 433, 3, 0.85f, 0.85f, 32},  {"bossblackbarkerdie1.png", 214, 232, 46, 0.85f, 0.85f, 31},
        {"bossblackbarkerdie2.png", -70, 278, -10, 0.9f, 0.8f, 30},  {"bossblackbarkerdie3.png", -344, 164, -44, 0.85f, 0.85f, 29},
        {"bossblackbarkerdie4.png", -162, 80, 49, 0.9f, 1.15f, 30},  {"bossblackbarkerdie4.png", -64, 104, 58, 0.8f, 1, 28},
        {"bossblackbarkerdie4.png", 94, 164, 93, 1.2f, 1, 28},       {"bossblackbarkerdie4.png", 214, 124, 86, 0.8f, 1, 30},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Obj* p = r1.made[size_t(i)];
        const Piece& e = pieces[i];
        EXPECT_EQ(p->kind, 1441);
        EXPECT_EQ(p->sprite->getTextureName(), e.image);
        EXPECT_EQ(p->spawnX, 1000 - e.dx);
        EXPECT_EQ(p->spawnY, FLOOR_Y + e.dy);
        EXPECT_FLOAT_EQ(p->angle, -e.a);
        // The third piece is not mirrored: its x scale stays at 1.5 * 0.9 = 1.35, while the first
        // one gets -1.5 * 0.85 = -1.275.
        float mirror = i == 2 ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(p->sprite->getScaleX(), 1.5f * mirror * e.sx);
        EXPECT_FLOAT_EQ(p->sprite->getScaleY(), 1.5f * e.sy);
        EXPECT_EQ(p->sprite->getZOrder(), e.z);
    }
    for (const StepRecord& r : steps(o)) EXPECT_FALSE(r.visible) << r.t;
    std::vector<int> drops;
    for (const StepRecord& r : steps(o))
        for (Obj* m : r.made)
            if (m->kind == 1188) drops.push_back(r.t);
    // The 40 coins go out as four pickups of 10, and after t = 72 nothing is left to drop.
    EXPECT_EQ(drops, (std::vector<int>{63, 66, 69, 72})) << "a 10-coin pickup every third step from 61 until spent";
    EXPECT_EQ(o->state, 1442) << "it never leaves its death";
}

TEST_F(BlackBarker, PieceShuddersThenFliesAndSettlesFlat) {
    Obj* p = spawnObj("bossblackbarkerdie4.png", 600, 500, 1441, 49, getNextID());
    enter(p, 1441);
    // The shudder moves the piece 4 down on odd steps and 4 up on even ones. 179 steps end on an
    // odd one, so it is launched from 496 and not from 500.
    for (int t = 1; t < 180; ++t) {
        int puff = peek(p, 100);
        float y = p->y;
        const StepRecord& r = stepObj(p);
        EXPECT_FLOAT_EQ(r.y, y + (t % 2 == 1 ? -4.0f : 4.0f));
        EXPECT_FLOAT_EQ(r.x, 600);
        EXPECT_FLOAT_EQ(r.rotation, 49);
        EXPECT_EQ(r.made.size(), puff < 20 ? 1u : 0u) << t;
        for (Obj* m : r.made) {
            EXPECT_EQ(m->kind, OBJSTATE_BOOM);
            EXPECT_EQ(m->sprite->getZOrder(), 32);
        }
    }
    // The launch takes three draws in a fixed order: the size of vx, its sign, then vy. No puff is
    // rolled ahead of them on this step, so they begin at index 0.
    float vx = 2 + peekDraw(p, 5, 0);
    if (peek(p, 100, 1) < 50) vx = -vx;
    float vy = 4 + peekDraw(p, 3, 2);
    const StepRecord& r180 = stepObj(p);
    EXPECT_FLOAT_EQ(r180.vx, vx);
    EXPECT_FLOAT_EQ(r180.vy, vy);
    // speed serves as the spin, in degrees a step. A vx of 5 gives 1.5, so the angle goes from 49
    // to 50.5 on the next step while vx drops to 4.85.
    EXPECT_FLOAT_EQ(p->speed, vx * 0.3f);
    const StepRecord& r181 = stepObj(p);
    EXPECT_FLOAT_EQ(r181.x, 600 + vx);
    EXPECT_FLOAT_EQ(r181.vx, vx * 0.97f);
    EXPECT_FLOAT_EQ(p->angle, 49 + vx * 0.3f);
    // Falling to the floor it bounces and eases toward lying flat.
    run(p, 600);
    // The remainder is the signed distance to the nearest multiple of 180, so a piece lying either
    // way up counts as flat: 178 gives -2 and 183 gives 3.
    EXPECT_NEAR(std::remainder(p->angle, 180.0f), 0, 5);
    EXPECT_LT(std::fabs(p->vy), 2);
}
