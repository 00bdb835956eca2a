// The owl perched and in flight, its feather burst and the drifting feathers, and Jay
// the brawler's brain and charge, stepped in a world with a flat floor.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>

class OwlBrawler : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    Obj* owl(float x = 500, float y = 600) {
        Obj* o = foe("enemybarnabee", 1414, x);
        o->y = y;
        return o;
    }
    Obj* jay(float x = 500) {
        Obj* o = foe("enemyjason", 1419, x);
        // Sets the spacing of the brain's rolls: at 10 the first rule is asked at t = 1, 11, 21
        // and so on, which the rule cases rely on.
        o->thinkInterval = 10;
        return o;
    }
    static bool below(int r, int n) { return r < n; }
};

TEST_F(OwlBrawler, PerchedOwlDrawsThreeRollsEveryStepAndATakeOffRollEvery300) {
    Obj* o = owl();
    o->angle = 0.5f;
    o->facing = 1;
    enter(o, 1414);
    std::string shown = o->sprite->getTextureName();
    for (int t = 1; t <= 49; ++t) {
        SCOPED_TRACE(t);
        // The three rolls are read ahead of the step, by their distance from the cursor, so the
        // expectations come from the same numbers the step is about to draw.
        int flip = peek(o, 100, 0), idle0 = peek(o, 100, 1), idle1 = peek(o, 100, 2);
        float facing = flip < 3 ? -o->facing : o->facing;
        if (idle0 < 4) shown = "enemybarnabeeidle0.png";
        // Tested after idle0, so when both rolls are under 4 the second picture wins. When neither
        // is, the picture of the step before stays.
        if (idle1 < 4) shown = "enemybarnabeeidle1.png";
        int cursor = o->rndCursor;
        const StepRecord& r = stepObj(o);
        // The cursor runs through 100 places and wraps: from 98, three draws leave it at 1.
        // Exactly three also shows that no take-off roll was drawn before t = 50.
        EXPECT_EQ(o->rndCursor, (cursor + 3) % 100);
        EXPECT_FLOAT_EQ(o->facing, facing);
        EXPECT_FLOAT_EQ(r.scaleX, facing);
        EXPECT_EQ(r.picture, shown);
        EXPECT_NEAR(r.rotation, 0.5f * 180 / 3.14159265f, 1e-3);
        EXPECT_EQ(r.state, 1414);
    }
    // t = 50: one more draw decides the take-off.
    struct Case { bool takeOff; };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.takeOff);
        Obj* b = owl(700);
        b->angle = 0.5f;
        enter(b, 1414);
        run(b, 49);
        // The first three conditions accept anything, because the facing and idle rolls still come
        // first; the fourth is the take-off roll, which succeeds under 25.
        if (k.takeOff) cueRolls(b, {[](int) { return true; }, [](int) { return true; }, [](int) { return true; },
                                    [](int r) { return r < 25; }});
        else cueRolls(b, {[](int) { return true; }, [](int) { return true; }, [](int) { return true; },
                          [](int r) { return r >= 25; }});
        int cursor = b->rndCursor;
        const StepRecord& r = stepObj(b);
        // Four draws whether or not the owl leaves: the extra roll is spent at t = 50 even when it
        // fails.
        EXPECT_EQ(b->rndCursor, (cursor + 4) % 100);
        EXPECT_EQ(r.state, k.takeOff ? 1433 : 1414);
        // The perched owl was tilted by its angle of 0.5; taking off has to level it in the same
        // step.
        if (k.takeOff) {
            EXPECT_FLOAT_EQ(r.rotation, 0);
        }
        removeObj(b);
    }
}

TEST_F(OwlBrawler, OwlFlightAimsSteersAndSwoops) {
    // The three cases are a target with a still camera, no target, and a target with a moving
    // camera, so aiming and camera drift are checked apart.
    struct Case { bool target; float camVel; };
    for (const Case& k : {Case{true, 0}, Case{false, 0}, Case{true, 10}}) {
        SCOPED_TRACE(std::to_string(k.target) + " " + std::to_string(k.camVel));
        cameraVelX = k.camVel;
        Obj* o = owl(500, 600);
        if (!k.target) o->targetID.clear();
        o->angle = 1.0f;
        o->proneIndex = addProne(o, 0, 0, 30, 40);
        // Copied before the flight starts, because the first step enlarges the entry in the table
        // itself: half sizes of 30 and 40 become 50 and 70.
        HitBox before = proneAI[o->proneIndex];
        // Read before the step that draws it. A draw below 4 less 2 gives an aiming error within 2
        // radians to either side.
        float offset = peekDraw(o, 4) - 2;
        enter(o, 1433);
        const StepRecord& first = stepObj(o);
        // Angles are measured from straight up: atan2 takes x first, so 0 points along +y and a
        // quarter turn along +x. Without a target the owl keeps its own angle of 1, but the random
        // offset is still added.
        float aimed = k.target ? std::atan2(dummy->x - 500, dummy->y - 600) : 1.0f;
        EXPECT_FLOAT_EQ(o->angle, aimed + offset);
        EXPECT_GE(offset, -1.99f);
        EXPECT_LE(offset, 1.99f);
        ASSERT_EQ(first.attacks.size(), 1u);
        EXPECT_EQ(first.attacks[0].offsetX, 0);
        EXPECT_EQ(first.attacks[0].offsetY, 30);
        EXPECT_EQ(first.attacks[0].halfWidth, 10);
        EXPECT_EQ(first.attacks[0].halfHeight, 1);
        EXPECT_EQ(first.attacks[0].expiry, 0) << "held for the whole flight";
        EXPECT_EQ(proneAI[o->proneIndex].halfWidth, before.halfWidth + 20);
        EXPECT_EQ(proneAI[o->proneIndex].halfHeight, before.halfHeight + 30);
        EXPECT_EQ(proneAI[o->proneIndex].offsetY, before.offsetY + 20);
        EXPECT_EQ(o->despawnMargin, 100);
        EXPECT_EQ(o->despawnMarginY, 100);
        // Speed 1 on the first step's velocity, then sin(t / 20) x 3 + 5.
        EXPECT_FLOAT_EQ(first.vx, std::sin(o->angle) * 1);
        // At t = 1 this is about 0.05 x 3 + 5, or 5.15. It is set after the velocity, so it first
        // shows in the velocity of step 2.
        EXPECT_FLOAT_EQ(o->speed, std::sin(1 / 20.0f) * 3 + 5);
        EXPECT_EQ(first.picture, formatText("enemybarnabeewalk%d.png", (first.frame / 3) % 8));
        // Steps 2..19 fly straight on; t = 20 steers toward 120 above the target.
        for (int t = 2; t <= 19; ++t) {
            // All four are saved before the step, because a step moves by the old velocity, then
            // sets the new velocity from the old speed, and only then changes the speed.
            float a = o->angle, x = o->x, vx = o->vx, sp = o->speed;
            const StepRecord& r = stepObj(o);
            EXPECT_FLOAT_EQ(o->angle, a);
            // The owl is carried along with 0.3 of the camera's velocity on top of its own: at 10
            // that is 3 more units a step.
            EXPECT_FLOAT_EQ(r.x, x + vx + k.camVel * 0.3f);
            EXPECT_FLOAT_EQ(r.vx, std::sin(a) * sp);
        }
        // Worked out from the position before step 20, with a random error of up to 1 radian
        // either way. The roll has to be peeked here, before the step consumes it.
        float wanted = std::atan2(dummy->x - o->x, dummy->y + 120 - o->y) + peekDraw(o, 2) - 1;
        float a19 = o->angle;
        int cursor = o->rndCursor;
        stepObj(o);
        if (k.target) {
            EXPECT_FLOAT_EQ(o->angle, turnTo(a19, wanted, 0.7f));
            EXPECT_EQ(o->rndCursor, (cursor + 1) % 100);
        } else {
            EXPECT_FLOAT_EQ(o->angle, a19) << "no target: it never steers";
            // Without a target the steering roll is not even drawn, so the cursor stays put as
            // well as the angle.
            EXPECT_EQ(o->rndCursor, cursor);
        }
        EXPECT_EQ(o->state, 1433);
        removeObj(o);
    }
    cameraVelX = 0;
}

TEST_F(OwlBrawler, OwlStopsSteeringAt600) {
    Obj* o = owl(500, 600);
    enter(o, 1433);
    // Stops one step short of t = 600; the 50 steps after it cover t = 600 to 649.
    run(o, 599);
    int cursor = o->rndCursor;
    float a = o->angle;
    run(o, 50);
    // Each steering step draws one roll, so an unmoved cursor shows that steering has ended, and
    // not merely that the angle happened to stay the same.
    EXPECT_EQ(o->rndCursor, cursor);
    EXPECT_FLOAT_EQ(o->angle, a);
    EXPECT_EQ(o->state, 1433) << "the flight never ends by itself";
}

TEST_F(OwlBrawler, FeatherBurstScattersEightAndGoes) {
    Obj* o = owl(500, 600);
    std::vector<int> dx, dy, a;
    for (int i = 0; i < 8; ++i) {
        // Every feather takes three draws in the order x, y, angle, so feather i starts 3 i places
        // ahead and the last one uses places 21 to 23. Changing that order would shift every later
        // feather.
        dx.push_back(peek(o, 80, 3 * i));
        dy.push_back(peek(o, 80, 3 * i + 1));
        a.push_back(peek(o, 6, 3 * i + 2));
    }
    enter(o, 1415);
    const StepRecord& r = stepObj(o);
    // The burst does all its work in one step and the owl is gone at the end of it; the feathers
    // have to outlive it.
    EXPECT_TRUE(r.removed);
    EXPECT_TRUE(r.played("enemybarnabeedeath.mp3"));
    ASSERT_EQ(r.made.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Obj* f = r.made[size_t(i)];
        EXPECT_EQ(f->kind, 1416);
        EXPECT_EQ(f->sprite->getTextureName(), "enemybarnabeefeather0.png");
        // The draw runs from 0 to 79, so the feathers start between 460 and 539 across, around the
        // owl's 500, and between 620 and 699 up, all above its own 600.
        EXPECT_EQ(f->spawnX, 500 - 40 + dx[size_t(i)]);
        EXPECT_EQ(f->spawnY, 600 + 20 + dy[size_t(i)]);
        EXPECT_FLOAT_EQ(f->angle, float(a[size_t(i)]));
        EXPECT_EQ(f->id[0], 'i') << "a local id";
    }
}

TEST_F(OwlBrawler, FeatherDriftsAndFadesOutAfterItsTime) {
    Obj* f = spawnObj("enemybarnabeefeather0.png", 300, 600, 1416, 2, getNextID());
    // The four draws come in this order: the life of 200 to 299 steps, the two velocities of -10
    // to 9, then the scale from 0.7 up to 1.3.
    int life = peek(f, 100, 0) + 200;
    float vx = float(peek(f, 20, 1) - 10), vy = float(peek(f, 20, 2) - 10);
    float scale = peekDraw(f, 0.6f, 3) + 0.7f;
    enter(f, 1416);
    const StepRecord& r = stepObj(f);
    EXPECT_EQ(f->aiTimer, life);
    EXPECT_FLOAT_EQ(f->sprite->getScaleX(), scale);
    EXPECT_EQ(f->sprite->getZOrder(), 32);
    EXPECT_EQ(f->despawnMargin, 300);
    EXPECT_EQ(f->despawnMarginY, 300);
    // The sway's phase is the spawn angle of 2 plus 0.1 for the first step. The rotation below
    // runs 1 radian ahead of it, at 3.1.
    EXPECT_FLOAT_EQ(r.x, 300 + vx + 2 * std::sin(2.1f));
    EXPECT_FLOAT_EQ(r.y, 600 + vy - 1);
    // Damping comes after the move: the position used the full velocity, and the next step gets
    // 0.95 of it across and 0.9 of it upward.
    EXPECT_FLOAT_EQ(r.vx, vx * 0.95f);
    EXPECT_FLOAT_EQ(r.vy, vy * 0.9f);
    EXPECT_NEAR(r.rotation, std::sin(3.1f) * 30, 1e-4);
    // One step is already done, so this brings t to exactly aiTimer. The feather goes only once t
    // is past it, in the next step.
    run(f, life - 1);
    EXPECT_TRUE(f->sprite) << "still there at t = aiTimer";
    stepObj(f);
    EXPECT_FALSE(f->sprite);
}

TEST_F(OwlBrawler, BrawlerWithoutALiveTargetStandsStill) {
    struct Case { bool none; };
    for (const Case& k : {Case{true}, Case{false}}) {
        Obj* o = jay(500);
        // Two ways to have nobody to fight: no target id at all, or a target that exists with no
        // health left.
        if (k.none) o->targetID.clear();
        else dummy->hp = 0;
        // A leftover velocity, so that standing still has to come from the brain and not from
        // having been at rest.
        o->vx = 4;
        int cursor = o->rndCursor;
        enter(o, 1419);
        run(o, 30);
        EXPECT_FLOAT_EQ(o->x, 500);
        EXPECT_EQ(o->rndCursor, cursor);
        // Neither a roll nor a timer is touched, so the long wait before the big attack has not
        // begun either.
        EXPECT_EQ(o->nextActionFrame, 0);
        // The walk picture follows the position, one frame per 15 units: 500 / 15 + 2000 cuts to
        // 2033, and 2033 % 8 is 1. Adding 2000 keeps the index from turning negative a little left
        // of 0, since % keeps the sign.
        EXPECT_EQ(at(o, 30).picture, formatText("enemyjasonwalk%d.png", int(500 / 15.0f + 2000) % 8));
        dummy->hp = 1000;
        removeObj(o);
    }
}

TEST_F(OwlBrawler, BrawlerEntryRollsItsWalkAndComesBackIntoView) {
    // The dummy stands at 900: the brawler faces +x.
    struct Case { float x; float camX; bool reverse; float vx; };
    // A roll under 35 walks away from the target. Being out of view overrules the roll: with the
    // camera at 600 a brawler at 500 walks right although it rolled to back off, and at 1400 it
    // walks left although its target is to the right.
    for (const Case& k : {Case{500, 0, false, 4}, Case{500, 0, true, -4}, Case{500, 600, true, 4},
                          Case{1400, 0, false, -4}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.reverse));
        cameraX = k.camX;
        // With the dummy at 900, a brawler at 1400 would walk left toward it anyway; at 3000 only
        // the return into view can give -4.
        dummy->x = k.x == 1400 ? 3000 : 900;
        Obj* o = jay(k.x);
        if (k.reverse) cueRolls(o, {[](int r) { return r < 35; }});
        else cueRolls(o, {[](int r) { return r >= 35; }});
        enter(o, 1419);
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(r.vx, k.vx);
        EXPECT_TRUE(o->guarding);
        EXPECT_EQ(o->hurtState, OBJSTATE_HURT);
        // The first step also sets the earliest frame for the big attack, 120 frames on.
        EXPECT_EQ(o->nextActionFrame, r.frame + 120);
        run(o, 45);
        // Steps 1 to 39 move and the remaining seven do not: 500 + 39 x 4 = 656, or 344 when
        // walking back.
        EXPECT_FLOAT_EQ(o->x, k.x + 39 * k.vx) << "it walks only while t < 40";
        removeObj(o);
    }
}

TEST_F(OwlBrawler, BrawlerFollowsTheGroundAndStopsAtWalls) {
    // Far beyond the reach of every rule, so no attack interrupts the walk.
    dummy->x = 3000;
    // The step covers x from 600 to 800 with its top at 300, which is 100 above the floor.
    paintMap(600, 200, 200, 100, CELL_SOLID); // a step up of 100
    paintMap(900, 200, 40, 400, CELL_SOLID);  // a wall of 400
    Obj* o = jay(560);
    cueRolls(o, {[](int r) { return r >= 35; }});
    o->nextActionFrame = 1 << 30;
    enter(o, 1419);
    // 39 steps of 4 lead from 560 to 716, which is on top of the step.
    run(o, 39);
    EXPECT_FLOAT_EQ(o->y, 300) << "stepped up";
    // Onto the floor again past the step, then stopped before the wall.
    Obj* b = jay(780);
    cueRolls(b, {[](int r) { return r >= 35; }});
    b->nextActionFrame = 1 << 30;
    // Starts on top of the step, 20 units before its right edge.
    b->y = 300;
    enter(b, 1419);
    run(b, 39);
    EXPECT_FLOAT_EQ(b->y, 200);
    // An open walk would end at 780 + 156 = 936, past the wall's face at 900, so staying below 900
    // shows that the wall stopped it.
    EXPECT_LT(b->x, 900);
}

TEST_F(OwlBrawler, BrawlerRulesDrawOnlyWhenTheirConditionsHold) {
    // thinkInterval 10: R1 is asked at t = 1, 11, ..; R2 at 1, 31, ..; R3 at 1, 21, ...
    struct Case { float dx; std::vector<bool (*)(int)> rolls; int state; int draws; bool clears; };
    std::vector<Case> cases = {
        {150, {[](int r) { return r >= 35; }, [](int r) { return r < 30; }}, OBJSTATE_JUMPATTACK, 2, false},
        {300, {[](int r) { return r >= 35; }, [](int r) { return r < 20; }}, OBJSTATE_LOWATTACK, 2, true},
        {300, {[](int r) { return r >= 35; }, [](int r) { return r >= 20; }, [](int r) { return r < 12; }},
         OBJSTATE_FLIP, 3, true},
        {150, {[](int r) { return r >= 35; }, [](int r) { return r >= 30; }, [](int r) { return r >= 20; },
               [](int r) { return r < 12; }},
         OBJSTATE_FLIP, 4, true},
        {600, {[](int r) { return r >= 35; }}, 1419, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " -> " + std::to_string(k.state));
        dummy->x = 500 + k.dx;
        Obj* o = jay(500);
        cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1419);
        // One step is enough, because at t = 1 all three rules are due together.
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        // The count shows that a rule out of range draws nothing: at 300 the roll after the walk
        // roll already belongs to R2. A draw wasted on R1 would shift every later roll.
        EXPECT_EQ(o->rndCursor, (cursor + k.draws) % 100);
        // Some attacks pull the big attack's timer back to the present frame; the jump attack
        // leaves the 120 frames set on entry.
        EXPECT_EQ(o->nextActionFrame, k.clears ? r.frame : r.frame + 120);
        removeObj(o);
    }
}

TEST_F(OwlBrawler, BrawlerBigAttackComesAt122ThenEvery300) {
    dummy->x = 1200; // outside every rule's window
    struct Case { bool charge; int state; };
    for (const Case& k : {Case{true, 1438}, Case{false, 1440}}) {
        Obj* o = jay(500);
        enter(o, 1419);
        // The timer set at t = 1 points to t = 121, and the frame has to be past it: step 121
        // still walks or stands, and step 122 attacks.
        run(o, 121);
        EXPECT_EQ(o->state, 1419);
        // Cued only now, since the choice is drawn in the next step. No rule is due at t = 122, so
        // it is the first draw there.
        if (k.charge) cueRolls(o, {[](int r) { return r < 40; }});
        else cueRolls(o, {[](int r) { return r >= 40; }});
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.t, 122);
        EXPECT_EQ(r.state, k.state);
        EXPECT_EQ(o->nextActionFrame, r.frame + 300);
        removeObj(o);
    }
}

TEST_F(OwlBrawler, ChargeTimelineByWarningRatio) {
    struct Case { float ratio; int w; };
    // The strike step w is the ratio times 25: 0.64 gives 16 and 0.12 gives 3.
    for (const Case& k : {Case{1, 25}, Case{0.64f, 16}, Case{0.12f, 3}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        dummy->x = 5000;
        Obj* o = jay(500);
        o->facing = 1;
        enter(o, 1438);
        // Runs exactly to the step that goes back to idle, so the last record holds the new state.
        run(o, k.w + 30);
        const StepRecord& s1 = at(o, 1);
        EXPECT_EQ(s1.picture, "enemyjasoncharge0.png");
        EXPECT_FLOAT_EQ(s1.vx, 0);
        // With w = 25 this lasts 21 frames past the first step, while the strike falls 24 frames
        // past it, so he can be hurt just before he lunges. With w = 3 the end already lies one
        // frame in the past.
        EXPECT_EQ(s1.invulnUntil, s1.frame + k.w - 4);
        if (k.w < 4) {
            EXPECT_LT(s1.invulnUntil, s1.frame) << "no protection";
        }
        const StepRecord& sw = at(o, k.w);
        EXPECT_EQ(sw.picture, "enemyjasoncharge1.png");
        ASSERT_EQ(sw.attacks.size(), 1u);
        EXPECT_EQ(sw.attacks[0].offsetX, 50);
        EXPECT_EQ(sw.attacks[0].offsetY, 40);
        EXPECT_EQ(sw.attacks[0].halfWidth, 50);
        EXPECT_EQ(sw.attacks[0].halfHeight, 20);
        EXPECT_EQ(sw.attacks[0].expiry, sw.frame + 5);
        EXPECT_FLOAT_EQ(sw.vx, 25);
        const StepRecord& s5 = at(o, k.w + 5);
        EXPECT_EQ(s5.picture, "enemyjasoncharge2.png");
        ASSERT_EQ(s5.attacks.size(), 2u) << "the first box still acts in its last step";
        EXPECT_EQ(s5.attacks[1].offsetX, 120);
        EXPECT_EQ(s5.attacks[1].halfWidth, 120);
        EXPECT_EQ(s5.attacks[1].expiry, s5.frame + 7);
        // A box acts through its expiry frame and is cleared after it. Both boxes are therefore
        // present at w + 5, and only the longer one is left a step later.
        EXPECT_EQ(at(o, k.w + 6).attacks.size(), 1u);
        EXPECT_EQ(o->poiseDamage, 20) << "reset by the return to idle";
        // After-images on even steps past w, of the picture shown.
        for (int t = 1; t < k.w + 30; ++t) {
            const StepRecord& r = at(o, t);
            // The parity is that of t, not of the steps since w: with w = 25 the first image comes
            // at 26, with w = 16 at 18.
            bool trail = t > k.w && t % 2 == 0;
            ASSERT_EQ(r.made.size(), trail ? 1u : 0u) << t;
            if (!trail) continue;
            Obj* g = r.made[0];
            EXPECT_EQ(g->kind, KIND_FADE);
            // At w + 5 the picture changes before the image is made, so an image made in that very
            // step shows the new one.
            EXPECT_EQ(g->sprite->getTextureName(), t < k.w + 5 ? "enemyjasoncharge1.png" : "enemyjasoncharge2.png");
            EXPECT_FLOAT_EQ(g->sprite->getAnchorPoint().y, 0.1f);
        }
        // Full speed holds for nine steps, w to w + 8; then the braking starts with 25 x 0.8 = 20.
        EXPECT_FLOAT_EQ(at(o, k.w + 8).vx, 25);
        EXPECT_FLOAT_EQ(at(o, k.w + 9).vx, 25 * 0.8f);
        EXPECT_EQ(at(o, k.w + 29).state, 1438);
        EXPECT_EQ(at(o, k.w + 30).state, 1419);
        removeObj(o);
    }
}

TEST_F(OwlBrawler, ChargeStopsAtAWallAndRidesOverSmallSteps) {
    struct Case { int wallHeight; bool stops; };
    // 400 is too high to climb and blocks the charge; 60 is low enough to be stepped over without
    // slowing to a halt.
    for (const Case& k : {Case{400, true}, Case{60, false}}) {
        SCOPED_TRACE(k.wallHeight);
        // Clears everything from the floor's surface upward and leaves the floor itself, so the
        // wall of one case is gone before the next is painted.
        eraseMap(0, FLOOR_Y, MAP_WIDTH, 1000);
        paintMap(900, FLOOR_Y, 40, k.wallHeight, CELL_SOLID);
        dummy->x = 5000;
        Obj* o = jay(700);
        o->facing = 1;
        enter(o, 1438);
        // 55 steps are the whole charge at the longest warning, 25 + 30. Nine steps at 25 alone
        // would carry him from 700 to 925, past the wall's face.
        run(o, 55);
        if (k.stops) {
            EXPECT_LT(o->x, 900) << "held before the wall";
            EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
        } else {
            EXPECT_GT(o->x, 940) << "over the step";
            // The step ends at 940, so past it he has to come down to the floor and not go on at
            // the step's height.
            EXPECT_FLOAT_EQ(o->y, FLOOR_Y) << "and down again";
        }
        removeObj(o);
    }
}

TEST_F(OwlBrawler, ChargeStaysInsideTheArena) {
    // The bar takes a left edge and a width: 300 + 800 puts the right side of the arena at 1100.
    showBossBar(300, 800);
    dummy->x = 5000;
    Obj* o = jay(900);
    o->facing = 1;
    enter(o, 1438);
    run(o, 55);
    // From 900 the nine full-speed steps alone would reach 1125, so the limit is really tested.
    EXPECT_LE(o->x, 1100) << "the arena's side holds him";
}
