// The sea's flyers stepped in a world with a flat floor: the flight set-up, steering and
// drift of each kind, the crab's blob and the banshee's flame, the buugul's spear, the
// vulprawn's sweeper and when it holds it back, the banshee's lurking and the hurt flight.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

// Drives five kinds of flyer through the same flight checks, with the numbers in which they differ
// held in one table, and then tests the attacks, lurking and hurt flight that belong to single
// kinds. Objects are placed first and given a state with enter, so a test can change fields in
// between. Expected aims and pictures are worked out from the recorded step or from draws peeked
// before it. The history is cleared when a state begins anew and its steps are to be looked up by
// number again.
struct Kind {
    const char* prefix;
    int kind;
    float lift, drag, swing, base;
    bool contact;  // thin contact box, hurt box grown (+20, +30, +20), margins 100
};

// The flight speed is swing x sin(t / 20) + base, so the crab varies between 2 and 6 and the
// hunter between 4 and 10. Lift is the height above the target that is steered for, and drag the
// share of the camera's speed that is added to the movement.
const Kind kKinds[] = {
    {"enemysoftshellcrab", 1755, 50, 0.3f, 2, 4, true}, {"enemyhunter", 1915, 60, 0.3f, 3, 7, true},
    {"enemybanshee", 1820, 50, 0.7f, 3, 5, true},       {"enemybuugul", 1900, 250, 0.7f, 1, 3, false},
    {"enemyvulprawn", 1950, 250, 0.7f, 1, 3, false},
};

// The picture follows the world frame, not the step in the state. At frame 7 the banshee shows 1 +
// 3 % 2 = 2, the vulprawn 7 % 2 = 1, and the others walk picture 7 / 3 = 2.
std::string flightPicture(const Kind& k, int frame) {
    std::string p = k.prefix;
    if (k.kind == 1820) return p + std::to_string(1 + (frame / 2) % 2) + ".png";
    if (k.kind == 1950) return p + std::to_string(frame % 2) + ".png";
    return p + "walk" + std::to_string((frame / 3) % 8) + ".png";
}

} // namespace

class FlyingEnemies : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        currentStageID = 8;
    }
    // Leaves the state unentered, so that the caller can still peek draws or change fields before
    // the first flight step.
    Obj* flyer(const Kind& k, float x = 700, float y = 400) {
        Obj* o = foe(k.prefix, k.kind, x);
        o->y = y;
        return o;
    }
    // Filters by kind, since one step may make other objects besides the one a test is looking
    // for.
    static std::vector<Obj*> madeOfKind(const StepRecord& r, int kind) {
        std::vector<Obj*> v;
        for (Obj* m : r.made)
            if (m->kind == kind) v.push_back(m);
        return v;
    }
};

TEST_F(FlyingEnemies, FirstFlightStepSetsUpEachKind) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        cameraVelX = 10;
        Obj* o = flyer(k);
        HitBox before = proneAI[o->proneIndex];
        // The draw has to be read before the step spends it; the step's aim is then known in
        // advance.
        float scatter = peekDraw(o, 4) - 2;
        enter(o, k.kind);
        const StepRecord& r = stepObj(o);
        float aim = std::atan2(900.0f - 700, 200.0f - 400) + scatter;
        EXPECT_FLOAT_EQ(o->angle, aim);
        // The move comes before the new velocity is set, so the first step shows drift alone: 10 x
        // 0.3 = 3 for the crab and 10 x 0.7 = 7 for the buugul.
        EXPECT_FLOAT_EQ(r.x, 700 + 10 * k.drag) << "no velocity yet: only the camera's drift";
        EXPECT_FLOAT_EQ(r.vx, std::sin(aim) * 1) << "the velocity of speed 1";
        // This speed is stored after the velocity was made from the old speed of 1, so it first
        // counts in the next step. For the crab it is about 4.1.
        EXPECT_FLOAT_EQ(o->speed, k.swing * std::sin(1 / 20.0f) + k.base);
        EXPECT_EQ(r.picture, flightPicture(k, r.frame));
        const HitBox& after = proneAI[o->proneIndex];
        if (k.contact) {
            ASSERT_EQ(r.attacks.size(), 1u);
            EXPECT_EQ(r.attacks[0].offsetY, 30);
            EXPECT_EQ(r.attacks[0].halfWidth, 10);
            EXPECT_EQ(r.attacks[0].halfHeight, 1);
            EXPECT_EQ(r.attacks[0].expiry, 0) << "it lives until the next idle entry";
            EXPECT_EQ(after.halfWidth, before.halfWidth + 20);
            EXPECT_EQ(o->despawnMargin, 100);
            EXPECT_EQ(o->despawnMarginY, 100);
        } else {
            EXPECT_TRUE(r.attacks.empty());
            EXPECT_EQ(after.halfWidth, before.halfWidth - 30);
            EXPECT_EQ(o->despawnMargin, 300);
            EXPECT_EQ(o->despawnMarginY, 800);
            // Only the two kinds without a contact box are armed for a later attack here, the
            // buugul after 30 frames and the vulprawn after 10.
            EXPECT_EQ(o->nextActionFrame, r.frame + (k.kind == 1900 ? 30 : 10));
        }
        EXPECT_EQ(after.halfHeight, before.halfHeight + 30);
        EXPECT_EQ(after.offsetY, before.offsetY + 20);
        if (k.kind == 1915) {
            EXPECT_NEAR(r.rotation, aim * 180 / float(M_PI), 1e-3);
            EXPECT_FLOAT_EQ(r.scaleX, std::sin(aim) > 0 ? 1 : -1) << "the hunter mirrors by its heading";
        } else {
            EXPECT_FLOAT_EQ(r.scaleX, 1) << "the others face the target";
        }
        // A hurt and a new flight: the box is not grown a second time.
        HitBox grown = proneAI[o->proneIndex];
        enter(o, 1756);
        // The hurt flight ends on its step 31, so this run stops exactly when the flyer is back in
        // its flight state, and the next step is the first of the new flight.
        run(o, 31);
        ASSERT_EQ(o->state, k.kind);
        history[o].clear();
        stepObj(o);
        EXPECT_EQ(proneAI[o->proneIndex].halfWidth, grown.halfWidth);
        EXPECT_EQ(proneAI[o->proneIndex].offsetY, grown.offsetY);
        EXPECT_FLOAT_EQ(o->speed, k.swing * std::sin(1 / 20.0f) + k.base) << "t restarts with the new flight";
        removeObj(o);
    }
}

TEST_F(FlyingEnemies, SteersEvery20StepsUntil600ThenHoldsItsCourse) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        Obj* o = flyer(k, 300, 1200);
        o->nextActionFrame = 1 << 30; // no attack states in the way
        dummy->targetID.clear();
        enter(o, k.kind);
        // Stops at step 39, so the expected turn is built from the place, angle and draw that step
        // 40 starts with.
        run(o, 39);
        float a = o->angle;
        float wanted = std::atan2(dummy->x - o->x, dummy->y + k.lift - o->y) + peekDraw(o, 2) - 1;
        stepObj(o);
        EXPECT_FLOAT_EQ(o->angle, turnTo(a, wanted, 0.7f)) << "at t = 40";
        // The crab and the banshee turn when they shoot; past 600 nothing else turns them.
        run(o, 599 - 40);
        float held = o->angle;
        int shots = 0;
        for (int i = 0; i < 200; ++i) {
            const StepRecord& r = stepObj(o);
            if (!r.made.empty()) ++shots;
            // The count goes up before this check, so the step that shoots is left out as well.
            // From then on the heading has been rounded for the shot and no longer equals the held
            // one.
            if (shots == 0) {
                EXPECT_FLOAT_EQ(o->angle, held) << r.t;
            }
        }
        removeObj(o);
    }
}

TEST_F(FlyingEnemies, CrabAndBansheeShootEvery300AndTurnToAnEighth) {
    struct Case { const char* prefix; int kind; };
    for (const Case& k : {Case{"enemysoftshellcrab", 1755}, Case{"enemybanshee", 1820}}) {
        SCOPED_TRACE(k.prefix);
        Obj* o = foe(k.prefix, k.kind, 700);
        o->y = 400;
        o->scale = 1.5f;
        enter(o, k.kind);
        std::vector<int> shotAt;
        for (int i = 0; i < 700; ++i) {
            const StepRecord& r = stepObj(o);
            if (r.made.empty()) continue;
            shotAt.push_back(r.t);
            ASSERT_EQ(r.made.size(), 1u);
            Obj* b = r.made[0];
            // The aim reads the place it moved to in this step.
            float aim = std::atan2(dummy->x - r.x, dummy->y - r.y);
            float eighth = float(M_PI) / 4;
            // The heading is rounded to the nearest 45 degrees. A target 100 to the right and 200
            // below gives an aim of 2.678, or 3.41 eighths, which becomes 3 eighths, 135 degrees.
            EXPECT_FLOAT_EQ(o->angle, std::round(aim / eighth) * eighth);
            EXPECT_TRUE(b->side);
            EXPECT_EQ(b->sprite->getZOrder(), 40);
            EXPECT_EQ(b->poiseDamage, 0);
            if (k.kind == 1755) {
                EXPECT_EQ(b->kind, KIND_BULLET);
                EXPECT_EQ(b->sprite->getTextureName(), "fxblob.png");
                EXPECT_EQ(b->spawnX, int(r.x));
                // The blob flies along the rounded heading, not straight at the target.
                EXPECT_FLOAT_EQ(b->vx, std::sin(o->angle) * 6);
                EXPECT_FLOAT_EQ(b->speed, 30);
                EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 0.9f);
            } else {
                EXPECT_EQ(b->kind, 1626);
                EXPECT_EQ(b->sprite->getTextureName(), "fxflame2.png");
                EXPECT_EQ(b->spawnX, int(r.x + o->facing * 1.5f * 60));
                EXPECT_EQ(b->spawnY, int(r.y + 1.5f * 50));
                // The flame goes out level on the side the banshee faces, whatever the rounded
                // heading is.
                EXPECT_FLOAT_EQ(b->angle, o->facing * halfPI);
                EXPECT_FLOAT_EQ(b->baseDamage, 5);
                EXPECT_FLOAT_EQ(b->damage, 5);
                EXPECT_TRUE(b->isMissile);
                EXPECT_EQ(b->hitFreeze, 9);
            }
        }
        EXPECT_EQ(shotAt, (std::vector<int>{20, 320, 620}));
        // No target, no shot.
        o->targetID.clear();
        // Entering again restarts the step count, so the 350 steps below pass both step 20 and
        // step 320, where a shot would otherwise be due.
        enter(o, k.kind);
        bool shot = false;
        for (int i = 0; i < 350; ++i) shot = shot || !stepObj(o).made.empty();
        EXPECT_FALSE(shot);
        removeObj(o);
    }
}

TEST_F(FlyingEnemies, BuugulThrowsASpearFirstAfter30StepsThenEvery420) {
    Obj* o = foe("enemybuugul", 1900, 700);
    o->y = 500;
    o->scale = 1.2f;
    enter(o, 1900);
    int first = stepObj(o).frame;
    const StepRecord* leave = runUntilLeaves(o, 100);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->state, 1901);
    EXPECT_EQ(leave->frame, first + 31) << "armed for its first step + 30, taken once that has passed";
    EXPECT_EQ(o->nextActionFrame, leave->frame + 420);
    int chose = leave->frame;
    // Without this the flight steps would stay in the history and the lookups by step number below
    // would not refer to the throw alone.
    history[o].clear();
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    int w = 20;
    // The wind-up of 20 steps is followed by the spear at step 25, and the state is left at step
    // 61.
    EXPECT_EQ(end->t, w + 41);
    EXPECT_EQ(end->state, 1900);
    EXPECT_EQ(at(o, 1).picture, "enemybuugulchuck0.png");
    EXPECT_EQ(firstShown(o, "enemybuugulchuck1.png"), w);
    EXPECT_EQ(firstShown(o, "enemybuugulchuck2.png"), w + 5);
    std::vector<int> spears;
    for (const StepRecord& r : steps(o))
        if (!r.made.empty()) spears.push_back(r.t);
    ASSERT_EQ(spears, std::vector<int>{w + 5});
    const StepRecord& throwStep = at(o, w + 5);
    Obj* b = throwStep.made[0];
    EXPECT_EQ(b->sprite->getTextureName(), "enemybuugulspear.png");
    EXPECT_EQ(b->spawnX, int(throwStep.x + 1.2f * o->facing * 35));
    EXPECT_EQ(b->spawnY, int(throwStep.y + 1.2f * 25));
    // The heading of 2.8 to the faced side is steep: about 4 sideways and 11.3 down a step.
    EXPECT_FLOAT_EQ(b->vx, std::sin(o->facing * 2.8f) * 12);
    EXPECT_FLOAT_EQ(b->vy, std::cos(o->facing * 2.8f) * 12);
    EXPECT_EQ(attack[b->attackStat].halfWidth, 20);
    EXPECT_EQ(attack[b->attackStat].halfHeight, 20);
    EXPECT_FLOAT_EQ(b->damage, 5);
    EXPECT_FLOAT_EQ(b->baseDamage, 5);
    EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 1.6f);
    EXPECT_EQ(b->sprite->getZOrder(), 40);
    float hover = at(o, 1).y;
    for (const StepRecord& r : steps(o)) {
        // The last record belongs to the step that went back to flight, so it is left out of the
        // hover check.
        if (r.state == 1901) {
            EXPECT_FLOAT_EQ(r.y, hover) << "it hovers in place";
        }
    }
    // The next throw waits for the cooldown, not for the new flight.
    history[o].clear();
    leave = runUntilLeaves(o, 600);
    ASSERT_TRUE(leave);
    // The cooldown runs from the frame in which the throw was chosen and must have passed, hence
    // 421 and not 420. The throw itself uses up 61 of these frames.
    EXPECT_EQ(leave->frame, chose + 421);
}

TEST_F(FlyingEnemies, VulprawnDropsOnlyWithATargetInRangeAndOutsideWalls) {
    struct Case { float dx, dy; bool target; float y; bool drops; };
    // Both limits are exclusive: 599 and 299 drop, 600 or 300 do not. The last two rows hold back
    // for lack of a target and for a place inside the floor.
    const Case cases[] = {
        {599, 299, true, 500, true},   {-599, -299, true, 500, true}, {600, 0, true, 500, false},
        {0, 300, true, 500, false},    {100, 0, false, 500, false},   {100, 0, true, 100, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " y " + std::to_string(k.y));
        Obj* o = foe("enemyvulprawn", 1950, 3000);
        o->y = k.y;
        o->nextActionFrame = 1; // the cooldown has run out
        // Held still so the window is exact: the flight's speed starts at 0 in x.
        dummy->x = 3000 + k.dx;
        dummy->y = k.y + k.dy;
        if (!k.target) o->targetID.clear();
        o->angle = 0;
        setObjState(o, 1950);
        // Pretending that the flight began five frames ago skips its first step, which would arm
        // the cooldown anew and hide the decision that is tested here.
        o->stateFrame = frameCount - 5; // past the set-up step, moving by its old speed 0
        o->speed = 0;
        history[o].clear();
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state == 1951, k.drops);
        EXPECT_EQ(o->nextActionFrame, k.drops ? r.frame + 420 : 1) << "the cooldown is kept when it holds back";
        removeObj(o);
    }
}

TEST_F(FlyingEnemies, VulprawnShiversThenDropsASweeper) {
    for (float ratio : {1.0f, 0.5f}) {
        SCOPED_TRACE(ratio);
        aiWarningRatio = ratio;
        int w = int(ratio * 20);
        Obj* o = foe("enemyvulprawn", 1950, 700);
        o->y = 600;
        o->scale = 1.5f;
        o->facing = -1;
        o->baseDamage = 14;
        enter(o, 1951);
        const StepRecord* end = runUntilLeaves(o, 200);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, w + 41);
        EXPECT_EQ(end->state, 1950);
        EXPECT_EQ(at(o, 1).picture, "enemyvulprawnchuck0.png");
        // For t = 1, 2, 3, 4 the tilt is -2, 2, 2, -2. It stops at step w, which drops the sweeper
        // upright.
        for (int t = 1; t < w; ++t) EXPECT_FLOAT_EQ(at(o, t).rotation, t % 4 < 2 ? -2 : 2) << t;
        const StepRecord& d = at(o, w);
        EXPECT_EQ(d.picture, "enemyvulprawnchuck1.png");
        EXPECT_FLOAT_EQ(d.rotation, 0);
        EXPECT_FLOAT_EQ(o->angle, -1.5f);
        std::vector<Obj*> made;
        for (Obj* m : d.made)
            if (m->kind == 1960) made.push_back(m);
        ASSERT_EQ(made.size(), 1u);
        Obj* s = made[0];
        EXPECT_EQ(s->prefix, "enemysweeper");
        // The offsets grow with the scale of 1.5: 700 - 75 = 625 and 600 + 60 = 660.
        EXPECT_EQ(s->spawnX, int(700 - 1.5f * 50));
        EXPECT_EQ(s->spawnY, int(600 + 1.5f * 40));
        EXPECT_FLOAT_EQ(s->scale, 1.5f * 0.6f);
        EXPECT_EQ(s->state, 1952);
        EXPECT_FLOAT_EQ(s->facing, -1);
        EXPECT_TRUE(s->side);
        EXPECT_FLOAT_EQ(s->damage, 14);
        EXPECT_FLOAT_EQ(s->baseDamage, 14);
        EXPECT_EQ(s->sprite->getZOrder(), 20);
        int sweepers = 0;
        // Counting over the whole state shows that no second sweeper follows the one found at step
        // w.
        for (const StepRecord& r : steps(o)) sweepers += int(madeOfKind(r, 1960).size());
        EXPECT_EQ(sweepers, 1);
        removeObj(s);
        removeObj(o);
    }
}

TEST_F(FlyingEnemies, BansheeLurksPacingUntilDisturbedThenTakesFlight) {
    // Never approached: it paces 60 to and fro for ever.
    dummy->x = 5000;
    Obj* o = foe("enemybanshee", 1820, 700);
    o->y = 300;
    enter(o, 1822);
    run(o, 1000);
    EXPECT_EQ(o->state, 1822);
    EXPECT_EQ(o->aiStep, 0);
    EXPECT_NEAR(o->x, 700, 60.5f);
    EXPECT_FLOAT_EQ(at(o, 1).x, 701);
    // The turn at step 60 comes after that step's move, so step 61 is the first one back.
    EXPECT_FLOAT_EQ(at(o, 61).x, at(o, 60).x - 1) << "it turned at t = 60";
    EXPECT_FLOAT_EQ(at(o, 61).scaleX, -1);
    removeObj(o);

    // The window: within 120 of the point 120 ahead of it, within 70 in height.
    struct Case { float dx, dy; bool disturbed; };
    // Distances are taken from 701, where the banshee stands after one pace. 121 is 1 from the
    // middle of the window and 239 is 119 from it, both inside; 241 is 121 away, and 0 is exactly
    // 120 away and already outside.
    for (const Case& k : {Case{121, 0, true}, Case{239, 69, true}, Case{241, 0, false}, Case{0, 0, false},
                          Case{-100, 0, false}, Case{120, 71, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* b = foe("enemybanshee", 1820, 700);
        b->y = 300;
        b->facing = 1;
        dummy->x = 701 + k.dx; // it has paced one unit when it looks
        dummy->y = 300 + k.dy;
        enter(b, 1822);
        stepObj(b);
        EXPECT_EQ(b->aiStep == 1, k.disturbed);
        removeObj(b);
    }

    dummy->x = 850;
    dummy->y = 300;
    Obj* c = foe("enemybanshee", 1820, 700);
    c->y = 300;
    enter(c, 1822);
    int disturbedAt = stepObj(c).frame;
    // While it lurks, this field holds the frame of the disturbance instead of a cooldown. The
    // flight starts once more than 60 frames have passed since then.
    EXPECT_EQ(c->nextActionFrame, disturbedAt);
    const StepRecord* leave = runUntilLeaves(c, 200);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->frame, disturbedAt + 61);
    EXPECT_EQ(leave->state, 1820);
    EXPECT_EQ(leave->picture, "enemybanshee1.png");
    for (const StepRecord& r : steps(c)) {
        // The step that takes flight is also in the history but already in the flight state, so
        // the flicker pattern does not apply to it.
        if (r.state != 1822) continue;
        if (r.t % 4 == 0) {
            EXPECT_EQ(r.picture, "enemybanshee0.png") << r.t;
        } else if (r.t % 4 == 2) {
            EXPECT_EQ(r.picture, "enemybanshee1.png") << r.t;
        }
    }
    history[c].clear();
    stepObj(c);
    EXPECT_EQ(at(c, 1).attacks.size(), 1u) << "its flight starts with the contact box";
}

TEST_F(FlyingEnemies, HurtFlightFliesAwayFromTheAttackerAndBouncesOffWalls) {
    struct Case { float ax, ay; float vx, vy; };
    // The flyer is at 700, 400 and flees sideways from the attacker. It is thrown upward unless
    // the attacker is more than 100 above it: 501 sends it down, while 500 is exactly 100 above
    // and still sends it up.
    for (const Case& k : {Case{900, 200, -10, 25}, Case{500, 200, 10, 25}, Case{900, 501, -10, -25},
                          Case{500, 500, 10, 25}}) {
        SCOPED_TRACE(std::to_string(k.ax) + " " + std::to_string(k.ay));
        Obj* o = foe("enemysoftshellcrab", 1755, 700);
        o->y = 400;
        dummy->x = k.ax;
        dummy->y = k.ay;
        o->lastAttackerID = dummy->id;
        int pic = peek(o, 2);
        enter(o, 1756);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.picture, "enemysoftshellcrabhurt" + std::to_string(pic) + ".png");
        EXPECT_FLOAT_EQ(r.x, 700 + k.vx);
        EXPECT_FLOAT_EQ(r.y, 400 + k.vy);
        // The full velocity moves it first and is damped afterwards, so -10 carries it to 690 and
        // leaves -9.3.
        EXPECT_FLOAT_EQ(r.vx, k.vx * 0.93f);
        EXPECT_FLOAT_EQ(r.vy, k.vy * 0.93f);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, 31);
        EXPECT_EQ(end->state, 1755);
        removeObj(o);
    }
    // The floor throws it back with 30 % of its speed.
    Obj* o = foe("enemybanshee", 1820, 700);
    // The attacker is far above, so the flyer is thrown down by 25, which would take it from 215
    // to 190, inside the floor.
    o->y = 215;
    dummy->x = 500;
    dummy->y = 600;
    o->lastAttackerID = dummy->id;
    enter(o, 1756);
    const StepRecord& r = stepObj(o);
    EXPECT_FLOAT_EQ(r.y, 215) << "the move into the floor is undone";
    // The bounce turns the fall upward at 7.5 and the damping of the same step leaves 6.975.
    EXPECT_FLOAT_EQ(r.vy, 25 * 0.3f * 0.93f);
    // With nobody to flee from it keeps the speed it had.
    Obj* p = foe("enemybuugul", 1900, 700);
    p->y = 500;
    p->vx = 3;
    p->vy = 0;
    // An id that belongs to no object, so no new velocity is set and the old 3 moves it from 700
    // to 703.
    p->lastAttackerID = "gone";
    enter(p, 1756);
    EXPECT_FLOAT_EQ(stepObj(p).x, 703);
}
