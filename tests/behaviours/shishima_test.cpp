// Shishima stepped in a world with a flat floor: its brain (missile dodge, the choice
// table, the walk), the low whip, the teleport with and without ground, and the ball
// throw from the ground and from a jump.
#include "fighter_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include <cmath>

// The fighter is 1711 both as a kind and as its brain state; 1712 is the teleport, 1713 the ball
// throw, 1714 the low whip and 1715 the jump that ends in a throw.
class Shishima : public FighterWorld {
protected:
    Obj* shishima(float x = 500) {
        Obj* o = foe("enemyshishima", 1711, x);
        o->thinkInterval = 4;
        return o;
    }
};

// Lets a table row read as the chance it tests: below(r, 15) is a roll that passes a 15 in 100
// chance, and its negation one that misses.
static bool below(int r, int n) { return r < n; }

TEST_F(Shishima, WithoutALiveTargetItStandsGuarding) {
    Obj* o = shishima();
    o->targetID.clear();
    int cursor = o->rndCursor;
    enter(o, 1711);
    run(o, 10);
    EXPECT_TRUE(o->guarding);
    EXPECT_FLOAT_EQ(o->x, 500);
    // An unchanged cursor proves that no random number was drawn, so without a target the brain
    // makes no choice at all.
    EXPECT_EQ(o->rndCursor, cursor);
    // The walk picture follows x: 500 / 15 is 33 in whole numbers, plus 2000 is 2033, and the
    // remainder by 8 is 1, so walk1 is expected.
    EXPECT_EQ(steps(o).back().picture, formatText("enemyshishimawalk%d.png", int(500 / 15 + 2000) % 8));
}

TEST_F(Shishima, MissileMakesItThrowOrPounceBeforeAnyOtherDecision) {
    struct Case {
        const char* name;
        std::vector<bool (*)(int)> rolls;
        int state;
        int draws;
    };
    // The last row sets one roll but expects two draws: when the dodge fails, the brain goes on
    // and takes one more draw, whose value does not matter here.
    const Case cases[] = {
        {"pounce", {[](int r) { return below(r, 15); }, [](int r) { return below(r, 40); }}, OBJSTATE_POUNCE, 2},
        {"ball", {[](int r) { return below(r, 15); }, [](int r) { return !below(r, 40); }}, 1713, 2},
        {"no dodge", {[](int r) { return !below(r, 15); }}, 1711, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The target stands 1000 away, further than in any row of the choice table below, so the
        // missile alone can bring about a move.
        dummy->x = 1500;
        Obj* o = shishima();
        Obj* m = missile(700, FLOOR_Y + 40);
        Decision d = decide(o, k.rolls);
        EXPECT_EQ(d.step.state, k.state);
        EXPECT_EQ(d.draws, k.draws);
        removeObj(m);
        removeObj(o);
    }
}

TEST_F(Shishima, BrainChoiceTable) {
    // dx and dy place the target relative to the fighter, which stands at 1000. The rolls are
    // listed in the order the brain takes them.
    struct Case {
        const char* name;
        float dx, dy;
        std::vector<bool (*)(int)> rolls; // after the walking mark
        int state;
        float facing;
    };
    // A row out of reach takes no draw, so the list also shows which chances were tried. R5 misses
    // 2, then 3, then passes 3: with the walking mark in front that makes four draws.
    const Case cases[] = {
        {"R1 high jump attack", 200, 200, {[](int r) { return below(r, 8); }}, OBJSTATE_HIGHJUMPATTACK, 1},
        {"R2 low whip", 350, 0, {[](int r) { return below(r, 6); }}, 1714, 1},
        {"R3 jump and throw", 450, 0, {[](int r) { return below(r, 2); }}, 1715, 1},
        {"R4 ball", 650, 0, {[](int r) { return below(r, 3); }}, 1713, 1},
        {"R5 teleport, turned away", 450, 0,
         {[](int r) { return !below(r, 2); }, [](int r) { return !below(r, 3); }, [](int r) { return below(r, 3); }},
         1712, -1},
        {"R6 teleport", -550, 0, {[](int r) { return !below(r, 3); }, [](int r) { return below(r, 3); }}, 1712, -1},
        {"nothing", 550, 0, {[](int r) { return !below(r, 3); }, [](int r) { return !below(r, 3); }}, 1711, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = shishima(1000);
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // The first draw picks the walking mark and may have any value, but it has to be listed,
        // or each later roll would be matched against the wrong draw.
        std::vector<bool (*)(int)> rolls = {any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        Decision d = decide(o, rolls);
        const StepRecord& r = d.step;
        EXPECT_EQ(r.state, k.state);
        EXPECT_FLOAT_EQ(o->facing, k.facing);
        // An exact count catches a chance that is added, dropped or tried out of reach, which
        // would shift the random numbers of all that follows.
        EXPECT_EQ(d.draws, int(rolls.size()));
        if (k.state == 1711) { EXPECT_FLOAT_EQ(r.x, 1004) << "walks toward its mark"; }
        removeObj(o);
    }
}

TEST_F(Shishima, LowWhipFramesFollowTheStepsAndOpenAHurtBox) {
    struct Case { float ratio; int w; std::vector<std::pair<int, int>> frames; };
    // w is the warning time, 17 scaled by the ratio and cut to a whole number: 17 x 0.25 = 4.25
    // gives 4. Pictures 0 to 2 have the fixed steps 1, 3 and 5, while 3, 4 and 5 come at w, w + 2
    // and w + 13. With w = 4 the two overlap, so picture 3 at step 4 goes back to 2 at step 5.
    const Case cases[] = {
        {1, 17, {{1, 0}, {3, 1}, {5, 2}, {17, 3}, {19, 4}, {30, 5}}},
        {0.25f, 4, {{1, 0}, {3, 1}, {4, 3}, {5, 2}, {6, 4}, {17, 5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.w);
        aiWarningRatio = k.ratio;
        Obj* o = shishima();
        o->facing = -1;
        enter(o, 1714);
        run(o, 60);
        for (auto [t, n] : k.frames) EXPECT_EQ(at(o, t).picture, formatText("enemyshishimalowwhip%d.png", n)) << t;
        EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.2f);
        EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.07f);
        // Other hurt boxes may be in the list, so the whip's own is looked for by its place, size
        // and expiry together.
        bool hurt = false;
        for (const HitBox& b : at(o, k.w + 2).hurtBoxes)
            if (b.offsetX == -100 && b.offsetY == 30 && b.halfWidth == 100 && b.halfHeight == 20 &&
                b.expiry == at(o, k.w + 2).frame + 10)
                hurt = true;
        EXPECT_TRUE(hurt);
        // The arm can be hit one step before it hits: with w = 17 the hurt box opens at 19 and the
        // attack box at 20. Facing -1 mirrors both to -100.
        ASSERT_EQ(at(o, k.w + 3).attacks.size(), 1u);
        EXPECT_EQ(at(o, k.w + 3).attacks[0].offsetX, -100);
        EXPECT_EQ(at(o, k.w + 3).attacks[0].expiry, at(o, k.w + 3).frame + 9);
        EXPECT_EQ(at(o, k.w + 30).state, 1714);
        EXPECT_EQ(at(o, k.w + 31).state, 1711);
        removeObj(o);
    }
}

TEST_F(Shishima, TeleportFadesOutMovesToGroundInViewAndFadesIn) {
    Obj* o = shishima();
    dummy->x = 800;
    // The draw is read before the state runs, since the teleport uses it up. A draw of 400 would
    // put the fighter at 500.
    int px = int(100 + peek(o, 900));
    enter(o, 1712);
    run(o, 25);
    EXPECT_EQ(at(o, 1).picture, "enemyshishimateleport.png");
    for (int t = 1; t <= 20; ++t) {
        SCOPED_TRACE(t);
        const StepRecord& r = at(o, t);
        EXPECT_EQ(r.invulnUntil, r.frame + 5);
        // It loses 20 a step down to 75 at step 9, holds 75 at step 10 as it moves, then gains 20
        // a step. Step 19 reaches 255, and the cap keeps step 20 from going to 275.
        int opacity = t < 10 ? 255 - 20 * t : t == 10 ? 75 : std::min(255, 75 + 20 * (t - 10));
        EXPECT_EQ(r.opacity, opacity);
        if (t < 10) EXPECT_FLOAT_EQ(r.x, 500);
        else EXPECT_FLOAT_EQ(r.x, float(px));
    }
    EXPECT_FLOAT_EQ(at(o, 10).y, FLOOR_Y);
    EXPECT_EQ(at(o, 20).state, 1712);
    EXPECT_EQ(at(o, 21).state, 1711);
    EXPECT_FLOAT_EQ(o->facing, 1) << "the teleport does not face the target";
}

TEST_F(Shishima, TeleportWithoutGroundEndsSixtyAboveTheTarget) {
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    Obj* o = shishima();
    o->y = 600;
    dummy->y = 700;
    // Draws are counted from 0, so 99 is the hundredth: with no ground anywhere each try fails,
    // and the last one's x is kept.
    int px = int(100 + peek(o, 900, 99));
    enter(o, 1712);
    run(o, 10);
    EXPECT_FLOAT_EQ(o->x, float(px)) << "the last try's x";
    // 60 above the target's 700, not above the fighter's own 600.
    EXPECT_FLOAT_EQ(o->y, 760);
}

TEST_F(Shishima, BallThrowMakesTheBurstingBallThenFalls) {
    Obj* o = shishima();
    o->scale = 1.5f;
    o->facing = -1;
    enter(o, 1713);
    run(o, 40);
    EXPECT_TRUE(at(o, 1).played("enemyshishimaskill1.mp3"));
    for (int t = 1; t <= 30; ++t) {
        // The picture changes every third step: 0 up to step 2, 1 from step 3, 2 from step 6,
        // where the ball leaves, and from step 12 on it stays at 4.
        EXPECT_EQ(at(o, t).picture, formatText("enemyshishimaboomerang%d.png", std::min(t / 3, 4))) << t;
        EXPECT_FLOAT_EQ(at(o, t).anchorX, 0.4f);
        EXPECT_EQ(at(o, t).made.size(), t == 6 ? 1u : 0u) << t;
    }
    Obj* ball = at(o, 6).made[0];
    EXPECT_EQ(ball->state, 1631);
    // The hand is 60 ahead and 40 up at scale 1, so scale 1.5 makes it 90 and 60, and facing -1
    // puts the ball at 410.
    EXPECT_FLOAT_EQ(ball->x, 500 - 90);
    EXPECT_FLOAT_EQ(ball->y, FLOOR_Y + 60);
    EXPECT_TRUE(ball->side);
    EXPECT_FLOAT_EQ(ball->facing, -1);
    EXPECT_FLOAT_EQ(ball->damage, 4);
    EXPECT_FLOAT_EQ(ball->baseDamage, 4);
    EXPECT_TRUE(ball->isMissile);
    EXPECT_EQ(ball->hitFreeze, 9);
    EXPECT_EQ(at(o, 30).state, 1713);
    EXPECT_EQ(at(o, 31).state, OBJSTATE_FALL);
}

TEST_F(Shishima, ItsBallIsTheSmallOneAndBurstsSmall) {
    // Enemy set-up gives the shishima level 20, but its ball carries no level of its own.
    fillHeroTables(); // the skill levels, as the game has them from its start
    Obj* o = shishima();
    o->level = 20;
    enter(o, 1713);
    run(o, 6);
    ASSERT_EQ(at(o, 6).made.size(), 1u);
    Obj* ball = at(o, 6).made[0];
    EXPECT_EQ(ball->level, 0);
    // The ball is stepped as an object of its own from here on, until it removes itself.
    run(ball, 200);
    ASSERT_TRUE(steps(ball).back().removed) << "it reaches the floor";
    EXPECT_FLOAT_EQ(steps(ball)[0].scaleX, 0.5f);
    Obj* burst = nullptr;
    objectMap.forEach([&](const std::string&, Obj* m) {
        // The burst is a new object and no field of the ball leads to it, so it is found by its
        // state.
        if (m->state == 1632) burst = m;
    });
    ASSERT_TRUE(burst);
    EXPECT_FLOAT_EQ(burst->scale, 1.0f);
}

TEST_F(Shishima, JumpThenThrowInTheAir) {
    Obj* o = shishima();
    enter(o, 1715);
    run(o, 26);
    const StepRecord& first = at(o, 1);
    EXPECT_TRUE(first.played("enemyshishimajump.mp3"));
    EXPECT_EQ(first.picture, "enemyshishimajump.png");
    EXPECT_FLOAT_EQ(first.anchorY, 0.1f);
    EXPECT_EQ(first.invulnUntil, first.frame + 5);
    EXPECT_GT(at(o, 10).y, FLOOR_Y + 100) << "it rises";
    EXPECT_GT(at(o, 10).x, 500);
    EXPECT_EQ(at(o, 25).state, 1715);
    EXPECT_EQ(at(o, 26).state, 1713);
    // Emptying the record makes the next steps count from 0 again; otherwise index 5 below would
    // be the sixth step of the jump, not of the throw.
    history[o].clear();
    run(o, 6);
    EXPECT_EQ(steps(o)[5].made.size(), 1u) << "the ball leaves from the air";
}
