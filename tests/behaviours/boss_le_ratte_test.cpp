// Le Ratte on a flat floor: its brain (missile dodges, the close rows, the moves it
// keeps for below 60 % of its health), the intro, the kick, the bicycle kick and the
// leap (their landings, their stomp, and when they give up), the stomp, the teleport
// with its fade and where it lands, the throw and its shadow ball, the flying charge.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "engine/sprite.h"
#include <cmath>

// Steps one boss by hand through its states on a flat floor and checks the record kept of each
// step. A test places the boss with rat(), puts it into a state with enter(), advances it with
// run(), stepObj() or runUntilLeaves(), and reads step t back through at(o, t), counted from 1 at
// the entry. Decision tests use decideOnce(), which takes conditions for the random draws in the
// order in which the brain makes them. State 2000 is the brain, to which a move returns unless it
// passes into another state first, as the leap 2004 does into the stomp 2009.
class LeRatte : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        // superPauseFrame is a global that outlives a test, so the value found here is put back in
        // TearDown().
        savedPause = superPauseFrame;
    }
    void TearDown() override {
        superPauseFrame = savedPause;
        BehaviourWorld::TearDown();
    }
    // The expected numbers below derive from these values: walkSpeed 5 moves it from 200 to 205 in
    // one step, baseDamage 30 gives damages of 18, 24 and 9 (shares of 0.6, 0.8 and 0.3), and 1000
    // health turns a share of 0.59 into 590.
    Obj* rat(float x = 500) {
        Obj* o = foe("bossleratte", 2000, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->walkSpeed = 5;
        o->baseDamage = 30;
        o->hp = o->maxHp = 1000;
        return o;
    }
    // Accepts whatever is drawn. It fills the first place in the roll lists, where the brain draws
    // its destination, a value that these tests do not care about.
    static bool any(int) { return true; }
    int savedPause = 0;
};

TEST_F(LeRatte, WithoutALiveTargetItOnlyShowsItsWalk) {
    Obj* o = rat();
    dummy->hp = 0;
    // An unchanged cursor at the end shows that no random number was drawn, so neither a
    // destination nor a move was considered.
    int cursor = o->rndCursor;
    enter(o, 2000);
    run(o, 31);
    EXPECT_FLOAT_EQ(o->x, 500);
    EXPECT_EQ(o->rndCursor, cursor);
    // The walk picture follows from the position, not from the step: 500 / 15 + 2000 is 2033.3,
    // cut to 2033, and 2033 % 8 gives picture 1. Since x does not change, neither does the
    // picture.
    EXPECT_EQ(at(o, 31).picture, formatText("bosslerattewalk%d.png", int(500 / 15.0f + 2000) % 8));
    dummy->hp = 1000;
}

TEST_F(LeRatte, AMissileDodgeEntersExactlyOneMoveAndDrawsNoFurther) {
    // The conditions stand in draw order and each applies to a draw of its own. After the
    // destination and the roll below 50 that starts a dodge come the thresholds 20, 40 and 60, one
    // new roll for each. To reach 2004, for example, the rolls must be below 50, at least 20, at
    // least 40 and then below 60; failing the last one too leaves the jump 1104.
    struct Case { std::vector<bool (*)(int)> rolls; int state; };
    const Case cases[] = {
        {{any, [](int r) { return r < 50; }, [](int r) { return r < 20; }}, 1651},
        {{any, [](int r) { return r < 50; }, [](int r) { return r >= 20; }, [](int r) { return r < 40; }}, 1719},
        {{any, [](int r) { return r < 50; }, [](int r) { return r >= 20; }, [](int r) { return r >= 40; },
          [](int r) { return r < 60; }}, 2004},
        {{any, [](int r) { return r < 50; }, [](int r) { return r >= 20; }, [](int r) { return r >= 40; },
          [](int r) { return r >= 60; }}, 1104},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Obj* o = rat(500);
        // 200 to the boss's right, the side its target is on, which is what sets off the dodge
        // branch.
        Obj* m = playerMissile(700, FLOOR_Y + 50);
        EXPECT_EQ(decideOnce(o, 2000, k.rolls), k.state) << "the destination and the dodge's own rolls only";
        // Both go before the next case, which must start with one boss and one missile.
        removeObj(o);
        removeObj(m);
    }
}

TEST_F(LeRatte, DecisionRowsAndTheMovesKeptForBelow60Percent) {
    // dx is the distance to the target and hpShare the part of maxHp that is left. The rolls again
    // start with the destination; after it, distance and health decide which thresholds are drawn
    // and in what order.
    struct Case { float dx; float hpShare; std::vector<bool (*)(int)> rolls; int state; };
    auto pass15 = [](int r) { return r < 15; };
    auto miss15 = [](int r) { return r >= 15; };
    // Thresholds differ by row: at 200 the first move roll is against 15 and the next against 9,
    // while at 310 the roll against 9 comes first because the move before it is out of range.
    auto pass9 = [](int r) { return r < 9; };
    auto miss8 = [](int r) { return r >= 8; };
    // Used below 60 % of health, where this roll takes the place that the roll against 7 has at
    // higher health. At 0.59 and a distance of 500, a roll of at least 8, one of at least 12 and
    // one below 12 lead to 2005.
    auto pass12 = [](int r) { return r < 12; };
    auto miss12 = [](int r) { return r >= 12; };
    auto pass7 = [](int r) { return r < 7; };
    auto pass6 = [](int r) { return r < 6; };
    const Case cases[] = {
        {200, 1, {any, pass15}, 2002},
        {200, 1, {any, miss15, pass9}, 2007},
        {310, 1, {any, pass9}, 2007}, // beyond the bicycle kick's 300
        {500, 1, {any, [](int r) { return r < 8; }}, 2004},
        {500, 1, {any, miss8, pass7}, 1719},
        // At 60 % exactly the teleport, throw and charge are not tried.
        {500, 0.6f, {any, miss8, pass7}, 1719},
        {500, 0.59f, {any, miss8, pass12}, 2003},
        {500, 0.59f, {any, miss8, miss12, pass12}, 2005},
        {500, 0.59f, {any, miss8, miss12, miss12, pass6}, 2001},
        {870, 0.59f, {any, miss8, pass12}, 2003}, // far off, still in view
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.state));
        // The target stands at 900, so a dx of 870 puts the boss at 30.
        Obj* o = rat(900 - k.dx);
        // Must follow rat(), which fills the health up. A share of 0.6 leaves 600 of 1000, which
        // does not count as below 60 %.
        o->hp = o->maxHp * k.hpShare;
        EXPECT_EQ(decideOnce(o, 2000, k.rolls), k.state);
        removeObj(o);
    }
}

TEST_F(LeRatte, ItWalksToAPointBeforeItsTargetAndOutOfReachItOnlyWalks) {
    Obj* o = rat(200);
    // Reads the coming draw without using it up. It has to be done before the step, because the
    // step itself consumes the draw.
    int r = peek(o, 600);
    enter(o, 2000);
    stepObj(o);
    // A draw of 250, for example, gives 900 - 350 = 550. As r stays below 600, the destination
    // lies between 201 and 800, to the right of the start at 200, so the first step goes right.
    EXPECT_FLOAT_EQ(o->destX, 900 - float(r + 100));
    EXPECT_TRUE(o->guarding);
    EXPECT_FLOAT_EQ(o->x, 205);
    EXPECT_FLOAT_EQ(at(o, 1).scaleX, 2);
    // A target far above: no decision at all.
    dummy->y = FLOOR_Y + 400;
    // Taken after the first step, so the draw for the first destination is not counted.
    int cursor = o->rndCursor;
    run(o, 40);
    EXPECT_EQ(o->state, 2000);
    EXPECT_EQ(o->rndCursor, cursor + 1) << "only the next destination";
    dummy->y = FLOOR_Y;
}

TEST_F(LeRatte, IntroIsInvulnerableFor180Steps) {
    Obj* o = rat();
    enter(o, 2008);
    // One step more than the intro lasts, so that the change to the brain on step 181 is recorded
    // as well.
    run(o, 181);
    EXPECT_TRUE(at(o, 1).played("bossleratteintro.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bossleratteintro0.png");
    // The mark is an absolute frame number that is moved along as the intro runs; set just once at
    // the start, it would have run out long before step 90.
    for (int t : {1, 90, 180}) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 10);
    EXPECT_EQ(at(o, 180).state, 2008);
    EXPECT_EQ(at(o, 181).state, 2000);
}

TEST_F(LeRatte, Kick) {
    Obj* o = rat();
    // Facing left mirrors the hit box, which is why its offset is expected to be negative below.
    o->facing = -1;
    enter(o, 2007);
    run(o, 26);
    EXPECT_TRUE(at(o, 1).played("bosslerattekick.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bosslerattekick0.png");
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.05f);
    EXPECT_TRUE(at(o, 4).attacks.empty());
    ASSERT_EQ(at(o, 5).attacks.size(), 1u);
    const HitBox& b = at(o, 5).attacks[0];
    // The half width equals the offset, so the box reaches from 280 in front of the boss back to
    // its own x.
    EXPECT_EQ(b.offsetX, -140);
    EXPECT_EQ(b.offsetY, 0);
    EXPECT_EQ(b.halfWidth, 140);
    EXPECT_EQ(b.halfHeight, 200);
    // The expiry is a frame, not a duration: made on step 5 with 6 added, the box is still listed
    // on step 11 and is gone on step 12.
    EXPECT_EQ(b.expiry, at(o, 5).frame + 6);
    EXPECT_EQ(at(o, 11).attacks.size(), 1u) << "it goes after the step it expires on";
    EXPECT_TRUE(at(o, 12).attacks.empty());
    EXPECT_EQ(at(o, 5).picture, "bosslerattekick1.png");
    EXPECT_EQ(at(o, 15).picture, "bosslerattekick2.png");
    EXPECT_EQ(at(o, 25).state, 2007);
    EXPECT_EQ(at(o, 26).state, 2000);
    EXPECT_FLOAT_EQ(at(o, 20).x, 500) << "it stands still";
}

TEST_F(LeRatte, BicycleKickStaysInTheAirMoveUntilALandingFromStep30) {
    Obj* o = rat();
    enter(o, 2002);
    run(o, 40);
    EXPECT_EQ(at(o, 1).picture, "bosslerattebicyclekick0.png");
    // 0.6 of the base damage of 30.
    EXPECT_FLOAT_EQ(o->damage, 18);
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.6f);
    ASSERT_EQ(at(o, 1).hurtBoxes.size(), 1u);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].offsetY, 200);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].halfHeight, 100);
    EXPECT_FLOAT_EQ(at(o, 1).x, 500) << "no forward speed before step 3";
    // The rise starts on the first step, two steps ahead of the forward motion.
    EXPECT_FLOAT_EQ(at(o, 1).y, FLOOR_Y + 6);
    EXPECT_FLOAT_EQ(at(o, 3).x, 514);
    // The record holds the speed after damping: the step moved it by the full 14, and 14 * 0.9 =
    // 12.6 is what remains for the next one.
    EXPECT_FLOAT_EQ(at(o, 3).vx, 14 * 0.9f);
    struct Frame { int t; const char* picture; };
    for (Frame f : {Frame{5, "bosslerattebicyclekick1.png"}, Frame{9, "bosslerattebicyclekick2.png"},
                    Frame{14, "bosslerattebicyclekick3.png"}, Frame{20, "bosslerattebicyclekick4.png"}})
        EXPECT_EQ(firstShown(o, f.picture), f.t);
    ASSERT_EQ(at(o, 9).attacks.size(), 1u);
    EXPECT_EQ(at(o, 9).attacks[0].offsetY, 40);
    EXPECT_EQ(at(o, 9).attacks[0].halfWidth, 100);
    // Step 9 plus 14 is step 23. The box therefore overlaps with the one made on step 20, and on
    // step 24 the later one is left alone.
    EXPECT_EQ(at(o, 9).attacks[0].expiry, at(o, 9).frame + 14);
    ASSERT_EQ(at(o, 20).attacks.size(), 2u) << "the first still lives";
    ASSERT_EQ(at(o, 24).attacks.size(), 1u);
    EXPECT_EQ(at(o, 24).attacks[0].offsetY, 120);
    EXPECT_EQ(at(o, 24).attacks[0].halfWidth, 160);
    // A smoke puff on every step to 20, none after.
    for (int t = 1; t <= 20; ++t) EXPECT_EQ(at(o, t).made.size(), 1u) << t;
    EXPECT_TRUE(at(o, 21).made.empty());
    // Down on the floor well before step 30, it keeps the state.
    EXPECT_FLOAT_EQ(at(o, 25).y, FLOOR_Y);
    // Touching the floor does not end the move before step 30. Without that limit it would already
    // have left on step 25, when it is back at floor level.
    EXPECT_EQ(at(o, 29).state, 2002);
    EXPECT_EQ(at(o, 30).state, 2000);
    // The landing sound is one of two, so either is accepted.
    EXPECT_TRUE(at(o, 30).played("land0.mp3") || at(o, 30).played("land1.mp3"));
}

TEST_F(LeRatte, AirMovesGiveUpAtAWall) {
    // The bicycle kick and the leap must both stop at the wall and return to the brain.
    for (int state : {2002, 2004}) {
        SCOPED_TRACE(state);
        // A wall ahead in the air.
        paintMap(560, FLOOR_Y + 40, 40, 600, CELL_SOLID);
        Obj* o = rat(500);
        dummy->x = 3000; // no one to stomp
        enter(o, state);
        const StepRecord* r = runUntilLeaves(o, 40);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->state, 2000);
        // For the bicycle kick this rules out an ordinary landing, which can end it from step 30
        // at the earliest.
        EXPECT_LT(r->t, 30);
        EXPECT_LT(r->x, 560);
        // The wall goes with the same rectangle that painted it, since the next pass paints it
        // anew.
        eraseMap(560, FLOOR_Y + 40, 40, 600);
        removeObj(o);

        dummy->x = 900;
    }
}

TEST_F(LeRatte, LeapLeavesAfterImagesAndLandsBackInItsBrain) {
    Obj* o = rat(100);
    // With the target out of its path the leap can end by landing. Passing over someone would end
    // it in 2009 instead of 2000.
    dummy->x = 3000;
    enter(o, 2004);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 2000);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
    EXPECT_EQ(at(o, 1).picture, "bosslerattejump.png");
    // 0.8 of the base damage of 30.
    EXPECT_FLOAT_EQ(o->damage, 24);
    EXPECT_FLOAT_EQ(at(o, 1).vx, 19);
    // One step of gravity has already been taken off the starting 35, which leaves 32.7.
    EXPECT_FLOAT_EQ(at(o, 1).vy, 35 - 2.3f);
    EXPECT_TRUE(at(o, 1).attacks.empty()) << "the leap itself hits nothing";
    // The after-image is an object of its own, found through the list of what the boss made on
    // that step.
    ASSERT_EQ(at(o, 2).made.size(), 1u);
    Obj* img = at(o, 2).made[0];
    EXPECT_EQ(img->kind, KIND_FADE);
    EXPECT_EQ(img->fadeStep, 30);
    EXPECT_FLOAT_EQ(img->sprite->getAnchorPoint().x, 0.6f);
    EXPECT_TRUE(end->made.empty()) << "no after-image on the landing step";
}

TEST_F(LeRatte, LeapStompsWhatItPassesOverFromStep15) {
    // feetAboveHead is the gap between the boss's y on the coming step and the top of the other's
    // head. A fromT of 0 marks the case in which no stomp may follow.
    struct Case { float feetAboveHead; bool missile; int fromT; float dropBelowFeet; };
    const Case cases[] = {
        {100, false, 15, 50},  // comes down to head + 50
        {170, false, 15, 50},  // the limit of 50
        {100, true, 0, 0},     // a missile never
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.feetAboveHead);
        Obj* o = rat(500);
        // A home to the right of the leap makes the expected facing after the stomp 1.
        o->spawnX = 2000;
        enter(o, 2004);
        // Stops one step short of 15, so that the single step taken below is the first on which a
        // stomp is possible.
        run(o, 14);
        ASSERT_EQ(o->state, 2004);
        // Put an enemy under it for the coming step's position.
        Obj* e = hero(1, 0);
        e->isMissile = k.missile;
        e->isAlly = true;
        // The boss moves before its position matters, so the other object is placed by where the
        // boss will be, not by where it is now.
        float nextX = o->x + o->vx, nextY = o->y + o->vy;
        e->x = nextX + 30;
        e->y = nextY - k.feetAboveHead - float(e->height);
        const StepRecord& r = stepObj(o);
        if (k.fromT == 0) {
            EXPECT_EQ(r.state, 2004);
        } else {
            EXPECT_EQ(r.state, 2009);
            float head = e->y + float(e->height);
            // It comes down by at most 50, but not below 50 above the head. With a gap of 100 both
            // limits meet at about head + 50; with 170 the 50 runs out first and it stops at about
            // head + 120.
            EXPECT_FLOAT_EQ(r.y, std::max(float(int(nextY)) - 50, head + 50));
            EXPECT_FLOAT_EQ(o->facing, 1) << "toward its home";
        }
        removeObj(o);
        removeObj(e);
        player = nullptr;
    }
}

TEST_F(LeRatte, StompHitsThenBouncesOffTowardItsFacing) {
    Obj* o = rat(500);
    // Started in the air, since the move has to fall to the floor before it can end.
    o->y = FLOOR_Y + 150;
    o->facing = -1;
    enter(o, 2009);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 2000);
    EXPECT_FLOAT_EQ(end->y, FLOOR_Y);
    EXPECT_EQ(at(o, 1).picture, "bosslerattestomp.png");
    ASSERT_EQ(at(o, 1).attacks.size(), 1u);
    const HitBox& b = at(o, 1).attacks[0];
    EXPECT_EQ(b.halfWidth, 200);
    EXPECT_EQ(b.halfHeight, 200);
    EXPECT_EQ(b.expiry, at(o, 1).frame + 5);
    EXPECT_FLOAT_EQ(at(o, 1).x, 500);
    EXPECT_FLOAT_EQ(at(o, 1).y, FLOOR_Y + 150) << "both speeds 0 on the first step";
    EXPECT_EQ(at(o, 2).picture, "bosslerattejump.png");
    // The bounce moves 10 a step toward its facing, from 500 to 490, and begins on the second
    // step.
    EXPECT_FLOAT_EQ(at(o, 2).x, 490);
}

TEST_F(LeRatte, TeleportFadesInEightStepsAndLandsOnTheFloorBehindItsTarget) {
    Obj* o = rat(300);
    dummy->facing = -1; // behind it is +x
    enter(o, 2003);
    // Holds the first step after which aiStep is 1, that is, the step on which it changed place; 0
    // means not yet. The loop is bounded, so a teleport that never ends cannot hang the test.
    int jumpT = 0;
    for (int i = 0; i < 40 && o->state == 2003; ++i) {
        const StepRecord& r = stepObj(o);
        if (!jumpT && o->aiStep == 1) jumpT = r.t;
    }
    EXPECT_TRUE(at(o, 1).played("bossleratteteleport.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bossleratteteleport0.png");
    EXPECT_EQ(at(o, 3).picture, "bossleratteteleport1.png");
    // Opacity falls by 30 a step from 255: 225 on step 5 down to 45 on step 11. The next would be
    // 15 on step 12, but that step is also the jump, which sets it back to 255.
    const int fades[] = {225, 195, 165, 135, 105, 75, 45};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(o, 5 + i).opacity, fades[i]) << i;
    EXPECT_EQ(jumpT, 12) << "the eighth fading step, at 15";
    const StepRecord& j = at(o, 12);
    EXPECT_EQ(j.opacity, 255);
    EXPECT_FLOAT_EQ(j.y, FLOOR_Y);
    // 100 to 499 from its target, inside the view.
    EXPECT_GE(std::fabs(j.x - 900), 100);
    EXPECT_LT(std::fabs(j.x - 900), 500);
    EXPECT_LT(j.x, 1100);
    // The jump resets this mark to its own frame.
    EXPECT_EQ(o->nextActionFrame, j.frame);
    EXPECT_EQ(at(o, 17).picture, "bossleratteteleport1.png");
    EXPECT_EQ(at(o, 22).picture, "bossleratteteleport2.png");
    EXPECT_EQ(at(o, 26).state, 2003);
    // 15 steps after the jump it starts to fall instead of going straight back to the brain.
    EXPECT_EQ(at(o, 27).state, OBJSTATE_FALL);
    EXPECT_FLOAT_EQ(at(o, 27).vy, -10);
    // The mark reaches just 2 frames ahead and is renewed as the move goes on, so the protection
    // ends soon after it.
    for (int t : {1, 12, 27}) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 2);
    // The fall finds the floor it stands on and gives it back to its brain.
    const StepRecord* back = runUntilLeaves(o, 60);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->state, 2000);
    EXPECT_FLOAT_EQ(back->y, FLOOR_Y);
}

TEST_F(LeRatte, TeleportNeverLandsInsideAWallOrOutOfView) {
    // Solid ground from 620 onward up to y 600: every spot there is inside the rock,
    // and the spots left of 620 are the view's own.
    paintMap(620, 0, 2000, 600, CELL_SOLID);
    Obj* o = rat(300);
    dummy->x = 700;
    // On top of the rock, whose upper edge is at 600. The spots around it that lie inside the rock
    // must be refused.
    dummy->y = 600;
    dummy->facing = 1; // behind it lies the view's left part
    enter(o, 2003);
    // Step 12 is the one on which it changes place.
    run(o, 12);
    EXPECT_EQ(o->aiStep, 1);
    EXPECT_LT(o->x, 620);
    EXPECT_GT(o->x, cameraX);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);

    // No free spot at all: it stays where it was, and still falls.
    eraseMap(620, 0, 2000, 600);
    cameraWidth = 50; // the view holds no spot near the target
    Obj* p = rat(300);
    enter(p, 2003);
    // Up to the step that begins the fall, which must come even though no new place was found.
    run(p, 27);
    EXPECT_FLOAT_EQ(p->x, 300);
    EXPECT_EQ(p->state, OBJSTATE_FALL);
}

TEST_F(LeRatte, ThrowMakesASlowShadowBallThatFliesUntilItLeavesTheView) {
    Obj* o = rat(500);
    o->facing = -1;
    // The angle is in radians, between 1.3 and 1.8 and negated for facing left. A draw of 0.2
    // gives -1.5, and sin(-1.5) * 4 is about -3.99, so nearly the whole speed of 4 goes forward.
    // It is peeked before the throw because the throw consumes the draw.
    float a = -(peekDraw(o, 0.5f) + 1.3f);
    enter(o, 2005);
    run(o, 17);
    EXPECT_TRUE(at(o, 1).played("bosslerattechuck.mp3"));
    EXPECT_EQ(at(o, 1).picture, "bosslerattechuck0.png");
    EXPECT_EQ(at(o, 4).picture, "bosslerattechuck1.png");
    EXPECT_EQ(at(o, 9).picture, "bosslerattechuck2.png");
    EXPECT_EQ(at(o, 16).state, 2005);
    EXPECT_EQ(at(o, 17).state, 2000);
    ASSERT_EQ(at(o, 4).made.size(), 1u);
    Obj* b = at(o, 4).made[0];
    EXPECT_EQ(b->state, 2006);
    EXPECT_FLOAT_EQ(b->angle, a);
    // 80 in front of the thrower, to the left because it faces left.
    EXPECT_FLOAT_EQ(b->x, 420);
    EXPECT_FLOAT_EQ(b->y, FLOOR_Y + 140);
    EXPECT_FLOAT_EQ(b->scale, 2);
    EXPECT_TRUE(b->isMissile);
    EXPECT_TRUE(b->side);
    // 0.3 of the thrower's base damage of 30.
    EXPECT_FLOAT_EQ(b->damage, 9);
    EXPECT_FLOAT_EQ(b->baseDamage, 9);

    b->stateFrame = frameCount; // its first step comes next
    stepObj(b);
    const StepRecord& r = at(b, 1);
    EXPECT_FLOAT_EQ(b->facing, -1);
    EXPECT_FLOAT_EQ(b->vx, std::sin(a) * 4);
    EXPECT_LT(b->vx, 0);
    EXPECT_FLOAT_EQ(r.x, 420 + std::sin(a) * 4);
    EXPECT_EQ(r.picture, "fxshadowball1.png");
    EXPECT_EQ(b->tileDamage, 1);
    EXPECT_EQ(b->hitFreeze, 9);
    ASSERT_EQ(r.attacks.size(), 1u);
    EXPECT_EQ(r.attacks[0].offsetY, -20);
    EXPECT_EQ(r.attacks[0].halfWidth, 40);
    EXPECT_EQ(r.attacks[0].expiry, 0);
    ASSERT_EQ(r.hurtBoxes.size(), 1u);
    EXPECT_EQ(r.hurtBoxes[0].offsetY, 100);
    EXPECT_EQ(r.hurtBoxes[0].halfHeight, 160);
    EXPECT_NEAR(r.rotation, a * 180 / M_PI, 1e-3);
    // It goes 100 past the view's left edge.
    run(b, 200);
    // The ball's removal shows in its sprite being null. At close to 4 a step, 200 steps carry it
    // well over 700 to the left.
    EXPECT_FALSE(b->sprite);
}

TEST_F(LeRatte, FlyingChargeFreezesTheStageThenFlies80Steps) {
    Obj* o = rat(200);
    enter(o, 2001);
    run(o, 91);
    EXPECT_TRUE(at(o, 1).played("bosslerattesuperman0.mp3"));
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 15);
    EXPECT_EQ(at(o, 1).picture, "bosslerattesuperman0.png");
    EXPECT_TRUE(at(o, 7).played("supercharge.mp3"));
    // 100 behind the boss, which faces right. The globals are read after the run and still hold
    // what step 7 set.
    EXPECT_EQ(superX, int(200 - 100));
    EXPECT_EQ(superY, int(FLOOR_Y + 300));
    EXPECT_TRUE(at(o, 10).played("bosslerattesuperman1.mp3"));
    EXPECT_FLOAT_EQ(at(o, 9).x, 200);
    EXPECT_FLOAT_EQ(at(o, 10).x, 218);
    // Steps 10 to 20 are 11 moves of 18, which add up to 198.
    EXPECT_FLOAT_EQ(at(o, 20).x, 200 + 18 * 11);
    EXPECT_EQ(at(o, 10).picture, "bosslerattesuperman3.png");
    ASSERT_EQ(at(o, 11).attacks.size(), 1u);
    EXPECT_EQ(at(o, 11).attacks[0].offsetX, 80);
    EXPECT_EQ(at(o, 11).attacks[0].expiry, at(o, 11).frame + 9);
    EXPECT_TRUE(at(o, 10).attacks.empty());
    EXPECT_EQ(at(o, 90).state, 2001);
    EXPECT_EQ(at(o, 91).state, 2000);
}

TEST_F(LeRatte, AStompThatBouncesIntoAWallGivesUp) {
    paintMap(520, FLOOR_Y, 40, 600, CELL_SOLID);
    Obj* o = rat(500);
    o->y = FLOOR_Y + 150;
    o->facing = 1;
    enter(o, 2009);
    const StepRecord* r = runUntilLeaves(o, 20);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 2000);
    // Step 1 stands still and step 2 moves to 510; step 3 would reach 520, where the wall begins.
    EXPECT_EQ(r->t, 3) << "the step its bounce met the wall";
    EXPECT_FLOAT_EQ(r->x, 510);
    EXPECT_FLOAT_EQ(r->y, FLOOR_Y) << "put on the floor under it";
}

TEST_F(LeRatte, ALeapGivesUpAtItsArenasEdge) {
    // showBossBar() changes globals that other tests share, so both values are kept and put back
    // at the end, and the bar is hidden again.
    int savedBorder = currentBossBorder;
    BossArena savedArena = bossBorder[0];
    showBossBar(0, 800); // its side at 750
    Obj* o = rat(650);
    dummy->x = 3000;
    enter(o, 2004);
    const StepRecord* r = runUntilLeaves(o, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 2000);
    // The side is 100 away and the leap covers 19 a step, so five steps reach 745 at most and the
    // sixth would cross it. A full leap takes far longer.
    EXPECT_LT(r->t, 15);
    EXPECT_LE(r->x, 750) << "it does not pass its arena's side";
    imgBossBar[0]->setVisible(false);
    currentBossBorder = savedBorder;
    bossBorder[0] = savedArena;
}

TEST_F(LeRatte, TheSharedJumpsItDodgesWithEndBackInItsBrain) {
    for (int state : {1651, 1719, 1104}) {
        SCOPED_TRACE(state);
        Obj* o = rat(400);
        enter(o, state);
        // A count above 0 means that the brain state was reached within 800 steps.
        EXPECT_GT(stepsUntilState(o, 2000, 800), 0);
        EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
        removeObj(o);
    }
}
