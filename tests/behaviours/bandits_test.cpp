// The bandits stepped in a world with a flat floor: Tom's and Dick's brains and throws,
// the fire bottle and the knife in flight, and Ricky's grab, squeeze and release.
#include "behaviour_world.h"
#include "behaviours/bandits.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/media.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cmath>

// Each test makes an object, puts it into a state with enter(), which also clears its recording,
// advances it with run() or stepObj(), and looks a step up by its t with at(). Only the stepped
// object acts, so a dummy, boss or held hero changes just through that object or by the test's own
// hand. Random values come from a shared table through a cursor in each object, so an expected
// draw has to be peeked before the step that takes it.
class Bandits : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        cameraX = 0;
        cameraWidth = 1100;
        cameraVelX = 0;
        // Past the first 60 action frames, because on stage 1 an earlier value would have Ricky
        // removed on his first step.
        actionFrame = 100;
        currentStageID = 1;
    }
    // The object's next draw of rndfObj(x) from the shared table.
    static float peekf(const Obj* o, float x) {
        // The draw is made on a probe holding a copy of the cursor, so the object's own cursor
        // stays put and its next step gets the same value.
        Obj probe;
        probe.rndCursor = o->rndCursor;
        return rndfObj(&probe, x);
    }
};

// The wind-up w is 5 scaled by the warning ratio and cut to a whole step: 5 * 0.66 = 3.3 gives 3.
// With w = 3 the second picture first shows at t = 3, the third at t = 6, and the brain state is
// back at t = 23.
TEST_F(Bandits, ThrowsReleaseByTheWarningRatio) {
    struct Case { int kind, throwState; const char* prefix; const char* projectile; int projKind; int dx; float ratio; int w; };
    for (const Case& k : {Case{1411, 1434, "enemytom", "flame", 1435, 30, 1, 5}, Case{1411, 1434, "enemytom", "flame", 1435, 30, 0.66f, 3},
                          Case{1412, 1436, "enemydick", "knife", 1437, 20, 1, 5}, Case{1412, 1436, "enemydick", "knife", 1437, 20, 0.4f, 2}}) {
        SCOPED_TRACE(std::string(k.prefix) + " " + std::to_string(k.ratio));
        aiWarningRatio = k.ratio;
        Obj* b = foe(k.prefix, k.kind, 300);
        b->facing = -1;
        b->isAlly = true;
        std::string id = b->id + k.projectile;
        // Takes the id the throw will use, the bandit's id plus the projectile name, so the throw
        // meets an object already registered under it.
        Obj* stale = spawnObj("old.png", 0, 0, k.projKind, 0, id);
        enter(b, k.throwState);
        run(b, k.w + 20);
        EXPECT_EQ(at(b, 1).picture, std::string(k.prefix) + "chuck0.png");
        EXPECT_EQ(firstShown(b, std::string(k.prefix) + "chuck1.png"), k.w);
        EXPECT_EQ(firstShown(b, std::string(k.prefix) + "chuck2.png"), k.w + 3);
        EXPECT_EQ(at(b, k.w + 19).state, k.throwState);
        EXPECT_EQ(at(b, k.w + 20).state, k.kind);
        Obj* p = getObj(id);
        ASSERT_TRUE(p);
        EXPECT_NE(p, stale) << "a new throw replaces the old projectile";
        EXPECT_EQ(p->state, k.projKind);
        // The bandit faces left, so the offset is subtracted: Tom's flame starts at 300 - 30 =
        // 270, Dick's knife at 300 - 20 = 280.
        EXPECT_EQ(p->spawnX, 300 - k.dx);
        EXPECT_EQ(p->spawnY, FLOOR_Y + 75);
        EXPECT_FLOAT_EQ(p->scale, 2);
        EXPECT_FLOAT_EQ(p->facing, -1);
        EXPECT_TRUE(p->side);
        EXPECT_TRUE(p->isAlly);
        EXPECT_FLOAT_EQ(p->damage, 0);
        removeObj(p);
        removeObj(b);
    }
}

TEST_F(Bandits, BrainsThrowInsideTheirWindowsAfterTheirDelays) {
    // Tom: from the first step, within 200 up or down. Dick: from t = 62, from 700
    // below to 300 above himself.
    struct Case { int kind; float targetDy; int throwT; };
    for (const Case& k : {Case{1411, 199, 1}, Case{1411, -199, 1}, Case{1411, 210, 0}, Case{1411, -210, 0},
                          Case{1412, -690, 62}, Case{1412, 290, 62}, Case{1412, -710, 0}, Case{1412, 310, 0}}) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.targetDy));
        Obj* b = foe(k.kind == 1411 ? "enemytom" : "enemydick", k.kind, 500);
        dummy->y = FLOOR_Y + k.targetDy;
        enter(b, k.kind);
        const StepRecord* r = runUntilLeaves(b, 100);
        if (k.throwT == 0) {
            EXPECT_FALSE(r);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->t, k.throwT);
            EXPECT_EQ(r->state, k.kind == 1411 ? 1434 : 1436);
            EXPECT_EQ(b->nextActionFrame, r->frame + (k.kind == 1411 ? 180 : 300));
            enter(b, k.kind);
            // With a throw at frame F, Tom's 178 steps end at F + 178 without another. The next
            // three cover F + 179 to F + 181, which takes in nextActionFrame at F + 180. Dick's
            // 298 and 3 steps straddle F + 300 in the same way.
            EXPECT_FALSE(runUntilLeaves(b, k.kind == 1411 ? 178 : 298)) << "cooling down";
            EXPECT_TRUE(runUntilLeaves(b, 3));
        }
        removeObj(b);
    }
}

// With the target far off, Tom walks 4 a step for 59 steps, from 500 to 736, then stands. The
// picture follows x, not time: 736 / 15 + 2000 cuts to 2049, and 2049 % 8 is walk frame 1. at()
// matches only steps begun in the starting state, so finding t = 80 also shows that he had not
// thrown by then.
TEST_F(Bandits, UnlinkedBanditsPatrolOnlyInTheirFirst59Steps) {
    dummy->x = 5000;
    Obj* b = foe("enemytom", 1411, 500);
    enter(b, 1411);
    run(b, 80);
    EXPECT_FLOAT_EQ(at(b, 1).vx, 4);
    EXPECT_FLOAT_EQ(at(b, 59).x, 500 + 59 * 4);
    EXPECT_FLOAT_EQ(at(b, 80).x, at(b, 59).x);
    EXPECT_EQ(at(b, 59).picture, formatText("enemytomwalk%d.png", int((500 + 59 * 4) / 15.0f + 2000) % 8));
}

// The boss at 1000 faces left, so Tom's station is 60 ahead of it at 940 and Dick's 20 behind it
// at 1020. Tom's is 440 from his start, while the patrol pace of 4 would cover only 280 in 70
// steps, so the link must move him faster than walking.
TEST_F(Bandits, LinkedBanditsStandOnTheirStationWithWalkFrameOne) {
    dummy->x = 5000;
    struct Case { int kind; const char* prefix; float x; };
    for (const Case& k : {Case{1411, "enemytom", 1000 - 60}, Case{1412, "enemydick", 1000 + 20}}) {
        SCOPED_TRACE(k.prefix);
        Obj* boss = foe("enemyblackbarker", 1101, 1000);
        boss->facing = -1;
        boss->y = 100;
        Obj* b = foe(k.prefix, k.kind, 500);
        b->linkedObj = boss;
        enter(b, k.kind);
        run(b, 70);
        EXPECT_FLOAT_EQ(at(b, 70).x, k.x);
        EXPECT_FLOAT_EQ(at(b, 70).y, 100 + 120) << "on the boss's back, at its y plus the station";
        EXPECT_EQ(at(b, 70).picture, std::string(k.prefix) + "walk1.png");
        // The boss itself is never stepped, so the follower has to notice the zero hp in its own
        // step, drop the link and die.
        boss->hp = 0;
        stepObj(b);
        EXPECT_FALSE(b->linkedObj);
        EXPECT_EQ(b->state, OBJSTATE_DIE);
        removeObj(b);
        removeObj(boss);
    }
}

TEST_F(Bandits, FlameArcsLandsBurnsAndGoes) {
    struct Case { bool ceiling; };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.ceiling);
        // The ceiling's underside is at y = 500. The flame climbs 20, 19.1, 18.2 and so on from
        // 400, so it would be at 506.5 on step 6 if nothing stopped it. The paint stays for the
        // rest of the test, so the open case has to run first.
        if (k.ceiling) paintMap(200, 500, 400, 20, CELL_SOLID);
        Obj* f = spawnObj("enemytomflame0.png", 300, 400, 1435, 0, "flame");
        f->facing = 1;
        float vx = peekf(f, 4) + 3;
        enter(f, 1435);
        run(f, 181);
        EXPECT_EQ(f->hurtState, OBJSTATE_SHIELDBREAK);
        EXPECT_EQ(f->deathState, OBJSTATE_SHIELDBREAK);
        EXPECT_FLOAT_EQ(at(f, 1).x, 300 + vx);
        EXPECT_FLOAT_EQ(at(f, 1).y, 420);
        EXPECT_FLOAT_EQ(at(f, 1).vy, 20 - 0.9f);
        EXPECT_FLOAT_EQ(at(f, 1).rotation, vx * 5);
        EXPECT_EQ(at(f, 1).picture, "enemytomflame0.png");
        EXPECT_EQ(at(f, 3).picture, "enemytomflame1.png");
        EXPECT_EQ(at(f, 12).picture, "enemytomflame0.png");
        ASSERT_EQ(at(f, 1).attacks.size(), 1u);
        // The first box expires on the frame of t = 120 and is cleared at the end of that step, so
        // the renewal at t = 121 leaves one box, with no gap and no overlap.
        EXPECT_EQ(at(f, 1).attacks[0].expiry, at(f, 1).frame + 119);
        EXPECT_EQ(at(f, 1).hurtBoxes.size(), 1u);
        EXPECT_EQ(at(f, 150).attacks.size(), 1u) << "renewed at t = 121";
        EXPECT_EQ(at(f, 150).hurtBoxes.size(), 1u);
        if (k.ceiling) {
            EXPECT_LT(at(f, 6).y, 500);
            EXPECT_FLOAT_EQ(at(f, 6).vx, vx) << "a bump while rising keeps it moving sideways";
        }
        EXPECT_FLOAT_EQ(at(f, 180).vx, 0) << "landed";
        EXPECT_FLOAT_EQ(at(f, 180).x, at(f, 150).x);
        EXPECT_GE(at(f, 180).y, FLOOR_Y);
        EXPECT_LT(at(f, 180).y, FLOOR_Y + 1);
        EXPECT_FALSE(f->sprite) << "gone at t = 181";
    }
}

TEST_F(Bandits, FlameBouncesBackOffAWall) {
    paintMap(340, 200, 40, 400, CELL_SOLID);
    Obj* f = spawnObj("enemytomflame0.png", 300, 300, 1435, 0, "flame");
    f->facing = 1;
    float vx = peekf(f, 4) + 3;
    enter(f, 1435);
    const StepRecord* back = nullptr;
    // Stops at the first step that moves left. The pointer is into the recording, which a further
    // step could reallocate, so no step may follow before it is read.
    for (int i = 0; i < 30 && !back; ++i)
        if (stepObj(f).vx < 0) back = &steps(f).back();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->vx, -0.7f * vx);
    EXPECT_LT(back->x, 340);
}

// Speed is 9 and the aim snaps to steps of 30 degrees. A target 10 degrees below the horizontal
// gives a level (9, 0). One at 45 degrees, midway between two steps, gives the flatter 30 degrees,
// about (7.79, 4.5), and its mirror image does the same to the left. With no target the knife goes
// straight up.
TEST_F(Bandits, KnifeFliesInWholeTwelfthsOfATurn) {
    const float pi = 3.14159265f;
    struct Case { float dx, dy; bool target; float vx, vy; };
    for (const Case& k : {Case{0, -300, true, 0, -9}, Case{300, -300 * std::tan(10 * pi / 180), true, 9, 0},
                          Case{300, 300, true, 9 * std::sin(pi / 3), 9 * std::cos(pi / 3)},
                          Case{-300, 300, true, -9 * std::sin(pi / 3), 9 * std::cos(pi / 3)},
                          Case{0, 0, false, 0, 9}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* n = spawnObj("enemydickknife0.png", 300, 600, 1437, 0, "knife");
        n->facing = -1;
        dummy->x = 300 + k.dx;
        dummy->y = 600 + k.dy;
        n->targetID = k.target ? "dummy" : "";
        enter(n, 1437);
        run(n, 181);
        EXPECT_NEAR(at(n, 1).vx, k.vx, 1e-4);
        EXPECT_NEAR(at(n, 1).vy, k.vy, 1e-4);
        // Twenty equal moves with no gravity: the knife aimed straight down is at 600 - 180 = 420.
        // The tolerance is wider than for the velocity because rounding adds up over the steps.
        EXPECT_NEAR(at(n, 20).x, 300 + 20 * k.vx, 1e-2) << "walls and floor do not stop it";
        EXPECT_NEAR(at(n, 20).y, 600 + 20 * k.vy, 1e-2);
        EXPECT_FLOAT_EQ(at(n, 2).rotation - at(n, 1).rotation, -40);
        EXPECT_EQ(at(n, 1).hurtBoxes.size(), 1u);
        EXPECT_EQ(at(n, 1).hurtBoxes[0].halfWidth, 20);
        EXPECT_EQ(at(n, 1).attacks.size(), 1u);
        EXPECT_EQ(n->hurtState, OBJSTATE_SHIELDBREAK);
        EXPECT_FALSE(n->sprite);
    }
}

// Removal needs both a stage up to 14 and an action frame below 60. The cases sit on each edge: 14
// with 59 goes, while 15 with 30 and 1 with 60 stay.
TEST_F(Bandits, RickyFromTheFirstMomentsOfEarlyStagesIsRemoved) {
    struct Case { int stage, action; bool stays; };
    for (const Case& k : {Case{1, 30, false}, Case{14, 59, false}, Case{15, 30, true}, Case{1, 60, true}}) {
        SCOPED_TRACE(k.stage * 100 + k.action);
        currentStageID = k.stage;
        actionFrame = k.action;
        Obj* r = foe("enemyricky", 1413, 300);
        r->y = FLOOR_Y + 50;
        enter(r, 1413);
        stepObj(r);
        EXPECT_EQ(bool(r->sprite), k.stays);
        // A Ricky who stays is put on the floor within that one step, from 50 above it.
        if (r->sprite) { EXPECT_FLOAT_EQ(r->y, FLOOR_Y); }
        removeObj(r);
    }
}

// Plays the grab itself during set-up, so each test starts with Ricky holding the hero. Whether it
// worked is kept in a flag, which the first test asserts.
class RickyGrab : public Bandits {
protected:
    void SetUp() override {
        Bandits::SetUp();
        // The qualified name is needed because the field hero hides the base method of the same
        // name.
        hero = BehaviourWorld::hero(1, 500);
        ricky = foe("enemyricky", 1413, 450);
        // Drops the dummy he was given as target, so finding myPlayerID there later shows that his
        // own step picked the hero.
        ricky->targetID = "";
        enter(ricky, 1413);
        const StepRecord* r = runUntilLeaves(ricky, 20);
        grabbed = r != nullptr;
        // Copied because the record lives in Ricky's recording, which the next enter() clears.
        if (r) grab = *r;
    }
    Obj* hero = nullptr;
    Obj* ricky = nullptr;
    bool grabbed = false;
    StepRecord grab;
};

TEST_F(RickyGrab, WalksUpGrabsAndSqueezesFromTheFirstStep) {
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(grab.t, 1);
    EXPECT_EQ(grab.state, 1431);
    EXPECT_EQ(ricky->targetID, myPlayerID);
    EXPECT_EQ(hero->state, OBJSTATE_GRABBED);
    EXPECT_EQ(hero->grabberID, ricky->id);
    enter(ricky, 1431);
    run(ricky, 62);
    EXPECT_EQ(at(ricky, 1).picture, "enemyrickygrab0.png");
    EXPECT_FLOAT_EQ(hero->facing, -ricky->facing);
    EXPECT_FLOAT_EQ(hero->x, grab.x + ricky->facing * 80);
    struct Mark { int t; float rickyDy; };
    // Ricky's height changes at the squeezes, 20 steps apart: 2 up, level, 2 down, level. Both t =
    // 1 and t = 20 are checked to show that a height holds for the whole interval.
    for (const Mark& m : {Mark{1, 2}, Mark{20, 2}, Mark{21, 0}, Mark{41, -2}, Mark{61, 0}}) {
        SCOPED_TRACE(m.t);
        EXPECT_FLOAT_EQ(at(ricky, m.t).y, FLOOR_Y + m.rickyDy);
    }
    EXPECT_FLOAT_EQ(hero->hp, 92) << "2 at each of t = 1, 21, 41, 61";
    EXPECT_FLOAT_EQ(hero->y, FLOOR_Y + 15) << "the victim bobs against Ricky";
    EXPECT_EQ(ricky->state, 1431);
}

TEST_F(RickyGrab, ATapFromStep61DefeatsRicky) {
    struct Case { int tapT; bool freed; };
    for (const Case& k : {Case{41, false}, Case{60, false}, Case{61, true}, Case{90, true}}) {
        SCOPED_TRACE(k.tapT);
        // An earlier case may have freed the hero, so each one puts him back into the hold.
        setObjState(hero, OBJSTATE_GRABBED);
        ricky->proneIndex = addProne(ricky, 0, 50, 50, 50);
        enter(ricky, 1431);
        run(ricky, k.tapT - 1);
        // Made after tapT - 1 steps, so the tap is new exactly in step tapT. The untap()
        // afterwards ages it, and the next case starts with a held finger, not a fresh tap.
        tapA();
        stepObj(ricky);
        untap();
        EXPECT_EQ(ricky->state, k.freed ? OBJSTATE_DIE : 1431);
        EXPECT_EQ(at(ricky, k.tapT).hurtBoxes.empty(), k.freed);
        removeProne(ricky);
    }
}

TEST_F(RickyGrab, AWeakVictimDiesOnTheNextSqueeze) {
    hero->hp = 2; // a fifth of Ricky's base damage
    enter(ricky, 1431);
    // The squeeze at t = 1 takes the last 2 hp. The hero is not stepped, so Ricky's step alone has
    // to kill him, set him back on the floor from his bobbing height and return Ricky to his brain
    // state.
    stepObj(ricky);
    EXPECT_FLOAT_EQ(hero->hp, 0);
    EXPECT_EQ(hero->state, OBJSTATE_DIE);
    EXPECT_FLOAT_EQ(hero->y, FLOOR_Y);
    EXPECT_EQ(ricky->state, 1413);
}

TEST_F(RickyGrab, TheHoldEndsQuietlyWhenTheVictimIsGoneOrLoose) {
    struct Case { bool removed; };
    // The loose victim comes first, since removing the hero leaves nobody to hold in a later case.
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.removed);
        setObjState(hero, OBJSTATE_GRABBED);
        enter(ricky, 1431);
        run(ricky, 30);
        ASSERT_EQ(ricky->state, 1431);
        if (k.removed) {
            removeObj(hero);
            player = nullptr;
        } else {
            setObjState(hero, 201);
        }
        const StepRecord& r = stepObj(ricky);
        EXPECT_EQ(r.state, 1413);
        EXPECT_TRUE(r.messages.empty()) << "not sent";
        EXPECT_FLOAT_EQ(r.x, at(ricky, 30).x) << "nothing else runs";
    }
}
