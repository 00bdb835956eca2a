// The werebear on a flat floor: its brain (missile dodges, the close decision and its
// arena grab, the walk to its spot), the claw swipe, the leap (and when it gives up),
// the backfist rush, the running grab, the roar, and the mauling hold with its bites,
// its throw and every way a hold can end early.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "engine/sprite.h"
#include <cmath>

// Drives the werebear through single decisions and whole attacks by entering a state, stepping it
// and reading the records. The brain tests cue the dice and measure rndCursor to learn how many
// rolls were asked for, while the attack tests enter the attack directly. The hold tests begin
// with a victim already named in targetID and follow it through bites, throw or early release.
// Some tests change the globals isBossVBoss, blockCmdFrame and comboCountAll, which TearDown puts
// back so that they do not leak into later tests.
class Werebear : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
    }
    void TearDown() override {
        isBossVBoss = savedVBoss;
        blockCmdFrame = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
        BehaviourWorld::TearDown();
    }
    // The expected numbers below come from these values: scale 2 doubles the hold's poses,
    // walkSpeed 8 is the walking step, and the attacks' damages are shares of the 50.
    Obj* bear(float x = 500) {
        Obj* o = foe("bossbearwolf", 1825, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->height = 260;
        o->walkSpeed = 8;
        o->baseDamage = 50;
        o->isBoss = true;
        return o;
    }
    // The local player held by the werebear, as its running grab leaves it.
    Obj* heldHero(Obj* o) {
        Obj* h = hero(1, o->x + 160);
        h->hp = h->maxHp = 200;
        o->targetID = h->id;
        setObjStateGrappleSend(o, 1832);
        enter(o, 1832);
        return h;
    }
    // Set to the side false, like the hero and the victims the bear may attack, so the bear has a
    // reason to dodge it.
    Obj* missile(float x, float y) {
        Obj* m = spawnObj("fxskullgrinfire0.png", int(x), int(y), KIND_BULLET, 0, getNextID());
        m->isMissile = true;
        m->side = false;
        return m;
    }
    bool savedVBoss = false;
};

TEST_F(Werebear, WithoutALiveTargetItOnlyGuardsAndShowsItsWalk) {
    Obj* o = bear();
    dummy->hp = 0;
    int cursor = o->rndCursor;
    enter(o, 1825);
    run(o, 30);
    EXPECT_TRUE(o->guarding);
    EXPECT_FLOAT_EQ(o->x, 500);
    // An unmoved cursor shows that without a live target the brain does not even draw for a new
    // spot.
    EXPECT_EQ(o->rndCursor, cursor);
    // The walking picture follows the position, not the time: 500 / 15 + 2000 cuts to 2033, and
    // 2033 mod 8 is 1.
    EXPECT_EQ(at(o, 30).picture, formatText("bossbearwolfwalk%d.png", int(500 / 15.0f + 2000) % 8));
    dummy->hp = 1000;
}

TEST_F(Werebear, MissileDodges) {
    // firstWins marks the low missile, whose dodge takes two rolls; secondLow says which side of
    // 60 the second one falls on. The high missile needs a single roll under 70.
    struct Case { float mdx, mdy; bool firstWins; bool secondLow; int state; };
    // A missile near its feet: 60 % to dodge, then 60 % leap, else backfist. One high
    // above: 70 % backfist.
    const Case cases[] = {
        {200, 50, true, true, 1827}, {200, 50, true, false, 1828}, {200, 300, false, false, 1828},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mdy) + " " + std::to_string(k.state));
        Obj* o = bear(500);
        Obj* m = missile(500 + k.mdx, FLOOR_Y + k.mdy);
        if (k.firstWins && k.secondLow) cueRolls(o, {[](int r) { return r < 60; }, [](int r) { return r < 60; }});
        else if (k.firstWins) cueRolls(o, {[](int r) { return r < 60; }, [](int r) { return r >= 60; }});
        else cueRolls(o, {[](int r) { return r < 70; }});
        int cursor = o->rndCursor;
        enter(o, 1825);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        // One draw more or fewer would mean the brain went on to its other decisions, or skipped
        // the choice between leap and backfist.
        EXPECT_EQ(o->rndCursor, (cursor + (k.firstWins ? 2 : 1)) % 100);
        // A missile left behind would be dodged by the bear of the next case.
        removeObj(m);
        removeObj(o);
    }
}

TEST_F(Werebear, CloseDecisionRowsAndTheArenaGrab) {
    // rolls holds plain function pointers, which a lambda converts to only when it captures
    // nothing, so the limits are written out in each one.
    struct Case { float dx; bool arena; std::vector<bool (*)(int)> rolls; int state; int draws; };
    auto any = [](int) { return true; };
    auto miss15 = [](int r) { return r >= 15; };
    auto miss7 = [](int r) { return r >= 7; };
    // From 20 to 49 a roll wins at 50 % and loses at 20 %, so the same draw tells the arena's grab
    // from the ordinary one.
    auto mid = [](int r) { return r >= 20 && r < 50; };
    // The first draw is the spot's (t = 1 is a 20-step tick); draws 0 leaves it unchecked.
    const Case cases[] = {
        {240, false, {any, [](int r) { return r < 15; }}, 1826, 2},
        {240, true, {any, miss15, miss7, mid}, 1829, 4}, // the arena's 50 %
        {380, false, {any, [](int r) { return r >= 3; }, [](int r) { return r < 10; }}, 1827, 3},
        {650, false, {any, [](int r) { return r < 4; }}, 1830, 2},
        {750, false, {any}, 1825, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.arena));
        isBossVBoss = k.arena;
        Obj* o = bear(300);
        dummy->x = 300 + k.dx;
        cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1825);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        EXPECT_EQ(o->rndCursor, (cursor + k.draws) % 100) << "a roll only for each row whose test holds";
        removeObj(o);
    }
    // The same draws outside the arena: the 50 % roll is the 20 % row's, and fails.
    isBossVBoss = false;
    Obj* o = bear(300);
    // 300 + 240, the same distance as in the arena row above, so the flag is the only difference.
    dummy->x = 540;
    cueRolls(o, {any, miss15, miss7, mid});
    int cursor = o->rndCursor;
    enter(o, 1825);
    stepObj(o);
    // Adding 100 before the modulo keeps the difference positive when the cursor has wrapped: from
    // 98 to 3 gives 5, not -95.
    EXPECT_NE((o->rndCursor - cursor + 100) % 100, 4) << "the fourth roll did not decide";
    dummy->x = 900;
}

TEST_F(Werebear, HighTargetsAreSwipedLeaptAtOrRoaredAt) {
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    auto any = [](int) { return true; };
    // At 300 up, a roll under 20 takes the high attack and a second one splits it at 40 into swipe
    // or leap. At 700 aside and 400 up, a roll under 10 gives the roar.
    const Case cases[] = {
        {200, 300, {any, [](int r) { return r < 20; }, [](int r) { return r < 40; }}, 1826},
        {200, 300, {any, [](int r) { return r < 20; }, [](int r) { return r >= 40; }}, 1827},
        {700, 400, {any, [](int r) { return r < 10; }}, 1830},
        {200, 600, {}, 1825}, // beyond 400 of its chest: no decision at all
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = bear(300);
        dummy->x = 300 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // Nothing is cued for the row that expects no draws, and its cursor must stay put: the
        // draw for the spot is left out as well.
        if (!k.rolls.empty()) cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1825);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        if (k.rolls.empty()) { EXPECT_EQ(o->rndCursor, cursor); }
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Werebear, ItWalksToItsSpotAndStaysThere) {
    Obj* o = bear(300);
    o->thinkInterval = 0; // no decisions
    // With decisions off nothing picks a new spot, so the one set here stays.
    o->destX = 340;
    enter(o, 1825);
    run(o, 10);
    EXPECT_FLOAT_EQ(at(o, 1).x, 308);
    // Steps of 8 lead over 308, 316 and 324 to 332. The remaining 8 equal one step, which already
    // counts as arrived, so it never overshoots and shuffles back and forth.
    EXPECT_FLOAT_EQ(o->x, 332) << "within a step of its spot it stands";
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    EXPECT_FLOAT_EQ(at(o, 1).scaleX, 2) << "facing the dummy";
}

TEST_F(Werebear, ClawSwipe) {
    Obj* o = bear();
    o->facing = -1;
    enter(o, 1826);
    run(o, 21);
    for (const StepRecord& r : steps(o)) {
        EXPECT_FLOAT_EQ(r.anchorX, 0.4f);
        EXPECT_FLOAT_EQ(r.anchorY, 0.3f);
        // Two steps to a picture, held at the last one from t = 8 on.
        if (r.t <= 20) { EXPECT_EQ(r.picture, formatText("bossbearwolfattack%d.png", std::min(r.t / 2, 4))); }
        EXPECT_EQ(r.attacks.size(), r.t >= 10 && r.t <= 13 ? 1u : 0u) << "it acts in its expiry step too, t " << r.t;
    }
    EXPECT_TRUE(at(o, 1).played("bossbearwolfattack.mp3"));
    const HitBox& b = at(o, 10).attacks[0];
    // Centred 130 ahead with a half width of 260, the box reaches 390 forward and 130 behind. In
    // height it runs from the bear's feet to 600.
    EXPECT_EQ(b.offsetX, -130) << "the reach is not scaled";
    EXPECT_EQ(b.offsetY, 300);
    EXPECT_EQ(b.halfWidth, 260);
    EXPECT_EQ(b.halfHeight, 300);
    EXPECT_EQ(b.expiry, at(o, 10).frame + 3);
    EXPECT_EQ(at(o, 20).state, 1826);
    EXPECT_EQ(at(o, 21).state, 1825);
}

TEST_F(Werebear, LeapSwingsAtOnceAgainstAHigherTarget) {
    // swing is the step on which the blow starts: 15 with a target level with the bear, 1 with a
    // higher one. The strike and the later picture are counted from it.
    struct Case { float targetDy; int swing; };
    for (const Case& k : {Case{0, 15}, Case{100, 1}}) {
        SCOPED_TRACE(k.swing);
        dummy->y = FLOOR_Y + k.targetDy;
        Obj* o = bear(300);
        o->facing = 1;
        enter(o, 1827);
        const StepRecord* land = runUntilLeaves(o, 200);
        ASSERT_TRUE(land);
        EXPECT_EQ(land->state, 1825) << "back on landing";
        EXPECT_FLOAT_EQ(land->y, FLOOR_Y);
        const StepRecord& r1 = at(o, 1);
        EXPECT_TRUE(r1.played("bossbearwolfjump.mp3"));
        // The jump starts at 32 and loses 1.8 to gravity within the first step, while the bear
        // moves 9 ahead.
        EXPECT_FLOAT_EQ(r1.vy, 32 - 1.8f);
        EXPECT_FLOAT_EQ(r1.x, 309);
        EXPECT_EQ(r1.invulnUntil, r1.frame + 5);
        EXPECT_FLOAT_EQ(o->damage, 50 * 0.7f);
        EXPECT_EQ(firstShown(o, "bossbearwolfjumpattack0.png"), k.swing);
        EXPECT_TRUE(at(o, k.swing).played("swoosh1.mp3"));
        const StepRecord& strike = at(o, k.swing + 4);
        ASSERT_EQ(strike.attacks.size(), 1u);
        EXPECT_EQ(strike.attacks[0].offsetX, 80);
        EXPECT_EQ(strike.attacks[0].offsetY, 40);
        EXPECT_EQ(strike.attacks[0].halfWidth, 160);
        EXPECT_EQ(strike.attacks[0].halfHeight, 100);
        EXPECT_EQ(strike.attacks[0].expiry, strike.frame + 6);
        EXPECT_EQ(firstShown(o, "bossbearwolfjumpattack2.png"), k.swing + 11);
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(Werebear, LeapGivesUpAtAWallTheViewsEdgeOrAfter600Steps) {
    // A wall ahead in the air.
    paintMap(340, FLOOR_Y + 100, 40, 400, CELL_SOLID);
    Obj* o = bear(300);
    o->facing = 1;
    enter(o, 1827);
    const StepRecord* r = runUntilLeaves(o, 200);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 1825);
    EXPECT_GT(r->y, FLOOR_Y) << "it gave up in the air, its brain lets it fall";
    // Taken away before the next part, so that the view's edge is the sole thing that can end that
    // leap.
    eraseMap(340, FLOOR_Y + 100, 40, 400);
    removeObj(o);

    // The view's edge.
    Obj* e = bear(1095);
    e->facing = 1;
    enter(e, 1827);
    const StepRecord& r1 = stepObj(e);
    EXPECT_FLOAT_EQ(r1.x, 1100);
    EXPECT_EQ(r1.state, 1825);
    removeObj(e);

    // Nothing to land on, ever: it is back in its brain after 600 steps.
    cameraWidth = 20000;
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    Obj* f = bear(100);
    f->facing = 1;
    enter(f, 1827);
    const StepRecord* end = runUntilLeaves(f, 700);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 600);
    EXPECT_EQ(end->state, 1825);
}

TEST_F(Werebear, BackfistRushThreeBlows) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        // Cut to a whole number: 11 steps at full ratio, and 5 at half, where 5.5 loses its
        // fraction. The blows and the end are counted from here.
        int wu = int(ratio * 11);
        Obj* o = bear(300);
        enter(o, 1828);
        run(o, wu + 26);
        const StepRecord& r1 = at(o, 1);
        EXPECT_EQ(r1.invulnUntil, r1.frame + 20);
        EXPECT_TRUE(r1.played("bossbearwolfbackfist.mp3"));
        EXPECT_FLOAT_EQ(r1.x, 313);
        // The first step moves the full 13 and slows the rush afterwards, to 11.7.
        EXPECT_FLOAT_EQ(r1.vx, 13 * 0.9f);
        for (const StepRecord& r : steps(o))
            if (r.t <= wu + 25) {
                // During the wind-up t - wu is negative, so the picture is held at 0; after it a
                // new one comes every second step up to 4. With a wind-up of 11, t = 13 shows the
                // first change.
                EXPECT_EQ(r.picture, formatText("bossbearwolfbackfist%d.png", std::max(0, std::min((r.t - wu) / 2, 4))));
            }
        struct Blow { int at, oy, hh; };
        // The blows sweep downwards, from 300 over 140 to 80 above the floor. They are five steps
        // apart and each box lasts through the fourth frame after its own, so one is over when the
        // next begins.
        for (const Blow& b : {Blow{5, 300, 80}, Blow{10, 140, 120}, Blow{15, 80, 80}}) {
            const StepRecord& s = at(o, wu + b.at);
            ASSERT_FALSE(s.attacks.empty()) << b.at;
            // The newest box is the last in the list.
            const HitBox& box = s.attacks.back();
            EXPECT_EQ(box.offsetX, 100);
            EXPECT_EQ(box.offsetY, b.oy);
            EXPECT_EQ(box.halfWidth, 160);
            EXPECT_EQ(box.halfHeight, b.hh);
            EXPECT_EQ(box.expiry, s.frame + 4);
        }
        EXPECT_EQ(at(o, wu + 25).state, 1828);
        EXPECT_EQ(at(o, wu + 26).state, 1825);
        removeObj(o);
    }
}

TEST_F(Werebear, RunningGrabCatchesOnlyWhatThisPeerMayHold) {
    // local and player tell apart who controls the victim. A peer may hold its own player or a foe
    // that is no player, but it leaves a player of another peer alone.
    struct Case { const char* what; bool local; bool player; int grabImmune; int invuln; float dy; bool caught; };
    const Case cases[] = {
        {"the local player", true, true, 0, 0, 0, true},
        {"a foe that is no player", false, false, 0, 0, 0, true},
        {"a remote player", false, true, 0, 0, 0, false},
        {"one thrown less than 240 steps ago", true, true, 1 << 20, 0, 0, false},
        {"an invulnerable one", true, true, 0, 1 << 20, 0, false},
        {"one high up in reach", true, true, 0, 0, 300, true},
        {"one a little up", true, true, 0, 0, 60, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = bear(300);
        o->facing = 1;
        Obj* v = k.local ? hero(1, 560) : foe("enemygrunt", 1101, 560);
        // A foe marked as a player, with no local player set, stands in for one that belongs to
        // another peer.
        if (!k.local && k.player) {
            v->isPlayer = true;
            player = nullptr;
        }
        v->side = false;
        v->y = FLOOR_Y + k.dy;
        // 1 << 20 is a frame far beyond the end of the test, so the immunity cannot run out during
        // the rush.
        v->grabImmuneUntil = k.grabImmune;
        v->invulnUntil = k.invuln;
        o->targetID = v->id;
        enter(o, 1829);
        const StepRecord* r = runUntilLeaves(o, 100);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->state, k.caught ? 1832 : 1825);
        if (k.caught) {
            EXPECT_EQ(v->state, OBJSTATE_GRABBED);
            EXPECT_EQ(v->grabberID, o->id);
            // Caught 80 ahead and 15 up, turned towards the bear. These are the values of the
            // catch itself; the hold moves the victim to its own poses afterwards.
            EXPECT_FLOAT_EQ(v->x, r->x + 80);
            EXPECT_FLOAT_EQ(v->y, r->y + 15);
            EXPECT_FLOAT_EQ(v->facing, -1);
            // The first 12 steps are the wind-up and catch nobody. The victim stands 260 ahead, so
            // the rush has to reach it within its first steps, whereas a miss runs on to t = 33.
            EXPECT_GT(r->t, 12);
            EXPECT_LT(r->t, 12 + 15);
        } else {
            EXPECT_EQ(r->t, 12 + 21);
            EXPECT_NE(v->state, OBJSTATE_GRABBED);
        }
        removeObj(v);
        removeObj(o);
        // The hero has just been removed, so the pointer must not carry over into a case without a
        // local player.
        player = nullptr;
    }
}

TEST_F(Werebear, RunningGrabTimelineDustAndAfterImages) {
    Obj* o = bear(300);
    dummy->x = 5000; // nobody to catch
    enter(o, 1829);
    run(o, 33);
    const StepRecord& r1 = at(o, 1);
    EXPECT_EQ(r1.invulnUntil, r1.frame + 12);
    EXPECT_TRUE(r1.played("swoosh1.mp3"));
    EXPECT_EQ(r1.picture, "bossbearwolfroar0.png");
    EXPECT_FLOAT_EQ(at(o, 12).vx, 40 * 0.9f);
    for (const StepRecord& r : steps(o)) {
        if (r.t > 32) break;
        int fades = 0;
        for (Obj* m : r.made) fades += m->kind == KIND_FADE;
        // Through t = 12 there are none. At t = 13 comes the dust alone, at t = 15 an after-image
        // as well, since 15 divides by 3.
        int expected = r.t > 12 ? 1 + (r.t % 3 == 0) : 0;
        EXPECT_EQ(fades, expected) << "dust every step, an after-image every third, t " << r.t;
        if (r.t > 12) {
            EXPECT_EQ(r.picture, formatText("bossbearwolfwalk%d.png", (r.t / 2) % 8));
            // The lean starts after the wind-up and has reached 20 degrees at t = 32, the rush's
            // last step.
            EXPECT_FLOAT_EQ(r.rotation, float(r.t - 12)) << "it leans one degree a step";
        }
    }
    EXPECT_EQ(at(o, 32).state, 1829);
    EXPECT_EQ(at(o, 33).state, 1825);
}

TEST_F(Werebear, RoarBringsRocksDown) {
    Obj* o = bear();
    enter(o, 1830);
    run(o, 41);
    const StepRecord& r1 = at(o, 1);
    EXPECT_TRUE(r1.played("bossbearwolfroar.mp3"));
    // The rockfall is picked out by its kind, as the roar may make other objects on the same step.
    Obj* fall = nullptr;
    for (Obj* m : r1.made)
        if (m->kind == 1654) fall = m;
    ASSERT_TRUE(fall);
    EXPECT_FLOAT_EQ(fall->damage, 10);
    EXPECT_FLOAT_EQ(fall->baseDamage, 10);
    EXPECT_TRUE(fall->side);
    EXPECT_EQ(fall->aiTimer, r1.frame + 33);
    // Two steps to a picture, going round after four: t = 7 shows roar3 and t = 8 is back at
    // roar0.
    for (int t : {1, 2, 3, 7, 8}) EXPECT_EQ(at(o, t).picture, formatText("bossbearwolfroar%d.png", (t / 2) % 4));
    EXPECT_EQ(at(o, 40).state, 1830);
    EXPECT_EQ(at(o, 41).state, 1825);
}

TEST_F(Werebear, MaulPosesBitesElevenTimesAndThrows) {
    Obj* o = bear(500);
    o->facing = 1;
    Obj* h = heldHero(o);
    // A leftover value for the hold to clear; it must be 0 again by the end.
    blockCmdFrame = 99;
    run(o, 151);
    struct Pose { int t; float dx, dy; const char* own; const char* victim; };
    for (const Pose& p : {Pose{1, 80, 90, "grab1", "hurt0"}, Pose{4, 65, 120, "grab0", "hurt1"},
                          Pose{7, 80, 90, "grab1", "hurt0"}, Pose{10, 95, 60, "grab2", "hurt1"},
                          Pose{124, 65, 120, "grab0", "hurt1"}}) {
        SCOPED_TRACE(p.t);
        EXPECT_EQ(at(o, p.t).picture, formatText("bossbearwolf%s.png", p.own));
    }
    EXPECT_EQ(blockCmdFrame, 0) << "the held player's special input is dropped";
    // A bite takes 0.16 of the baseDamage, 8 here. They fall at t = 7 and every 12 steps after
    // that, the eleventh at 127, shortly before the throw at 131, so 200 hp end at 112.
    float d = 50 * 0.16f;
    EXPECT_FLOAT_EQ(h->hp, 200 - 11 * d) << "eleven bites";
    EXPECT_EQ(comboCountAll[1], 11);
    const StepRecord& thr = at(o, 131);
    EXPECT_EQ(thr.picture, "bossbearwolfwalk0.png");
    EXPECT_EQ(h->state, OBJSTATE_THROWN);
    EXPECT_EQ(h->invulnUntil, thr.frame + 60);
    // The same 240 steps that make the running grab pass over a victim, so a thrown player cannot
    // be caught again at once.
    EXPECT_EQ(h->grabImmuneUntil, thr.frame + 240);
    EXPECT_FALSE(h->side) << "back on its own side";
    EXPECT_EQ(h->poiseDamage, 200);
    // In flight the victim carries the bear's full baseDamage, not the share of a bite.
    EXPECT_FLOAT_EQ(h->damage, 50);
    int flung = 0;
    // The flung body strikes through a box owned by the victim and not by the bear, so it is
    // looked up by owner.
    for (const HitBox& b : attack)
        if (b.owner == h) {
            ++flung;
            EXPECT_FALSE(b.hitsEnemySide) << "it hits its own side";
            EXPECT_EQ(b.offsetY, 80);
            EXPECT_EQ(b.halfWidth, 60);
            EXPECT_EQ(b.halfHeight, 80);
            EXPECT_EQ(b.expiry, thr.frame + 30);
        }
    EXPECT_EQ(flung, 1);
    EXPECT_EQ(at(o, 150).state, 1832);
    EXPECT_EQ(at(o, 151).state, 1825);
}

TEST_F(Werebear, MaulPlacesTheVictimByTheCycle) {
    Obj* o = bear(500);
    Obj* h = heldHero(o);
    struct Pose { int t; float dx, dy; const char* victim; };
    for (const Pose& p : {Pose{1, 80, 90, "hurt0"}, Pose{4, 65, 120, "hurt1"}, Pose{7, 80, 90, "hurt0"},
                          Pose{10, 95, 60, "hurt1"}, Pose{13, 80, 90, "hurt0"}}) {
        SCOPED_TRACE(p.t);
        while (frameCount - o->stateFrame < p.t) stepObj(o);
        // The pose offsets are doubled by the bear's scale: at t = 4, 65 and 120 put the victim at
        // 630 and FLOOR_Y + 240.
        EXPECT_FLOAT_EQ(h->x, 500 + 2 * p.dx);
        EXPECT_FLOAT_EQ(h->y, FLOOR_Y + 2 * p.dy);
        EXPECT_EQ(h->sprite->getTextureName(), formatText("char1%s.png", p.victim));
        EXPECT_FLOAT_EQ(h->facing, -1);
        int numbers = 0;
        // Looks at the objects made on this step alone, so a number left from an earlier bite is
        // not counted again.
        for (Obj* m : steps(o).back().made)
            if (m->sprite && m->sprite->getTextureName() == "fxhurt0.png") {
                ++numbers;
                EXPECT_FLOAT_EQ(m->x, int(h->x));
                EXPECT_FLOAT_EQ(m->y, int(h->y + 100));
            }
        EXPECT_EQ(numbers, p.t == 7 ? 1 : 0) << "the bite's number";
    }
}

TEST_F(Werebear, MaulNextToAWallTurnsAboutEvery12Steps) {
    paintMap(680, FLOOR_Y, 40, 400, CELL_SOLID); // 180 ahead
    Obj* o = bear(500);
    o->facing = 1;
    heldHero(o);
    // The wall ahead is looked for at t = 1, 13, 25 and 37. Thirty steps end between the last two,
    // so the walls can be exchanged without a check seeing both or neither.
    run(o, 30);
    EXPECT_FLOAT_EQ(at(o, 1).scaleX, -2) << "turned about at once";
    EXPECT_FLOAT_EQ(at(o, 13).scaleX, -2) << "facing away, the wall is no longer ahead";
    eraseMap(680, FLOOR_Y, 40, 400);
    paintMap(280, FLOOR_Y, 40, 400, CELL_SOLID); // now the wall is behind: ahead when turned
    // These steps run from t = 31 to 42 and take in the check at 37.
    run(o, 12);
    EXPECT_FLOAT_EQ(o->facing, 1) << "turned about again at t = 37";
}

TEST_F(Werebear, AHoldEndsWhenItsVictimGetsLooseIsRemovedOrDies) {
    // loosen does to the victim what would end the hold from outside; the bear itself is not
    // touched and has to notice on its next step.
    struct Case { const char* what; void (*loosen)(Obj*); };
    const Case cases[] = {
        {"escapes", [](Obj* v) { setObjState(v, v->idleState); }},
        {"is removed", [](Obj* v) { removeObj(v); }},
        {"dies", [](Obj* v) { v->hp = 0; }},
        {"is grabbed by another", [](Obj* v) { v->grabberID = "someone"; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = bear(500);
        Obj* h = heldHero(o);
        // Long enough for the bites at t = 7 and 19, so the hold is well under way when the victim
        // gets loose.
        run(o, 20);
        ASSERT_EQ(o->state, 1832);
        float hp = h->hp;
        k.loosen(h);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, 1825) << "back to its brain at once";
        // Giving up the hold sends no message, in any of the four cases.
        EXPECT_TRUE(r.messages.empty());
        // A removed victim has no sprite and a dead one no hp, so the comparison is made for the
        // others.
        if (h->sprite && h->hp > 0) { EXPECT_FLOAT_EQ(h->hp, hp) << "no more bites"; }
        removeObj(h);
        removeObj(o);
        player = nullptr;
    }
}

TEST_F(Werebear, ABiteThatKillsEndsTheHoldAndFlingsTheBody) {
    Obj* o = bear(500);
    Obj* h = heldHero(o);
    // The bites at t = 7 and 19 take 8 each, so the second one kills and the bear leaves the hold
    // on that very step.
    h->hp = 50 * 0.16f * 2; // two bites
    run(o, 40);
    const StepRecord& kill = at(o, 19);
    EXPECT_EQ(kill.state, 1825);
    EXPECT_EQ(h->state, OBJSTATE_DIE) << "its own death";
    EXPECT_LE(h->hp, 0);
    bool flung = false;
    // hitsEnemySide false marks the box as striking the victim's own side, as after an ordinary
    // throw.
    for (const HitBox& b : attack) flung = flung || (b.owner == h && !b.hitsEnemySide);
    EXPECT_TRUE(flung) << "the body is a weapon against its own side";
    EXPECT_FALSE(h->side);
}

TEST_F(Werebear, ABossKilledInTheArenaKeepsItsOwnDeath) {
    isBossVBoss = true;
    showBossBar(0, MAP_WIDTH);
    Obj* o = bear(500);
    Obj* rival = foe("bossbvulcrux", 1021, 660);
    rival->side = false;
    rival->isBoss = true;
    // The rival has a death state of its own, and a bite that kills must enter it instead of the
    // common OBJSTATE_DIE.
    rival->deathState = 1169;
    // So weak that the first bite, on the seventh step, kills it.
    rival->hp = 1;
    rival->coins = 30;
    o->targetID = rival->id;
    setObjStateGrappleSend(o, 1832);
    enter(o, 1832);
    run(o, 7);
    EXPECT_EQ(rival->state, 1169) << "not the common death fall";
    EXPECT_EQ(rival->coins, 30) << "its coins are still its own to drop";
    EXPECT_EQ(o->state, 1825);
    int boxes = 0;
    // Boxes that can be hit are kept in two lists, and neither may still hold one of the dead
    // rival.
    for (const HitBox& b : prone) boxes += b.owner == rival;
    for (const HitBox& b : proneAI) boxes += b.owner == rival;
    EXPECT_EQ(boxes, 0) << "a dead boss cannot be hit";
}

TEST_F(Werebear, AVictimWithoutADeathOfItsOwnFallsInTheCommonDeath) {
    Obj* o = bear(500);
    Obj* v = foe("enemygrunt", 1101, 660);
    v->side = false;
    // 0 means there is no death state to enter, so the common one has to take its place.
    v->deathState = 0;
    v->hp = 1;
    o->targetID = v->id;
    setObjStateGrappleSend(o, 1832);
    enter(o, 1832);
    run(o, 7);
    EXPECT_EQ(v->state, OBJSTATE_DIE) << "not a state that does nothing";
    EXPECT_EQ(o->state, 1825);
}
