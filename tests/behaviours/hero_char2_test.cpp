// Character 2's skills over their timelines: the whirlwind's spin sets, the piledriver's
// reach, carry, slam and throw (and its end when the victim slips away), the super
// stomp, the rock-fall controller and its falling rocks.
#include "hero_skill_world.h"
#include "../play/stage_fixture.h"
#include "core/enemy_setup.h"
#include "behaviours/hero_skills_kit.h"
#include "core/combat.h"
#include "core/frame.h"
#include "coop/coop.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "progress/stats.h"
#include <cmath>
#include <set>

// Plays character 2's skills step by step and checks what the hero, its held victim and the
// objects it spawns do at each step. Most tests use HeroChar2Test, where only the objects a test
// steps take their turn; bolo places a hero with the aim point on it, and carrying runs the grab
// first, so that a test can start inside state 1616. The tests at the end use HeroChar2StageTest,
// which runs a whole stage so that the foe's own states and the collision pass take part. Both
// fixtures change globals and put them back in TearDown.
class HeroChar2Test : public HeroSkillWorld {
protected:
    void SetUp() override {
        // Saved before the base SetUp runs, so that whatever it writes to these globals is undone
        // as well.
        saved = {targetX, screenShakeY, comboCountAll[0], comboCountAll[1], frameCountAll, superPauseFrame, superX, superY,
                 cameraX, cameraY, cameraMidX, cameraMidY, isMultiPlayer};
        HeroSkillWorld::SetUp();
        cameraMidX = 550, cameraMidY = 370;
        screenShakeY = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
    }
    void TearDown() override {
        targetX = saved.targetX, screenShakeY = saved.shake;
        comboCountAll[0] = saved.combo0, comboCountAll[1] = saved.combo1;
        frameCountAll = saved.frameAll, superPauseFrame = saved.pause, superX = saved.superX, superY = saved.superY;
        cameraX = saved.camX, cameraY = saved.camY, cameraMidX = saved.midX, cameraMidY = saved.midY;
        isMultiPlayer = saved.multi;
        paintMap(0, FLOOR_Y, MAP_WIDTH, MAP_HEIGHT - FLOOR_Y, CELL_EMPTY); // walls a test put up
        HeroSkillWorld::TearDown();
    }
    // Character 2 standing still: the aim point is where it stands.
    Obj* bolo(int level, float x = 500) {
        Obj* o = heroAt(2, level);
        o->x = x;
        // The whirlwind drifts toward the aim point, so an aim on the hero itself keeps its x
        // steady. A test that wants the drift moves targetX after this call.
        targetX = int(x);
        return o;
    }
    // A hero already carrying a foe that stood `dx` in front of it.
    Obj* carrying(int level, Obj*& victim, float dx = 100) {
        // The foe stands in reach, so the first step of 1614 already takes it and moves the hero
        // on to 1616. The victim is handed back through the reference.
        Obj* o = bolo(level);
        victim = foe("enemygrunt", 1101, o->x + dx);
        enter(o, 1614);
        stepObj(o);
        EXPECT_EQ(o->state, 1616);
        // Drops the record of the grab, so that at(o, 1) is the first step of the carry.
        history[o].clear();
        return o;
    }
    // Steps the carrier until the phase is reached (or n steps pass).
    void runToPhase(Obj* o, int phase, int n = 200) {
        // Also stops when the hero is gone, has left the state or has used up its steps, so the
        // caller has to check aiStep before relying on the phase.
        for (int i = 0; i < n && o->sprite && o->state == 1616 && o->aiStep != phase; ++i) stepObj(o);
    }
    static bool anyBoxOf(const StepRecord& r) { return !r.attacks.empty(); }
    static int swooshes(const StepRecord& r) {
        int n = 0;
        // rfind with position 0 matches only at the start of the name, so this counts the sounds
        // whose names begin with the word.
        for (const std::string& s : r.sounds) n += s.rfind("swoosh", 0) == 0;
        return n;
    }
    // The one ground flash made so far, and how it grows and fades.
    static void expectOneFlash(float scaleX, float scaleY, float scaleStep, int fadeStep) {
        std::vector<Obj*> flash;
        for (Obj* f : inState(KIND_FADE))
            if (f->sprite->getTextureName() == "fxcharge1.png") flash.push_back(f);
        // An ASSERT in a helper ends only the helper; the test that called it goes on.
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_FLOAT_EQ(flash[0]->sprite->getScaleX(), scaleX);
        EXPECT_FLOAT_EQ(flash[0]->sprite->getScaleY(), scaleY);
        EXPECT_FLOAT_EQ(flash[0]->scaleStep, scaleStep);
        EXPECT_EQ(flash[0]->fadeStep, fadeStep);
    }
    // Cursors whose next draw of 100 lies under `limit` and not.
    static std::pair<int, int> cursorsAround(int limit) {
        Obj probe;
        // A value of -1 in the result means that no cursor fits, so a caller checks it before use.
        int low = -1, high = -1;
        for (int i = 0; i < 100; ++i) {
            probe.rndCursor = i;
            int r = rndObj(&probe, 100);
            if (r < limit && low < 0) low = i;
            if (r >= limit && high < 0) high = i;
        }
        return {low, high};
    }

private:
    // SetUp fills this by position, so the fields must stay in the same order as the list there.
    struct Saved {
        int targetX;
        float shake;
        int combo0, combo1, frameAll, pause, superX, superY;
        float camX, camY, midX, midY;
        bool multi;
    } saved{};
};

// ---- whirlwind ----

TEST_F(HeroChar2Test, SkillGatesFollowTheUnlockLevels) {
    // Later cases sit on these borders: the spin changes at 8, 14 and 20, the grab reaches further
    // from 16, the rocks daze from 12 and grow large at 22.
    struct Case { int skill, below, at; } cases[] = {
        {5, 6, 7}, {6, 7, 8}, {8, 9, 10}, {10, 11, 12}, {11, 13, 14}, {12, 15, 16}, {14, 19, 20}, {15, 21, 22},
    };
    Obj* o = bolo(1);
    for (const Case& k : cases) {
        o->level = k.below;
        EXPECT_FALSE(hasSkill(o, k.skill)) << k.skill;
        o->level = k.at;
        EXPECT_TRUE(hasSkill(o, k.skill)) << k.skill;
    }
}

TEST_F(HeroChar2Test, WhirlwindTimeline) {
    Obj* o = bolo(7);
    enter(o, 1613);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    // The spin lasts 40 steps and the state changes in the next one.
    EXPECT_EQ(end->t, 41);
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(at(o, 1).played("char2skill0.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.5f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.05f);
    // From step 4 on the last number is step / 2 % 8: step 15 gives 7, step 16 starts again at 0,
    // and step 40 gives 4. The number before it is the spin set.
    expectPictures(o, {
        {1, "char2spin0.png"}, {3, "char2spin0.png"}, {4, "char2spin1_2.png"}, {5, "char2spin1_2.png"},
        {6, "char2spin1_3.png"}, {15, "char2spin1_7.png"}, {16, "char2spin1_0.png"}, {40, "char2spin1_4.png"},
    });
    // The opening hit, then a sweep every fifth step.
    EXPECT_TRUE(hasBox(at(o, 1), 0, 100, 90, 60, 3));
    for (int t = 2; t <= 40; ++t) {
        bool sweep = t % 5 == 0;
        EXPECT_EQ(hasBox(at(o, t), 0, 70, 110, 30, 4), sweep) << t;
    }
    // One swoosh every 18 steps, at 1, 19 and 37.
    for (int t = 1; t <= 40; ++t) EXPECT_EQ(swooshes(at(o, t)), t % 18 == 1 ? 1 : 0) << t;
    // The body is lifted for the spin.
    ASSERT_FALSE(at(o, 1).hurtBoxes.empty());
    EXPECT_EQ(at(o, 1).hurtBoxes[0].offsetY, 110);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].halfHeight, 10);
    EXPECT_EQ(at(o, 40).y, FLOOR_Y);
}

TEST_F(HeroChar2Test, WhirlwindHitValues) {
    Obj* o = bolo(7);
    // With 12 as the base the opening hit deals the full 12 and the sweeps deal half, 6.
    o->baseDamage = 12;
    enter(o, 1613);
    run(o, 1);
    EXPECT_EQ(o->hitFreeze, 16);
    EXPECT_EQ(o->knockbackXDealt, 8);
    EXPECT_EQ(o->knockbackYDealt, 16);
    EXPECT_FLOAT_EQ(o->damage, 12);
    EXPECT_EQ(o->poiseDamage, 90);
    // Step 4 already carries the sweep's values, one step before the first sweep box appears at
    // step 5.
    run(o, 3);
    EXPECT_EQ(o->knockbackXDealt, 20);
    EXPECT_FLOAT_EQ(o->damage, 6);
}

TEST_F(HeroChar2Test, WhirlwindBySkillLevel) {
    // The sets change where skills 6, 11 and 14 open. Each row lies at a border or just below the
    // next one, so a gate that is off by one level fails.
    struct Case { int level, spinSet, duration; float pace; int element; bool criticalOpening; } cases[] = {
        {7, 1, 40, 0.25f, 0, false}, {8, 2, 40, 0.25f, 0, true},  {13, 2, 40, 0.25f, 0, true},
        {14, 3, 45, 0.33f, 2, true}, {19, 3, 45, 0.33f, 2, true}, {20, 4, 50, 0.33f, 3, true},
        {22, 4, 50, 0.33f, 3, true},
    };
    for (const Case& k : cases) {
        Obj* o = bolo(k.level);
        // Set after bolo, which puts the aim on the hero.
        targetX = -5000; // the aim lies behind the whole time
        enter(o, 1613);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end) << k.level;
        EXPECT_EQ(end->t, k.duration + 1) << k.level;
        EXPECT_EQ(at(o, 4).picture, formatText("char2spin%d_2.png", k.spinSet)) << k.level;
        // The drift is 4 times the pace a step: -1 at a pace of 0.25 and -1.32 at 0.33.
        EXPECT_NEAR(at(o, 10).x - at(o, 9).x, -4 * k.pace, 1e-4) << k.level;
        EXPECT_FLOAT_EQ(o->facing, 1) << k.level; // it drifts toward the aim without turning
        removeObj(o);
    }
    for (const Case& k : cases) {
        Obj* o = bolo(k.level);
        enter(o, 1613);
        run(o, 1);
        EXPECT_EQ(o->element, k.element) << k.level;
        // Below level 8 the opening hit keeps the ordinary chance; from 8 on it is certain to be
        // critical.
        EXPECT_FLOAT_EQ(o->critChance, k.criticalOpening ? 100.0f : float(getCriticalChance())) << k.level;
        // Step 5 is the first sweep, whose chance is 0 at every level in the table.
        run(o, 4);
        EXPECT_FLOAT_EQ(o->critChance, 0) << k.level; // only the opening hit is critical
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, WhirlwindOpeningSound) {
    // The voice comes with a draw below 20, so one cursor on each side of that border covers both
    // outcomes.
    std::pair<int, int> c = cursorsAround(20);
    ASSERT_GE(c.first, 0);
    struct Case { int cursor; bool voice; } cases[] = {{c.first, true}, {c.second, false}};
    for (const Case& k : cases) {
        Obj* o = bolo(7);
        o->rndCursor = k.cursor;
        enter(o, 1613);
        run(o, 1);
        int voices = 0;
        for (const std::string& s : at(o, 1).sounds) voices += s.rfind("char2attack", 0) == 0;
        EXPECT_EQ(voices, k.voice ? 1 : 0) << k.cursor;
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, WhirlwindDropsOntoNearGround) {
    // Within 100 of the ground it starts there; higher up it stays, then falls.
    struct Case { float y, first, second; } cases[] = {
        {FLOOR_Y + 90, FLOOR_Y, FLOOR_Y}, {FLOOR_Y + 150, FLOOR_Y + 150, FLOOR_Y + 150 - 1.5f},
    };
    for (const Case& k : cases) {
        Obj* o = bolo(7);
        o->y = k.y;
        o->vy = 0;
        enter(o, 1613);
        run(o, 1);
        EXPECT_FLOAT_EQ(o->y, k.first) << k.y;
        run(o, 1);
        EXPECT_FLOAT_EQ(o->y, k.second) << k.y;
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, WhirlwindInTheWater) {
    isWaterStage = true;
    // The fall begins before the spin would end on dry ground: at 36 of 40 steps, 38 of 45 and 40
    // of 50.
    struct Case { int level, fallAt; } cases[] = {{7, 36}, {14, 38}, {20, 40}};
    for (const Case& k : cases) {
        Obj* o = bolo(k.level);
        enter(o, 1613);
        // Stops one step short of the change, so that the exact step is checked and not just that
        // it happens.
        run(o, k.fallAt - 1);
        EXPECT_EQ(o->state, 1613) << k.level;
        run(o, 1);
        EXPECT_EQ(o->state, 204) << k.level;
        EXPECT_EQ(frameCount - o->stateFrame, k.fallAt); // the clock keeps running
        removeObj(o);
    }
    // Off the ground the spin rises in the water; on the ground it does not.
    Obj* afloat = bolo(7);
    // High above the floor, so that this hero is afloat while the second one stands on the ground.
    afloat->y = 600;
    enter(afloat, 1613);
    run(afloat, 1);
    EXPECT_GT(afloat->vy, 10);
    Obj* grounded = bolo(7, 300);
    enter(grounded, 1613);
    run(grounded, 1);
    EXPECT_LE(grounded->vy, 0);
}

// ---- piledriver reach ----

TEST_F(HeroChar2Test, PiledriverReachWithoutAVictim) {
    Obj* o = bolo(9);
    o->facing = -1;
    enter(o, 1614);
    const StepRecord* end = runUntilLeaves(o, 50);
    ASSERT_TRUE(end);
    // Without a victim the reach runs its 13 steps and returns to standing in the 14th.
    EXPECT_EQ(end->t, 14);
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(at(o, 1).played("char2skill1.mp3"));
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 1);
    EXPECT_FLOAT_EQ(at(o, 1).scaleX, -1);
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.5f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.1f);
    expectPictures(o, {
        {1, "char2grab0.png"}, {3, "char2grab0.png"}, {4, "char2grab1.png"}, {8, "char2grab2.png"},
        {12, "char2grab3.png"}, {13, "char2grab3.png"}, {14, "char2grab3.png"},
    });
}

TEST_F(HeroChar2Test, PiledriverGrabsOnlyWhatCanBeTaken) {
    isMultiPlayer = true; // so the grab message goes out
    enum Tweak { NONE, INVULNERABLE, JUST_UP, NO_KNOCKDOWN, NO_HURT };
    // The reach is exclusive and works both ways: 239 is taken and 240 is not, or 279 and 280 from
    // level 16, where skill 12 opens. The height differs by less than 50. The tweaked rows stand
    // 100 away, well in reach, so only the tweak can stop the grab.
    struct Case { int level; float dx, dy; Tweak tweak; bool grabs; } cases[] = {
        {15, 200, 0, NONE, true},         {15, 239, 0, NONE, true},          {15, 240, 0, NONE, false},
        {16, 279, 0, NONE, true},         {16, 280, 0, NONE, false},         {15, -200, 0, NONE, true},
        {15, 100, 49, NONE, true},        {15, 100, 50, NONE, false},        {15, 100, 0, INVULNERABLE, false},
        {15, 100, 0, JUST_UP, false},     {15, 100, 0, NO_KNOCKDOWN, false}, {15, 100, 0, NO_HURT, false},
    };
    for (const Case& k : cases) {
        Obj* o = bolo(k.level);
        Obj* e = foe("enemygrunt", 1101, o->x + k.dx, "a1_1");
        e->y = FLOOR_Y + k.dy;
        if (k.tweak == INVULNERABLE) e->invulnUntil = frameCount + 5;
        if (k.tweak == JUST_UP) e->grabImmuneUntil = frameCount + 30;
        // A foe without a knockdown or hurt state cannot be taken, as the throw has no state to
        // send it to.
        if (k.tweak == NO_KNOCKDOWN) e->knockdownState = 0;
        if (k.tweak == NO_HURT) e->hurtState = 0;
        enter(o, 1614);
        run(o, 1);
        std::string what = formatText("level %d dx %d dy %d tweak %d", k.level, int(k.dx), int(k.dy), int(k.tweak));
        EXPECT_EQ(o->state, k.grabs ? 1616 : 1614) << what;
        if (k.grabs) {
            EXPECT_EQ(o->targetID, e->id) << what;
            EXPECT_EQ(e->state, OBJSTATE_GRABBED) << what;
            EXPECT_EQ(e->grabberID, o->id) << what;
            bool told = false;
            // The message must carry the new state and the victim's id next to each other, so that
            // a peer knows whom the hero holds.
            for (const std::string& m : at(o, 1).messages) told = told || m.find(" 1616 " + e->id) != std::string::npos;
            EXPECT_TRUE(told) << what; // the peers learn of the grab
        }
        removeObj(e);
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, PiledriverGrabsOnlyInItsFirstNineSteps) {
    // The foe waits 400 away, out of reach, and is moved to 100 away just before the step under
    // test. Arriving for step 9 it is still taken, for step 10 it is too late.
    struct Case { int comesInAt; bool grabs; } cases[] = {{9, true}, {10, false}};
    for (const Case& k : cases) {
        Obj* o = bolo(9);
        Obj* e = foe("enemygrunt", 1101, 900);
        enter(o, 1614);
        run(o, k.comesInAt - 1);
        EXPECT_EQ(o->state, 1614);
        e->x = 600;
        run(o, 1);
        EXPECT_EQ(o->state == 1616, k.grabs) << k.comesInAt;
        removeObj(e);
        removeObj(o);
    }
}

// ---- piledriver ----

TEST_F(HeroChar2Test, PiledriverTakeHold) {
    Obj* v;
    Obj* o = carrying(9, v);
    // The grab itself does not count toward the combo; the first step of the carry does.
    EXPECT_EQ(comboCountAll[0], 0);
    run(o, 1);
    EXPECT_EQ(comboCountAll[0], 1);
    EXPECT_TRUE(at(o, 1).played("char2skill1b.mp3"));
    EXPECT_EQ(at(o, 1).picture, "char2piledriver0.png");
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.07f);
    // The victim is put 75 in front of the hero and 50 above its feet, wherever it stood when it
    // was taken.
    EXPECT_FLOAT_EQ(v->x, 575);
    EXPECT_FLOAT_EQ(v->y, FLOOR_Y + 50);
    EXPECT_EQ(v->sprite->getTextureName(), "enemygrunthurt0.png");
    EXPECT_FLOAT_EQ(v->sprite->getAnchorPoint().x, 0.6f);
    EXPECT_FLOAT_EQ(v->sprite->getAnchorPoint().y, 0.5f);
    run(o, 19);
    for (int t = 1; t <= 20; ++t) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 2) << t;
    EXPECT_EQ(v->invulnUntil, frameCount + 2);
    EXPECT_FLOAT_EQ(at(o, 19).vy, 0);
    // Step 20 sets the jump speed, but the hero moves only from the next step on, so its y is
    // still the floor's.
    EXPECT_FLOAT_EQ(at(o, 20).vy, 22); // the jump
    EXPECT_FLOAT_EQ(at(o, 20).vx, 0);
    EXPECT_EQ(at(o, 20).y, FLOOR_Y);
}

TEST_F(HeroChar2Test, PiledriverCarrySpinsTheVictim) {
    Obj* v;
    Obj* o = carrying(9, v);
    run(o, 20);
    // Where the victim rides in each spin frame, from the hero's feet before it moves.
    struct Pose { float dx, dy; } poses[9] = {{0, 0}, {70, 80}, {50, 95}, {0, 95}, {-35, 80}, {-15, 70}, {0, 60}, {20, 60}, {50, 70}};
    int t = 20;
    // The victim is placed from where the hero stood before the step's move, so the old position
    // is kept here and renewed at the end of each round.
    float px = o->x, py = o->y;
    // The step limit keeps a carry that never lands from hanging the test.
    while (o->aiStep == 0 && t < 200) {
        stepObj(o);
        ++t;
        if (o->aiStep != 0) break;
        // Two steps a picture, running from 1 to 8: step 21 gives 10 % 8 + 1 = 3 and step 22 gives
        // 4. Frame 0 does not occur, so the first pose is only a filler.
        int frame = (t / 2) % 8 + 1;
        EXPECT_EQ(at(o, t).picture, formatText("char2piledriver%d.png", frame)) << t;
        EXPECT_FLOAT_EQ(v->x, px + poses[frame].dx) << t;
        EXPECT_FLOAT_EQ(v->y, py + poses[frame].dy) << t;
        EXPECT_FLOAT_EQ(v->sprite->getRotation(), 180) << t;
        // In frames 6 and 7 the victim is drawn in a higher layer than in the rest of the turn.
        EXPECT_EQ(v->sprite->getZOrder(), frame == 6 || frame == 7 ? 32 : 29) << t;
        if (frame == 3) {
            EXPECT_FLOAT_EQ(v->sprite->getScaleX(), 1) << t;
        }
        if (frame == 7) {
            EXPECT_FLOAT_EQ(v->sprite->getScaleX(), -1) << t;
        }
        EXPECT_FALSE(anyBoxOf(at(o, t))) << t; // on a flat floor it is still rising at t = 31
        px = o->x, py = o->y;
    }
    EXPECT_GT(t, 30);
    // The jump: up by 22 less 1.5 a step, then down until the floor.
    EXPECT_FLOAT_EQ(at(o, 21).y, FLOOR_Y + 22);
    EXPECT_FLOAT_EQ(at(o, 21).vy, 20.5f);
    EXPECT_FLOAT_EQ(at(o, 22).y, FLOOR_Y + 42.5f);
}

TEST_F(HeroChar2Test, PiledriverLandsSlamsAndThrows) {
    Obj* v;
    Obj* o = carrying(9, v);
    runToPhase(o, 1);
    ASSERT_EQ(o->aiStep, 1);
    // A copy, because it is still read after many more steps have been recorded.
    const StepRecord land = steps(o).back();
    EXPECT_GT(land.t, 30);
    EXPECT_EQ(land.y, FLOOR_Y);
    EXPECT_TRUE(land.played("land0.mp3") || land.played("land1.mp3"));
    // The landing frame is kept in nextActionFrame, and the throw comes 11 frames after it.
    EXPECT_EQ(o->nextActionFrame, land.frame);
    EXPECT_FLOAT_EQ(screenShakeY, 15);
    EXPECT_TRUE(hasBox(land, 0, 0, 120, 100, 9));
    EXPECT_EQ(o->poiseDamage, 200);
    EXPECT_EQ(land.picture, "char2piledriver9.png");
    expectOneFlash(4, 1, 0.5f, 7);
    // Held down beside the hero for ten steps, then thrown.
    for (int i = 1; i <= 10; ++i) {
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(o->aiStep, 1) << i;
        EXPECT_EQ(r.picture, "char2piledriver9.png");
        // The hold point is 35 in front of the hero and 30 up, set anew at each step.
        EXPECT_FLOAT_EQ(v->x, o->x + 35);
        EXPECT_FLOAT_EQ(v->y, o->y + 30);
        EXPECT_EQ(v->invulnUntil, r.frame + 2);
        EXPECT_EQ(v->state, OBJSTATE_GRABBED);
    }
    // The eleventh step after the landing throws the victim and starts phase 2.
    const StepRecord thrown = stepObj(o);
    EXPECT_EQ(o->aiStep, 2);
    EXPECT_EQ(thrown.frame, land.frame + 11);
    EXPECT_EQ(thrown.picture, "char2piledriver10.png");
    // The hero itself springs off backwards and up, and so has to fall to the floor once more
    // before the skill ends.
    EXPECT_FLOAT_EQ(thrown.vx, -11);
    EXPECT_FLOAT_EQ(thrown.vy, 14);
    EXPECT_FLOAT_EQ(thrown.y, FLOOR_Y + 15);
    // The throw takes 25 of the victim's 100 at level 9; the next test covers other levels.
    EXPECT_FLOAT_EQ(v->hp, 75);
    EXPECT_EQ(v->state, OBJSTATE_KNOCKDOWN);
    EXPECT_FLOAT_EQ(v->facing, -1); // knocked down away from the hero
    EXPECT_FLOAT_EQ(v->knockbackX, 22);
    EXPECT_FLOAT_EQ(v->knockbackY, 10);
    // While it was held, the victim's protection was renewed at each step. It ends with the throw,
    // so the victim can be hit again at once.
    EXPECT_EQ(v->invulnUntil, 0);
    EXPECT_FLOAT_EQ(v->sprite->getRotation(), 0);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(end->y, FLOOR_Y);
    EXPECT_LT(end->x, thrown.x); // sprung back
    // The last record is the step that left the skill, so the one before it shows the last picture
    // of the fall.
    EXPECT_EQ(steps(o)[steps(o).size() - 2].picture, "char2piledriver10.png");
}

TEST_F(HeroChar2Test, PiledriverThrowDamageByLevel) {
    // The throw takes 25 at level 9 and 33 from level 10, where skill 8 opens. In the last row the
    // victim has exactly 25, which ends at 0 and must count as a kill.
    struct Case { int level; float hp, hpAfter; int state; } cases[] = {
        {9, 100, 75, OBJSTATE_KNOCKDOWN}, {10, 100, 67, OBJSTATE_KNOCKDOWN}, {9, 25, 0, OBJSTATE_DIE},
    };
    for (const Case& k : cases) {
        Obj* v;
        Obj* o = carrying(k.level, v);
        v->hp = k.hp;
        runToPhase(o, 2);
        ASSERT_EQ(o->aiStep, 2) << k.level;
        EXPECT_NEAR(v->hp, k.hpAfter, 1e-3) << k.level;
        EXPECT_EQ(v->state, k.state) << k.level;
        if (k.state == OBJSTATE_DIE) {
            // Killed by the throw: no hurt box is left, and the hero still falls to the floor.
            for (const HitBox& b : proneAI) EXPECT_NE(b.owner, v);
            runUntilLeaves(o, 100);
            EXPECT_EQ(o->state, 201);
            EXPECT_EQ(o->y, FLOOR_Y);
        }
        removeObj(v);
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, PiledriverThrowOutOfAWall) {
    // The wall covers x from 520 to 560. The hold point of a hero at 500 facing right is 535,
    // right inside it.
    paintMap(520, FLOOR_Y, 40, 200, CELL_SOLID); // where the victim is held down
    Obj* v;
    // The foe starts behind the hero, at 400, clear of the wall. The facing set next then puts the
    // hold point on the wall's side.
    Obj* o = carrying(9, v, -100);
    o->facing = 1;
    runToPhase(o, 2);
    ASSERT_EQ(o->aiStep, 2);
    EXPECT_FLOAT_EQ(v->x, 500); // pulled out onto the hero's line
}

TEST_F(HeroChar2Test, PiledriverSwingsInALongFall) {
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_EMPTY);
    // A thin floor far below, so that the hero, starting at 800, is still falling after 61 steps.
    paintMap(0, 0, MAP_WIDTH, 20, CELL_SOLID);
    Obj* o = bolo(9);
    o->y = 800;
    Obj* v = foe("enemygrunt", 1101, 600);
    v->y = 800;
    enter(o, 1614);
    stepObj(o);
    ASSERT_EQ(o->state, 1616);
    // This test makes the grab itself instead of through carrying, so it has to clear the record
    // of that step too.
    history[o].clear();
    run(o, 61);
    ASSERT_EQ(o->aiStep, 0);
    EXPECT_LT(at(o, 61).vy, 0);
    // The range starts after the jump and ends with the first swing, so a swing that comes too
    // early fails as well.
    for (int t = 21; t <= 61; ++t) {
        bool swing = t == 61;
        EXPECT_EQ(hasBox(at(o, t), 0, 50, 80, 50, 9), swing) << t;
        EXPECT_EQ(swooshes(at(o, t)), swing ? 1 : 0) << t;
    }
    EXPECT_EQ(o->poiseDamage, 200);
}

TEST_F(HeroChar2Test, PiledriverEndsWhenItsVictimSlipsAway) {
    enum Loss { REMOVED, KILLED, LET_GO, TAKEN_BY_ANOTHER };
    // Step 5 lies before the jump and step 25 in the air; phase 1 is the hold on the ground. In
    // phase 2 only the removal is listed, because a thrown victim need not stay held. The t of a
    // row counts only in phase 0.
    struct Case { Loss loss; int phase, t; } cases[] = {
        {REMOVED, 0, 5},   {KILLED, 0, 5},    {LET_GO, 0, 5},  {TAKEN_BY_ANOTHER, 0, 5},
        {REMOVED, 0, 25},  {KILLED, 0, 25},   {LET_GO, 0, 25}, {REMOVED, 1, 0},
        {KILLED, 1, 0},    {LET_GO, 1, 0},    {REMOVED, 2, 0},
    };
    for (const Case& k : cases) {
        Obj* v;
        Obj* o = carrying(9, v);
        // One step short, so that the loss happens between two steps and the hero meets it at step
        // t.
        if (k.phase == 0) run(o, k.t - 1);
        else runToPhase(o, k.phase);
        ASSERT_EQ(o->state, 1616);
        ASSERT_EQ(o->aiStep, k.phase);
        if (k.loss == REMOVED) removeObj(v);
        if (k.loss == KILLED) v->hp = 0;
        // Any state other than the grabbed one means that the victim is free again.
        if (k.loss == LET_GO) setObjState(v, v->idleState);
        if (k.loss == TAKEN_BY_ANOTHER) v->grabberID = "someone else";
        const StepRecord& r = stepObj(o);
        std::string what = formatText("loss %d phase %d t %d", int(k.loss), k.phase, k.t);
        EXPECT_EQ(r.state, 201) << what;
        EXPECT_TRUE(r.attacks.empty()) << what;
        EXPECT_LT(r.invulnUntil, r.frame + 2) << what; // the step ended before anything else
        // In the removal rows the victim is gone already and must not be removed twice.
        if (v->sprite) removeObj(v);
        removeObj(o);
    }
}

TEST_F(HeroChar2Test, PiledriverThrownVictimMayGetUpWhileTheHeroFalls) {
    Obj* v;
    Obj* o = carrying(9, v);
    runToPhase(o, 2);
    setObjState(v, v->idleState); // up already: it is no longer held, and need not be
    stepObj(o);
    EXPECT_EQ(o->state, 1616);
    EXPECT_EQ(o->aiStep, 2);
}

// ---- super stomp ----

TEST_F(HeroChar2Test, SuperStompTimeline) {
    Obj* o = bolo(5);
    // The super pause is 40 frames on this clock, hence the 1040 below.
    frameCountAll = 1000;
    enter(o, 1615);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 26);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 40);
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.3f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.1f);
    expectPictures(o, {
        {1, "char2stomp0.png"}, {2, "char2stomp0.png"}, {3, "char2stomp2.png"}, {4, "char2stomp2.png"},
        {5, "char2stomp1.png"}, {7, "char2stomp2.png"}, {9, "char2stomp1.png"}, {25, "char2stomp1.png"},
    });
    EXPECT_TRUE(at(o, 2).played("supercharge.mp3"));
    EXPECT_EQ(superPauseFrame, 1040);
    EXPECT_EQ(superX, 400);
    EXPECT_EQ(superY, 500);
    EXPECT_TRUE(at(o, 3).played("char2skill2.mp3"));
    // The shock widens: 10 t + 50 either side, at every eighth step.
    for (int t = 1; t <= 25; ++t) {
        const StepRecord& r = at(o, t);
        // Shocks come at steps 8, 16 and 24, with half widths of 130, 210 and 290.
        bool shock = t % 8 == 0;
        EXPECT_EQ(hasBox(r, 0, 0, 10 * t + 50, 600, 3), shock) << t;
        int made = 0;
        // Counts each box made in this step by its fresh expiry, whatever its shape, so an extra
        // box of another size is caught too.
        for (const HitBox& b : r.attacks) made += b.expiry == r.frame + 3;
        EXPECT_EQ(made, shock ? 1 : 0) << t;
    }
    expectOneFlash(8, 3, 5, 30);
}

TEST_F(HeroChar2Test, SuperStompValuesShakeAndController) {
    Obj* o = bolo(13);
    // With 20 as the base the shock deals half, 10, and the rocks get 0.3 of it, 6.
    o->baseDamage = 20;
    enter(o, 1615);
    run(o, 1);
    EXPECT_FLOAT_EQ(o->damage, 10);
    EXPECT_EQ(o->poiseDamage, 10);
    EXPECT_EQ(o->knockbackXDealt, 10);
    run(o, 1);
    // The controller of the rock fall appears at step 3 and not before.
    EXPECT_TRUE(inState(1654).empty());
    run(o, 1);
    std::vector<Obj*> fall = inState(1654);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_EQ(fall[0]->sprite->getTextureName(), "fxrock1.png");
    EXPECT_FLOAT_EQ(fall[0]->x, 500);
    EXPECT_FLOAT_EQ(fall[0]->baseDamage, 6);
    EXPECT_FLOAT_EQ(fall[0]->damage, 6);
    // The controller takes over the hero's level, which decides how long the rocks fall and how
    // large they are.
    EXPECT_EQ(fall[0]->level, 13);
    EXPECT_FALSE(fall[0]->side);
    EXPECT_FALSE(fall[0]->isRemote);
    // The shake starts only after the rocks have been set going: none at step 3, 12 by step 5.
    EXPECT_FLOAT_EQ(screenShakeY, 0);
    run(o, 2);
    EXPECT_FLOAT_EQ(screenShakeY, 12);
}

TEST_F(HeroChar2Test, SuperStompOfAMirroredHeroMakesNoBoxes) {
    Obj* o = bolo(5);
    player = nullptr;
    o->isRemote = true;
    enter(o, 1615);
    run(o, 3);
    std::vector<Obj*> fall = inState(1654);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_TRUE(fall[0]->isRemote);
    // The remote mark has to pass from the hero to the controller and on to the rock. The
    // controller drops its first rock in its own first step, so one step is enough to check it.
    run(fall[0], 1);
    std::vector<Obj*> rocks = inState(1655);
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_TRUE(rocks[0]->isRemote);
    run(rocks[0], 1);
    EXPECT_TRUE(at(rocks[0], 1).attacks.empty());
    // This brings the hero to step 23, past the shocks at 8 and 16 that a local hero would have
    // made.
    run(o, 20);
    for (const StepRecord& r : steps(o)) EXPECT_TRUE(r.attacks.empty()) << r.t;
}

// ---- rock fall ----

TEST_F(HeroChar2Test, RockFallByLevel) {
    // The fall gets longer where skills 5 and 10 open, at levels 7 and 12, and level 22 turns all
    // rocks large.
    struct Case { int level, life; bool large; } cases[] = {
        {6, 90, false}, {7, 120, false}, {11, 120, false}, {12, 150, false}, {21, 150, false}, {22, 150, true},
    };
    for (const Case& k : cases) {
        Obj* c = spawnObj("fxrock1.png", 500, FLOOR_Y, 1654, 0, getNextID());
        c->level = k.level;
        c->baseDamage = c->damage = 3;
        history[c].clear();
        std::vector<int> dropped;
        std::vector<Obj*> rocks;
        int t = 0;
        while (c->sprite && t < 400) {
            // Taken before the step, so that the number of shared draws the step used can be told
            // from how far the cursor moved.
            int cursor = c->rndCursor;
            const StepRecord& r = stepObj(c);
            t = r.t;
            std::vector<Obj*> now = inState(1655);
            // The rocks are not stepped in this loop and so do not vanish; a larger count means a
            // new one, and it is the last in the list.
            if (now.size() > rocks.size()) {
                dropped.push_back(t);
                Obj* rock = now.back();
                rocks.push_back(rock);
                // One shared draw for the large rock, two otherwise.
                bool second = rock->sprite->getTextureName() == "fxrock2.png";
                EXPECT_EQ(c->rndCursor, (cursor + (k.large ? 1 : 2)) % 100) << k.level;
                if (second) {
                    EXPECT_GE(rock->x, 50);
                }
                // The medium rock keeps 50 away from both sides of the 1100 wide view; the others
                // may start anywhere across it.
                EXPECT_LT(rock->x, second ? 1050 : 1100);
            }
            if (c->sprite) {
                // The controller is never seen; it only keeps to the middle of the view, 550 and
                // 370 from the camera.
                EXPECT_FALSE(r.visible);
                EXPECT_FLOAT_EQ(r.x, 550);
                EXPECT_FLOAT_EQ(r.y, 370);
            }
        }
        // With a life of 90 the last rock falls at step 91 and the controller is gone at step 92.
        EXPECT_EQ(t, k.life + 2) << k.level; // gone once the clock is past its last step
        // One rock every fifth step from step 1 on: a life of 90 gives 90 / 5 + 1 = 19 rocks, at
        // 1, 6 and so on up to 91.
        ASSERT_EQ(int(dropped.size()), k.life / 5 + 1) << k.level;
        for (size_t i = 0; i < dropped.size(); ++i) EXPECT_EQ(dropped[i], int(5 * i + 1)) << k.level;
        int small = 0, medium = 0;
        for (Obj* rock : rocks) {
            std::string pic = rock->sprite->getTextureName();
            if (k.large) {
                EXPECT_EQ(pic, "fxlrrrrock.png");
            }
            small += pic == "fxrock1.png";
            medium += pic == "fxrock2.png";
            // Rocks start at the top edge of the view, 740 above the camera's y of 0.
            EXPECT_FLOAT_EQ(rock->y, 740);
            EXPECT_GE(rock->x, 0);
            EXPECT_EQ(rock->level, k.level);
            EXPECT_FALSE(rock->side);
            EXPECT_EQ(rock->despawnMargin, 100);
            EXPECT_EQ(rock->despawnMarginY, 100);
            EXPECT_FLOAT_EQ(rock->damage, 3);
            EXPECT_FLOAT_EQ(rock->baseDamage, 3);
        }
        if (!k.large) {
            // Below level 22 the kind is drawn for each rock, so a whole fall must show both
            // sizes.
            EXPECT_GT(small, 0) << k.level;
            EXPECT_GT(medium, 0) << k.level;
        }
        for (Obj* rock : rocks) removeObj(rock);
    }
}

TEST_F(HeroChar2Test, RockFallFollowsTheCamera) {
    Obj* c = spawnObj("fxrock1.png", 500, FLOOR_Y, 1654, 0, getNextID());
    run(c, 1);
    // Moved after the first rock, so the second, dropped at step 6, must start from the new view:
    // its top is 300 + 740 = 1040 and its x lies between 2000 and 3100.
    cameraX = 2000, cameraY = 300;
    run(c, 5);
    EXPECT_FLOAT_EQ(c->x, 2550);
    EXPECT_FLOAT_EQ(c->y, 670);
    std::vector<Obj*> rocks = inState(1655);
    ASSERT_EQ(rocks.size(), 2u);
    EXPECT_FLOAT_EQ(rocks[1]->y, 1040);
    EXPECT_GE(rocks[1]->x, 2000);
    EXPECT_LT(rocks[1]->x, 3100);
}

TEST_F(HeroChar2Test, FallingRockFallsBouncesAndFades) {
    Obj* rock = spawnObj("fxrock1.png", 500, 740, 1655, 0, getNextID());
    rock->level = 5;
    rock->damage = rock->baseDamage = 3;
    history[rock].clear();
    run(rock, 300);
    ASSERT_FALSE(rock->sprite);
    const StepRecord& first = at(rock, 1);
    // The size is drawn for each rock, so only its range can be checked.
    EXPECT_GE(first.scaleX, 0.6f);
    EXPECT_LT(first.scaleX, 1.2f);
    ASSERT_EQ(first.attacks.size(), 1u);
    EXPECT_EQ(first.attacks[0].halfWidth, 40);
    EXPECT_EQ(first.attacks[0].halfHeight, 40);
    EXPECT_EQ(first.attacks[0].expiry, 0); // lasts until the first bounce
    // Gravity down to 18 a step, no sideways drift while it falls.
    EXPECT_FLOAT_EQ(at(rock, 1).vy, -2);
    EXPECT_FLOAT_EQ(at(rock, 2).y, 738);
    // Gravity adds 2 a step, which would make 24 by now; the speed stops at 18, reached at step 9.
    EXPECT_FLOAT_EQ(at(rock, 12).vy, -18);
    EXPECT_FLOAT_EQ(at(rock, 12).x, 500);
    // The first bounce on the floor.
    int bounce = 0;
    // The box goes away with the first bounce, so the first step without one, short of the
    // removal, is the bounce.
    for (const StepRecord& r : steps(rock))
        if (r.ran && r.attacks.empty() && !r.removed) {
            bounce = r.t;
            break;
        }
    ASSERT_GT(bounce, 1);
    const StepRecord& hit = at(rock, bounce);
    EXPECT_FLOAT_EQ(hit.y, at(rock, bounce - 1).y); // back to where it was
    EXPECT_GE(hit.y, FLOOR_Y);
    // The bounce turns the speed round and halves it, 18 down becoming 9 up, and the same step's
    // gravity takes 2 off, which leaves 7.
    EXPECT_FLOAT_EQ(hit.vy, -18 * -0.5f - 2);
    EXPECT_EQ(rock->nextActionFrame, hit.frame);
    // The sideways speed is drawn below 5 either way and is already slowed by the factor 0.95 in
    // this step.
    EXPECT_LT(std::fabs(hit.vx), 5 * 0.95f + 1e-4f);
    for (int t = 1; t < bounce; ++t) EXPECT_FALSE(at(rock, t).attacks.empty()) << t;
    // Sixty steps on, it fades by 50 a step and goes below 50.
    EXPECT_EQ(at(rock, bounce + 59).opacity, 255);
    // 255 less 50 is 205, then 155, 105 and 55. The next step would give 5, below the limit of 50,
    // so the rock is removed instead.
    EXPECT_EQ(at(rock, bounce + 60).opacity, 205);
    EXPECT_EQ(at(rock, bounce + 63).opacity, 55);
    EXPECT_TRUE(at(rock, bounce + 64).removed);
}

TEST_F(HeroChar2Test, FallingRockSpinsWithItsBounce) {
    Obj* rock = spawnObj("fxrock1.png", 500, 740, 1655, 0, getNextID());
    history[rock].clear();
    run(rock, 1);
    float spin = rock->spin;
    // The first step has already added the spin once. Without it the angle must be a whole number
    // of degrees, the one the rock started with.
    EXPECT_NEAR(at(rock, 1).rotation - spin, std::round(at(rock, 1).rotation - spin), 1e-3);
    run(rock, 1);
    EXPECT_NEAR(at(rock, 2).rotation, at(rock, 1).rotation + spin, 1e-3);
    while (rock->nextActionFrame == 0 && rock->sprite) stepObj(rock);
    // After the first bounce it turns with its new sideways speed.
    EXPECT_NEAR(rock->spin * 0.95f, rock->vx, 1e-4);
}

TEST_F(HeroChar2Test, FallingRockPassesWallsHighInTheView) {
    // A wall at 500 is passed and the rock lands on the floor, while one at 300 stops it on its
    // top, at 320.
    struct Case { int wallY; float restsAbove; } cases[] = {{500, FLOOR_Y}, {300, 320}};
    for (const Case& k : cases) {
        paintMap(480, k.wallY, 40, 20, CELL_SOLID);
        Obj* rock = spawnObj("fxrock1.png", 500, 740, 1655, 0, getNextID());
        history[rock].clear();
        while (rock->nextActionFrame == 0 && rock->sprite) stepObj(rock);
        EXPECT_GE(steps(rock).back().y, k.restsAbove) << k.wallY;
        // The rock is put back to where it was before it hit, and it falls at most 18 a step, so
        // it rests less than 20 above the surface.
        EXPECT_LT(steps(rock).back().y, k.restsAbove + 20) << k.wallY;
        removeObj(rock);
        // The wall has to go before the next case, whose rock falls along the same line.
        eraseMap(480, k.wallY, 40, 20);
    }
}

// ---- in a running stage: the object pass, the victim's own state and the collision pass ----

class HeroChar2StageTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        savedChar = myCharID;
        // Chosen before enterStage, so that the stage starts with this character.
        myCharID = CHAR_BOLO;
        enterStage();
        player->x = 600;
        player->y = 200;
        player->facing = 1;
        steps(60); // past the stage's first moments, which clear early grunts
    }
    void TearDown() override {
        StageTest::TearDown();
        myCharID = savedChar;
    }
    Obj* grunt(int x) { return doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, x, 200, 1, 0, "a1_1"); }
    int savedChar = 0;
};

TEST_F(HeroChar2StageTest, PiledriverTakesAFoeUpAndThrowsIt) {
    // At level 16 the grab reaches 280, and the foe stands 200 away.
    player->level = 16;
    Obj* e = grunt(800);
    ASSERT_TRUE(e);
    e->hp = e->maxHp = 1000;
    steps(2);
    // Read after the foe has had its first steps, so that the loss below comes from the skill
    // alone.
    float hp = e->hp;
    setObjState(player, 1614);
    bool held = false;
    for (int i = 0; i < 20 && player->state != 1616; ++i) steps(1);
    ASSERT_EQ(player->state, 1616);
    for (int i = 0; i < 200 && player->state == 1616; ++i) {
        // Looked at before each step and only in the carry and hold phases, since the foe is let
        // go with the throw.
        held = held || (player->aiStep <= 1 && e->state == OBJSTATE_GRABBED);
        steps(1);
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(player->state, player->idleState);
    EXPECT_FLOAT_EQ(player->y, 200);
    // From level 10 on the throw takes 3.3 times the hero's base damage.
    EXPECT_NEAR(e->hp, hp - player->baseDamage * 3.3f, 1e-3);
    EXPECT_NE(e->state, OBJSTATE_GRABBED);
}

TEST_F(HeroChar2StageTest, PiledriverOnABossUpdatesItsBar) {
    ASSERT_TRUE(imgBossBar[1]);
    // A full bar is given a scale of 2, so a bar set to the plain share of health fails: with 900
    // of 1000 left it must read 1.8 and not 0.9.
    imgBossBar[1]->setScaleX(2);
    Obj* e = grunt(800);
    ASSERT_TRUE(e);
    e->isBoss = true;
    e->hp = e->maxHp = 1000;
    steps(2);
    setObjState(player, 1614);
    for (int i = 0; i < 200 && player->state != player->idleState; ++i) steps(1);
    ASSERT_LT(e->hp, 1000);
    EXPECT_FLOAT_EQ(imgBossBar[1]->getScaleX(), 2 * e->hp / 1000);
}

TEST_F(HeroChar2StageTest, RocksKeepFallingAfterTheStompAndDazeFoesFromDizzy) {
    // Skill 10 opens at level 12, and only from there do the rocks daze.
    struct Case { int level; bool dazes; } cases[] = {{11, false}, {12, true}};
    for (const Case& k : cases) {
        player->level = k.level;
        Obj* e = grunt(1100);
        ASSERT_TRUE(e);
        // Enough health to live through the whole fall, which is needed to see the daze.
        e->hp = e->maxHp = 100000;
        steps(2);
        setObjState(player, 1615);
        // The stomp itself ends at step 26, so the rocks counted from here on fall without it.
        steps(30);
        EXPECT_NE(player->state, 1615);
        int rocksAfter = 0;
        bool dazed = false;
        // At level 12 the controller appears at step 3 and lives for 152 steps. With the 30 above
        // this loop runs to step 170, so the controller must be gone afterwards.
        for (int i = 0; i < 140; ++i) {
            // The rocks already there are collected anew before each step, so that each rock is
            // counted once, when it first appears.
            std::set<Obj*> before;
            objectMap.forEach([&](const std::string&, Obj* o) {
                if (o->kind == 1655) before.insert(o);
            });
            steps(1);
            objectMap.forEach([&](const std::string&, Obj* o) { rocksAfter += o->kind == 1655 && !before.count(o); });
            // Remembered across the steps, because the daze may be over again by the end of the
            // loop.
            dazed = dazed || e->sparkled || e->state == 2137;
        }
        EXPECT_GT(rocksAfter, 10) << k.level; // every fifth step, the hero long since idle
        int controllers = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { controllers += o->kind == 1654; });
        EXPECT_EQ(controllers, 0) << k.level;
        EXPECT_LT(e->hp, 100000) << k.level;
        EXPECT_EQ(dazed, k.dazes) << k.level;
        removeObj(e);
        steps(60);
    }
}
