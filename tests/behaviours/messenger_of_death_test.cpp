// The messenger of death on a flat floor: the drop-in, the split cast and its fan of
// clones, the brain's bursts, missile reactions and attack rules, the sonic series and
// its boom, the flip kick, the death, and the clones' fling, leap and crawl; then the
// boss released on the pier by its spawner.
#include "boss_stage.h"
#include "hazard_world.h"
#include "behaviours/shared.h"
#include "core/hitboxes.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include <cmath>
#include <set>

namespace {

// BRAIN, CLONE_BRAIN and BOOM are used both as an object's kind and as its state: the tests find
// clones and booms by kind, and read from the state what an object is doing.
enum {
    BRAIN = 1584,
    INTRO = 1591,
    SPLIT = 1588,
    SONIC = 1587,
    FLIPKICK = 1599,
    DEATH = 1586,
    BOOM = 1598,
    CLONE_FLUNG = 1582,
    CLONE_BRAIN = 1580,
};

} // namespace

// Steps one boss by hand on a flat floor. Random choices are steered by setting rndCursor to a
// place in the random sequence where the wanted rolls come up, and the cursor's advance afterwards
// proves how many draws were made. Tests that loop over cases reuse the same boss, so they reset
// the fields an earlier case may have changed.
class Messenger : public HazardWorld {
protected:
    Obj* boss = nullptr;
    void SetUp() override {
        HazardWorld::SetUp();
        boss = foe("bossmessenger", BRAIN, 500);
        boss->deathState = DEATH;
        // Attack and missile rules hang on this interval: at 0 they are off, which the walking
        // tests use. An hp of 300 out of 300 makes the first split threshold an even 200.
        boss->thinkInterval = 9;
        boss->hp = boss->maxHp = 300;
        boss->coins = 40;
        dummy->x = 2500; // out of every window unless a case brings it close
    }
    // A player's missile, still, at (x, y).
    Obj* missile(float x, float y) {
        // The id is the same on each call, so a test removes its missile before it makes the next.
        Obj* m = spawnObj("fxfireball.png", int(x), int(y), 9999, 0, "missile");
        m->isMissile = true;
        m->side = false;
        return m;
    }
    // The next step of the boss runs with this t.
    void jumpTo(int t) { boss->stateFrame = frameCount + 1 - t; }
};

// ---- intro ----

TEST_F(Messenger, IntroDropsFromAboveLandsWithAShakeAndCasts) {
    struct Case { bool bvb; int a, b; float facing; };
    // a is the wait above the screen and b the time from the end of that wait to the second
    // landing picture. In the stage this gives 120, 220 for picture 2, 230 for picture 3 and an
    // end at 250; in the arena 180, 210, 220 and 240.
    for (const Case& k : {Case{false, 120, 100, -1}, Case{true, 180, 30, 1}}) {
        SCOPED_TRACE(k.bvb);
        isBossVBoss = k.bvb;
        // The first case leaves the shake at 20, aiStep at 1 and the sprite visible, and with
        // those still set the second would pass without landing at all.
        screenShakeY = 0;
        boss->aiStep = 0;
        boss->facing = 1;
        boss->sprite->setVisible(false);
        enter(boss, INTRO);
        const StepRecord* end = runUntilLeaves(boss, 400);
        ASSERT_TRUE(end);
        const StepRecord& first = at(boss, 1);
        EXPECT_EQ(first.picture, "bossmessengerintro0.png");
        EXPECT_TRUE(first.visible);
        EXPECT_FLOAT_EQ(first.anchorX, 0.2f);
        EXPECT_FLOAT_EQ(first.anchorY, 0.05f);
        EXPECT_FLOAT_EQ(first.scaleX, k.facing) << "it faces left, except in the arena";
        EXPECT_FLOAT_EQ(first.y, 740 + 50) << "above the screen";
        EXPECT_TRUE(at(boss, k.a).played("bossmessengerintro.mp3"));
        EXPECT_FLOAT_EQ(at(boss, k.a).y, 790) << "it waits up there";
        EXPECT_FLOAT_EQ(at(boss, k.a + 1).y, 590) << "200 a step";
        EXPECT_FLOAT_EQ(at(boss, k.a + 3).y, FLOOR_Y);
        EXPECT_EQ(at(boss, k.a + 3).picture, "bossmessengerintro1.png");
        EXPECT_EQ(screenShakeY, 20);
        EXPECT_EQ(boss->aiStep, 1) << "landed";
        EXPECT_EQ(firstShown(boss, "bossmessengerintro2.png"), k.a + k.b);
        EXPECT_EQ(firstShown(boss, "bossmessengerintro3.png"), k.a + k.b + 10);
        EXPECT_EQ(end->t, k.a + k.b + 30);
        EXPECT_EQ(end->state, SPLIT);
        for (const StepRecord& r : steps(boss)) EXPECT_GE(r.invulnUntil, r.frame + 2);
    }
}

TEST_F(Messenger, IntroWaitsForTheCloseOfBetting) {
    isBossVBoss = true;
    // An arena intro ends after 240 steps, so a close 400 frames away is what holds it here. It
    // leaves on the first frame past the close.
    stopBetFrame = frameCount + 400;
    enter(boss, INTRO);
    const StepRecord* end = runUntilLeaves(boss, 600);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->frame, stopBetFrame + 1);
}

// ---- split cast ----

TEST_F(Messenger, SplitCastSetsTheNextThresholdAndFlingsElevenClones) {
    boss->x = 40; // pulled back into view
    boss->facing = -1;
    boss->baseDamage = 12;
    boss->y = 260;
    // The clones' ids are built from the cursor plus their index, so the cursor is kept to look
    // them up. The same cursor gives the same ids, which is why the repeated cast at the end still
    // leaves eleven.
    int k = boss->rndCursor; // no draw comes before the fan
    enter(boss, SPLIT);
    run(boss, 29);
    EXPECT_TRUE(objectsOfKind(CLONE_BRAIN).empty()) << "not before t = 30";
    run(boss, 250 - 29);
    const StepRecord& first = at(boss, 1);
    EXPECT_TRUE(first.played("bossmessengersplit.mp3"));
    EXPECT_EQ(first.picture, "bossmessengercast.png");
    EXPECT_FLOAT_EQ(first.x, 100);
    EXPECT_FLOAT_EQ(first.y, FLOOR_Y) << "on the ground";
    EXPECT_FLOAT_EQ(first.anchorX, 0.5f);
    // The threshold is the hp at the cast less one slice: with bossHPRatio at 1 the slice is 1 x
    // 50 + 50 = 100, so the next split is due at 200.
    EXPECT_EQ(boss->aiStep, 300 - 100) << "u = bossHPRatio x 50 + 50";
    EXPECT_EQ(at(boss, 150).picture, "bossmessengercrawl0.png");
    EXPECT_EQ(at(boss, 249).state, SPLIT);
    EXPECT_EQ(at(boss, 250).state, BRAIN);
    for (const StepRecord& r : steps(boss)) EXPECT_GE(r.invulnUntil, r.frame + 2);

    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        Obj* c = getObj(formatText("%sclone%d_%d", boss->id.c_str(), k + i, k + i));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->kind, CLONE_BRAIN);
        EXPECT_EQ(c->prefix, "bossmessenger");
        EXPECT_EQ(c->state, CLONE_FLUNG);
        EXPECT_EQ(c->spawnFrame, at(boss, 30).frame) << "its clock runs from its spawn";
        // The fan opens from the middle: clone 0 starts at 150 and drifts right at 1.5, clone 5
        // starts at 100 and hangs still, and clone 10 starts at 50 and drifts left at 1.5.
        EXPECT_FLOAT_EQ(c->spawnX, 100 - (i - 5) * 10);
        EXPECT_FLOAT_EQ(c->y, FLOOR_Y);
        EXPECT_FLOAT_EQ(c->vx, -0.3f * float(i - 5));
        EXPECT_EQ(c->facing, -1);
        EXPECT_TRUE(c->silentDeath);
        EXPECT_TRUE(c->side);
        EXPECT_FLOAT_EQ(c->damage, 12);
        EXPECT_FLOAT_EQ(c->baseDamage, 12);
        EXPECT_EQ(c->sprite->getZOrder() == 19, i < 5) << "the left half goes behind in single play";
    }
    EXPECT_EQ(objectsOfKind(CLONE_BRAIN).size(), 11u);

    // A cast from the same cursor replaces those clones rather than adding more.
    boss->rndCursor = k;
    enter(boss, SPLIT);
    run(boss, 30);
    EXPECT_EQ(objectsOfKind(CLONE_BRAIN).size(), 11u);
}

TEST_F(Messenger, SplitSliceIs80InTheArena) {
    isBossVBoss = true;
    boss->hp = 250;
    enter(boss, SPLIT);
    run(boss, 1);
    EXPECT_EQ(boss->aiStep, 170);
}

// ---- brain ----

TEST_F(Messenger, SplitsOnlyAtA30StepMarkOncePerSlice) {
    // The threshold of the last split. The hp falls below it after step 5, but the brain compares
    // the two only on steps such as 1, 31 and 61, so the split waits for step 31.
    boss->aiStep = 200;
    enter(boss, BRAIN);
    run(boss, 5);
    boss->hp = 90; // a burst of damage, well past one slice
    const StepRecord* r = runUntilLeaves(boss, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->t, 31);
    EXPECT_EQ(r->state, SPLIT);
    enter(boss, SPLIT);
    run(boss, 250);
    // The new threshold counts from the hp at the cast, not from the old threshold: 90 - 100 =
    // -10. No living boss can fall below that, so the marks at 31 and 61 pass without another
    // split.
    EXPECT_EQ(boss->aiStep, -10);
    enter(boss, BRAIN);
    run(boss, 61);
    EXPECT_EQ(boss->state, BRAIN) << "one split for the burst";
}

TEST_F(Messenger, WalksInBurstsOf20AndBacksOffWhenClose) {
    boss->thinkInterval = 0; // no missile or attack rules
    struct Case { float targetX; int cursor; float vx; };
    // A positive number asks for a roll of that percentage that passes, a negative one for a roll
    // that fails. Within 500 of the target a passed 50 % roll makes it back off; a failed one lets
    // it walk on.
    int near = cursorFor({50}), away = cursorFor({-50});
    for (const Case& k : {Case{2500, 0, 4}, Case{800, near, -4}, Case{800, away, 4}}) {
        SCOPED_TRACE(k.targetX);
        boss->x = 500;
        boss->facing = 1;
        boss->rndCursor = k.cursor;
        dummy->x = k.targetX;
        enter(boss, BRAIN);
        run(boss, 31);
        EXPECT_FLOAT_EQ(at(boss, 1).vx, k.vx);
        // A burst moves it on steps 1 to 19: 500 + 19 x 4 = 576, or 424 when it backs off. The
        // next burst starts at step 31 with a roll of its own, hence two draws in 31 steps.
        EXPECT_FLOAT_EQ(at(boss, 19).x, 500 + 19 * k.vx);
        EXPECT_FLOAT_EQ(at(boss, 29).x, 500 + 19 * k.vx) << "it stands for 10 steps of 30";
        EXPECT_EQ(boss->rndCursor, k.cursor + (k.targetX < 1000 ? 2 : 0)) << "a roll only when within 500";
        EXPECT_FLOAT_EQ(at(boss, 5).y, FLOOR_Y);
        EXPECT_EQ(at(boss, 5).picture, formatText("bossmessengerwalk%d.png", int(at(boss, 5).x / 15 + 2000) % 8));
    }
}

TEST_F(Messenger, WalksBackIntoViewAndNotOntoALedge) {
    boss->thinkInterval = 0;
    cameraX = 600;
    boss->x = 560;
    boss->facing = -1;
    enter(boss, BRAIN);
    run(boss, 3);
    EXPECT_FLOAT_EQ(boss->vx, 4) << "outside the view it walks back in";

    cameraX = 0;
    paintMap(600, FLOOR_Y, 200, 100, CELL_SOLID); // a ledge 100 high
    // From here 19 free steps of 4 would carry it to 636, past the foot of the ledge at 600.
    boss->x = 560;
    boss->facing = 1;
    enter(boss, BRAIN);
    run(boss, 19);
    EXPECT_LT(boss->x, 600);
    EXPECT_FLOAT_EQ(boss->y, FLOOR_Y);
}

TEST_F(Messenger, MissileReactions) {
    struct Case {
        const char* name;
        float dx; // the missile's distance ahead
        std::initializer_list<int> rolls;
        int state;
        int draws;
    };
    // A chain that stops at the first roll to pass. A missile 100 away first gets a 60 % roll; if
    // it passes, kick at 10 %, high jump at 40 %, else the sonic series. If it fails, or at 350
    // where it isn't drawn, roll and vault are tried at 25 % each. The boom case counts four draws
    // for three rolls because the series draws its length on the same step.
    const Case cases[] = {
        {"close, kick", 100, {60, 10}, FLIPKICK, 2},
        {"close, high jump", 100, {60, -10, 40}, OBJSTATE_HIGHJUMPATTACK, 3},
        {"close, boom", 100, {60, -10, -40}, SONIC, 4},
        {"close roll fails, roll", 100, {-60, 25}, OBJSTATE_FLIP, 2},
        {"close roll fails, vault", 100, {-60, -25, 25}, OBJSTATE_VAULT, 3},
        {"close roll fails, nothing", 100, {-60, -25, -25}, BRAIN, 3},
        {"far, roll without the close roll", 350, {25}, OBJSTATE_FLIP, 1},
        {"too far", 750, {}, BRAIN, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Placed from where the boss stands now, since the step of an earlier case may have moved
        // it.
        Obj* m = missile(boss->x + k.dx, boss->y + 50);
        int cursor = k.draws ? cursorFor(k.rolls) : 5;
        boss->rndCursor = cursor;
        enter(boss, BRAIN);
        const StepRecord& r = stepObj(boss);
        EXPECT_EQ(r.t, 1);
        EXPECT_EQ(r.state, k.state);
        EXPECT_EQ(boss->rndCursor, (cursor + k.draws) % 100);
        removeObj(m);
        setObjState(boss, BRAIN);
    }
}

TEST_F(Messenger, SeriesEnteredFromAMissileAlwaysBooms) {
    for (int oldTimer : {0, 5, 200}) {
        SCOPED_TRACE(oldTimer);
        Obj* m = missile(boss->x + 100, boss->y + 50);
        // The first three rolls lead into the series. The fourth place is the draw for its length,
        // where 100 accepts any value, and the failed 66 % roll stops another series from
        // following.
        boss->rndCursor = cursorFor({60, -10, -40, 100, -66});
        int timer = 28 + drawFrom(boss->rndCursor, 3, 40);
        // A series drawn from a missile must set its own timer. A leftover 0 or 5 would end it
        // before the boom at t 28, and 200 would hold it past the end expected here.
        boss->aiTimer = oldTimer; // left by an earlier series
        enter(boss, BRAIN);
        stepObj(boss);
        ASSERT_EQ(boss->state, SONIC);
        removeObj(m);
        history[boss].clear();
        const StepRecord* end = runUntilLeaves(boss, 100);
        ASSERT_TRUE(end);
        const StepRecord& first = steps(boss).front();
        // Entry from a missile skips the low sweeps and starts the clock at 22. The length is at
        // least 28, so the release is always reached.
        EXPECT_EQ(first.t, 22) << "straight to the release";
        EXPECT_EQ(first.picture, "bossmessengersonic1.png");
        EXPECT_FALSE(boss->guarding);
        EXPECT_EQ(end->t, timer);
        EXPECT_EQ(objectsOfKind(BOOM).size(), 1u) << "its boom at t 28";
        for (Obj* b : objectsOfKind(BOOM)) removeObj(b);
        setObjState(boss, BRAIN);
    }
}

TEST_F(Messenger, AttackRulesTheLaterPassingRuleWins) {
    struct Case {
        const char* name;
        int t;
        float dx;
        std::initializer_list<int> rolls;
        int state;
        int draws;
        float cameraLeft;
    };
    // Unlike the missile chain, these rules don't stop at a pass: each one in reach draws its
    // roll, and a later pass overwrites an earlier one. At t 10 they are kick and slash at 18 %;
    // at t 27 roll and vault at 20 %, high jump at 16 % and boom at 40 %. A rule out of reach
    // draws nothing, so the count of draws shows which ones were tried.
    const Case cases[] = {
        {"kick", 10, 200, {18, -18}, FLIPKICK, 2, 0},
        {"slash", 10, 200, {-18, 18}, OBJSTATE_GENERICATTACK2, 2, 0},
        {"kick then slash", 10, 200, {18, 18}, OBJSTATE_GENERICATTACK2, 2, 0},
        {"kick only, slash out of reach", 10, 300, {18}, FLIPKICK, 1, 0},
        {"roll", 27, 300, {20, -20, -16, -40}, OBJSTATE_FLIP, 4, 0},
        {"roll then vault", 27, 300, {20, 20, -16, -40}, OBJSTATE_VAULT, 4, 0},
        {"high jump", 27, 300, {-20, -20, 16, -40}, OBJSTATE_HIGHJUMPATTACK, 4, 0},
        {"boom", 27, 300, {-20, -20, -16, 40}, SONIC, 4, 0},
        {"boom roll drawn, but it stands left of the view", 27, 300, {-20, -20, -16, 40}, BRAIN, 4, 500},
        {"beyond 800 no roll is drawn", 27, 900, {}, BRAIN, 0, 0},
        {"750: the boom needs 700, no fourth roll", 27, 750, {-20, -20, -16}, BRAIN, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cameraX = k.cameraLeft;
        boss->x = 500;
        dummy->x = boss->x + k.dx;
        dummy->y = boss->y;
        int cursor = k.draws ? cursorFor(k.rolls) : 5;
        boss->rndCursor = cursor;
        enter(boss, BRAIN);
        // Moving the state's start frame back puts the very next step at this t, without the
        // walking and the draws that the steps before it would bring.
        jumpTo(k.t);
        const StepRecord& r = stepObj(boss);
        EXPECT_EQ(r.t, k.t);
        EXPECT_EQ(r.state, k.state);
        EXPECT_EQ(boss->rndCursor, (cursor + k.draws) % 100);
        setObjState(boss, BRAIN);
    }
}

// ---- sonic series and boom ----

TEST_F(Messenger, SonicSeriesSweepsThenBooms) {
    boss->facing = 1;
    boss->scale = 2;
    boss->baseDamage = 9;
    // Three draws in order: the length of the series, where the -1 only holds the place; the 30 %
    // roll to restart the sweep at t 19; and the 66 % roll at the end to go into another series.
    // Both rolls fail here, so it plays once through.
    boss->rndCursor = cursorFor({-1, -30, -66});
    int timer = 28 + drawFrom(boss->rndCursor, 0, 40);
    enter(boss, SONIC);
    const StepRecord* end = runUntilLeaves(boss, 100);
    ASSERT_TRUE(end);
    EXPECT_FLOAT_EQ(at(boss, 1).anchorX, 0.5f);
    for (int t = 1; t <= 9; ++t) EXPECT_EQ(at(boss, t).picture, "bossmessengercrawl0.png") << t;
    for (int t : {13, 17}) {
        EXPECT_EQ(at(boss, t).picture, "bossmessengerlowattack0.png") << t;
        EXPECT_TRUE(at(boss, t).played("swoosh1.mp3")) << t;
    }
    for (int t : {11, 15, 19}) {
        // The sweep is long and flat: centred 130 ahead with a half-width of 140, it reaches from
        // 10 behind the boss to 270 in front, one unit either side of a height of 60.
        const StepRecord& r = at(boss, t);
        EXPECT_EQ(r.picture, "bossmessengerlowattack1.png") << t;
        ASSERT_EQ(r.attacks.size(), 1u) << t;
        EXPECT_EQ(r.attacks[0].offsetX, 130);
        EXPECT_EQ(r.attacks[0].offsetY, 60);
        EXPECT_EQ(r.attacks[0].halfWidth, 140);
        EXPECT_EQ(r.attacks[0].halfHeight, 1);
        EXPECT_EQ(r.attacks[0].expiry, r.frame + 1);
        EXPECT_FLOAT_EQ(r.anchorX, 0.3f);
    }
    EXPECT_EQ(at(boss, 12).attacks.size(), 1u) << "no new box between the sweeps";
    EXPECT_TRUE(at(boss, 13).attacks.empty()) << "a one-step sweep";
    EXPECT_TRUE(at(boss, 20).played("bossmessengersonicboom.mp3"));
    EXPECT_EQ(at(boss, 20).picture, "bossmessengersonic0.png");
    EXPECT_EQ(at(boss, 22).picture, "bossmessengersonic1.png");
    EXPECT_EQ(at(boss, 26).picture, "bossmessengersonic3.png");
    EXPECT_EQ(at(boss, 28).picture, "bossmessengersonic4.png");
    EXPECT_EQ(at(boss, 35).picture, "bossmessengercrawl0.png");
    EXPECT_EQ(end->t, timer);
    EXPECT_EQ(end->state, BRAIN);

    std::vector<Obj*> booms = objectsOfKind(BOOM);
    ASSERT_EQ(booms.size(), 1u);
    Obj* b = booms[0];
    EXPECT_EQ(b->spawnX, int(at(boss, 28).x + 100));
    // The height follows the boss's scale: 2 x 42 puts the boom 84 above the floor.
    EXPECT_EQ(b->spawnY, int(FLOOR_Y + 2 * 42));
    EXPECT_FLOAT_EQ(b->angle, float(M_PI / 2));
    EXPECT_FLOAT_EQ(b->speed, 21);
    EXPECT_FLOAT_EQ(b->damage, 9);
    EXPECT_TRUE(b->side);
    EXPECT_FLOAT_EQ(b->facing, 1);
    EXPECT_EQ(b->id[0], 'i') << "a local id";
}

TEST_F(Messenger, SonicSeriesRestartsAt19OrChainsAtItsEnd) {
    // The 30 % roll now passes, so step 19 sends the clock back to 1. In the second half it fails
    // and the 66 % roll passes instead, so the series runs its full length and then starts again
    // without going through the brain.
    boss->rndCursor = cursorFor({-1, 30});
    enter(boss, SONIC);
    run(boss, 20);
    EXPECT_EQ(steps(boss)[18].t, 19);
    EXPECT_EQ(steps(boss)[19].t, 1) << "the sweep starts over at 19";
    EXPECT_TRUE(steps(boss)[19].picture == "bossmessengercrawl0.png");

    boss->rndCursor = cursorFor({-1, -30, 66});
    int timer = 28 + drawFrom(boss->rndCursor, 0, 40);
    enter(boss, SONIC);
    run(boss, timer + 1);
    EXPECT_EQ(steps(boss)[size_t(timer - 1)].t, timer);
    EXPECT_EQ(steps(boss)[size_t(timer - 1)].state, SONIC);
    EXPECT_EQ(steps(boss)[size_t(timer)].t, 1) << "another series";
}

TEST_F(Messenger, AMissileCutsTheSweepShort) {
    enter(boss, SONIC);
    run(boss, 12);
    Obj* m = missile(boss->x + 100, boss->y + 50);
    // This step is recorded as t 13 though it plays the row of t 20, because the clock jumps
    // during the step; the next one is therefore 21, not 14.
    const StepRecord& r = stepObj(boss);
    EXPECT_EQ(r.t, 13);
    EXPECT_TRUE(r.played("bossmessengersonicboom.mp3")) << "the t = 20 row in the same step";
    EXPECT_EQ(r.picture, "bossmessengersonic0.png");
    EXPECT_EQ(stepObj(boss).t, 21);
    removeObj(m);
}

TEST_F(Messenger, SonicBoomFliesLevelAndGoesBeyondTheView) {
    struct Case { float angle; float vx; float facing; float gone; };
    // From 550 at 21 a step, 31 moves carry it 651 units, to 1201 or -101, just past the limits of
    // 1200 and -100. It goes on the step that crosses the limit, so the step before must still be
    // inside.
    for (const Case& k : {Case{float(M_PI / 2), 21, 1, 1100 + 100}, Case{float(-M_PI / 2), -21, -1, -100}}) {
        SCOPED_TRACE(k.facing);
        Obj* b = spawnObj("fxsonicboom0.png", 550, 300, BOOM, k.angle, getNextID());
        b->speed = 21;
        b->side = true;
        b->sprite->setScale(2);
        enter(b, BOOM);
        run(b, 100);
        const StepRecord& first = at(b, 1);
        EXPECT_FLOAT_EQ(first.vx, k.vx);
        EXPECT_NEAR(first.vy, 0, 1e-4);
        EXPECT_FLOAT_EQ(first.scaleX, 1) << "half its height";
        EXPECT_FLOAT_EQ(first.rotation, 90 * k.facing);
        EXPECT_EQ(first.picture, "fxsonicboom1.png");
        EXPECT_EQ(at(b, 3).picture, "fxsonicboom3.png");
        EXPECT_TRUE(b->isMissile);
        EXPECT_EQ(b->facing, k.facing);
        ASSERT_EQ(first.attacks.size(), 1u);
        EXPECT_EQ(first.attacks[0].halfWidth, 20);
        EXPECT_EQ(first.attacks[0].halfHeight, 40);
        EXPECT_EQ(first.attacks[0].expiry, 0) << "it lives with the boom";
        ASSERT_EQ(first.hurtBoxes.size(), 1u) << "a player's missile can destroy it";
        EXPECT_EQ(first.hurtBoxes[0].offsetY, 50);
        EXPECT_EQ(first.hurtBoxes[0].halfHeight, 80);
        const StepRecord& last = steps(b).back();
        EXPECT_TRUE(last.removed);
        EXPECT_TRUE(k.facing > 0 ? last.x > k.gone : last.x < k.gone);
        EXPECT_TRUE(k.facing > 0 ? steps(b)[steps(b).size() - 2].x <= k.gone
                                 : steps(b)[steps(b).size() - 2].x >= k.gone);
    }
}

// ---- flip kick ----

TEST_F(Messenger, FlipKickLeapsStrikesTwiceAndEndsOnLandingFrom31) {
    boss->scale = 2;
    boss->facing = -1;
    boss->baseDamage = 10;
    enter(boss, FLIPKICK);
    const StepRecord* end = runUntilLeaves(boss, 100);
    ASSERT_TRUE(end);
    const StepRecord& first = at(boss, 1);
    EXPECT_TRUE(first.played("bossmessengerkick.mp3"));
    EXPECT_EQ(first.picture, "bossmessengerflipkick0.png");
    EXPECT_FLOAT_EQ(first.x, 500 - 20);
    EXPECT_FLOAT_EQ(first.y, FLOOR_Y + 10);
    EXPECT_EQ(first.invulnUntil, first.frame + 7);
    EXPECT_FLOAT_EQ(boss->damage, 9);
    struct Pic { int t; const char* file; };
    for (const Pic& p : {Pic{3, "flipkick1"}, Pic{6, "flipkick2"}, Pic{9, "flipkick3"}, Pic{12, "flipkick4"},
                         Pic{20, "flipkick5"}, Pic{25, "flipkick6"}})
        EXPECT_EQ(firstShown(boss, formatText("bossmessenger%s.png", p.file)), p.t);
    struct Box { int t, ox, oy, w, h; };
    for (const Box& b : {Box{9, -160, 140, 120, 120}, Box{12, -140, 140, 140, 120}}) {
        const StepRecord& r = at(boss, b.t);
        const HitBox* made = nullptr;
        // Box lists keep earlier boxes until they expire, and the strike at t 9 lasts to t 12,
        // when the second is made. The expiry picks out the one made on this step.
        for (const HitBox& h : r.attacks)
            if (h.expiry == r.frame + 3) made = &h;
        ASSERT_TRUE(made) << b.t;
        EXPECT_EQ(made->offsetX, b.ox);
        EXPECT_EQ(made->offsetY, b.oy);
        EXPECT_EQ(made->halfWidth, b.w);
        EXPECT_EQ(made->halfHeight, b.h);
    }
    int landed = 0;
    // The first step is left out of the search. The landing comes before t 31, and the kick still
    // holds its state until then: touching the floor alone doesn't end it.
    for (const StepRecord& r : steps(boss))
        if (!landed && r.t > 1 && r.y == FLOOR_Y) landed = r.t;
    EXPECT_GT(landed, 1);
    EXPECT_LT(landed, 31) << "it lands before it may end";
    EXPECT_EQ(end->t, 31);
    EXPECT_EQ(end->state, BRAIN);
}

TEST_F(Messenger, FlipKickStopsAtAWall) {
    paintMap(560, FLOOR_Y, 100, 200, CELL_SOLID);
    boss->facing = 1;
    enter(boss, FLIPKICK);
    run(boss, 30);
    EXPECT_LT(boss->x, 560);
}

// ---- death ----

TEST_F(Messenger, DeathLiesDownAndSpillsItsCoins) {
    boss->isBoss = true;
    boss->y = 260;
    enter(boss, DEATH);
    run(boss, 100);
    EXPECT_TRUE(at(boss, 1).played("bossmessengerdeath.mp3"));
    EXPECT_FLOAT_EQ(at(boss, 1).y, FLOOR_Y);
    EXPECT_EQ(at(boss, 1).picture, "bossmessengerdie0.png");
    EXPECT_EQ(firstShown(boss, "bossmessengerdie1.png"), 60);
    EXPECT_EQ(firstShown(boss, "bossmessengerdie2.png"), 70);
    EXPECT_EQ(firstShown(boss, "bossmessengerdie3.png"), 80);
    EXPECT_EQ(boss->state, DEATH) << "it never ends";
    EXPECT_EQ(boss->coins, 0);
    EXPECT_EQ(objectsOfKind(1188).size(), 4u);
}

// ---- clones ----

TEST_F(Messenger, CloneDriftsThenLeapsOutOfItsFan) {
    struct Case { float vx; float facing; float leapVx; };
    // The leap adds 19 to five times the drift, in the drift's direction: 1.5 x 5 + 19 = 26.5, and
    // -0.9 x 5 - 19 = -23.5. The middle clone, with no drift, goes left at 19.
    for (const Case& k : {Case{1.5f, 1, 1.5f * 5 + 19}, Case{-0.9f, -1, -0.9f * 5 - 19}, Case{0, -1, -19}}) {
        SCOPED_TRACE(k.vx);
        Obj* c = foe("bossmessenger", CLONE_BRAIN, 300);
        c->vx = k.vx;
        c->y = 240;
        enter(c, CLONE_FLUNG);
        const StepRecord* r = runUntilLeaves(c, 200);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->t, 121);
        EXPECT_EQ(r->state, OBJSTATE_VAULT);
        EXPECT_NEAR(at(c, 120).x, 300 + 120 * k.vx, 0.01);
        EXPECT_FLOAT_EQ(at(c, 120).y, 240) << "no gravity while flung";
        EXPECT_EQ(at(c, 60).opacity, 180);
        EXPECT_GE(at(c, 60).invulnUntil, at(c, 60).frame + 2);
        EXPECT_FLOAT_EQ(r->y, FLOOR_Y);
        EXPECT_EQ(r->opacity, 255);
        EXPECT_FLOAT_EQ(c->scale, 2);
        EXPECT_EQ(c->facing, k.facing);
        EXPECT_FLOAT_EQ(r->scaleX, 2 * k.facing);
        EXPECT_NEAR(r->vx, k.leapVx, 1e-4);
        EXPECT_FLOAT_EQ(r->vy, 14);
        ASSERT_EQ(r->attacks.size(), 1u);
        EXPECT_EQ(r->attacks[0].offsetY, 100);
        EXPECT_EQ(r->attacks[0].expiry, 0);
        removeObj(c);
    }
}

TEST_F(Messenger, CloneFlungIntoAWallIsPushedBackOut) {
    paintMap(480, FLOOR_Y, 100, 1000, CELL_SOLID);
    Obj* c = foe("bossmessenger", CLONE_BRAIN, 300);
    c->vx = 1.5f;
    enter(c, CLONE_FLUNG);
    run(c, 121);
    // After 120 steps it is at 480, the wall's edge, and the next brings it to 481.5. Taking off
    // 10 x 1.5 leaves 466.5, clear of the wall before the leap begins.
    EXPECT_FLOAT_EQ(at(c, 120).x, 300 + 120 * 1.5f);
    EXPECT_FLOAT_EQ(at(c, 121).x, 300 + 121 * 1.5f - 15) << "pushed 10 x vx back out of the wall";
    EXPECT_FALSE(getWall(int(at(c, 121).x), int(at(c, 121).y + 50)));
}

TEST_F(Messenger, CloneLeapLandsInItsBrainWithoutTheLeapBox) {
    Obj* c = foe("bossmessenger", CLONE_BRAIN, 300);
    c->vx = 1;
    enter(c, CLONE_FLUNG);
    run(c, 121);
    // Cleared so that the search sees the leap and not the fling before it. The leap's box has an
    // expiry of 0 and wouldn't run out by itself, so the landing has to take it away.
    history[c].clear();
    const StepRecord* r = runUntilLeaves(c, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, CLONE_BRAIN);
    EXPECT_TRUE(r->attacks.empty());
}

TEST_F(Messenger, CloneLiesStillThenCrawlsTurnsAndSlashes) {
    Obj* c = foe("bossmessenger", CLONE_BRAIN, 300);
    c->thinkInterval = 9;
    c->facing = 1;
    c->walkSpeed = 7;
    // The clone draws its rest when it enters its brain: 20 steps plus a draw of 90. The timer is
    // the frame of step 1 plus that wait, reached on step wait + 1, and it must be passed before
    // the clone moves, so the first move of 7 comes on step wait + 2.
    int wait = 20 + drawFrom(c->rndCursor, 0, 90);
    enter(c, CLONE_BRAIN);
    run(c, wait + 3);
    EXPECT_EQ(at(c, 1).picture, "bossmessengercrawl0.png");
    EXPECT_EQ(at(c, 1).opacity, 255);
    EXPECT_EQ(c->aiTimer, at(c, 1).frame + wait);
    EXPECT_FLOAT_EQ(at(c, wait + 1).x, 300) << "still up to its timer";
    EXPECT_FLOAT_EQ(at(c, wait + 2).x, 307);
    EXPECT_EQ(at(c, wait + 2).picture, formatText("bossmessengerwalk%d.png", int(307 / 15 + 2000) % 8));

    // A rise of 100 turns it.
    paintMap(340, FLOOR_Y, 100, 100, CELL_SOLID);
    enter(c, CLONE_BRAIN);
    run(c, 200);
    EXPECT_EQ(c->facing, -1);
    EXPECT_LT(c->x, 340);

    // Within reach: a 20 % roll on a think step.
    eraseMap(340, FLOOR_Y, 100, 100);
    dummy->x = c->x + 100;
    dummy->y = c->y;
    // The first place is again the draw for the rest, and the second is the slash roll of 20 %,
    // which passes. With an interval of 9 it is rolled on steps such as 1, 10 and 19.
    c->rndCursor = cursorFor({-1, 20});
    enter(c, CLONE_BRAIN);
    const StepRecord* r = runUntilLeaves(c, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, OBJSTATE_GENERICATTACK2);
    EXPECT_EQ(r->t % 9, 1);
}

// ---- on the pier, released by its spawner with its real set-up ----

class MessengerOnThePier : public BossStageTest {
protected:
    Obj* release() { return releaseKind(BRAIN, 900, 486); }
    int clones() {
        int n = 0;
        // Clones that are dead or have lost their sprite don't count, even while they are still in
        // the map.
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == CLONE_BRAIN && o->sprite && o->hp > 0; });
        return n;
    }
};

TEST_F(MessengerOnThePier, DropsInSplitsFightsAndSplitsAgainAfterASlice) {
    enterStage(5);
    keepHeroUp();
    Obj* boss = release();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->state, INTRO);
    EXPECT_EQ(boss->displayName, "MESSENGER OF DEATH");
    std::set<int> seen;
    int firstClones = 0;
    for (int i = 0; i < 2000 && boss->sprite; ++i) {
        keepHeroUp();
        steps(1);
        seen.insert(boss->state);
        // Keeps the first count that isn't 0, which equals eleven only if the whole fan appears in
        // a single step.
        if (!firstClones && clones() > 0) firstClones = clones();
    }
    ASSERT_TRUE(boss->sprite);
    EXPECT_EQ(firstClones, 11) << "the first split right after the intro";
    EXPECT_TRUE(seen.count(SPLIT) && seen.count(BRAIN));
    const std::set<int> known = {INTRO, SPLIT, BRAIN, SONIC, FLIPKICK, OBJSTATE_FLIP, OBJSTATE_VAULT,
                                 OBJSTATE_HIGHJUMPATTACK, OBJSTATE_GENERICATTACK2, OBJSTATE_BLOCK, OBJSTATE_HURT};
    for (int s : seen) EXPECT_TRUE(known.count(s)) << s;

    // A slice of damage: the brain's next 30-step mark casts again.
    boss->hp = float(boss->aiStep) - 1;
    int split = 0;
    for (int i = 0; i < 300 && !split; ++i) {
        keepHeroUp();
        steps(1);
        if (boss->state == SPLIT) split = i + 1;
    }
    ASSERT_GT(split, 0);
    steps(1); // the cast's first step sets the next threshold
    // The slice shrinks as the boss weakens: at a ratio of 0.5 it is 0.5 x 50 + 50 = 75. It is cut
    // to a whole number before it is taken from the hp.
    EXPECT_EQ(boss->aiStep, int(boss->hp - float(int(bossHPRatio * 50 + 50))));
    int before = clones();
    steps(30);
    // With eleven clones alive before the cast, 22 are expected. The bound stops at 22, so a
    // larger count before the cast doesn't ask for more than two full fans.
    EXPECT_GE(clones(), std::min(before + 11, 22)) << "eleven more under new ids";
}

// Knocked in at full falling speed with its feet among the cells of the stair at the
// deck's far end, as the hero's blows leave it: it stands on the stair and walks on,
// never sinking into the deck under it.
TEST_F(MessengerOnThePier, KnockedOntoTheFootOfTheStairsItStaysOnTheDeck) {
    enterStage(5);
    keepHeroUp();
    Obj* boss = release();
    ASSERT_TRUE(boss);
    ASSERT_TRUE(getWall(4259, 379) && getPlatform(4259, 459)) << "the deck and the stair's cells";
    setObjState(boss, BRAIN);
    // The previous position is set along with the new one, so the next step starts its fall here
    // and not from the spawn place. At -18.2 a step a free fall from 380.5 would end at 362.3,
    // inside the deck, whose solid cells reach 379.
    boss->x = boss->prevX = 4259;
    boss->y = boss->prevY = 380.5f;
    boss->vx = 0;
    boss->vy = -18.2f;
    for (int i = 0; i < 60 && boss->sprite; ++i) {
        keepHeroUp();
        steps(1);
        // Other states may lift it off the ground, so the footing is checked only while it walks
        // in its brain.
        if (boss->state != BRAIN) continue;
        ASSERT_FALSE(getWall(int(boss->x), int(boss->y) + 1)) << "inside the deck at step " << i << ": " << boss->y;
        ASSERT_TRUE(getPlatform(int(boss->x), int(boss->y) - 1)) << "in the air at step " << i << ": " << boss->y;
    }
    ASSERT_TRUE(boss->sprite);
}

// Knocked into the water under the deck, or thrown far out of the world, the stage's boss
// is not lost with the stage: it is set back on its arena's floor. Beaten, its corpse
// falls into the water and is kept the same way, and the stage clears.
TEST_F(MessengerOnThePier, LostFromTheDeckItIsSetBackInItsArenaAndTheStageStillClears) {
    enterStage(5);
    paintMap(1640, 0, 4040, 80, CELL_DEEPWATER); // the stage's water, under the fixture's floor
    ASSERT_EQ(getMap(4600, 40), CELL_DEEPWATER);
    keepHeroUp();
    Obj* boss = release();
    ASSERT_TRUE(boss);
    std::string id = boss->id;
    setObjState(boss, BRAIN);
    steps(1);
    struct Case { const char* name; float y; bool corpse; };
    // The corpse comes last, since the boss can't go back to its brain for another case once
    // onObjDie has run.
    const Case cases[] = {{"into the water", 40, false}, {"far below the world", -3000, false},
                          {"a corpse into the water", 40, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        keepHeroUp();
        if (k.corpse) {
            onObjDie(boss);
            setObjState(boss, DEATH);
            steps(1);
        }
        boss->x = boss->prevX = 4600;
        boss->y = boss->prevY = k.y;
        boss->vy = -18;
        steps(1);
        ASSERT_EQ(getObj(id), boss) << "still in the stage";
        // The arena starts at 3740 and is 1261 wide; with 50 kept free at both ends, the boss has
        // to stand between 3790 and 4951.
        EXPECT_GE(boss->x, 3740 + 50);
        EXPECT_LE(boss->x, 3740 + 1261 - 50);
        EXPECT_TRUE(getPlatformFeet(int(boss->x), int(boss->y)) && !getWallChar(int(boss->x), int(boss->y)))
            << "on the floor at " << boss->x << "," << boss->y;
        // Being set back moves the boss but leaves its state alone: a living one goes on in its
        // brain, and a corpse stays in its death, which the stage needs in order to clear.
        EXPECT_EQ(boss->state, k.corpse ? DEATH : BRAIN);
    }
    for (int i = 0; i < 10 && stageClearFrame == 0; ++i) steps(1);
    EXPECT_GT(stageClearFrame, 0) << "the stage clears";
}
