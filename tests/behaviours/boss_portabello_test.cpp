// Don Portabello on a flat floor: its brain (reactions given back, the close hop, the
// first summon 120 steps in, the missile dodge, the decision table), the summoned
// sweepers, the spin at each difficulty's warning time, the rush (and a ledge it will
// not drop from), the leap and hop aimed at the target itself, the bomb it drops when
// hurt and the bomb's flight, and the reserve-boss wait with two waiting objects.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include <cmath>

// Drives one boss object a step at a time and checks the record each step leaves: state, position,
// picture, sounds, hit boxes and objects made. A test builds the boss with don(), enters a
// numbered state, then steps it or runs it until it leaves that state. Random choices are fixed
// beforehand by cueing the rolls, or read ahead with peek so that the expected result can be
// worked out. ReserveWait extends the same fixture and runs the full object pass where the order
// between objects matters. The fixture puts back the globals it saved, so that one test does not
// colour the next.
class Portabello : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        // Saved after the base set-up, so that TearDown gives back the values the test began with.
        // The leap's landing, for one, leaves screenShakeY at 10.
        savedClear = stageClearFrame;
        savedShake = screenShakeY;
    }
    void TearDown() override {
        // The spin test lowers this ratio to 0.66 and 0.4. Left that way, moves timed by it would
        // run short in later tests.
        aiWarningRatio = 1;
        stageClearFrame = savedClear;
        screenShakeY = savedShake;
        BehaviourWorld::TearDown();
    }
    // Fixes the values the expectations are worked out from: base damage 20 gives sweepers of 10
    // and a bomb of 20, and hurtState 1980 is the reaction the brain must give back. Walk speed 0
    // keeps the boss from walking off its starting x, so distances to the dummy stay as set.
    Obj* don(float x = 500) {
        Obj* o = foe("bossportabello", 1975, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->baseDamage = 20;
        o->hurtState = 1980;
        o->walkSpeed = 0;
        return o;
    }
    int savedClear = 0;
    float savedShake = 0;
};

// Stands in a list of rolls for a draw whose value does not matter. The draw still has to be
// listed, or the predicates after it would be matched against the wrong draws.
static bool any(int) { return true; }

TEST_F(Portabello, BrainGivesBackItsReactionsAndSummonsFirst120StepsIn) {
    Obj* o = don(500);
    dummy->x = 1500; // beyond every rule, within reach
    o->hurtState = o->knockdownState = 0; // as a spin leaves them
    enter(o, 1975);
    const StepRecord& s1 = stepObj(o);
    EXPECT_EQ(o->hurtState, 1980);
    EXPECT_EQ(o->knockdownState, OBJSTATE_KNOCKDOWN);
    EXPECT_EQ(o->nextActionFrame, s1.frame + 120);
    // The picture number comes from x: 500 / 20 + 2000 is 2025, and 2025 % 8 is 1.
    EXPECT_EQ(s1.picture, formatText("bossportabellowalk%d.png", int(500 / 20.0f + 2000) % 8));
    const StepRecord* r = runUntilLeaves(o, 200);
    ASSERT_NE(r, nullptr);
    // Step 1 sets the mark at its own frame + 120, which step 121 reaches. The frame has to be
    // past the mark, hence step 122.
    EXPECT_EQ(r->t, 122) << "once the cooldown is behind";
    EXPECT_EQ(r->state, 1978);
    EXPECT_EQ(o->nextActionFrame, r->frame + 1500);
    dummy->x = 900;
}

TEST_F(Portabello, TheCloseHopIsTriedEvery30StepsAgainstATargetNotInvulnerable) {
    struct Case { int invuln; int state; };
    // Both cases use the same rolls and the same distance of 150 and differ in invulnerability
    // alone. The open target gets the hop, state 1981; the other leaves the boss in its brain.
    for (const Case& k : {Case{0, 1981}, Case{100000, 1975}}) {
        SCOPED_TRACE(k.invuln);
        Obj* o = don(500);
        // The long think interval keeps the decision table quiet after the first step, and the far
        // nextActionFrame holds the summon back, so neither can disturb the draw count below.
        o->thinkInterval = 1000;
        o->nextActionFrame = frameCount + 1000;
        dummy->x = 650;
        dummy->invulnUntil = k.invuln;
        // Its spot, the hop; the rules on a think step then miss.
        cueRolls(o, {any, [](int r) { return r < 20; }, [](int r) { return r >= 12; }, [](int r) { return r >= 5; },
                     [](int r) { return r >= 4; }});
        enter(o, 1975);
        int before = o->rndCursor;
        EXPECT_EQ(stepObj(o).state, k.state);
        EXPECT_GE(o->rndCursor - before, 2) << "the hop's roll comes before the invulnerability test";
        if (k.state == 1975) {
            before = o->rndCursor;
            // Steps 2 to 29 fall before the next mark at 30, so the cursor must stand still.
            run(o, 28);
            EXPECT_EQ(o->rndCursor, before) << "not tried between the marks";
        }
        removeObj(o);
    }
    dummy->x = 900;
    dummy->invulnUntil = 0;
}

TEST_F(Portabello, AMissileDodgeEntersExactlyOneMove) {
    // The draws include the leading any: 3 is that draw, the dodge's roll under 25 and the spin's
    // under 30. The leap and the plain jump take a fourth, under 20 for the leap, and a miss there
    // falls to the jump without a further roll.
    struct Case { std::vector<bool (*)(int)> rolls; int state; int draws; };
    const Case cases[] = {
        {{[](int r) { return r < 25; }, [](int r) { return r < 30; }}, 1977, 3},
        {{[](int r) { return r < 25; }, [](int r) { return r >= 30; }, [](int r) { return r < 20; }}, 1976, 4},
        {{[](int r) { return r < 25; }, [](int r) { return r >= 30; }, [](int r) { return r >= 20; }}, OBJSTATE_JUMP, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = don(500);
        o->nextActionFrame = frameCount + 1000;
        dummy->x = 1500;
        // The missile, 300 ahead, sets off the dodge. The dummy is 1000 away, so the distance
        // rules do not add a move of their own.
        Obj* m = playerMissile(800, FLOOR_Y + 60);
        std::vector<bool (*)(int)> rolls = {any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        cueRolls(o, rolls);
        int before = o->rndCursor;
        enter(o, 1975);
        EXPECT_EQ(stepObj(o).state, k.state);
        EXPECT_EQ(o->rndCursor - before, k.draws);
        removeObj(o);
        // The missile goes too, or the next case would begin with two in flight.
        removeObj(m);
    }
    dummy->x = 900;
}

TEST_F(Portabello, DecisionTable) {
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    // The rules are tried in a fixed order: hop under 12, rush under 5, leap under 4. The offsets
    // decide which are open, so the first roll belongs to the hop at 250 across, to the rush at
    // 500 and to the leap at 800. A roll of 4 or more at 800 misses the leap and leaves the boss
    // in 1975.
    const Case cases[] = {
        {250, 150, {[](int r) { return r < 12; }}, 1981},
        {250, 150, {[](int r) { return r >= 12; }, [](int r) { return r < 5; }}, 1982},
        {500, 250, {[](int r) { return r < 5; }}, 1982},
        {800, 250, {[](int r) { return r < 4; }}, 1976},
        {500, 250, {[](int r) { return r >= 5; }, [](int r) { return r < 4; }}, 1976},
        {800, 250, {[](int r) { return r >= 4; }}, 1975},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " " + std::to_string(k.state));
        Obj* o = don(500);
        o->nextActionFrame = frameCount + 1000;
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        EXPECT_EQ(stateAfterCuedStep(o, 1975, 1, k.rolls), k.state);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Portabello, SummonSendsInThreeOrFourSweepersFromRandomSides) {
    cameraX = 1500;
    Obj* o = don(2000);
    enter(o, 1978);
    // peek reads a coming draw without spending it. The first gives the count, 3 or 4, and the
    // ones after it give a side for each sweeper, so they must be read before run uses them up.
    int n = peek(o, 2) + 3;
    std::vector<int> xs;
    // Each sweeper starts 350 further out than the one before, beginning 50 outside the view. With
    // cameraX at 1500, one with i = 2 on the left starts at 1500 - 50 - 700 = 750.
    for (int i = 0; i < n; ++i)
        xs.push_back(peek(o, 100, 1 + i) < 50 ? int(cameraX + cameraWidth + 50 + 350 * i) : int(cameraX - 50 - 350 * i));
    run(o, 51);
    const StepRecord& s1 = at(o, 1);
    EXPECT_TRUE(s1.played("bossportabellosummon.mp3"));
    EXPECT_EQ(s1.invulnUntil, s1.frame + 20);
    EXPECT_EQ(s1.picture, "bossportabellosummon0.png");
    EXPECT_EQ(at(o, 8).picture, "bossportabellosummon1.png");
    EXPECT_EQ(at(o, 10).picture, "bossportabellosummon2.png");
    EXPECT_EQ(at(o, 40).picture, "bossportabellosummon3.png");
    EXPECT_EQ(at(o, 45).picture, "bossportabellosummon4.png");
    // Step 20 may make other objects as well, so the list is filtered by kind. Sweepers are made
    // in the order of their draws, which lets number i be matched with xs[i].
    std::vector<Obj*> sweepers;
    for (Obj* m : at(o, 20).made)
        if (m->kind == 1983) sweepers.push_back(m);
    ASSERT_EQ(int(sweepers.size()), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        Obj* w = sweepers[size_t(i)];
        EXPECT_FLOAT_EQ(w->x, xs[size_t(i)]);
        EXPECT_FLOAT_EQ(w->y, FLOOR_Y + 10);
        // Facing points to the middle of the view, so they sweep inwards from either side.
        EXPECT_FLOAT_EQ(w->facing, w->x < cameraX + cameraMidX ? 1 : -1);
        EXPECT_FLOAT_EQ(w->walkSpeed, 5);
        // Half of the boss's base damage of 20.
        EXPECT_FLOAT_EQ(w->damage, 10);
        EXPECT_FLOAT_EQ(w->baseDamage, 10);
        EXPECT_FLOAT_EQ(w->scale, 1.8f);
        EXPECT_TRUE(w->side);
    }
    EXPECT_EQ(at(o, 50).state, 1978);
    EXPECT_EQ(at(o, 51).state, 1975);
}

TEST_F(Portabello, SpinAtEachDifficultysWarningTime) {
    struct Case { float ratio; int w; bool secondBox; };
    // The warning is 20 steps times the ratio, cut to a whole number: 20 * 0.66 = 13.2 gives 13,
    // and 20 * 0.4 gives 8. The second box comes at step 13, which a spin of 8 steps does not
    // reach.
    for (const Case& k : {Case{1, 20, true}, Case{0.66f, 13, true}, Case{0.4f, 8, false}}) {
        SCOPED_TRACE(k.w);
        aiWarningRatio = k.ratio;
        Obj* o = don(500);
        enter(o, 1977);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, k.w + 1);
        EXPECT_EQ(end->state, 1975);
        // The step that leaves the spin does not yet run the brain, so one more is needed before
        // the reactions are back.
        stepObj(o);
        EXPECT_EQ(o->hurtState, 1980) << "the brain's first step gives the reactions back";
        EXPECT_EQ(o->knockdownState, OBJSTATE_KNOCKDOWN);
        for (int t = 1; t < k.w; ++t) EXPECT_EQ(at(o, t).picture, formatText("bossportabelloattack%d.png", t % 8));
        for (int t = 1; t <= k.w; ++t) {
            // Cover is renewed on each step with two frames to spare, not set once for the whole
            // warning as in the rush.
            EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 2);
            EXPECT_FLOAT_EQ(at(o, t).anchorX, 0.4f);
        }
        const StepRecord& low = at(o, 3);
        ASSERT_EQ(low.attacks.size(), 1u);
        EXPECT_EQ(low.attacks[0].offsetX, 120);
        EXPECT_EQ(low.attacks[0].offsetY, 120);
        EXPECT_EQ(low.attacks[0].expiry, low.frame + 2);
        if (k.secondBox) {
            const StepRecord& high = at(o, 13);
            // Earlier boxes may still be live at step 13, so the newest is read from the back of
            // the list.
            ASSERT_FALSE(high.attacks.empty());
            EXPECT_EQ(high.attacks.back().offsetY, 200);
            EXPECT_EQ(high.attacks.back().halfHeight, 200);
        }
        removeObj(o);
        clearHitBoxes();
    }
}

TEST_F(Portabello, TheSpinCannotBeStaggered) {
    Obj* o = don(500);
    enter(o, 1977);
    run(o, 5);
    // With both fields at 0 a hit has no reaction state to send the boss to. The brain has to
    // restore them afterwards, or the boss would stay beyond stagger after its first spin.
    EXPECT_EQ(o->hurtState, 0);
    EXPECT_EQ(o->knockdownState, 0);
}

TEST_F(Portabello, RushSteps) {
    // The length of the warning at ratio 1. The slide, the blow and the end of the move are
    // counted from it.
    int w = 40;
    Obj* o = don(500);
    o->facing = 1;
    enter(o, 1982);
    run(o, w + 20);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + w);
    EXPECT_EQ(at(o, 9).picture, "bossportabelloattack3.png");
    for (int t : {8, 32}) EXPECT_EQ(at(o, t).attacks.size(), 1u) << t;
    EXPECT_TRUE(at(o, 20).attacks.empty());
    // It stands still through the warning, then slides 25 on step 40 and 22.5 on step 41, nine
    // tenths of the step before.
    EXPECT_FLOAT_EQ(at(o, w - 1).x, 500);
    EXPECT_EQ(at(o, w).picture, "bossportabelloattack8.png");
    EXPECT_FLOAT_EQ(at(o, w).x, 525);
    EXPECT_FLOAT_EQ(at(o, w + 1).x, 525 + 22.5f);
    const StepRecord& hit = at(o, w + 5);
    EXPECT_EQ(hit.picture, "bossportabelloattack9.png");
    ASSERT_EQ(hit.attacks.size(), 1u);
    EXPECT_EQ(hit.attacks[0].offsetX, 160);
    EXPECT_EQ(hit.attacks[0].halfHeight, 40);
    EXPECT_EQ(hit.attacks[0].expiry, hit.frame + 10);
    // The last step has only just entered 1975, so the brain has not given the reaction back yet.
    EXPECT_EQ(o->hurtState, 0);
    EXPECT_EQ(at(o, w + 19).state, 1982);
    EXPECT_EQ(at(o, w + 20).state, 1975);
}

TEST_F(Portabello, TheRushStopsAtALedgeOnItsOwnGround) {
    eraseMap(560, 0, 1000, FLOOR_Y);
    paintMap(560, 0, 1000, FLOOR_Y - 160, CELL_SOLID); // a drop of 160
    Obj* o = don(500);
    o->facing = 1;
    enter(o, 1982);
    run(o, 60);
    // Unchecked, the slide would go 525, 547.5, 567.75 and pass the edge at 560 on its third step.
    // Checking y as well shows that the boss does not step down to the lower floor.
    for (const StepRecord& r : steps(o)) {
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y) << r.t;
        EXPECT_LT(r.x, 560) << r.t;
    }
}

TEST_F(Portabello, TheLeapAimsAtTheTargetItselfAndRestsAfterLanding) {
    Obj* o = don(500);
    dummy->y = FLOOR_Y + 120; // on a ledge above
    // The landing spot is spread around the dummy at 900: r runs from 0 to 199, so lx lies between
    // 800 and 999. It is read before the first step, which spends the draw.
    int r = peek(o, 200);
    enter(o, 1976);
    const StepRecord* end = runUntilLeaves(o, 400);
    const StepRecord& s1 = at(o, 1);
    int lx = int(800 + r);
    EXPECT_TRUE(s1.played("bossportabellojump.mp3"));
    EXPECT_EQ(s1.picture, "bossportabellojump.png");
    EXPECT_EQ(s1.invulnUntil, s1.frame + 60);
    // The flight is planned for 60 steps. With r = 100, lx is 900 and vx is 400 / 60 = 6.67, where
    // whole-number division would give 6.
    EXPECT_FLOAT_EQ(s1.vx, (float(lx) - 500) / 60) << "real division";
    // 120 / 60 covers the difference in height, and 15 is half of 0.5 * 60, which offsets gravity
    // over the flight. The move comes before gravity is taken off, so y has risen by the full 17
    // while vy already reads 16.5.
    EXPECT_FLOAT_EQ(s1.vy, 120.0f / 60 + 15 - 0.5f);
    EXPECT_FLOAT_EQ(s1.y, FLOOR_Y + 17);
    const StepRecord& air = at(o, 30);
    EXPECT_EQ(air.picture, "bossportabellojumpattack0.png");
    ASSERT_EQ(air.attacks.size(), 1u);
    EXPECT_EQ(air.attacks[0].expiry, air.frame + 50);
    EXPECT_EQ(at(o, 35).picture, "bossportabellojumpattack1.png");
    // The landing step is searched for because the target is 120 above the floor the boss comes
    // down on, so the flight lasts longer than the planned 60 steps.
    int landed = 0;
    for (const StepRecord& k : steps(o))
        if (k.state == 1976 && k.y == FLOOR_Y && k.vx == 0) {
            landed = k.t;
            break;
        }
    ASSERT_GT(landed, 30);
    const StepRecord& land = at(o, landed);
    // The air box made at step 30 is good until step 80. The boss comes down sooner, so the
    // landing must take that box away or two would be live here.
    ASSERT_EQ(land.attacks.size(), 1u) << "the air box ends with the landing";
    EXPECT_EQ(land.attacks[0].offsetX, 2);
    EXPECT_EQ(land.attacks[0].offsetY, 40);
    EXPECT_EQ(land.attacks[0].halfWidth, 200);
    EXPECT_EQ(land.attacks[0].expiry, land.frame + 5);
    EXPECT_FLOAT_EQ(screenShakeY, 10);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->t, landed + 20) << "it rests 21 steps on the ground";
    EXPECT_EQ(end->state, 1975);
    dummy->y = FLOOR_Y;
}

TEST_F(Portabello, TheHopIsShortAndHasNoAirBox) {
    Obj* o = don(500);
    o->facing = 1;
    enter(o, 1981);
    runUntilLeaves(o, 400);
    const StepRecord& s1 = at(o, 1);
    EXPECT_EQ(s1.invulnUntil, s1.frame + 30);
    // A hop covers 50 in 30 steps, half the leap's flight time, and its 7.5 is again half of 0.5 *
    // 30.
    EXPECT_FLOAT_EQ(s1.vx, 50.0f / 30);
    EXPECT_FLOAT_EQ(s1.vy, 0 + 7.5f - 0.5f);
    // Step 15 is the middle of the planned flight, the point at which the leap already has its
    // box.
    EXPECT_TRUE(at(o, 15).attacks.empty());
    EXPECT_EQ(at(o, 20).picture, "bossportabellojumpattack1.png");
}

TEST_F(Portabello, ALeapIntoAWallGivesUpOnTheFloor) {
    paintMap(580, FLOOR_Y, 40, 2000, CELL_SOLID);
    Obj* o = don(500);
    enter(o, 1976);
    const StepRecord* end = runUntilLeaves(o, 700);
    ASSERT_NE(end, nullptr);
    // vx lies between 300 / 60 = 5 and 499 / 60 = 8.3, so the wall 80 away is met within 16 steps.
    // The boss is still climbing then, so ending at floor height shows that giving up puts it down
    // and does not leave it in the air.
    EXPECT_LT(end->t, 30);
    EXPECT_EQ(end->state, 1975);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
}

TEST_F(Portabello, BeingHurtDropsABomb) {
    Obj* o = don(500);
    // Read before 1980 is entered, because the step below spends this draw. Taking 10 off lets the
    // bomb go to either side.
    float vx = peekDraw(o, 20) - 10;
    enter(o, 1980);
    const StepRecord& r = stepObj(o);
    // State 1980 lasts a single step: it drops the bomb and hands over to the ordinary hurt state.
    EXPECT_EQ(r.state, OBJSTATE_HURT);
    Obj* b = nullptr;
    for (Obj* m : r.made)
        if (m->kind == 1979) b = m;
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->x, 500);
    EXPECT_FLOAT_EQ(b->y, FLOOR_Y + 320);
    EXPECT_FLOAT_EQ(b->vx, vx);
    EXPECT_FLOAT_EQ(b->vy, 4);
    EXPECT_FLOAT_EQ(b->scale, 2.5f);
    EXPECT_FLOAT_EQ(b->speed, 0.4f);
    EXPECT_TRUE(b->side);
    EXPECT_FLOAT_EQ(b->damage, 20);
}

TEST_F(Portabello, ABombFallsBurstsOnTheGroundAndGoes) {
    Obj* b = spawnObj("bossportabellobomb0.png", 500, FLOOR_Y + 100, 1979, 0, getNextID());
    b->scale = 2.5f;
    b->facing = 1;
    b->side = true;
    b->speed = 0.4f;
    // Spawned directly, the bomb has been given no sideways speed, so its first step picks one: 8
    // plus a draw, positive here with facing 1.
    float vx = peekDraw(b, 8) + 8;
    history[b].clear();
    const StepRecord& s1 = stepObj(b);
    EXPECT_FLOAT_EQ(s1.vx, vx) << "made without a throw: the fallback throw";
    EXPECT_FLOAT_EQ(b->speed, 0.9f);
    const StepRecord* burst = nullptr;
    // The limit of 200 and the sprite test end the loop if the bomb does not burst or is removed
    // first. burst then stays null and the assertion below reports it.
    for (int i = 0; i < 200 && b->sprite && !burst; ++i) {
        const StepRecord& r = stepObj(b);
        if (!r.attacks.empty()) burst = &r;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->attacks[0].halfWidth, 50);
    EXPECT_EQ(burst->attacks[0].halfHeight, 25);
    bool smoke = false;
    for (Obj* m : burst->made) smoke = smoke || (m->sprite && m->sprite->getTextureName() == "fxsmokeyellow.png");
    EXPECT_TRUE(smoke);
    EXPECT_TRUE(stepObj(b).removed) << "gone on the step after";
}

// ---- the reserve-boss wait ----

class ReserveWait : public Portabello {
protected:
    // The history is cleared after the change to 1995, so steps(o) holds the waiting steps alone.
    Obj* reserve(float x) {
        Obj* o = don(x);
        setObjState(o, 1995);
        o->spawnFrame = 1; // the object pass skips objects that never spawned
        history[o].clear();
        return o;
    }
    // Runs one frame for the whole set of objects in the game's own order, where stepObj moves a
    // single object.
    void pass() {
        frameCount += 1;
        doObjectPass();
    }
};

TEST_F(ReserveWait, StaysHiddenWhileABossLivesThenTakesTheBar) {
    Obj* boss = foe("enemygrunt", 1101, 300); // a miniboss still standing
    boss->isMiniboss = true;
    Obj* mini = foe("enemygrunt", 1101, 350); // and one already down
    mini->isMiniboss = true;
    mini->hp = 0;
    Obj* o = reserve(600);
    run(o, 10);
    for (const StepRecord& r : steps(o)) {
        EXPECT_EQ(r.state, 1995);
        EXPECT_EQ(r.opacity, 0);
        EXPECT_EQ(r.invulnUntil, r.frame + 2);
    }
    // Hit points at 0 are enough to end the wait; the old boss need not be removed first.
    boss->hp = 0;
    const StepRecord& w = stepObj(o);
    EXPECT_EQ(w.state, OBJSTATE_BOSSINTRO);
    EXPECT_EQ(w.opacity, 255);
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(o->isMiniboss);
    EXPECT_FALSE(mini->isMiniboss) << "only the woken one is a miniboss";
    EXPECT_FALSE(boss->isMiniboss);
    EXPECT_EQ(o->spawnFrame, w.frame);
    // Checked first, so that the comparison below cannot pass with both sides at 0.
    EXPECT_GT(getBossMaxHP(), 0);
    EXPECT_FLOAT_EQ(getBossMaxHP(), o->maxHp) << "the bar's maximum is its own";
}

TEST_F(ReserveWait, WithoutAnyPartnerItWakesAtOnce) {
    // The boss is alone in both rounds. If it counted itself among the living bosses, the flagged
    // one would wait without end.
    for (bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        Obj* o = reserve(600);
        o->isBoss = flagged; // its own hit points hold nothing up
        EXPECT_EQ(stepObj(o).state, OBJSTATE_BOSSINTRO);
        removeObj(o);
    }
}

TEST_F(ReserveWait, TwoWaitingWakeOneAtATimeInTheObjectPassOrder) {
    Obj* a = reserve(600);
    Obj* b = reserve(700);
    // a wakes during this pass and is a living miniboss by the time b has its turn, so b already
    // finds a partner. If the flag were set any later, both could wake in the same frame.
    pass();
    EXPECT_EQ(a->state, OBJSTATE_BOSSINTRO) << "the first put in wakes first";
    EXPECT_TRUE(a->isMiniboss);
    EXPECT_EQ(b->state, 1995) << "the second waits for the first";
    EXPECT_FALSE(b->isMiniboss);
    for (int i = 0; i < 5; ++i) pass();
    EXPECT_EQ(b->state, 1995);
    // a stays in the object list with no hit points left. b wakes all the same and takes the
    // miniboss flag from it.
    a->hp = 0;
    pass();
    EXPECT_NE(b->state, 1995);
    EXPECT_TRUE(b->isMiniboss);
    EXPECT_FALSE(a->isMiniboss);
}
