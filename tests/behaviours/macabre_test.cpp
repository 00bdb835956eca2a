// Macabre stepped in a world with a flat floor: its brain (missile dodge, the spring's
// timer, the choice table, gravity and walk), the flip, the slide, and the spring to a
// wall, the cling and the dive back.
#include "fighter_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

// State numbers used throughout: 1706 is the brain, 1707 the slide, 1708 the spring to a wall and
// 1709 the flip. Each of the last three hands back to 1706 when it runs its normal course.
class Macabre : public FighterWorld {
protected:
    Obj* macabre(float x = 500) {
        Obj* o = foe("enemymacabre", 1706, x);
        o->thinkInterval = 4;
        o->nextActionFrame = 1 << 30; // no spring unless a case wants one
        return o;
    }
};

// The roll tables hold plain function pointers, so their lambdas can't capture anything. Each one
// writes its bound as a literal and passes it here.
static bool below(int r, int n) { return r < n; }

// At x = 500 the dead target gives crawl frame (50 + 2000) % 6 = 4, and the missing one gives walk
// frame (33 + 2000) % 8 = 1. The unmoved cursor shows that no roll was drawn.
TEST_F(Macabre, WithoutALiveTargetItOnlyGuardsAndShowsItsFrame) {
    for (bool dead : {false, true}) {
        Obj* o = macabre();
        if (dead) dummy->hp = 0;
        else o->targetID.clear();
        o->y = 300;
        int cursor = o->rndCursor;
        enter(o, 1706);
        const StepRecord& r = stepObj(o);
        EXPECT_TRUE(o->guarding);
        EXPECT_FLOAT_EQ(r.y, 300) << "not even gravity";
        EXPECT_EQ(o->rndCursor, cursor);
        std::string want = dead ? formatText("enemymacabrecrawl%d.png", int(500 / 10 + 2000) % 6)
                                : formatText("enemymacabrewalk%d.png", int(500 / 15 + 2000) % 8);
        EXPECT_EQ(r.picture, want);
        dummy->hp = 1000;
        removeObj(o);
    }
}

// The first roll decides whether to dodge at all, the second picks pounce (below 40) or flip. A
// dodge therefore costs two draws and skips the walking mark, while a missile out of range costs
// no draw and leaves just the mark's.
TEST_F(Macabre, MissileDodgeComesBeforeAnyOtherDecision) {
    struct Case {
        const char* name;
        float missileDx;
        std::vector<bool (*)(int)> rolls;
        int state;
        int draws;
    };
    const Case cases[] = {
        {"pounce", 200, {[](int r) { return below(r, 40); }, [](int r) { return below(r, 40); }}, OBJSTATE_POUNCE, 2},
        {"flip", 200, {[](int r) { return below(r, 40); }, [](int r) { return !below(r, 40); }}, 1709, 2},
        {"no dodge", 200, {[](int r) { return !below(r, 40); }}, 1706, 2}, // then the walking mark
        {"missile too far", 310, {}, 1706, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The target stands 1000 away, so a pounce or flip here can come from the missile alone.
        dummy->x = 1500; // no rule's window holds
        Obj* o = macabre();
        Obj* m = missile(500 + k.missileDx, FLOOR_Y + 50);
        Decision d = decide(o, k.rolls);
        EXPECT_EQ(d.step.state, k.state);
        EXPECT_EQ(d.draws, k.draws);
        if (k.state != 1706) { EXPECT_FLOAT_EQ(o->destX, 0) << "decided before the walking mark"; }
        removeObj(m);
        removeObj(o);
    }
}

// Distances are measured from x = 1000, which leaves room for a target on the left. R4 turns its
// back on a target to the right, while R5 with dx = -550 flips toward its target, so both end up
// facing -1.
TEST_F(Macabre, BrainChoiceTable) {
    struct Case {
        const char* name;
        float dx, dy;
        std::vector<bool (*)(int)> rolls; // after the walking mark
        int state;
        float facing;
    };
    const Case cases[] = {
        {"R1 overhead pounce", 200, 200, {[](int r) { return below(r, 17); }}, OBJSTATE_POUNCE, 1},
        {"R2 slide", 320, 0, {[](int r) { return below(r, 11); }}, 1707, 1},
        {"R3 pounce", 350, 0, {[](int r) { return below(r, 13); }}, OBJSTATE_POUNCE, 1},
        {"R4 flips away", 450, 0, {[](int r) { return below(r, 8); }}, 1709, -1},
        {"R5 flip", -550, 0, {[](int r) { return below(r, 6); }}, 1709, -1},
        {"R5 fails", 550, 0, {[](int r) { return !below(r, 6); }}, 1706, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = macabre(1000);
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // The walking mark draws first and its value doesn't matter here, so it accepts any roll.
        // Each case then totals two draws, which also shows that rules whose window doesn't hold
        // use up no roll.
        std::vector<bool (*)(int)> rolls = {any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        Decision d = decide(o, rolls);
        const StepRecord& r = d.step;
        EXPECT_EQ(r.state, k.state);
        EXPECT_FLOAT_EQ(o->facing, k.facing);
        EXPECT_EQ(d.draws, int(rolls.size()));
        removeObj(o);
    }
    // A target 300 or more away in height is not thought about.
    Obj* o = macabre(1000);
    // Near enough sideways but exactly at the height limit, so even the walking mark's roll is not
    // drawn.
    dummy->x = 1100;
    dummy->y = FLOOR_Y + 300;
    int cursor = o->rndCursor;
    enter(o, 1706);
    stepObj(o);
    EXPECT_EQ(o->rndCursor, cursor);
}

TEST_F(Macabre, SpringTimerTakesControlAndStartsTheSpring) {
    Obj* o = macabre();
    o->nextActionFrame = 0;
    o->controllerID = "9";
    // Skips one roll, because the walking mark takes the next one and the wait takes the one
    // after. It has to be read before the step moves the cursor.
    int wait = peek(o, 660, 1);
    int cursor = o->rndCursor;
    enter(o, 1706);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, 1708);
    EXPECT_EQ(o->controllerID, myPlayerID);
    EXPECT_EQ(o->nextActionFrame, r.frame + 240 + wait);
    EXPECT_EQ(o->rndCursor, (cursor + 2) % 100) << "the walking mark, then the wait";
}

TEST_F(Macabre, BrainFallsThenWalksTowardItsMark) {
    Obj* o = macabre();
    o->y = 300;
    dummy->x = 1600; // thought about, no window
    enter(o, 1706);
    // A copy, so it still holds the first step after the run below. That step both falls and
    // walks: the speed drops to -2 before the move, giving 298, while x already gains 4.
    StepRecord r = stepObj(o);
    EXPECT_FLOAT_EQ(r.vy, -2);
    EXPECT_FLOAT_EQ(r.y, 298);
    run(o, 30);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    EXPECT_FLOAT_EQ(r.x, 504) << "toward its mark short of the target";
}

TEST_F(Macabre, FlipRollsForwardFastThenEnds) {
    Obj* o = macabre();
    o->facing = -1;
    int swoosh = peek(o, 3) + 1;
    enter(o, 1709);
    run(o, 30);
    EXPECT_TRUE(at(o, 1).played(formatText("swoosh%d.mp3", swoosh)));
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.5f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.5f);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 25);
    float vx = -6, x = 500;
    // Speed grows before the move for t = 1 to 9, from -6 to -19.5, then holds. The first step
    // lands on 500 - 7.5 = 492.5. The damping at t = 26 comes after that step's move, so it
    // changes vx but not x.
    for (int t = 1; t <= 26; ++t) {
        SCOPED_TRACE(t);
        if (t < 10) vx -= 1.5f;
        x += vx;
        if (t == 26) vx *= 0.9f;
        EXPECT_NEAR(at(o, t).x, x, 1e-3);
        EXPECT_NEAR(at(o, t).vx, vx, 1e-3);
        EXPECT_EQ(at(o, t).picture, "enemymacabreflip.png");
        EXPECT_NEAR(at(o, t).rotation, x * 3, 1e-2);
    }
    // The flip still moves, turns and shows its picture on the step that changes the state, so
    // step 26 belongs to both checks.
    EXPECT_EQ(at(o, 25).state, 1709);
    EXPECT_EQ(at(o, 26).state, 1706);
}

TEST_F(Macabre, SlideSpeedsUpStrikesAndSmokes) {
    Obj* o = macabre();
    // The box numbers below hold for this scale.
    o->scale = 1.5f;
    enter(o, 1707);
    run(o, 30);
    EXPECT_TRUE(at(o, 1).played("enemymacabreslide.mp3"));
    EXPECT_EQ(at(o, 1).picture, "enemymacabreslide0.png");
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.3f);
    EXPECT_EQ(at(o, 5).picture, "enemymacabreslide1.png");
    ASSERT_EQ(at(o, 5).attacks.size(), 1u);
    const HitBox& b = at(o, 5).attacks[0];
    EXPECT_EQ(b.offsetX, 45);
    EXPECT_EQ(b.offsetY, 30);
    EXPECT_EQ(b.halfWidth, 90);
    EXPECT_EQ(b.halfHeight, 30);
    EXPECT_EQ(b.expiry, at(o, 5).frame + 15);
    float vx = 0, x = 500;
    // Each step pushes, moves, then damps. At t = 3 vx is 4 and x becomes 504, leaving 3.6; at t =
    // 4 vx is 7.6 and x becomes 511.6. The eight pushes end at t = 10, and one puff of smoke
    // appears on each step from 5 to 15.
    for (int t = 1; t <= 25; ++t) {
        SCOPED_TRACE(t);
        if (t >= 3 && t < 11) vx += 4;
        x += vx;
        vx *= 0.9f;
        EXPECT_NEAR(at(o, t).x, x, 1e-3);
        ASSERT_EQ(at(o, t).made.size(), t >= 5 && t < 16 ? 1u : 0u);
        if (!at(o, t).made.empty()) { EXPECT_EQ(at(o, t).made[0]->kind, KIND_FADE); }
    }
    EXPECT_EQ(at(o, 26).state, 1706);
    EXPECT_NEAR(at(o, 26).x, x, 1e-3) << "the last step does not move";
}

// Both passes expect the same numbers, so the view's edge has to serve as a wall would.
TEST_F(Macabre, SpringClingsToTheWallItMeetsThenDivesBack) {
    struct Case { const char* name; bool wall; };
    for (const Case& k : {Case{"a wall", true}, Case{"the view's edge", false}}) {
        SCOPED_TRACE(k.name);
        if (k.wall) wall(900, FLOOR_Y, 20, 2000);
        Obj* o = macabre();
        // Read before the spring starts, while the roll that will choose the landing point is
        // still the next one. A value of 250 gives destX = 900 - 300 + 250 = 850.
        int aim = peek(o, 600);
        enter(o, 1708);
        const StepRecord* end = runUntilLeaves(o, 200);
        // Stops here if the spring never ended within 200 steps, since end is dereferenced further
        // down.
        ASSERT_TRUE(end);
        const StepRecord& first = at(o, 1);
        EXPECT_TRUE(first.played("enemymacabrejump.mp3"));
        EXPECT_EQ(first.picture, "enemymacabrespring1.png");
        EXPECT_FLOAT_EQ(first.anchorX, 0.3f);
        EXPECT_FLOAT_EQ(first.vx, 40);
        EXPECT_EQ(first.invulnUntil, first.frame + 30);
        // The step it meets the wall (never before t = 21) is the cling's first.
        int hit = 0;
        for (const StepRecord& r : steps(o))
            if (!hit && r.picture == "enemymacabrespring0.png") hit = r.t;
        EXPECT_EQ(hit, 21) << "both are met before t = 21";
        EXPECT_FLOAT_EQ(o->facing, -1);
        EXPECT_FLOAT_EQ(at(o, hit).scaleX, -1);
        // Protection is renewed two frames at a time, so it runs out soon after the cling ends
        // instead of lasting into the dive.
        for (int t = hit; t < hit + 18; ++t) {
            EXPECT_FLOAT_EQ(at(o, t).vx, 0) << t;
            EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 2) << t;
        }
        // With hit = 21 the cling covers t = 21 to 38, the push-off is t = 39, the kick t = 62 and
        // the return to the brain t = 87.
        int push = hit + 18;
        const StepRecord& off = at(o, push);
        EXPECT_TRUE(off.played("enemymacabrespring.mp3"));
        EXPECT_EQ(off.picture, "enemymacabrespring1.png");
        EXPECT_FLOAT_EQ(o->destX, 900 - 300 + float(aim));
        // The launch step has already lost 1.5 of its upward speed, leaving 16.5.
        EXPECT_FLOAT_EQ(off.vy, 18 - 1.5f);
        EXPECT_EQ(at(o, push + 18).picture, "enemymacabrespring2.png");
        const StepRecord& kick = at(o, push + 23);
        EXPECT_EQ(kick.picture, "enemymacabrespring3.png");
        ASSERT_EQ(kick.attacks.size(), 1u);
        EXPECT_EQ(kick.attacks[0].offsetX, -90);
        EXPECT_EQ(kick.attacks[0].halfHeight, 60);
        EXPECT_EQ(kick.attacks[0].expiry, kick.frame + 5);
        EXPECT_EQ(at(o, push + 28).picture, "enemymacabrespring4.png");
        EXPECT_EQ(at(o, push + 33).picture, "enemymacabrespring5.png");
        EXPECT_EQ(end->t, push + 48);
        EXPECT_EQ(end->state, 1706);
        // Must go before the next pass, or the edge case would meet this wall instead.
        unwall();
        removeObj(o);
    }
}

TEST_F(Macabre, SpringThatFindsNoWallEndsAfter600Steps) {
    // The wide view and the great height keep the edge and the floor out of reach.
    cameraWidth = 30000;
    Obj* o = macabre(1000);
    o->y = 5000;
    enter(o, 1708);
    // Backdated after entering the state, so the next step counts as t = 600 and the one after as
    // 601. This skips the spring's opening step, which is why the speed is set by hand.
    o->stateFrame = frameCount - 599;
    o->vx = 40;
    o->vy = 0;
    EXPECT_EQ(stepObj(o).state, 1708);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.t, 601);
    // A spring that times out goes to the fall state, not straight back to the brain.
    EXPECT_EQ(r.state, OBJSTATE_FALL);
}
