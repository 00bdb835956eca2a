// The nameless boss on a flat floor: its brain (the missile dodge and its skills, the
// rows, the moves kept for when it is hurt and nearly alone, the float's timing and
// heal), the entry, the float with its guards by roll, its steering inside the view
// and its props, the props' drift, and its spawn point far along the castle.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/spawners.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

// Drives one boss step by step through its brain, 2020, and its float, 2021, and checks the
// recorded steps together with the objects it makes. The brain tests feed chosen random rolls in
// draw order; the float tests peek at coming draws and then look for the guards and props that
// must result. Two globals steer the outcome: enemyCount, which closes the float and the moves
// kept for when it is alone, and isBossVBoss, which shortens the float. Both are saved before a
// test and restored after it.
class Nameless : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
        savedEnemies = enemyCount;
        // A count of 1 leaves the float and the kept moves open; tests raise it to 2 to close
        // them.
        enemyCount = 1;
    }
    void TearDown() override {
        isBossVBoss = savedVBoss;
        enemyCount = savedEnemies;
        BehaviourWorld::TearDown();
    }
    // A boss whose float is far off unless a test brings it near.
    Obj* boss(float x = 500) {
        Obj* o = foe("char7", 2020, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->walkSpeed = 11;
        o->baseDamage = 35;
        o->hp = o->maxHp = 1000;
        o->nextActionFrame = frameCount + 100000;
        return o;
    }
    static bool any(int) { return true; }
    bool savedVBoss = false;
    int savedEnemies = 0;
};

TEST_F(Nameless, WithoutALiveTargetItOnlyShowsItsWalk) {
    Obj* o = boss();
    dummy->hp = 0;
    int cursor = o->rndCursor;
    enter(o, 2020);
    run(o, 31);
    EXPECT_FLOAT_EQ(o->x, 500);
    EXPECT_EQ(o->rndCursor, cursor);
    // 500 / 15 + 2000 is cut to 2033, and 2033 % 8 selects picture 1. It depends on x and so holds
    // still with the boss.
    EXPECT_EQ(at(o, 31).picture, formatText("char7walk%d.png", int(500 / 15.0f + 2000) % 8));
    dummy->hp = 1000;
}

TEST_F(Nameless, AMissileDodgeEntersOneSkillAndDrawsTheCorkscrewRollAtAnyHealth) {
    // The names give the threshold: p for a roll below it, m for one at or above it.
    auto p50 = [](int r) { return r < 50; };
    auto p10 = [](int r) { return r < 10; };
    auto m10 = [](int r) { return r >= 10; };
    auto m20 = [](int r) { return r >= 20; };
    auto m40 = [](int r) { return r >= 40; };
    // The draws run: destination, dodge below 50, corkscrew below 10, then 20, 40 and 60, each on
    // a roll of its own. The cases at full health still have a condition for the corkscrew's roll,
    // because it is drawn even where the move is not allowed; leaving it out would shift the later
    // conditions by one draw.
    struct Case { const char* name; float hpShare; std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        {"corkscrew when hurt", 0.59f, {any, p50, p10}, 1639},
        {"high jump attack", 1, {any, p50, m10, [](int r) { return r < 20; }}, 1651},
        {"pounce", 1, {any, p50, m10, m20, [](int r) { return r < 40; }}, 1719},
        {"head stomp", 1, {any, p50, m10, m20, m40, [](int r) { return r < 60; }}, 1636},
        {"jump", 1, {any, p50, m10, m20, m40, [](int r) { return r >= 60; }}, 1104},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* o = boss(500);
        o->hp = o->maxHp * k.hpShare;
        Obj* m = playerMissile(700, FLOOR_Y + 50);
        EXPECT_EQ(decideOnce(o, 2020, k.rolls), k.state);
        removeObj(o);
        removeObj(m);
    }
}

TEST_F(Nameless, AtSixtyPercentTheCorkscrewRollIsDrawnAndPassedOver) {
    Obj* o = boss(500);
    // Exactly 60 % of 1000, which is not below the limit.
    o->hp = 600;
    Obj* m = playerMissile(700, FLOOR_Y + 50);
    cueRolls(o, {any, [](int r) { return r < 50; }, [](int r) { return r < 10; }});
    // Read after the rolls are cued, so that the difference counts just what the step draws:
    // destination, dodge, corkscrew and at least one more.
    int cursor = o->rndCursor;
    enter(o, 2020);
    const StepRecord& r = stepObj(o);
    EXPECT_NE(r.state, 1639);
    EXPECT_NE(r.state, 2020) << "one of the other dodges";
    EXPECT_GE(o->rndCursor, cursor + 4) << "the corkscrew's roll and at least one more";
    removeObj(m);
}

TEST_F(Nameless, DecisionRowsAndTheSkillsKeptForWhenItIsHurtAndAlone) {
    auto m8 = [](int r) { return r >= 8; };
    auto m7 = [](int r) { return r >= 7; };
    auto p7 = [](int r) { return r < 7; };
    // Three of the cases share the same rolls and differ in health or company alone: 0.59 and
    // alone gives the head stomp, while a second enemy or a share of 0.6 turns the same roll below
    // 7 into the pounce.
    struct Case { const char* name; float dx, hpShare; int enemies; std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        {"fist", 200, 1, 1, {any, [](int r) { return r < 15; }}, 1470},
        {"lashing kick", 200, 1, 1, {any, [](int r) { return r >= 15; }, [](int r) { return r < 11; }}, 1637},
        {"slide tackle", 400, 1, 1, {any, [](int r) { return r < 8; }}, 1638},
        {"head stomp when hurt", 400, 0.59f, 1, {any, m8, p7}, 1636},
        {"corkscrew when hurt", 400, 0.59f, 1, {any, m8, m7, [](int r) { return r < 6; }}, 1639},
        {"with company, the pounce", 400, 0.59f, 2, {any, m8, p7}, 1719},
        {"at 60 %, the pounce", 400, 0.6f, 1, {any, m8, p7}, 1719},
        {"nothing", 400, 1, 1, {any, m8, m7}, 2020},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enemyCount = k.enemies;
        // The target is at 900, so a dx of 400 places the boss at 500.
        Obj* o = boss(900 - k.dx);
        o->hp = o->maxHp * k.hpShare;
        EXPECT_EQ(decideOnce(o, 2020, k.rolls), k.state);
        removeObj(o);
    }
}

TEST_F(Nameless, TheFirstFloatComes120StepsAfterItFirstThinksAndHealsFirst) {
    Obj* o = boss(500);
    o->thinkInterval = 0; // no other decision gets in the way
    // 0 stands for a mark not yet set, and the first think then puts it 120 frames ahead.
    o->nextActionFrame = 0;
    o->isBoss = true;
    // 7 % of 1000 is 70, and 950 + 70 would be 1020, so the result of 1000 also shows the cap at
    // maxHp.
    o->hp = 950;
    enter(o, 2020);
    int start = frameCount;
    const StepRecord* r = runUntilLeaves(o, 300);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 2021);
    // The first think is at start + 1 and puts the mark 120 later. The float needs frameCount to
    // be greater than the mark, not equal to it, which adds the last 1.
    EXPECT_EQ(r->frame, start + 1 + 120 + 1) << "once frameCount passes the mark";
    EXPECT_FLOAT_EQ(o->hp, 1000) << "7 % heals 95 % to exactly full";
    EXPECT_EQ(o->controllerID, myPlayerID);
}

TEST_F(Nameless, NoFloatWithTwoOthersAboutOrWithTheTargetOutOfReach) {
    Obj* o = boss(500);
    o->thinkInterval = 0;
    // A mark that has already passed but is not 0, so the wait of 120 steps is not started again.
    o->nextActionFrame = 1;
    enemyCount = 2;
    enter(o, 2020);
    run(o, 5);
    EXPECT_EQ(o->state, 2020);
    // The two obstacles are tested one at a time: company is lifted before the target is moved out
    // of reach.
    enemyCount = 1;
    dummy->y = FLOOR_Y + 400;
    run(o, 5);
    EXPECT_EQ(o->state, 2020);
    dummy->y = FLOOR_Y;
    // With both obstacles gone one step is enough, so the due float was held back, not put off to
    // a later time.
    stepObj(o);
    EXPECT_EQ(o->state, 2021);
}

TEST_F(Nameless, EntryHandsOverToTheBossIntro) {
    Obj* o = boss();
    enter(o, 2023);
    // The entry state lasts a single step.
    EXPECT_EQ(stepObj(o).state, OBJSTATE_BOSSINTRO);
}

TEST_F(Nameless, FloatSummonsItsGuardsByRoll) {
    // lo and hi bound the roll that picks the guard, with hi excluded. count is how many guards
    // that roll brings, and entry is the state they start in.
    struct Case { int lo, hi; int kind; const char* prefix; float scale; int count; int entry; };
    const Case cases[] = {
        {0, 20, 1965, "enemysaberwuuf", 2, 1, OBJSTATE_FLIPJUMP},
        {20, 40, 1721, "bosseagle", 1.4f, 1, OBJSTATE_FLIPJUMP},
        {40, 60, 1419, "enemyjason", 2, 1, OBJSTATE_FLIPJUMP},
        {60, 80, 1711, "enemyshishima", 2, 1, 1935},
        {80, 100, 1815, "enemyzambarbone", 2, 2, 1935},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.prefix);
        Obj* o = boss(500);
        enter(o, 2021);
        // The guards come on step 90, so everything they depend on can still be peeked at here.
        run(o, 89);
        int r = 0;
        // Tries cursor positions until the next draw falls into the wanted band, then leaves the
        // cursor there so that the real step draws the same number.
        for (int c = 0; c < 100; ++c) {
            o->rndCursor = c;
            r = peek(o, 100);
            if (k.lo <= r && r < k.hi) break;
        }
        std::vector<int> sides;
        // After the roll for the kind comes one further draw per guard, which decides its side.
        for (int i = 0; i < k.count; ++i) sides.push_back(peek(o, 100, 1 + i));
        stepObj(o);
        for (int i = 0; i < k.count; ++i) {
            SCOPED_TRACE(i);
            // The id is made of the boss's id, the guard's index and the roll, so a roll of 85
            // gives names ending in guard0_85 and guard1_85.
            Obj* g = getObj(formatText("%sguard%d_%d", o->id.c_str(), i, r));
            ASSERT_TRUE(g);
            EXPECT_EQ(g->kind, k.kind);
            EXPECT_EQ(g->prefix, k.prefix);
            EXPECT_FLOAT_EQ(g->scale, k.scale);
            // 80 health is shared out: one guard has 80, two have 40 each.
            EXPECT_FLOAT_EQ(g->hp, 80.0f / float(k.count));
            EXPECT_FLOAT_EQ(g->maxHp, 80.0f / float(k.count));
            EXPECT_FLOAT_EQ(g->damage, 4);
            EXPECT_TRUE(g->side);
            EXPECT_EQ(g->state, k.entry);
            EXPECT_TRUE(g->sprite->isVisible());
            EXPECT_FLOAT_EQ(g->y, int(cameraY + 0.5f * cameraHeight));
            // A side roll below 50 means the right edge, otherwise the left. The second guard
            // starts 40 further in, so two on the same side do not stand on one spot.
            float edge = sides[size_t(i)] < 50 ? cameraX + cameraWidth - 40 * i : cameraX + 40 * i;
            EXPECT_FLOAT_EQ(g->x, edge);
            removeObj(g);
        }
        removeObj(o);
    }
}

TEST_F(Nameless, AGuardWhoseIdIsInUseReplacesTheOldOne) {
    Obj* o = boss(500);
    enter(o, 2021);
    run(o, 89);
    int r = peek(o, 100);
    // The roll is part of the id, so it must be known in advance to occupy the name.
    std::string id = formatText("%sguard0_%d", o->id.c_str(), r);
    Obj* old = spawnObj("enemygrunt0.png", 100, FLOOR_Y, 1101, 0, id);
    old->hp = 5;
    stepObj(o);
    Obj* g = getObj(id);
    ASSERT_TRUE(g);
    // The id now leads to an object of another kind, so the summons was neither skipped nor given
    // to the old holder.
    EXPECT_NE(g->kind, 1101);
}

TEST_F(Nameless, InTheArenaTheFloatIsShortAndItsGuardsFixed) {
    isBossVBoss = true;
    Obj* o = boss(500);
    enter(o, 2021);
    run(o, 39);
    int r = peek(o, 100);
    // Rolls from 80 up bring two guards, which then have 30 health each instead of 60.
    int n = r >= 80 ? 2 : 1;
    stepObj(o);
    Obj* g = getObj(formatText("%sguard0_%d", o->id.c_str(), r));
    ASSERT_TRUE(g) << "summoned at t = 40";
    EXPECT_FLOAT_EQ(g->hp, float(60 / n));
    EXPECT_FLOAT_EQ(g->damage, 4);
    const StepRecord* end = runUntilLeaves(o, 400);
    ASSERT_TRUE(end);
    // 300 steps of floating, against 720 outside the arena.
    EXPECT_EQ(end->t, 301);
    EXPECT_EQ(end->state, OBJSTATE_FALL);
    // Only the first five props in 300 steps.
    int props = 0;
    for (const StepRecord& s : steps(o))
        for (Obj* m : s.made)
            if (m->kind == 2022) ++props;
    EXPECT_EQ(props, 5);
}

TEST_F(Nameless, FloatTimelinePropsAndItsEnd) {
    Obj* o = boss(500);
    enter(o, 2021);
    run(o, 721);
    EXPECT_TRUE(at(o, 1).played("char7float.mp3"));
    EXPECT_EQ(at(o, 1).picture, "char7float.png");
    // The next float is due 2400 frames after the first step of this one, not after its end.
    EXPECT_EQ(o->nextActionFrame, at(o, 1).frame + 2400);
    for (int t : {1, 300, 720}) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 2);
    std::vector<int> propSteps;
    for (const StepRecord& s : steps(o))
        for (Obj* m : s.made)
            if (m->kind == 2022) propSteps.push_back(s.t);
    // Every 20 steps up to 100, then a pause, then every 60 from step 360. The arena's float ends
    // within the pause and so makes only the first five.
    const std::vector<int> expected = {20, 40, 60, 80, 100, 360, 420, 480, 540, 600, 660, 720};
    EXPECT_EQ(propSteps, expected);
    EXPECT_EQ(at(o, 720).state, 2021);
    EXPECT_EQ(at(o, 721).state, OBJSTATE_FALL);
    EXPECT_FLOAT_EQ(at(o, 721).vy, -5);
    EXPECT_FLOAT_EQ(at(o, 721).vx, 0);
    // It stayed in the view's middle band all along.
    for (const StepRecord& s : steps(o)) {
        EXPECT_GE(s.x, cameraX + 100);
        EXPECT_LE(s.x, cameraX + cameraWidth - 100);
    }
}

TEST_F(Nameless, APropDriftsAcrossTheViewAndBreaksWhenHit) {
    Obj* o = boss(500);
    enter(o, 2021);
    run(o, 19);
    // After the steering's draw and the picture's.
    int y = int(cameraY + 300 + float(peek(o, 300, 2)));
    const StepRecord& r = stepObj(o);
    ASSERT_EQ(r.t, 20);
    Obj* p = nullptr;
    for (Obj* m : r.made)
        if (m->kind == 2022) p = m;
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, cameraX);
    EXPECT_FLOAT_EQ(p->y, y);
    EXPECT_TRUE(p->side);
    EXPECT_EQ(p->hitInvuln, 60);
    // 0.3 of the base damage of 35, which is 10.5.
    EXPECT_FLOAT_EQ(p->damage, 35 * 0.3f);
    // Being hurt and dying lead to the same state, so a hit breaks the prop whether or not it has
    // health left.
    EXPECT_EQ(p->hurtState, 1163);
    EXPECT_EQ(p->deathState, 1163);
    bool box = false, hurt = false;
    // The box lists hold those of other objects too, so the prop's own are picked out by owner.
    for (const HitBox& b : attack)
        if (b.owner == p) box = b.halfWidth == 10 && b.halfHeight == 20 && b.expiry == 0;
    for (const HitBox& b : proneAI)
        if (b.owner == p) hurt = b.halfWidth == 50 && b.halfHeight == 60;
    EXPECT_TRUE(box);
    EXPECT_TRUE(hurt);
    p->stateFrame = frameCount; // its first step comes next
    run(p, 10);
    // Ten steps of 4 to the right, while it sinks by 2 and turns by 2 degrees on each.
    EXPECT_FLOAT_EQ(p->x, cameraX + 40);
    EXPECT_FLOAT_EQ(p->y, y - 20);
    EXPECT_NEAR(p->sprite->getRotation(), 20, 1e-4);
}

TEST_F(Nameless, FloatHeadsForAPointAboveItsTarget) {
    Obj* o = boss(300);
    o->y = FLOOR_Y + 100;
    enter(o, 2021);
    // Ends before step 90, so no guards have appeared yet.
    run(o, 85);
    EXPECT_GT(o->y, FLOOR_Y + 250) << "it rose toward 400 above its target";
    EXPECT_GT(o->x, 300) << "and drifted toward it";
    EXPECT_FLOAT_EQ(at(o, 85).scaleX, 2);
    // The speed swings between 4 and 8 with the step count; at step 85 cos(4.25) is about -0.446,
    // which gives about 5.11.
    EXPECT_NEAR(o->speed, 2 * std::cos(85 / 20.0f) + 6, 1e-4);
}

TEST_F(Nameless, ASpawnerFarAlongTheCastleKeepsItsX) {
    // 37721 is more than a signed 16-bit number can hold (32767), so the position would be spoiled
    // if it passed through one on the way from spawner to object.
    int slot = addSpawner("char7walk0.png", "char7", 37721, 4139, 2020, 0, 1, 0, 2);
    ASSERT_GT(slot, 0);
    Obj* o = triggerSpawner(slot, 1, spawner[slot].x, spawner[slot].y);
    ASSERT_TRUE(o);
    EXPECT_FLOAT_EQ(o->x, 37721);
    EXPECT_EQ(o->spawnX, 37721);
    // Created from a spawner given 2020, it nevertheless begins in its entry state.
    EXPECT_EQ(o->state, 2023);
    // The spawner table is global, so the slot is emptied for the tests that follow.
    spawner[slot] = Spawner{};
}

// The hero's moves it borrows run on it as on any fighter and give it back to its brain.
TEST_F(Nameless, EveryBorrowedMoveEndsBackInItsBrain) {
    for (int state : {1470, 1636, 1637, 1638, 1639, 1651, 1719, 1104}) {
        SCOPED_TRACE(state);
        Obj* o = boss(400);
        o->facing = 1;
        enter(o, state);
        // Above 0 means that it came back to its brain within 800 steps; the check after it makes
        // sure that it stands on the floor by then.
        EXPECT_GT(stepsUntilState(o, 2020, 800), 0);
        EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
        removeObj(o);
    }
}
