// The sea's ground enemies stepped on a flat floor: Wallace's march and leap, the din
// dins' emergence, walk and bite, Poliana's wait, lunge and split, the jagabee's patrol,
// alarm, charge and calm, and the turtler's hidden watch and snap.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/hello_world.h"
#include "play/boss_bar.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include "stages/stage_state.h"
#include <cmath>

// Drives ground enemies step by step through numbered states and checks what one step, or one
// whole state, leaves behind. A test makes a foe, places the dummy as its target, calls enter to
// start a state and then stepObj, run or runUntilLeaves. The recorded steps are read back with at
// and firstShown, where t = 1 is the first step after enter. Map, camera, messages and warning
// ratio are globals that the behaviours read too, so a test sets them before the steps that depend
// on them.
class GroundSkirmishers : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        currentStageID = 8;
        tempMap.removeAll(); // banners show once per stage
    }
    // tempMap and runningMsg are globals that outlive a test, and the jagabee's alarm writes
    // runningMsg. Clearing them keeps one test's message or banner marks from passing for
    // another's.
    void TearDown() override {
        tempMap.removeAll();
        runningMsg.clear();
        BehaviourWorld::TearDown();
    }
    // A null sprite is how these tests recognise a removed object, so such objects are left out.
    // One that has merely entered its death state still counts while it keeps its sprite.
    static std::vector<Obj*> ofKind(int kind) {
        std::vector<Obj*> out;
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->sprite && b->kind == kind) out.push_back(b);
        }
        return out;
    }
    // A wall two cells wide from the floor up, its left side at x.
    static void wallAt(int x) { paintMap(x, FLOOR_Y, 40, 400, CELL_SOLID); }
};

// ---- Wallace ----

TEST_F(GroundSkirmishers, WallaceMarchesWithTheCameraAndNeverTurns) {
    cameraVelX = 2;
    // The target stays more than 350 away throughout, first far to the right and later at 100.
    // This run goes past t = 31, when a target inside the leap window would end the march.
    dummy->x = 3000;
    Obj* o = foe("enemywallace", 1750, 700);
    o->facing = -1;
    enter(o, 1750);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(o->aiStep, 1);
    EXPECT_FLOAT_EQ(o->facing, 1) << "it faces its target on its first step";
    // Half the camera's speed is added to the walk of 4: 700 + 1 + 4 = 705.
    EXPECT_FLOAT_EQ(r.x, 700 + 2 * 0.5f + 4);
    EXPECT_FLOAT_EQ(r.y, FLOOR_Y) << "the floor holds it";
    // At x = 705 this is 47 + 2000 = 2047, and 2047 % 8 gives picture 7. The 2000 keeps the sum
    // positive left of zero, and as a multiple of 8 it does not shift the cycle.
    EXPECT_EQ(r.picture, "enemywallacewalk" + std::to_string(int(r.x / 15 + 2000) % 8) + ".png");
    // A wall ahead stops it; it keeps facing it.
    wallAt(760);
    run(o, 40);
    EXPECT_FLOAT_EQ(o->facing, 1);
    EXPECT_LT(o->x, 760);
    EXPECT_GT(o->x, 740);
    EXPECT_EQ(o->state, 1750);
    // Only the first step of its life turns it.
    dummy->x = 100;
    run(o, 5);
    EXPECT_FLOAT_EQ(o->facing, 1);
}

TEST_F(GroundSkirmishers, WallaceLeapsFromT31WithTheTargetInItsWindow) {
    // The cases sit just either side of the limits. A dy of 349 gives |150 - 349| = 199 and leaps,
    // while 351 and -51 both give 201 and do not, so the window reaches much further above his
    // feet than below them.
    struct Case { float dx, dy; bool leaps; };
    // Window: |dx| < 350 and |y + 150 - target y| < 200.
    for (const Case& k : {Case{300, 150, true}, Case{-349, 150, true}, Case{351, 150, false}, Case{300, 349, true},
                          Case{300, 351, false}, Case{300, -51, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = foe("enemywallace", 1750, 700);
        // Without a walk of his own, the distance from the table should still hold when the leap
        // is decided at t = 31.
        o->walkSpeed = 0;
        dummy->x = 700 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(o, 1750);
        const StepRecord* leave = runUntilLeaves(o, 100);
        // runUntilLeaves yields null when the state has not changed within the given steps, so a
        // case without a leap must march on well past t = 31.
        if (!k.leaps) {
            EXPECT_FALSE(leave);
        } else {
            ASSERT_TRUE(leave);
            EXPECT_EQ(leave->t, 31);
            EXPECT_EQ(leave->state, OBJSTATE_HIGHJUMPATTACK);
            EXPECT_FLOAT_EQ(o->facing, k.dx > 0 ? 1 : -1);
        }
        removeObj(o);
    }
}

TEST_F(GroundSkirmishers, WallacesLeapIntoAWallEndsThereBackOnTheFloor) {
    Obj* o = foe("enemywallace", 1750, 700);
    o->facing = 1;
    wallAt(760);
    enter(o, OBJSTATE_HIGHJUMPATTACK);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 1750);
    // The very record that ends the leap must already show the floor's height; a leap cut short
    // may not hand the march a Wallace who is still in the air.
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
    EXPECT_LT(end->t, 20) << "it meets the wall well before it would land";
    // In the open it lands as before.
    Obj* p = foe("enemywallace", 1750, 2000);
    // Starting at 2000 he is far beyond the wall, which covers only 760 to 800. The two bounds,
    // under 20 steps and over 30, keep a blocked leap and a full one clearly apart.
    p->facing = 1;
    enter(p, OBJSTATE_HIGHJUMPATTACK);
    const StepRecord* landed = runUntilLeaves(p, 200);
    ASSERT_TRUE(landed);
    EXPECT_GT(landed->t, 30);
    EXPECT_EQ(landed->state, 1750);
}

// ---- din dins ----

TEST_F(GroundSkirmishers, DinDinsEmergeThenWalk) {
    Obj* o = foe("enemydindins", 1810, 500);
    // Hidden beforehand, so that being visible at t = 1 proves the emergence itself shows the
    // sprite.
    o->sprite->setVisible(false);
    enter(o, 1812);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 32);
    EXPECT_EQ(end->state, 1810);
    EXPECT_TRUE(at(o, 1).visible);
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.5f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.2f);
    EXPECT_EQ(at(o, 1).picture, "enemydindinsspawn0.png");
    // Each picture lasts eight steps, so its number is t / 8: 1 from t = 8, 2 from 16, 3 from 24.
    // The state ends at 32, just when a fifth picture would be due.
    EXPECT_EQ(firstShown(o, "enemydindinsspawn1.png"), 8);
    EXPECT_EQ(firstShown(o, "enemydindinsspawn2.png"), 16);
    EXPECT_EQ(firstShown(o, "enemydindinsspawn3.png"), 24);
}

TEST_F(GroundSkirmishers, DinDinsWalkTurnsAtWallsAndBitesClose) {
    cameraVelX = 1;
    dummy->x = 3000;
    Obj* o = foe("enemydindins", 1810, 700);
    o->scale = 1.5f;
    o->facing = -1;
    enter(o, 1810);
    const StepRecord& r = stepObj(o);
    EXPECT_FLOAT_EQ(o->facing, 1) << "faces the target at t = 1";
    // The camera counts for less here than in Wallace's march: 0.3 of its speed, giving 704.3.
    EXPECT_FLOAT_EQ(r.x, 700 + 0.3f + 4);
    EXPECT_EQ(r.picture, "enemydindinswalk" + std::to_string(int(r.x / 18 + 2000) % 8) + ".png");
    EXPECT_FLOAT_EQ(r.scaleX, 1.5f);
    run(o, 29);
    const StepRecord& box = at(o, 30);
    // The box scales with the body: 1.5 turns 60, 10 and 40 into 90, 15 and 60. An expiry of frame
    // + 59 makes it last sixty steps, counting the one that adds it.
    ASSERT_EQ(box.attacks.size(), 1u);
    EXPECT_EQ(box.attacks[0].offsetX, 0);
    EXPECT_EQ(box.attacks[0].offsetY, int(1.5f * 60));
    EXPECT_EQ(box.attacks[0].halfWidth, int(1.5f * 10));
    EXPECT_EQ(box.attacks[0].halfHeight, int(1.5f * 40));
    EXPECT_EQ(box.attacks[0].expiry, box.frame + 59);
    EXPECT_TRUE(at(o, 29).attacks.empty());
    // A wall turns it round.
    wallAt(int(o->x) + 30);
    // Twenty steps suffice to cover the 30 to the wall at about 4.3 a step, roughly seven steps,
    // and then to walk back past this starting point.
    float xWall = o->x;
    run(o, 20);
    EXPECT_FLOAT_EQ(o->facing, -1);
    EXPECT_LT(o->x, xWall);
    // Close: it faces the target and bites.
    struct Case { float dx, dy; bool bites; };
    // Both distances must be small at once: 149 by 99 bites, but 151 across or 101 up does not,
    // even with the other at zero. The bite is chosen on the first step, and that step already
    // turns the sprite to the target.
    for (const Case& k : {Case{149, 99, true}, Case{-149, 0, true}, Case{151, 0, false}, Case{0, 101, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* d = foe("enemydindins", 1810, 1500);
        d->walkSpeed = 0;
        dummy->x = 1500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(d, 1810);
        const StepRecord& s = stepObj(d);
        EXPECT_EQ(s.state == 1811, k.bites);
        if (k.bites) {
            EXPECT_FLOAT_EQ(s.scaleX, k.dx > 0 ? 1 : -1);
        }
        removeObj(d);
    }
}

TEST_F(GroundSkirmishers, DinDinsBiteByTheWarningRatio) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        // The warning is part fixed and part scaled: 12 + 8 = 20 steps at ratio 1 and 6 + 8 = 14
        // at 0.5. Everything after it keeps its length, so the bite ends at t = 51 or 45.
        int w = int(ratio * 12 + 8);
        Obj* o = foe("enemydindins", 1810, 500);
        o->scale = 1.5f;
        o->facing = -1;
        // A leftover box from before the bite; the first step has to clear it, or it would be
        // counted beside the new one.
        addAttack(o, 0, 0, 5, 5);
        enter(o, 1811);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, w + 31);
        EXPECT_EQ(end->state, 1810);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.picture, "enemydindinsattack0.png");
        EXPECT_FLOAT_EQ(r1.anchorX, 0.4f);
        EXPECT_FLOAT_EQ(r1.anchorY, 0.07f);
        ASSERT_EQ(r1.attacks.size(), 1u) << "the old boxes went";
        EXPECT_EQ(r1.attacks[0].offsetY, int(1.5f * 20));
        EXPECT_EQ(r1.attacks[0].halfWidth, int(1.5f * 20));
        // A box still counts on the step its expiry names. Added at t = 1 with frame + w, this one
        // is last seen at t = w + 1, which is why it overlaps the real bite at t = w.
        EXPECT_EQ(r1.attacks[0].expiry, r1.frame + w);
        const StepRecord& rw = at(o, w);
        EXPECT_EQ(rw.picture, "enemydindinsattack1.png");
        ASSERT_EQ(rw.attacks.size(), 2u) << "the first box lives through this step";
        const HitBox& b = rw.attacks[1];
        // The offset already carries the facing, so a foe looking left has its box at -60.
        EXPECT_EQ(b.offsetX, int(-1.5f * 40));
        EXPECT_EQ(b.offsetY, int(1.5f * 60));
        EXPECT_EQ(b.halfWidth, int(1.5f * 40));
        EXPECT_EQ(b.halfHeight, int(1.5f * 20));
        EXPECT_EQ(b.expiry, rw.frame) << "for this step only";
        EXPECT_EQ(at(o, w + 1).attacks.size(), 1u) << "the first box's last step";
        EXPECT_TRUE(at(o, w + 2).attacks.empty());
        EXPECT_EQ(firstShown(o, "enemydindinsattack2.png"), w + 10);
        removeObj(o);
    }
}

// ---- Poliana ----

TEST_F(GroundSkirmishers, PolianaWaitsUnlessTheTargetIsWithin700By300) {
    struct Case { float dx, dy; bool moves; };
    // The limits themselves count as near: 700 by 300 moves her, 701 or 301 does not. The y
    // distance is tested alone too, with the target straight above.
    for (const Case& k : {Case{701, 0, false}, Case{-701, 0, false}, Case{0, 301, false}, Case{700, 300, true},
                          Case{-650, 0, true}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = foe("enemypoliana", 1801, 2000);
        o->thinkInterval = 1 << 20; // no lunge
        dummy->x = 2000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(o, 1801);
        run(o, 30);
        EXPECT_EQ(o->x != 2000, k.moves);
        EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
        EXPECT_EQ(at(o, 30).picture, "enemypolianawalk" + std::to_string(int(o->x / 18 + 2000) % 8) + ".png");
        removeObj(o);
    }
}

TEST_F(GroundSkirmishers, PolianaLungesOnAThinkStepRoll) {
    struct Case { float dx, dy; bool roll; bool lunges; int draws; };
    // The roll is drawn once she is close in x, before the height test.
    for (const Case& k : {Case{199, 0, true, true, 1}, Case{199, 0, false, false, 1}, Case{201, 0, true, false, 0},
                          Case{100, 101, true, false, 1}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + (k.roll ? " roll" : ""));
        Obj* o = foe("enemypoliana", 1801, 2000);
        o->thinkInterval = 10;
        o->walkSpeed = 0;
        dummy->x = 2000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        if (k.roll) cueRolls(o, {[](int r) { return r < 30; }});
        else cueRolls(o, {[](int r) { return r >= 30; }});
        enter(o, 1801);
        // Read after cueRolls has arranged the coming roll, so that the difference counts only the
        // draws made by the step itself.
        int cursor = o->rndCursor;
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state == 1802, k.lunges);
        // The number of draws matters as much as the result. Testing the height before rolling
        // would give the same lunges, but the cursor would stand elsewhere and her later rolls
        // would change.
        EXPECT_EQ(o->rndCursor - cursor, k.draws);
        removeObj(o);
    }
}

TEST_F(GroundSkirmishers, PolianaLungeStopsAtLedgesAndWalls) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        int w = int(ratio * 40);
        Obj* o = foe("enemypoliana", 1801, 500);
        // Leftover speed from walking; the lunge must zero it on its first step, so she stands
        // still through the warning.
        o->vx = 5;
        enter(o, 1802);
        const StepRecord* end = runUntilLeaves(o, 200);
        ASSERT_TRUE(end);
        // The warning is 40 or 20 steps and the rest is fixed, so the lunge ends at t = 81 or 61.
        EXPECT_EQ(end->t, w + 41);
        EXPECT_EQ(end->state, 1801);
        EXPECT_EQ(at(o, 1).picture, "enemypolianaattack0.png");
        EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.3f);
        EXPECT_FLOAT_EQ(at(o, 1).vx, 0);
        EXPECT_EQ(firstShown(o, "enemypolianaattack1.png"), 5);
        EXPECT_EQ(firstShown(o, "enemypolianaattack2.png"), w);
        EXPECT_EQ(firstShown(o, "enemypolianaattack3.png"), w + 10);
        EXPECT_EQ(firstShown(o, "enemypolianaattack4.png"), w + 20);
        EXPECT_EQ(firstShown(o, "enemypolianaattack5.png"), w + 30);
        const StepRecord& hit = at(o, w);
        ASSERT_EQ(hit.attacks.size(), 1u);
        EXPECT_EQ(hit.attacks[0].offsetX, 50);
        EXPECT_EQ(hit.attacks[0].offsetY, 30);
        EXPECT_EQ(hit.attacks[0].halfWidth, 50);
        EXPECT_EQ(hit.attacks[0].halfHeight, 20);
        EXPECT_EQ(hit.attacks[0].expiry, hit.frame + 30);
        // She moves by the full 17 first and is damped afterwards, so the same record shows x =
        // 517 but a speed of 15.98. Swapping the two would shorten the lunge.
        EXPECT_FLOAT_EQ(hit.x, 500 + 17);
        EXPECT_FLOAT_EQ(hit.vx, 17 * 0.94f);
        removeObj(o);
    }
    aiWarningRatio = 1;
    // A ledge 40 ahead: she stops at its edge.
    eraseMap(560, 0, 400, FLOOR_Y);
    // Damped that way on each step, an open slide from t = 40 to 70 would cover about 240. The
    // edge 40 ahead and the wall 60 ahead are therefore well inside her reach, and only the checks
    // can stop her.
    Obj* o = foe("enemypoliana", 1801, 520);
    enter(o, 1802);
    run(o, 70);
    EXPECT_LT(o->x, 560);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    // A wall: she stops before it.
    Obj* p = foe("enemypoliana", 1801, 1500);
    wallAt(1560);
    enter(p, 1802);
    run(p, 70);
    EXPECT_LT(p->x, 1560);
}

TEST_F(GroundSkirmishers, KillingPolianaLeavesTwoChildrenThrownApart) {
    Obj* o = doSpawnEnemy("enemypolianawalk0.png", "enemypoliana", 1801, 800, FLOOR_Y, 1.5f, 0, "pol", true);
    setEnemy(o);
    ASSERT_TRUE(o->sprite);
    ASSERT_EQ(o->deathState, 1803);
    float childHp = 0;
    {
        // A probe built at the child's scale, 1.5 * 0.6 = 0.9, gives the full health for that
        // size, of which a child gets a tenth. It is removed again because it shares kind 1801 and
        // would be counted among the children.
        Obj* probe = doSpawnEnemy("enemypolianawalk0.png", "enemypoliana", 1801, 0, FLOOR_Y, 0.9f, 0, "probe", true);
        setEnemy(probe);
        childHp = probe->maxHp * 0.1f;
        removeObj(probe);
    }
    // Occupies the id the left child will want, her own id plus "l". It also has kind 1801, so if
    // it survived, the count of two below would fail.
    Obj* stale = spawnObj("old.png", 0, 0, 1801, 0, "poll");
    o->hp = 0;
    enter(o, o->deathState);
    const StepRecord& r = stepObj(o);
    EXPECT_EQ(r.state, OBJSTATE_DIE);
    EXPECT_EQ(o->hp, 0);
    // The split replaces her death state with the ordinary one, so that dying again cannot split
    // her twice.
    EXPECT_EQ(o->deathState, OBJSTATE_DIE);
    std::vector<Obj*> kids = ofKind(1801);
    // She keeps her kind and sprite while dying, so the list still holds her and she has to be
    // taken out before the children are counted.
    kids.erase(std::remove(kids.begin(), kids.end(), o), kids.end());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_FALSE(stale->sprite) << "an object under a child's id goes first";
    for (Obj* k : kids) {
        float s = k->x < 800 ? -1.0f : 1.0f;
        SCOPED_TRACE(s);
        EXPECT_EQ(k->spawnX, int(800 + s * 50));
        EXPECT_EQ(k->spawnY, FLOOR_Y + 50);
        EXPECT_FLOAT_EQ(k->scale, 1.5f * 0.6f);
        // Each child faces the middle: the one at 750 looks right, the one at 850 left. Knocked
        // back against their facing, they fly apart.
        EXPECT_FLOAT_EQ(k->facing, -s);
        EXPECT_FLOAT_EQ(k->knockbackX, 20);
        EXPECT_FLOAT_EQ(k->maxHp, childHp);
        EXPECT_FLOAT_EQ(k->hp, k->maxHp);
        EXPECT_EQ(k->deathState, OBJSTATE_DIE);
        EXPECT_EQ(k->state, OBJSTATE_KNOCKDOWN);
        EXPECT_TRUE(k->side);
    }
    EXPECT_EQ(kids[0]->id + kids[1]->id, "pollpolr") << "named from her id and side, alike on every peer";
    // A child dies for good.
    Obj* k = kids[0];
    k->hp = 0;
    size_t before = objectMap.allKeys().size();
    enter(k, k->deathState);
    stepObj(k);
    EXPECT_LE(objectMap.allKeys().size(), before);
    // The mother, the dying child and its sibling still have their sprites after this one step. A
    // fourth would mean that the child had split.
    EXPECT_EQ(ofKind(1801).size(), 3u);
}

// ---- jagabee ----

TEST_F(GroundSkirmishers, JagabeePatrolsWithin500OfHome) {
    dummy->x = 8000;
    Obj* o = foe("enemyjagabee", 1945, 2000);
    o->spawnX = 2000;
    o->walkSpeed = 6;
    enter(o, 1945);
    const StepRecord& r = stepObj(o);
    // Speed grows by 3 percent of the walk speed and is then damped by 0.92: 0.18 * 0.92 = 0.1656
    // on the first step.
    EXPECT_FLOAT_EQ(r.vx, 6 * 0.03f * 0.92f);
    float minX = o->x, maxX = o->x;
    // Speed levels off near 2 a step, so 3000 steps allow several turns at both ends. It turns
    // only once past 500 from home and then needs some steps to reverse, hence the slack of 100
    // beyond each limit.
    for (int i = 0; i < 3000; ++i) {
        stepObj(o);
        minX = std::min(minX, o->x);
        maxX = std::max(maxX, o->x);
    }
    EXPECT_GT(maxX, 2500);
    EXPECT_LT(maxX, 2600);
    EXPECT_LT(minX, 1500);
    EXPECT_GT(minX, 1400);
    EXPECT_EQ(o->aiStep, 0);
}

TEST_F(GroundSkirmishers, JagabeeAlarmChargeAndCalm) {
    Obj* o = foe("enemyjagabee", 1945, 2000);
    o->spawnX = 2000;
    o->scale = 1.2f;
    dummy->x = 2400; // 600 ahead at most
    o->nextActionFrame = frameCount - 91;
    enter(o, 1945);
    const StepRecord& alarm = stepObj(o);
    EXPECT_EQ(alarm.state, 1946);
    EXPECT_EQ(runningMsg, "Jagabee> you rebel scum...");
    // The alarm state lasts a single step. The next returns to 1945 with aiStep 1, the mark of
    // charging, and stamps nextActionFrame, from which both the attack box and the calming are
    // timed.
    const StepRecord& turn = stepObj(o);
    EXPECT_EQ(turn.state, 1945) << "every peer makes the alarm's change itself";
    EXPECT_EQ(o->aiStep, 1);
    EXPECT_EQ(o->nextActionFrame, turn.frame);
    // Emptying the record makes the next step number 1 again, so at(o, 1) below means the first
    // step of the charge.
    history[o].clear();
    stepObj(o);
    const StepRecord& box = at(o, 1);
    ASSERT_EQ(box.attacks.size(), 1u) << "frameCount - nextActionFrame = 1";
    EXPECT_EQ(box.attacks[0].offsetX, int(1.2f * 40));
    EXPECT_EQ(box.attacks[0].offsetY, int(1.2f * 40));
    EXPECT_EQ(box.attacks[0].halfWidth, int(1.2f * 40));
    EXPECT_EQ(box.attacks[0].halfHeight, int(1.2f * 2));
    EXPECT_EQ(box.attacks[0].expiry, box.frame + 59);
    // The target leaves the window: it calms only after 40 steps of charging.
    int charged = o->nextActionFrame;
    dummy->x = 100;
    dummy->y = FLOOR_Y;
    int calm = 0;
    for (int i = 0; i < 60 && !calm; ++i) {
        const StepRecord& r = stepObj(o);
        if (r.ran && o->aiStep == 0) calm = frameCount;
    }
    // Calming needs more than 40 frames since the stamp, so the first one that qualifies is 41
    // later. The change stamps the field anew for the patrol that follows.
    EXPECT_EQ(calm, charged + 41);
    EXPECT_EQ(o->nextActionFrame, calm);
}

TEST_F(GroundSkirmishers, JagabeeTurnsBackAtADropAndStopsCharging) {
    Obj* o = foe("enemyjagabee", 1945, 2000);
    o->spawnX = 2000;
    o->aiStep = 1;
    o->nextActionFrame = frameCount;
    o->x = 2015;
    // At this speed one step would carry it from 2015 past the edge at 2020. The target is still
    // ahead at 2300, so it is the drop that ends the charge.
    o->vx = 8;
    dummy->x = 2300;
    eraseMap(2020, 0, 600, FLOOR_Y); // a drop right ahead
    enter(o, 1945);
    const StepRecord& r = stepObj(o);
    EXPECT_FLOAT_EQ(r.x, 2015);
    EXPECT_FLOAT_EQ(o->facing, -1);
    EXPECT_FLOAT_EQ(r.vx, -1);
    EXPECT_EQ(o->aiStep, 0);
    EXPECT_EQ(o->nextActionFrame, r.frame);
    // A drop of 60 or less it steps down.
    paintMap(2020, 0, 600, FLOOR_Y - 40, CELL_SOLID);
    Obj* p = foe("enemyjagabee", 1945, 2010);
    p->spawnX = 2010;
    // Fast enough to pass the edge at 2020 in one step. The far target keeps it from raising the
    // alarm, and it must stand on the floor 40 lower within that same step.
    p->vx = 20;
    p->facing = 1;
    dummy->x = 9000;
    enter(p, 1945);
    const StepRecord& s = stepObj(p);
    EXPECT_GT(s.x, 2020);
    EXPECT_FLOAT_EQ(s.y, FLOOR_Y - 40);
}

// ---- turtler ----

TEST_F(GroundSkirmishers, TurtlerSnapsOnlyAtATargetInFront) {
    // Being in front means that dx has the sign of facing. The hidden turtler does not turn, so a
    // target a single unit behind it is ignored.
    struct Case { float facing, dx, dy; bool snaps; };
    for (const Case& k : {Case{1, 200, 0, true}, Case{1, 399, 199, true}, Case{1, 1, 0, true}, Case{1, -1, 0, false},
                          Case{-1, -200, 0, true}, Case{-1, 200, 0, false}, Case{1, 200, 201, false}}) {
        SCOPED_TRACE(std::to_string(k.facing) + " " + std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = foe("enemyturtler", 1955, 3000);
        o->facing = k.facing;
        dummy->x = 3000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(o, 1955);
        const StepRecord& r = stepObj(o);
        EXPECT_FALSE(r.visible);
        EXPECT_FLOAT_EQ(r.anchorX, 0.2f);
        EXPECT_FLOAT_EQ(r.anchorY, 0.15f);
        EXPECT_EQ(r.state == 1956, k.snaps);
        removeObj(o);
    }
}

TEST_F(GroundSkirmishers, TurtlerSnapSplashesBitesAndWaits240) {
    Obj* o = foe("enemyturtler", 1955, 700);
    o->scale = 1.5f;
    o->facing = -1;
    dummy->x = 800;
    std::vector<int> speeds;
    std::vector<float> scales;
    {
        Obj probe;
        // Copying the cursor lets the probe foretell the draws without using any up. Speed and
        // scale are drawn in turn for each splash, so the order inside this loop must match the
        // behaviour's.
        probe.rndCursor = o->rndCursor;
        for (int i = 0; i < 11; ++i) {
            speeds.push_back(rndObj(&probe, 7) + 7);
            scales.push_back(rndfObj(&probe, 1) + 0.5f);
        }
    }
    enter(o, 1956);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 71);
    EXPECT_EQ(end->state, 1955);
    const StepRecord& r1 = at(o, 1);
    ASSERT_EQ(r1.made.size(), 11u);
    float a = -1.0f;
    // The angle is summed, not worked out from i: -1, -0.8 and so on. Rounding leaves the eleventh
    // just short of 1, as the two checks after the loop confirm.
    for (size_t i = 0; i < r1.made.size(); ++i, a += 0.2f) {
        Obj* s = r1.made[i];
        EXPECT_EQ(s->kind, KIND_FXSPLASH);
        EXPECT_FLOAT_EQ(s->angle, a);
        EXPECT_EQ(s->spawnY, FLOOR_Y + 20);
        EXPECT_FLOAT_EQ(s->speed, float(speeds[i]));
        EXPECT_FLOAT_EQ(s->sprite->getScaleY(), scales[i]);
        EXPECT_FLOAT_EQ(s->vx, std::sin(a) * s->speed);
        EXPECT_EQ(s->sprite->getZOrder(), 40);
    }
    EXPECT_LT(r1.made.back()->angle, 1.0f);
    EXPECT_GT(r1.made.back()->angle, 0.99f);
    EXPECT_TRUE(r1.visible);
    EXPECT_FLOAT_EQ(r1.scaleX, 1.5f) << "it faces the target";
    for (int t = 1; t <= 70; ++t) {
        // A new picture every four steps reaches 6 at t = 24 and holds there until 60; picture 7
        // fills the last ten steps.
        int frame = t >= 61 ? 7 : std::min(t / 4, 6);
        EXPECT_EQ(at(o, t).picture, "enemyturtler" + std::to_string(frame) + ".png") << t;
    }
    const StepRecord& bite = at(o, 28);
    ASSERT_EQ(bite.attacks.size(), 1u);
    EXPECT_EQ(bite.attacks[0].offsetX, int(1.5f * 55));
    EXPECT_EQ(bite.attacks[0].offsetY, int(1.5f * 90));
    EXPECT_EQ(bite.attacks[0].halfWidth, int(1.5f * 55));
    EXPECT_EQ(bite.attacks[0].halfHeight, int(1.5f * 50));
    EXPECT_EQ(bite.attacks[0].expiry, bite.frame + 9);
    int lastSnapStep = at(o, 70).frame;
    EXPECT_EQ(o->nextActionFrame, end->frame + 240);
    // The next snap no sooner than 240 steps after.
    history[o].clear();
    const StepRecord* again = runUntilLeaves(o, 400);
    ASSERT_TRUE(again);
    // The stamp has to be passed, not merely reached: with the snap over at frame f,
    // nextActionFrame is f + 240 and the next one starts at f + 241.
    EXPECT_EQ(again->frame, lastSnapStep + 1 + 241);
    // Its bite knocks down.
    Obj* p = foe("enemyturtler", 1955, 1700);
    enter(p, 1956);
    run(p, 28);
    EXPECT_EQ(p->poiseDamage, 100);
}
