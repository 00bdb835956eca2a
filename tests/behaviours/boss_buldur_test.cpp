// Buldur on a flat floor: the chain and fist his brain swings (and hides while he
// attacks, the fist's box living on), the bat hunter on his first brain step and again
// once 420 steps have passed, the missile dodge and the decision table, the punch at
// each difficulty's wind-up, the leap's bound drawn anew every step, and the dive that
// a wall ends at once.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "engine/sprite.h"
#include <cmath>

// Fixture for Buldur in his brain state 1930, the punch 1932, the dive 1933 and the leap 1936. The
// brain swings the two parts, sends out the hunter and picks the attacks; the leap leads into the
// dive.
class Buldur : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    void TearDown() override {
        // The ratio is global and the punch test changes it, so it is put back even when a check
        // ends that test early.
        aiWarningRatio = 1;
        BehaviourWorld::TearDown();
    }
    Obj* buldur(float x = 500) {
        Obj* o = foe("bossbuldur", 1930, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->baseDamage = 20;
        o->isBoss = true;
        // Chain and fist are separate objects tied in both directions: partID leads from him to
        // them, linkedObj back to him. Slot 0 must be the chain and slot 1 the fist, as part() and
        // the tests read them in that order.
        for (int i = 0; i < 2; ++i) {
            Obj* p = spawnObj(i ? "bossbuldurfist.png" : "bossbuldurchain.png", int(x), FLOOR_Y, 1, 0,
                              o->id + formatText("part%d", i));
            p->scale = 2;
            p->linkedObj = o;
            o->partID[i] = p->id;
        }
        return o;
    }
    Obj* part(Obj* o, int i) { return getObj(o->partID[i]); }
};

// Stands for a draw whose value does not matter. It still has to be listed, since the draws are
// matched in order.
static bool any(int) { return true; }

TEST_F(Buldur, TheFistSwingsOnItsChainAndHurtsForItsWholeLife) {
    Obj* o = buldur(500);
    dummy->x = 3000; // ignored: beyond the camera's width
    enter(o, 1930);
    Obj* chain = part(o, 0);
    Obj* fist = part(o, 1);
    // Only the change is checked, so the test does not depend on the angle at which the fist
    // starts.
    float angle = fist->angle;
    run(o, 61);
    EXPECT_NEAR(fist->angle, angle + 61 * 0.07f, 1e-4);
    // The reach drifts slowly between 240 and 560. At 61 frames after spawning it is sin(0.7625) *
    // 160 + 400, about 510.
    float r = std::sin(float(frameCount - o->spawnFrame) / 80) * 160 + 400;
    // Placed from where he stood before the step's walk.
    EXPECT_NEAR(fist->x, o->prevX + o->facing * 100 + std::sin(fist->angle) * r, 1e-2);
    EXPECT_NEAR(fist->y, o->prevY + 2 * 160 + std::cos(fist->angle) * r, 1e-2);
    // The hand from which the chain hangs, scaled by his size of 2. It differs a little from the
    // point round which the fist circles.
    float hx = o->prevX + 2 * o->facing * 100, hy = o->prevY + 2 * 170;
    EXPECT_FLOAT_EQ(chain->x, hx);
    EXPECT_FLOAT_EQ(chain->y, hy);
    // The chain is stretched to span the gap from hand to fist: a distance of 248 would give a
    // scale of 2.
    EXPECT_NEAR(chain->sprite->getScaleY(), std::hypot(fist->x - hx, fist->y - hy) / 124, 1e-3);
    EXPECT_FLOAT_EQ(chain->sprite->getAnchorPoint().y, -0.05f);
    EXPECT_FLOAT_EQ(fist->damage, 20 * 0.6f);
    int boxes = 0;
    // The list holds everyone's boxes, so they are filtered by owner. Exactly one must remain: the
    // box of step 1 has run out when step 61 makes the next, and they do not pile up.
    for (const HitBox& b : attack)
        if (b.owner == fist) {
            ++boxes;
            EXPECT_EQ(b.halfWidth, 60);
            EXPECT_EQ(b.expiry, frameCount + 59) << "renewed at t = 61";
        }
    EXPECT_EQ(boxes, 1);
    // Into a punch: both parts hidden where the brain left them, the box still there.
    float fx = fist->x;
    // Only the brain moves the parts, so in any other state the fist stays put. Its box was
    // renewed at step 61 for 59 more frames and is still live five steps into the punch.
    enter(o, 1932);
    run(o, 5);
    EXPECT_FALSE(chain->sprite->isVisible());
    EXPECT_FALSE(fist->sprite->isVisible());
    EXPECT_FLOAT_EQ(fist->x, fx);
    boxes = 0;
    for (const HitBox& b : attack)
        if (b.owner == fist) ++boxes;
    EXPECT_EQ(boxes, 1);
}

TEST_F(Buldur, AHunterOnHisFirstStepAndANewOneEvery420Steps) {
    Obj* o = buldur(500);
    o->walkSpeed = 0; // the target stays beyond the camera's width
    dummy->x = 3000;
    enter(o, 1930);
    const StepRecord& first = stepObj(o);
    // The hunter's id is built from his own, so there is one at a time and a new one takes over
    // the same id.
    Obj* h = getObj(o->id + "bat");
    ASSERT_NE(h, nullptr) << "the first hunter comes on the first step";
    EXPECT_EQ(h->kind, 1915);
    EXPECT_FLOAT_EQ(h->x, 500) << "made before the step's walk";
    EXPECT_FLOAT_EQ(h->y, int(FLOOR_Y + 2 * 150));
    EXPECT_FLOAT_EQ(h->damage, 12);
    EXPECT_FLOAT_EQ(h->baseDamage, 12);
    EXPECT_TRUE(h->side);
    EXPECT_EQ(o->nextActionFrame, first.frame + 420);
    // These steps end on the deadline frame itself, at t = 421. The deadline has to be passed, so
    // the new hunter comes only with the next step.
    run(o, 420);
    EXPECT_EQ(getObj(o->id + "bat"), h) << "the same one until its time is up";
    const StepRecord& next = stepObj(o);
    EXPECT_EQ(next.t, 422);
    Obj* h2 = getObj(o->id + "bat");
    ASSERT_NE(h2, nullptr);
    EXPECT_NE(h2, h) << "a new hunter replaces the old";
    EXPECT_EQ(h->sprite, nullptr) << "the old one is gone";
    EXPECT_EQ(o->state, 1930) << "a target beyond the camera draws no attack";
}

TEST_F(Buldur, MissileDodgeLeaps) {
    Obj* o = buldur(500);
    dummy->x = 1550; // within the camera's width, beyond every rule
    playerMissile(850, FLOOR_Y + 60);
    // Sets up the draws so that the third one passes the dodge. The hunter comes on the same step
    // and spends two draws first; leaving them out would put the condition on the wrong draw.
    cueRolls(o, {any, any, [](int r) { return r < 5; }}); // the hunter's angle, his spot, the dodge
    enter(o, 1930);
    EXPECT_EQ(stepObj(o).state, 1936);
}

TEST_F(Buldur, DecisionTable) {
    // dx and dy are the target's offset from him, rolls the conditions on the draws in the order
    // he makes them, and state where the step must end.
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    // Close by, a first draw below 13 punches; failing that, a second below 3 dives. Farther off
    // he may dive or leap, but a target 400 up is beyond the dive, so the leap takes the first
    // draw there. When all fail he stays in his brain state.
    const Case cases[] = {
        {300, 50, {[](int r) { return r < 13; }}, 1932},
        {300, 50, {[](int r) { return r >= 13; }, [](int r) { return r < 3; }}, 1933},
        {600, 250, {[](int r) { return r < 3; }}, 1933},
        {600, 400, {[](int r) { return r < 2; }}, 1936},
        {600, 250, {[](int r) { return r >= 3; }, [](int r) { return r < 2; }}, 1936},
        {600, 400, {[](int r) { return r >= 2; }}, 1930},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " " + std::to_string(k.state));
        Obj* o = buldur(500);
        o->walkSpeed = 0;
        // A hunter due on this step would spend draws of its own and shift all those listed.
        o->nextActionFrame = frameCount + 1000; // no hunter draw
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        EXPECT_EQ(stateAfterCuedStep(o, 1930, 1, k.rolls), k.state);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Buldur, PunchAtEachWindUp) {
    for (float ratio : {1.0f, 0.66f, 0.4f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        // The product is cut to a whole number: 0.66 gives 19 from 19.8, so the three wind-ups are
        // 30, 19 and 12. All later steps of the punch are counted from the wind-up's end.
        int wu = int(ratio * 30);
        Obj* o = buldur(500);
        enter(o, 1932);
        run(o, wu + 20);
        const StepRecord& s1 = at(o, 1);
        EXPECT_TRUE(s1.played("bossbuldurattack0.mp3") || s1.played("bossbuldurattack1.mp3"));
        // Counted from step 1, this reaches step wu + 11, one past the blow, so he cannot be hurt
        // before it lands.
        EXPECT_EQ(s1.invulnUntil, s1.frame + wu + 10);
        EXPECT_EQ(s1.picture, "bossbuldurattack0.png");
        EXPECT_FLOAT_EQ(at(o, 1).rotation, -2);
        // The tremble flips every two steps: t = 1 gives -2 and t = 2 gives 2.
        EXPECT_FLOAT_EQ(at(o, 2).rotation, 2 * (2 % 4 < 2 ? -1 : 1));
        EXPECT_EQ(at(o, wu).picture, "bossbuldurattack1.png");
        EXPECT_EQ(at(o, wu + 5).picture, "bossbuldurattack2.png");
        const StepRecord& hit = at(o, wu + 10);
        EXPECT_EQ(hit.picture, "bossbuldurattack3.png");
        EXPECT_TRUE(hit.played("swoosh1.mp3"));
        ASSERT_EQ(hit.attacks.size(), 1u);
        EXPECT_EQ(hit.attacks[0].offsetX, 160);
        EXPECT_EQ(hit.attacks[0].offsetY, 120);
        // The blow is there for one step only; the ten steps that follow are recovery.
        EXPECT_TRUE(at(o, wu + 11).attacks.empty());
        EXPECT_EQ(at(o, wu + 19).state, 1932);
        EXPECT_EQ(at(o, wu + 20).state, 1930);
        removeObj(o);
    }
}

TEST_F(Buldur, TheLeapEndsAtTheFirstStepPastTheBoundItDraws) {
    for (int start : {0, 17, 55}) {
        SCOPED_TRACE(start);
        Obj* o = buldur(500);
        // Different starting points in the shared draws give different runs of bounds, and so
        // leaps of different length.
        o->rndCursor = start;
        enter(o, 1936);
        int expected = 0;
        for (int t = 1; t <= 80 && !expected; ++t) {
            // Must be peeked before every step, as each one draws a fresh bound from 30 to 69. The
            // leap can end at step 31 at the earliest, and step 70 is past any bound, so it always
            // ends there at the latest.
            int bound = peek(o, 40) + 30;
            const StepRecord& r = stepObj(o);
            if (t > bound) expected = t;
            // The leap does not return to the brain state but goes straight into the dive.
            EXPECT_EQ(r.state, t > bound ? 1933 : 1936) << t;
        }
        EXPECT_GE(expected, 31);
        EXPECT_LE(expected, 70);
        EXPECT_FLOAT_EQ(at(o, 1).y, FLOOR_Y + 8) << "it rises fast";
        EXPECT_FLOAT_EQ(at(o, 6).vy, 18);
        EXPECT_FLOAT_EQ(at(o, 7).vy, 17) << "then sinks slowly";
        EXPECT_FLOAT_EQ(at(o, 1).x, 500) << "no motion across";
        removeObj(o);
    }
}

TEST_F(Buldur, DiveInTheOpenAndIntoAWall) {
    int wu = 15;
    {
        Obj* o = buldur(500);
        o->facing = 1;
        // Starting high up shows that the dive does not sink: he is still at this height at step
        // 54, and only the fall that follows brings him down.
        o->y = FLOOR_Y + 300; // in the air: it keeps its height
        enter(o, 1933);
        run(o, 10);
        EXPECT_EQ(o->hitFreeze, 15);
        run(o, wu + 30);
        const StepRecord& s1 = at(o, 1);
        EXPECT_TRUE(s1.played("bossbuldurcharge.mp3"));
        EXPECT_EQ(s1.picture, "bossbuldurcharge0.png");
        // This covers him up to step 23, three steps past the blow at step 20.
        EXPECT_EQ(s1.invulnUntil, s1.frame + wu + 7);
        EXPECT_FLOAT_EQ(at(o, wu).x, 500) << "still while it winds up";
        EXPECT_EQ(at(o, wu).picture, "bossbuldurcharge1.png");
        const StepRecord& hit = at(o, wu + 5);
        EXPECT_EQ(hit.picture, "bossbuldurcharge2.png");
        ASSERT_EQ(hit.attacks.size(), 1u);
        EXPECT_EQ(hit.attacks[0].expiry, hit.frame + 30);
        // The first step after the wind-up moves him, 20 a step.
        EXPECT_FLOAT_EQ(at(o, wu + 1).x, 520);
        EXPECT_FLOAT_EQ(at(o, wu + 39).y, FLOOR_Y + 300);
        EXPECT_EQ(at(o, wu + 39).state, 1933);
        EXPECT_EQ(at(o, wu + 40).state, OBJSTATE_FALL);
        removeObj(o);
    }
    {
        // A wall whose near edge is 60 ahead of him. He reaches 520 and 540 on steps 16 and 17;
        // step 18 would take him to 560, so he stops at 540 and falls at once, long before the
        // dive's usual end at step 55.
        paintMap(560, FLOOR_Y, 40, 400, CELL_SOLID);
        Obj* o = buldur(500);
        o->facing = 1;
        enter(o, 1933);
        const StepRecord* r = runUntilLeaves(o, 100);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->t, wu + 3) << "the step into the wall";
        EXPECT_EQ(r->state, OBJSTATE_FALL);
        EXPECT_FLOAT_EQ(r->x, 540);
    }
}
