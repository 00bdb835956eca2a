// Saberwuuf on a flat floor: its grab every 30 steps, the missile dodge that enters
// exactly one move, the decision table, the double slash, the rolling charge and its
// recoil flip (and when each gives up), the maul with its four bites and its throw, and
// the guard dash that always ends in a fall.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "engine/sprite.h"
#include <cmath>

// Steps a single boss through its moves against a dummy or a held hero, and checks the records of
// state, position, pictures, hit boxes and made objects. wuuf() builds the boss, and heldHero()
// puts a victim in its grip for the maul tests. The brain tests cue the random rolls and compare
// rndCursor before and after to count the draws. The move tests enter a state directly and run it
// to its end, with solid blocks painted where a move should stop early. TearDown clears the block
// and combo globals that the maul changes.
class Saberwuuf : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    void TearDown() override {
        blockCmdFrame = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
        BehaviourWorld::TearDown();
    }
    // Base damage 20 is what the maul's bites are worked out from: 20 * 0.4 = 8 each.
    Obj* wuuf(float x = 500) {
        Obj* o = foe("enemysaberwuuf", 1965, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->baseDamage = 20;
        o->isBoss = true;
        return o;
    }
    // Names the hero as the target before the grapple is sent, so that the hero and not the dummy
    // is held. hp is set together with its maximum, so passing 8 makes a victim that one bite
    // kills.
    Obj* heldHero(Obj* o, float hp = 200) {
        Obj* h = hero(1, o->x + 120);
        h->hp = h->maxHp = hp;
        o->targetID = h->id;
        setObjStateGrappleSend(o, 1968);
        enter(o, 1968);
        return h;
    }
};

// Fills the place of the first draw, whose value does not matter, so that the predicates after it
// line up with their own draws.
static bool any(int) { return true; }

TEST_F(Saberwuuf, GrabsAVictimOnItsLevelEvery30Steps) {
    struct Case { float dx, dy; bool grabs; };
    // The first victim is level and in reach. The second is 40 too high and the third 100 farther
    // off, so each of those fails on one count alone.
    for (const Case& k : {Case{150, 0, true}, Case{150, 40, false}, Case{250, 0, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = wuuf(500);
        o->thinkInterval = 1000;
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // After the first draw comes the grab's own roll, under 33. The other four are misses for
        // the decision table, so a refused grab leaves the boss in 1965 and does not turn into
        // another move.
        cueRolls(o, {any, [](int r) { return r < 33; }, [](int r) { return r >= 14; }, [](int r) { return r >= 8; },
                     [](int r) { return r >= 14; }, [](int r) { return r >= 6; }});
        enter(o, 1965);
        EXPECT_EQ(stepObj(o).state, k.grabs ? 1968 : 1965);
        EXPECT_EQ(dummy->state == OBJSTATE_GRABBED, k.grabs);
        int before = o->rndCursor;
        // Steps 2 to 29 stay clear of the next mark, and with thinkInterval at 1000 the decision
        // table does not roll here either.
        run(o, 28);
        EXPECT_EQ(o->rndCursor, before) << "no draws between the 30-step marks";
        removeObj(o);
        // A dummy left in the grabbed state would spoil the next case, so it goes back to 1101.
        setObjState(dummy, 1101);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Saberwuuf, AMissileDodgeEntersExactlyOneMove) {
    // The draws include the leading any. State 1440 takes 3: that draw, the dodge's roll under 50
    // and its own under 50. The other two outcomes share a fourth roll, under 60 for 1719 and
    // otherwise the jump.
    struct Case { std::vector<bool (*)(int)> rolls; int state; int draws; };
    const Case cases[] = {
        {{[](int r) { return r < 50; }, [](int r) { return r < 50; }}, 1440, 3},
        {{[](int r) { return r < 50; }, [](int r) { return r >= 50; }, [](int r) { return r < 60; }}, 1719, 4},
        {{[](int r) { return r < 50; }, [](int r) { return r >= 50; }, [](int r) { return r >= 60; }}, OBJSTATE_JUMP, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = wuuf(500);
        dummy->x = 1300; // within 0.8 of the view, beyond every rule
        Obj* m = playerMissile(800, FLOOR_Y + 60);
        std::vector<bool (*)(int)> rolls = {any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        cueRolls(o, rolls);
        int before = o->rndCursor;
        enter(o, 1965);
        EXPECT_EQ(stepObj(o).state, k.state);
        EXPECT_EQ(o->rndCursor - before, k.draws) << "no roll after the one that succeeds";
        removeObj(o);
        removeObj(m);
    }
    dummy->x = 900;
}

TEST_F(Saberwuuf, DecisionTable) {
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    // The offsets decide whose roll comes first. At 250 across and 50 up the slash, 1969, has the
    // first roll and 1439 the next; at 250 up the slash is out, so 1439 rolls first. At 600 across
    // the charge, 1966, is tried before 1440, and missing both leaves the boss in its brain.
    const Case cases[] = {
        {250, 50, {[](int r) { return r < 14; }}, 1969},
        {250, 250, {[](int r) { return r < 8; }}, 1439},
        {250, 50, {[](int r) { return r >= 14; }, [](int r) { return r < 8; }}, 1439},
        {600, 50, {[](int r) { return r < 14; }}, 1966},
        {600, 50, {[](int r) { return r >= 14; }, [](int r) { return r < 6; }}, 1440},
        {600, 50, {[](int r) { return r >= 14; }, [](int r) { return r >= 6; }}, 1965},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " " + std::to_string(k.state));
        Obj* o = wuuf(500);
        // Walking would change the distance that the table reads.
        o->walkSpeed = 0;
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        EXPECT_EQ(stateAfterCuedStep(o, 1965, 1, k.rolls), k.state);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Saberwuuf, DoubleSlashSteps) {
    int wu = 15;
    Obj* o = wuuf(500);
    enter(o, 1969);
    run(o, wu + 31);
    EXPECT_TRUE(at(o, 1).played("enemysaberwuufattack.mp3"));
    EXPECT_EQ(at(o, 1).picture, "enemysaberwuufattack0.png");
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + wu);
    for (int t : {wu, wu + 3}) {
        SCOPED_TRACE(t);
        const StepRecord& r = at(o, t);
        EXPECT_EQ(r.picture, t == wu ? "enemysaberwuufattack1.png" : "enemysaberwuufattack2.png");
        ASSERT_FALSE(r.attacks.empty());
        // Read from the back of the list, so that the second slash is judged by its own box and
        // not by one left from the first.
        EXPECT_EQ(r.attacks.back().offsetX, 180);
        EXPECT_EQ(r.attacks.back().halfHeight, 120);
        EXPECT_EQ(r.attacks.back().expiry, r.frame + 2);
    }
    // The first box, made at step 15, is still live at step 17. The second is made at step 18 and
    // must be gone by step 21.
    EXPECT_EQ(at(o, wu + 2).attacks.size(), 1u);
    EXPECT_TRUE(at(o, wu + 6).attacks.empty()) << "each lives two steps";
    EXPECT_EQ(at(o, wu + 20).picture, "enemysaberwuufattack1.png");
    EXPECT_EQ(at(o, wu + 30).state, 1969);
    EXPECT_EQ(at(o, wu + 31).state, 1965);
}

TEST_F(Saberwuuf, RollingChargeDropsAfter40StepsOrAtRisingGround) {
    {
        Obj* o = wuuf(500);
        o->facing = 1;
        enter(o, 1966);
        const StepRecord* end = runUntilLeaves(o, 100);
        const StepRecord& s1 = at(o, 1);
        EXPECT_FLOAT_EQ(s1.y, FLOOR_Y + 80);
        EXPECT_EQ(s1.picture, "enemysaberwuufflip.png");
        EXPECT_FLOAT_EQ(s1.x, 522);
        // Three steps at 45 each.
        EXPECT_FLOAT_EQ(at(o, 3).rotation, 135);
        ASSERT_EQ(s1.attacks.size(), 1u);
        EXPECT_EQ(s1.attacks[0].halfWidth, 70);
        // 59 frames outlast the 40 steps of the roll, so the box does not run out on the way.
        EXPECT_EQ(s1.attacks[0].expiry, s1.frame + 59);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, 41);
        EXPECT_EQ(end->state, OBJSTATE_FALL);
        EXPECT_FLOAT_EQ(end->vx, 0);
        EXPECT_FLOAT_EQ(end->vy, -3);
        removeObj(o);
    }
    {
        // Painted after the first run, which would have met it too. Steps of 22 give 522, 544 and
        // 566; the fourth, to 588, would enter the block and is not kept, so the boss ends at 566.
        paintMap(580, FLOOR_Y, 100, 150, CELL_SOLID); // a rise taller than its lift
        Obj* o = wuuf(500);
        o->facing = 1;
        enter(o, 1966);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, 4) << "x 588 meets the rise";
        EXPECT_EQ(end->state, OBJSTATE_FALL);
        EXPECT_FLOAT_EQ(end->x, 566);
    }
}

TEST_F(Saberwuuf, RecoilFlipHangsThenSpringsBackAndLands) {
    Obj* o = wuuf(500);
    o->facing = 1;
    // Starts 80 up, the height at which the rolling charge travels.
    o->y = FLOOR_Y + 80;
    enter(o, 1970);
    const StepRecord* end = runUntilLeaves(o, 100);
    for (int t = 1; t < 5; ++t) EXPECT_FLOAT_EQ(at(o, t).x, 500) << "still for four steps";
    // Facing 1, it springs away from its front: 13 back and 13 up on the fifth step.
    EXPECT_FLOAT_EQ(at(o, 5).x, 487);
    EXPECT_FLOAT_EQ(at(o, 5).y, FLOOR_Y + 93);
    EXPECT_FLOAT_EQ(at(o, 5).rotation, -150);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->state, 1965);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
}

TEST_F(Saberwuuf, RecoilFlipIntoAWallGivesUp) {
    paintMap(440, FLOOR_Y, 40, 600, CELL_SOLID);
    Obj* o = wuuf(500);
    o->facing = 1;
    o->y = FLOOR_Y + 80;
    enter(o, 1970);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->t, 6) << "its second step back, into the wall at 474";
    EXPECT_EQ(end->state, 1965);
    // It was 93 above the floor on the step before, so this height can only come from being set
    // down.
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y) << "put on the floor under it";
}

TEST_F(Saberwuuf, MaulBitesFourTimesThenThrows) {
    Obj* o = wuuf(500);
    o->facing = 1;
    Obj* h = heldHero(o);
    // A value the maul has to clear, so that the 0 checked below cannot be left over from the
    // set-up.
    blockCmdFrame = 99;
    run(o, 120);
    EXPECT_EQ(blockCmdFrame, 0);
    EXPECT_TRUE(at(o, 1).played("enemysaberwuufattack.mp3"));
    // Bites come 30 steps apart, the first at step 8. The boss is back at 500 on the step before
    // each, so any movement in a bite does not add up over the four.
    for (int t : {8, 38, 68, 98}) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(at(o, t - 1).x, 500);
        EXPECT_EQ(at(o, t).picture, "enemysaberwuufgrab2.png");
        // A bite may make other objects too, so the count goes by texture.
        int numbers = 0;
        for (Obj* m : at(o, t).made)
            if (m->sprite && m->sprite->getTextureName() == "fxhurt0.png") ++numbers;
        EXPECT_EQ(numbers, 1);
    }
    // The second round begins at step 31, so step 36 is the sixth of that round and step 55 the
    // twenty-fifth.
    EXPECT_EQ(at(o, 31).picture, "enemysaberwuufgrab0.png");
    EXPECT_EQ(at(o, 36).picture, "enemysaberwuufgrab1.png");
    EXPECT_EQ(at(o, 55).picture, "enemysaberwuufgrab1.png");
    // Four bites of 8 leave 168 of the 200.
    EXPECT_FLOAT_EQ(h->hp, 200 - 4 * 20 * 0.4f);
    EXPECT_EQ(h->state, OBJSTATE_THROWN);
    EXPECT_EQ(comboCountAll[1], 1);
    EXPECT_EQ(at(o, 119).state, 1968);
    EXPECT_EQ(at(o, 120).state, 1965);
}

TEST_F(Saberwuuf, AVictimKilledByABiteEndsTheMaulAtOnce) {
    Obj* o = wuuf(500);
    Obj* h = heldHero(o, 8); // exactly one bite
    // Forty steps would take in the second bite, due at step 38, but the maul is already over at
    // step 8.
    run(o, 40);
    EXPECT_EQ(at(o, 8).state, 1965);
    EXPECT_EQ(h->state, OBJSTATE_DIE);
}

TEST_F(Saberwuuf, TheMaulEndsWhenItsVictimGetsLoose) {
    Obj* o = wuuf(500);
    Obj* h = heldHero(o);
    run(o, 20);
    // The hero is freed from outside, between the bites at 8 and 38. The maul has to notice on its
    // next step, and the hit points show the one bite that had landed.
    setObjState(h, h->idleState);
    EXPECT_EQ(stepObj(o).state, 1965);
    EXPECT_FLOAT_EQ(h->hp, 200 - 8);
}

TEST_F(Saberwuuf, GuardDashAlwaysEndsInAFall) {
    {
        Obj* o = wuuf(500);
        o->facing = 1;
        enter(o, 1971);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, 31);
        EXPECT_EQ(end->state, OBJSTATE_FALL);
        EXPECT_EQ(at(o, 1).picture, "enemysaberwuufjump.png");
        // 20 on the first step and 19 on the second: the dash slows as it goes.
        EXPECT_FLOAT_EQ(at(o, 1).x, 520);
        EXPECT_FLOAT_EQ(at(o, 2).x, 539);
        EXPECT_EQ(at(o, 10).invulnUntil, at(o, 10).frame + 2);
        int puffs = 0;
        // One puff a step from 5 to 31 makes 31 - 5 + 1 = 27, which includes the step that turns
        // into the fall.
        for (const StepRecord& r : steps(o))
            for (Obj* m : r.made)
                if (m->sprite && m->sprite->getTextureName() == "fxsmokebrown.png") {
                    ++puffs;
                    EXPECT_GE(r.t, 5);
                }
        EXPECT_EQ(puffs, 27) << "t = 5 to 31";
        removeObj(o);
    }
    {
        // The dash reaches 520, 539 and about 557, so the fourth step is the first that would pass
        // the wall's face at 560.
        paintMap(560, FLOOR_Y, 40, 200, CELL_SOLID);
        Obj* o = wuuf(500);
        o->facing = 1;
        enter(o, 1971);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, 4) << "at the wall ahead";
        EXPECT_EQ(end->state, OBJSTATE_FALL);
    }
}
