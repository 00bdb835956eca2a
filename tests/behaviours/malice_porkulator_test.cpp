// Malice and the porkulator stepped in a world with a flat floor: the charger's wait,
// charges and smoke; the porkulator's re-plan (single play and co-op), four-way fire
// and hurt slide; its minions' orbit, their destruction and its cost to the owner.
#include "fighter_world.h"
#include "behaviours/shared.h"
#include "coop/message_receiver.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include <cmath>

// Malice waits until its target, the dummy, stands at the right distance, then charges in a fixed
// rhythm. A test moves the dummy to set that distance, puts the charger in state 1696 with enter,
// and checks the step records and the fields left on the object.
class Malice : public FighterWorld {
protected:
    Obj* charger(float x = 500) {
        Obj* o = foe("enemymalice", 1696, x);
        return o;
    }
};

TEST_F(Malice, WithoutATargetNothingHappens) {
    Obj* o = charger();
    // With no target a step must change nothing. Starting at y 260, above the floor, would expose
    // a snap to the ground, the saved cursor would expose a random draw, and poise keeps its 50
    // where a step with a target sets it to 1.
    o->targetID.clear();
    o->y = 260;
    int cursor = o->rndCursor;
    enter(o, 1696);
    run(o, 30);
    EXPECT_FLOAT_EQ(o->x, 500);
    EXPECT_FLOAT_EQ(o->y, 260);
    EXPECT_EQ(o->rndCursor, cursor);
    EXPECT_FLOAT_EQ(o->poise, 50);
}

TEST_F(Malice, ChargesOnlyOnceAPlayerIsAtMidRange) {
    struct Case { float dx, dy; bool charges; };
    // The window lies between 450 and 700 sideways and reaches 200 in height. The cases sit one
    // unit either side of its edges: 449 waits and 451 charges, 699 charges and 701 waits, and 201
    // in height is too much. The case at -600 shows that the distance counts without its sign.
    for (const Case& k : {Case{300, 0, false}, Case{449, 0, false}, Case{451, 0, true}, Case{-600, 150, true},
                          Case{699, 0, true}, Case{701, 0, false}, Case{600, 201, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = charger(1000);
        o->y = 250; // set on the ground when it starts
        dummy->x = 1000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(o, 1696);
        const StepRecord& r = stepObj(o);
        EXPECT_FLOAT_EQ(o->poise, 1) << "any hit breaks its poise";
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y);
        EXPECT_EQ(o->aiStep, k.charges ? 1 : 0);
        if (k.charges) {
            EXPECT_EQ(o->nextActionFrame, r.frame);
            EXPECT_FLOAT_EQ(o->facing, k.dx > 0 ? 1 : -1);
            EXPECT_FLOAT_EQ(r.scaleX, o->facing);
        } else {
            run(o, 200);
            EXPECT_EQ(o->aiStep, 0) << "a target that stays out of the window never starts it";
            EXPECT_FLOAT_EQ(o->x, 1000);
        }
        removeObj(o);
    }
}

TEST_F(Malice, AChargeAcceleratesSixtyStepsGlidesThirtyAndRepeats) {
    Obj* o = charger(300);
    dummy->x = 900;
    enter(o, 1696);
    const StepRecord& first = stepObj(o);
    int start = first.frame;
    // With the first step this covers frames start to start + 60, so the dummy moves behind it
    // just after the push ends. The charger doesn't turn at once: its direction is chosen when a
    // charge begins, and the next one begins at start + 91.
    run(o, 60);
    dummy->x = 0; // behind it when the next charge starts
    run(o, 100);
    float vx = 0;
    for (const StepRecord& r : steps(o)) {
        SCOPED_TRACE(r.t);
        // The new charge begins at start + 91 and speeds up from the step after.
        bool accelerating = r.frame < start + 60 || (r.frame >= start + 92 && r.frame < start + 151);
        float f = r.frame < start + 91 ? 1.0f : -1.0f;
        // The push comes before the drag: from rest, 1.8 x 0.93 = 1.674 after one step, then
        // (1.674 + 1.8) x 0.93 = 3.231 after two. The glide has the drag alone.
        if (accelerating) vx += f * 1.8f;
        vx *= 0.93f;
        EXPECT_NEAR(r.vx, vx, 1e-3);
        bool box = accelerating && r.t % 11 == 1;
        // A box stays in the list after the step that made it, so a list with something in it
        // proves nothing. A newest box that expires six frames from now was made on this step.
        ASSERT_EQ(r.attacks.size() > 0 && r.attacks.back().expiry == r.frame + 6, box);
        if (box) {
            EXPECT_EQ(r.attacks.back().offsetY, 40);
            EXPECT_EQ(r.attacks.back().halfWidth, 90);
            EXPECT_EQ(r.attacks.back().halfHeight, 40);
        }
        ASSERT_EQ(r.made.size(), accelerating && r.t % 2 == 0 ? 1u : 0u);
        if (!r.made.empty()) {
            Obj* puff = r.made[0];
            EXPECT_EQ(puff->kind, KIND_FADE);
            EXPECT_EQ(puff->sprite->getTextureName(), "fxsmokebrown.png");
            EXPECT_EQ(puff->fadeStep, 10);
            EXPECT_FLOAT_EQ(puff->scaleStep, 0.02f);
            EXPECT_FLOAT_EQ(puff->spin, 10);
        }
        // Adding 2000, a multiple of 8, keeps the index from going negative left of x 0 without
        // shifting it: x 302 gives 2015 % 8 = 7, and x -40 gives 1998 % 8 = 6.
        EXPECT_EQ(r.picture, formatText("enemymalicewalk%d.png", int(r.x / 20 + 2000) % 8));
    }
    EXPECT_EQ(o->nextActionFrame, start + 91);
    EXPECT_FLOAT_EQ(o->facing, -1);
}

TEST_F(Malice, AWallStopsItAndTheCameraDragsIt) {
    wall(620, FLOOR_Y, 20, 400);
    Obj* o = charger(560);
    dummy->x = 1100;
    cameraVelX = 2;
    enter(o, 1696);
    run(o, 30);
    EXPECT_LT(o->x, 620);
    bool stopped = false;
    // Thirty steps lie inside the sixty of the push, where speed would otherwise keep growing, so
    // a speed of exactly 0 after the first step comes from the wall.
    for (const StepRecord& r : steps(o)) stopped = stopped || (r.vx == 0 && r.t > 1);
    EXPECT_TRUE(stopped);
    // Waiting, it drifts with the camera by half its speed.
    Obj* idle = charger(100);
    // Fifty units away is short of the 450 a charge needs, so this one waits, and 10 steps at half
    // of 2 carry it from 100 to 110.
    dummy->x = 150;
    enter(idle, 1696);
    run(idle, 10);
    EXPECT_FLOAT_EQ(idle->x, 110);
}

// The boss flies in state 1701, switches to 1700 when it picks a new point, and flies again on the
// next step; 1702 is the slide after a hit. Its minions orbit in 1704 and charge it hp through
// 1703. The boss finds them through the ids in partID.
class Porkulator : public FighterWorld {
protected:
    // The flag and the boss bar are globals, so the flag is saved before a test can change it and
    // the bar is retained here and released in TearDown. A scale of 2 is the full bar.
    void SetUp() override {
        FighterWorld::SetUp();
        savedMulti = isMultiPlayer;
        imgBossBar[1] = eng::Sprite::create();
        imgBossBar[1]->retain();
        imgBossBar[1]->setScaleX(2);
    }
    void TearDown() override {
        isMultiPlayer = savedMulti;
        safeRelease(imgBossBar[1]);
        FighterWorld::TearDown();
    }
    // A porkulator made as a stage makes it, with its eight minions.
    Obj* porkulator(float x = 500, float y = 400, const std::string& id = "pork") {
        Obj* o = doSpawnEnemy("enemyporkulator0.png", "enemyporkulator", 1701, int(x), int(y), 1, 0, id);
        setEnemy(o);
        o->targetID = "dummy";
        o->isBoss = true;
        o->replicated = false; // keeps the dummy as its target
        o->spawnFrame = frameCount - 100;
        return o;
    }
    std::vector<Obj*> minions(const Obj* o) {
        std::vector<Obj*> ms;
        for (const std::string& id : o->partID) ms.push_back(getObj(id));
        return ms;
    }
    bool savedMulti = false;
};

TEST_F(Porkulator, ReplanDrawsAPointNearTheTargetAndReachesItIn180Steps) {
    Obj* o = porkulator();
    // Both offsets are read ahead of the step, because the plan's own draws move the cursor: x
    // first, then y.
    int dx = peek(o, 600), dy = peek(o, 600, 1);
    enter(o, 1701);
    const StepRecord& plan = stepObj(o);
    EXPECT_EQ(plan.state, 1700);
    EXPECT_TRUE(plan.messages.empty()) << "single play sends nothing";
    EXPECT_FLOAT_EQ(o->destX, 900 - 300 + float(dx));
    EXPECT_FLOAT_EQ(o->destY, FLOOR_Y - 100 + float(dy));
    EXPECT_FLOAT_EQ(plan.x, 500) << "nothing else runs on the step";
    history[o].clear();
    const StepRecord& go = stepObj(o);
    EXPECT_EQ(go.state, 1701);
    EXPECT_EQ(o->nextActionFrame, go.frame + 180);
    EXPECT_FLOAT_EQ(go.vx, (o->destX - 500) / 180);
    EXPECT_FLOAT_EQ(go.vy, (o->destY - 400) / 180);
    enter(o, 1701);
    float angle = o->angle;
    run(o, 180);
    EXPECT_NEAR(o->x, o->destX, 0.05);
    EXPECT_NEAR(o->y, o->destY, 0.05);
    EXPECT_NEAR(o->angle, angle + 1.8f, 1e-3);
    EXPECT_EQ(at(o, 180).state, 1701);
    // The mark at go.frame + 180 has to be passed, not just met, so step 180 still flies and step
    // 181 re-plans.
    EXPECT_EQ(stepObj(o).state, 1700) << "re-planned once 180 steps have passed";
}

TEST_F(Porkulator, InCoopOnlyItsDriverPlansAndTheOthersFlyTheSentPoint) {
    isMultiPlayer = true;
    Obj* o = porkulator();
    o->controllerID = myPlayerID;
    int dx = peek(o, 600), dy = peek(o, 600, 1);
    enter(o, 1701);
    const StepRecord& plan = stepObj(o);
    ASSERT_EQ(plan.messages.size(), 1u);
    // The cursor sent is the one left after both draws, so a peer that copies it draws on from the
    // same place. The last two values are the point itself, with 600 standing for the dummy's 900
    // less 300.
    EXPECT_EQ(plan.messages[0],
              formatText("action 0 pork %d %f %d %f %f %d %f 1700 %f %f %f", o->rndCursor, o->hp, int(o->maxHp), o->x,
                         o->y, int(o->facing), o->angle, o->angle, 600.0f + float(dx), 100.0f + float(dy)));

    // Another peer drives it: this one waits for its plan.
    Obj* other = porkulator(500, 400, "pork2");
    other->controllerID = "2";
    other->destX = other->destY = 0;
    enter(other, 1701);
    int cursor = other->rndCursor;
    run(other, 5);
    EXPECT_EQ(other->state, 1701);
    EXPECT_EQ(other->rndCursor, cursor);
    receiveMessage("action 2 pork2 17 80.000000 80 520.000000 410.000000 -1 0.250000 1700 0.250000 880.000000 230.000000");
    EXPECT_EQ(other->state, 1700);
    EXPECT_FLOAT_EQ(other->destX, 880);
    EXPECT_FLOAT_EQ(other->destY, 230);
    EXPECT_FLOAT_EQ(other->angle, 0.25f);
    float x0 = other->x, y0 = other->y;
    history[other].clear();
    const StepRecord& go = stepObj(other);
    EXPECT_EQ(go.state, 1701);
    EXPECT_FLOAT_EQ(go.vx, (880.0f - x0) / 180);
    EXPECT_FLOAT_EQ(go.vy, (230.0f - y0) / 180);
    EXPECT_EQ(other->rndCursor, 17) << "it drew nothing of its own";
    // A re-plan without the point keeps the last one.
    receiveMessage("action 2 pork2 17 80.000000 80 520.000000 410.000000 -1 0.250000 1700 0.250000");
    EXPECT_EQ(other->state, 1700);
    EXPECT_FLOAT_EQ(other->destX, 880);
}

TEST_F(Porkulator, FourWayFireOnTheGlobalClock) {
    Obj* a = porkulator(400, 400, "porka");
    Obj* b = porkulator(700, 400, "porkb");
    // A re-plan mark this far off keeps both in flight for the whole run.
    a->nextActionFrame = b->nextActionFrame = 1 << 30;
    // The 200 steps cover frames 396 to 595. Shots come in the first 100 of every 400 frames, on
    // multiples of 6: 396 is outside that window, 402 is the first and 498 the last, which makes
    // (498 - 402) / 6 + 1 = 17.
    frameCount = 395;
    enter(a, 1701);
    enter(b, 1701);
    std::vector<int> firedA, firedB;
    for (int i = 0; i < 200; ++i) {
        const StepRecord& ra = stepObj(a);
        frameCount -= 1; // b acts in the same step
        const StepRecord& rb = stepObj(b);
        if (!ra.made.empty()) firedA.push_back(ra.frame);
        if (!rb.made.empty()) firedB.push_back(rb.frame);
        bool fires = ra.frame % 400 < 100 && ra.frame % 6 == 0;
        ASSERT_EQ(ra.made.size(), fires ? 4u : 0u) << ra.frame;
        if (!fires) continue;
        for (int k = 0; k < 4; ++k) {
            Obj* shot = ra.made[size_t(k)];
            float dir = a->angle + float(k) * halfPI;
            EXPECT_NEAR(shot->x, int(a->prevX + std::sin(dir) * 50), 1.01);
            EXPECT_TRUE(shot->side);
            EXPECT_FLOAT_EQ(shot->sprite->getScaleX(), 2);
            EXPECT_EQ(shot->hitInvuln, 90);
            EXPECT_EQ(shot->sprite->getZOrder(), 40);
            EXPECT_NEAR(shot->vx, std::sin(dir) * 6, 1e-3);
        }
    }
    EXPECT_EQ(firedA, firedB) << "both fire on the same steps";
    EXPECT_EQ(firedA.size(), 17u); // 402 to 498 by 6
    EXPECT_EQ(firedA.front(), 402);
}

TEST_F(Porkulator, HitsSlideItAndItsMinionsAwayForTenSteps) {
    Obj* o = porkulator();
    Obj* m = minions(o)[0];
    for (Obj* who : {o, m}) {
        SCOPED_TRACE(who->id);
        float x0 = who->x;
        who->lastAttackerID = "dummy"; // to the right
        enter(who, 1702);
        run(who, 11);
        EXPECT_EQ(at(who, 1).invulnUntil, at(who, 1).frame + 20);
        // The attacker on the right drives it left. Steps of -10, -9, -8.1 and so on add up to
        // about -65 after ten, and the 20 frames of cover outlast the slide.
        float x = x0, speed = -10;
        for (int t = 1; t <= 10; ++t) {
            x += speed;
            speed *= 0.9f;
            EXPECT_NEAR(at(who, t).x, x, 1e-3) << t;
            EXPECT_EQ(at(who, t).state, 1702);
        }
        EXPECT_EQ(at(who, 11).state, who == o ? 1701 : 1704);
    }
}

TEST_F(Porkulator, MinionsOrbitOnABreathingRingAndSwitchPace) {
    Obj* o = porkulator();
    std::vector<Obj*> ms = minions(o);
    ASSERT_EQ(ms.size(), 8u);
    Obj* m = ms[3];
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->baseAngle, 3.0f / 14 * twoPI, 1e-5);
    // Step 6 is the first past this mark and turns it fast, which moves the mark to 246. Step 247
    // turns it slow again, and the mark after that lies beyond the 260 steps, so there are two
    // switches.
    m->nextActionFrame = frameCount + 5;
    enter(m, 1704);
    run(m, 260);
    // Slow at 0.02 until its switch frame has passed, fast at 0.06 for 240 steps, then
    // slow for 480.
    float angle = 0;
    int fast = 0, next = frameCount - 260 + 5, switches = 0;
    for (const StepRecord& r : steps(m)) {
        SCOPED_TRACE(r.t);
        angle += fast ? 0.06f : 0.02f;
        if (next < r.frame) {
            fast = 1 - fast;
            next = r.frame + (fast ? 240 : 480);
            ++switches;
        }
        // The ring follows the minion's own age: one full breath takes 2 pi x 60, about 377 steps.
        float s = float(r.frame - m->spawnFrame) / 60;
        float rad = std::sin(s) * 50 + 150; // between 100 and 200
        float a = m->baseAngle + angle;
        EXPECT_NEAR(r.x, o->x + std::sin(a) * rad, 0.02);
        EXPECT_NEAR(r.y, o->y + std::cos(a) * rad, 0.02);
        EXPECT_NEAR(r.rotation, a * 180 / M_PI, 0.01);
        if (r.frame % 20 == 1) {
            ASSERT_FALSE(r.attacks.empty());
            EXPECT_EQ(r.attacks.back().halfWidth, int(0.8f * 15));
            EXPECT_EQ(r.attacks.back().halfHeight, int(0.8f * 15));
            EXPECT_EQ(r.attacks.back().expiry, r.frame + 19);
        }
    }
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(m->aiStep, 0);
}

TEST_F(Porkulator, MinionsDisarmWhenTheOwnerDiesAndGoWhenItIsRemoved) {
    Obj* o = porkulator();
    Obj* m = minions(o)[0];
    m->spawnFrame = frameCount - 100;
    o->hp = 0;
    enter(m, 1704);
    // Twenty-five steps take in at least one frame with frame % 20 == 1, on which a minion of a
    // living owner makes its box.
    run(m, 25);
    for (const StepRecord& r : steps(m)) EXPECT_TRUE(r.attacks.empty()) << r.t;
    removeObj(o);
    const StepRecord& r = stepObj(m);
    EXPECT_TRUE(r.removed);
}

TEST_F(Porkulator, ADestroyedMinionCostsItsOwnerEightThroughTheDeathPath) {
    struct Case { float hp; float after; bool dies; };
    // 80 - 8 leaves 72, and 8 - 8 is a death. 5 - 8 would be -3, is held at 0 and kills too. An
    // owner already at 0 with its death done must not die or pay its coins a second time.
    for (const Case& k : {Case{80, 72, false}, Case{8, 0, true}, Case{5, 0, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(k.hp);
        Obj* o = porkulator();
        o->hp = k.hp;
        o->deathText = "PORKULATOR> Squee..";
        o->coins = 10;
        if (k.hp <= 0) o->deathDone = true;
        Obj* m = minions(o)[0];
        m->hp = 0;
        enter(m, 1703);
        const StepRecord& r = stepObj(m);
        EXPECT_FLOAT_EQ(o->hp, k.after) << "never below 0";
        EXPECT_EQ(r.state, OBJSTATE_SHIELDBREAK);
        if (k.hp > 0) { EXPECT_NEAR(imgBossBar[1]->getScaleX(), 2 * k.after / o->maxHp, 1e-4) << "the bar follows"; }
        if (k.dies) {
            EXPECT_EQ(o->state, OBJSTATE_EXPLODE_DEATH);
            EXPECT_TRUE(o->deathDone);
            EXPECT_TRUE(o->deathText.empty()) << "its death text was shown";
            EXPECT_FALSE(r.made.empty()) << "its coins dropped";
            bool hurtBox = false;
            for (const HitBox& b : proneAI) hurtBox = hurtBox || b.owner == o;
            EXPECT_FALSE(hurtBox);
        } else {
            EXPECT_NE(o->state, OBJSTATE_EXPLODE_DEATH);
            EXPECT_FALSE(o->deathText.empty());
            EXPECT_TRUE(r.made.empty());
        }
        // The minions are looked up through the owner's partID, so they have to go before it does.
        for (Obj* each : minions(o)) removeObj(each);
        removeObj(o);
    }
}

TEST_F(Porkulator, AllEightMinionsCostSixtyFour) {
    Obj* o = porkulator();
    // Starting at 100 keeps the sum clear of the stop at 0, which could hide a doubled cost: 100 -
    // 8 x 8 = 36. Entering 1703 is enough to charge the owner; the minions' hp is left alone.
    o->hp = o->maxHp = 100;
    for (Obj* m : minions(o)) {
        enter(m, 1703);
        stepObj(m);
    }
    EXPECT_FLOAT_EQ(o->hp, 36);
}
