// EG 209K on a flat floor: the body's intro and dead-band facing, the parts it carries
// and turns, its stomping walk, the 480-step attack cycle (flames, shots, aiming, rocks),
// the head's flinch, the defeat and the wreck; and its fight clock sent every 60 steps,
// taken by the receiver of the other peer in both directions.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "coop/coop_stage.h"
#include "coop/message_tokens.h"
#include "core/creators.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>

namespace {
// The body with its head and two arms, as the body's set-up makes them.
Obj* buildMachine(float x, float y, int spawnFrame) {
    Obj* o = spawnObj("bosseg209walk0.png", int(x), int(y), 1851, 0, "eg");
    o->prefix = "bosseg209";
    o->scale = 2;
    o->facing = -1;
    o->side = true;
    // The body's own health is a token 1. The fight's health is the head's 450 below: the defeat
    // test empties head->hp alone, and the clock message carries the head's value.
    o->hp = o->maxHp = 1;
    o->walkSpeed = 12.5f;
    o->baseDamage = o->damage = 20;
    o->deathState = 1853;
    o->isBoss = true;
    o->spawnFrame = spawnFrame;
    Obj* head = spawnObj("bosseg209head.png", int(x), int(y), 1, 0, "eghead");
    head->scale = 1;
    head->side = true;
    head->linkedObj = o;
    head->hp = head->maxHp = 450;
    head->hurtState = 1857;
    head->isBoss = true;
    head->proneIndex = addProne(head, 0, -300, 100, 60);
    o->partID[0] = head->id;
    for (int k = 0; k < 2; ++k) {
        Obj* arm = spawnObj("bosseg209arm.png", int(x), int(y), 1, 0, formatText("egpart%d", k + 1));
        arm->scale = 1;
        arm->side = true;
        arm->linkedObj = o;
        o->partID[k + 1] = arm->id;
    }
    return o;
}
} // namespace

// The tests of placing and aiming step the body alone and then read the parts, since the body's
// own step moves and turns them. The view is 2000 wide, so a body at 1000 has room to walk, and
// the target starts to its left at 300.
class EG209K : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        cameraWidth = 2000;
        dummy->x = 300;
    }
    void TearDown() override {
        isMultiPlayer = false;
        BehaviourWorld::TearDown();
    }
    // The fight began `age` steps ago.
    Obj* machine(float x = 1000, int age = 0) {
        // A boss's intro is timed from spawnFrame, not stateFrame, so an age of 1000 skips it
        // while stateFrame can still be set to any point of the attack cycle.
        body = buildMachine(x, FLOOR_Y, frameCount - age);
        body->targetID = dummy->id;
        head = getObj("eghead");
        back = getObj("egpart1");
        front = getObj("egpart2");
        return body;
    }
    // Runs the brain until its clock reads t at the end of the step.
    void runTo(int t) {
        while (frameCount - body->stateFrame < t) stepObj(body);
    }
    int madeOfKind(const StepRecord& r, int kind) {
        int n = 0;
        for (Obj* m : r.made) n += m->kind == kind;
        return n;
    }
    Obj* body = nullptr;
    Obj* head = nullptr;
    Obj* back = nullptr;
    Obj* front = nullptr;
};

TEST_F(EG209K, TheIntroIsStillAndTheHeadCannotBeHurt) {
    machine();
    enter(body, 1851);
    runTo(400);
    const StepRecord& r1 = at(body, 1);
    EXPECT_TRUE(r1.played("bosseg209intro.mp3"));
    EXPECT_FLOAT_EQ(r1.vx, -12.5f);
    EXPECT_FLOAT_EQ(r1.anchorY, 0.1f);
    for (const StepRecord& r : steps(body)) {
        if (r.frame <= body->spawnFrame + 360) {
            EXPECT_FLOAT_EQ(r.x, 1000) << "a boss stands until its walk starts, t " << r.t;
            EXPECT_TRUE(r.made.empty()) << "and makes no attack, t " << r.t;
        }
    }
    EXPECT_GE(head->invulnUntil, body->spawnFrame + 360);
    EXPECT_LT(body->x, 1000) << "walking after the intro";
}

TEST_F(EG209K, AMinibossWalksAlmostAtOnce) {
    // The body is made at frame 200 with age 0 and still moves 12.5 on its first step, so what
    // counts for a miniboss is the running frame, not how long it has lived.
    frameCount = 200;
    machine(1000);
    body->isBoss = false;
    body->isMiniboss = true;
    enter(body, 1851);
    run(body, 3);
    EXPECT_FLOAT_EQ(at(body, 1).x, 1000 - 12.5f) << "past frame 120 it walks";
}

TEST_F(EG209K, ATargetWithin80NeverTurnsIt) {
    struct Case { float dx; float facing; };
    // buildMachine faces the body to -1, so a turn can show only for a target on the right: 79 is
    // inside the band and leaves -1, 81 is outside it and gives 1. The two left cases keep the
    // facing it had.
    for (const Case& k : {Case{-79, -1}, Case{79, -1}, Case{81, 1}, Case{-81, -1}}) {
        SCOPED_TRACE(k.dx);
        machine(1000);
        dummy->x = 1000 + k.dx;
        enter(body, 1851);
        stepObj(body);
        EXPECT_FLOAT_EQ(body->facing, k.facing);
        removeObj(body);
    }
    // A turn mirrors the pose of every part.
    machine(1000);
    dummy->x = 500;
    enter(body, 1851);
    stepObj(body);
    // With the body at 1000, moving the target from 500 to 1500 forces a turn. The shown angle has
    // to flip with the heading in that one step; at the usual 0.1 a step it would need 20 steps to
    // get from -1 to 1.
    for (Obj* p : {head, back, front}) p->angle = p->heading = -1.0f;
    dummy->x = 1500;
    stepObj(body);
    for (Obj* p : {back, front}) {
        EXPECT_FLOAT_EQ(p->heading, 1.0f);
        EXPECT_FLOAT_EQ(p->angle, 1.0f);
    }
}

TEST_F(EG209K, PartsRideOnTheBodyAndShowWhereTheyPoint) {
    machine(1000);
    enter(body, 1851);
    stepObj(body);
    struct Place { Obj* part; float dx, dy; };
    // Offsets are multiplied by the body's scale of 2 and mirrored by its facing of -1, so the
    // head's 25 and 175 put it at x 950, 350 above the floor. The body is still in its intro, so
    // its x is exactly 1000.
    for (const Place& p : {Place{head, 25, 175}, Place{back, 52, 157}, Place{front, 25, 137}}) {
        EXPECT_FLOAT_EQ(p.part->x, 1000 - 2 * p.dx);
        EXPECT_FLOAT_EQ(p.part->y, FLOOR_Y + 2 * p.dy);
        EXPECT_FLOAT_EQ(p.part->angle, -halfPI) << "straight ahead";
        EXPECT_FLOAT_EQ(p.part->sprite->getScaleX(), -1) << "-0.5 x the body's scale, pointing to -x";
        EXPECT_FLOAT_EQ(p.part->sprite->getRotation(), float(-halfPI * 180 / M_PI));
    }
    // A flinching head turns itself.
    setObjState(head, 1857);
    head->sprite->setRotation(7);
    stepObj(body);
    EXPECT_FLOAT_EQ(head->sprite->getRotation(), 7);
}

TEST_F(EG209K, FootfallsStopItFor35StepsAndItPatrolsTheView) {
    machine(1000, 400);
    enter(body, 1851);
    int falls = 0;
    int lastFall = 0;
    for (int i = 0; i < 300; ++i) {
        float before = body->x;
        const StepRecord& r = stepObj(body);
        bool fall = r.played("bosseg209walk0.mp3") || r.played("bosseg209walk1.mp3");
        // The picture follows the position, one per 50 units. Adding 2000, a multiple of 8, keeps
        // the sum positive without shifting the picture. At x 1000 this gives 2020 % 8 = 4,
        // mirrored to 3 when facing left; at 987.5 it gives 3, mirrored to 4, so a step between
        // the two is a footfall.
        int a = int(before / 50 + 2000) % 8, b = int(r.x / 50 + 2000) % 8;
        if (body->facing < 0) a = 7 - a, b = 7 - b;
        EXPECT_EQ(r.picture, formatText("bosseg209walk%d.png", b));
        EXPECT_EQ(fall, a != b && (b == 0 || b == 4)) << r.t;
        if (fall) {
            EXPECT_TRUE(r.played(b == 0 ? "bosseg209walk0.mp3" : "bosseg209walk1.mp3"));
            EXPECT_EQ(body->aiTimer, r.frame + 35);
            if (lastFall) { EXPECT_GE(r.frame - lastFall, 35); }
            lastFall = r.frame;
            ++falls;
        }
        // The step of the footfall itself still moves, hence !fall; the standing starts with the
        // next step and lasts until the frame has passed aiTimer.
        if (body->aiTimer >= r.frame && !fall) { EXPECT_FLOAT_EQ(r.x, before) << "standing after a footfall"; }
    }
    EXPECT_GT(falls, 2);
    // Near the view's sides it turns its walk.
    struct Bound { float x; float vx; };
    for (const Bound& k : {Bound{cameraX + 200 + 2000 * 0.2f - 1, 12.5f}, Bound{2000 * 0.9f + 1, -12.5f}}) {
        body->x = k.x;
        body->aiTimer = frameCount + 10;
        stepObj(body);
        EXPECT_FLOAT_EQ(body->vx, k.vx);
    }
}

TEST_F(EG209K, FlamesInTheCyclesWindowOnlySomeOfThemHurt) {
    machine(1000, 1000);
    body->stateFrame = frameCount - 479; // the next step is t = 480, q = 0
    history[body].clear();
    runTo(600);
    int flames = 0, hurting = 0;
    for (const StepRecord& r : steps(body)) {
        int q = r.t % 480;
        int made = 0;
        for (Obj* m : r.made)
            if (m->kind == 2152) {
                ++made;
                EXPECT_TRUE(m->side);
                EXPECT_EQ(m->hitInvuln, 90);
                // The modulus runs on t, not on q. Flames come at t = 525, 532 and so on up to
                // 588, ten volleys of four. Of these, 532, 546, 560 and 574 are multiples of 14
                // with q below 100; 588 is one too, but at q = 108 it does no damage.
                bool hurts = q < 100 && r.t % 14 == 0;
                EXPECT_FLOAT_EQ(m->damage, hurts ? 10 : 0) << r.t;
                hurting += hurts;
            }
        EXPECT_EQ(made, q >= 41 && q < 110 && r.t % 7 == 0 ? 4 : 0) << r.t;
        flames += made;
        if (q == 0) {
            EXPECT_TRUE(r.played("bosseg209gun1.mp3"));
            EXPECT_TRUE(r.played("bosseg209gun2.mp3"));
        }
    }
    EXPECT_EQ(flames, 10 * 4);
    EXPECT_EQ(hurting, 4 * 4);
}

TEST_F(EG209K, ShotsComeInBurstsFasterWhenTheTargetIsClose) {
    struct Case { float dummyDx; int period; };
    for (const Case& k : {Case{-700, 180}, Case{-100, 50}}) {
        SCOPED_TRACE(k.period);
        machine(1000, 1000);
        dummy->x = 1000 + k.dummyDx;
        body->stateFrame = frameCount - 200;
        history[body].clear();
        runTo(480);
        for (const StepRecord& r : steps(body)) {
            int shots = 0;
            for (Obj* m : r.made)
                if (m->kind == KIND_BULLET) {
                    ++shots;
                    EXPECT_FLOAT_EQ(m->damage, 20);
                    EXPECT_EQ(m->hitInvuln, 60);
                    EXPECT_FLOAT_EQ(m->sprite->getScaleY(), 2.5f);
                    EXPECT_TRUE(m->side);
                }
            // For the period of 180 this gives 204, the tail of a burst, and then 360 to 384 in
            // sixes. t = 480 gives nothing in either case, being step 0 of the next cycle.
            bool expected = r.t % 480 > 200 && r.t % k.period < 30 && r.t % 6 == 0;
            EXPECT_EQ(shots, expected ? 1 : 0) << r.t;
            // The sound needs a shot on the very first step of a burst. With a period of 50 that
            // is so at 300 and 450, but not at 250, 350 or 400, which 6 does not divide.
            EXPECT_EQ(r.played("bosseg209gun0.mp3"), expected && r.t % k.period == 0) << r.t;
        }
        removeObj(body);
    }
}

TEST_F(EG209K, TheAimPassesDownTheBodyInTenStepHops) {
    machine(1000, 1000);
    dummy->x = 400;
    dummy->y = FLOOR_Y;
    // The next step is t = 251: past the burst of a 180-step period.
    body->stateFrame = frameCount - 250;
    stepObj(body);
    float step = twoPI / 15;
    // x comes first in atan2, so angles are measured from straight up and -halfPI points to -x.
    // The aim goes to a point 70 above the dummy's y, seen from where the head would be after five
    // more steps at this vx.
    float raw = std::atan2(dummy->x - (head->x + body->vx * 5), dummy->y + 70 - head->y);
    // One direction is 24 degrees wide: a raw aim of 100 degrees is 4.17 of them and becomes 96.
    EXPECT_FLOAT_EQ(head->heading, std::round(raw / step) * step);
    // Adding a half moves whole multiples to the middle of the fmod range; without it a multiple
    // that rounds slightly low would leave almost 1 instead of almost 0.
    EXPECT_NEAR(std::fmod(std::fabs(head->heading) / step + 0.5f, 1.0f), 0.5f, 1e-3) << "one of 15 directions";
    float aimed = head->heading;
    EXPECT_NE(back->heading, aimed);
    while (frameCount - body->stateFrame < 260) stepObj(body);
    EXPECT_FLOAT_EQ(back->heading, aimed) << "at t mod 50 = 10";
    EXPECT_NE(front->heading, aimed);
    while (frameCount - body->stateFrame < 270) stepObj(body);
    EXPECT_FLOAT_EQ(front->heading, aimed) << "at t mod 50 = 20";
    // Each part turns by at most 0.1 a step.
    float a0 = front->angle;
    stepObj(body);
    // The heading jumps by whole directions, about 0.42 radians each, so the angle needs at least
    // five steps to follow a single one.
    EXPECT_LE(std::fabs(angleDiff(front->angle, a0)), 0.1f + 1e-5f);
}

TEST_F(EG209K, RocksComeFromTheSecondCycleOn) {
    machine(1000, 1000);
    enter(body, 1851);
    std::vector<int> rockSteps;
    int cursorBefore = 0;
    while (frameCount - body->stateFrame < 560) {
        // The cursor is saved before the step because the step itself uses up the rolls. The probe
        // replays them from that point in the same order, scale first and then vx; a new draw
        // ahead of these in the body's step would break the match.
        cursorBefore = body->rndCursor;
        const StepRecord& r = stepObj(body);
        for (Obj* m : r.made)
            if (m->kind == 1895) {
                rockSteps.push_back(r.t);
                EXPECT_FLOAT_EQ(m->speed, 0.4f);
                EXPECT_FLOAT_EQ(m->vy, 8);
                EXPECT_EQ(m->hitInvuln, 120);
                EXPECT_FLOAT_EQ(m->damage, 20);
                EXPECT_TRUE(m->side);
                Obj probe;
                probe.rndCursor = cursorBefore;
                float s = 0.4f + rndfObj(&probe, 0.4f);
                EXPECT_FLOAT_EQ(m->scale, s);
                EXPECT_FLOAT_EQ(m->vx, body->facing * (rndfObj(&probe, 16) + 3));
                EXPECT_FLOAT_EQ(m->x, int(head->x));
            }
    }
    ASSERT_FALSE(rockSteps.empty());
    EXPECT_EQ(rockSteps[0], 486) << "the first cycle has none";
    // All three are multiples of 18, at 6, 24 and 42 steps into the second cycle. The next
    // multiple, 540, is 60 steps in and brings no rock; running on to 560 shows that.
    EXPECT_EQ(rockSteps, (std::vector<int>{486, 504, 522}));
}

TEST_F(EG209K, TheHeadFlinchesAndGoesBackToBeingDriven) {
    machine();
    head->heading = 0.5f;
    enter(head, 1857);
    run(head, 11);
    for (const StepRecord& r : steps(head)) {
        float a = 0.5f + 0.6f + 0.1f * float(r.frame % 2); // it jerks back and shudders
        EXPECT_FLOAT_EQ(r.rotation, float(a * 180 / M_PI)) << r.t;
    }
    EXPECT_EQ(at(head, 10).state, 1857);
    // State 1 is the one the head is built with. Leaving 1857 matters because the body does not
    // turn the head's sprite while it flinches.
    EXPECT_EQ(at(head, 11).state, 1);
}

TEST_F(EG209K, TheHeadsDefeatWrecksTheBody) {
    machine(1000, 1000);
    myPlayerID = "3";
    enter(body, 1851);
    stepObj(body);
    head->hp = 0;
    // Only the body is stepped: it finds the head's empty health itself, goes to its deathState
    // and empties its own health.
    const StepRecord& r = stepObj(body);
    EXPECT_EQ(r.state, 1853);
    EXPECT_EQ(body->hp, 0);
    EXPECT_EQ(body->controllerID, "3") << "this peer takes the defeat";
    myPlayerID = "0";
}

TEST_F(EG209K, ABossWreckStaysAndDropsCoinsAMinibossWreckIsClearedAway) {
    struct Case { bool boss; };
    for (const Case& k : {Case{true}, Case{false}}) {
        SCOPED_TRACE(k.boss);
        machine(1000);
        body->isBoss = k.boss;
        body->isMiniboss = !k.boss;
        body->coins = 100;
        enter(body, 1853);
        run(body, 200);
        const StepRecord& r1 = at(body, 1);
        EXPECT_TRUE(r1.played("bosseg209die.mp3"));
        EXPECT_EQ(r1.picture, "bosseg209die0.png");
        EXPECT_FLOAT_EQ(r1.scaleX, 0.8f * 2 * -1);
        // This runs after the whole run, so for a miniboss the parts have already lost their
        // sprites and the check is skipped; it bears on parts that still have one.
        for (Obj* p : {head, back, front})
            if (p->sprite) { EXPECT_FALSE(p->sprite->isVisible()); }
        EXPECT_EQ(at(body, 20).picture, "bosseg209die1.png");
        EXPECT_EQ(at(body, 40).picture, "bosseg209die2.png");
        for (const StepRecord& r : steps(body)) {
            int puffs = madeOfKind(r, OBJSTATE_BOOM);
            EXPECT_EQ(puffs, 1) << "a puff every step, t " << r.t;
            int coins = 0;
            for (Obj* m : r.made) coins += m->kind == 1188;
            // This only rules coins out: the first step that may drop them is 63. That a boss does
            // drop some is shown by its coin count falling below 100.
            if (!k.boss || r.t < 61 || r.t % 3 != 0) { EXPECT_EQ(coins, 0) << r.t; }
        }
        if (k.boss) {
            EXPECT_TRUE(body->sprite) << "a boss's wreck never goes";
            EXPECT_LT(body->coins, 100) << "it drops its coins";
        } else {
            EXPECT_FALSE(body->sprite);
            EXPECT_EQ(steps(body).back().t, 51);
            EXPECT_FALSE(head->sprite);
            EXPECT_FALSE(back->sprite);
            EXPECT_FALSE(front->sprite);
        }
        if (body->sprite) removeObj(body);
    }
}

TEST_F(EG209K, TheFightClockIsSentEvery60StepsByItsDriverOnly) {
    isMultiPlayer = true;
    myPlayerID = "1";
    struct Case { const char* controller; bool sends; };
    // A body without a controller counts as driven by this peer, so it sends just as one under
    // this peer's own id does; the id of another peer silences it.
    for (const Case& k : {Case{"", true}, Case{"1", true}, Case{"2", false}}) {
        SCOPED_TRACE(k.controller);
        machine(1000, 1000);
        body->controllerID = k.controller;
        head->hp = 321.5f;
        enter(body, 1851);
        run(body, 121);
        std::vector<std::string> sent;
        for (const StepRecord& r : steps(body))
            for (const std::string& m : r.messages) {
                sent.push_back(m);
                EXPECT_EQ(r.t % 60, 1) << m;
            }
        if (!k.sends) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 3u);
            EXPECT_EQ(sent[1].rfind("action 1 eg ", 0), 0u) << sent[1];
            // The tail is cut by length: 5 characters for the state, 3 for the clock and 11 for
            // the health make 19, so a value with more or fewer digits needs another number here.
            EXPECT_EQ(sent[1].substr(sent[1].size() - 19), " 1851 61 321.500000") << sent[1];
            Tokens t = split(sent[2], ' ');
            ASSERT_EQ(t.size(), 13u);
            EXPECT_EQ(t[10], "1851");
            EXPECT_EQ(t[11], "121");
            EXPECT_EQ(t[12], "321.500000");
        }
        removeObj(body);
    }
    myPlayerID = "0";
}

// ---- the fight clock between two peers ----

class EG209KPeers : public CoopStage {
protected:
    void SetUp() override {
        CoopStage::SetUp();
        // The object pass calls only objects with a spawn frame above 0.
        body = buildMachine(player->x + 600, 200, 1);
        head = getObj("eghead");
        // Both peers play the stage: each has its hero here.
        mateOf(1);
        mateOf(2);
    }
    // The clock this peer's body sends in its next step (applied here too, where the
    // sender's own copy only makes it the driver).
    std::string nextClockText() {
        body->stateFrame = frameCount - 60; // the coming step is t = 61
        sent().clear();
        steps(1);
        for (const std::string& m : sent())
            if (m.rfind("action ", 0) == 0 && m.find(" 1851 ") != std::string::npos) return m;
        return "";
    }
    Obj* body = nullptr;
    Obj* head = nullptr;
};

TEST_F(EG209KPeers, TheFightClockRoundTripsBetweenTwoPeers) {
    struct Case { const char* sender; const char* receiver; };
    // One process plays both peers in turn: switching myPlayerID and resetting the body's
    // controller, clock and head health makes the same objects stand for the other side.
    for (const Case& k : {Case{"1", "2"}, Case{"2", "1"}}) {
        SCOPED_TRACE(std::string(k.sender) + " to " + k.receiver);
        // The sender drives the body; its head has taken more hits there.
        myPlayerID = k.sender;
        body->controllerID = k.sender;
        head->hp = 300;
        std::string text = nextClockText();
        ASSERT_FALSE(text.empty());
        Tokens t = split(text, ' ');
        ASSERT_EQ(t.size(), 13u) << text;
        EXPECT_EQ(t[1], k.sender);
        EXPECT_EQ(t[2], "eg");
        EXPECT_EQ(t[10], "1851");
        EXPECT_EQ(t[11], "61");
        EXPECT_EQ(t[12], "300.000000");

        // The receiver: its clock behind, its head less hurt, nobody driving the body yet.
        myPlayerID = k.receiver;
        body->controllerID = "";
        body->stateFrame = frameCount - 5;
        head->hp = 420;
        peer(text, std::stoi(k.sender));
        // No step runs between the delivery and this check, so the clock has jumped from 5 to 61
        // by the message alone.
        EXPECT_EQ(frameCount - body->stateFrame, 61) << "the clock matches the sender's";
        EXPECT_FLOAT_EQ(head->hp, 300) << "the head takes the lower health";
        EXPECT_EQ(body->controllerID, k.sender);
        EXPECT_EQ(body->state, 1851);

        // A clock with the head healthier than here leaves the health alone.
        head->hp = 100;
        peer(text, std::stoi(k.sender));
        EXPECT_FLOAT_EQ(head->hp, 100);

        // The receiver no longer sends a clock of its own: the sender drives the body.
        sent().clear();
        // The coming step is t = 61 again, one on which a clock would be sent, so the silence
        // comes from the controller and not from the timing.
        body->stateFrame = frameCount - 60;
        steps(1);
        for (const std::string& m : sent()) EXPECT_EQ(m.find(" 1851 "), std::string::npos) << m;
    }
    myPlayerID = "1";
}

TEST_F(EG209KPeers, TheSendersOwnCopyOnlyMakesItTheDriver) {
    myPlayerID = "1";
    body->controllerID = "";
    head->hp = 250;
    body->stateFrame = frameCount - 60;
    sent().clear();
    int clockBefore = frameCount - body->stateFrame;
    steps(1);
    bool clockSent = false;
    for (const std::string& m : sent()) clockSent = clockSent || m.find(" 1851 61 250.000000") != std::string::npos;
    EXPECT_TRUE(clockSent);
    EXPECT_EQ(body->controllerID, "1");
    EXPECT_EQ(frameCount - body->stateFrame, clockBefore + 1) << "its own clock runs on untouched";
    EXPECT_FLOAT_EQ(head->hp, 250);
}
