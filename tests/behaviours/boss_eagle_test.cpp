// The eagle stepped on a flat floor: its stance pictures, missile dodge, anti-air and
// distance choices, the destination it walks to, its lift intro, and the borrowed hero
// and fighter states run on the eagle while the local player is left alone.
#include "hero_skill_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/play.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "progress/stats.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

// KIND_EAGLE is both the object's kind and the number of its brain state, so a test that expects
// KIND_EAGLE as the state expects that no move was chosen, or that one has ended.
enum { KIND_EAGLE = 1721, STATE_LIFT = 1722 };

// These build the roll conditions that the tables list in the order of the draws. A template
// without captures is a plain function, so it fits bool (*)(int): {under<70>, atLeast<40>} asks
// for a first roll of 69 or less, then one of 40 or more.
bool below(int r, int n) { return r < n; }
template <int N> bool under(int r) { return below(r, N); }
template <int N> bool atLeast(int r) { return !below(r, N); }

} // namespace

// Fixture for the eagle tests. eagle() makes a boss with nowhere to walk, brainAt() sets the clock
// of its brain, missile() gives it something to dodge, and the tests then step it by hand and read
// the StepRecord of that step.
class EagleBoss : public HeroSkillWorld {
protected:
    // The base goes first, so the stage number and the emptied map are laid over its setup.
    // targetX is kept because the borrowed-states test writes its own value there.
    void SetUp() override {
        HeroSkillWorld::SetUp();
        currentStageID = 7;
        tempMap.removeAll();
        savedTargetX = targetX;
    }
    // Clears what the tests leave in globals, such as the walls in tempMap and the line the lift
    // intro puts in runningMsg, before the base takes its own world down.
    void TearDown() override {
        tempMap.removeAll();
        runningMsg.clear();
        targetX = savedTargetX;
        HeroSkillWorld::TearDown();
    }
    // With a thinkInterval of 10, t = 1, 11 and 21 are think steps and t = 12 is not. destX starts
    // at x, so the eagle stands still until a test or its brain gives it another spot.
    Obj* eagle(float x = 1000) {
        Obj* o = foe("bosseagle", KIND_EAGLE, x);
        o->thinkInterval = 10;
        o->walkSpeed = 5;
        o->level = 0;
        o->destX = x;
        return o;
    }
    // Puts the eagle in its brain so that its coming step has t = t.
    void brainAt(Obj* o, int t) {
        enter(o, KIND_EAGLE);
        // Must follow enter(), as it backdates the state just entered: t = 11 puts the start 10
        // frames back, t = 1 leaves it at the current frame.
        o->stateFrame = frameCount - (t - 1);
    }
    // A heroes' missile closing in on the eagle from (dx, dy).
    Obj* missile(Obj* o, float dx, float dy) {
        Obj* m = spawnObj("char1ball0.png", int(o->x + dx), int(o->y + dy), 9998, 0, "ball");
        m->isMissile = true;
        m->side = false;
        // The sign makes it fly towards the eagle: from dx = 200 it moves at -10, from the left at
        // +10.
        m->vx = dx > 0 ? -10.0f : 10.0f;
        return m;
    }
    int savedTargetX = 0;
};

// The stance turns on the distance: 499 gives the guarding crawl, 500 the walk. t = 5 and 6 lie
// between think steps, so no choice can replace the picture.
TEST_F(EagleBoss, StancePicturesAndNoTargetNoMove) {
    Obj* o = eagle(1000);
    dummy->x = 1499;
    brainAt(o, 5);
    const StepRecord& r = stepObj(o);
    EXPECT_TRUE(o->guarding);
    // The picture number comes from the position, not from time: 1000 / 10 + 2000 = 2100, and 2100
    // % 6 = 0. The walk below divides as integers, 66 + 2000 = 2066, and 2066 % 8 = 2.
    EXPECT_EQ(r.picture, "bosseaglecrawl" + std::to_string(int(1000 / 10 + 2000) % 6) + ".png");
    dummy->x = 1500;
    EXPECT_EQ(stepObj(o).picture, "bosseaglewalk" + std::to_string(int(1000 / 15 + 2000) % 8) + ".png");
    // No target, or one beaten: neither a choice nor a step.
    for (bool beaten : {false, true}) {
        Obj* e = eagle(1000);
        // A spot 300 away gives it a reason to walk, so standing still for 30 steps shows that the
        // missing target holds it back.
        e->destX = 1300;
        if (beaten) dummy->hp = 0;
        else e->targetID.clear();
        // An unmoved cursor shows that no roll was drawn at all, which the state alone could not
        // tell from rolls that failed.
        int cursor = e->rndCursor;
        brainAt(e, 1);
        run(e, 30);
        EXPECT_FLOAT_EQ(e->x, 1000);
        EXPECT_EQ(e->state, KIND_EAGLE);
        EXPECT_EQ(e->rndCursor, cursor);
        removeObj(e);
        dummy->hp = 1000;
    }
}

// The first roll, under 70, decides whether it dodges; the next ones pick the move. With 50 and
// then 45 it passes the pounce (under 40) and draws a third roll, where 60 gives 224 and 80 gives
// 1709.
TEST_F(EagleBoss, DodgesAMissileOnAThinkStep) {
    struct Case { std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        {{under<70>, under<40>}, OBJSTATE_POUNCE},
        {{under<70>, atLeast<40>, under<70>}, 224},
        {{under<70>, atLeast<40>, atLeast<70>}, 1709},
    };
    for (const Case& k : cases) {
        Obj* o = eagle(1000);
        dummy->x = 3000; // nothing else to choose
        Obj* m = missile(o, 200, 50);
        brainAt(o, 11);
        cueRolls(o, k.rolls);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        removeObj(m);
        removeObj(o);
    }
    // Too far, a failed roll or no think step: it walks on.
    struct Far { float dx, dy; int t; bool roll; };
    // Each row spoils a single condition: the distance ahead, the height, the think step or the
    // first roll.
    for (const Far& k : {Far{300, 0, 11, true}, Far{200, 150, 11, true}, Far{200, 0, 12, true}, Far{200, 0, 11, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " t " + std::to_string(k.t));
        Obj* o = eagle(1000);
        dummy->x = 3000;
        Obj* m = missile(o, k.dx, k.dy);
        brainAt(o, k.t);
        // Winning rolls are cued even where no dodge may come, so that staying in the brain is due
        // to the distance or the clock and not to the dice.
        if (k.roll) cueRolls(o, {under<70>, under<40>});
        else cueRolls(o, {atLeast<70>});
        EXPECT_EQ(stepObj(o).state, KIND_EAGLE);
        removeObj(m);
        removeObj(o);
    }
}

// With the target 100 ahead and 200 up, a first roll under 40 starts the anti-air choice. The
// second under 40 gives 1470, otherwise a third splits 225 from the pounce at 50.
TEST_F(EagleBoss, AntiAirAgainstATargetAbove) {
    struct Case { std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        {{under<40>, under<40>}, 1470},
        {{under<40>, atLeast<40>, under<50>}, 225},
        {{under<40>, atLeast<40>, atLeast<50>}, OBJSTATE_POUNCE},
    };
    for (const Case& k : cases) {
        Obj* o = eagle(1000);
        dummy->x = 1100;
        dummy->y = FLOOR_Y + 200;
        brainAt(o, 11); // a think step that renews no destination
        cueRolls(o, k.rolls);
        EXPECT_EQ(stepObj(o).state, k.state);
        EXPECT_FLOAT_EQ(o->facing, 1);
        removeObj(o);
    }
}

// The rows are tried in order, and a row draws its roll only if the target's distance is in its
// window. At 300, for example, 1470 and 225 draw nothing: the first roll belongs to 224 (under
// 50), the next to the pounce (under 25).
TEST_F(EagleBoss, DistanceTableFirstRowThatHoldsAndRollsWins) {
    struct Case { float dx; std::vector<bool (*)(int)> rolls; int state; float facing; };
    const Case cases[] = {
        {200, {under<30>}, 1470, 1},
        {100, {atLeast<30>, under<30>}, 225, 1},
        {200, {atLeast<30>, under<50>}, 224, 1},
        {300, {atLeast<50>, under<25>}, OBJSTATE_POUNCE, 1},
        {300, {atLeast<50>, atLeast<25>, under<25>}, 1707, 1},
        {300, {atLeast<50>, atLeast<25>, atLeast<25>, under<18>}, 1634, 1},
        {450, {atLeast<50>, under<11>}, 1709, -1}, // it turns about and flips away
        {550, {atLeast<50>, under<11>}, 1709, 1},
        {-550, {atLeast<50>, under<11>}, 1709, -1},
        {550, {atLeast<50>, atLeast<11>}, KIND_EAGLE, 1},
        {650, {}, KIND_EAGLE, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " -> " + std::to_string(k.state));
        Obj* o = eagle(1000);
        dummy->x = 1000 + k.dx;
        brainAt(o, 11);
        if (!k.rolls.empty()) cueRolls(o, k.rolls);
        // Read after the rolls are cued, so that the difference below counts the draws of this one
        // step. A dx of 650 must leave it unchanged.
        int cursor = o->rndCursor;
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        EXPECT_FLOAT_EQ(o->facing, k.facing);
        EXPECT_EQ(o->rndCursor - cursor, int(k.rolls.size())) << "a roll only where the distance holds";
        removeObj(o);
    }
}

TEST_F(EagleBoss, DestinationRenewedOnlyAtTheCommonMultiple) {
    Obj* o = eagle(1000);
    o->thinkInterval = 6;
    dummy->x = 1700; // beyond every window: only the destination draws
    brainAt(o, 1);
    std::vector<int> renewed;
    float last = o->destX;
    // Held in place, the eagle stays 700 from its target for all 200 steps and cannot walk into a
    // window that would draw rolls of its own.
    o->walkSpeed = 0;
    for (int i = 0; i < 200; ++i) {
        // The coming roll is looked at before the step. If the step uses it, the new spot is draw
        // + 50 short of the target: 0 gives 1650, 399 gives 1251.
        int draw = peek(o, 400);
        int cursor = o->rndCursor;
        const StepRecord& r = stepObj(o);
        if (o->rndCursor != cursor) {
            renewed.push_back(r.t);
            EXPECT_FLOAT_EQ(o->destX, 1700 - float(draw + 50));
        } else {
            EXPECT_FLOAT_EQ(o->destX, last);
        }
        last = o->destX;
    }
    EXPECT_EQ(renewed, (std::vector<int>{1, 61, 121, 181}));
}

// Ten steps of 5 bring it from 1000 to 950. Twenty more could reach 850, but it halts at 905,
// since the 5 that are left are no more than one step.
TEST_F(EagleBoss, WalksToItsSpotKeepingItsFacingAndStopsAtWalls) {
    Obj* o = eagle(1000);
    dummy->x = 1200;
    dummy->y = FLOOR_Y + 301; // too high for decisions
    o->facing = 1;
    o->destX = 900;
    brainAt(o, 1);
    run(o, 10);
    EXPECT_FLOAT_EQ(o->x, 950) << "it backs away, five a step";
    EXPECT_FLOAT_EQ(o->facing, 1);
    run(o, 20);
    EXPECT_FLOAT_EQ(o->x, 905) << "it stops within a step of its spot";
    o->destX = 1100;
    // The wall covers 940 to 980, between the eagle at 905 and its new spot at 1100, so it has to
    // stop short of 940.
    paintMap(940, FLOOR_Y, 40, 200, CELL_SOLID);
    run(o, 20);
    EXPECT_LT(o->x, 940);
    EXPECT_GE(o->x, 920);
}

TEST_F(EagleBoss, LiftIntroRisesInvulnerableFacingLeft) {
    Obj* o = eagle(1000);
    o->spawnY = FLOOR_Y;
    // Turned right on purpose: the scaleX of -1 checked on each lift step must then come from the
    // intro itself.
    o->facing = 1;
    enter(o, STATE_LIFT);
    // The lift waits 450 under the floor until t = 120, then rises 1 a step: 449 under at t = 121
    // and level at t = 570. The brain takes over one step later.
    const StepRecord* end = runUntilLeaves(o, 700);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 571);
    EXPECT_EQ(end->state, KIND_EAGLE);
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.picture, "bosseagleintro0.png");
    EXPECT_FLOAT_EQ(r1.y, FLOOR_Y - 450);
    ASSERT_TRUE(o->weaponSprite);
    EXPECT_EQ(o->weaponSprite->getTextureName(), "bg7lift1.png");
    EXPECT_FLOAT_EQ(o->weaponSprite->getScaleX(), 2);
    EXPECT_EQ(o->weaponSprite->getZOrder(), 19);
    EXPECT_FLOAT_EQ(o->weaponSprite->getAnchorPoint().y, 0.94f);
    EXPECT_FLOAT_EQ(o->weaponSprite->getPositionY(), -500) << "parked off screen by the state change";
    for (const StepRecord& r : steps(o)) {
        if (r.state != STATE_LIFT) continue;
        // Renewed on every lift step to 30 frames ahead, so the protection has no gap during the
        // ride.
        EXPECT_EQ(r.invulnUntil, r.frame + 30) << r.t;
        EXPECT_FLOAT_EQ(r.scaleX, -1) << r.t;
    }
    EXPECT_FLOAT_EQ(at(o, 120).y, FLOOR_Y - 450);
    EXPECT_FLOAT_EQ(at(o, 121).y, FLOOR_Y - 449);
    EXPECT_TRUE(at(o, 120).played("bosseagleintro.mp3"));
    EXPECT_EQ(runningMsg, "EAGLE> you should not have come here");
    EXPECT_FLOAT_EQ(at(o, 570).y, FLOOR_Y);
    EXPECT_EQ(at(o, 570).picture, "bosseaglewalk0.png");
    EXPECT_EQ(at(o, 569).picture, "bosseagleintro0.png");
}

TEST_F(EagleBoss, BorrowedStatesRunOnTheEagleAndLeaveTheLocalPlayerAlone) {
    Obj* local = heroAt(1, 3);
    // The local hero stands far off with unusual values, as do the block frames and targetX. A
    // borrowed state that writes to the player's data instead of the eagle's shows up as a changed
    // number.
    local->x = 5000;
    local->hp = 77;
    local->maxHp = 100;
    int savedMyLevel = myLevel;
    myLevel = 3;
    blockCmdFrame = 555;
    blockCmdFrameAir = 444;
    targetX = 4321;
    int localFrame = local->stateFrame;
    struct Case { int state; const char* picture; int within; };
    const Case cases[] = {
        {224, "bosseaglefireball0.png", 60},  {225, "bosseagledragon0.png", 200},
        {1470, "bosseagleattack0.png", 40},   {1634, "bosseaglehurricane0.png", 200},
        {OBJSTATE_POUNCE, "", 200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = eagle(1000);
        o->baseDamage = 12;
        enter(o, k.state);
        const StepRecord* end = runUntilLeaves(o, k.within);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->state, KIND_EAGLE) << "back to its brain";
        // The pounce has an empty picture in the table, which means its first picture is not
        // checked.
        if (*k.picture) {
            EXPECT_EQ(at(o, 1).picture, k.picture);
        }
        for (const StepRecord& r : steps(o))
            for (Obj* m : r.made) {
                if (m->kind != 1022) continue;
                EXPECT_TRUE(m->side) << "its fireball flies for the enemy side";
                EXPECT_FLOAT_EQ(m->baseDamage, 12);
            }
        // The global player pointer must name the local hero again once the eagle's move is over.
        EXPECT_EQ(player, local);
        EXPECT_FLOAT_EQ(local->hp, 77);
        EXPECT_EQ(local->level, 3);
        EXPECT_EQ(myLevel, 3);
        EXPECT_EQ(local->state, 201);
        EXPECT_EQ(local->stateFrame, localFrame);
        EXPECT_FLOAT_EQ(local->x, 5000);
        EXPECT_EQ(blockCmdFrame, 555);
        EXPECT_EQ(blockCmdFrameAir, 444);
        EXPECT_EQ(targetX, 4321);
        EXPECT_FALSE(objCharge);
        removeObj(o);
    }
    // The fixture's own TearDown does not put myLevel back, so the test does it here.
    myLevel = savedMyLevel;
}

// Each move runs twice, first over open floor to learn when it lands, then towards a wall. Facing
// and random cursor are the same in both runs, so an earlier end is due to the wall.
TEST_F(EagleBoss, AirMovesEndAtAWallOrAfter600StepsBackOnTheFloor) {
    struct Case { int state; int wallAhead; };
    for (const Case& k : {Case{225, 20}, Case{1634, 40}, Case{OBJSTATE_POUNCE, 40}}) {
        SCOPED_TRACE(k.state);
        Obj* open = eagle(3000);
        open->facing = 1;
        open->rndCursor = 0;
        enter(open, k.state);
        const StepRecord* landed = runUntilLeaves(open, 700);
        ASSERT_TRUE(landed);
        int landsAt = landed->t;
        removeObj(open);
        Obj* o = eagle(1000);
        o->facing = 1;
        o->rndCursor = 0;
        paintMap(1000 + k.wallAhead, FLOOR_Y, 40, 600, CELL_SOLID);
        enter(o, k.state);
        const StepRecord* end = runUntilLeaves(o, 700);
        ASSERT_TRUE(end);
        EXPECT_LT(end->t, landsAt) << "it ends where it meets the wall";
        EXPECT_EQ(end->state, KIND_EAGLE) << "back to its brain";
        EXPECT_FLOAT_EQ(end->y, FLOOR_Y) << "on the floor under it";
        EXPECT_LT(end->x, 1000 + k.wallAhead);
        // Without this check a move that ended before leaving the floor would pass the tests
        // above.
        bool airborne = false;
        for (const StepRecord& r : steps(o)) airborne |= r.y > FLOOR_Y + 1;
        EXPECT_TRUE(airborne);
        eraseMap(1000 + k.wallAhead, FLOOR_Y, 40, 600);
        removeObj(o);
    }
    // Airborne on and on: the move gives up at 600 steps.
    Obj* o = eagle(1000);
    enter(o, OBJSTATE_POUNCE);
    o->stateFrame = frameCount - 596; // its coming step has t = 597, high above the floor
    o->y = 5000;
    // Without speed at a height of 5000 it cannot fall to the floor in the four steps from 597 to
    // 600, so only the step limit can end the move.
    o->vy = 0;
    o->vx = 0;
    const StepRecord* end = runUntilLeaves(o, 10);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 600);
    EXPECT_EQ(end->state, KIND_EAGLE);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
    // A hero's own move is left as it is: it lands as before.
    Obj* h = heroAt(1, 30);
    h->x = 2000;
    h->facing = 1;
    // The same kind of wall, 40 ahead, that cuts the eagle's move short must not end the hero's.
    paintMap(2040, FLOOR_Y, 40, 600, CELL_SOLID);
    enter(h, 225);
    const StepRecord* landed = runUntilLeaves(h, 200);
    ASSERT_TRUE(landed);
    EXPECT_GE(landed->t, 21) << "the hero's fist ends on landing only";
}
