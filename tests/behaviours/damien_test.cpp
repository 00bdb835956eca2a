// Damien stepped in a world with a flat floor: its brain (missile dodge with or
// without a target, the flicker, the choice table, the walk), the dash combo, the
// shuriken throw and the shuriken's flight, bounces and end.
#include "fighter_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

// The state numbers link up as the tests show: 1716 is the brain, which hands over to the combo
// 1717, the throw 1718, the slide 1707, the flip 1709 or a pounce, and the combo and the throw
// both return to 1716. The star flies on its own as 1728.
class Damien : public FighterWorld {
protected:
    Obj* damien(float x = 500) {
        Obj* o = foe("enemydamien", 1716, x);
        // The brain does not choose on every step, so a test that waits for a choice must allow up
        // to this many steps.
        o->thinkInterval = 4;
        return o;
    }
    // The angle is measured from straight up, with positive values to the right: 0 flies up,
    // halfPI flies level to the right and a negative angle goes left.
    Obj* star(float x, float y, float angle) {
        Obj* s = spawnObj("fxshuriken0.png", int(x), int(y), 1728, angle, getNextID());
        s->scale = 1.5f;
        s->side = true;
        return s;
    }
};

// Strictly less, so a roll equal to n counts as a miss. The tables use its negation for the other
// branch, and the two together cover every roll.
static bool below(int r, int n) { return r < n; }

TEST_F(Damien, WithoutATargetItFlickersDodgesAndWalksToItsLastMark) {
    Obj* o = damien();
    o->targetID.clear();
    o->destX = 300;
    // Reads the coming draw before the brain takes it, so the opacity set in step 1 can be
    // compared with it.
    int opacity = peek(o, 200);
    enter(o, 1716);
    run(o, 31);
    EXPECT_TRUE(o->guarding);
    EXPECT_EQ(at(o, 1).opacity, opacity);
    EXPECT_EQ(at(o, 29).opacity, opacity) << "it changes only every 30 steps";
    EXPECT_FLOAT_EQ(at(o, 10).x, 460);
    // It walks 4 a step towards destX: 500 - 31 * 4 = 376, still short of the mark at 300.
    EXPECT_FLOAT_EQ(o->x, 376);
    // The walk picture depends on position, 15 units to a picture. At 460 the division gives 30,
    // and 2030 % 8 is 6. The 2000 is a multiple of 8, so it keeps small negative positions
    // positive without shifting the cycle.
    EXPECT_EQ(at(o, 10).picture, formatText("enemydamienwalk%d.png", int(460 / 15 + 2000) % 8));
    // A missile near it still makes it dodge.
    Obj* m = missile(400, FLOOR_Y + 40);
    cueRolls(o, {[](int r) { return below(r, 35); }, [](int r) { return below(r, 40); }});
    history[o].clear();
    for (int i = 0; i < 4 && o->state == 1716; ++i) stepObj(o);
    EXPECT_EQ(o->state, OBJSTATE_POUNCE);
    removeObj(m);
}

// The rolls form a tree: below 35 dodges at all, then below 40 pounces, and failing that a third
// roll below 60 flips and the rest throw. Each row cues just the rolls its path should take.
TEST_F(Damien, MissileDodgeTable) {
    struct Case {
        const char* name;
        std::vector<bool (*)(int)> rolls;
        int state;
    };
    const Case cases[] = {
        {"pounce", {[](int r) { return below(r, 35); }, [](int r) { return below(r, 40); }}, OBJSTATE_POUNCE},
        {"flip",
         {[](int r) { return below(r, 35); }, [](int r) { return !below(r, 40); }, [](int r) { return below(r, 60); }},
         1709},
        {"shuriken",
         {[](int r) { return below(r, 35); }, [](int r) { return !below(r, 40); }, [](int r) { return !below(r, 60); }},
         1718},
        {"no dodge", {[](int r) { return !below(r, 35); }}, 1716},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dummy->x = 1500;
        Obj* o = damien();
        Obj* m = missile(700, FLOOR_Y + 40);
        Decision d = decide(o, k.rolls);
        EXPECT_EQ(d.step.state, k.state);
        // Without a dodge the flicker and the walking mark draw after it.
        EXPECT_EQ(d.draws, k.state == 1716 ? 3 : int(k.rolls.size()));
        removeObj(m);
        removeObj(o);
    }
}

// The rows fix the order of the checks as well as their odds. At 380, 450 and 550 the shuriken
// roll below 16 comes first and must miss before the slide or the flip gets its own roll, while at
// 320 the first roll is the combo's, below 12.
TEST_F(Damien, BrainChoiceTable) {
    struct Case {
        const char* name;
        float dx, dy;
        std::vector<bool (*)(int)> rolls; // after the flicker and the walking mark
        int state;
        float facing;
    };
    const Case cases[] = {
        {"R1 pounce", 200, 200, {[](int r) { return below(r, 15); }, [](int r) { return below(r, 40); }},
         OBJSTATE_POUNCE, 1},
        {"R1 combo", 200, 200, {[](int r) { return below(r, 15); }, [](int r) { return !below(r, 40); }}, 1717, 1},
        {"R2 combo", 320, 0, {[](int r) { return below(r, 12); }}, 1717, 1},
        {"R3 shuriken", -500, 0, {[](int r) { return below(r, 16); }}, 1718, -1},
        {"R4 slide", 380, 0, {[](int r) { return !below(r, 16); }, [](int r) { return below(r, 8); }}, 1707, 1},
        {"R5 flip away", 450, 0, {[](int r) { return !below(r, 16); }, [](int r) { return below(r, 6); }}, 1709, -1},
        {"R6 flip", 550, 0, {[](int r) { return !below(r, 16); }, [](int r) { return below(r, 6); }}, 1709, 1},
        {"nothing", 550, 0, {[](int r) { return !below(r, 16); }, [](int r) { return !below(r, 6); }}, 1716, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = damien(1000);
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // The first two draws belong to the flicker and the walking mark, whose values do not
        // matter here, so they accept anything and keep the cued rolls lined up with the choices.
        std::vector<bool (*)(int)> rolls = {any, any};
        rolls.insert(rolls.end(), k.rolls.begin(), k.rolls.end());
        Decision d = decide(o, rolls);
        const StepRecord& r = d.step;
        EXPECT_EQ(r.state, k.state);
        EXPECT_FLOAT_EQ(o->facing, k.facing);
        // The exact count catches a check that was added, skipped or moved even when the resulting
        // state happens to be the same.
        EXPECT_EQ(d.draws, int(rolls.size()));
        if (k.state == 1716) {
            EXPECT_FLOAT_EQ(r.x, 1004);
            EXPECT_EQ(r.picture, formatText("enemydamienwalk%d.png", int(1004 / 15 + 2000) % 8)) << "after moving";
        }
        removeObj(o);
    }
}

TEST_F(Damien, ComboDashesThreeTimesAndCutsTwoStepsAfterEach) {
    Obj* o = damien();
    o->baseDamage = 20;
    enter(o, 1717);
    run(o, 32);
    EXPECT_TRUE(at(o, 1).played("enemydamiencombo.mp3"));
    float vx = 0, x = 500;
    for (int t = 1; t <= 29; ++t) {
        SCOPED_TRACE(t);
        const StepRecord& r = at(o, t);
        // A dash sets the speed and does not add to it: about 3.5 is left of the first dash when
        // step 12 puts it back to 10. The move comes before the drag, so a full dash of ten steps
        // covers about 65 and the whole combo ends near x 687.
        if (t == 2 || t == 12 || t == 22) vx = 10;
        x += vx;
        vx *= 0.9f;
        EXPECT_NEAR(r.x, x, 1e-3);
        EXPECT_EQ(r.picture, formatText("enemydamienattack%d.png", t / 2));
        EXPECT_FLOAT_EQ(r.anchorY, 0.03f);
        bool cut = t == 4 || t == 14 || t == 24;
        bool live = false;
        for (const HitBox& b : r.attacks)
            if (b.expiry == r.frame + 2 && b.offsetX == 50 && b.offsetY == 45 && b.halfWidth == 50 && b.halfHeight == 45)
                live = true;
        EXPECT_EQ(live, cut);
    }
    EXPECT_FLOAT_EQ(o->damage, 8);
    EXPECT_EQ(at(o, 29).state, 1717);
    EXPECT_EQ(at(o, 30).state, 1716);
    EXPECT_NEAR(at(o, 30).x, x, 1e-3) << "the last step does not move";
}

TEST_F(Damien, ShurikenThrowReplacesTheOldStar) {
    Obj* o = damien();
    o->baseDamage = 20;
    o->facing = -1;
    // The old star carries the thrower's id plus the same suffix the throw uses, so each thrower
    // has one star under that name and a new throw must clear the old one first.
    Obj* old = spawnObj("fxshuriken0.png", 100, 300, 1728, 0, o->id + "star");
    // Has to be read before the throw uses it up. The draw is taken from 1.3, so the star leaves
    // at an angle between 1.0 and 1.3, turned to the left here by the facing.
    float draw = peekDraw(o, 0.3f);
    enter(o, 1718);
    run(o, 25);
    EXPECT_EQ(at(o, 1).picture, "enemydamienchuck0.png");
    EXPECT_EQ(at(o, 4).picture, "enemydamienchuck1.png");
    EXPECT_FALSE(old->sprite) << "the old star is gone";
    Obj* s = getObj(o->id + "star");
    ASSERT_TRUE(s);
    EXPECT_NE(s, old);
    EXPECT_NEAR(s->angle, -1 * (1.3f - draw), 1e-5);
    // The star starts 50 ahead of the thrower and 50 up. It is not stepped while the thrower runs,
    // so these are still its spawn values.
    EXPECT_FLOAT_EQ(s->x, 450);
    EXPECT_FLOAT_EQ(s->y, FLOOR_Y + 50);
    EXPECT_FLOAT_EQ(s->damage, 10);
    EXPECT_TRUE(s->side);
    EXPECT_FLOAT_EQ(s->facing, -1);
    EXPECT_TRUE(s->isMissile);
    EXPECT_FLOAT_EQ(s->scale, 1.5f);
    EXPECT_EQ(s->hurtState, OBJSTATE_SHIELDBREAK);
    EXPECT_EQ(s->deathState, OBJSTATE_SHIELDBREAK);
    ASSERT_GT(s->proneIndex, 0);
    EXPECT_EQ(proneAI[s->proneIndex].halfWidth, 50);
    EXPECT_EQ(at(o, 19).state, 1718);
    EXPECT_EQ(at(o, 20).state, 1716);
}

TEST_F(Damien, ShurikenFliesUnderGravityAndLivesAtMost120Steps) {
    // The view is made far larger than the flight, so the star ends by its age and not by leaving
    // the screen.
    cameraWidth = cameraHeight = 5000;
    Obj* s = star(500, 2000, 1.2f);
    enter(s, 1728);
    run(s, 130);
    const StepRecord& first = at(s, 1);
    EXPECT_NEAR(first.vx, std::sin(1.2f) * 12, 1e-4);
    EXPECT_NEAR(first.vy, std::cos(1.2f) * 12 - 0.2f, 1e-4);
    EXPECT_NEAR(first.rotation, 1.2f * 180 / M_PI, 1e-3);
    EXPECT_FLOAT_EQ(first.scaleX, 1.5f);
    for (int t = 1; t <= 120; ++t) {
        const StepRecord& r = at(s, t);
        EXPECT_EQ(r.picture, formatText("fxshuriken%d.png", t % 4)) << t;
        // Boxes come on steps 1, 21, 41 and so on, and each lasts through the 19 frames after its
        // own, so the star is covered without a gap.
        if (t % 20 == 1) {
            ASSERT_FALSE(r.attacks.empty()) << t;
            EXPECT_EQ(r.attacks.back().halfWidth, 40);
            EXPECT_EQ(r.attacks.back().halfHeight, 30);
            EXPECT_EQ(r.attacks.back().expiry, r.frame + 19);
        }
    }
    // The fall is capped at 10 before gravity takes its 0.2. Without the cap the speed after 120
    // steps would be near -19.7.
    EXPECT_GE(at(s, 120).vy, -10.2f);
    EXPECT_TRUE(steps(s).back().removed);
    EXPECT_EQ(steps(s).back().t, 121);
    // Thrown to the left it is drawn mirrored.
    Obj* left = star(500, 2000, -1.2f);
    enter(left, 1728);
    EXPECT_FLOAT_EQ(stepObj(left).scaleX, -1.5f);
}

TEST_F(Damien, ShurikenBouncesOffCeilingsWallsAndFloorThenVanishes) {
    // A low ceiling right above it: it comes back down at 0.3 of its speed.
    wall(0, 320, 2000, 200);
    // With an upward speed of about 10.5 the star would reach 325 and enter the ceiling that
    // begins at 320. It stays at 315 instead, and its speed becomes about -3.36 down and 4.03
    // sideways.
    Obj* s = star(500, 315, 0.5f);
    enter(s, 1728);
    const StepRecord first = stepObj(s);
    float vy0 = std::cos(0.5f) * 12, vx0 = std::sin(0.5f) * 12;
    EXPECT_FLOAT_EQ(first.y, 315);
    EXPECT_NEAR(first.vy, vy0 * -0.3f - 0.2f, 1e-4);
    EXPECT_NEAR(first.vx, vx0 * 0.7f, 1e-4);
    // The ceiling fills y 320 to 520, which would enclose the next star at y 400, so it must be
    // gone before that one is placed.
    unwall();
    // A wall ahead turns it back at 0.3.
    wall(540, FLOOR_Y, 20, 400);
    // Flying level at 12 it would reach 542, inside the wall that starts at 540, so it keeps x 530
    // and turns back at 3.6.
    Obj* w = star(530, 400, halfPI);
    enter(w, 1728);
    const StepRecord hit = stepObj(w);
    EXPECT_FLOAT_EQ(hit.x, 530);
    EXPECT_NEAR(hit.vx, -12 * 0.3f, 1e-4);
    unwall();
    // Dropped on the floor it bounces lower each time, then rests and vanishes.
    Obj* f = star(800, 260, 3.1416f);
    enter(f, 1728);
    run(f, 120);
    ASSERT_TRUE(steps(f).back().removed);
    // Going before step 121 shows that it ended by coming to rest and not by reaching its age
    // limit.
    EXPECT_LT(steps(f).back().t, 121);
    int bounces = 0;
    for (size_t i = 1; i < steps(f).size(); ++i)
        if (steps(f)[i - 1].vy < 0 && steps(f)[i].vy > 0) ++bounces;
    EXPECT_GE(bounces, 1);
}

TEST_F(Damien, ShurikenLeavingTheViewIsRemoved) {
    Obj* s = star(1195, 400, halfPI);
    enter(s, 1728);
    // Three steps are asked for but the history ends at step 1, since the first move takes the
    // star to 1207.
    run(s, 3);
    EXPECT_TRUE(steps(s).back().removed);
    EXPECT_EQ(steps(s).back().t, 1) << "1195 + 12 passed 100 beyond the view";
}
