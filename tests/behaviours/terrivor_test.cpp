// The tunnelling terrivor: the rising intro with its rider and segments, the path log
// the segments follow, roaming and diving, the choice and the burrow leaps, the hurt
// step, broken and regrown segments with the drain onto the head, and the rider; then
// the boss released in the cave by its spawner.
#include "boss_stage.h"
#include "hazard_world.h"
#include "behaviours/shared.h"
#include "core/hitboxes.h"
#include <cmath>
#include <set>

namespace {

// The same numbers serve as object kinds and as states: SEGMENT is passed to spawnObj as a kind
// and to enter as a state.
enum {
    HEAD = 1534,
    SEGMENT = 1535,
    INTRO = 1536,
    HURT = 1538,
    BROKEN = 1539,
    BURROW = 1540,
    BACKTOROAM = 1541,
    CHOICE = 1542,
    RIDER = 1555,
};

} // namespace

// Fixture with one head standing at (500, 100) and no body. Tests put an object into a state with
// enter, advance it with stepObj, run or runUntilLeaves, and read back the StepRecord of step t
// with at, t counting from 1. The path lives in the head's partMap, so a segment test can lay a
// path by hand without moving the head.
class Terrivor : public HazardWorld {
protected:
    Obj* head = nullptr;
    // Several expectations are worked from these values: the 200 hp from which segment damage is
    // drained, the base damage of 15 that intro segments inherit, and the start at y 100 for the
    // rise.
    void SetUp() override {
        HazardWorld::SetUp();
        head = foe("bossterrivor", HEAD, 500);
        head->y = 100;
        head->spawnY = 100;
        head->scale = 1;
        head->deathState = OBJSTATE_EXPLODE_DEATH;
        head->hurtState = HURT;
        head->baseDamage = 15;
        head->hp = head->maxHp = 200;
        head->isBoss = true;
    }
    // Path points 1..count of the head, point i at (1000 + i, 2000 + i) with angle i / 100.
    void logPath(int count) {
        // Cases share one head, so points of a longer earlier path must go. Otherwise the 3-point
        // case would still find points 4 to 43 of the case before it.
        head->partMap.clear();
        for (int i = 1; i <= count; ++i) {
            head->partMap[formatText("x%d", i)] = float(1000 + i);
            head->partMap[formatText("y%d", i)] = float(2000 + i);
            head->partMap[formatText("rot%d", i)] = float(i) / 100;
        }
        // On the head aiStep2 is the index of the newest path point and it wraps at 100. On a
        // segment the same field is its place in the chain.
        head->aiStep2 = count % 100;
    }
    // Builds segment n as the intro would leave it: its id is the head's id plus "tail" and n,
    // partID[0] leads back to the head, and hp 2 means whole. Number 7 is the tail and gets no box
    // that can be hit.
    Obj* segment(int n, float x = 300, float y = 300) {
        Obj* s = spawnObj("bossterrivorbody0.png", int(x), int(y), SEGMENT, 0, formatText("%stail%d", head->id.c_str(), n));
        s->aiStep2 = n;
        s->partID[0] = head->id;
        s->side = true;
        s->hp = 2;
        s->deathState = BROKEN;
        if (n < 7) addProne(s, 0, 0, 60, 45);
        return s;
    }
};

// ---- intro ----

TEST_F(Terrivor, IntroRisesInvulnerableAndMakesItsRiderAndSegments) {
    std::string hid = head->id;
    // Takes the id that the intro will want for its third segment, so the intro has to clear it
    // away first.
    Obj* stale = spawnObj("bossterrivorbody0.png", 0, 0, SEGMENT, 0, hid + "tail3");
    // A scale other than 1 shows that segment sizes are multiplied by the head's scale: segment 3
    // comes out at 2 * 1.55 = 3.1.
    head->scale = 2;
    enter(head, INTRO);
    const StepRecord* end = runUntilLeaves(head, 300);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 241);
    EXPECT_EQ(end->state, HEAD);
    const StepRecord& first = at(head, 1);
    EXPECT_TRUE(first.played("bossterrivorintro.mp3"));
    ASSERT_EQ(first.hurtBoxes.size(), 1u) << "one body box in place of its set-up's";
    EXPECT_EQ(first.hurtBoxes[0].halfWidth, 120);
    EXPECT_EQ(first.hurtBoxes[0].halfHeight, 106);
    EXPECT_FLOAT_EQ(first.anchorY, 0.4f);
    EXPECT_FLOAT_EQ(head->spriteAnchorY, 0.4f);
    EXPECT_EQ(head->hitInvuln, 120);
    EXPECT_EQ(head->sprite->getZOrder(), 21);
    EXPECT_FLOAT_EQ(at(head, 100).y, 200) << "one unit a step";
    // The protection is renewed on each step, so it never lapses during the rise and still covers
    // the first frames after it.
    for (const StepRecord& r : steps(head)) EXPECT_EQ(r.invulnUntil, r.frame + 30);
    // The pictures run 0 1 2 3 4 3 2 1, six steps each. Step 30 is slot 30 / 6 = 5, which shows
    // picture 3, and step 48 is slot 8, which starts the cycle again at 0.
    struct Pic { int t, k; };
    for (const Pic& p : {Pic{1, 0}, Pic{6, 1}, Pic{24, 4}, Pic{30, 3}, Pic{42, 1}, Pic{48, 0}})
        EXPECT_EQ(at(head, p.t).picture, formatText("bossterrivor%d.png", p.k)) << p.t;
    // The rise is 240 units at one unit a step, so 30 points are logged. Segments need this path
    // to have something to follow when roaming starts.
    EXPECT_EQ(head->aiStep2, 240 / 8) << "a path point every 8 units risen";

    Obj* rider = getObj(hid + "boy");
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->kind, RIDER);
    EXPECT_EQ(rider->spawnY, 740);
    EXPECT_FLOAT_EQ(rider->sprite->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(rider->sprite->getScaleY(), 3);
    EXPECT_TRUE(rider->side);

    EXPECT_FALSE(stale->sprite) << "an older segment under the same id goes";
    EXPECT_EQ(logCount("remove existing tail " + hid + "tail3"), 1);
    // Entry 0 only fills the array, as segments are numbered from 1.
    const float size[] = {0, 1.2f, 1.4f, 1.55f, 1.4f, 1.2f, 1.0f, 1.2f};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        Obj* s = getObj(formatText("%stail%d", hid.c_str(), n));
        ASSERT_TRUE(s);
        EXPECT_EQ(logCount(formatText("tailID %stail%d", hid.c_str(), n)), 1);
        EXPECT_EQ(s->kind, SEGMENT);
        EXPECT_EQ(s->spawnY, -200) << "below the screen";
        EXPECT_FLOAT_EQ(s->scale, 2 * size[n]);
        EXPECT_EQ(s->aiStep2, n);
        EXPECT_EQ(s->partID[0], hid);
        EXPECT_FLOAT_EQ(s->damage, 15);
        EXPECT_EQ(s->deathState, BROKEN);
        EXPECT_EQ(s->hurtState, 0);
        EXPECT_FLOAT_EQ(s->hp, 2);
        EXPECT_EQ(s->despawnMargin, 2000);
        int boxes = 0;
        // proneAI holds the boxes of all objects, so the segment's own are counted by owner.
        for (const HitBox& b : proneAI) boxes += b.owner == s;
        EXPECT_EQ(boxes, n < 7 ? 1 : 0) << "the tail can never be hit";
        EXPECT_EQ(s->sprite->getTextureName(), n == 7 ? "bossterrivortail0.png" : "bossterrivorbody0.png");
    }
}

// ---- the path and the segments ----

TEST_F(Terrivor, SegmentFollowsThePoint6nBehindOnceThereIsOne) {
    // k is the point expected, the newest index minus 6n. Segment 2 with 40 points takes 40 - 12 =
    // 28. With 12 points it would take point 0, which has no entry, so it waits. Segment 1 with 3
    // points gives 3 - 6 = -3, which wraps to 97.
    struct Case { int n, points; bool follows; int k; };
    for (const Case& c : {Case{2, 12, false, 0}, Case{2, 13, true, 1}, Case{2, 40, true, 28}, Case{7, 42, false, 0},
                          Case{7, 43, true, 1}, Case{1, 3, true, 97}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.points);
        logPath(c.points);
        // Stands in for a path that has already gone round its 100 slots, where point 97 is older
        // than points 1 to 3.
        if (c.k == 97) head->partMap["x97"] = 1097, head->partMap["y97"] = 2097, head->partMap["rot97"] = 0.97f;
        Obj* s = segment(c.n, 300, 300);
        enter(s, SEGMENT);
        stepObj(s);
        if (c.follows) {
            // The segment covers half the remaining distance in a step. For point 28 that is x =
            // 300 + (1028 - 300) * 0.5 = 664. The angle is not eased but taken over whole.
            EXPECT_FLOAT_EQ(s->x, 300 + (1000 + c.k - 300) * 0.5f);
            EXPECT_FLOAT_EQ(s->y, 300 + (2000 + c.k - 300) * 0.5f);
            EXPECT_FLOAT_EQ(s->angle, float(c.k) / 100);
            // The angle field is in radians while the recorded sprite rotation is in degrees.
            EXPECT_FLOAT_EQ(steps(s).back().rotation, float(c.k) / 100 * 180 / float(M_PI));
        } else {
            EXPECT_FLOAT_EQ(s->x, 300) << "no entry yet: it stays where it was made";
            EXPECT_FLOAT_EQ(s->y, 300);
        }
        // The next case may use the same n and therefore the same id, so this segment has to go
        // first.
        removeObj(s);
    }
}

TEST_F(Terrivor, WholeBodySegmentsTouchTheTailDoesNot) {
    for (int n : {1, 6, 7}) {
        SCOPED_TRACE(n);
        Obj* s = segment(n);
        s->scale = 2;
        enter(s, SEGMENT);
        // The first attack box expires 119 frames after step 1. Step 121 is 120 frames after it,
        // so a box found there must be a renewed one, and a count of one shows that boxes do not
        // pile up.
        run(s, 121);
        if (n < 7) {
            ASSERT_EQ(at(s, 1).attacks.size(), 1u);
            EXPECT_EQ(at(s, 1).attacks[0].halfWidth, 60);
            EXPECT_EQ(at(s, 1).attacks[0].expiry, at(s, 1).frame + 119);
            EXPECT_EQ(at(s, 121).attacks.size(), 1u);
        } else {
            EXPECT_TRUE(at(s, 1).attacks.empty());
        }
        removeObj(s);
    }
}

TEST_F(Terrivor, SegmentDamageIsHalvedOntoTheHeadAndItsDeathExplodesThem) {
    Obj* s = segment(3);
    enter(s, SEGMENT);
    // Sets the damage directly in place of a hit. The segment passes half of it to the head, 30 /
    // 2 = 15, and zeroes the field so that the next step does not drain the head again.
    s->lastDamage = 30;
    stepObj(s);
    EXPECT_FLOAT_EQ(head->hp, 200 - 15);
    EXPECT_FLOAT_EQ(s->lastDamage, 0);
    stepObj(s);
    EXPECT_FLOAT_EQ(head->hp, 185) << "taken once";

    head->hp = 10;
    // Half of 24 is 12, more than the 10 hp left, so the head's hp stops at 0 instead of going to
    // -2. The segment goes into its explosion in the same step.
    s->lastDamage = 24;
    const StepRecord& r = stepObj(s);
    EXPECT_FLOAT_EQ(head->hp, 0);
    EXPECT_EQ(r.state, OBJSTATE_EXPLODE_LONG);
    EXPECT_EQ(s->sprite->getZOrder(), 30);

    // The head, never hit itself, dies of the drain.
    enter(head, HEAD);
    // No hit has sent the head to its deathState, so the roaming state itself has to notice that
    // hp is 0.
    EXPECT_EQ(stepObj(head).state, OBJSTATE_EXPLODE_DEATH);
}

TEST_F(Terrivor, BrokenSegmentShowsTheBoneUntilItDipsBelowTheScreen) {
    Obj* s = segment(2, 300, 300);
    int cursor = s->rndCursor;
    s->hp = 0;
    // The broken state lasts one step and hands back to SEGMENT. From then on the hp tells the two
    // forms apart: 1 is bare bone, 2 is whole.
    enter(s, BROKEN);
    const StepRecord& r = stepObj(s);
    EXPECT_EQ(r.picture, "bossterrivorbone0.png");
    EXPECT_EQ(r.state, SEGMENT);
    EXPECT_FLOAT_EQ(s->hp, 1);
    EXPECT_TRUE(r.hurtBoxes.empty());
    EXPECT_TRUE(r.attacks.empty());
    EXPECT_EQ(objectsOfKind(1114).size(), 6u) << "three times two chips";
    // Six chips with three draws each move the cursor by 18, and it wraps at 100.
    EXPECT_EQ(s->rndCursor, (cursor + 18) % 100) << "x, y and angle of each chip";

    // Drops the record of the breaking step, so the checks below cover only the steps spent as
    // bone.
    history[s].clear();
    run(s, 130);
    EXPECT_EQ(steps(s).back().picture, "bossterrivorbone0.png");
    EXPECT_TRUE(steps(s).back().hurtBoxes.empty()) << "it cannot be hit until it regrows";
    for (const StepRecord& k : steps(s)) EXPECT_TRUE(k.attacks.empty());
    // The head has logged no path here, so the segment stays where it is put and one step below y
    // 0 is enough to regrow it.
    s->y = -10;
    const StepRecord& grown = stepObj(s);
    EXPECT_EQ(grown.picture, "bossterrivorbody0.png");
    EXPECT_FLOAT_EQ(s->hp, 2);
    EXPECT_EQ(grown.hurtBoxes.size(), 1u);
}

// ---- head: roaming, diving, the choice, the burrow leaps, the hurt step ----

TEST_F(Terrivor, RoamsTowardDrawnPointsThenChooses) {
    head->angle = 0;
    // Reads ahead in the random table from the current cursor: offset 0 is the draw for the first
    // point, offset 1 the draw for the second.
    int first = drawFrom(head->rndCursor, 0, 700), second = drawFrom(head->rndCursor, 1, 300);
    enter(head, HEAD);
    int n = frameCount; // the phase begins the step before the first
    const StepRecord* end = runUntilLeaves(head, 500);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->frame, n + 421);
    EXPECT_EQ(end->state, CHOICE);
    const StepRecord& r1 = at(head, 1);
    // Read after the run has ended, so this is the second point and not the one the head set out
    // for.
    EXPECT_FLOAT_EQ(head->destX, 400 + float(second));
    EXPECT_FLOAT_EQ(head->destY, 370 + 400);
    EXPECT_EQ(r1.attacks.size(), 1u);
    EXPECT_EQ(r1.attacks[0].expiry, r1.frame + 119);
    EXPECT_EQ(at(head, 121).attacks.size(), 1u);
    // The inner division is between integers, so the speed holds for 40 frames and then jumps. At
    // frame 80 it is sin(2) * 3 + 13, about 15.7, and it stays between 10 and 16.
    float speed = std::sin(float(r1.frame / 40)) * 3 + 13;
    EXPECT_NEAR(std::hypot(r1.x - 500, r1.y - 100), speed, 1e-3);
    // Angle 0 points up and positive angles turn to the right. The sign therefore depends on
    // whether the first point, at x 200 plus the draw, lies right of the head at x 500. One step
    // turns it about 2.3 degrees.
    EXPECT_NEAR(at(head, 1).rotation, 0.04f * 180 / float(M_PI) * (200 + first > 500 ? 1 : -1), 1e-3)
        << "it turns 0.04 toward its first point";
    EXPECT_GT(head->aiStep2, 10) << "points logged as it moves";
}

TEST_F(Terrivor, CoopRoamsAtAConstant13AndAlwaysBurrows) {
    isMultiPlayer = true;
    enter(head, HEAD);
    run(head, 3);
    // Without the sine term the distance between two steps is the same at any frame.
    EXPECT_NEAR(std::hypot(at(head, 3).x - at(head, 2).x, at(head, 3).y - at(head, 2).y), 13, 1e-3);
    struct Case { bool multi; std::initializer_list<int> roll; int state; };
    // Alone, a roll of 60 burrows and -60 returns to HEAD. With several players the same -60 still
    // burrows. cursorFor places the cursor where the table yields the wanted roll.
    for (const Case& c : {Case{false, {60}, BURROW}, Case{false, {-60}, HEAD}, Case{true, {-60}, BURROW}}) {
        SCOPED_TRACE(c.state);
        isMultiPlayer = c.multi;
        head->angle = float(M_PI / 2);
        head->speed = 10;
        head->rndCursor = cursorFor(c.roll);
        int cursor = head->rndCursor;
        enter(head, CHOICE);
        const StepRecord& r = stepObj(head);
        EXPECT_EQ(r.state, c.state);
        // Both outcomes leave step 2 and a fresh phase start, so when the roll leads back to HEAD
        // the head dives instead of roaming again.
        EXPECT_EQ(head->aiStep, 2);
        EXPECT_EQ(head->nextActionFrame, r.frame);
        EXPECT_EQ(head->rndCursor, (cursor + 1) % 100) << "the roll is always drawn";
        EXPECT_TRUE(r.messages.empty()) << "a local change";
        if (c.state == BURROW) {
            // The leap starts with the roaming motion: sin(pi / 2) * 10 is 10 along x.
            EXPECT_FLOAT_EQ(head->vx, 10);
        }
    }
}

TEST_F(Terrivor, DivesAtTheTargetThenGoesBackToRoaming) {
    dummy->x = 800;
    head->aiStep = 2;
    // Step 2 is the dive. Its phase is made to start on the first step run, from which both the 90
    // steps of aiming and the end at 241 are counted.
    head->nextActionFrame = frameCount + 1;
    enter(head, HEAD);
    run(head, 90);
    EXPECT_FLOAT_EQ(head->destX, 800);
    EXPECT_FLOAT_EQ(head->destY, 0) << "the bottom edge of the screen";
    // Moves the target after the aiming time, so a head that still tracked it would show 100
    // below.
    dummy->x = 100;
    run(head, 10);
    EXPECT_FLOAT_EQ(head->destX, 800) << "the aim is fixed after 90 steps";
    const StepRecord* end = runUntilLeaves(head, 300);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->frame, head->nextActionFrame + 241);
    EXPECT_EQ(end->state, BACKTOROAM);
    // The same stepped sine as in roaming, but around 18, so the dive moves at 15 to 21 a step.
    float s = std::sin(float(at(head, 50).frame / 40)) * 3 + 18;
    EXPECT_NEAR(std::hypot(at(head, 50).x - at(head, 49).x, at(head, 50).y - at(head, 49).y), s, 1e-3);
    enter(head, BACKTOROAM);
    const StepRecord& r = stepObj(head);
    EXPECT_EQ(r.state, HEAD);
    EXPECT_EQ(head->aiStep, 1);
    EXPECT_EQ(head->nextActionFrame, r.frame);
}

TEST_F(Terrivor, BurrowLeapsTowardTheTargetUntilItsTimerPassesOutOfSight) {
    dummy->x = 900;
    head->y = 300;
    head->vx = 3;
    head->vy = 5;
    int timer = 300 + drawFrom(head->rndCursor, 0, 240);
    head->aiStep = 2; // as the choice leaves it
    // The leaps last at least 300 steps and leave this start frame alone, so the dive's 241 steps
    // have run out by the time the head returns to HEAD. The last check of this test rests on
    // that.
    head->nextActionFrame = frameCount;
    enter(head, BURROW);
    const StepRecord* end = runUntilLeaves(head, 1000);
    ASSERT_TRUE(end);
    const StepRecord& first = at(head, 1);
    EXPECT_TRUE(first.played("bossterrivorburrow.mp3"));
    EXPECT_EQ(head->aiTimer, first.frame + timer);
    // Gravity takes 0.4 a step, and the rotation comes from the velocity after that: atan2(3, 4.6)
    // is about 33 degrees.
    EXPECT_FLOAT_EQ(first.vy, 5 - 0.4f);
    EXPECT_NEAR(first.rotation, std::atan2(3.0f, 4.6f) * 180 / float(M_PI), 1e-3) << "along its motion";
    int leaps = 0;
    for (const StepRecord& r : steps(head))
        if (r.vy == 30) {
            // A vertical speed of exactly 30 marks the step on which a new leap begins, since
            // gravity lowers it on the steps after.
            leaps += 1;
            EXPECT_TRUE(r.played("bossterrivorburrow.mp3"));
            EXPECT_FLOAT_EQ(r.vx, r.x < 900 ? 8 : -8);
        }
    EXPECT_GE(leaps, 2);
    // Both conditions are needed to leave: the timer has passed and the head is below the bottom
    // edge. A timer that runs out in mid-air does not cut the leap short.
    EXPECT_GT(end->frame, head->aiTimer);
    EXPECT_LT(end->y, 0);
    EXPECT_EQ(end->state, HEAD);
    // The intro logs a point every 8 units, but a leap logs one a step, so the index is the step
    // count wrapped at 100.
    EXPECT_EQ(head->aiStep2, int(steps(head).size()) % 100) << "a point on every step";
    // The old dive phase is long over: its first brain step goes back to roaming.
    history[head].clear();
    EXPECT_EQ(stepObj(head).state, BACKTOROAM);
}

TEST_F(Terrivor, HurtStepKnocksBackInSinglePlayAndEndsALeap) {
    struct Case { bool multi; float vx; };
    for (const Case& c : {Case{false, -10}, Case{true, 0}}) {
        SCOPED_TRACE(c.multi);
        isMultiPlayer = c.multi;
        head->facing = 1;
        head->angle = 0;
        head->vx = head->vy = 0;
        int roll = drawFrom(head->rndCursor, 0, 3);
        enter(head, HURT);
        const StepRecord& r = stepObj(head);
        EXPECT_TRUE(r.played(formatText("bossterrivorhurt%d.mp3", roll)));
        EXPECT_EQ(r.state, HEAD);
        // Facing 1 at angle 0, the head is thrown back by 10 and up by 10. With several players
        // its velocity is left at zero.
        EXPECT_FLOAT_EQ(head->vx, c.vx);
        EXPECT_FLOAT_EQ(head->vy, c.multi ? 0 : 10);
        EXPECT_EQ(head->invulnUntil, r.frame + 5);
    }
}

// ---- rider ----

TEST_F(Terrivor, RiderHangsFromTheTopPacesAndThrowsBlobFans) {
    Obj* rider = spawnObj("bossterrivorboy0.png", 1090, 740, RIDER, 0, "boy");
    rider->side = true;
    rider->baseDamage = 7;
    rider->targetID = "dummy";
    enter(rider, RIDER);
    // Long enough to take in the third fan at step 479.
    run(rider, 480);
    const StepRecord& r1 = at(rider, 1);
    EXPECT_FLOAT_EQ(r1.y, 740);
    EXPECT_FLOAT_EQ(r1.rotation, 180);
    EXPECT_FLOAT_EQ(r1.anchorY, 0.1f);
    // From 1090 at 3 a step it reaches 1102 on step 4, and step 5 goes back to 1099.
    EXPECT_FLOAT_EQ(at(rider, 4).x, 1102) << "3 a step, then it turns past the edge";
    EXPECT_FLOAT_EQ(at(rider, 5).x, 1099);
    EXPECT_EQ(at(rider, 17).picture, "bossterrivorboy2.png");
    size_t blobs = 0;
    std::vector<Obj*> thrown = objectsOfKind(KIND_BULLET);
    ASSERT_GE(thrown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Angle pi points straight down, so the three blobs leave at pi - 0.5, pi and pi + 0.5.
        EXPECT_NEAR(thrown[size_t(i)]->angle, float(M_PI) - 0.5f + 0.5f * float(i), 1e-4) << "down and to both sides";
        EXPECT_EQ(thrown[size_t(i)]->spawnY, 740 - 100);
    }
    for (Obj* b : thrown) {
        blobs += 1;
        EXPECT_FLOAT_EQ(b->speed, 30);
        EXPECT_FLOAT_EQ(b->damage, 7);
        EXPECT_EQ(b->hitInvuln, 120);
        EXPECT_TRUE(b->side);
    }
    EXPECT_EQ(blobs, 9u) << "fans at t 319, 440 and 479, none before 300";
    // A stage clear frame that is set ends the rider, whose own hp plays no part here.
    stageClearFrame = 5;
    EXPECT_EQ(stepObj(rider).state, OBJSTATE_EXPLODE_DEATH);
}

TEST_F(Terrivor, ChipFallsSpinningAndPuffsWhereItLands) {
    Obj* c = spawnObj("fxwood1.png", 500, 400, 1543, 0, getNextID());
    c->vx = 2;
    c->vy = 3;
    enter(c, 1543);
    const StepRecord* end = runUntilLeaves(c, 300);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->removed);
    EXPECT_NEAR(at(c, 1).x, 502, 1e-4);
    // Gravity is taken off before the drag is applied: (3 - 0.1) * 0.99 = 2.871. The other order
    // would give 2.87.
    EXPECT_NEAR(at(c, 1).vy, (3 - 0.1f) * 0.99f, 1e-4);
    EXPECT_FLOAT_EQ(at(c, 5).rotation, 100);
    EXPECT_LT(end->y, FLOOR_Y);
    std::vector<Obj*> puffs = objectsOfKind(1108);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->sprite->getTextureName(), "fxsmokeyellow.png");

    Obj* away = spawnObj("fxwood1.png", 5, 400, 1543, 0, getNextID());
    // One step takes it from x 5 to -5. It is removed there without a puff, so the count below
    // stays at the one from the first chip.
    away->vx = -10;
    enter(away, 1543);
    EXPECT_TRUE(stepObj(away).removed) << "gone past the camera's left edge";
    EXPECT_EQ(objectsOfKind(1108).size(), 1u);
}

// ---- in the cave, released by its spawner with its real set-up ----

class TerrivorInTheCave : public BossStageTest {
protected:
    Obj* release() { return releaseKind(HEAD, 686, 1684); }
};

TEST_F(TerrivorInTheCave, RisesRoamsAndDiesOfItsSegmentsDrain) {
    enterStage(3);
    keepHeroUp();
    Obj* head = release();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->state, INTRO);
    EXPECT_TRUE(isBossBarShown());
    std::set<int> seen;
    // The hero is kept up before each step so that the fight goes on for the whole run. The loop
    // stops early if the head loses its sprite, which the check after it reports.
    for (int i = 0; i < 1500 && head->sprite; ++i) {
        keepHeroUp();
        steps(1);
        seen.insert(head->state);
    }
    ASSERT_TRUE(head->sprite);
    EXPECT_TRUE(seen.count(HEAD));
    EXPECT_TRUE(seen.count(BURROW) || seen.count(CHOICE)) << "a roaming phase ended";
    for (int s : seen) EXPECT_TRUE(s == INTRO || s == HEAD || s == CHOICE || s == BURROW || s == BACKTOROAM || s == HURT) << s;
    Obj* rider = getObj(head->id + "boy");
    ASSERT_TRUE(rider && rider->sprite);
    EXPECT_FLOAT_EQ(rider->y, cameraY + cameraHeight);
    std::vector<Obj*> segs;
    for (int n = 1; n <= 7; ++n) {
        Obj* s = getObj(formatText("%stail%d", head->id.c_str(), n));
        ASSERT_TRUE(s && s->sprite) << n;
        segs.push_back(s);
    }
    // Each piece trails the one before it along the logged path.
    for (size_t n = 1; n < segs.size(); ++n)
        EXPECT_LT(std::hypot(segs[n]->x - segs[n - 1]->x, segs[n]->y - segs[n - 1]->y), 300) << n;
    EXPECT_LT(std::hypot(segs[0]->x - head->x, segs[0]->y - head->y), 300);

    // Only half reaches the head, so twice its hp plus 10 drains 5 more than it has left.
    segs[2]->lastDamage = head->hp * 2 + 10;
    steps(1);
    EXPECT_FLOAT_EQ(head->hp, 0);
    EXPECT_EQ(segs[2]->state, OBJSTATE_EXPLODE_LONG);
    steps(5); // the boss's death also sends its side into their death states once
    EXPECT_EQ(head->state, OBJSTATE_EXPLODE_DEATH) << "it dies of the drain though never hit";
    for (Obj* s : segs) {
        ASSERT_TRUE(s->sprite);
        EXPECT_EQ(s->state, OBJSTATE_EXPLODE_LONG);
    }
}
