// Sweepers and rolling rocks: the crawl along floors, ledges, corners and steps, the
// stuck and boss-fight removals, the drop from a flyer, the floor-only walker, the
// rock emitter's shared draws and the rocks' rolls and bounces.
#include "hazard_world.h"
#include "behaviours/shared.h"
#include "core/geometry.h"
#include "core/hitboxes.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

// Behaviour numbers given to spawnObj and enter and read back from a step's state. They are
// linked: a DROPPED sweeper that lands goes on as SWEEPER, and the EMITTER makes objects of kind
// ROCK. SWEEPER2 is a separate walker that does not turn at edges.
enum {
    SWEEPER = 1960,
    DROPPED = 1952,
    SWEEPER2 = 1983,
    EMITTER = 1940,
    ROCK = 1941,
};

} // namespace

// Tests set fields by hand between spawnObj and enter, because enter starts the state under test
// from whatever the object holds then. Several tests loop over cases in one world, so they remove
// their objects and undo bars or painted ground before the next case starts.
class CrawlersRocks : public HazardWorld {
protected:
    void SetUp() override {
        HazardWorld::SetUp();
        // Stage 5 is the default because the emitter acts differently on stage 3; tests that need
        // the cave set the stage themselves.
        currentStageID = 5;
    }
    // An empty id asks getNextID for a local one, while a given id stands for an object the peers
    // know by name. The dropped-sweeper test relies on that difference when it counts messages.
    Obj* sweeper(float x, float y, float facing = 1, const std::string& id = "") {
        Obj* o = spawnObj("enemysweeper0.png", int(x), int(y), SWEEPER, 0, id.empty() ? getNextID() : id);
        o->prefix = "enemysweeper";
        o->side = true;
        o->facing = facing;
        o->walkSpeed = 6;
        return o;
    }
    // Counts slots in the shared attack table by owner, so it sees boxes still held from earlier
    // steps as well as one placed in the step just run.
    int liveAttackBoxes(const Obj* o) {
        int n = 0;
        for (const HitBox& b : attack) n += b.owner == o;
        return n;
    }
};

// ---- sweeper crawl ----

TEST_F(CrawlersRocks, SweeperOnAFlatFloorHoversThreeAboveAndRolls) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        Obj* s = sweeper(1000, FLOOR_Y, facing);
        enter(s, SWEEPER);
        run(s, 121);
        // Step 1 proves the sweeper lifts from FLOOR_Y to its hover height at once. Step 121 is
        // where the next box is due: after 121 steps of 6 the x is 1726 going right or 274 going
        // left.
        for (int t : {1, 60, 121}) {
            EXPECT_FLOAT_EQ(at(s, t).y, FLOOR_Y + 3) << t;
            EXPECT_NEAR(at(s, t).x, 1000 + facing * 6 * float(t), 1e-3) << t;
        }
        EXPECT_FLOAT_EQ(s->angle, 0);
        EXPECT_FLOAT_EQ(at(s, 1).scaleX, facing);
        EXPECT_FLOAT_EQ(at(s, 1).rotation, 0);
        // The picture follows the recorded frame and not the step number. It holds for 3 frames
        // and runs through 6 pictures, so the cycle repeats after 18 frames.
        EXPECT_EQ(at(s, 7).picture, formatText("enemysweeper%d.png", (at(s, 7).frame / 3) % 6));
        ASSERT_EQ(at(s, 1).attacks.size(), 1u);
        EXPECT_EQ(at(s, 1).attacks[0].halfWidth, 30);
        // With an expiry 119 frames ahead, the box covers its own frame and the 119 after it, 120
        // in all. That reaches exactly to the renewal at step 121 without a gap or an overlap.
        EXPECT_EQ(at(s, 1).attacks[0].expiry, at(s, 1).frame + 119);
        EXPECT_EQ(at(s, 121).attacks.size(), 1u) << "renewed: one box always";
        EXPECT_TRUE(at(s, 1).hurtBoxes.empty());
        removeObj(s);
    }
}

TEST_F(CrawlersRocks, SweeperAtTheEndOfAThinLedgeTurnsBack) {
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    paintMap(400, 400, 200, 20, CELL_SOLID); // a ledge one cell thick, x 400..600
    // The ledge's top is at y 420, so 423 is already the hover height of 3. From x 540 at 6 a step
    // the edge at 600 is ten steps off, well inside the 40 that are run.
    Obj* s = sweeper(540, 423);
    enter(s, SWEEPER);
    run(s, 40);
    // Zero means no turn seen yet, which lets the loop keep the first mirrored step and lets the
    // assertion catch a sweeper that never turned.
    int turn = 0;
    for (const StepRecord& r : steps(s))
        if (!turn && r.scaleX < 0) turn = r.t;
    ASSERT_GT(turn, 0);
    EXPECT_FLOAT_EQ(at(s, turn).x, at(s, turn - 1).x) << "in place";
    EXPECT_LT(at(s, turn - 1).x, 600);
    EXPECT_FLOAT_EQ(s->angle, 0) << "it never rolled over the edge";
    EXPECT_LT(s->x, at(s, turn).x) << "and back the way it came";
}

TEST_F(CrawlersRocks, SweeperRollsOverTheOuterCornerOfABlock) {
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    paintMap(0, 0, 600, 400, CELL_SOLID); // ground ending at x 600
    Obj* s = sweeper(540, 403);
    enter(s, SWEEPER);
    run(s, 60);
    int first = 0;
    for (const StepRecord& r : steps(s))
        if (!first && std::fabs(r.rotation) > 1e-3) first = r.t;
    ASSERT_GT(first, 0);
    // A full turn cut in 64 is 5.625 degrees. The corner is taken by turning in place first, which
    // is why x must equal the step before. Downhill turns are positive here and the climb in the
    // next test is negative.
    EXPECT_NEAR(at(s, first).rotation, 360.0f / 64, 1e-3) << "a 1/64 turn over the edge";
    EXPECT_FLOAT_EQ(at(s, first).x, at(s, first - 1).x);
    // One 1/64 turn is about 0.098 radians, so passing 0.5 takes at least six of them: the sweeper
    // kept turning and did not stop at the first tilt.
    EXPECT_GT(s->angle, 0.5f) << "on its way down the side";
    EXPECT_GT(s->y, 0);
}

TEST_F(CrawlersRocks, SweeperClimbsALowStepAndTurnsAtATallWall) {
    struct Case { const char* name; int height; bool climbs; };
    for (const Case& k : {Case{"step of 20", 20, true}, Case{"wall of 200", 200, false}}) {
        SCOPED_TRACE(k.name);
        paintMap(600, FLOOR_Y, 100, k.height, CELL_SOLID);
        Obj* s = sweeper(520, FLOOR_Y + 3);
        enter(s, SWEEPER);
        run(s, 30);
        int hit = 0;
        // Both outcomes begin with a step that leaves x unchanged, whether the sweeper tilts up
        // the step or turns back from the wall. The first such step is therefore the moment of
        // contact in either case.
        for (size_t i = 1; i < steps(s).size() && !hit; ++i)
            if (steps(s)[i].x == steps(s)[i - 1].x) hit = steps(s)[i].t;
        ASSERT_GT(hit, 0);
        if (k.climbs) {
            EXPECT_NEAR(at(s, hit).rotation, -360.0f / 64, 1e-3) << "it starts up the step a 1/64 turn at a time";
            EXPECT_FLOAT_EQ(at(s, hit).scaleX, 1);
            // Thirty steps of 6 from x 520 reach 700 at most, the far side of the raised ground,
            // so this height is read before the sweeper could have come down again.
            EXPECT_GT(s->y, FLOOR_Y + 3);
        } else {
            EXPECT_FLOAT_EQ(at(s, hit).scaleX, -1) << "blocked ahead and above: it turns back";
            EXPECT_FLOAT_EQ(s->angle, 0);
            EXPECT_LT(s->x, 600);
        }
        removeObj(s);
        // The ground is put back to flat so that a block from one case cannot shape the next.
        eraseMap(600, FLOOR_Y, 100, k.height);
    }
}

// In this state nextActionFrame holds a count of still steps in a row, not a frame number. A
// walkSpeed of 0 makes the sweeper stuck on open floor, and giving the speed back for one step
// shows that the count returns to 0 and does not merely pause.
TEST_F(CrawlersRocks, SweeperStuckForSixStepsGoesTheCountRestartsOnMovement) {
    Obj* s = sweeper(500, FLOOR_Y + 3);
    s->walkSpeed = 0;
    enter(s, SWEEPER);
    run(s, 5);
    EXPECT_EQ(s->nextActionFrame, 5);
    s->walkSpeed = 6;
    run(s, 1);
    EXPECT_EQ(s->nextActionFrame, 0) << "one step of movement restarts the count";
    s->walkSpeed = 0;
    run(s, 5);
    EXPECT_TRUE(s->sprite);
    run(s, 1);
    EXPECT_FALSE(s->sprite) << "the sixth still step in a row";
}

// The limit needs both a visible boss bar and an age above 1800 steps: 1800 still stays, 1801
// goes, and the same 1801 without a bar stays.
TEST_F(CrawlersRocks, SweeperLeavesLongBossFights) {
    struct Case { bool bar; int t; bool stays; };
    for (const Case& k : {Case{true, 1800, true}, Case{true, 1801, false}, Case{false, 1801, true}}) {
        SCOPED_TRACE(testing::Message() << k.bar << " " << k.t);
        if (k.bar) showBossBar(0, MAP_WIDTH);
        Obj* s = sweeper(500, FLOOR_Y + 3);
        enter(s, SWEEPER);
        // Back-dates the state so the next step sees an age of k.t without running that many
        // steps. With frameCount at 100 and t at 1801 it becomes -1700, and the step at frame 101
        // gives 101 + 1700 = 1801.
        s->stateFrame = frameCount + 1 - k.t;
        stepObj(s);
        EXPECT_EQ(bool(s->sprite), k.stays);
        if (s->sprite) removeObj(s);
        // The last case needs a world without a boss bar, so the bar is hidden and the border
        // cleared after each pass.
        if (imgBossBar[0]) imgBossBar[0]->setVisible(false);
        currentBossBorder = -1;
    }
}

// ---- sweeper dropped by a flyer ----

TEST_F(CrawlersRocks, DroppedSweeperFallsAndLandsAsACrawlerWithoutNamingItself) {
    isMultiPlayer = true;
    struct Case { const char* id; size_t messages; };
    for (const Case& k : {Case{"", 0}, Case{"a3_sweep", 1}}) {
        SCOPED_TRACE(k.id);
        Obj* s = sweeper(500, 400, -1, k.id);
        s->replicated = true;
        s->spawnFrame = frameCount - 100; // past the first steps, this peer drives it
        enter(s, DROPPED);
        // Gives the record of the step on which the state changed or the object went; the
        // assertion below covers a sweeper still falling after 200 steps.
        const StepRecord* r = runUntilLeaves(s, 200);
        ASSERT_TRUE(r);
        const StepRecord& first = at(s, 1);
        EXPECT_FLOAT_EQ(first.rotation, -30);
        // The state supplies the starting push itself, 7 sideways and 6 down, because this sweeper
        // was given no velocity. Drag and gravity already act in the first step, leaving -6.79 and
        // -6.2.
        EXPECT_FLOAT_EQ(first.vx, -7 * 0.97f);
        EXPECT_FLOAT_EQ(first.vy, -6 - 0.2f);
        ASSERT_EQ(first.attacks.size(), 1u);
        EXPECT_EQ(first.attacks[0].halfWidth, 20);
        EXPECT_EQ(first.attacks[0].expiry, first.frame + 59);
        EXPECT_EQ(r->state, SWEEPER);
        // The landing puts it on the ground line itself. The 3 of hover height comes with the
        // first crawl step, as the flat-floor test shows.
        EXPECT_FLOAT_EQ(r->y, FLOOR_Y);
        EXPECT_FLOAT_EQ(r->rotation, 0);
        EXPECT_FALSE(r->removed);
        EXPECT_EQ(r->messages.size(), k.messages) << "a local object is never named to the peers";
        removeObj(s);
    }
}

TEST_F(CrawlersRocks, DroppedSweeperNeedsGround20WideAndNoWallAroundIt) {
    eraseMap(300, 0, 500, FLOOR_Y);
    paintMap(500, 0, 20, 300, CELL_SOLID); // a pillar 20 wide
    Obj* s = sweeper(510, 500);
    // A velocity that is not zero keeps the state from adding its own push of 7, which would carry
    // the sweeper off the 20-wide pillar in two steps. At 0.01 it stays over x 510, and points 20
    // to either side, 490 and 530, are both empty.
    s->vx = 0.01f; // a flyer's own push: no set-up velocity
    s->vy = -1;
    enter(s, DROPPED);
    const StepRecord* r = runUntilLeaves(s, 300);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->removed) << "empty ground 20 to one side";
    EXPECT_NEAR(r->y, 300, 1) << "it reached the top of the pillar";

    // At y 250 it starts inside the pillar, which reaches up to 300, so it must go on its first
    // step and not fall through.
    Obj* inWall = sweeper(510, 250);
    enter(inWall, DROPPED);
    EXPECT_TRUE(stepObj(inWall).removed);
}

// ---- walking sweeper ----

TEST_F(CrawlersRocks, WalkingSweeperKeepsToTheGroundAndWalksOffLedges) {
    paintMap(0, FLOOR_Y, 560, 100, CELL_SOLID); // a ledge ending at x 560
    Obj* w = spawnObj("enemysweeper0.png", 500, FLOOR_Y + 100, SWEEPER2, 0, getNextID());
    w->prefix = "enemysweeper";
    w->walkSpeed = 3;
    w->scale = 2;
    enter(w, SWEEPER2);
    // At 3 a step it covers 30 by step 10 and reaches the ledge's end at 560 by step 20, so step
    // 30 finds it on the floor below. The run goes on to 601 because the wider despawn margin
    // starts there.
    run(w, 601);
    EXPECT_FLOAT_EQ(at(w, 10).x, 530);
    EXPECT_FLOAT_EQ(at(w, 10).y, FLOOR_Y + 100);
    EXPECT_FLOAT_EQ(at(w, 30).y, FLOOR_Y) << "off the ledge at once, no turn";
    EXPECT_FLOAT_EQ(at(w, 30).scaleX, 2);
    EXPECT_EQ(at(w, 600).state, SWEEPER2);
    ASSERT_EQ(at(w, 1).attacks.size(), 1u);
    EXPECT_EQ(at(w, 1).attacks[0].halfWidth, 40);
    EXPECT_EQ(at(w, 1).attacks[0].halfHeight, 20);
    EXPECT_EQ(at(w, 1).attacks[0].expiry, at(w, 1).frame + 119);
    EXPECT_EQ(w->despawnMargin, 500) << "from t = 601";
    EXPECT_EQ(at(w, 4).picture, formatText("enemysweeper%d.png", (at(w, 4).frame / 3) % 6));
}

// ---- rock emitter ----

TEST_F(CrawlersRocks, EmitterSendsARockEvery80StepsFromItsSharedDraws) {
    struct Case { int stage; float facing; float rockFacing; float edgeX; };
    for (const Case& k : {Case{5, -1, -1, 1100}, Case{3, 1, 1, 0}}) {
        SCOPED_TRACE(k.stage);
        currentStageID = k.stage;
        Obj* e = spawnObj("enemybildrock.png", 300, 600, EMITTER, 0, getNextID());
        e->side = true;
        e->facing = k.facing;
        e->scale = 1;
        e->baseDamage = 20;
        int c0 = e->rndCursor;
        // The probe starts at the emitter's cursor and repeats its draws in the same order, which
        // predicts the first rock. Peers sharing a cursor get the same rock this way, so changing
        // the order or number of draws changes every later one.
        Obj probe;
        probe.rndCursor = c0;
        float scale = 0.6f + rndfObj(&probe, 0.8f);
        float tilt = rndfObj(&probe, 1) - 0.5f;
        int vyRoll = rndObj(&probe, 8), bounceRoll = rndObj(&probe, 2);
        int caveVy = 0, caveFlat = 0;
        // The cave draws twice more after the common four. The earlier velocity and bounce rolls
        // are still taken there although their values go unused, and that keeps the cursor in
        // step.
        if (k.stage == 3) caveVy = rndObj(&probe, 4), caveFlat = rndObj(&probe, 100);
        enter(e, EMITTER);
        run(e, 161);
        std::vector<Obj*> rocks = objectsOfKind(ROCK);
        ASSERT_EQ(rocks.size(), 3u) << "t = 1, 81 and 161";
        // Running the emitter does not step its rocks, so the first one still holds its spawn
        // values after 161 steps.
        Obj* r = rocks[0];
        EXPECT_EQ(r->spawnX, int(k.edgeX)) << "the screen edge behind its facing";
        EXPECT_FLOAT_EQ(r->x, k.edgeX);
        EXPECT_FLOAT_EQ(r->facing, k.rockFacing);
        EXPECT_FLOAT_EQ(r->vx, k.rockFacing * 6);
        EXPECT_NEAR(r->angle, tilt * float(M_PI) / 180, 1e-6);
        if (k.stage == 3) {
            EXPECT_FLOAT_EQ(r->vy, float(-13 - caveVy));
            // In the cave a roll of 0 to 39 gives a flat roller at scale 1, dropping the drawn
            // scale; 40 to 99 gives a bouncer at the drawn scale.
            EXPECT_EQ(r->aiStep, caveFlat < 40 ? 0 : 1);
            EXPECT_FLOAT_EQ(r->scale, caveFlat < 40 ? 1 : scale);
        } else {
            EXPECT_FLOAT_EQ(r->vy, float(-8 - vyRoll));
            EXPECT_EQ(r->aiStep, bounceRoll);
            EXPECT_FLOAT_EQ(r->scale, scale);
        }
        EXPECT_FLOAT_EQ(r->y, FLOOR_Y + 100) << "100 above the first ground below";
        EXPECT_EQ(r->coins, 0);
        EXPECT_FLOAT_EQ(r->damage, 12);
        EXPECT_FLOAT_EQ(r->baseDamage, 12);
        EXPECT_EQ(r->despawnMargin, 1000);
        EXPECT_EQ(r->despawnMarginY, 800);
        EXPECT_EQ(r->sprite->getZOrder(), 20);
        EXPECT_FLOAT_EQ(r->sprite->getAnchorPoint().x, 0.5f);
        int hurt = 0;
        for (const HitBox& b : proneAI) hurt += b.owner == r;
        EXPECT_EQ(hurt, 0) << "a rock cannot be hit";
        EXPECT_EQ(r->id[0], 'i') << "a local id";
        EXPECT_FALSE(r->replicated) << "never named to the peers";
        // The cursor wraps at 100. Three cave rocks take 18 draws, so a start at 95 would end at
        // 13; on the other stage they take 12.
        EXPECT_EQ(e->rndCursor, (c0 + 3 * (k.stage == 3 ? 6 : 4)) % 100) << "the same draws for every rock";
        for (Obj* o : rocks) removeObj(o);
        removeObj(e);
    }
}

// The check comes before the first rock is sent: in the cave the emitter is gone after one step
// with no rock made, while on stage 5 it stays and sends its first as usual.
TEST_F(CrawlersRocks, CaveEmitterStopsWhenTheBossBarShows) {
    struct Case { int stage; bool stays; };
    for (const Case& k : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(k.stage);
        currentStageID = k.stage;
        showBossBar(0, MAP_WIDTH);
        Obj* e = spawnObj("enemybildrock.png", 300, 600, EMITTER, 0, getNextID());
        enter(e, EMITTER);
        stepObj(e);
        EXPECT_EQ(bool(e->sprite), k.stays);
        EXPECT_EQ(objectsOfKind(ROCK).size(), k.stays ? 1u : 0u);
        for (Obj* o : objectsOfKind(ROCK)) removeObj(o);
        if (e->sprite) removeObj(e);
        imgBossBar[0]->setVisible(false);
    }
}

// ---- rolling rock ----

TEST_F(CrawlersRocks, RockRollsOnItsRimAndBouncesLosingATenth) {
    struct Case { int bounce; };
    for (const Case& k : {Case{1}, Case{0}}) {
        SCOPED_TRACE(k.bounce);
        Obj* r = spawnObj("enemybildrock.png", 200, 300, ROCK, 0, getNextID());
        r->side = true;
        r->scale = 2;
        r->facing = 1;
        r->vx = 6;
        r->vy = -10;
        r->aiStep = k.bounce;
        enter(r, ROCK);
        run(r, 200);
        // The rock's radius is 45 at scale 1, so at scale 2 its centre rests 90 above the floor.
        float rim = FLOOR_Y + 2 * 45;
        std::vector<float> bounces;
        for (const StepRecord& s : steps(r)) {
            EXPECT_GE(s.y, rim) << s.t;
            // The exact comparison works because a landing sets y to the rim itself. An upward
            // speed at that height marks a bounce, and a flat roller never shows one.
            if (s.y == rim && s.vy > 0) bounces.push_back(s.vy);
        }
        EXPECT_FLOAT_EQ(at(r, 10).x, 260);
        EXPECT_FLOAT_EQ(at(r, 10).rotation, 100);
        if (k.bounce) {
            ASSERT_GE(bounces.size(), 2u);
            // The rock starts down at 10 and gravity has brought it to 11 at the impact, so it
            // leaves at 9.9.
            EXPECT_FLOAT_EQ(at(r, 2).vy, 0.9f * 11) << "the first bounce";
            EXPECT_LT(bounces[1], bounces[0]);
        } else {
            EXPECT_TRUE(bounces.empty());
            EXPECT_FLOAT_EQ(steps(r).back().y, rim) << "it rolls flat";
        }
        removeObj(r);
    }
}

TEST_F(CrawlersRocks, RockHoldsOneLiveBoxThroughALongRoll) {
    Obj* r = spawnObj("enemybildrock.png", 200, 300, ROCK, 0, getNextID());
    r->side = true;
    r->scale = 1.5f;
    r->vx = 0.5f;
    enter(r, ROCK);
    int most = 0;
    // At 0.5 a step the rock moves about 1500 in 3000 steps, and boxes fall due on steps 1, 121
    // and so on to 2881, 25 in all. An expiry of 0 does not end them by time, so without the
    // removal of the old box they would pile up.
    for (int i = 0; i < 3000; ++i) {
        stepObj(r);
        most = std::max(most, liveAttackBoxes(r));
    }
    EXPECT_EQ(most, 1) << "renewed every 120 steps, the old box first removed";
    ASSERT_EQ(at(r, 1).attacks.size(), 1u);
    EXPECT_EQ(at(r, 1).attacks[0].halfWidth, 60);
    EXPECT_EQ(at(r, 1).attacks[0].expiry, 0) << "it stays with the rock";
    int freeSlots = 0;
    for (int i = 1; i < MAX_ATTACK; ++i) freeSlots += attack[i].owner == nullptr;
    // The loop skips slot 0 and looks at MAX_ATTACK - 1 slots; one belongs to the rock, which
    // leaves MAX_ATTACK - 2 free.
    EXPECT_EQ(freeSlots, MAX_ATTACK - 2);
}
