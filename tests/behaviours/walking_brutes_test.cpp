// The walking brutes on a flat floor: their shared brain (the 100-step walking roll, the
// waiting rule, the walk and the attack picks), the whip with its hittable lash, the
// bear's fire breath, the rock brute's climb out of the ground, its slashes and rock
// throw (also Abigail's), and the bouncing rock.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>

// Puts one brute at a time on the floor, enters a state directly and compares the recorded steps
// with expected pictures, positions and boxes. The brain tests cue the dice with cueRolls and
// count draws by how far rndCursor has moved, while the attack tests skip the brain and enter the
// attack's own state. In the records t is 1 on the first step after enter, and the timelines are
// counted from there. The dummy, the camera speed and the painted map cells are shared by the
// cases of a loop, so a case that leaves them changed affects the next one.
class WalkingBrutes : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    // Any kind other than 1880 and 1885 gets the rock brute's pictures. The scale of 1.5 set here
    // is the factor 1.5f in the expected offsets and box sizes below.
    Obj* brute(int kind, float x = 500) {
        const char* prefix = kind == 1880 ? "enemygaryboy" : kind == 1885 ? "enemyvivibear" : "enemybild";
        Obj* o = foe(prefix, kind, x);
        o->thinkInterval = 10;
        o->scale = 1.5f;
        return o;
    }
    static int countKind(int kind) {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* m) { n += m->kind == kind && m->sprite; });
        return n;
    }
};

TEST_F(WalkingBrutes, EveryHundredStepsTheyGuardAndRollTheirWalk) {
    // back chooses which side of 35 the walking roll is cued to: below it the brute backs off,
    // from 35 up it walks on. vx is the velocity expected after the view's limits have had their
    // say.
    struct Case { int kind; float x; bool back; float vx; };
    // walkSpeed 4, facing the dummy at 900; the view is 1100 wide.
    const Case cases[] = {
        {1880, 500, false, 4}, {1885, 500, true, -4}, {1890, 500, false, 4},
        {1880, 800, false, -4},  // beyond 0.7 of the view it turns back
        {1885, 50, true, 4},     // near the view's left side too
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.x));
        Obj* o = brute(k.kind, k.x);
        dummy->y = FLOOR_Y + 500; // out of reach: no attack rolls after the walking roll
        // Hidden beforehand, so that a visible sprite after the step can only come from the state
        // itself.
        o->sprite->setVisible(false);
        if (k.back) cueRolls(o, {[](int r) { return r < 35; }});
        else cueRolls(o, {[](int r) { return r >= 35; }});
        // Read after cueing and before the first step, so the difference later on is the number of
        // draws the brain made. The cursor wraps at 100, hence the modulo in the checks.
        int cursor = o->rndCursor;
        enter(o, k.kind);
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(r.vx, k.vx);
        EXPECT_TRUE(o->guarding);
        EXPECT_EQ(o->hurtState, OBJSTATE_HURT);
        // The delay is filled in here because nextActionFrame is still 0 on a fresh brute.
        EXPECT_EQ(o->nextActionFrame, r.frame + 120);
        EXPECT_EQ(r.visible, k.kind == 1890) << "only the rock brute is shown by it";
        EXPECT_EQ(o->rndCursor, (cursor + 1) % 100);
        EXPECT_FLOAT_EQ(r.scaleX, 1.5f * o->facing);
        EXPECT_EQ(r.picture, formatText("%swalk%d.png", o->prefix.c_str(), walkFrame(o)));
        // Any value but 0 would do as a marker: if the next walking roll at t = 101 set the delay
        // again, 77 would be gone.
        o->nextActionFrame = 77;
        // One step has been made already, so these 100 end at t = 101, the step of the second
        // roll.
        run(o, 100);
        EXPECT_EQ(o->nextActionFrame, 77) << "set only while it is 0";
        EXPECT_EQ(o->rndCursor, (cursor + 2) % 100) << "rolled again at t = 101";
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(WalkingBrutes, FarAboveOrBelowTheyWaitAndNeverAttack) {
    // dx and dy place the dummy relative to the brute at x = 200. The rows sit one unit either
    // side of the limits: 401 and 399 around 400 for the whip brute, 301 and 299 around 300 for
    // the rock brute, and 881 just past 0.8 * 1100 = 880.
    struct Case { int kind; float dx, dy; bool waits; };
    const Case cases[] = {
        {1880, 100, 401, true}, {1880, 100, 399, false}, {1885, 100, -401, true},
        {1890, 100, 301, true}, {1890, 100, 299, false}, {1890, 881, 0, true}, // 0.8 of the view aside
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = brute(k.kind, 200);
        dummy->x = 200 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // Decisions come far more often than with the usual 10, so a brute that wrongly attacked
        // while waiting would have many chances to do so within the 60 steps.
        o->thinkInterval = 1;
        cueRolls(o, {[](int r) { return r >= 35; }, [](int) { return true; }});
        enter(o, k.kind);
        run(o, 60);
        if (k.waits) {
            EXPECT_FLOAT_EQ(o->x, 200) << "it stands";
            EXPECT_EQ(o->state, k.kind) << "and never attacks";
        } else {
            EXPECT_NE(o->x, 200);
        }
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(WalkingBrutes, TheyDriftWithTheCameraAndStopAtTallWalls) {
    // Whip brute and bear step at once up to the ground below y + 200; a taller wall stops them.
    struct Case { int kind; float camVel; int ledge; float x1, y1; };
    // The first row adds the drift to the walk: a camera speed of 10 moves the brute 7, its own
    // walk another 4, so it ends at 511.
    const Case cases[] = {
        {1880, 10, 0, 500 + 7 + 4, FLOOR_Y},
        {1885, 0, 100, 500 + 4, FLOOR_Y + 100}, // a low step: up at once
        {1880, 0, 220, 500, FLOOR_Y},           // taller than 200: held
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.ledge));
        // The wall starts 3 ahead of the brute and a walking step is 4, so the very first step
        // runs into it. A ledge of 100 lifts the brute to FLOOR_Y + 100, one of 220 leaves it at
        // 500.
        if (k.ledge) paintMap(503, FLOOR_Y, 100, k.ledge, CELL_SOLID);
        cameraVelX = k.camVel;
        Obj* o = brute(k.kind, 500);
        // With 0 the brain takes no decisions, so no attack can replace the walk being measured.
        o->thinkInterval = 0;
        // Far to the right, so the brute faces right. The whip brute and the bear still walk with
        // the target 1500 away; the sideways waiting limit in the test above is checked for the
        // rock brute alone.
        dummy->x = 2000;
        cueRolls(o, {[](int r) { return r >= 35; }});
        enter(o, k.kind);
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(r.x, k.x1);
        EXPECT_FLOAT_EQ(r.y, k.y1);
        removeObj(o);
        // Must erase the same rectangle that was painted, or the next case starts in front of a
        // leftover wall.
        if (k.ledge) eraseMap(503, FLOOR_Y, 100, k.ledge);
    }
    cameraVelX = 0;
    dummy->x = 900;

    // The rock brute falls with gravity and lands on the floor.
    Obj* b = brute(1890, 500);
    b->y = FLOOR_Y + 60;
    b->thinkInterval = 0;
    enter(b, 1890);
    // The first step leaves the height alone and the second drops it by 1. If the speed keeps
    // growing by 1 a step, the fall is 55 after 11 steps and 66 after 12, so 20 steps are enough
    // for the drop of 60.
    run(b, 20);
    EXPECT_FLOAT_EQ(at(b, 1).y, FLOOR_Y + 60);
    EXPECT_FLOAT_EQ(at(b, 2).y, FLOOR_Y + 59);
    EXPECT_FLOAT_EQ(b->y, FLOOR_Y) << "on the floor";
}

TEST_F(WalkingBrutes, AttackPicksByKind) {
    // state is the attack expected after one step, with 0 for staying in the brain. rollsToWin is
    // the percentage the attack roll has to come in under.
    struct Case { int kind; float dx, dy; int rollsToWin; int state; };
    // Each case cues the walking roll (no backing off), then wins the attack roll at t = 1.
    const Case cases[] = {
        {1880, 690, 290, 25, 1881}, {1880, 710, 0, 25, 0},   {1885, 890, 290, 20, 1886},
        {1885, 910, 0, 20, 0},      {1890, 290, 190, 20, 1892}, {1890, 390, 290, 10, 1894},
        {1890, 410, 0, 10, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = brute(k.kind, 300);
        // Standing still keeps the distance at exactly dx when the decision is made; a walk of 4
        // would blur the edges being tested.
        o->walkSpeed = 0;
        dummy->x = 300 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // A value other than 0 also stops the first tick from starting the 120-step delay, which
        // would hold back the breath.
        o->nextActionFrame = frameCount - 5; // the bear's cooldown is over
        // Out of the slashes' window no roll is drawn for them.
        if (k.state == 1894) cueRolls(o, {[](int r) { return r >= 35; }, [](int r) { return r < 10; }});
        else if (k.rollsToWin == 25) cueRolls(o, {[](int r) { return r >= 35; }, [](int r) { return r < 25; }});
        else cueRolls(o, {[](int r) { return r >= 35; }, [](int r) { return r < 20; }, [](int r) { return r < 10; }});
        enter(o, k.kind);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state ? k.state : k.kind);
        // Choosing the breath starts its cooldown at once, on the step of the choice and not when
        // the breath ends.
        if (k.state == 1886) { EXPECT_EQ(o->nextActionFrame, r.frame + 600); }
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(WalkingBrutes, TheBearsFirstBreathWaits120StepsAfterItsFirstTick) {
    Obj* o = brute(1885, 500);
    // Keeps the target 100 away for the whole wait, so only the delay and the dice decide when the
    // breath comes.
    o->walkSpeed = 0;
    dummy->x = 600;
    enter(o, 1885);
    const StepRecord* r = runUntilLeaves(o, 2000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 1886);
    // The first tick at t = 1 sets the delay to 1 + 120 = 121, and 121 mod 10 is 1, so the
    // earliest possible step is also one on which the brain asks.
    EXPECT_GE(r->t, 121);
    EXPECT_EQ((r->t - 1) % 10, 0) << "asked on t mod 10 = 1";
    // Copied out because r is pointed at another record below.
    int chosen = r->frame;
    // Back to the brain without playing the breath. The cooldown sits on the object and survives
    // the change of state, which the second wait relies on.
    enter(o, 1885);
    r = runUntilLeaves(o, 2000);
    ASSERT_TRUE(r);
    EXPECT_GE(r->frame, chosen + 600) << "at most one breath per 600 steps";
}

TEST_F(WalkingBrutes, WhipTimelineAndItsHittableLash) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        // The warning before the lash lasts 20 steps at full ratio and 10 at half. Later steps are
        // written as w plus a constant, because the ratio shortens the warning and leaves the
        // strike and recovery alone.
        int w = int(ratio * 20);
        Obj* o = brute(1880, 500);
        o->facing = -1;
        enter(o, 1881);
        stepObj(o);
        EXPECT_EQ(o->knockbackXDealt, 20);
        run(o, w + 30);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.picture, "enemygaryboywhip0.png");
        EXPECT_FLOAT_EQ(r1.anchorX, 0.2f);
        EXPECT_FLOAT_EQ(r1.anchorY, 0.07f);
        EXPECT_EQ(at(o, 3).picture, "enemygaryboywhip1.png");
        EXPECT_EQ(at(o, 5).picture, w == 5 ? "enemygaryboywhip3.png" : "enemygaryboywhip2.png");
        EXPECT_EQ(at(o, w).picture, "enemygaryboywhip3.png");
        // The lash comes out at t = 22 or 12 and stays through its expiry ten frames later; the
        // closing picture follows at w + 13, one step after that.
        const StepRecord& lash = at(o, w + 2);
        EXPECT_EQ(lash.picture, "enemygaryboywhip4.png");
        ASSERT_EQ(lash.hurtBoxes.size(), 2u) << "its body and the lash";
        const HitBox& hb = lash.hurtBoxes[1];
        // Mirrored by facing and cut to whole numbers: 1.5 * -1 * 110 gives -165, and 1.5 * 35 =
        // 52.5 becomes 52.
        EXPECT_EQ(hb.offsetX, int(1.5f * -1 * 110));
        EXPECT_EQ(hb.offsetY, int(1.5f * 35));
        EXPECT_EQ(hb.halfWidth, int(1.5f * 110));
        EXPECT_EQ(hb.halfHeight, int(1.5f * 2));
        EXPECT_TRUE(lash.attacks.empty()) << "the lash is hittable one step before it strikes";
        const StepRecord& strike = at(o, w + 3);
        ASSERT_EQ(strike.attacks.size(), 1u);
        EXPECT_EQ(strike.attacks[0].offsetX, hb.offsetX);
        EXPECT_EQ(strike.attacks[0].halfHeight, hb.halfHeight);
        EXPECT_EQ(strike.attacks[0].expiry, hb.expiry) << "both go at the same frame";
        EXPECT_EQ(hb.expiry, lash.frame + 10);
        EXPECT_EQ(at(o, w + 3).state, 1881);
        EXPECT_EQ(at(o, w + 13).picture, "enemygaryboywhip5.png");
        EXPECT_EQ(at(o, w + 30).state, 1881);
        EXPECT_EQ(at(o, w + 31).state, 1880);
        for (const StepRecord& r : steps(o)) EXPECT_FLOAT_EQ(r.x, 500) << "it stands while it lashes";
        removeObj(o);
    }
}

TEST_F(WalkingBrutes, FireBreathSpraysFiveFireballs) {
    Obj* o = brute(1885, 500);
    o->baseDamage = 30;
    enter(o, 1886);
    std::vector<float> draws;
    std::vector<Obj*> balls;
    for (int t = 1; t <= 90 && o->state == 1886; ++t) {
        // Peeked before the step, since the step itself uses up the draw. The value is kept only
        // when that step made a fireball.
        float d = peekDraw(o, 0.6f);
        const StepRecord& r = stepObj(o);
        for (Obj* m : r.made)
            if (m->kind == KIND_BULLET) {
                balls.push_back(m);
                draws.push_back(d);
                // Multiples of 4 from 35 to 54 are 36, 40, 44, 48 and 52, which makes the five
                // balls counted below.
                EXPECT_EQ(r.t % 4, 0);
                EXPECT_GE(r.t, 35);
                EXPECT_LE(r.t, 54);
            }
    }
    EXPECT_EQ(at(o, 1).picture, "enemyvivibearbreath0.png");
    EXPECT_EQ(at(o, 5).picture, "enemyvivibearbreath1.png");
    EXPECT_EQ(at(o, 30).picture, "enemyvivibearbreath2.png");
    EXPECT_EQ(at(o, 35).picture, "enemyvivibearbreath3.png");
    EXPECT_EQ(at(o, 89).state, 1886);
    EXPECT_EQ(at(o, 90).state, 1885);
    ASSERT_EQ(balls.size(), 5u);
    for (size_t i = 0; i < balls.size(); ++i) {
        Obj* b = balls[i];
        // The spread is centred by taking 0.3 off a draw scaled to 0.6, so a draw of 0.3 flies at
        // exactly halfPI.
        EXPECT_FLOAT_EQ(b->angle, halfPI + draws[i] - 0.3f);
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 0.6f);
        EXPECT_TRUE(b->isMissile);
        EXPECT_TRUE(b->side);
        // Half of the bear's baseDamage of 30.
        EXPECT_FLOAT_EQ(b->damage, 15);
        EXPECT_FLOAT_EQ(b->x, int(500 + 1.5f * 35));
        EXPECT_FLOAT_EQ(b->y, int(FLOOR_Y + 1.5f * 60));
    }
}

TEST_F(WalkingBrutes, TheRockBruteClimbsOutInvulnerableAndLeavesAHole) {
    Obj* o = brute(1890, 500);
    o->sprite->setVisible(false);
    enter(o, 1891);
    run(o, 80);
    for (int t : {1, 20, 40, 79}) {
        const StepRecord& r = at(o, t);
        // Renewed on each checked step rather than set once for the climb, so the protection runs
        // out within five frames of the last renewal.
        EXPECT_EQ(r.invulnUntil, r.frame + 5) << t;
        EXPECT_EQ(r.picture, formatText("enemybildintro%d.png", t / 20)) << t;
        EXPECT_TRUE(r.visible);
        // The climbing pictures are drawn at 0.8 of the usual size, 1.2 here. On leaving at t = 80
        // the sprite must be back at 1.5, while the hole keeps the smaller size.
        EXPECT_FLOAT_EQ(r.scaleX, 1.5f * 0.8f) << t;
    }
    const StepRecord& out = at(o, 80);
    EXPECT_EQ(out.state, 1890);
    EXPECT_EQ(out.picture, "enemybildintro3.png");
    EXPECT_FLOAT_EQ(out.scaleX, 1.5f);
    ASSERT_EQ(out.made.size(), 1u);
    Obj* hole = out.made[0];
    EXPECT_EQ(hole->kind, 1);
    EXPECT_EQ(hole->sprite->getTextureName(), "enemybildintro4.png");
    EXPECT_FLOAT_EQ(hole->sprite->getScaleX(), 1.5f * 0.8f);
    EXPECT_FLOAT_EQ(hole->sprite->getAnchorPoint().y, 0.1f);
    EXPECT_FLOAT_EQ(hole->x, 500);
}

TEST_F(WalkingBrutes, FourSlashesEachForOneStep) {
    Obj* o = brute(1890, 500);
    o->baseDamage = 20;
    enter(o, 1892);
    run(o, 31);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 5);
    for (const StepRecord& r : steps(o)) {
        // The last step is already back in the brain, where neither the pictures nor the boxes of
        // the slashes apply.
        if (r.t > 30) break;
        bool slash = r.t == 2 || r.t == 8 || r.t == 16 || r.t == 22;
        EXPECT_EQ(r.attacks.size(), slash ? 1u : 0u) << r.t;
        EXPECT_EQ(r.played("swoosh1.mp3"), slash) << r.t;
        // Two steps to a picture, held at 11 from t = 24 on, where t / 2 would ask for a twelfth.
        EXPECT_EQ(r.picture, formatText("enemybildattack%d.png", r.t >= 24 ? 11 : r.t / 2)) << r.t;
        EXPECT_FLOAT_EQ(r.anchorX, 0.4f);
        if (slash) {
            EXPECT_EQ(r.attacks[0].offsetX, int(1 * 1.5f * 80));
            EXPECT_EQ(r.attacks[0].offsetY, int(1.5f * 40));
            EXPECT_EQ(r.attacks[0].halfWidth, int(1.5f * 80));
            // Expiring on the frame it is made gives the box a single step, so each slash has to
            // make its own.
            EXPECT_EQ(r.attacks[0].expiry, r.frame);
        }
    }
    // 0.3 of the baseDamage of 20.
    EXPECT_FLOAT_EQ(o->damage, 6);
    EXPECT_EQ(at(o, 30).state, 1892);
    EXPECT_EQ(at(o, 31).state, 1890);
}

TEST_F(WalkingBrutes, RockThrowTimelineAlsoForAbigail) {
    // w is the length of the wind-up: the rock leaves at w + 3, so at t = 15 for the rock brute
    // and t = 9 for Abigail.
    struct Case { int kind; int w; };
    for (const Case& k : {Case{1890, 12}, Case{1920, 6}}) {
        SCOPED_TRACE(k.kind);
        Obj* o = foe(k.kind == 1890 ? "enemybild" : "bossabigail", k.kind, 500);
        o->scale = 1.5f;
        o->facing = -1;
        o->baseDamage = 20;
        o->isAlly = false;
        o->replicated = true;
        enter(o, 1894);
        run(o, k.w + 20);
        EXPECT_EQ(at(o, 1).picture, o->prefix + "chuck0.png");
        EXPECT_EQ(at(o, 4).picture, o->prefix + (k.w == 4 ? "chuck2.png" : "chuck1.png"));
        EXPECT_EQ(at(o, k.w).picture, o->prefix + "chuck2.png");
        const StepRecord& rel = at(o, k.w + 3);
        EXPECT_EQ(rel.picture, o->prefix + "chuck3.png");
        ASSERT_EQ(rel.made.size(), 1u);
        Obj* r = rel.made[0];
        EXPECT_EQ(r->kind, 1895);
        // The reach of 80 is not scaled but the height is: 1.5 * 75 = 112.5, cut to 112. The rock
        // has its own scale of 2, whatever the thrower's.
        EXPECT_FLOAT_EQ(r->x, 500 - 80);
        EXPECT_FLOAT_EQ(r->y, int(FLOOR_Y + 1.5f * 75));
        EXPECT_FLOAT_EQ(r->scale, 2);
        EXPECT_FLOAT_EQ(r->sprite->getScaleX(), 2);
        EXPECT_FLOAT_EQ(r->sprite->getAnchorPoint().y, 0.1f);
        EXPECT_FLOAT_EQ(r->facing, -1);
        EXPECT_TRUE(r->side);
        EXPECT_TRUE(r->replicated);
        EXPECT_TRUE(r->isMissile);
        EXPECT_FLOAT_EQ(r->damage, 6);
        EXPECT_EQ(at(o, k.w + 6).picture, o->prefix + "chuck4.png");
        EXPECT_EQ(at(o, k.w + 19).state, 1894);
        // Compared with idleState since the two throwers share this attack and return to different
        // brains.
        EXPECT_EQ(at(o, k.w + 20).state, o->idleState);
        removeObj(r);
        removeObj(o);
    }
}

TEST_F(WalkingBrutes, ARockBouncesSlowsStopsHurtingAndGoesAt181) {
    Obj* r = spawnObj("enemybildrock.png", 500, FLOOR_Y + 75, 1895, 0, "rock");
    r->scale = 2;
    r->facing = 1;
    r->side = true;
    // Has to be peeked before the first step consumes it; the launch speed follows as draw + 8.
    float first = peekDraw(r, 8);
    enter(r, 1895);
    const StepRecord& r1 = stepObj(r);
    EXPECT_FLOAT_EQ(r1.vx, first + 8) << "facing x (draw + 8)";
    EXPECT_FLOAT_EQ(r->speed, 0.8f);
    ASSERT_EQ(r1.attacks.size(), 1u);
    EXPECT_EQ(r1.attacks[0].halfWidth, 80);
    EXPECT_EQ(r1.attacks[0].halfHeight, 60);
    // A box made at t = 1 lasts through t = 60, and the next is due at t = 61, so a moving rock
    // hurts without a gap.
    EXPECT_EQ(r1.attacks[0].expiry, r1.frame + 59);
    int restedAt = 0;
    // A removed object has lost its sprite, which ends the loop; the bound of 200 stops a rock
    // that never goes away.
    for (int t = 2; t <= 200 && r->sprite; ++t) {
        const StepRecord& s = stepObj(r);
        if (!restedAt && r->aiStep == 1) {
            restedAt = s.t;
            EXPECT_TRUE(s.attacks.empty()) << "at rest it stops hurting";
        }
        if (restedAt && s.t % 60 == 1) { EXPECT_TRUE(s.attacks.empty()) << "and makes no new box"; }
        if (s.t <= 180) { EXPECT_FALSE(s.removed) << s.t; }
        EXPECT_GE(s.y, FLOOR_Y - 20) << "never sinks through the floor";
    }
    EXPECT_GT(restedAt, 0);
    EXPECT_FALSE(r->sprite) << "removed at t = 181";
    EXPECT_EQ(steps(r).back().t, 181);

    // A wall turns it round at 0.7 of its speed.
    paintMap(600, FLOOR_Y, 40, 400, CELL_SOLID);
    Obj* w = spawnObj("enemybildrock.png", 590, FLOOR_Y + 100, 1895, 0, "rock2");
    w->scale = 2;
    // 590 + 15 would lie inside the wall at 600, so the rock keeps its place and turns round with
    // 15 * 0.7 = 10.5.
    w->vx = 15;
    w->vy = 0;
    w->speed = 0.8f;
    enter(w, 1895);
    const StepRecord& hit = stepObj(w);
    EXPECT_FLOAT_EQ(hit.x, 590);
    EXPECT_FLOAT_EQ(hit.vx, -15 * 0.7f) << "a preset velocity is kept";

    // Rocks with a gravity below 0.6 come to rest on their first landing.
    Obj* light = spawnObj("enemybildrock.png", 300, FLOOR_Y + 2, 1895, 0, "rock3");
    // Two above the floor and falling at 5, it lands on its first step. Its speed field holds the
    // gravity, 0.4 here against the usual 0.8.
    light->vx = 10;
    light->vy = -5;
    light->speed = 0.4f;
    enter(light, 1895);
    stepObj(light);
    EXPECT_EQ(light->aiStep, 1);
}
