// Lord Straxarr on a flat floor under a still view: the brain (missile answers, the big
// spells and their cooldown, every row of its table, the walk), the staff swing, the
// magic ball and its bounces, the sky bolt and its drifting pillars, both rains with
// their columns and orbs, and the leaps that never find ground.
#include "behaviour_world.h"
#include "boss_stage.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "engine/sprite.h"
#include <cmath>
#include <set>

namespace {

// Numbers for states and for kinds alike. STRAXARR, BALL, COLUMN and PILLAR serve as both, since
// such an object starts in the state named like its kind; ORB is used here as a kind alone, and
// the rest are moves of the boss.
enum {
    STRAXARR = 2080,
    STAFF = 2081,
    MAGIC = 2082,
    BALL = 2083,
    HIGHJUMP = 2084,
    RAIN = 2085,
    COLUMN = 2086,
    ORB = 2087,
    SKYBOLT = 2088,
    PILLAR = 2089,
    GREATRAIN = 2090,
};

} // namespace

// The spells write to globals for the screen shake, the super pause and the boss rush flag. The
// fixture saves them before each test and puts them back after it, so no test sees what another
// one left.
class Straxarr : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
        savedShake = screenShakeY;
        // The order matters: TearDown reads these back by index, as pause frame, x and y.
        savedSuper = {superPauseFrame, superX, superY};
    }
    void TearDown() override {
        isBossVBoss = savedVBoss;
        screenShakeY = savedShake;
        superPauseFrame = savedSuper[0], superX = savedSuper[1], superY = savedSuper[2];
        // Set to 1 and not to a saved value, so each test after this one starts from the plain
        // warning time.
        aiWarningRatio = 1;
        BehaviourWorld::TearDown();
    }
    // The numbers are fixed because the checks build on them: a walk speed of 10 takes it from 500
    // to 510 in a step, and a base damage of 50 is what the rain column must carry.
    Obj* boss(float x = 500) {
        Obj* o = foe("bossstraxarr", STRAXARR, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->walkSpeed = 10;
        o->baseDamage = 50;
        return o;
    }
    // The boss in its brain at step t, its big spells cooling down unless told.
    Obj* inBrain(int t, bool cooled = false, float x = 500) {
        Obj* o = boss(x);
        // A frame number in the past leaves the big spells ready. 5000 frames ahead shuts them
        // off, so the first draw then belongs to the ordinary table.
        o->nextActionFrame = cooled ? 0 : frameCount + 5000;
        // The step picks what the brain does next: the tests start at 11 for a decision, at 21 for
        // a new spot to walk to, and at 2 for a plain walking step.
        enterAt(o, STRAXARR, t);
        return o;
    }
    // Keeps the order in which the objects were made, which the sky bolt test needs to tell the
    // left pillar from the right one.
    static std::vector<Obj*> madeOfKind(const StepRecord& s, int kind) {
        std::vector<Obj*> out;
        for (Obj* m : s.made)
            if (m->kind == kind) out.push_back(m);
        return out;
    }
    // The k-th draw of rndObj(x) from the cursor c.
    static int drawAt(int c, int x, int k = 0) {
        // A throwaway object holds the old cursor, so a draw the boss has already used up can
        // still be worked out afterwards without moving the boss's own cursor.
        Obj probe;
        probe.rndCursor = c;
        return peek(&probe, x, k);
    }
    bool savedVBoss = false;
    float savedShake = 0;
    std::vector<int> savedSuper;
};

TEST_F(Straxarr, MissileAnswers) {
    // mx and my place the missile relative to the boss. Each draw is a chance and whether it
    // passes, and state 0 means the boss stays in its brain.
    struct Case {
        const char* what;
        float mx, my;
        Draws draws;
        int state;
    };
    // Distance decides which chances are tried. At 600 the jump's 15 is not drawn at all; at 300
    // and 450 it comes first. After a miss, the 50 leads to a straight jump at 300 but to a shot
    // at 450. A missile 160 up costs no draw.
    const Case cases[] = {
        {"jumps", 300, 0, {{15, true}}, OBJSTATE_JUMP},
        {"shoots back", 450, 0, {{15, false}, {50, true}}, MAGIC},
        {"far: shoots back at once", 600, 0, {{50, true}}, MAGIC},
        {"jumps straight up", 300, 0, {{15, false}, {50, true}}, 2115},
        {"both missed", 300, 0, {{15, false}, {50, false}}, 0},
        {"too high", 300, 160, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = inBrain(11);
        targetAt(o, 600, 500); // beyond the decision's reach
        Obj* m = incomingMissile(o->x + k.mx, o->y + k.my, -20);
        // Moves the cursor to a place in the random table where the next draws pass and miss as
        // listed, so it must come before the cursor is saved.
        cueDraws(o, k.draws);
        int cursor = o->rndCursor;
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, k.state ? k.state : STRAXARR);
        // The table has 100 entries and the cursor wraps: from 99, two draws lead to 1.
        EXPECT_EQ(o->rndCursor, (cursor + int(k.draws.size())) % 100);
        removeObj(m);
        removeObj(o);
    }
}

class StraxarrRows : public Straxarr {
protected:
    // One situation and the answer to it. high lifts the target by 200, wall puts a block behind
    // the boss, cooled leaves the big spells ready, and turned expects the boss to face away from
    // its target.
    struct RowCase {
        const char* what;
        float dx;
        bool high, wall, cooled;
        Draws draws;
        int state; // 0: none, it walks
        bool turned;
    };
    void check(const std::vector<RowCase>& cases) {
        for (const RowCase& k : cases) {
            SCOPED_TRACE(k.what);
            Obj* o = inBrain(11, k.cooled);
            targetAt(o, k.dx, k.high ? 200 : 0);
            // The block covers 120 to 100 to the left of the boss, so a probe at 110 falls in its
            // middle.
            if (k.wall) paintMap(int(o->x) - 120, FLOOR_Y, 20, 200, CELL_SOLID); // the probe at 110
            // The target is to the right in all rows, so starting with the wrong facing proves
            // that the boss turned to it, or away from it where the row says so.
            o->facing = -1;
            cueDraws(o, k.draws);
            int cursor = o->rndCursor;
            // The number of the frame the coming step runs in; it is taken beforehand because the
            // cooldown is counted from that frame.
            int frame = frameCount + 1;
            const StepRecord& s = stepObj(o);
            EXPECT_EQ(s.state, k.state ? k.state : STRAXARR);
            EXPECT_EQ(o->rndCursor, (cursor + int(k.draws.size())) % 100);
            EXPECT_EQ(o->facing, k.turned ? -1 : 1);
            // The first draw alone decides about the cooldown. When it passes, the big spells rest
            // for 720 frames whichever of them follows; when it misses, nextActionFrame stays 0
            // and they may be tried again at the next decision.
            if (k.cooled && k.draws[0].pass) { EXPECT_EQ(o->nextActionFrame, frame + 720); }
            if (k.cooled && !k.draws[0].pass) { EXPECT_EQ(o->nextActionFrame, 0); }
            if (k.wall) eraseMap(int(o->x) - 120, FLOOR_Y, 20, 200);
            removeObj(o);
        }
    }
};

TEST_F(StraxarrRows, TheTable) {
    // The draws show the order in which the chances are tried at each distance. At 450 they are 6,
    // 19, 3 and 11, so the staff comes only after three misses; at 200 they are 17, 3, 6 and 11.
    // Rows out of reach draw nothing, which is why 1000 has just two.
    check({
        {"overhead: staff", 300, true, false, false, {{26, true}, {60, true}}, STAFF, false},
        {"overhead: rain", 300, true, false, false, {{26, true}, {60, false}}, RAIN, false},
        {"close: rain", 200, false, false, false, {{17, true}}, RAIN, false},
        {"great rain", 300, false, false, false, {{3, true}}, GREATRAIN, false},
        {"jumps away, turned about", 450, false, false, false, {{6, true}}, OBJSTATE_JUMP, true},
        {"high jump out of the corner", 450, false, true, false, {{6, true}}, HIGHJUMP, false},
        {"magic ball", 450, false, false, false, {{6, false}, {19, true}}, MAGIC, false},
        {"sky bolt", 450, false, false, false, {{6, false}, {19, false}, {3, true}}, SKYBOLT, false},
        {"staff", 450, false, false, false, {{6, false}, {19, false}, {3, false}, {11, true}}, STAFF, false},
        {"staff up close", 200, false, false, false, {{17, false}, {3, false}, {6, false}, {11, true}}, STAFF, false},
        {"sky bolt from afar", 600, false, false, false, {{19, false}, {3, true}}, SKYBOLT, false},
        {"jump toward it", 700, false, false, false, {{19, false}, {3, false}, {7, true}}, OBJSTATE_JUMP, false},
        {"nothing beyond 900", 1000, false, false, false, {{19, false}, {3, false}}, 0, false},
    });
}

TEST_F(StraxarrRows, TheBigSpellsFirstThen720StepsOfCooldown) {
    // Up close a second draw, 6, can turn the bolt into the great rain; at 500 that draw is not
    // taken. After a miss of the 30, the draws go on as in the ordinary table for a target at
    // 1000, namely 19 and 3.
    check({
        {"never cast: sky bolt close by", 300, false, false, true, {{30, true}, {6, false}}, SKYBOLT, false},
        {"never cast: sky bolt far off, one draw", 500, false, false, true, {{30, true}}, SKYBOLT, false},
        {"never cast, missed: the table", 1000, false, false, true, {{30, false}, {19, false}, {3, false}}, 0,
         false},
    });
}

TEST_F(StraxarrRows, TheRareGreatRainOfTheBigSpell) {
    // No two draws in a row of the shared table pass 30 then 6: this case writes its own.
    float saved[100];
    std::copy(rndList, rndList + 100, saved);
    // Entries are fractions of the range: 0.10 of 100 is 10 and passes 30, 0.05 is 5 and passes 6.
    // Index 1 is written first because a draw moves the cursor before it reads, so a cursor of 0
    // reads entry 1 and ends at 2 after both.
    rndList[1] = 0.10f;
    rndList[2] = 0.05f;
    Obj* o = inBrain(11, true);
    o->rndCursor = 0;
    targetAt(o, 300, 0);
    int frame = frameCount + 1;
    EXPECT_EQ(stepObj(o).state, GREATRAIN);
    EXPECT_EQ(o->rndCursor, 2);
    EXPECT_EQ(o->nextActionFrame, frame + 720);
    // The table is shared by all objects, so it has to be put back. The checks above are EXPECTs,
    // which let the test run on to this line even when they fail.
    std::copy(saved, saved + 100, rndList);
}

TEST_F(Straxarr, ATargetOutOfHeightOrNoneLeavesOnlyTheWalk) {
    for (bool none : {false, true}) {
        SCOPED_TRACE(none);
        Obj* o = inBrain(11, true);
        // 450 up is too high for a decision although the boss is only 200 away and its spells are
        // ready. Clearing the target in the second round must lead to the same plain walk.
        targetAt(o, 200, 450);
        if (none) o->targetID.clear();
        o->destX = 700;
        int cursor = o->rndCursor;
        const StepRecord& s = stepObj(o);
        EXPECT_EQ(s.state, STRAXARR);
        EXPECT_EQ(o->rndCursor, cursor);
        EXPECT_FLOAT_EQ(s.x, 510);
        // The picture follows the new x: 510 / 10 + 2000 = 2051, and its remainder by 6 is 5, so
        // walk5 is expected.
        EXPECT_EQ(s.picture, formatText("bossstraxarrwalk%d.png", int(510 / 10.0f + 2000) % 6));
        EXPECT_TRUE(o->guarding);
        removeObj(o);
    }
}

TEST_F(Straxarr, EveryTwentyStepsItPicksItsSpot300To699Short) {
    Obj* o = inBrain(21);
    targetAt(o, 1000, 0);
    // The first draw chooses the spot from 400 values and any will do. The other two are the
    // misses a target at 1000 asks for, so that no move starts and hides the walk.
    cueDraws(o, {{-1, true, 400}, {19, false}, {3, false}});
    // Read once the cursor is set and before the step uses the draw. With r = 150 the spot lies
    // 450 short of the target; the range runs from 300 at r = 0 to 699 at r = 399.
    int r = peek(o, 400);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->destX, dummy->x - float(r + 300));
}

TEST_F(Straxarr, AWallHoldsTheWalkBack) {
    Obj* o = inBrain(2);
    o->destX = 300;
    // The wall fills 480 to 500, right beside the boss, and its spot at 300 lies beyond. It must
    // neither enter the wall nor climb it, so x and y both stay.
    paintMap(480, FLOOR_Y, 20, 200, CELL_SOLID);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->x, 500);
    EXPECT_FLOAT_EQ(o->y, FLOOR_Y);
    eraseMap(480, FLOOR_Y, 20, 200);
}

TEST_F(Straxarr, StaffSwingOnceOrTwiceByTheWarningTime) {
    struct Case {
        float ratio;
        std::vector<int> boxesAt;
    };
    // The second swing at 31 is made in the step the move ends, and the return to the
    // brain clears it with the rest of the move's boxes.
    for (const Case& k : {Case{1, {16}}, Case{1.5f, {21}}, Case{0.5f, {11, 26}}}) {
        SCOPED_TRACE(k.ratio);
        aiWarningRatio = k.ratio;
        int w = int(k.ratio * 10);
        Obj* o = boss();
        enter(o, STAFF);
        run(o, 31);
        for (int t = 1; t <= 31; ++t) {
            SCOPED_TRACE(t);
            const StepRecord& s = at(o, t);
            // During the warning t - w is negative and the clamp holds picture 0. After that the
            // picture moves on every three steps: with w = 10, step 16 shows 2 and step 31 shows
            // 7.
            EXPECT_EQ(s.picture, formatText("bossstraxarrstaff%d.png", std::clamp((t - w) / 3, 0, 7)));
            EXPECT_FLOAT_EQ(s.anchorX, 0.3f);
            EXPECT_FLOAT_EQ(s.anchorY, 0.25f);
            bool made = std::find(k.boxesAt.begin(), k.boxesAt.end(), t) != k.boxesAt.end();
            bool fresh = false;
            for (const HitBox& b : s.attacks) {
                // A box may still be listed on the steps after it was made. Just a new one expires
                // exactly two frames from now; a box from step 16 has one frame left at step 17
                // and is passed over.
                if (b.expiry != s.frame + 2) continue;
                fresh = true;
                EXPECT_EQ(b.offsetX, 220);
                EXPECT_EQ(b.offsetY, 100);
                EXPECT_EQ(b.halfWidth, 220);
                EXPECT_EQ(b.halfHeight, 100);
            }
            EXPECT_EQ(fresh, made);
            EXPECT_EQ(s.state, t < 31 ? STAFF : STRAXARR);
        }
        removeObj(o);
    }
}

TEST_F(Straxarr, MagicBallCast) {
    for (float f : {1.0f, -1.0f}) {
        SCOPED_TRACE(f);
        Obj* o = boss();
        o->facing = f;
        enter(o, MAGIC);
        run(o, 31);
        EXPECT_TRUE(at(o, 1).played("bossstraxarball.mp3"));
        // Picture 0 shows up to step 2, 1 from step 3, and 2 from step 6, the step on which the
        // ball leaves, until the end.
        for (int t : {1, 2, 3, 5, 6, 30}) EXPECT_EQ(at(o, t).picture, formatText("bossstraxarrmagic%d.png", std::min(t / 3, 2)));
        for (int t = 1; t <= 30; ++t) {
            EXPECT_EQ(madeOfKind(at(o, t), BALL).size(), t == 6 ? 1u : 0u) << t;
            EXPECT_EQ(at(o, t).state, MAGIC);
        }
        EXPECT_EQ(at(o, 31).state, STRAXARR);
        Obj* b = madeOfKind(at(o, 6), BALL)[0];
        // The ball starts 180 ahead of the boss, at 680 or at 320 by its facing, and 180 above its
        // feet. The sign of its angle carries the direction.
        EXPECT_FLOAT_EQ(b->x, 500 + 180 * f);
        EXPECT_FLOAT_EQ(b->y, FLOOR_Y + 180);
        EXPECT_FLOAT_EQ(b->angle, 2 * f);
        EXPECT_FLOAT_EQ(b->damage, 30);
        EXPECT_FLOAT_EQ(b->baseDamage, 30);
        EXPECT_FLOAT_EQ(b->scale, 1.5f);
        EXPECT_FLOAT_EQ(b->sprite->getScaleY(), 1.5f);
        EXPECT_TRUE(b->isMissile);
        EXPECT_EQ(b->facing, f);
        EXPECT_EQ(b->side, o->side);
        removeObj(b);
        removeObj(o);
    }
}

TEST_F(Straxarr, TheBallStartsAt45DegreesDownAndBouncesAboutTheView) {
    // The ball gets its direction from the angle it is spawned with: -2 must turn it to facing -1
    // on its first step.
    Obj* b = spawnObj("fxstraxarrball0.png", 600, 500, BALL, -2, getNextID());
    b->scale = 1.5f;
    b->side = true;
    b->sprite->setScale(1.5f);
    enter(b, BALL);
    const StepRecord& s = stepObj(b);
    EXPECT_EQ(b->facing, -1);
    EXPECT_FLOAT_EQ(s.vx, -13);
    EXPECT_FLOAT_EQ(s.x, 587);
    // The move comes before gravity: the ball goes 13 left and 13 down, to 587 and 487, and only
    // then does vy drop from -13 to -13.8.
    EXPECT_FLOAT_EQ(s.y, 487);
    EXPECT_FLOAT_EQ(s.vy, -13.8f);
    EXPECT_FLOAT_EQ(s.scaleX, 1.2f);
    EXPECT_EQ(b->hitFreeze, 9);
    EXPECT_FLOAT_EQ(b->tileDamage, 1);
    ASSERT_EQ(s.attacks.size(), 1u);
    EXPECT_EQ(s.attacks[0].halfWidth, 30);
    EXPECT_EQ(s.attacks[0].expiry, 0);
    ASSERT_EQ(s.hurtBoxes.size(), 1u);
    EXPECT_EQ(s.hurtBoxes[0].offsetY, 45);
    EXPECT_EQ(s.hurtBoxes[0].halfWidth, 60);
    EXPECT_EQ(s.hurtBoxes[0].halfHeight, 75);
    EXPECT_EQ(s.picture, "fxstraxarrball1.png");
    EXPECT_FLOAT_EQ(s.rotation, degrees(std::atan2(-13.0f, -13.8f)));

    // The view's sides.
    b->x = 5;
    stepObj(b);
    EXPECT_FLOAT_EQ(b->x, 0);
    EXPECT_FLOAT_EQ(b->vx, 13);
    b->x = 1095;
    stepObj(b);
    EXPECT_FLOAT_EQ(b->x, 1100);
    EXPECT_FLOAT_EQ(b->vx, -13);
    // The floor sends it up at 16.
    b->x = 600;
    // Ten down from 5 above the floor would go into the ground. The ball keeps its height for this
    // step and leaves with 16, whatever speed it came down with.
    b->y = FLOOR_Y + 5;
    b->vy = -10;
    stepObj(b);
    EXPECT_FLOAT_EQ(b->y, FLOOR_Y + 5);
    EXPECT_FLOAT_EQ(b->vy, 16);
    // The ceiling 50 below the view's top.
    b->y = 680;
    // 680 + 15 passes the ceiling at 690, so it stops there. Gravity is taken off before the turn:
    // 15 - 0.8 = 14.2, which becomes -14.2.
    b->vy = 15;
    stepObj(b);
    EXPECT_FLOAT_EQ(b->y, 690);
    EXPECT_FLOAT_EQ(b->vy, -14.2f);
    // A wall above it turns it back down.
    paintMap(600, 560, 60, 60, CELL_SOLID);
    b->x = 630;
    b->y = 555;
    // 555 + 10 lies inside the block that starts at 560, so the ball stays at 555, and 10 - 0.8 =
    // 9.2 becomes -9.2.
    b->vy = 10;
    stepObj(b);
    EXPECT_FLOAT_EQ(b->y, 555);
    EXPECT_FLOAT_EQ(b->vy, -9.2f);
    eraseMap(600, 560, 60, 60);
    const StepRecord* gone = runUntilLeaves(b, 200);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->removed);
    // The life is counted from its first step, the bounces above included: 130 steps, and on the
    // next it removes itself.
    EXPECT_EQ(gone->t, 131);
}

TEST_F(Straxarr, SkyBoltRaisesTwoPillarsAndOftenJumps) {
    struct Case {
        float f;
        bool reversed, jumps;
    };
    for (const Case& k : {Case{1, false, true}, Case{1, true, false}, Case{-1, false, false}, Case{-1, true, true}}) {
        SCOPED_TRACE(std::to_string(k.f) + (k.reversed ? " reversed" : "") + (k.jumps ? " jumps" : ""));
        Obj* o = boss();
        o->facing = k.f;
        // Four draws in the order of the spell: whether the drift is reversed, one distance for
        // each pillar, and whether a jump follows. The two distances may be anything, so only
        // their place in the order matters.
        cueDraws(o, {{30, k.reversed}, {-1, true, 200}, {-1, true, 200}, {75, k.jumps}});
        int cursor = o->rndCursor;
        enter(o, SKYBOLT);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_NE(end, nullptr);
        const StepRecord& first = at(o, 1);
        EXPECT_TRUE(first.played("bossstraxarrskybolt.mp3"));
        EXPECT_EQ(first.invulnUntil, first.frame + 11);
        EXPECT_EQ(first.picture, "bossstraxarrspell0.png");
        EXPECT_EQ(at(o, 5).picture, "bossstraxarrspell1.png");
        EXPECT_EQ(at(o, 10).picture, "bossstraxarrspell2.png");
        std::vector<Obj*> pillars = madeOfKind(at(o, 10), PILLAR);
        ASSERT_EQ(pillars.size(), 2u);
        int d = k.reversed ? -int(k.f) : int(k.f);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            // The first pillar stands to the left and the second to the right of 550, the middle
            // of a view 1100 wide.
            int kk = i == 0 ? -1 : 1;
            Obj* p = pillars[size_t(i)];
            // Draws 1 and 2 after the saved cursor are the distances, as draw 0 decided the drift.
            // Each pillar stands 240 to 439 from the middle: a draw of 100 puts one at 210 or at
            // 890. The gap in between is thus at least 480 wide.
            EXPECT_FLOAT_EQ(p->x, float(int(550 + float((drawAt(cursor, 200, 1 + i) + 240) * kk))));
            EXPECT_FLOAT_EQ(p->y, FLOOR_Y);
            // A pillar drifts the way the boss faces, or the other way when the first draw passes;
            // its angle below keeps the boss's own facing in both cases.
            EXPECT_EQ(p->facing, d);
            EXPECT_FLOAT_EQ(p->damage, 30);
            EXPECT_FLOAT_EQ(p->scale, 1.5f);
            EXPECT_FLOAT_EQ(p->sprite->getScaleX(), 1.5f);
            EXPECT_FLOAT_EQ(p->sprite->getScaleY(), 4);
            EXPECT_FLOAT_EQ(p->angle, 2 * k.f);
            removeObj(p);
        }
        // The jump cuts the move short at step 30; without it the boss stands in the spell until
        // step 80.
        EXPECT_EQ(end->t, k.jumps ? 30 : 80);
        EXPECT_EQ(end->state, k.jumps ? int(OBJSTATE_JUMP) : int(STRAXARR));
        removeObj(o);
    }
}

TEST_F(Straxarr, APillarDriftsFollowsTheGroundAndHits29OfEvery30Steps) {
    for (bool vboss : {false, true}) {
        SCOPED_TRACE(vboss);
        isBossVBoss = vboss;
        // Spawned away from the floor on purpose: from its first step on, its y must be the
        // ground's.
        Obj* p = spawnObj("fxstraxarrbeam.png", 300, 260, PILLAR, 2, getNextID());
        p->scale = 1.5f;
        p->facing = -1;
        p->side = true;
        enter(p, PILLAR);
        const StepRecord* gone = runUntilLeaves(p, 400);
        ASSERT_NE(gone, nullptr);
        EXPECT_TRUE(gone->removed);
        // With the flag set a pillar lasts 90 steps and not 180. The loop below stops at 90 so
        // that it holds for both.
        EXPECT_EQ(gone->t, vboss ? 91 : 181);
        std::vector<int> renewed;
        for (int t = 1; t <= 90; ++t) {
            SCOPED_TRACE(t);
            const StepRecord& s = at(p, t);
            EXPECT_FLOAT_EQ(s.x, 300 - 2 * t);
            EXPECT_FLOAT_EQ(s.y, FLOOR_Y);
            // It fades in from 60 at step 1 to 250 at step 20.
            if (t < 21) { EXPECT_EQ(s.opacity, 10 * t + 50); }
            EXPECT_LE(s.attacks.size(), 1u);
            for (const HitBox& b : s.attacks) {
                // A box lasts 29 frames and is listed on many steps; the full 29 frames left mark
                // the step it was made on.
                if (b.expiry != s.frame + 29) continue;
                renewed.push_back(t);
                EXPECT_EQ(b.offsetY, 390);
                EXPECT_EQ(b.halfWidth, 45);
                EXPECT_EQ(b.halfHeight, 390);
                EXPECT_EQ(s.picture, formatText("char1magic4_%d.png", t % 4));
            }
        }
        // The warning time (20 steps) passes first; then a box of 29 steps each 30.
        EXPECT_EQ(renewed, (std::vector<int>{31, 61}));
    }
}

// The rains: what each step of a leap from the floor makes and shows.
class StraxarrRain : public Straxarr {
protected:
    // What one leap did: the step it touched the ground, 0 while it has not, and the steps on
    // which an orb was made.
    struct Leap {
        int landsAt = 0;
        std::vector<int> orbSteps;
    };
    // Runs the spell to its end, checking each orb against the draw it took.
    Leap leap(Obj* o, int state, int spread, int back, float damage) {
        Leap out;
        enter(o, state);
        // Ends with the spell; the 200 steps are a stop for a spell that would not end.
        for (int i = 0; i < 200 && o->state == state; ++i) {
            // Cursor and x are taken before the step, because the step uses up the draw and may
            // move the boss.
            int cursor = o->rndCursor;
            float x = o->x;
            const StepRecord& s = stepObj(o);
            // The spell sets aiStep to 1 when it touches down, and just the first such step is
            // kept.
            if (!out.landsAt && o->aiStep == 1) out.landsAt = s.t;
            std::vector<Obj*> orbs = madeOfKind(s, ORB);
            EXPECT_LE(orbs.size(), 1u);
            for (Obj* b : orbs) {
                SCOPED_TRACE(s.t);
                out.orbSteps.push_back(s.t);
                // For the rain, a draw of 170 less 70 drops the orb 100 ahead of the boss. The
                // place is cut to a whole number after the facing is applied, so both directions
                // go through the same rounding here.
                EXPECT_FLOAT_EQ(b->x, float(int(x + o->facing * float(drawAt(cursor, spread) - back))));
                EXPECT_FLOAT_EQ(b->y, 740);
                EXPECT_FLOAT_EQ(b->damage, damage);
                EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 0.6f);
                EXPECT_FLOAT_EQ(b->sprite->getScaleY(), 1);
                EXPECT_FLOAT_EQ(b->angle, 0);
                // Taken away at once, so that orbs do not pile up in the world while the boss is
                // stepped alone.
                removeObj(b);
            }
        }
        return out;
    }
};

TEST_F(StraxarrRain, RainLeapsLandsAndDropsAnOrbOnEachOddStepTo59) {
    for (float f : {1.0f, -1.0f}) {
        SCOPED_TRACE(f);
        Obj* o = boss();
        o->facing = f;
        Leap l = leap(o, RAIN, 370, 70, 15);
        const StepRecord& first = at(o, 1);
        EXPECT_TRUE(first.played("bossstraxarrskybolt.mp3"));
        EXPECT_EQ(first.picture, "bossstraxarrrain0.png");
        // The leap starts at 18 and moves before gravity takes 1.2, so the first step is 18 high
        // and leaves 16.8.
        EXPECT_FLOAT_EQ(first.y, FLOOR_Y + 18);
        EXPECT_FLOAT_EQ(first.vy, 18 - 1.2f);
        std::vector<Obj*> col = madeOfKind(first, COLUMN);
        ASSERT_EQ(col.size(), 1u);
        EXPECT_FLOAT_EQ(col[0]->x, 500);
        EXPECT_FLOAT_EQ(col[0]->y, 740);
        EXPECT_FLOAT_EQ(col[0]->scale, 2);
        EXPECT_FLOAT_EQ(col[0]->damage, 50);
        // The column is anchored at its upper end, so from 740 it hangs down towards the floor.
        EXPECT_FLOAT_EQ(col[0]->sprite->getAnchorPoint().y, 1);
        EXPECT_EQ(at(o, 17).picture, "bossstraxarrrain1.png");
        // These bounds keep the checks below meaningful: the second picture is seen in the air,
        // and some steps are left for orbs.
        ASSERT_GT(l.landsAt, 17);
        ASSERT_LT(l.landsAt, 60);
        const StepRecord& land = at(o, l.landsAt);
        EXPECT_EQ(land.picture, "bossstraxarrrain2.png");
        EXPECT_FLOAT_EQ(land.y, FLOOR_Y);
        EXPECT_FLOAT_EQ(screenShakeY, 10);
        // In the air each step moves the cover to 20 frames ahead. The landing step no longer
        // does, so the last value stays and runs out.
        for (int t = 1; t < l.landsAt; ++t) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 20) << t;
        EXPECT_EQ(land.invulnUntil, at(o, l.landsAt - 1).invulnUntil) << "no longer renewed once down";
        // Orbs fall from the landing step to step 59, on odd steps only. A landing at 31 would
        // give 31, 33 and so on to 59, fifteen in all.
        std::vector<int> want;
        for (int t = l.landsAt; t < 60; ++t)
            if (t % 2 == 1) want.push_back(t);
        EXPECT_EQ(l.orbSteps, want);
        EXPECT_EQ(steps(o).back().t, 91);
        EXPECT_EQ(o->state, STRAXARR);
        removeObj(o);
    }
}

TEST_F(StraxarrRain, GreatRainPausesLeavesAfterImagesAndDropsAnOrbEveryStep) {
    for (bool vboss : {false, true}) {
        SCOPED_TRACE(vboss);
        isBossVBoss = vboss;
        Obj* o = boss();
        // Wider than the plain rain, from 200 behind to 449 ahead. An orb does 20, or 10 while the
        // flag is set.
        Leap l = leap(o, GREATRAIN, 650, 200, vboss ? 10 : 20);
        EXPECT_EQ(o->imageName, "bossstraxarrrain0.png");
        EXPECT_EQ(at(o, 1).picture, "bossstraxarrrain0.png");
        EXPECT_FLOAT_EQ(at(o, 1).vy, 12);
        const StepRecord& pause = at(o, 4);
        EXPECT_TRUE(pause.played("supercharge.mp3"));
        EXPECT_EQ(superX, 400);
        ASSERT_GT(l.landsAt, 4);
        for (int t = 1; t < l.landsAt; ++t) {
            // One fading copy is left behind on each step in the air and none on the landing step.
            EXPECT_EQ(madeOfKind(at(o, t), KIND_FADE).size(), 1u) << t;
            EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 20) << t;
        }
        EXPECT_TRUE(madeOfKind(at(o, l.landsAt), KIND_FADE).empty());
        std::vector<int> want;
        // Unlike the plain rain, the odd and the even steps both drop an orb, so a landing at a
        // given step gives about twice as many.
        for (int t = l.landsAt; t < 60; ++t) want.push_back(t);
        EXPECT_EQ(l.orbSteps, want);
        EXPECT_EQ(steps(o).back().t, 81);
        EXPECT_EQ(o->state, STRAXARR);
        removeObj(o);
    }
}

TEST_F(StraxarrRain, ALeapThatLandsAfter59DropsNothing) {
    for (int state : {RAIN, GREATRAIN}) {
        SCOPED_TRACE(state);
        Obj* o = boss();
        o->y = 1800; // far above the floor
        // The damage of 0 is never compared, because no orb is expected. Spread and back are
        // passed as usual, so an orb made by mistake would fail on its damage and on the empty
        // list.
        Leap l = leap(o, state, state == RAIN ? 370 : 650, state == RAIN ? 70 : 200, 0);
        EXPECT_GE(l.landsAt, 60);
        EXPECT_TRUE(l.orbSteps.empty());
        // The spell's own end has passed by the time it touches down, so the landing step is also
        // the last one.
        EXPECT_EQ(steps(o).back().t, l.landsAt) << "past its last step, it is idle as it lands";
        EXPECT_EQ(o->state, STRAXARR);
        removeObj(o);
    }
}

TEST_F(StraxarrRain, ALeapThatNeverLandsStillEnds) {
    int savedBottom = borderBottom;
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    struct Case {
        const char* what;
        int bottom;
        int endsBy;
    };
    // At the world's bottom row; or, with nothing to stop it, after 600 steps.
    for (const Case& k : {Case{"the bottom", 0, 200}, Case{"600 steps", -100000, 600}}) {
        for (int state : {RAIN, GREATRAIN}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(state));
            borderBottom = k.bottom;
            Obj* o = boss();
            enter(o, state);
            const StepRecord* end = runUntilLeaves(o, 700);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->state, STRAXARR);
            EXPECT_LE(end->t, k.endsBy);
            if (k.bottom < 0) { EXPECT_EQ(end->t, 600); }
            // aiStep marks a leap that has landed, so it has to be back at 0 when the brain takes
            // over.
            EXPECT_EQ(o->aiStep, 0);
            // Far above the height the brain acts on, so during the next steps no move can renew
            // the cover.
            dummy->y = o->y + 5000; // nothing for the brain to do
            // The leap's last renewal reaches 20 frames ahead; after 30 steps it must have run
            // out.
            run(o, 30); // its brain: no longer kept invulnerable
            EXPECT_LT(o->invulnUntil, frameCount);
            removeObj(o);
        }
    }
    borderBottom = savedBottom;
}

TEST_F(StraxarrRain, ALeapInsideAWallEnds) {
    // The block spans 480 to 520 with the boss in its middle, so the leap has no room and must
    // give up on its first step.
    paintMap(480, FLOOR_Y, 40, 400, CELL_SOLID);
    Obj* o = boss(500);
    enter(o, RAIN);
    const StepRecord& s = stepObj(o);
    EXPECT_EQ(s.state, STRAXARR);
    eraseMap(480, FLOOR_Y, 40, 400);
}

TEST_F(Straxarr, TheRainColumnFadesInAndGoesAt61) {
    Obj* c = spawnObj("fxstraxarrbeam2.png", 500, 740, COLUMN, 2, getNextID());
    enter(c, COLUMN);
    const StepRecord* gone = runUntilLeaves(c, 100);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->removed);
    EXPECT_EQ(gone->t, 61);
    // The same fade as a pillar's, from 60 to 250 over 20 steps.
    for (int t = 1; t < 21; ++t) EXPECT_EQ(at(c, t).opacity, 10 * t + 50) << t;
    EXPECT_TRUE(at(c, 30).attacks.empty());
}

// Lord Straxarr released in its arena by the stage's own spawner, against a hero kept up.
class StraxarrInItsArena : public BossStageTest {};

TEST_F(StraxarrInItsArena, CastsAndSwingsAndNeverHangsInASpell) {
    enterStage(17);
    keepHeroUp();
    Obj* boss = releaseKind(STRAXARR, 900, 140);
    ASSERT_TRUE(boss);
    std::set<int> seen;
    // Collects the states the boss passes through over 4000 steps, with the brain state named
    // separately, as walking for long is no fault.
    int longest = watchBoss(boss, 4000, seen, {STRAXARR});
    ASSERT_TRUE(boss->sprite);
    EXPECT_TRUE(seen.count(STRAXARR));
    // The brain state counts as one of them, so at least three different moves must have been
    // seen.
    EXPECT_GT(seen.size(), 3u) << "it casts or swings, not only walks";
    // Above the 600 steps after which a leap without ground ends by itself, so even that longest
    // way out would pass.
    EXPECT_LT(longest, 700) << "no spell keeps it for good";
}
