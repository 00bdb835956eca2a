// The bone brutes, Mack the knife man on foot and riding in, the bowman's volleys and
// the pawn's march, brain, arrow and slash, stepped in a world with a flat floor.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>

// Checks the enemy brains step by step by putting a fighter into a numbered state, stepping it,
// and comparing the recorded steps with exact positions, pictures and next states. Chance is
// controlled in two ways: cueRolls makes coming draws satisfy the given predicates in order, and
// rndCursor, which wraps at 100, shows how many draws were consumed. The dummy is the target, so
// its offset from the fighter selects which rules may apply. The tests loop over cases in one
// world, so fighters are removed between cases and shared values such as the dummy's height and
// cameraVelX are put back.
class BrutesKnifeBowPawn : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    // The think interval of 10 lets the brain's rules act; tests that want nothing but walking set
    // it to 0 afterwards, before the first step.
    Obj* fighter(const char* prefix, int kind, float x) {
        Obj* o = foe(prefix, kind, x);
        o->thinkInterval = 10;
        return o;
    }
    // Looks the arrow up by the shooter's id plus "arrow". Two arrows of one shooter share that
    // name, so this finds the later one.
    static Obj* arrowOf(const Obj* o) { return getObj(o->id + "arrow"); }
    // The bow drawn in five pictures: at once, then at w, w + 3, w + 6 and the shot at w + 9.
    void expectBowDrawn(Obj* o, const std::string& prefix, int w) {
        EXPECT_EQ(at(o, 1).picture, prefix + "arrow0.png");
        // For w = 5 the pictures change at steps 5, 8, 11 and 14, for w = 2 at 2, 5, 8 and 11. The
        // caller must already have run the fighter at least w + 9 steps.
        EXPECT_EQ(firstShown(o, prefix + "arrow1.png"), w);
        EXPECT_EQ(firstShown(o, prefix + "arrow2.png"), w + 3);
        EXPECT_EQ(firstShown(o, prefix + "arrow3.png"), w + 6);
        EXPECT_EQ(firstShown(o, prefix + "arrow4.png"), w + 9);
    }
};

// ---- brutes ----

TEST_F(BrutesKnifeBowPawn, BruteWithoutALiveTargetDoesNothingMore) {
    // Two ways of having no live target: kind 1522 gets an empty target id, while 1815 still names
    // the dummy, whose hp is 0.
    struct Case { int kind; bool none; };
    for (const Case& k : {Case{1522, true}, Case{1815, false}}) {
        Obj* o = fighter(k.kind == 1522 ? "enemybloodcage" : "enemyzambarbone", k.kind, 500);
        if (k.none) o->targetID.clear();
        else dummy->hp = 0;
        // An unchanged cursor after 40 steps proves that not even the walking roll was drawn,
        // which standing still alone would not show.
        int cursor = o->rndCursor;
        enter(o, k.kind);
        run(o, 40);
        EXPECT_FLOAT_EQ(o->x, 500);
        EXPECT_EQ(o->rndCursor, cursor);
        EXPECT_FALSE(at(o, 40).picture.empty());
        // The dummy is shared by the cases, so it is revived before the next fighter is made.
        dummy->hp = 1000;
        removeObj(o);
    }
}

TEST_F(BrutesKnifeBowPawn, FarBruteKeepsRollingItsWalkButStands) {
    // Each case puts the dummy out of range on one axis only, so being too far across or too far
    // in height is enough by itself to hold the brute.
    struct Case { float dx, dy; };
    for (const Case& k : {Case{1601, 0}, Case{0, 301}, Case{-1601, 0}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        dummy->x = 2000 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        Obj* o = fighter("enemybloodcage", 1522, 2000);
        int cursor = o->rndCursor;
        enter(o, 1522);
        // With a think interval of 10, 61 steps include several steps on which the rules could
        // draw. A cursor moved by exactly 3 therefore leaves room for the walking rolls and
        // nothing else.
        run(o, 61);
        EXPECT_FLOAT_EQ(o->x, 2000);
        EXPECT_EQ(o->rndCursor, (cursor + 3) % 100) << "one walking roll at t = 1, 31, 61 and no rule draws";
        EXPECT_TRUE(o->guarding);
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(BrutesKnifeBowPawn, BruteWalks40Of70StepsAndTurnsAtDeepDrops) {
    // The dummy is 900 across from the brute and level with it, near enough that the brute walks
    // instead of standing as it does for a far target.
    dummy->x = 1500;
    dummy->y = 600;
    struct Case { float drop; bool turns; };
    for (const Case& k : {Case{0, false}, Case{280, false}, Case{300, true}}) {
        SCOPED_TRACE(k.drop);
        // Each case paints its own ground, so the boxes and cells of the previous one must go
        // first.
        clearHitBoxes();
        eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
        // Height grows upward: a ledge with its top at 600 ends at x = 700, and the ground beyond
        // it lies lower by the drop, with its top at 600, 320 or 300.
        paintMap(0, 0, 700, 600, CELL_SOLID);
        paintMap(700, 0, 2000, int(600 - k.drop), CELL_SOLID);
        Obj* o = fighter("enemybloodcage", 1522, 600);
        o->y = 600;
        o->thinkInterval = 0; // no rules, only walking
        // A walking roll of 35 or more sends the brute toward the dummy, here to the right and
        // over the edge.
        cueRolls(o, {[](int r) { return r >= 35; }});
        enter(o, 1522);
        // At 4 a step from 600 the edge at 700 is reached after 25 steps, so 39 steps are enough
        // to show whether the brute goes on to 756 or turns back.
        run(o, 39);
        if (k.turns) {
            EXPECT_LE(o->x, 700) << "turned back at the edge";
            EXPECT_FLOAT_EQ(o->y, 600);
            EXPECT_LT(o->vx, 0);
        } else {
            EXPECT_FLOAT_EQ(o->x, 600 + 39 * 4);
            EXPECT_FLOAT_EQ(o->y, 600 - k.drop) << "walked down";
        }
        removeObj(o);
    }
    // The walk pauses from t mod 70 = 40 to 69.
    dummy->y = FLOOR_Y;
    // The ledge of the last case would still be there, so a level floor is painted over the whole
    // map before the pause is measured.
    eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_SOLID);
    Obj* o = fighter("enemybloodcage", 1522, 400);
    o->thinkInterval = 0;
    cueRolls(o, {[](int r) { return r >= 35; }});
    enter(o, 1522);
    run(o, 69);
    // Steps are counted from 1, so the walking part of the first cycle holds 39 moves: 400 + 39 *
    // 4 = 556. The same x at step 69 shows that the 30 steps after it add nothing.
    EXPECT_FLOAT_EQ(at(o, 39).x, 400 + 39 * 4);
    EXPECT_FLOAT_EQ(at(o, 69).x, 400 + 39 * 4);
}

TEST_F(BrutesKnifeBowPawn, BruteRulesDrawOnlyWhenAsked) {
    // thinkInterval 10: R1 at t mod 10 = 1, R2 at t mod 30 = 1, R3 at t mod 20 = 1.
    struct Case { float dx; std::vector<bool (*)(int)> rolls; int state; int draws; };
    // The rolls stand in the order the brain draws them, the walking roll first. A rule that
    // succeeds ends the choice: in the first row the second draw is below 20, so no third is made.
    // At 600 no rule is in reach and the walking roll is the only draw.
    std::vector<Case> cases = {
        {250, {[](int r) { return r >= 35; }, [](int r) { return r < 20; }}, OBJSTATE_GENERICATTACK2, 2},
        {250, {[](int r) { return r >= 35; }, [](int r) { return r >= 20; }, [](int r) { return r < 20; }},
         OBJSTATE_CRAWL, 3},
        {450, {[](int r) { return r >= 35; }, [](int r) { return r >= 20; }, [](int r) { return r < 12; }},
         OBJSTATE_LUNGE, 3},
        {450, {[](int r) { return r >= 35; }, [](int r) { return r >= 20; }, [](int r) { return r >= 12; }}, 1522, 3},
        {600, {[](int r) { return r >= 35; }}, 1522, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " -> " + std::to_string(k.state));
        dummy->x = 500 + k.dx;
        Obj* o = fighter("enemybloodcage", 1522, 500);
        cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1522);
        // One step is enough, because t = 1 satisfies the timing of all three rules at once.
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        // The count matters as much as the state: a rule that rolled before testing its distance
        // would end in the same state but shift the later draws.
        EXPECT_EQ(o->rndCursor, (cursor + k.draws) % 100);
        removeObj(o);
    }
}

// ---- knife man ----

TEST_F(BrutesKnifeBowPawn, MackStabsTheWayHeWalks) {
    // The pairs bracket the reach: 140 across stabs and 160 does not, 90 in height stabs and 110
    // does not. The first case has the dummy behind him, and he stabs without turning round.
    struct Case { float dx, dy; bool stabs; };
    for (const Case& k : {Case{-140, 0, true}, Case{140, 90, true}, Case{160, 0, false}, Case{0, 110, false}}) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        Obj* o = fighter("enemymack", 1569, 500);
        o->facing = 1;
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        enter(o, 1569);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.stabs ? OBJSTATE_GENERICATTACK : 1569);
        EXPECT_FLOAT_EQ(o->facing, 1) << "he keeps his heading";
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(BrutesKnifeBowPawn, MackRidesInWithTheCameraThenLeaps) {
    struct Case { float y; int state; float vy; };
    // The height at which he rides decides the leap: from 400 he goes into the flip jump with an
    // upward speed of 18, from the floor into state 1572 with 24.
    for (const Case& k : {Case{400, OBJSTATE_FLIPJUMP, 18}, Case{FLOOR_Y, 1572, 24}}) {
        SCOPED_TRACE(k.y);
        cameraVelX = 3;
        Obj* o = fighter("enemymack", 1569, 300);
        o->y = k.y;
        o->facing = 1;
        o->vx = 1;
        enter(o, 1571);
        // The dummy at 900: the point 200 ahead comes within 50 once x > 650.
        const StepRecord* leap = nullptr;
        // He advances by his own speed of 1 plus the camera's 3. At that pace 300 + 4 * 87 = 648
        // is still short of the mark and step 88 brings him to 652, so 200 steps leave ample room.
        for (int i = 0; i < 200 && !leap; ++i) {
            const StepRecord& r = stepObj(o);
            // The pointer goes into the recorded steps. The loop ends as soon as it is set, so no
            // further step is recorded while it is in use.
            if (r.state != 1571) leap = &steps(o).back();
            else {
                // The protection is renewed on every riding step and reaches just 5 frames ahead,
                // so it runs out by itself soon after he leaps.
                EXPECT_EQ(r.invulnUntil, r.frame + 5);
                EXPECT_TRUE(o->ignoreWater);
            }
        }
        ASSERT_TRUE(leap);
        EXPECT_FLOAT_EQ(at(o, 1).x, 300 + 1 + 3);
        EXPECT_GT(leap->x, 650);
        EXPECT_LT(at(o, leap->t - 1).x, 650.0001f);
        EXPECT_EQ(leap->state, k.state);
        EXPECT_EQ(o->stateFrame, leap->frame) << "the spin keeps the hop's clock";
        EXPECT_FLOAT_EQ(leap->vy, k.vy);
        // The forward speed is drawn from 5 up to but not including 10, and the camera's 3 is
        // added, which gives a range from 8 to below 13.
        EXPECT_GE(leap->vx, 5 + 3);
        EXPECT_LT(leap->vx, 10 + 3);
        EXPECT_EQ(o->sprite->getZOrder(), 20);
        removeObj(o);
    }
    cameraVelX = 0;
}

// ---- bowman ----

TEST_F(BrutesKnifeBowPawn, BowmanVolleysInBurstsThenRearms) {
    // The dummy stands 4500 away, so the timing seen here is that of the cooldown and not of a
    // target coming into reach.
    dummy->x = 5000;
    // The clock is moved on so that the bowman's cooldown counts as long expired at his first
    // step.
    frameCount = 1000;
    Obj* o = fighter("enemybollerks", 1575, 500);
    // The walking direction is read ahead, before the brain consumes the draw. The draw less one,
    // times 4, is the speed expected of the first step.
    int walk = peek(o, 3) - 1;
    enter(o, 1575);
    const StepRecord& first = stepObj(o);
    EXPECT_EQ(first.state, 1576) << "no cooldown yet: a volley at once";
    EXPECT_EQ(o->nextActionFrame, first.frame + 120) << "the cooldown had run out long ago: re-armed";
    EXPECT_FLOAT_EQ(first.vx, 4.0f * float(walk));
    // Volleys of 35 steps follow each other until one starts more than 60 steps late.
    int armedAt = o->nextActionFrame;
    std::vector<int> starts;
    for (int i = 0; i < 400; ++i) {
        const StepRecord& r = stepObj(o);
        // Only the change from the brain into the volley counts as a start; later steps of the
        // same volley have 1576 as their state before.
        if (r.stateBefore == 1575 && r.state == 1576) starts.push_back(r.frame);
    }
    ASSERT_GE(starts.size(), 3u);
    // Measured from the end of the cooldown, the volleys start at 1, 37 and 73: 35 steps of
    // shooting and one in the brain between them. The third is the first to start more than 60
    // late, so a new cooldown of 120 begins there and the fourth follows 121 steps later.
    EXPECT_EQ(starts[0], armedAt + 1);
    EXPECT_EQ(starts[1], starts[0] + 36);
    EXPECT_EQ(starts[2], starts[1] + 36) << "61 steps past the cooldown: re-armed";
    EXPECT_EQ(starts[3], starts[2] + 121);
}

TEST_F(BrutesKnifeBowPawn, VolleyLoosesTwoArrowsOfOneName) {
    // The warning ratio scales the first wait: 5 * 0.4 = 2. The steps after it keep their length,
    // so the whole volley lasts 35 or 32 steps.
    struct Case { float ratio; int w; };
    for (const Case& k : {Case{1, 5}, Case{0.4f, 2}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        Obj* o = fighter("enemybollerks", 1575, 500);
        o->facing = -1;
        o->scale = 1.5f;
        o->baseDamage = 12;
        enter(o, 1576);
        run(o, k.w + 30);
        expectBowDrawn(o, "enemybollerks", k.w);
        // Exactly one arrow is made on each of the two steps, at 14 and 18 for w = 5 and at 11 and
        // 15 for w = 2.
        ASSERT_EQ(at(o, k.w + 9).made.size(), 1u);
        Obj* a1 = at(o, k.w + 9).made[0];
        ASSERT_EQ(at(o, k.w + 13).made.size(), 1u);
        Obj* a2 = at(o, k.w + 13).made[0];
        EXPECT_FALSE(a1->sprite) << "the second arrow, sharing the id, replaced the first";
        EXPECT_EQ(arrowOf(o), a2);
        // He faces left, so the arrow starts 100 in front of him, at x = 400. The first starts 1.5
        // * 60 = 90 above the floor and the second 10 higher.
        EXPECT_EQ(a2->spawnX, int(500 - 100));
        EXPECT_EQ(a2->spawnY, int(FLOOR_Y + 1.5f * 60 + 10));
        EXPECT_EQ(a1->spawnY, int(FLOOR_Y + 1.5f * 60));
        EXPECT_NEAR(a2->vx, -21, 1e-4);
        EXPECT_NEAR(a2->vy, 0, 1e-4);
        // An arrow carries half of the shooter's base damage: 12 gives 6.
        EXPECT_FLOAT_EQ(a2->damage, 6);
        EXPECT_TRUE(a2->side);
        EXPECT_FLOAT_EQ(a2->facing, -1);
        EXPECT_FLOAT_EQ(a2->sprite->getScaleX(), 2);
        EXPECT_EQ(a2->sprite->getZOrder(), 35);
        EXPECT_EQ(a2->hurtState, OBJSTATE_SHIELDBREAK);
        EXPECT_EQ(a2->deathState, OBJSTATE_SHIELDBREAK);
        // The arrow has a hurt box of its own, so it can be struck in flight, and being hurt and
        // dying lead it to the same state.
        ASSERT_GT(a2->proneIndex, 0);
        EXPECT_EQ(proneAI[a2->proneIndex].halfWidth, 30);
        EXPECT_EQ(at(o, k.w + 29).state, 1576);
        EXPECT_EQ(at(o, k.w + 30).state, 1575);
        removeObj(o);
    }
}

// ---- pawn ----

TEST_F(BrutesKnifeBowPawn, PawnMarchesInFor120Steps) {
    // Both kinds march in the same state 1878 but with their own pictures, and go back to whatever
    // idleState holds, so it must be set before the march ends.
    struct Case { int kind; const char* pictures; int idle; };
    for (const Case& k : {Case{1875, "enemypawnintro%d.png", 1875}, Case{1905, "enemypawnwalk%d.png", 1905}}) {
        SCOPED_TRACE(k.kind);
        cameraVelX = 2;
        Obj* o = fighter("enemypawn", k.kind, 300);
        o->kind = k.kind;
        o->idleState = k.idle;
        o->facing = 1;
        // The pawn starts hidden and above the floor to show that the first marching step makes it
        // visible and brings it down.
        o->sprite->setVisible(false);
        o->y = 250;
        enter(o, 1878);
        run(o, 121);
        const StepRecord& r1 = at(o, 1);
        EXPECT_TRUE(r1.visible);
        EXPECT_TRUE(r1.played("marching.mp3"));
        EXPECT_TRUE(at(o, 60).played("marching.mp3"));
        EXPECT_FALSE(at(o, 61).played("marching.mp3"));
        // The march adds the camera's 2 to its own step of 1, so a pawn keeps its pace within a
        // moving view: 300 becomes 303.
        EXPECT_FLOAT_EQ(r1.x, 300 + 2 + 1);
        EXPECT_FLOAT_EQ(r1.y, FLOOR_Y) << "down to the ground within 300";
        EXPECT_EQ(r1.invulnUntil, r1.frame + 5);
        // A picture lasts 15 steps, so the first change comes at t = 15. At t = 120, eight changes
        // on, the cycle is at picture 0 again.
        EXPECT_EQ(at(o, 14).picture, formatText(k.pictures, 0));
        EXPECT_EQ(at(o, 15).picture, formatText(k.pictures, 1));
        EXPECT_EQ(at(o, 120).picture, formatText(k.pictures, 0));
        EXPECT_EQ(at(o, 120).state, 1878);
        EXPECT_EQ(at(o, 121).state, k.idle);
        removeObj(o);
    }
    cameraVelX = 0;
}

TEST_F(BrutesKnifeBowPawn, PawnTestsItsTargetBeforeAnyRuleReadsIt) {
    struct Case { bool none; float dx, dy; };
    // The limits are broken one at a time, by a missing target, by 901 across and by 301 in
    // height, so each must be tested by itself.
    for (const Case& k : {Case{true, 0, 0}, Case{false, 901, 0}, Case{false, 0, 301}}) {
        SCOPED_TRACE(std::to_string(k.none) + " " + std::to_string(k.dx));
        Obj* o = fighter("enemypawn", 1875, 500);
        if (k.none) o->targetID.clear();
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        // The view is kept moving so that a pawn carried along with it would show up as a changed
        // x.
        cameraVelX = 5;
        int cursor = o->rndCursor;
        enter(o, 1875);
        run(o, 101);
        EXPECT_FLOAT_EQ(o->x, 500) << "neither walks nor is dragged";
        EXPECT_EQ(o->state, 1875);
        EXPECT_EQ(o->rndCursor, (cursor + 2) % 100) << "still rolls its walk at t = 1 and 101";
        EXPECT_EQ(o->sprite->getZOrder(), 20);
        removeObj(o);
    }
    cameraVelX = 0;
    dummy->y = FLOOR_Y;
}

TEST_F(BrutesKnifeBowPawn, PawnWalkDecisionKeepsItInTheView) {
    // The dummy at 900: facing +1.
    struct Case { float x; bool reverse; float vx; };
    // A roll of 35 or more walks toward the dummy and a lower one away from it. In the last two
    // cases that heading would lead out of the view, from 800 to the right and from 100 to the
    // left, so the pawn goes the other way.
    for (const Case& k : {Case{500, false, 8}, Case{500, true, -8}, Case{800, false, -8}, Case{100, true, 8}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.reverse));
        Obj* o = fighter("enemypawn", 1875, k.x);
        o->walkSpeed = 8;
        o->thinkInterval = 0;
        if (k.reverse) cueRolls(o, {[](int r) { return r < 35; }});
        else cueRolls(o, {[](int r) { return r >= 35; }});
        enter(o, 1875);
        run(o, 60);
        EXPECT_FLOAT_EQ(at(o, 1).vx, k.vx);
        // The run of 60 steps includes 11 standing ones, so 49 moves are counted: from 500 at 8 a
        // step it comes to 892.
        EXPECT_FLOAT_EQ(o->x, k.x + 49 * k.vx) << "it walks while t mod 100 < 50";
        EXPECT_TRUE(o->guarding);
        removeObj(o);
    }
}

TEST_F(BrutesKnifeBowPawn, PawnRulesAndTheSpinningJump) {
    struct Case { float dx, dy; std::vector<bool (*)(int)> rolls; int state; };
    // In the third row the dummy is 150 higher, and the draw after the walking roll already
    // decides the jump. In the other rows that place belongs to the arrow rule, and the slash rule
    // draws only near the target and after the arrow rule has failed.
    std::vector<Case> cases = {
        {600, 0, {[](int r) { return r >= 35; }, [](int r) { return r < 4; }}, 1876},
        {250, 0, {[](int r) { return r >= 35; }, [](int r) { return r >= 4; }, [](int r) { return r < 15; }}, 1877},
        {400, 150, {[](int r) { return r >= 35; }, [](int r) { return r < 3; }}, OBJSTATE_FLIPJUMP},
        {250, 0, {[](int r) { return r >= 35; }, [](int r) { return r >= 4; }, [](int r) { return r >= 15; }}, 1875},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " -> " + std::to_string(k.state));
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        Obj* o = fighter("enemypawn", 1875, 500);
        cueRolls(o, k.rolls);
        int cursor = o->rndCursor;
        enter(o, 1875);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, k.state);
        // The number of cued rolls is also the number of draws expected, so a row must list each
        // draw and no more.
        EXPECT_EQ(o->rndCursor, (cursor + int(k.rolls.size())) % 100);
        if (k.state == OBJSTATE_FLIPJUMP) {
            EXPECT_FLOAT_EQ(r.vx, 14);
            EXPECT_FLOAT_EQ(r.vy, 18);
        }
        removeObj(o);
    }
    dummy->y = FLOOR_Y;
}

TEST_F(BrutesKnifeBowPawn, PawnShootsOneSlowArrow) {
    struct Case { float ratio; int w; };
    // The wait is 25 steps scaled by the warning ratio and cut to a whole number: 25 * 0.5 = 12.5
    // gives 12.
    for (const Case& k : {Case{1, 25}, Case{0.5f, 12}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        Obj* o = fighter("enemypawn", 1875, 500);
        enter(o, 1876);
        run(o, k.w + 30);
        expectBowDrawn(o, "enemypawn", k.w);
        int arrows = 0;
        // The arrows are summed over all the steps, because the lookup by name would also succeed
        // if a second arrow had replaced the first.
        for (const StepRecord& r : steps(o)) arrows += int(r.made.size());
        EXPECT_EQ(arrows, 1);
        Obj* a = arrowOf(o);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->sprite->getTextureName(), "enemybollerksarrow.png");
        // With w = 25 the arrow leaves at step 34. Its speed of 11 is about half the 21 of the
        // bowman's.
        EXPECT_NEAR(a->vx, 11, 1e-4);
        EXPECT_EQ(at(o, k.w + 30).state, 1875);
        removeObj(o);
    }
}

TEST_F(BrutesKnifeBowPawn, PawnSlashCutsThreeTimesOnlyWhenTheComboGoesOn) {
    struct Case { bool goesOn; };
    for (const Case& k : {Case{false}, Case{true}}) {
        SCOPED_TRACE(k.goesOn);
        Obj* o = fighter("enemypawn", 1875, 500);
        o->scale = 1.5f;
        o->facing = -1;
        o->baseDamage = 20;
        // A single roll decides the combo: below 80 the slash ends after its first cut, from 80 up
        // it goes on to all three.
        if (k.goesOn) cueRolls(o, {[](int r) { return r >= 80; }});
        else cueRolls(o, {[](int r) { return r < 80; }});
        enter(o, 1877);
        const StepRecord* end = runUntilLeaves(o, 60);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, k.goesOn ? 31 : 6);
        std::vector<int> cuts;
        for (const StepRecord& r : steps(o))
            if (r.played("swoosh1.mp3")) cuts.push_back(r.t);
        // The cuts are recognised by their sound and come 8 steps apart. A slash that stops leaves
        // at step 6, before the second is due.
        EXPECT_EQ(cuts, k.goesOn ? (std::vector<int>{2, 10, 18}) : (std::vector<int>{2}));
        const StepRecord& r2 = at(o, 2);
        ASSERT_EQ(r2.attacks.size(), 1u);
        // The box scales with the pawn and lies on the side it faces: 1.5 * 60 to the left is -90,
        // and 1.5 * 20 puts it 30 up.
        EXPECT_EQ(r2.attacks[0].offsetX, int(-1 * 1.5f * 60));
        EXPECT_EQ(r2.attacks[0].offsetY, int(1.5f * 20));
        EXPECT_EQ(r2.attacks[0].halfWidth, int(1.5f * 60));
        EXPECT_EQ(r2.attacks[0].halfHeight, int(1.5f * 20));
        // A cut's box lives for just one frame more, so by step 4 no attack is left open and a
        // target is not hit by a standing box.
        EXPECT_EQ(r2.attacks[0].expiry, r2.frame + 1);
        EXPECT_TRUE(at(o, 4).attacks.empty());
        EXPECT_FLOAT_EQ(r2.anchorX, 0.4f);
        EXPECT_FLOAT_EQ(r2.anchorY, 0.23f);
        EXPECT_EQ(at(o, 5).picture, "enemypawnattack2.png");
        if (k.goesOn) {
            // The last picture is held from step 19 until the state ends, as a recovery after the
            // third cut.
            EXPECT_EQ(at(o, 19).picture, "enemypawnattack9.png");
            EXPECT_EQ(at(o, 30).picture, "enemypawnattack9.png");
        }
        removeObj(o);
    }
}
