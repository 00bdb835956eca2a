// Characters 3 to 5's skills over their timelines: pictures, boxes, the projectiles and
// effects they make, the state that follows, and the level gates of their skills lists.
#include "hero_skill_world.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/stats.h"
#include <cmath>

// Each test puts a hero in a skill state with enter, steps it with run or runUntilLeaves, then
// reads the stored step records back through at or steps. Those records count t from 1, so t = 1
// is the first step after enter, and later run calls on the same object carry on from where the
// last one stopped.
class HeroChars3to5Test : public HeroSkillWorld {
protected:
    void SetUp() override {
        HeroSkillWorld::SetUp();
        // With its middle at x = 550 and a half width of 550, the view begins at x = 0. The
        // full-view box of state 1621 and the checks on objects leaving the view depend on this
        // placing.
        cameraMidX = 550, cameraMidY = 370;
        // Flying objects add the camera's velocity to their own movement, so it has to be zero for
        // the exact positions below to hold.
        cameraVelX = cameraVelY = 0;
    }
    // The t of every step that made a box, with that box's half width.
    std::vector<std::pair<int, int>> newBoxes(Obj* o) {
        std::vector<std::pair<int, int>> out;
        // A box stays in the records of later steps until it runs out, so its expiry tells when it
        // was made. One made on frame 100 expires at 104; on frame 101 the match would need 105,
        // so it is not counted twice. Boxes with another lifetime, such as the 9 and 5 frame ones
        // of state 1619, are not found this way.
        for (const StepRecord& r : steps(o))
            for (const HitBox& b : r.attacks)
                if (b.expiry == r.frame + 4) out.push_back({r.t, b.halfWidth});
        return out;
    }
};

// ---- character 3 ----

TEST_F(HeroChars3to5Test, FlashKickTimeline) {
    Obj* o = heroAt(3, 9);
    enter(o, 1619);
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(end->y, FLOOR_Y);
    EXPECT_EQ(end->sounds.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test and the landing
    // sound may have any ending.
    EXPECT_EQ(end->sounds[0].rfind("land", 0), 0u);
    EXPECT_TRUE(at(o, 1).played("char3skill1.mp3"));
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 12);
    expectPictures(o, {
        {1, "char3jackknife0.png"}, {3, "char3jackknife1.png"}, {5, "char3jackknife2.png"}, {11, "char3jackknife3.png"},
        {14, "char3jackknife4.png"}, {17, "char3jackknife5.png"}, {20, "char3jackknife6.png"},
    });
    EXPECT_TRUE(hasBox(at(o, 3), 20, 100, 100, 100, 9));
    EXPECT_TRUE(hasBox(at(o, 11), 20, 100, 100, 120, 5));
    // The rise from t = 4, then the fall from t = 12.
    EXPECT_FLOAT_EQ(at(o, 3).vy, 0);
    EXPECT_FLOAT_EQ(at(o, 4).vy, 11);
    EXPECT_FLOAT_EQ(at(o, 4).vx, 14 * 0.9f);
    // The drop from 8 at t = 12 to 5 at t = 14 is 3 over two steps, on average 1.5 a step.
    EXPECT_FLOAT_EQ(at(o, 12).vy, 8);
    EXPECT_FLOAT_EQ(at(o, 14).vy, 5);
}

TEST_F(HeroChars3to5Test, FlashKickGatesByLevel) {
    // The levels sit in pairs on either side of a gate: 9 and 10 for the hit invulnerability, 19
    // and 20 for the first box's critical chance.
    struct Case { int level, hitInvuln; bool firstBoxNeverCritical; } cases[] = {
        {9, 60, false}, {10, 0, false}, {19, 0, false}, {20, 0, true},
    };
    for (const Case& k : cases) {
        Obj* o = heroAt(3, k.level);
        // Cleared first, so that the 60 seen at level 9 can only come from the skill, and the 0
        // from level 10 on shows that the skill left it alone.
        o->hitInvuln = 0;
        enter(o, 1619);
        run(o, 1);
        EXPECT_EQ(o->hitInvuln, k.hitInvuln) << k.level;
        EXPECT_EQ(o->poiseDamage, 100);
        EXPECT_FLOAT_EQ(o->damage, 10);
        // This reaches t = 3, the step of the first box. The critical chance is set per box, so it
        // must be read here, before the second box changes it.
        run(o, 2);
        if (k.firstBoxNeverCritical) EXPECT_FLOAT_EQ(o->critChance, 0) << k.level;
        else EXPECT_FLOAT_EQ(o->critChance, float(getCriticalChance())) << k.level;
        // Now at t = 11, where the second box is made. The hero's normal critical chance is back
        // even at level 20, so the zero belongs to the first box alone.
        run(o, 8);
        EXPECT_FLOAT_EQ(o->critChance, float(getCriticalChance()));
        EXPECT_EQ(o->knockbackXDealt, 20);
        EXPECT_EQ(o->knockbackYDealt, 16);
        removeObj(o);
    }
}

TEST_F(HeroChars3to5Test, FlashKickFallsIntoWater) {
    isWaterStage = true;
    Obj* o = heroAt(3, 5);
    // y grows upwards, so this starts the hero high in the air and leaves room to fall for the
    // whole run.
    o->y = 1500;
    enter(o, 1619);
    run(o, 30);
    EXPECT_EQ(o->state, 204);
    // The start frame lies 30 frames back after 30 steps, so state 204 goes on with the skill's
    // clock and does not count from the moment of the switch.
    EXPECT_EQ(frameCount - o->stateFrame, 30);
}

TEST_F(HeroChars3to5Test, ForcePunchTimeline) {
    Obj* o = heroAt(3, 9);
    enter(o, 1620);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 31);
    EXPECT_EQ(end->state, 201);
    // A picture listed at two steps pins both ends of its hold: number 4 shows at 9 and still at
    // 13, and number 5 takes over at 14.
    expectPictures(o, {
        {1, "char3firepunch0.png"}, {2, "char3firepunch1.png"}, {9, "char3firepunch4.png"}, {13, "char3firepunch4.png"},
        {14, "char3firepunch5.png"}, {17, "char3firepunch5.png"}, {18, "char3firepunch6.png"}, {30, "char3firepunch6.png"},
    });
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.3f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.1f);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 5);
    EXPECT_TRUE(hasBox(at(o, 6), 80, 60, 70, 50, 15));
    // The step before the box is checked too, so a box that came early would fail here.
    EXPECT_TRUE(at(o, 5).attacks.empty());
}

TEST_F(HeroChars3to5Test, ForcePunchDamageFromTension) {
    // Level 10 is the gate, and it adds 5 to the damage. The knockback must stay the same on both
    // sides of it.
    struct Case { int level; float damage; } cases[] = {{9, 13}, {10, 18}};
    for (const Case& k : cases) {
        Obj* o = heroAt(3, k.level);
        enter(o, 1620);
        run(o, 1);
        EXPECT_FLOAT_EQ(o->damage, k.damage) << k.level;
        EXPECT_EQ(o->knockbackXDealt, 20);
        EXPECT_EQ(o->knockbackYDealt, 6);
        removeObj(o);
    }
}

TEST_F(HeroChars3to5Test, PhantomTimeline) {
    Obj* o = heroAt(3, 1);
    // A known start for the overall frame counter makes the pause below a fixed number: 100 + 40 =
    // 140.
    frameCountAll = 100;
    enter(o, 1621);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 21);
    EXPECT_EQ(end->state, 201);
    EXPECT_EQ(at(o, 1).picture, "char3spell0.png");
    // This outlasts the skill. It runs 60 frames from t = 1 while the state ends at t = 21, so 40
    // frames of invulnerability remain after it.
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 60);
    EXPECT_TRUE(at(o, 1).played("supercharge.mp3"));
    EXPECT_EQ(superPauseFrame, 140);
    EXPECT_TRUE(at(o, 2).played("char3skill2.mp3"));
    EXPECT_TRUE(hasBox(at(o, 2), 0, 0, 550, 444, 9)); // across the whole view
    EXPECT_FLOAT_EQ(screenShakeY, 15);
    EXPECT_EQ(inState(KIND_FADE).size(), 2u); // the sparkle and the flash
}

TEST_F(HeroChars3to5Test, PhantomBlastValues) {
    Obj* o = heroAt(3, 1);
    enter(o, 1621);
    // Two steps, because the blast's box is made at t = 2 and these values belong to it.
    run(o, 2);
    EXPECT_FLOAT_EQ(o->damage, 30);
    EXPECT_EQ(o->poiseDamage, 200);
}

TEST_F(HeroChars3to5Test, PhantomShadowClonesByLevel) {
    // The count goes up at levels 7, 12 and 22. Each gate is tested with the level just below it
    // as well.
    struct Case { int level; size_t clones; } cases[] = {{6, 1}, {7, 2}, {11, 2}, {12, 3}, {21, 3}, {22, 4}};
    for (const Case& k : cases) {
        // Clones stay when their hero is removed, and inState counts them all, so leftovers of the
        // last case would spoil the count.
        for (Obj* c : inState(KIND_SHADOWCLONE)) removeObj(c);
        Obj* o = heroAt(3, k.level);
        enter(o, 1621);
        // The state ends on step 21, so the clones are counted once the skill is over.
        run(o, 21);
        std::vector<Obj*> clones = inState(KIND_SHADOWCLONE);
        ASSERT_EQ(clones.size(), k.clones) << k.level;
        for (size_t i = 0; i < clones.size(); ++i) {
            // Clones are numbered from 1 in the order they were made.
            EXPECT_EQ(clones[i]->cloneIndex, int(i) + 1);
            EXPECT_EQ(clones[i]->x, o->x);
        }
        removeObj(o);
    }
}

TEST_F(HeroChars3to5Test, PhantomCastAgainAddsClones) {
    Obj* o = heroAt(3, 7);
    enter(o, 1621);
    run(o, 21);
    enter(o, 1621);
    run(o, 21);
    // Level 7 gives the indexes 1 and 2, and slot 0 stays unused. A test at level 12 or above
    // would need a larger array, since index 3 would be written past its end.
    int perIndex[3] = {};
    for (Obj* c : inState(KIND_SHADOWCLONE)) perIndex[c->cloneIndex] += 1;
    // The second cast starts again at index 1 and keeps the older clones, so each index is held by
    // two of them.
    EXPECT_EQ(perIndex[1], 2);
    EXPECT_EQ(perIndex[2], 2);
}

TEST_F(HeroChars3to5Test, PhantomOfACloneOrAPeerMakesNoClones) {
    Obj* clone = heroAt(3, 22);
    // A cloneIndex above 0 marks the hero as a clone. At level 22 a player's own cast would make
    // four clones, so an empty list at the end shows that both casts were held back.
    clone->cloneIndex = 1;
    enter(clone, 1621);
    EXPECT_EQ(runUntilLeaves(clone, 50)->t, 21);
    Obj* peer = heroAt(3, 22);
    // With no player set, this hero counts as someone else's. The skill still has to run its full
    // length to t = 21.
    player = nullptr;
    enter(peer, 1621);
    EXPECT_EQ(runUntilLeaves(peer, 50)->t, 21);
    EXPECT_TRUE(inState(KIND_SHADOWCLONE).empty());
}

// ---- character 4 ----

TEST_F(HeroChars3to5Test, ForceBlastTimeline) {
    Obj* o = heroAt(4, 7);
    enter(o, 1623);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 31);
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(at(o, 1).played("char4skill1.mp3"));
    EXPECT_FLOAT_EQ(at(o, 1).rotation, 10);
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 10);
    expectPictures(o, {
        {1, "char4force0.png"}, {3, "char4force1.png"}, {5, "char4force2.png"}, {7, "char4force4.png"},
        {8, "char4force3.png"}, {9, "char4force3.png"}, {10, "char4force4.png"}, {30, "char4force4.png"},
    });
    // Waves come 7 steps apart, and their half width is 50 + 7t: 50 + 56 = 106 at t = 8 and 50 +
    // 203 = 253 at t = 29. The next would fall at t = 36, after the state has ended.
    std::vector<std::pair<int, int>> waves = {{8, 106}, {15, 155}, {22, 204}, {29, 253}};
    EXPECT_EQ(newBoxes(o), waves);
    EXPECT_TRUE(hasBox(at(o, 8), 0, 200, 106, 200, 4));
}

TEST_F(HeroChars3to5Test, ForceBlastLastsLongerFromFocus) {
    Obj* o = heroAt(4, 8);
    enter(o, 1623);
    EXPECT_EQ(runUntilLeaves(o, 100)->t, 41);
    ASSERT_EQ(newBoxes(o).size(), 5u);
    // Ten more steps make room for one more wave, at t = 36 with 50 + 252 = 302. A sixth at t = 43
    // would be too late.
    EXPECT_EQ(newBoxes(o).back(), std::make_pair(36, 302));
}

TEST_F(HeroChars3to5Test, ForceBlastHitValuesByLevel) {
    // A firstWaveCrit of -1 means that the critical chance is not checked for that level.
    struct Case { int level; float firstWaveCrit; int element; } cases[] = {
        {13, -1, 0}, {14, 100, 0}, {20, 100, 1},
    };
    for (const Case& k : cases) {
        Obj* o = heroAt(4, k.level);
        enter(o, 1623);
        run(o, 1);
        EXPECT_FLOAT_EQ(o->damage, 4);
        EXPECT_EQ(o->knockbackXDealt, 8);
        EXPECT_EQ(o->knockbackYDealt, 18);
        // Brings the run to t = 8, the first wave. The two runs after it stop at t = 10, between
        // waves, and at t = 21, where the knockback has changed from 8 and 18 to 14 and 10.
        run(o, 7);
        if (k.firstWaveCrit >= 0) { EXPECT_FLOAT_EQ(o->critChance, k.firstWaveCrit) << k.level; }
        EXPECT_EQ(o->element, k.element) << k.level;
        EXPECT_EQ(o->hitFreeze, 12);
        EXPECT_EQ(o->poiseDamage, 100);
        run(o, 2);
        EXPECT_FLOAT_EQ(o->critChance, 0); // later waves are never critical
        run(o, 11);
        EXPECT_EQ(o->knockbackXDealt, 14);
        EXPECT_EQ(o->knockbackYDealt, 10);
        removeObj(o);
    }
}

TEST_F(HeroChars3to5Test, ForceBlastShieldRing) {
    Obj* o = heroAt(4, 7);
    enter(o, 1623);
    run(o, 5);
    std::vector<Obj*> rings = inState(2162);
    ASSERT_EQ(rings.size(), 1u);
    Obj* ring = rings[0];
    EXPECT_EQ(ring->x, o->x);
    EXPECT_EQ(ring->y, o->y + 100);
    EXPECT_EQ(ring->aiTimer, frameCount + 40);
    EXPECT_FLOAT_EQ(ring->sprite->getScaleY(), 2.5f);
    // Taken before the run, because the ring is gone at the end of it. The ring lives through the
    // frame in aiTimer and is removed on the one after.
    int removeAt = ring->aiTimer + 1;
    enter(ring, 2162);
    run(ring, 100);
    // These fit a picture number of t / 2 rounded down, starting over after ten: 19 gives 9, and
    // 20 gives 10, which wraps to 0.
    expectPictures(ring, {{1, "fxshield0.png"}, {2, "fxshield1.png"}, {19, "fxshield9.png"}, {20, "fxshield0.png"}});
    ASSERT_TRUE(steps(ring).back().removed);
    EXPECT_EQ(steps(ring).back().frame, removeAt);
}

TEST_F(HeroChars3to5Test, MagicMissilesCastByLevel) {
    // Level 10 adds a second launch at t = 10. Level 16 ends the skill ten steps sooner and raises
    // the damage from 4 to 6.
    struct Case { int level; int endT; std::vector<int> launches; float damage; } cases[] = {
        {9, 41, {5}, 4}, {10, 41, {5, 10}, 4}, {16, 31, {5, 10}, 6},
    };
    for (const Case& k : cases) {
        // Missiles outlive their caster, and front below must give one from this case, not one
        // with the damage of an earlier level.
        for (Obj* m : inState(1626)) removeObj(m);
        Obj* o = heroAt(4, k.level);
        enter(o, 1624);
        std::vector<int> launches;
        // The limit of 60 stops the loop if the state should never end, and the checks after it
        // then fail instead of the test hanging.
        for (int i = 0; i < 60 && o->state == 1624; ++i) {
            // Comparing the count before and after a step dates each launch. Two missiles made in
            // the same step would be listed as one.
            size_t before = inState(1626).size();
            const StepRecord& r = stepObj(o);
            if (inState(1626).size() > before) launches.push_back(r.t);
        }
        EXPECT_EQ(launches, k.launches) << k.level;
        EXPECT_EQ(steps(o).back().t, k.endT) << k.level;
        EXPECT_EQ(o->state, 201);
        Obj* m = inState(1626).front();
        EXPECT_FLOAT_EQ(m->damage, k.damage);
        EXPECT_FLOAT_EQ(m->baseDamage, k.damage);
        removeObj(o);
    }
}

TEST_F(HeroChars3to5Test, MagicMissilesTimeline) {
    Obj* o = heroAt(4, 9);
    enter(o, 1624);
    run(o, 5);
    EXPECT_TRUE(at(o, 1).played("char4skill0b.mp3"));
    run(o, 10);
    expectPictures(o, {
        {1, "char4homing0.png"}, {3, "char4homing1.png"}, {5, "char4homing2.png"}, {7, "char4homing2.png"},
        {8, "char4homing3.png"}, {9, "char4homing3.png"}, {10, "char4homing4.png"}, {12, "char4homing3.png"},
    });
    Obj* m = inState(1626).front();
    // run steps just the hero, so ten steps after its launch the missile is still at its starting
    // point.
    EXPECT_EQ(m->x, o->x + 60);
    EXPECT_EQ(m->y, o->y + 50);
    // An angle of halfPI points straight ahead, and a smaller one turns the flight upwards.
    EXPECT_FLOAT_EQ(m->angle, halfPI);
    EXPECT_EQ(m->side, o->side);
    EXPECT_TRUE(m->isMissile);
}

TEST_F(HeroChars3to5Test, MissileFliesStraightThenHomes) {
    Obj* enemy = foe("enemygrunt", 1101, 700);
    enemy->y = 700; // up and ahead
    Obj* m = spawnObj("fxflame2.png", 200, 300, 1626, halfPI, getNextID());
    m->speed = 6;
    run(m, 22);
    for (int t = 1; t <= 15; ++t) {
        EXPECT_FLOAT_EQ(at(m, t).y, 300) << t;
        EXPECT_FLOAT_EQ(at(m, t).rotation, 90) << t;
    }
    // The speed goes up by one before the move: 6 becomes 7, giving 207, then 8, giving 215.
    EXPECT_FLOAT_EQ(at(m, 1).x, 207);
    EXPECT_FLOAT_EQ(at(m, 2).x, 215);
    EXPECT_EQ(m->targetID, enemy->id);
    // The first steering step with t >= 14 is 16, then every third step.
    EXPECT_FLOAT_EQ(at(m, 16).rotation, degrees(halfPI - 0.3f));
    EXPECT_FLOAT_EQ(at(m, 18).rotation, at(m, 16).rotation);
    EXPECT_FLOAT_EQ(at(m, 19).rotation, degrees(halfPI - 0.6f));
    // Adding one a step would give 28 after 22 steps, so this checks the upper limit of 20.
    EXPECT_FLOAT_EQ(m->speed, 20);
    EXPECT_FLOAT_EQ(m->hp, 0.1f);
    EXPECT_EQ(at(m, 1).hurtBoxes.size(), 1u);
    ASSERT_EQ(at(m, 1).attacks.size(), 1u);
    EXPECT_EQ(at(m, 1).attacks[0].halfWidth, 40);
    EXPECT_EQ(at(m, 1).attacks[0].expiry, 0);
}

TEST_F(HeroChars3to5Test, SeekerHomesAtOnceAndMissilesLeaveSparkles) {
    Obj* enemy = foe("enemygrunt", 1101, 700);
    enemy->y = 700;
    Obj* m = spawnObj("fxflame2.png", 200, 300, 1731, halfPI, getNextID());
    run(m, 1);
    EXPECT_FLOAT_EQ(m->speed, 4);
    // Unlike state 1626, which flies level for 15 steps, this one makes its first turn of 0.3 on
    // step 1.
    EXPECT_FLOAT_EQ(at(m, 1).rotation, degrees(halfPI - 0.3f));
    EXPECT_EQ(inState(KIND_FADE).size(), 1u);
}

TEST_F(HeroChars3to5Test, MissileFindsANewTargetAndFliesOnWithoutOne) {
    Obj* first = foe("enemygrunt", 1101, 700);
    first->y = 700;
    Obj* m = spawnObj("fxflame2.png", 200, 300, 1626, halfPI, getNextID());
    run(m, 16);
    EXPECT_EQ(m->targetID, first->id);
    removeObj(first);
    Obj* second = foe("enemygrunt", 1101, 600);
    second->y = 100;
    // Steering steps are 16, 19 and 22, so three more steps reach just the next one, where the
    // lost target is replaced.
    run(m, 3);
    EXPECT_EQ(m->targetID, second->id);
    removeObj(second);
    float angle = m->angle;
    // Reaches the steering step at t = 22 with no foe left. The missile must keep its course there
    // and not turn towards something already removed.
    run(m, 3);
    EXPECT_FLOAT_EQ(m->angle, angle);
}

TEST_F(HeroChars3to5Test, MissileKeepsItsScreenPlaceAndLeavesTheView) {
    cameraVelX = 5, cameraVelY = 2;
    Obj* m = spawnObj("fxflame2.png", 200, 300, 1626, halfPI, getNextID());
    run(m, 1);
    EXPECT_FLOAT_EQ(m->x, 200 + 4 + 5); // speed 0 starts at 3, then speeds up
    EXPECT_FLOAT_EQ(m->y, 302);
    run(m, 200);
    ASSERT_TRUE(steps(m).back().removed);
    // No foe is present, so it flies straight on and goes only once it is more than 100 past the
    // right edge.
    EXPECT_GT(steps(m).back().x, cameraX + cameraWidth + 100);
}

// ---- character 5 ----

TEST_F(HeroChars3to5Test, DrainLifeTimeline) {
    Obj* o = heroAt(5, 7);
    enter(o, 1628);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 41);
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(at(o, 1).played("char5skill0.mp3"));
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 20);
    expectPictures(o, {
        {1, "char5heal0.png"}, {4, "char5heal1.png"}, {7, "char5heal2.png"}, {16, "char5heal2.png"},
        {17, "char5heal3.png"}, {18, "char5heal4.png"}, {20, "char5heal3.png"},
    });
    // The half width follows 50 + 7t here too, but the waves are 9 steps apart: 50 + 133 = 183 at
    // t = 19 and 50 + 259 = 309 at t = 37.
    std::vector<std::pair<int, int>> waves = {{19, 183}, {28, 246}, {37, 309}};
    EXPECT_EQ(newBoxes(o), waves);
    EXPECT_TRUE(hasBox(at(o, 19), 0, 300, 183, 300, 4));
}

TEST_F(HeroChars3to5Test, DrainLifeValuesAndSadistic) {
    Obj* o = heroAt(5, 8);
    enter(o, 1628);
    run(o, 1);
    EXPECT_FLOAT_EQ(o->damage, 2);
    EXPECT_EQ(o->knockbackXDealt, 8);
    EXPECT_EQ(o->knockbackYDealt, 18);
    // Stops at t = 19, the step of the first wave, when its hit values are in place.
    run(o, 18);
    EXPECT_EQ(o->hitFreeze, 12);
    EXPECT_EQ(o->poiseDamage, 100);
    EXPECT_EQ(runUntilLeaves(o, 100)->t, 51);
    // Level 8 lengthens the skill from 41 to 51, which lets in a fourth wave at t = 46 with 50 +
    // 322 = 372.
    EXPECT_EQ(newBoxes(o).back(), std::make_pair(46, 372));
}

TEST_F(HeroChars3to5Test, HolyBlastTimeline) {
    Obj* o = heroAt(5, 9);
    // The ball's damage of 12 is expected for this base of 20, so changing one means changing the
    // other.
    o->baseDamage = 20;
    enter(o, 1627);
    const StepRecord* end = runUntilLeaves(o, 100);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 16);
    EXPECT_EQ(end->state, 201);
    EXPECT_TRUE(at(o, 1).played("char5skill1.mp3"));
    expectPictures(o, {
        {1, "char5boomerang0.png"}, {2, "char5boomerang1.png"}, {9, "char5boomerang4.png"}, {10, "char5boomerang4.png"},
        {15, "char5boomerang4.png"},
    });
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.2f);
    std::vector<Obj*> balls = inState(1631);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->x, o->x + 80);
    EXPECT_EQ(balls[0]->y, o->y + 70);
    // The ball carries its caster's level, because its own size and that of its burst depend on
    // it.
    EXPECT_EQ(balls[0]->level, 9);
    EXPECT_FLOAT_EQ(balls[0]->damage, 12);
    EXPECT_FLOAT_EQ(balls[0]->baseDamage, 12);
    EXPECT_TRUE(balls[0]->isMissile);
}

TEST_F(HeroChars3to5Test, HolyBallFallsOnAParabolaAndBursts) {
    struct Case { int level; float scaleX, burstScale; } cases[] = {{9, 0.5f, 1.0f}, {10, 0.7f, 1.8f}};
    for (const Case& k : cases) {
        Obj* b = spawnObj("fxwhitebomb0.png", 800, 400, 1631, 0, getNextID());
        b->level = k.level;
        // Facing -1 sends it left, 14 a step: 800 becomes 786.
        b->facing = -1;
        b->baseDamage = 7;
        run(b, 200);
        const std::vector<StepRecord>& h = steps(b);
        ASSERT_TRUE(h.back().removed);
        EXPECT_FLOAT_EQ(h[0].x, 786);
        EXPECT_FLOAT_EQ(h[0].y, 406);
        // The ball moves first and slows afterwards. It rises by 6, then vy drops by 1.2, so the
        // second step adds 4.8. Swapping the two would already shift the first height.
        EXPECT_FLOAT_EQ(h[1].y, 406 + 4.8f);
        EXPECT_FLOAT_EQ(h[0].vy, 6 - 1.2f);
        // The rotation uses the velocity of the move just made, with vy still 6 and not yet 4.8.
        EXPECT_FLOAT_EQ(h[0].rotation, degrees(std::atan2(-14.0f, 6.0f)));
        EXPECT_FLOAT_EQ(h[0].scaleX, k.scaleX);
        EXPECT_EQ(h[0].picture, "fxwhitebomb0.png");
        EXPECT_EQ(h[2].picture, "fxwhitebomb1.png");
        EXPECT_EQ(h[0].attacks.size(), 1u);
        EXPECT_EQ(h[0].hurtBoxes.size(), 1u);
        std::vector<Obj*> bursts = inState(1632);
        ASSERT_EQ(bursts.size(), 1u) << k.level;
        // The burst comes where the ball has already gone below the floor line, not exactly on it.
        EXPECT_LT(bursts[0]->y, FLOOR_Y);
        EXPECT_FLOAT_EQ(bursts[0]->scale, k.burstScale);
        // The burst takes its damage from the ball's baseDamage, which is why that was set to 7
        // above.
        EXPECT_FLOAT_EQ(bursts[0]->damage, 7);
        EXPECT_EQ(bursts[0]->level, k.level);
        removeObj(bursts[0]);
    }
}

TEST_F(HeroChars3to5Test, HolyBallLeavesTheView) {
    // With the map emptied there is no ground to hit, so leaving the view is the one way for the
    // ball to end.
    paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_EMPTY);
    Obj* b = spawnObj("fxwhitebomb0.png", 50, 600, 1631, 0, getNextID());
    b->facing = -1;
    run(b, 100);
    ASSERT_TRUE(steps(b).back().removed);
    // At 14 a step from x = 50, the ball first passes -100 on step 11, at 50 - 154 = -104. Going
    // this way must not leave a burst behind.
    EXPECT_LT(steps(b).back().x, -100);
    EXPECT_TRUE(inState(1632).empty());
}
