// The pattern hazards: the vivisect chain and its followers, the circling urchin, the
// melvar's wait and dash, the skavenger's volleys, the floor spikes' strike and the
// ghost that turns at walls.
#include "hazard_world.h"
#include "../stages/sea_programs.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/geometry.h"
#include "core/hitboxes.h"
#include "engine/log.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cmath>

namespace {

// The numbers serve as object kinds and, apart from FOLLOWER in these tests, also as the states
// handed to enter.
enum {
    VIVISECT = 1735,
    FOLLOWER = 1736,
    SPIKE = 1740,
    MELVAR = 1745,
    SKAVENGER = 1780,
    SPIKES = 1805,
    GHOST = 2045,
};

const float PI = float(M_PI);

} // namespace

class PatternHazards : public HazardWorld {
protected:
    Obj* hazard(const std::string& prefix, int kind, float x, float y, float angle) {
        Obj* o = spawnObj(prefix + "0.png", int(x), int(y), kind, angle, getNextID());
        o->prefix = prefix;
        // True means the enemy side, so the attacks are aimed at the dummy's side.
        o->side = true;
        o->targetID = "dummy";
        return o;
    }
    // One world step for several objects, as the object pass runs them.
    void stepAll(const std::vector<Obj*>& objs) {
        // The clock moves once for the whole group; calling stepObj for each member would give
        // each its own frame and break the delays between them.
        frameCount += 1;
        for (Obj* o : objs) {
            // An object whose state starts at this frame or later waits its turn. This is what
            // holds the chain's followers back until their start frames.
            if (!o->sprite || o->stateFrame >= frameCount) continue;
            o->prevX = o->x;
            o->prevY = o->y;
            doObjState(o, o->state);
        }
        // Boxes are cleared after everyone has moved, so a box still counts during its expiry
        // frame.
        for (HitBox& b : attack)
            if (b.owner && b.expiry > 0 && frameCount >= b.expiry) b = HitBox{};
    }
};

// ---- vivisect ----

TEST_F(PatternHazards, VivisectHeadMakesSevenHiddenFollowersAndCannotBeHit) {
    Obj* h = hazard("enemyvivisect", VIVISECT, 500, 400, PI / 2);
    h->scale = 1.5f;
    h->pathSteps[0] = 2;
    // A real hurt box is added first, so that finding none after the step shows that the head
    // drops it.
    addProne(h, 0, 0, 40, 40);
    enter(h, VIVISECT);
    const StepRecord& r = stepObj(h);
    EXPECT_TRUE(r.hurtBoxes.empty());
    EXPECT_EQ(h->despawnMargin, 2000);
    EXPECT_EQ(h->despawnMarginY, 2000);
    EXPECT_FLOAT_EQ(h->baseDamage, 5);
    EXPECT_EQ(h->hitInvuln, 120);
    EXPECT_FLOAT_EQ(r.x, 512) << "12 a step along its angle";
    EXPECT_FLOAT_EQ(r.rotation, 90);
    ASSERT_EQ(r.attacks.size(), 1u);
    EXPECT_EQ(r.attacks[0].halfWidth, 60);
    // Renewed every 60 steps, so a box that expires 59 frames on acts right up to its replacement
    // without overlapping it.
    EXPECT_EQ(r.attacks[0].expiry, r.frame + 59);
    EXPECT_EQ(h->hitFreeze, 0);
    std::vector<Obj*> fs = objectsOfKind(FOLLOWER);
    ASSERT_EQ(fs.size(), 7u);
    for (size_t i = 0; i < fs.size(); ++i) {
        SCOPED_TRACE(i);
        // The first follower may run from the next frame and each later one 8 frames after the one
        // before it; the last starts 48 frames behind the first.
        EXPECT_EQ(fs[i]->stateFrame, r.frame + 8 * int(i));
        EXPECT_FALSE(fs[i]->sprite->isVisible());
        EXPECT_FLOAT_EQ(fs[i]->scale, 1.5f);
        EXPECT_TRUE(fs[i]->side);
        EXPECT_EQ(fs[i]->pathSteps[0], 2);
        EXPECT_FLOAT_EQ(fs[i]->angle, PI / 2);
        EXPECT_EQ(fs[i]->id[0], 'i') << "a local id";
    }
    EXPECT_EQ(objectsOfKind(VIVISECT).size(), 1u) << "followers make no followers";
}

TEST_F(PatternHazards, VivisectChainTracesOnePath) {
    Obj* h = hazard("enemyvivisect", VIVISECT, 500, 1000, PI / 2);
    // Entry n is read at t = 20 n + 1 and counts in eighths of a turn, positive to the right, so
    // these four act at t = 1, 21, 61 and 81.
    h->pathSteps[0] = 2; // a quarter turn at t = 1
    h->pathSteps[1] = -1;
    h->pathSteps[3] = 3;
    h->pathSteps[4] = 4;
    enter(h, VIVISECT);
    std::vector<Obj*> chain{h};
    // The followers do not exist until the head's first step, so that step has to come before they
    // can join the chain.
    stepAll(chain);
    for (Obj* f : objectsOfKind(FOLLOWER)) chain.push_back(f);
    ASSERT_EQ(chain.size(), 8u);
    std::vector<std::vector<std::pair<float, float>>> track(8);
    for (int s = 0; s < 200; ++s) {
        // Recorded before stepping: entry 0 is the position after the head's first step, with the
        // followers still at the start.
        for (size_t i = 0; i < 8; ++i) track[i].push_back({chain[i]->x, chain[i]->y});
        stepAll(chain);
    }
    // 2 - 1 + 3 + 4 is 8 eighths, one full turn. The wrap takes it off again, so the heading ends
    // where it began, at a quarter.
    EXPECT_NEAR(h->heading, PI / 2 + (2 - 1 + 3 + 4) * twoPI / 8 - twoPI, 1e-5)
        << "each entry turns by eighths; past a full turn it wraps";
    // Follower i first moves 8 i + 1 steps after the head and then repeats its track.
    for (size_t i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Here 0 is the head, so the first follower has a lag of 1 and the last one of 49. At that
        // entry the follower stands where the head stood at entry 0.
        size_t lag = 8 * (i - 1) + 1;
        EXPECT_FLOAT_EQ(track[i][lag - 1].first, 500) << "still before its first step";
        for (size_t s = lag; s < 200; s += 7) {
            EXPECT_NEAR(track[i][s].first, track[0][s - lag].first, 1e-2) << s;
            EXPECT_NEAR(track[i][s].second, track[0][s - lag].second, 1e-2) << s;
        }
    }
    EXPECT_TRUE(chain[7]->sprite->isVisible());
}

TEST_F(PatternHazards, VivisectTurnsAt006ARadianAStep) {
    Obj* h = hazard("enemyvivisect", VIVISECT, 500, 1000, 0);
    h->pathSteps[0] = 2;
    enter(h, VIVISECT);
    run(h, 30);
    EXPECT_NEAR(at(h, 1).rotation, 0, 1e-3) << "shown before the turn of the step";
    EXPECT_NEAR(at(h, 2).rotation, 0.06f * 180 / PI, 1e-3);
    EXPECT_NEAR(at(h, 11).rotation, 0.6f * 180 / PI, 1e-2);
    // A quarter turn is 1.5708 radians. Step 27 shows 26 turns of 0.06, or 1.56, and the 27th turn
    // is cut short so that it lands exactly on 90 degrees.
    EXPECT_LT(at(h, 27).rotation, 90);
    EXPECT_NEAR(at(h, 28).rotation, 90, 1e-3) << "a quarter turn reached in 27 steps, then held";
    EXPECT_NEAR(at(h, 30).rotation, 90, 1e-3);
}

// The sea's programs, run by a head alone for one 400-step run from its spawner's
// angle: where it ends along and to the right of its spawn direction, how far it swung
// to either side, and its heading at the end.
TEST_F(PatternHazards, VivisectSeaProgramsOverOneRun) {
    using namespace sea;
    // Distances are in units relative to the spawn direction and the turn is in degrees. A
    // negative along means that only the final heading is checked.
    struct Case { const char* name; const short* program; float degrees, along, right, tol, swingRight, swingLeft, turn; };
    const Case cases[] = {
        {"loop, slot 16", LOOP, 90, 0, 0, 1, 1080, 0, 360},
        {"loop, slot 17", LOOP, -90, 0, 0, 1, 1080, 0, 360},
        {"weave", WEAVE, 90, 4240, 0, 40, 176, 0, 0},
        {"weave rising", WEAVE, 0, 4240, 0, 40, 176, 0, 0},
        {"reversed weave", RWEAVE, 90, 4240, 0, 40, 0, 176, 0},
        {"jog", JOG, 90, 4200, 840, 40, 840, 0, 0},
        {"corner, slot 32", CORNER, 180, -1, -1, 0, -1, -1, -90},
        {"straight", NONE, -90, 4800, 0, 0.05f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float a = c.degrees * PI / 180;
        Obj* h = hazard("enemyvivisect", VIVISECT, 5000, 5000, a);
        for (int i = 0; i < 20; ++i) h->pathSteps[i] = c.program[i];
        enter(h, VIVISECT);
        float swingR = 0, swingL = 0;
        // The position is projected on the spawn direction (sin a, cos a), and below on its
        // right-hand side (cos a, -sin a). This lets one set of numbers serve every spawn angle:
        // facing +x, right is straight down.
        auto along = [&] { return (h->x - 5000) * std::sin(a) + (h->y - 5000) * std::cos(a); };
        auto right = [&] { return (h->x - 5000) * std::cos(a) - (h->y - 5000) * std::sin(a); };
        for (int t = 1; t <= 400; ++t) {
            stepObj(h);
            swingR = std::max(swingR, right());
            swingL = std::max(swingL, -right());
        }
        // The remainder folds the difference into half a turn either way, so a loop of 360 degrees
        // compares equal to the wrapped heading.
        EXPECT_NEAR(std::remainder(h->heading - a - c.turn * PI / 180, twoPI), 0, 1e-4);
        if (c.along >= 0) {
            EXPECT_NEAR(along(), c.along, c.tol);
            EXPECT_NEAR(right(), c.right, c.tol);
            // Wide swings get a wider tolerance, 60 for those above 200 and 20 for the rest.
            EXPECT_NEAR(swingR, c.swingRight, c.swingRight > 200 ? 60 : 20);
            EXPECT_NEAR(swingL, c.swingLeft, c.swingLeft > 200 ? 60 : 20);
        }
        removeObj(h);
        // Only the head was stepped, so its followers still sit at the start and have to be
        // removed one by one before the next case.
        for (Obj* f : objectsOfKind(FOLLOWER)) removeObj(f);
    }
}

// The steps of one program at the steps that matter: the corner goes straight for 80
// steps, reads its turns at t = 81 and 101, and ends a quarter to the left.
TEST_F(PatternHazards, VivisectCornerStepByStep) {
    Obj* h = hazard("enemyvivisect", VIVISECT, 3980, 7920, PI);
    // Entries 4 and 5 are the only turns, so with 20 steps per entry they are read at t = 81 and
    // 101.
    const int program[20] = {0, 0, 0, 0, -1, -1};
    for (int i = 0; i < 20; ++i) h->pathSteps[i] = program[i];
    enter(h, VIVISECT);
    run(h, 140);
    EXPECT_NEAR(at(h, 1).y, 7920 - 12, 1e-3) << "12 a step down along its angle";
    EXPECT_NEAR(at(h, 80).x, 3980, 1e-2);
    EXPECT_NEAR(at(h, 80).y, 7920 - 80 * 12, 1e-2) << "80 steps straight down";
    EXPECT_NEAR(at(h, 81).rotation, 180, 1e-3) << "the turn is read after the move";
    // The new heading shows one step after it is read, and only by the first 0.06 radian.
    EXPECT_NEAR(at(h, 82).rotation, 180 - 0.06f * 180 / PI, 1e-3);
    EXPECT_NEAR(h->heading, PI / 2, 1e-4) << "two eighths to the left of down: right";
    // An eighth takes 14 steps at 0.06 a step, so the first turn is finished before the second is
    // read, and the second by about t = 115.
    EXPECT_NEAR(at(h, 140).rotation, 90, 1e-3) << "the quarter turn is done well inside the run";
    // From 120 to 140 it moves 20 x 12 = 240 straight to the right; the limit of 239 leaves room
    // for rounding.
    EXPECT_GT(at(h, 140).x, at(h, 120).x + 239) << "then it goes on to the right";
}

// Bad programs: an entry past a whole circle, or an entry read outside the twenty (a
// clock behind its start), leaves the chain where it is, with one log line and no
// segments.
TEST_F(PatternHazards, VivisectWithAnUnreadableProgramStandsStill) {
    struct Case { const char* name; int entry, value, startAhead; };
    const Case cases[] = {{"a turn of 9 eighths", 5, 9, 0}, {"a turn of -40000", 19, -30000, 0},
                          {"a clock 45 steps behind", 0, 0, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Obj* h = hazard("enemyvivisect", VIVISECT, 700, 800, PI / 2);
        // Entries 5 and 19 would not be read until t = 101 and 381, far beyond the 60 steps below,
        // so the whole program has to be judged at the start.
        h->pathSteps[c.entry] = c.value;
        enter(h, VIVISECT);
        // Puts the start of the state 45 frames into the future, so the first steps run with a
        // clock below zero.
        h->stateFrame += c.startAhead;
        size_t logs = eng::logLines().size();
        for (int i = 0; i < 60; ++i) {
            frameCount += 1;
            // Calls the state directly, because the usual pass would make an object wait until its
            // start frame. In the last of the 60 steps the clock is past its start, and the chain
            // must still not move.
            doObjState(h, h->state);
        }
        EXPECT_FLOAT_EQ(h->x, 700);
        EXPECT_FLOAT_EQ(h->y, 800);
        int lines = 0;
        // Counts only the lines added since this case began. One line over 60 steps means the
        // complaint is not repeated every step.
        for (size_t i = logs; i < eng::logLines().size(); ++i)
            lines += eng::logLines()[i].find("stands still") != std::string::npos;
        EXPECT_EQ(lines, 1);
        if (!c.startAhead) { EXPECT_TRUE(objectsOfKind(FOLLOWER).empty()); }
        removeObj(h);
    }
}

// ---- spike ----

TEST_F(PatternHazards, SpikeCirclesItsHome) {
    Obj* s = hazard("enemyspike", SPIKE, 600, 500, 0);
    float a0 = rndfObj(s, twoPI);
    // The draw above used up a number, so the cursor goes back by one and the spike draws the same
    // start angle.
    s->rndCursor -= 1;
    enter(s, SPIKE);
    run(s, 158);
    // At 0.04 radian a step a full circle takes about 157 steps, so the samples are the start, a
    // point a third of the way round, and the return.
    for (int t : {1, 50, 157}) {
        float a = a0 + 0.04f * float(t);
        EXPECT_NEAR(at(s, t).x, 600 + std::sin(a) * 50, 1e-2) << t;
        EXPECT_NEAR(at(s, t).y, 500 + std::cos(a) * 50, 1e-2) << t;
    }
    EXPECT_NEAR(at(s, 1).rotation, (a0 + 0.04f) * 200, 1e-2);
    EXPECT_EQ(at(s, 1).attacks.size(), 1u);
    EXPECT_EQ(at(s, 61).attacks.size(), 1u) << "one box always there";
    // The first box is cleared after step 60, in its expiry frame, and step 61 puts up the next,
    // so there is no gap and no double.
    EXPECT_EQ(at(s, 61).attacks[0].expiry, at(s, 61).frame + 59);
}

// ---- melvar ----

TEST_F(PatternHazards, MelvarWakesOnlyForATargetAlongItsLineAhead) {
    struct Case { const char* name; float dx, dy; bool wakes; };
    // The probe points lie on the line ahead, the first of them at 300. A target at 5 is on the
    // line but too near to be noticed, and one at 1200 is beyond what the 900 point covers.
    const Case cases[] = {
        {"600 ahead", 600, 0, true},         {"1150 ahead, near the 900 point", 1150, 0, true},
        {"1200 ahead", 1200, 0, false},      {"600 behind", -600, 0, false},
        {"600 ahead, 250 off the line", 600, 250, false},
        {"just in front, 295 short of the first point", 5, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* m = hazard("enemymelvar", MELVAR, 500, 400, PI / 2);
        dummy->x = 500 + k.dx;
        dummy->y = 400 + k.dy;
        enter(m, MELVAR);
        const StepRecord& r = stepObj(m);
        EXPECT_EQ(r.invulnUntil, r.frame + 30) << "it cannot be hurt while it waits";
        EXPECT_EQ(m->aiStep, k.wakes ? 1 : 0);
        // Waking and the first move share a step: the dash begins at speed 2, so x is 502 at once.
        EXPECT_FLOAT_EQ(r.x, k.wakes ? 500 + 2 * 1.0f : 500) << "the dash starts in the same step";
        removeObj(m);
    }
}

TEST_F(PatternHazards, MelvarDashesInBurstsForEver) {
    Obj* m = hazard("enemymelvar", MELVAR, 500, 400, PI / 2);
    dummy->x = 1100;
    dummy->y = 400;
    enter(m, MELVAR);
    run(m, 130);
    int start = at(m, 1).frame;
    float speed = 2;
    for (int t = 1; t <= 130; ++t) {
        int k = (at(m, t).frame - start) % 60;
        // Each 60-step cycle adds 1.1 before the move for 19 steps and coasts for the rest. The
        // first moves are 2, then 2 x 0.95 + 1.1 = 3, then 3 x 0.95 + 1.1 = 3.95.
        if (k >= 1 && k < 20) speed += 1.1f;
        EXPECT_NEAR(at(m, t).x - (t > 1 ? at(m, t - 1).x : 500), speed, 1e-3) << t;
        speed *= 0.95f;
    }
    // The walk picture runs on the world's frame count, not on t, so the expected number is taken
    // from the record.
    EXPECT_EQ(at(m, 9).picture, formatText("enemymelvarwalk%d.png", (at(m, 9).frame / 3) % 8));
    for (int t : {1, 61, 121}) {
        ASSERT_EQ(at(m, t).attacks.size(), 1u) << t;
        EXPECT_EQ(at(m, t).attacks[0].halfWidth, 50);
        EXPECT_EQ(at(m, t).attacks[0].expiry, at(m, t).frame + 59);
    }
    EXPECT_EQ(m->hitFreeze, 0);
    EXPECT_EQ(m->poiseDamage, 0);
    EXPECT_EQ(m->hitInvuln, 120);
    EXPECT_EQ(m->state, MELVAR);
}

// ---- skavenger ----

TEST_F(PatternHazards, SkavengerSpitsFiveFireballsEvery200Steps) {
    Obj* s = hazard("enemyskavenger", SKAVENGER, 500, 400, PI / 2);
    enter(s, SKAVENGER);
    run(s, 199);
    EXPECT_EQ(at(s, 20).picture, "enemyskavenger1.png");
    EXPECT_EQ(at(s, 50).picture, "enemyskavenger0.png");
    EXPECT_FLOAT_EQ(at(s, 1).rotation, 90);
    std::vector<Obj*> shots = objectsOfKind(KIND_BULLET);
    ASSERT_EQ(shots.size(), 5u) << "t = 33, 37, 41, 45, 49";
    for (Obj* b : shots) {
        // 50 units ahead of the mouth's owner at 500, along its angle. The shots are never stepped
        // here, so the spawn point is what is checked.
        EXPECT_EQ(b->spawnX, 550);
        EXPECT_EQ(b->spawnY, 400);
        EXPECT_FLOAT_EQ(b->angle, PI / 2);
        EXPECT_TRUE(b->side);
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 2);
        EXPECT_EQ(b->sprite->getZOrder(), 40);
    }
    // Removed so that the count after the second run can only find new shots.
    for (Obj* b : shots) removeObj(b);
    // The id matches no object. The state is entered again, so the 60 steps pass through the whole
    // firing time from 33 to 49.
    s->targetID = "nobody";
    enter(s, SKAVENGER);
    run(s, 60);
    EXPECT_TRUE(objectsOfKind(KIND_BULLET).empty()) << "no target, no fire";
}

// ---- spikes ----

TEST_F(PatternHazards, SpikesWarnStrikeAndRetractAtTheirOwnPhase) {
    Obj* s = hazard("enemyspikes", SPIKES, 510, FLOOR_Y, 0);
    s->scale = 2;
    enter(s, SPIKES);
    run(s, 300);
    // The phase comes from the position: spikes at x = 510 start their warning after 110 steps,
    // while a row placed at other x values strikes at other times.
    int o = 510 % 200; // 110
    EXPECT_EQ(s->nextActionFrame, o);
    EXPECT_EQ(at(s, o).picture, "enemyspikes0.png");
    EXPECT_EQ(at(s, o + 1).picture, "enemyspikes1.png");
    // The shiver follows the parity of the world's frame: x flips between 510 and 513 and does not
    // drift away.
    for (int t : {o + 1, o + 2, o + 49})
        EXPECT_FLOAT_EQ(at(s, t).x, 510 + 3 * (at(s, t).frame % 2)) << "it shivers";
    const StepRecord& strike = at(s, o + 50);
    EXPECT_EQ(strike.picture, "enemyspikes2.png");
    ASSERT_EQ(strike.attacks.size(), 2u);
    // One strike makes two boxes, because each box hits only one side: the first, against enemies,
    // stays for 100 frames, the second, against players, for 50.
    EXPECT_TRUE(strike.attacks[0].hitsEnemySide);
    EXPECT_EQ(strike.attacks[0].expiry, strike.frame + 100);
    EXPECT_FALSE(strike.attacks[1].hitsEnemySide);
    EXPECT_EQ(strike.attacks[1].expiry, strike.frame + 50);
    for (const HitBox& b : strike.attacks) {
        EXPECT_EQ(b.offsetY, 100);
        EXPECT_EQ(b.halfWidth, 80);
        EXPECT_EQ(b.halfHeight, 160);
    }
    EXPECT_TRUE(s->side) << "back on the enemy side";
    ASSERT_EQ(at(s, o + 101).attacks.size(), 1u) << "players are safe after 50 steps";
    EXPECT_TRUE(at(s, o + 101).attacks[0].hitsEnemySide);
    // The box against enemies still acts at o + 150, its expiry frame, and is gone one step later.
    EXPECT_TRUE(at(s, o + 151).attacks.empty()) << "enemies after 100";
    EXPECT_EQ(at(s, o + 100).picture, "enemyspikes1.png");
    EXPECT_EQ(at(s, o + 120).picture, "enemyspikes0.png");
}

// ---- ghost ----

TEST_F(PatternHazards, GhostGlidesAndTurnsAnEighthAtEachWallAhead) {
    Obj* g = hazard("enemyghost", GHOST, 500, 600, PI / 2);
    g->heading = PI / 2;
    g->walkSpeed = 5;
    // For the ghost facing is the sense in which it turns, here to the left. It does not mirror
    // the picture, as the scale check shows.
    g->facing = -1;
    g->scale = 2;
    paintMap(700, 0, 100, 2000, CELL_SOLID); // a wall 200 ahead
    enter(g, GHOST);
    run(g, 40);
    EXPECT_FLOAT_EQ(at(g, 1).x, 505);
    EXPECT_FLOAT_EQ(at(g, 1).scaleX, 2) << "never mirrored";
    // A sixteenth of a circle per picture: a quarter turn is 4 sixteenths.
    EXPECT_EQ(at(g, 1).picture, "enemyghost4.png") << "sixteen directions";
    int turn = 0;
    // A step that turns does not move, so the first record with the same x and y as the one before
    // it marks the turn.
    for (size_t i = 1; i < steps(g).size() && !turn; ++i)
        if (steps(g)[i].x == steps(g)[i - 1].x && steps(g)[i].y == steps(g)[i - 1].y) turn = steps(g)[i].t;
    EXPECT_EQ(turn, 16) << "when the probe 120 ahead reaches the wall";
    // 15 moves of 5 lead to 575. One more would put the probe at 580 + 120 = 700, the face of the
    // wall, so step 16 turns instead.
    EXPECT_FLOAT_EQ(at(g, 16).x, 575);
    EXPECT_GT(at(g, 17).y, at(g, 16).y) << "off along its new heading";
    // One eighth leaves it heading up and to the right, still toward the wall, so it turns once
    // more and ends going straight up.
    EXPECT_NEAR(g->heading, PI / 2 - 2 * twoPI / 8, 1e-5) << "two eighths, both in its own sense, then free";
    EXPECT_NEAR(at(g, turn).rotation, 0, 1e-3) << "the body is not rotated";
    ASSERT_EQ(at(g, 1).attacks.size(), 1u);
    EXPECT_EQ(at(g, 1).attacks[0].halfWidth, 5);
    EXPECT_EQ(at(g, 1).attacks[0].halfHeight, 64);
    EXPECT_EQ(at(g, 1).attacks[0].expiry, at(g, 1).frame + 119);
    EXPECT_EQ(g->hitInvuln, 120);
    EXPECT_EQ(at(g, 1).opacity, 255) << "no pulse outside the cave";
}

TEST_F(PatternHazards, GhostInACornerKeepsTurningOneSense) {
    Obj* g = hazard("enemyghost", GHOST, 500, 560, PI / 2);
    g->heading = PI / 2;
    g->facing = 1;
    // The wall starts 100 ahead, already within the probe's 120, so the ghost has to turn in its
    // very first step.
    paintMap(600, 0, 100, 2000, CELL_SOLID); // right
    paintMap(0, 0, 2000, 500, CELL_SOLID);   // below
    enter(g, GHOST);
    run(g, 5);
    for (int t = 1; t <= 4; ++t) {
        EXPECT_FLOAT_EQ(at(g, t).x, 500) << t;
        EXPECT_NEAR(at(g, t).y, 560, 1e-4) << t;
    }
    // From right it turns through down-right, down and down-left to left, one eighth a step.
    // Changing its sense halfway would leave it swinging between the two walls.
    EXPECT_NEAR(g->heading, PI / 2 + 4 * twoPI / 8, 1e-5) << "45 degrees a step, always the same way round";
    EXPECT_NEAR(at(g, 5).x, 500 - g->walkSpeed, 1e-3) << "free to the left at last";
}

TEST_F(PatternHazards, GhostPulsesInTheCaveAndLeavesWhenTheBossBarShows) {
    currentStageID = 3;
    Obj* g = hazard("enemyghost", GHOST, 500, 600, 0);
    enter(g, GHOST);
    run(g, 4);
    // sin(1) x 60 + 150 is 200.49, cut to 200. The pulse stays between 90 and 210, so the ghost
    // never fades out fully.
    EXPECT_EQ(at(g, 4).opacity, int(std::sin(4 * 0.25f) * 60 + 150));
    showBossBar(0, 5000);
    run(g, 200);
    EXPECT_FALSE(g->sprite);
    // The boss bar is looked at only when the box is renewed, every 120 steps, so the ghost
    // lingers from step 5 until step 121.
    EXPECT_EQ(steps(g).back().t, 121) << "at its next box renewal";
}
