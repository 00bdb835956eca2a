// The raven as a boss on a flat floor: the mode roll, the three mode brains (the cheap
// opening, missile answers, each row of the three rule tables with its p / q / r picks,
// the walk), the hop into the air shot, the low sweep and its switch to the charge, the
// charge and grab it shares with Jon Jacob, and the grab and throw with every way it
// ends.
#include "behaviour_world.h"
#include "boss_stage.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include <cmath>
#include <set>

namespace {

// Puts a raven and a target dummy on a flat floor, enters one state at a chosen step, fixes the
// coming random draws and compares the record of the steps that follow. RAVEN is both the boss's
// kind and the state that rolls one of three brains, DEFENCE, ATTACK or CHEAP; the brain is kept
// in idleState, and moves go back to it when they end. Draws are read through the raven's
// rndCursor, which wraps at 100, so how far it moved shows how many rolls a step made. The dummy,
// the map and some globals are shared between the cases of a loop, which is why they are set again
// or restored.
enum {
    RAVEN = 2110,
    DEFENCE = 2111,
    ATTACK = 2112,
    CHEAP = 2114,
    HOP = 2117,
    SWEEP = 2119,
    GRABTHROW = 2120,
    CHARGE = 2037,
};

} // namespace

class Raven : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    void TearDown() override {
        // Cleared so that a hold cut short in one test leaves nothing behind for the next.
        blockCmdFrame = 0;
        BehaviourWorld::TearDown();
    }
    // A spawner's id, so its messages may name it to the peers.
    Obj* raven(float x = 500) {
        Obj* o = foe("char6", RAVEN, x, "a1_1");
        // The expected numbers below rest on these values: decisions fall on steps such as 11 and
        // 21, a walking step covers 10, offsets are multiplied by 1.5, and a throw takes 40 hp.
        o->thinkInterval = 10;
        o->scale = 1.5f;
        o->walkSpeed = 10;
        o->baseDamage = 40;
        return o;
    }
    // The raven in a mode brain whose next change is far off, at step t of it.
    Obj* inMode(int mode, int t, float x = 500) {
        Obj* o = raven(x);
        // idleState must name the same brain, because it is where a finished move returns to. The
        // far nextActionFrame keeps the mode roll out of the test.
        o->idleState = mode;
        o->nextActionFrame = frameCount + 5000;
        enterAt(o, mode, t);
        return o;
    }
    // A wall right behind a raven that faces right: from x - 80 to x - 20.
    static void wallBehind(const Obj* o) { paintMap(int(o->x) - 80, FLOOR_Y, 60, 200, CELL_SOLID); }
};

TEST_F(Raven, TheModeRollPicksOnlyTheThreeBrains) {
    // Going through all 100 cursor positions covers the whole random table, so no draw can lead to
    // a fourth state.
    for (int cursor = 0; cursor < 100; ++cursor) {
        SCOPED_TRACE(cursor);
        Obj* o = raven();
        o->rndCursor = cursor;
        // Looks at the draw the coming step will take without using it up. The range 0 to 74 is
        // cut into thirds: 24 gives DEFENCE, 25 gives ATTACK, 50 gives CHEAP.
        int r = peek(o, 75);
        int want = r < 25 ? DEFENCE : r < 50 ? ATTACK : CHEAP;
        const char* line = r < 25 ? "defence mode" : r < 50 ? "attack mode" : "cheap mode";
        enter(o, RAVEN);
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, want);
        EXPECT_EQ(o->idleState, want);
        // The brain chosen here holds for 900 steps before the next roll.
        EXPECT_EQ(o->nextActionFrame, s.frame + 900);
        EXPECT_NE(std::find(s.logs.begin(), s.logs.end(), line), s.logs.end());
        removeObj(o);
    }
}

TEST_F(Raven, WithoutALiveTargetTheBrainsOnlyShowTheirGait) {
    for (int mode : {DEFENCE, ATTACK, CHEAP}) {
        SCOPED_TRACE(mode);
        Obj* o = inMode(mode, 1);
        o->nextActionFrame = 0; // even an overdue mode change waits
        dummy->hp = 0;
        // An unmoved cursor after 25 steps proves that nothing was rolled, although steps 11 and
        // 21 would be decisions with a live target.
        int cursor = o->rndCursor;
        run(o, 25);
        EXPECT_EQ(o->state, mode);
        EXPECT_EQ(o->rndCursor, cursor);
        EXPECT_FALSE(o->guarding);
        EXPECT_FLOAT_EQ(o->x, 500);
        // The picture follows from x, not from time, so it stands still with the raven. At x 500
        // the crawl gives int(50 + 2000) % 6 = 4 and the walk int(33.3 + 2000) % 8 = 1.
        std::string gait = mode == DEFENCE ? formatText("char6crawl%d.png", int(500 / 10.0f + 2000) % 6)
                                           : formatText("char6walk%d.png", int(500 / 15.0f + 2000) % 8);
        EXPECT_EQ(at(o, 25).picture, gait);
        // The dummy is shared, so it is revived for the next mode.
        dummy->hp = 1000;
        removeObj(o);
    }
}

TEST_F(Raven, After900StepsTheBrainRollsAgainOnlyDefenceTellingThePeers) {
    bool wasMulti = isMultiPlayer;
    isMultiPlayer = true;
    for (int mode : {DEFENCE, ATTACK, CHEAP}) {
        SCOPED_TRACE(mode);
        Obj* o = inMode(mode, 2);
        o->replicated = true; // a boss every peer runs
        targetAt(o, 2000, 0);
        o->nextActionFrame = frameCount; // passed in the coming step
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, RAVEN);
        // All three brains go back to the roll, but a message for the peers is expected from
        // DEFENCE alone.
        EXPECT_EQ(s.messages.empty(), mode != DEFENCE);
        removeObj(o);
    }
    isMultiPlayer = wasMulti;
}

TEST_F(Raven, CheapModeOpensEveryReturnWithTheCloseGrabOrTheDemonFist) {
    struct Case {
        const char* what;
        float dx, dy;
        bool invulnerable, protectedFromGrabs, remotePlayer;
        Draws draws;
        int state;
    };
    // The grab roll of 70 comes first, then the fist's 25. A target that is too high or a peer's
    // hero skips the grab roll altogether, while an invulnerable or just thrown one uses it up,
    // even when it passes, and then meets the fist.
    const Case cases[] = {
        {"grab", 100, 0, false, false, false, {{70, true}}, GRABTHROW},
        {"grab missed, fist", 100, 0, false, false, false, {{70, false}, {25, true}}, 225},
        {"invulnerable", 100, 0, true, false, false, {{70, true}, {25, true}}, 225},
        {"just thrown", 100, 0, false, true, false, {{70, true}, {25, true}}, 225},
        {"too high to hold", 100, 40, false, false, false, {{25, true}}, 225},
        {"a peer's hero", 100, 0, false, false, true, {{25, true}}, 225},
        {"out of the fist's reach", 250, 0, false, false, false, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = inMode(CHEAP, 1);
        targetAt(o, k.dx, k.dy);
        dummy->invulnUntil = k.invulnerable ? frameCount + 100 : 0;
        dummy->grabImmuneUntil = k.protectedFromGrabs ? frameCount + 100 : 0;
        dummy->isPlayer = k.remotePlayer;
        // A grab in an earlier case leaves the dummy grabbed, so its state is set afresh.
        dummy->state = 1101;
        cueDraws(o, k.draws);
        int cursor = o->rndCursor;
        const StepRecord& s = stepObj(o);
        // Without an opening the brain goes on to its ordinary decision and may roll further, so
        // the cursor is not compared for that row.
        if (k.state) {
            EXPECT_EQ(s.state, k.state);
            // The modulo matters when the cued draws run over the end of the table, from 99 back
            // to 0.
            EXPECT_EQ(o->rndCursor, (cursor + int(k.draws.size())) % 100);
        } else {
            EXPECT_EQ(s.state, CHEAP);
        }
        if (k.state == GRABTHROW) {
            EXPECT_EQ(dummy->state, OBJSTATE_GRABBED);
            EXPECT_EQ(dummy->grabberID, o->id);
        }
        removeObj(o);
    }
    dummy->isPlayer = false;
}

TEST_F(Raven, TheCheapOpeningIsTriedOnTheFirstStepOnly) {
    Obj* o = inMode(CHEAP, 2);
    targetAt(o, 100, 0);
    int cursor = o->rndCursor;
    stepObj(o); // t = 2: no think step, no opening
    EXPECT_EQ(o->state, CHEAP);
    EXPECT_EQ(o->rndCursor, cursor);
}

TEST_F(Raven, AKnockedDownTargetCannotBeGrabbedButDrawsTheChargeWhichSweepsIt) {
    Obj* o = inMode(CHEAP, 1);
    targetAt(o, 100, 0);
    dummy->state = OBJSTATE_KNOCKDOWN;
    dummy->grabImmuneUntil = frameCount + 200;
    // The grab roll passes but the target is protected; the fist misses; the spot is
    // picked; the knocked-down rule fires.
    cueDraws(o, {{70, true}, {25, false}, {-1, true, 300}, {20, true}});
    EXPECT_EQ(stepObj(o).state, CHARGE);
    // This is the charge's own first step: it finds the target within reach but still protected,
    // and changes to the sweep.
    EXPECT_EQ(stepObj(o).state, SWEEP);
    dummy->state = 1101;
}

TEST_F(Raven, MissileAnswersOfEachMode) {
    struct Case {
        const char* what;
        int mode;
        float mx, dx;
        Draws draws;
        int state; // 0: none, nothing more drawn
    };
    // A check that fails on distance comes before its roll: the attack row at 450 and the cheap
    // row with the target at 80 draw nothing. In the last pounce row the roll of 30 passes and is
    // used up, yet at 380 the straight jump is ruled out and the raven pounces.
    const Case cases[] = {
        {"defence shoots back", DEFENCE, 500, 600, {{80, true}}, 1633},
        {"defence jumps over", DEFENCE, 300, 600, {{80, true}}, 2115},
        {"defence, far one missed", DEFENCE, 500, 600, {{80, false}}, 0},
        {"attack kicks through", ATTACK, 300, 600, {{60, true}}, 2118},
        {"attack, too far", ATTACK, 450, 600, {}, 0},
        {"cheap jumps", CHEAP, 300, 600, {{50, true}, {40, true}}, OBJSTATE_JUMP},
        {"cheap straight up", CHEAP, 300, 600, {{50, true}, {40, false}, {30, true}}, 2115},
        {"cheap pounces", CHEAP, 300, 600, {{50, true}, {40, false}, {30, false}}, OBJSTATE_POUNCE},
        {"cheap, no straight jump past 350", CHEAP, 380, 600, {{50, true}, {40, false}, {30, true}}, OBJSTATE_POUNCE},
        {"cheap, target too close", CHEAP, 300, 80, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = inMode(k.mode, 11);
        targetAt(o, k.dx, 350); // too high for the decision block
        // The missile starts mx ahead of the raven and flies toward it at 10 a step.
        Obj* m = incomingMissile(o->x + k.mx, o->y, -10);
        cueDraws(o, k.draws);
        int cursor = o->rndCursor;
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, k.state ? k.state : k.mode);
        EXPECT_EQ(o->rndCursor, (cursor + int(k.draws.size())) % 100);
        // With no answer to the missile the raven at least puts up its guard.
        if (!k.state) { EXPECT_TRUE(o->guarding); }
        removeObj(m);
        removeObj(o);
    }
}

class RavenRules : public Raven {
protected:
    // A row of a mode's table: the target dx away (high: 200 above), the walls about, the
    // draws the step takes in order, and what is entered.
    struct RuleCase {
        const char* what;
        float dx;
        bool high;
        int wall; // 0 none, 1 right behind, 2 within the defence's probe only
        bool targetDown;
        Draws draws;
        int state; // 0: no choice, it walks
        bool turned;
    };
    // Runs each row on a new raven at step 11, a decision step, and checks three things: the state
    // entered, the number of rolls used, and the facing. The roll count also guards the order of
    // the table, since a row moved up or down would change how many draws come before the choice.
    void check(int mode, const std::vector<RuleCase>& cases) {
        for (const RuleCase& k : cases) {
            SCOPED_TRACE(k.what);
            // Clears the space above the floor, so the wall of an earlier row cannot affect this
            // one.
            eraseMap(0, FLOOR_Y, MAP_WIDTH, 400);
            Obj* o = inMode(mode, 11);
            targetAt(o, k.dx, k.high ? 200 : 0);
            if (k.wall == 1) wallBehind(o);
            // This column spans x - 110 to x - 90, beyond the wall used for case 1, so it tests
            // the far end of the probe.
            if (k.wall == 2) paintMap(int(o->x) - 110, FLOOR_Y, 20, 200, CELL_SOLID);
            dummy->state = k.targetDown ? OBJSTATE_KNOCKDOWN : 1101;
            o->facing = -1; // it turns toward the target first
            cueDraws(o, k.draws);
            int cursor = o->rndCursor;
            const StepRecord& s = stepObj(o);
            EXPECT_EQ(s.state, k.state ? k.state : mode);
            EXPECT_EQ(o->rndCursor, (cursor + int(k.draws.size())) % 100);
            // turned stands for a final facing of -1. In the row with the target at -700 that is
            // simply the side the target is on, not a turn away from it.
            EXPECT_EQ(o->facing, k.turned ? -1 : 1);
            removeObj(o);
        }
        dummy->state = 1101;
        eraseMap(0, FLOOR_Y, MAP_WIDTH, 400);
    }
};

// The first roll decides whether a row applies and later ones choose within it: overhead, 70
// passes, 40 fails and 50 passes, which gives the demon fist. At 200 the rolls are the same with
// or without a wall behind; the wall only changes the flip, 1709, into the dash, 1843.
TEST_F(RavenRules, Defence) {
    check(DEFENCE, {
        {"overhead: fists", 300, true, 0, false, {{70, true}, {40, true}}, 1470, false},
        {"overhead: demon fist", 300, true, 0, false, {{70, true}, {40, false}, {50, true}}, 225, false},
        {"overhead: dive kick", 300, true, 0, false, {{70, true}, {40, false}, {50, false}}, 2116, false},
        {"overhead: pounce", 300, true, 0, false, {{70, false}, {20, true}}, OBJSTATE_POUNCE, false},
        {"close: fists", 200, false, 0, false, {{30, true}}, 1470, false},
        {"flips away, turned about", 200, false, 0, false, {{30, false}, {20, true}}, 1709, true},
        {"dashes out of the corner", 200, false, 1, false, {{30, false}, {20, true}}, 1843, false},
        {"the probe reaches 110", 200, false, 2, false, {{30, false}, {20, true}}, 1843, false},
        {"shadow fire", 450, false, 0, false, {{20, false}, {50, true}}, 1633, false},
        {"hop", 450, false, 0, false, {{20, false}, {50, false}, {30, true}}, HOP, false},
        {"dive kick", 350, false, 0, false, {{20, false}, {50, false}, {30, false}, {25, true}}, 2116, false},
        {"low flurry", 350, false, 0, false, {{20, false}, {50, false}, {30, false}, {25, false}, {25, true}},
         OBJSTATE_LOWATTACK, false},
        {"nothing", 350, false, 0, false, {{20, false}, {50, false}, {30, false}, {25, false}, {25, false}}, 0, false},
        {"far: only the fire", 700, false, 0, false, {{50, true}}, 1633, false},
        {"beyond every row", -700, false, 0, false, {{50, false}}, 0, true},
    });
}

// Rows whose distance does not fit are skipped without a roll: at 320 the order is 30, 4, 30,
// while at 420 it starts with the 4. A wall behind also changes the roll itself, from 8 for the
// flip to 10 for the vault.
TEST_F(RavenRules, Attack) {
    check(ATTACK, {
        {"overhead: fists", 300, true, 0, false, {{20, true}, {40, true}}, 1470, false},
        {"overhead but too close for the first row", 50, true, 0, false, {{10, true}}, OBJSTATE_POUNCE, false},
        {"demon fist close", 150, false, 0, false, {{60, true}}, 225, false},
        {"demon fist", 250, false, 0, false, {{20, true}}, 225, false},
        {"low flurry", 320, false, 0, false, {{30, true}}, OBJSTATE_LOWATTACK, false},
        {"nightmare", 420, false, 0, false, {{4, true}}, 1611, false},
        {"fists", 320, false, 0, false, {{30, false}, {4, false}, {30, true}}, 1470, false},
        {"air kick", 520, false, 0, false, {{22, true}}, 2118, false},
        {"hop", 520, false, 0, false, {{22, false}, {10, true}}, HOP, false},
        {"shadow kick", 650, false, 0, false, {{6, true}}, 1634, false},
        {"pounce from afar", 800, false, 0, false, {{13, true}}, OBJSTATE_POUNCE, false},
        {"flips away, turned about", 480, false, 0, false, {{22, false}, {10, false}, {6, false}, {8, true}}, 1709,
         true},
        {"vaults off the wall", 480, false, 1, false, {{22, false}, {10, false}, {6, false}, {10, true}},
         OBJSTATE_VAULT, false},
        {"shadow fire", 480, false, 0, false, {{22, false}, {10, false}, {6, false}, {8, false}, {15, true}}, 1633,
         false},
    });
}

// A target that is down puts the charge's roll of 20 in front of the others. The flip is the same
// state, 1709, as in the other two tables, but here the raven keeps facing its target.
TEST_F(RavenRules, Cheap) {
    check(CHEAP, {
        {"overhead: fists", 300, true, 0, false, {{20, true}, {40, true}}, 1470, false},
        {"overhead: demon fist", 300, true, 0, false, {{20, true}, {40, false}}, 225, false},
        {"overhead: pounce", 420, true, 0, false, {{10, true}}, OBJSTATE_POUNCE, false},
        {"charges a target that is down", 500, false, 0, true, {{20, true}}, CHARGE, false},
        {"low flurry", 300, false, 0, false, {{15, true}}, OBJSTATE_LOWATTACK, false},
        {"sweep", 300, false, 0, false, {{15, false}, {30, true}}, SWEEP, false},
        {"flip, no turn", 450, false, 0, false, {{4, true}}, 1709, false},
        {"fists", 300, false, 0, false, {{15, false}, {30, false}, {4, false}, {15, true}}, 1470, false},
        {"charge", 300, false, 0, false, {{15, false}, {30, false}, {4, false}, {15, false}, {20, true}}, CHARGE,
         false},
        {"charge from further", 550, false, 0, false, {{9, true}}, CHARGE, false},
        {"hop", 520, false, 0, false, {{9, false}, {6, true}}, HOP, false},
        {"jump", 650, false, 0, false, {{7, true}}, OBJSTATE_JUMP, false},
        {"pounce", 650, false, 0, false, {{7, false}, {11, true}}, OBJSTATE_POUNCE, false},
        {"shadow kick", 650, false, 0, false, {{7, false}, {11, false}, {4, true}}, 1634, false},
        {"pounce from afar", 800, false, 0, false, {{8, true}}, OBJSTATE_POUNCE, false},
    });
}

TEST_F(Raven, TheBrainWalksToItsSpotAndAWallHoldsItBack) {
    // Step 2 is not a decision step, so what is seen is the walk alone.
    Obj* o = inMode(ATTACK, 2);
    targetAt(o, 2000, 0);
    o->destX = 700;
    stepObj(o);
    EXPECT_FLOAT_EQ(o->x, 510);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    // The wall begins at 520, exactly where the next step of 10 would lead, so the raven has to
    // stay at 510.
    paintMap(520, FLOOR_Y, 40, 200, CELL_SOLID);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->x, 510);
    eraseMap(520, FLOOR_Y, 40, 200);
}

TEST_F(Raven, EveryTwentyStepsTheModePicksItsDistance) {
    struct Case {
        int mode, spread, least;
    };
    for (const Case& k : {Case{DEFENCE, 400, 500}, Case{ATTACK, 300, 300}, Case{CHEAP, 300, 300}}) {
        SCOPED_TRACE(k.mode);
        Obj* o = inMode(k.mode, 21);
        targetAt(o, 1500, 0); // beyond every row but the far ones
        // The first draw is left for the distance; the three after it are made to fail, so no far
        // row takes the raven out of its brain.
        cueDraws(o, {{-1, true}, {0, false}, {0, false}, {0, false}});
        // Read after cueDraws and before the step, so it is the very draw the step will use. In
        // DEFENCE a draw of 100 puts the spot 100 + 500 = 600 short of the target.
        int r = peek(o, k.spread);
        stepObj(o);
        EXPECT_FLOAT_EQ(o->destX, dummy->x - float(r + k.least));
        removeObj(o);
    }
}

TEST_F(Raven, HopIntoTheAirShot) {
    // Both facings are run because x, rotation and scaleX must mirror while the rise stays the
    // same.
    for (float f : {1.0f, -1.0f}) {
        SCOPED_TRACE(f);
        Obj* o = raven();
        o->facing = f;
        enter(o, HOP);
        run(o, 16);
        const StepRecord& first = at(o, 1);
        EXPECT_TRUE(first.played("char6jump.mp3"));
        EXPECT_EQ(first.picture, "char6jump.png");
        EXPECT_FLOAT_EQ(first.x, 500 + 3 * f);
        EXPECT_FLOAT_EQ(first.y, FLOOR_Y + 25);
        // The step moves by the old speed and then slows it: it rises 25, keeps 25 - 1.5 = 23.5,
        // and the second step rises by that 23.5.
        EXPECT_FLOAT_EQ(first.vy, 23.5f);
        EXPECT_EQ(first.invulnUntil, first.frame + 5);
        EXPECT_FLOAT_EQ(first.anchorX, 0.4f);
        EXPECT_FLOAT_EQ(at(o, 2).y, FLOOR_Y + 25 + 23.5f);
        for (int t = 1; t < 16; ++t) EXPECT_EQ(at(o, t).state, HOP);
        const StepRecord& last = at(o, 16);
        EXPECT_EQ(last.state, 2041);
        EXPECT_FLOAT_EQ(last.rotation, 22 * f);
        EXPECT_FLOAT_EQ(last.scaleX, 1.5f * f);
        removeObj(o);
    }
}

TEST_F(Raven, TheHopIsHeldBackByAWall) {
    Obj* o = raven();
    paintMap(500, FLOOR_Y, 40, 60, CELL_SOLID); // the step sideways is tried before the rise
    // The wall covers 500 to 540, so the 3 sideways of the first step would end inside it.
    enter(o, HOP);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->x, 500);
    eraseMap(500, FLOOR_Y, 40, 60);
}

TEST_F(Raven, LowSweepTwelveKicksThenTheCrouch) {
    Obj* o = raven();
    o->idleState = CHEAP;
    // The target is kept out of a grab's reach for the whole sweep, and the early idle roll is
    // made to fail; either one would cut the move short.
    dummy->grabImmuneUntil = frameCount + 1000;
    cueDraws(o, {{30, false}});
    enter(o, SWEEP);
    // Stops one step before the end, while the values of the kick can still be read from the
    // raven.
    run(o, 35);
    // Entering the next state resets them.
    EXPECT_EQ(o->hitFreeze, 8);
    EXPECT_EQ(o->poiseDamage, 5);
    EXPECT_FLOAT_EQ(o->damage, 40 * 0.34f);
    stepObj(o);
    int boxes = 0;
    for (int t = 1; t <= 35; ++t) {
        SCOPED_TRACE(t);
        const StepRecord& s = at(o, t);
        EXPECT_EQ(s.state, SWEEP);
        // Steps 1 to 24 alternate: an odd step draws the leg back with a sound, an even one kicks
        // with a box, which makes 12 kicks. Steps 25 to 35 are the crouch.
        if (t < 25 && t % 2 == 1) {
            EXPECT_TRUE(s.played("swoosh1.mp3"));
            EXPECT_EQ(s.picture, "char6lowattack0.png");
            EXPECT_FLOAT_EQ(s.anchorX, 0.3f);
            EXPECT_TRUE(s.attacks.empty());
        } else if (t < 25) {
            EXPECT_EQ(s.picture, "char6lowattack1.png");
            ASSERT_EQ(s.attacks.size(), 1u);
            // Offset 60 with half width 60 spans 0 to 120 ahead, and offset 30 with half height 30
            // spans 0 to 60 up, so the kick stays low.
            const HitBox& b = s.attacks[0];
            EXPECT_EQ(b.offsetX, 60);
            EXPECT_EQ(b.offsetY, 30);
            EXPECT_EQ(b.halfWidth, 60);
            EXPECT_EQ(b.halfHeight, 30);
            // The box expires in the frame that made it, so a new one is needed for every kick.
            EXPECT_EQ(b.expiry, s.frame);
            boxes += 1;
        } else {
            EXPECT_EQ(s.picture, "char6crawl0.png");
            EXPECT_TRUE(s.attacks.empty());
        }
    }
    EXPECT_EQ(boxes, 12);
    EXPECT_EQ(at(o, 36).state, CHARGE);
    dummy->grabImmuneUntil = 0;
}

TEST_F(Raven, TheSweepEndsEarlyOrChargesOnceTheTargetCanBeHeldAgain) {
    struct Case {
        const char* what;
        bool earlyIdle;
        // For freeAt 6 the protection is set to the present frame F plus 5. Step 5 runs at F + 5,
        // which is not yet past it; step 6 runs at F + 6 and is the first that is.
        int freeAt; // the first step the target is grabbable, 0: never
        int endsAt, state;
    };
    // The early idle is rolled at step 10. When the target becomes grabbable in that same step,
    // the charge wins over the idle.
    const Case cases[] = {
        {"the early idle", true, 0, 10, CHEAP},
        {"grabbable at step 6", false, 6, 6, CHARGE},
        {"grabbable in the early idle's step", true, 10, 10, CHARGE},
        {"at once", false, 1, 1, CHARGE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = raven();
        o->idleState = CHEAP;
        cueDraws(o, {{30, k.earlyIdle}});
        enter(o, SWEEP);
        // grabImmuneUntil < frameCount from the step that runs at freeAt.
        dummy->grabImmuneUntil = k.freeAt ? frameCount + k.freeAt - 1 : frameCount + 1000;
        const StepRecord* s = runUntilLeaves(o, 40);
        // A null record means the raven never left the sweep within the 40 steps.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->t, k.endsAt);
        EXPECT_EQ(s->state, k.state);
        removeObj(o);
    }
    dummy->grabImmuneUntil = 0;
}

TEST_F(Raven, TheSharedChargeSweepsGrabsTurnsAndStops) {
    struct Case {
        const char* what;
        int kind;
        float dx, dy;
        bool protectedFromGrabs;
        int state; // after the first step
    };
    // The dummy is in state 1101 throughout, so it is the protection from grabs, not a knockdown,
    // that turns the charge into a sweep. The same protected target under kind 2030 shows that
    // this branch belongs to the raven alone of the two.
    const Case cases[] = {
        {"sweeps a target that is down", RAVEN, 100, 0, true, SWEEP},
        {"grabs one that is up", RAVEN, 100, 0, false, GRABTHROW},
        {"too high to grab", RAVEN, 100, 40, false, CHARGE},
        {"Jon Jacob walks on past a protected one", 2030, 100, 0, true, CHARGE},
        {"out of reach", RAVEN, 300, 0, false, CHARGE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = raven();
        o->kind = k.kind;
        o->idleState = CHEAP;
        targetAt(o, k.dx + 10, k.dy); // it steps 10 toward its facing first
        dummy->grabImmuneUntil = k.protectedFromGrabs ? frameCount + 100 : 0;
        dummy->state = 1101;
        enter(o, CHARGE);
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, k.state);
        EXPECT_FLOAT_EQ(s.x, 510);
        if (k.state == CHARGE) { EXPECT_TRUE(o->guarding); }
        // At x 510 this is int(34 + 2000) % 8 = 2.
        if (k.state == CHARGE) { EXPECT_EQ(s.picture, formatText("char6walk%d.png", int(510 / 15.0f + 2000) % 8)); }
        if (k.state == GRABTHROW) { EXPECT_EQ(dummy->state, OBJSTATE_GRABBED); }
        removeObj(o);
    }
    dummy->grabImmuneUntil = 0;
    dummy->state = 1101;
}

TEST_F(Raven, TheChargeTurnsOnlyOnceItHasOvershotBy180) {
    Obj* o = raven();
    o->idleState = CHEAP;
    // The target is behind from the start. After the first step of 10 the gap is 160, still under
    // 180, so the raven runs on; the next step starts with 190 and turns it.
    targetAt(o, -150, 0);
    enter(o, CHARGE);
    stepObj(o);
    EXPECT_EQ(o->facing, 1);
    dummy->x = o->x - 190;
    stepObj(o);
    EXPECT_EQ(o->facing, -1);
    EXPECT_FLOAT_EQ(at(o, 2).scaleX, -1.5f);
}

TEST_F(Raven, TheChargeStopsAtAWallOrAfter120Steps) {
    Obj* o = raven();
    o->idleState = CHEAP;
    // Far away and 300 up, the target can be neither grabbed nor swept, which leaves the time
    // limit as the only end.
    targetAt(o, 3000, 300);
    enter(o, CHARGE);
    const StepRecord* s = runUntilLeaves(o, 200);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->t, 121);
    EXPECT_EQ(s->state, CHEAP);

    enter(o, CHARGE);
    paintMap(int(o->x) + 10, FLOOR_Y, 40, 200, CELL_SOLID); // the cell its next step enters
    float x0 = o->x;
    s = runUntilLeaves(o, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->t, 1);
    EXPECT_EQ(s->state, CHEAP);
    // A blocked charge ends at once, without having moved.
    EXPECT_FLOAT_EQ(s->x, x0);
}

// Keeps the raven in o and its victim in v. held() makes a new pair each time, so a test that
// calls it in a loop has to remove the old pair first.
class RavenGrab : public Raven {
protected:
    // The local player held by the raven, facing f.
    Obj* held(float f = 1) {
        o = raven();
        o->facing = f;
        o->idleState = CHEAP;
        v = hero(6, o->x + 120 * f);
        v->hp = v->maxHp = 200;
        // The grapple call below is given no victim, so the raven's targetID has to name it
        // beforehand.
        o->targetID = v->id;
        setObjStateGrappleSend(o, GRABTHROW);
        enter(o, GRABTHROW);
        return v;
    }
    Obj* o = nullptr;
    Obj* v = nullptr;
};

TEST_F(RavenGrab, CarriesTheVictimOverItsHeadAndThrowsIt) {
    struct Pose {
        int t;
        const char* own; // null: unchanged
        float dx, dy, rotation; // rotation times the boss's facing for row 10 only
        bool rotates;
    };
    // The offsets are multiplied by the scale of 1.5, and the sideways one by the facing too: at
    // step 1 the victim hangs 135 behind the raven and 60 up. The rows for steps 5 and 31 check
    // that a pose holds until the next one replaces it.
    const Pose poses[] = {
        {1, "char6grab0.png", -90, 40, 0, false}, {5, nullptr, -90, 40, 0, false},
        {10, "char6grab1.png", -60, 110, 45, true}, {20, "char6grab2.png", 0, 110, 135, true},
        {30, "char6grab3.png", 100, 90, 180, true}, {31, nullptr, 100, 90, 180, true},
    };
    for (float f : {1.0f, -1.0f}) {
        SCOPED_TRACE(f);
        held(f);
        float x0 = o->x, y0 = o->y;
        for (int t = 1; t <= 31; ++t) {
            // Set to a wrong value before each step, so the check below proves that every step of
            // the hold clears it again, not just the first.
            blockCmdFrame = 99;
            const StepRecord& s = stepObj(o);
            EXPECT_EQ(s.invulnUntil, s.frame + 5);
            EXPECT_EQ(blockCmdFrame, 0);
            EXPECT_EQ(v->facing, f);
            EXPECT_FLOAT_EQ(v->sprite->getScaleX(), f);
            EXPECT_FLOAT_EQ(v->sprite->getAnchorPoint().x, 0.5f);
            EXPECT_FLOAT_EQ(v->sprite->getAnchorPoint().y, 0.5f);
            for (const Pose& p : poses) {
                if (p.t != t) continue;
                SCOPED_TRACE(t);
                if (p.own) { EXPECT_EQ(s.picture, p.own); }
                EXPECT_FLOAT_EQ(v->x, x0 + p.dx * 1.5f * f);
                EXPECT_FLOAT_EQ(v->y, y0 + p.dy * 1.5f);
                // The rotation mirrors with the facing at step 10 only; from step 20 on the same
                // angle is expected both ways.
                if (p.rotates) { EXPECT_FLOAT_EQ(v->sprite->getRotation(), t == 10 ? p.rotation * f : p.rotation); }
            }
        }
        // Step 32 is the release: 200 - 40 leaves 160 hp, and the victim faces against the raven.
        const StepRecord& thrown = stepObj(o);
        EXPECT_EQ(thrown.t, 32);
        EXPECT_EQ(v->state, OBJSTATE_THROWN);
        EXPECT_FLOAT_EQ(v->hp, 160);
        EXPECT_FLOAT_EQ(v->knockbackX, 15);
        EXPECT_FLOAT_EQ(v->knockbackY, 15);
        EXPECT_EQ(v->facing, -f);
        // The throw itself carries no box: the body is not flung.
        bool victimBox = false;
        for (const HitBox& b : attack) victimBox = victimBox || b.owner == v;
        EXPECT_FALSE(victimBox);
        // The raven stays in the move after letting go and returns to its brain at step 50.
        EXPECT_EQ(o->state, GRABTHROW);
        const StepRecord* end = runUntilLeaves(o, 30);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->t, 50);
        EXPECT_EQ(end->state, CHEAP);
        EXPECT_TRUE(end->messages.empty());
        removeObj(v);
        removeObj(o);
    }
}

TEST_F(RavenGrab, AWallPutsTheVictimBackOnTheBoss) {
    held(1);
    // The block covers x - 160 to x - 60 and 40 to 140 above the floor. The first pose, 135 behind
    // and 60 up, falls inside it, so the victim is put at the raven's own x.
    paintMap(int(o->x) - 160, FLOOR_Y + 40, 100, 100, CELL_SOLID); // where it is held at first
    stepObj(o);
    EXPECT_FLOAT_EQ(v->x, o->x);
}

TEST_F(RavenGrab, TheThrowKillsAVictimWithNoHpToSpare) {
    held(1);
    // Exactly the damage of the throw: 40 - 40 = 0 already counts as dead.
    v->hp = 40;
    run(o, 31);
    const StepRecord& s = stepObj(o);
    EXPECT_EQ(s.t, 32);
    EXPECT_LE(v->hp, 0);
    EXPECT_EQ(v->state, OBJSTATE_DIE);
    EXPECT_EQ(s.state, CHEAP); // idle at once, not at 50
}

TEST_F(RavenGrab, TheHoldEndsWhenTheVictimGetsLooseIsGoneOrDies) {
    // Three ways to lose the victim: its state changes, its object is removed, or its hp reaches 0
    // with the state left as it was. All three must end the hold in the next step.
    enum How { LOOSE, GONE, DEAD };
    for (How how : {LOOSE, GONE, DEAD}) {
        SCOPED_TRACE(int(how));
        held(1);
        run(o, 5);
        if (how == LOOSE) setObjState(v, OBJSTATE_HURT);
        if (how == GONE) removeObj(v);
        if (how == DEAD) v->hp = 0;
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, CHEAP);
        EXPECT_TRUE(s.messages.empty());
        EXPECT_NE(std::find(s.logs.begin(), s.logs.end(), "char6grab abort"), s.logs.end());
        // In the GONE case the victim has been removed already and must not be removed again.
        if (how != GONE) removeObj(v);
        removeObj(o);
        // The hero of this case no longer exists, so the pointer must not carry over into the next
        // one.
        player = nullptr;
    }
}

// The raven released in its arena by the stage's own spawner, against a hero kept up.
class RavenInItsArena : public BossStageTest {};

TEST_F(RavenInItsArena, ChoosesItsTempersAndNeverHangsInAMove) {
    enterStage(16);
    keepHeroUp();
    Obj* boss = releaseKind(RAVEN, 900, 140);
    ASSERT_TRUE(boss);
    std::set<int> seen;
    // The three brains are handed over as the states to leave out of the longest stay: one of them
    // may last 900 steps by design, more than the 700 allowed below.
    int longest = watchBoss(boss, 4000, seen, {DEFENCE, ATTACK, CHEAP});
    ASSERT_TRUE(boss->sprite);
    EXPECT_TRUE(seen.count(RAVEN));
    EXPECT_TRUE(seen.count(DEFENCE) || seen.count(ATTACK) || seen.count(CHEAP));
    // The roll state and the three brains make at most 4, so a fifth state has to be a real move.
    EXPECT_GT(seen.size(), 4u) << "it moves, not only walks";
    EXPECT_LT(longest, 700) << "no move keeps it for good";
}
