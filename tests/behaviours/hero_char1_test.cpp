// Character 1's skills over their timelines: pictures, boxes, balls, the state that
// follows, and the level gates of its skills list.
#include "hero_skill_world.h"
#include "behaviours/hero_skills_kit.h"
#include "core/frame.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include <cmath>

// Steps character 1 through its skill states and compares the recorded steps with the expected
// pictures, boxes, sounds and speeds. A test places a hero with duberry, puts it into a state with
// enter, advances it with run or runUntilLeaves and reads single steps back through at, counted
// from 1. Balls are objects of their own, so a test that follows their flight finds them with
// balls and steps them apart from the caster. Where one test plays several cases in the same
// world, it removes the balls or ends the cast before the next case, so that old balls are not
// counted again.
class HeroChar1Test : public HeroSkillWorld {
protected:
    Obj* duberry(int level) { return heroAt(1, level); }
    // The balls alive now, in spawn order.
    static std::vector<Obj*> balls() {
        std::vector<Obj*> out;
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            // Both kinds of ball count: 1022 is the plain one, 2161 the one expected from acid
            // casts and from super casts at level 22. An object without a sprite is left out, so a
            // ball that has flown out of view no longer counts.
            if (b->sprite && (b->kind == 1022 || b->kind == 2161)) out.push_back(b);
        }
        return out;
    }
};

TEST_F(HeroChar1Test, SkillGatesFollowTheUnlockLevels) {
    // Each row holds a skill, the last level that lacks it and the first that has it: skill 6 is
    // refused at level 7 and granted at 8. Other tests here place their cases on these borders.
    struct Case { int skill, below, at; } cases[] = {
        {6, 7, 8}, {8, 9, 10}, {9, 10, 11}, {10, 11, 12}, {11, 13, 14}, {14, 19, 20}, {15, 21, 22},
    };
    Obj* o = duberry(1);
    for (const Case& k : cases) {
        o->level = k.below;
        EXPECT_FALSE(hasSkill(o, k.skill)) << k.skill;
        o->level = k.at;
        EXPECT_TRUE(hasSkill(o, k.skill)) << k.skill;
    }
    // The hero is at level 22 by now, the highest in the table, so these two are refused for their
    // numbers and not for a low level.
    EXPECT_FALSE(hasSkill(o, 0));
    EXPECT_FALSE(hasSkill(o, 16));
}

TEST_F(HeroChar1Test, DragonFistTimeline) {
    Obj* o = duberry(9);
    enter(o, 225);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(end->y, FLOOR_Y);
    EXPECT_TRUE(at(o, 1).played("char1dragon.mp3"));
    // The rows sit on both sides of a change where the moment matters: step 3 still shows picture
    // 0 and step 4 already shows picture 1.
    expectPictures(o, {
        {1, "char1dragon0.png"}, {3, "char1dragon0.png"}, {4, "char1dragon1.png"}, {7, "char1dragon2.png"},
        {14, "char1dragon3.png"}, {24, "char1dragon4.png"},
    });
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
    struct Box { int t, ox, oy, w, h, life; } boxes[] = {
        {4, 30, 30, 70, 30, 2}, {7, 20, 100, 70, 50, 3}, {11, 20, 100, 70, 90, 3},
    };
    for (const Box& b : boxes) EXPECT_TRUE(hasBox(at(o, b.t), b.ox, b.oy, b.w, b.h, b.life)) << b.t;
    EXPECT_TRUE(at(o, 1).attacks.empty()); // character 1 has no opening hit
    // The protection is renewed at each of these steps and always ends 15 frames ahead, so the
    // last renewal at step 14 lasts until step 29.
    for (int t = 1; t < 15; ++t) EXPECT_EQ(at(o, t).invulnUntil, at(o, t).frame + 15) << t;
    EXPECT_FLOAT_EQ(at(o, 7).vy, 10);
    EXPECT_FLOAT_EQ(at(o, 7).vx, 2);
    EXPECT_LT(at(o, 21).vy, at(o, 20).vy);
}

TEST_F(HeroChar1Test, DragonFistGivesInvulnerabilityBelowTheBigFist) {
    // Level 10 is where skill 8 opens. Below it the fist grants 20, from there on 0.
    struct Case { int level, hitInvuln; } cases[] = {{9, 20}, {10, 0}, {22, 0}};
    for (const Case& k : cases) {
        Obj* o = duberry(k.level);
        // Cleared first, so that the 20 at level 9 can only come from the skill itself.
        o->hitInvuln = 0;
        enter(o, 225);
        run(o, 4);
        EXPECT_EQ(o->hitInvuln, k.hitInvuln) << k.level;
        EXPECT_EQ(o->poiseDamage, 100);
        EXPECT_FLOAT_EQ(o->damage, 6);
        // Seven more steps lead to step 11, where the third and last box of the timeline above is
        // made.
        run(o, 7);
        EXPECT_EQ(o->knockbackXDealt, 18);
        EXPECT_FLOAT_EQ(o->critChance, 100) << k.level; // the last hit is always critical
        removeObj(o);
    }
}

TEST_F(HeroChar1Test, DragonFistFallsIntoWater) {
    isWaterStage = true;
    Obj* o = duberry(5);
    o->y = 600; // high above the floor, still rising or falling at t = 32
    enter(o, 225);
    run(o, 32);
    // Over dry ground the same skill ends in 201; over water it goes to 204 from the air.
    EXPECT_EQ(o->state, 204);
    EXPECT_EQ(frameCount - o->stateFrame, 32); // the clock keeps running
}

TEST_F(HeroChar1Test, FireballCastTimeline) {
    Obj* o = duberry(5);
    enter(o, 224);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    // Step 39 is the one in which the state changes, so step 38 in the table below is the last
    // full step of the cast.
    EXPECT_EQ(end->t, 39);
    EXPECT_EQ(end->state, 201);
    expectPictures(o, {
        {1, "char1fireball0.png"}, {2, "char1fireball1.png"}, {4, "char1fireball2.png"},
        {5, "char1fireball3.png"}, {6, "char1fireball4.png"}, {38, "char1fireball4.png"},
    });
    EXPECT_TRUE(at(o, 2).played("char1fireball.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.03f);
    // The arm's hurt box beside the own one, for 33 steps.
    const StepRecord& r4 = at(o, 4);
    // An ASSERT, because the lines below read the second box by its index.
    ASSERT_EQ(r4.hurtBoxes.size(), 2u);
    EXPECT_EQ(r4.hurtBoxes[1].offsetX, 40);
    EXPECT_EQ(r4.hurtBoxes[1].offsetY, 60);
    EXPECT_EQ(r4.hurtBoxes[1].halfWidth, 70);
    EXPECT_EQ(r4.hurtBoxes[1].expiry, r4.frame + 33);
}

TEST_F(HeroChar1Test, FireballBallAndItsFlight) {
    Obj* o = duberry(5);
    // A set value, so that the ball's damage can be traced back to its caster.
    o->baseDamage = 12;
    enter(o, 224);
    // The ball leaves the hand at step 6: after five steps there is none, after one more there is
    // exactly one.
    run(o, 5);
    EXPECT_TRUE(balls().empty());
    run(o, 1);
    ASSERT_EQ(balls().size(), 1u);
    Obj* b = balls()[0];
    EXPECT_EQ(b->kind, 1022);
    EXPECT_EQ(b->x, 570);
    EXPECT_EQ(b->y, 280);
    EXPECT_FLOAT_EQ(b->damage, 12);
    EXPECT_EQ(b->speed, 10); // A is not held
    EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 1.1f);
    EXPECT_FALSE(b->side);
    // These values are read after the ball's own first step, since stepping the caster does not
    // step the ball.
    run(b, 1);
    EXPECT_TRUE(b->isMissile);
    EXPECT_EQ(b->hitFreeze, 20);
    EXPECT_FLOAT_EQ(b->vx, 10);
    EXPECT_NEAR(b->vy, 0, 1e-5);
    EXPECT_EQ(b->knockbackXDealt, 10);
    EXPECT_EQ(b->prefix, "char1ball");
    // The rows marked true lie four steps apart, at 1, 5 and 9. The box column asks for a box with
    // exactly three frames left, so a box that is still alive from an earlier step does not
    // satisfy it at 2, 3 or 6.
    struct Step { int t; const char* picture; bool box; } table[] = {
        {1, "char1ball0.png", true}, {2, "char1ball0.png", false}, {3, "char1ball1.png", false},
        {5, "char1ball1.png", true}, {6, "char1ball2.png", false}, {9, "char1ball3.png", true},
        {15, "char1ball0.png", false},
    };
    run(b, 14);
    for (const Step& s : table) {
        EXPECT_EQ(at(b, s.t).picture, s.picture) << s.t;
        EXPECT_EQ(hasBox(at(b, s.t), 0, 0, 30, 40, 3), s.box) << s.t;
    }
    EXPECT_FLOAT_EQ(at(b, 1).rotation, 90);
    ASSERT_EQ(at(b, 1).hurtBoxes.size(), 1u);
    EXPECT_EQ(at(b, 1).hurtBoxes[0].offsetY, 50);
    EXPECT_EQ(at(b, 1).hurtBoxes[0].halfHeight, 80);
    // At 10 a step the ball needs 63 steps from 570 to pass 1200, so 200 more are plenty. Its
    // records can still be read after its sprite is gone.
    run(b, 200);
    EXPECT_FALSE(b->sprite); // gone past the view's right edge + 100
    EXPECT_GT(steps(b).back().x, 1200);
}

TEST_F(HeroChar1Test, FireballOfAnotherCasterFliesAtFifteen) {
    Obj* o = duberry(5);
    // Without a player this caster is not the local hero, and its ball flies at 15 where the local
    // hero's flies at 10.
    player = nullptr; // a mirrored hero
    o->isRemote = true;
    enter(o, 224);
    run(o, 6);
    ASSERT_EQ(balls().size(), 1u);
    Obj* b = balls()[0];
    EXPECT_TRUE(b->isRemote);
    run(b, 1);
    EXPECT_FLOAT_EQ(b->vx, 15);
}

TEST_F(HeroChar1Test, MirroredCastersMakeOnlyPictureBalls) {
    // A mirroring peer's copy of every ball, acid and super ones too, makes no hits.
    struct Case { int state, level, steps; } cases[] = {{224, 12, 6}, {1635, 5, 4}, {1635, 22, 4}};
    for (const Case& k : cases) {
        // Names the case in a failure message by one number: state 224 at level 12 reads 22412.
        SCOPED_TRACE(k.state * 100 + k.level);
        Obj* o = duberry(k.level);
        player = nullptr;
        o->isRemote = true;
        enter(o, k.state);
        if (k.state == 224) {
            // The ball is made at step 6, so the cast stops one step before it and the cursor is
            // set just ahead of the draw that picks the ball's kind.
            run(o, 5);
            // A cursor whose next draw of 100 is under 10: an acid ball.
            for (int i = 0; i < 100; ++i) {
                o->rndCursor = i;
                Obj probe;
                // The probe draws from the same place as the hero would, so the trial leaves the
                // hero's cursor where it was set, on the first entry that fits.
                probe.rndCursor = i;
                if (rndObj(&probe, 100) < 10) break;
            }
            run(o, 1);
        } else {
            run(o, k.steps);
        }
        std::vector<Obj*> bs = balls();
        ASSERT_EQ(bs.size(), 1u);
        // The super cast at level 5 is left out, as it is not expected to give kind 2161.
        if (k.state == 224 || k.level >= 22) {
            EXPECT_EQ(bs[0]->kind, 2161);
        }
        EXPECT_TRUE(bs[0]->isRemote);
        // A local ball has its hit box and its hurt box after this first step, so both would show
        // here if the copy made them.
        run(bs[0], 1);
        EXPECT_TRUE(at(bs[0], 1).attacks.empty());
        EXPECT_TRUE(at(bs[0], 1).hurtBoxes.empty());
        removeObj(bs[0]);
        removeObj(o);
    }
}

TEST_F(HeroChar1Test, ABallRenewsItsBoxInPlaceOfTheOldOne) {
    Obj* o = duberry(5);
    enter(o, 224);
    run(o, 6);
    Obj* b = balls()[0];
    run(b, 1);
    for (HitBox& box : attack)
        if (box.owner == b) box.expiry = 0; // as if it had outlived its step
    // Step 5 is where the ball makes its next box. The old one no longer runs out by itself, so a
    // count of one means that the new box took its place.
    run(b, 4);
    EXPECT_EQ(at(b, 5).attacks.size(), 1u);
    EXPECT_EQ(at(b, 5).attacks[0].expiry, at(b, 5).frame + 3);
}

TEST_F(HeroChar1Test, AcidFireballsFromNotABug) {
    // Find cursors whose next shared draw of 100 is under 10 and not.
    Obj* o = duberry(12);
    // -1 stands for not found yet; each search keeps the first cursor that fits.
    int low = -1, high = -1;
    for (int i = 0; i < 100; ++i) {
        o->rndCursor = i;
        int r = rndObj(o, 100);
        if (r < 10 && low < 0) low = i;
        if (r >= 10 && high < 0) high = i;
    }
    ASSERT_GE(low, 0);
    // The last row uses the lucky cursor at level 11, one below the gate of skill 10: the ball
    // stays plain and the cursor must not move, so no shared draw is spent.
    struct Case { int level, cursor, kind; bool drew; } cases[] = {
        {12, low, 2161, true}, {12, high, 1022, true}, {11, low, 1022, false},
    };
    for (const Case& k : cases) {
        o->level = k.level;
        enter(o, 224);
        run(o, 5);
        o->rndCursor = k.cursor;
        run(o, 1);
        std::vector<Obj*> bs = balls();
        ASSERT_EQ(bs.size(), 1u);
        EXPECT_EQ(bs[0]->kind, k.kind) << k.level;
        EXPECT_EQ(o->rndCursor != k.cursor, k.drew) << k.level;
        if (k.kind == 2161) {
            EXPECT_EQ(bs[0]->prefix, "char1ballgreen");
            EXPECT_FLOAT_EQ(bs[0]->sprite->getScaleX(), 1.3f);
        }
        removeObj(bs[0]);
        // Together with the six steps above this passes step 39, where the cast ends, so the next
        // case enters the skill anew.
        run(o, 40);
    }
}

TEST_F(HeroChar1Test, SuperFireballVolleyByLevel) {
    // The shots come three steps apart from step 4. Level 14, where skill 11 opens, adds a fourth,
    // and level 22 changes their kind.
    struct Case { int level; std::vector<int> shots; int kind; } cases[] = {
        {7, {4, 7}, 1022}, {13, {4, 7, 10}, 1022}, {14, {4, 7, 10, 13}, 1022}, {22, {4, 7, 10, 13}, 2161},
    };
    const float scales[] = {3.2f, 2.9f, 2.6f, 2.3f};
    for (const Case& k : cases) {
        Obj* o = duberry(k.level);
        enter(o, 1635);
        std::vector<Obj*> seen;
        for (int t = 1; t <= 50; ++t) {
            // Only the caster is stepped, one step at a time. That ties each new ball to the step
            // that made it, and the balls stay at 590 for the checks below.
            stepObj(o);
            for (Obj* b : balls())
                if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                    seen.push_back(b);
                    // The size already counts the new ball, so the second one looks up index 1 and
                    // must come at step 7. The min keeps a surplus ball from reading past the
                    // list; the count below then reports it.
                    EXPECT_EQ(t, k.shots[std::min(seen.size(), k.shots.size()) - 1]) << k.level;
                }
        }
        EXPECT_EQ(o->state, 201) << k.level;
        EXPECT_EQ(steps(o).back().t, 50);
        ASSERT_EQ(seen.size(), k.shots.size()) << k.level;
        for (size_t i = 0; i < seen.size(); ++i) {
            Obj* b = seen[i];
            EXPECT_EQ(b->kind, k.kind);
            EXPECT_FLOAT_EQ(b->scale, scales[i]);
            EXPECT_FLOAT_EQ(b->sprite->getScaleY(), scales[i]);
            EXPECT_EQ(b->speed, 25);
            EXPECT_EQ(b->hp, 2);
            EXPECT_EQ(b->poiseDamage, i == 2 ? 100 : 20) << i;
            EXPECT_EQ(b->x, 590);
        }
        for (Obj* b : seen) removeObj(b);
        removeObj(o);
    }
}

TEST_F(HeroChar1Test, SuperFireballTimeline) {
    Obj* o = duberry(14);
    // A round value for the clock that the super pause is measured on: 40 frames of pause make
    // superPauseFrame 1040.
    frameCountAll = 1000;
    enter(o, 1635);
    // Thirteen steps cover all four shots at level 14, the last of them at step 13, so the count
    // of three fades below does include the shot without one.
    run(o, 13);
    expectPictures(o, {
        {1, "char1fireball0.png"}, {2, "char1fireball1.png"}, {3, "char1fireball2.png"},
        {4, "char1fireball4.png"}, {5, "char1fireball4.png"},
    });
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 20);
    EXPECT_TRUE(at(o, 3).played("supercharge.mp3"));
    EXPECT_EQ(superPauseFrame, 1040);
    EXPECT_EQ(superX, 400);
    EXPECT_EQ(superY, 500);
    EXPECT_TRUE(at(o, 4).played("char1superfireball.mp3"));
    int fades = 0;
    for (const std::string& id : objectMap.allKeys()) {
        Obj* f = objectMap.objectForKey(id);
        if (f->kind == KIND_FADE && f->sprite && f->sprite->getTextureName() == "char1fireball2.png") {
            ++fades;
            EXPECT_FLOAT_EQ(f->vx, -6);
            EXPECT_EQ(f->fadeStep, 25);
        }
    }
    EXPECT_EQ(fades, 3); // t = 4, 7 and 10, not with the fourth shot
}

TEST_F(HeroChar1Test, SuperFireballsLeaveTrails) {
    Obj* o = duberry(5);
    enter(o, 1635);
    run(o, 4);
    ASSERT_EQ(balls().size(), 1u);
    Obj* b = balls()[0];
    int cursor = b->rndCursor;
    run(b, 1);
    // The cursor wraps at 100: from 99, two draws lead to 1.
    EXPECT_EQ(b->rndCursor, (cursor + 2) % 100); // two shared draws a step
    EXPECT_EQ(b->hitFreeze, 9);
    int trails = 0;
    for (const std::string& id : objectMap.allKeys()) {
        Obj* f = objectMap.objectForKey(id);
        if (f->kind == KIND_FADE && f->sprite && f->sprite->getTextureName() == "char1ball0.png") {
            ++trails;
            EXPECT_EQ(f->fadeStep, 20);
            // The trail drifts backwards at a fifth of the ball's speed: a ball moving at 25
            // leaves one moving at -5.
            EXPECT_FLOAT_EQ(f->vx, -0.2f * b->vx);
            EXPECT_FLOAT_EQ(f->sprite->getScaleY(), 3.2f);
        }
    }
    EXPECT_EQ(trails, 1);
}

TEST_F(HeroChar1Test, HurricaneKickTimeline) {
    Obj* o = duberry(5);
    enter(o, 1676);
    const StepRecord* end = runUntilLeaves(o, 300);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(end->y, FLOOR_Y);
    EXPECT_TRUE(end->played("land0.mp3") || end->played("land1.mp3"));
    EXPECT_TRUE(at(o, 1).played("char1hurricane.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).vx, 7);
    for (int t : {1, 9, 17, 25, 33}) EXPECT_TRUE(at(o, t).played("swoosh1.mp3")) << t;
    EXPECT_FALSE(at(o, 2).played("swoosh1.mp3"));
    expectPictures(o, {
        {1, "char1hurricane0.png"}, {3, "char1hurricane0.png"}, {4, "char1hurricane2.png"},
        {6, "char1hurricane3.png"}, {9, "char1hurricane4.png"}, {12, "char1hurricane1.png"},
    });
    // The boxes follow each other without a gap: each lives 8 frames, so the one from step 3 lasts
    // until step 11 brings the next, on the other side of the body.
    struct Box { int t, ox, oy; } boxes[] = {{3, 20, 50}, {11, -30, 50}, {19, 20, 50}, {27, -30, 50}};
    for (const Box& b : boxes) EXPECT_TRUE(hasBox(at(o, b.t), b.ox, b.oy, 27, 20, 8)) << b.t;
    EXPECT_EQ(at(o, 1).hurtBoxes[0].offsetY, 110);
    EXPECT_EQ(at(o, 1).hurtBoxes[0].halfHeight, 40);
}

TEST_F(HeroChar1Test, HurricaneKickHitValues) {
    Obj* o = duberry(5);
    enter(o, 1676);
    run(o, 3);
    EXPECT_FLOAT_EQ(o->damage, 4);
    EXPECT_EQ(o->poiseDamage, 100);
    EXPECT_EQ(o->hitFreeze, 10);
    EXPECT_EQ(o->knockbackXDealt, 11);
    // This reaches step 11, the second kick's box, which pushes harder than the first.
    run(o, 8);
    EXPECT_EQ(o->knockbackXDealt, 18);
}

TEST_F(HeroChar1Test, HurricaneKickSpeedByLevel) {
    // The period is the number of steps each picture stays. The pictures fit step / period % 4 +
    // 1, so step 6 shows picture 3 at a period of 3 and picture 4 at a period of 2.
    struct Case { int level; float vx; bool invuln; int period; } cases[] = {
        {10, 7, false, 3}, {11, 8, false, 2}, {20, 9, true, 2},
    };
    for (const Case& k : cases) {
        Obj* o = duberry(k.level);
        o->invulnUntil = 0;
        o->facing = -1;
        enter(o, 1676);
        run(o, 6);
        EXPECT_FLOAT_EQ(at(o, 1).vx, -k.vx) << k.level;
        EXPECT_EQ(at(o, 1).invulnUntil == at(o, 1).frame + 7, k.invuln) << k.level;
        EXPECT_EQ(at(o, 6).picture, k.period == 2 ? "char1hurricane4.png" : "char1hurricane3.png") << k.level;
        removeObj(o);
    }
}

TEST_F(HeroChar1Test, HurricaneKickWithoutGroundKeepsFalling) {
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_EMPTY);
    Obj* o = duberry(5);
    o->y = 5000;
    enter(o, 1676);
    run(o, 80);
    EXPECT_EQ(o->state, 1676);
    float low = 0;
    // Keeps the fastest fall of all 80 steps. The two limits below show that the fall speeds up to
    // about 17 or 18 and then stays there.
    for (const StepRecord& r : steps(o)) low = std::min(low, r.vy);
    EXPECT_LE(low, -17);
    EXPECT_GT(low, -18.5f);
}

TEST_F(HeroChar1Test, HurricaneKickGoesOnInTheWater) {
    isWaterStage = true;
    Obj* o = duberry(5);
    o->y = 2000;
    enter(o, 1676);
    run(o, 30);
    EXPECT_EQ(o->state, 204);
    EXPECT_EQ(at(o, 30).picture, "char1hurricane3.png"); // the step went on to its picture
}
