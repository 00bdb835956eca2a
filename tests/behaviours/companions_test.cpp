// Character 4's companion and its arcane barrage, character 5's raise dead with the
// undead knights it calls, the knights' jump back to their hero, and the ally fighters
// that stage spawners place.
#include "hero_skill_world.h"
#include "hero_stage.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>
#include <set>

// Follows helpers bound to a hero through controllerID: the companion and its barrage, the raised
// knights, and separately placed ally fighters. Most tests build hero and helper by hand, pin or
// cue the chance, and step one object while reading its records. A hit needs worldStep instead,
// since it is the collision pass after the object pass that lands damage. The fixtures derived
// from StageTest repeat the main cases in a running stage, with the hero that entering the stage
// creates.
class CompanionsTest : public HeroSkillWorld {
protected:
    void SetUp() override {
        HeroSkillWorld::SetUp();
        cameraMidX = 550, cameraMidY = 370;
        cameraVelX = cameraVelY = 0;
    }
    void TearDown() override {
        currentBossBorder = -1;
        HeroSkillWorld::TearDown();
    }
    // The base damage of 20 is what the expected numbers rest on: 4 for a companion's shot, a
    // fifth of it, and 8 for a barrage missile.
    Obj* scarlett(int level) {
        Obj* h = heroAt(4, level);
        h->baseDamage = 20;
        return h;
    }
    // The companion as the hero's creation makes it.
    Obj* companionOf(Obj* h) {
        // The id is the hero's id plus "companion", the name under which the stage test looks it
        // up as well.
        Obj* c = spawnObj("char4pet0.png", int(h->x), int(h->y), KIND_CHAR4PET, 0, h->id + "companion");
        // Margins this wide keep the companion from being dropped for being outside the view, so
        // what removes it in these tests is its hero leaving.
        c->despawnMargin = c->despawnMarginY = 99999;
        c->controllerID = h->id;
        c->side = h->side;
        c->isRemote = h->isRemote;
        return c;
    }
    // An enemy that stands still with a hurt box.
    Obj* target(float x, float y = FLOOR_Y) {
        Obj* e = foe("enemygrunt", KIND_DOT, x);
        e->y = y;
        return e;
    }
    static void removeKind(int kind) {
        // The list is gathered before the first removal, so the object map is not changed while it
        // is being walked.
        for (Obj* o : ofKind(kind)) removeObj(o);
    }
    // One stage step for every object: the object pass, then the collision pass.
    void worldStep() {
        // The frame advances first so that both passes see the same time. Objects then move and
        // open their boxes before the collision pass compares them.
        frameCount += 1;
        doObjectPass();
        doAllCol();
    }
};

// ---- the companion ----

TEST_F(CompanionsTest, CompanionWindowChanceAndLookByHeroLevel) {
    // The levels lie on both sides of each change, at 7, 12 and 22. At 7 only the look changes; at
    // 12 and 22 the window and the chance grow too.
    struct Case { int level, windowX, chance, look; } cases[] = {
        {6, 300, 30, 12}, {7, 300, 30, 13}, {11, 300, 30, 13}, {12, 350, 40, 14}, {21, 350, 40, 14}, {22, 400, 50, 15},
    };
    for (const Case& k : cases) {
        Obj* h = scarlett(k.level);
        Obj* c = companionOf(h);
        enter(c, KIND_CHAR4PET);
        run(c, 30);
        EXPECT_EQ(c->aiParam2, k.windowX) << k.level;
        EXPECT_EQ(c->aiParam3, 150);
        EXPECT_EQ(c->aiParam1, k.chance) << k.level;
        EXPECT_EQ(c->thinkInterval, 10);
        EXPECT_FLOAT_EQ(c->baseDamage, 20);
        EXPECT_FLOAT_EQ(c->damage, 4);
        EXPECT_TRUE(c->unblockable);
        EXPECT_EQ(at(c, 1).picture, formatText("item_pet%d_0.png", k.look)) << k.level;
        EXPECT_EQ(at(c, 30).picture, formatText("item_pet%d_1.png", k.look)) << k.level;
        removeObj(c);
        removeObj(h);
    }
}

TEST_F(CompanionsTest, CompanionShootsInsideItsWindowOnThinkSteps) {
    Obj* h = scarlett(10);
    Obj* c = companionOf(h);
    // The companion is put where it hovers anyway, 100 behind and 120 above the hero, so that
    // following does not move it while the shot is tested.
    c->x = h->x - 100;
    c->y = h->y + 120;
    // The enemy is inside the window of 300 for this level and at the companion's own height, so
    // the shot flies level and its vy is 0.
    Obj* e = target(c->x + 250, c->y);
    enter(c, KIND_CHAR4PET);
    pinRoll(c, 0.295f); // 29 < 30
    const StepRecord& r = stepObj(c);
    std::vector<Obj*> shots = ofKind(KIND_BULLET);
    ASSERT_EQ(shots.size(), 1u);
    Obj* b = shots[0];
    EXPECT_EQ(b->sprite->getTextureName(), "pet1shot.png");
    EXPECT_FLOAT_EQ(b->vx, 20);
    EXPECT_NEAR(b->vy, 0, 1e-5);
    // A shot lives for 10 steps at 20 a step, so it travels about 200.
    EXPECT_EQ(b->aiTimer, r.frame + 10);
    EXPECT_FLOAT_EQ(b->damage, 4);
    EXPECT_TRUE(b->unblockable);
    EXPECT_FALSE(b->side);
    ASSERT_GT(b->attackStat, 0);
    EXPECT_EQ(attack[b->attackStat].owner, b);
    EXPECT_EQ(attack[b->attackStat].halfWidth, 50);
    EXPECT_EQ(attack[b->attackStat].halfHeight, 50);

    // At the chance no shot; beyond the window no roll; between think steps nothing.
    removeKind(KIND_BULLET);
    // The shot came at t = 1, and with a think interval of 10 the next chance is t = 11. The nine
    // steps between would have left a bullet behind if they could shoot.
    run(c, 9);
    // 0.305 of 100 is 30, which is not below the chance of 30, so the bound itself already fails.
    pinRoll(c, 0.305f);
    stepObj(c); // t = 11
    EXPECT_TRUE(ofKind(KIND_BULLET).empty());
    // 320 is just outside the window of 300. The roll is then pinned to 0, which would shoot at
    // once if it were read.
    e->x = c->x + 320;
    run(c, 9);
    pinRoll(c, 0);
    stepObj(c); // t = 21
    EXPECT_TRUE(ofKind(KIND_BULLET).empty());
    EXPECT_EQ(c->rndCursor, 49) << "no roll outside the window";
}

TEST_F(CompanionsTest, MirroredCompanionsShotMakesNoBox) {
    Obj* h = scarlett(10);
    // The companion takes the remote mark from its hero and passes it to the shot, so it must be
    // set before companionOf copies it.
    h->isRemote = true;
    Obj* c = companionOf(h);
    c->x = h->x - 100;
    c->y = h->y + 120;
    target(c->x + 100, c->y);
    enter(c, KIND_CHAR4PET);
    // A roll of 0 makes sure that the shot is fired; the test is about the box it lacks.
    pinRoll(c, 0);
    stepObj(c);
    std::vector<Obj*> shots = ofKind(KIND_BULLET);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0]->isRemote);
    // The whole table is searched, not just the shot's own index, so a box opened but not noted on
    // the shot would be found too.
    for (const HitBox& b : attack) EXPECT_NE(b.owner, shots[0]);
}

TEST_F(CompanionsTest, CompanionLeftHalfAViewBehindJumpsToTheHero) {
    Obj* h = scarlett(10);
    Obj* c = companionOf(h);
    // The limits are half the view, 550 across and 370 in height. The offsets lie 10 to either
    // side of them, one axis at a time.
    struct Case { float dx, dy; bool jumps; } cases[] = {{560, 0, true}, {0, 380, true}, {540, 0, false}, {0, 360, false}};
    for (const Case& k : cases) {
        c->x = h->x + k.dx;
        c->y = h->y + k.dy;
        // The speed gained in an earlier case would carry the companion on, so each case starts at
        // rest.
        c->speed = 0;
        enter(c, KIND_CHAR4PET);
        const StepRecord& r = stepObj(c);
        float d = std::fabs(r.x - h->x) + std::fabs(r.y - h->y);
        EXPECT_EQ(d < 5, k.jumps) << k.dx << " " << k.dy;
    }
}

TEST_F(CompanionsTest, CompanionFollowsBehindAndAboveTheHero) {
    Obj* h = scarlett(10);
    Obj* c = companionOf(h);
    // 400 is within the half view of 550, so the companion has to fly back instead of jumping to
    // the hero.
    c->x = h->x + 400;
    enter(c, KIND_CHAR4PET);
    run(c, 200);
    EXPECT_NEAR(c->x, h->x - 100, 60);
    EXPECT_NEAR(c->y, h->y + 120, 60);
}

// ---- the arcane barrage ----

TEST_F(CompanionsTest, ArcaneBarragePerStepByLevel) {
    // Volleys start at t = 2 and follow every 15 steps, and the state ends 9 steps after the last:
    // 17 gives 26, 32 gives 41 and 47 gives 56. Level 22 has one volley fewer than level 21 but
    // three missiles in each, so nine in place of eight.
    struct Case { int level; std::vector<int> volleys; int perVolley, spread, endT; } cases[] = {
        {6, {2, 17}, 2, 3, 26},
        {7, {2, 17, 32}, 2, 3, 41},
        {11, {2, 17, 32}, 2, 3, 41},
        {12, {2, 17, 32, 47}, 2, 3, 56},
        {21, {2, 17, 32, 47}, 2, 3, 56},
        {22, {2, 17, 32}, 3, 2, 41},
    };
    for (const Case& k : cases) {
        Obj* h = scarlett(k.level);
        Obj* c = companionOf(h);
        c->baseDamage = 20;
        enter(c, 1625);
        // The pause is counted from the moment of entry on the frameCountAll clock, so the
        // expected value has to be taken before the first step.
        int pauseFrame = frameCountAll + 40;
        std::vector<int> volleyTs;
        // Counts the missiles already checked. A volley is whatever stands after them in the list,
        // which works only while no missile vanishes during the barrage.
        size_t seen = 0;
        const StepRecord* end = nullptr;
        for (int i = 0; i < 100 && !end; ++i) {
            const StepRecord& r = stepObj(c);
            EXPECT_EQ(h->invulnUntil, r.frame + 10) << "the hero is covered every step";
            std::vector<Obj*> missiles = ofKind(1731);
            if (missiles.size() > seen) {
                volleyTs.push_back(r.t);
                ASSERT_EQ(missiles.size() - seen, size_t(k.perVolley)) << k.level << " t " << r.t;
                // The starting angle turns with time, to about 0.107 at t = 2 and 0.907 at t = 17,
                // so that volleys do not repeat each other. Within a volley the missiles are 3
                // radians apart, nearly opposite, or 2 when there are three.
                float a0 = float(r.t) / 15 * 0.8f;
                for (int j = 0; j < k.perVolley; ++j) {
                    Obj* m = missiles[seen + j];
                    EXPECT_FLOAT_EQ(m->angle, a0 + float(j * k.spread));
                    EXPECT_FLOAT_EQ(m->speed, 5);
                    EXPECT_FLOAT_EQ(m->damage, 8);
                    EXPECT_TRUE(m->isMissile);
                    EXPECT_EQ(m->hitFreeze, 9);
                    EXPECT_EQ(m->side, c->side);
                }
                seen = missiles.size();
            }
            // Setting the pointer ends the loop, so no further step is recorded before it is read.
            if (r.state != 1625) end = &r;
        }
        ASSERT_TRUE(end) << k.level;
        EXPECT_EQ(end->t, k.endT) << k.level;
        EXPECT_EQ(end->state, KIND_CHAR4PET);
        EXPECT_EQ(volleyTs, k.volleys) << k.level;
        EXPECT_EQ(superPauseFrame, pauseFrame);
        EXPECT_TRUE(at(c, 2).played("char4skill2.mp3"));
        EXPECT_TRUE(at(c, 1).played("supercharge.mp3"));
        removeKind(1731);
        removeObj(c);
        removeObj(h);
    }
}

TEST_F(CompanionsTest, FirstVolleyAngles) {
    Obj* h = scarlett(6);
    Obj* c = companionOf(h);
    enter(c, 1625);
    run(c, 2);
    std::vector<Obj*> m = ofKind(1731);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0]->angle, 0.107f, 0.001f);
    EXPECT_NEAR(m[1]->angle, 3.107f, 0.001f);
}

// ---- raise dead and the undead knights ----

TEST_F(CompanionsTest, RaiseDeadCallsKnightsByLevel) {
    // The number of knights rises at levels 7 and 22, while their size changes separately, at 12.
    struct Case { int level; int knights; float size; } cases[] = {
        {6, 1, 0.8f}, {7, 2, 0.8f}, {11, 2, 0.8f}, {12, 2, 1.1f}, {21, 2, 1.1f}, {22, 3, 1.1f},
    };
    for (const Case& k : cases) {
        Obj* h = heroAt(5, k.level);
        h->baseDamage = 20;
        enter(h, 1629);
        const StepRecord* end = runUntilLeaves(h, 40);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->t, 21);
        EXPECT_EQ(end->state, 201);
        EXPECT_EQ(at(h, 1).picture, "char5spell0.png");
        EXPECT_EQ(at(h, 1).invulnUntil, at(h, 1).frame + 60);
        EXPECT_TRUE(at(h, 2).played("char5skill2.mp3"));
        EXPECT_TRUE(hasBox(at(h, 2), 0, 0, 550, int(740 * 0.6f), 9));
        std::vector<Obj*> knights = ofKind(1674);
        ASSERT_EQ(knights.size(), size_t(k.knights)) << k.level;
        for (int i = 1; i <= k.knights; ++i) {
            // The hero's id is "0", and the knights are numbered from 1 after it. These fixed
            // names are what lets a later cast find and replace them.
            Obj* n = getObj(formatText("0ally%d", i));
            ASSERT_TRUE(n) << i;
            EXPECT_EQ(n->kind, 1674);
            EXPECT_EQ(n->prefix, "ally1");
            EXPECT_EQ(n->level, k.level);
            EXPECT_EQ(n->controllerID, "0");
            EXPECT_FALSE(n->side);
            EXPECT_TRUE(n->isAlly);
            EXPECT_FLOAT_EQ(n->scale, h->scale * k.size);
            // A knight strikes with three tenths of the hero's base damage: 20 gives 6.
            EXPECT_FLOAT_EQ(n->damage, 6);
            EXPECT_FLOAT_EQ(n->baseDamage, 6);
            EXPECT_EQ(n->specialState, 1470);
            EXPECT_FLOAT_EQ(n->maxHp, k.level > 11 ? 36 : 30);
            // Each knight is drawn one layer below the one before it, at 29, 28 and 27, so
            // overlapping knights keep a steady order.
            EXPECT_EQ(n->sprite->getZOrder(), 30 - i);
        }
        removeKind(1674);
        removeObj(h);
    }
}

TEST_F(CompanionsTest, RaiseDeadAgainReplacesTheKnights) {
    Obj* h = heroAt(5, 7);
    enter(h, 1629);
    runUntilLeaves(h, 40);
    std::vector<Obj*> first = ofKind(1674);
    ASSERT_EQ(first.size(), 2u);
    enter(h, 1629);
    runUntilLeaves(h, 40);
    std::vector<Obj*> second = ofKind(1674);
    ASSERT_EQ(second.size(), 2u);
    // The old pointers are used only to see that the sprite is gone. The ids cannot tell the casts
    // apart, because the new knights carry the same ones.
    for (Obj* k : first) EXPECT_FALSE(k->sprite) << "the knight of the first cast is gone";
    EXPECT_EQ(second[0]->id, "0ally1");
    EXPECT_EQ(second[1]->id, "0ally2");
}

TEST_F(CompanionsTest, ShadowCloneReplayingRaiseDeadCallsNone) {
    Obj* h = heroAt(5, 22);
    // A clone index other than 0 marks the caster as a copy; 25 steps reach past the cast's end at
    // 21.
    h->cloneIndex = 1;
    enter(h, 1629);
    run(h, 25);
    EXPECT_TRUE(ofKind(1674).empty());
}

TEST_F(CompanionsTest, KnightsFightBesideTheirHeroAndLeaveWithIt) {
    Obj* h = heroAt(5, 22);
    h->baseDamage = 20;
    enter(h, 1629);
    runUntilLeaves(h, 40);
    std::vector<Obj*> knights = ofKind(1674);
    ASSERT_EQ(knights.size(), 3u);
    // The hero is put into an idle kind of state so that damage to the enemy can come from the
    // knights alone.
    setObjState(h, KIND_DOT); // the hero stands by untouched
    Obj* e = target(h->x + 120);
    e->hp = e->maxHp = 1000;
    // Without a hurt state the enemy is not thrown about by the first hit and stays within the
    // knights' reach.
    e->hurtState = 0; // it stands and takes the hits
    // A set, because a knight stays in its punch for several steps and should count once.
    std::set<Obj*> attacked;
    for (int i = 0; i < 300; ++i) {
        worldStep();
        for (Obj* k : knights)
            if (k->sprite && k->state == 1470) attacked.insert(k);
    }
    EXPECT_GE(attacked.size(), 2u) << "the knights attack the enemy in reach";
    EXPECT_LT(e->hp, 1000) << "their punches land";
    for (Obj* k : knights) {
        ASSERT_TRUE(k->sprite);
        EXPECT_LT(std::fabs(k->x - h->x), 700) << "they keep near the hero";
    }

    // The hero leaves while a knight is mid-punch: every knight goes on its next step.
    knights[0]->aiParam1 = 100;
    for (int i = 0; i < 200 && knights[0]->state != 1470; ++i) worldStep();
    ASSERT_EQ(knights[0]->state, 1470);
    removeObj(h);
    // The removed hero must not be reached through the global pointer in the step that follows.
    player = nullptr;
    worldStep();
    for (Obj* k : knights) EXPECT_FALSE(k->sprite);
    EXPECT_TRUE(ofKind(1674).empty());
}

TEST_F(CompanionsTest, FollowerWhoseHeroLeftIsRemovedBeforeItActs) {
    // The brain and the special states are each tried, since a follower that looked for its hero
    // only in its brain would finish a barrage, jump or punch without one.
    struct Case { int kind, state; } cases[] = {
        {KIND_CHAR4PET, KIND_CHAR4PET}, {KIND_CHAR4PET, 1625}, {1674, 1674}, {1674, 1675}, {1674, 1470}, {1674, 212},
    };
    for (const Case& k : cases) {
        Obj* h = spawnObj("char5walk0.png", 500, FLOOR_Y, 5, 0, "3");
        Obj* f = spawnObj("ally1walk0.png", 600, FLOOR_Y, k.kind, 0, formatText("3follower%d", k.state));
        f->controllerID = "3";
        f->prefix = "ally1";
        enter(f, k.state);
        run(f, 1); // t = 2 next: the barrage would sound and fire its first volley
        EXPECT_TRUE(f->sprite);
        removeObj(h);
        // Missiles are counted before the step, so that what an earlier case left behind does not
        // matter.
        size_t missiles = ofKind(1731).size();
        const StepRecord& r = stepObj(f);
        EXPECT_TRUE(r.removed) << k.kind << " in " << k.state;
        EXPECT_TRUE(r.sounds.empty()) << "it did nothing more";
        EXPECT_EQ(ofKind(1731).size(), missiles);
    }
}

TEST_F(CompanionsTest, KnightFarFromItsStandingHeroJumpsBesideIt) {
    Obj* h = heroAt(5, 10);
    // The knight starts 800 to the hero's right, too far for its ordinary following.
    Obj* n = spawnObj("ally1walk0.png", int(h->x + 800), FLOOR_Y, 1674, 0, "0ally1");
    n->prefix = "ally1";
    n->controllerID = "0";
    n->level = 10;
    setEnemy(n);
    // With no target the knight has nothing to fight, so only the distance to its hero can move
    // it.
    n->targetID.clear();
    // In the air the hero is not followed.
    h->y = FLOOR_Y + 300;
    enter(n, 1674);
    run(n, 5);
    EXPECT_EQ(n->state, 1674);
    h->y = FLOOR_Y;
    const StepRecord* r = runUntilLeaves(n, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, 1675);
    EXPECT_LT(n->facing, 0) << "it faces its hero";
    EXPECT_FLOAT_EQ(n->destX, h->x - 200);
    EXPECT_FLOAT_EQ(n->destY, h->y);
    // The start of the jump is kept because the expected speeds are worked out from it.
    float x0 = n->x, y0 = n->y;
    // Clearing the records makes step 1 the first step of the jump and not of the walk before it.
    history[n].clear();
    const StepRecord* land = runUntilLeaves(n, 60);
    ASSERT_TRUE(land);
    EXPECT_EQ(land->t, 50);
    EXPECT_EQ(land->state, 1674);
    EXPECT_FLOAT_EQ(land->x, h->x - 200);
    EXPECT_FLOAT_EQ(land->y, h->y);
    const StepRecord& first = at(n, 1);
    // The distance is spread evenly over the 50 steps: from 800 right of the hero to 200 left of
    // it is 1000, or -20 a step.
    EXPECT_FLOAT_EQ(first.vx, (h->x - 200 - x0) / 50);
    // The climb adds an upward 30, less the 1.2 by which it falls off each step. With start and
    // goal at one height the first speed is 28.8.
    EXPECT_FLOAT_EQ(first.vy, (h->y - y0) / 50 + 30 - 1.2f);
    EXPECT_EQ(at(n, 10).picture, "ally1jump.png");
    EXPECT_EQ(at(n, 16).picture, "ally1flip.png");
    // The flip turns 20 degrees for each step of the jump, against the clock of the step count,
    // which gives -320 at step 16.
    EXPECT_FLOAT_EQ(at(n, 16).rotation, -16 * 20);
    EXPECT_FLOAT_EQ(land->rotation, 0) << "its pose is reset on landing";
}

TEST_F(CompanionsTest, KnightWandersNearItsHeroAndCrawlsTowardAnEnemy) {
    Obj* h = heroAt(5, 10);
    Obj* n = spawnObj("ally1walk0.png", int(h->x), FLOOR_Y, 1674, 0, "0ally1");
    n->prefix = "ally1";
    n->controllerID = "0";
    setEnemy(n);
    n->targetID.clear();
    // An attack chance of 0 keeps the knight in its brain, so both the wandering and the crawl can
    // be watched undisturbed.
    n->aiParam1 = 0; // no attacks here
    enter(n, 1674);
    for (int i = 0; i < 300; ++i) {
        const StepRecord& r = stepObj(n);
        // A new wander point is chosen every 30 steps, at t = 1, 31, 61 and so on, within 200 of
        // the hero on either side.
        if (r.t % 30 == 1) {
            EXPECT_GE(n->destX, h->x - 200);
            EXPECT_LT(n->destX, h->x + 200);
        }
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y);
    }
    // Searching backwards from position 0 can match only at the start, so this tests the picture
    // name's prefix whatever its number.
    EXPECT_EQ(steps(n).back().picture.rfind("ally1walk", 0), 0u);
    Obj* e = target(n->x + 300);
    run(n, 1);
    EXPECT_EQ(steps(n).back().picture.rfind("ally1crawl", 0), 0u);
    EXPECT_EQ(n->facing, 1);
    (void)e;
}

// ---- the ally fighters ----

class AllyFighters : public CompanionsTest {
protected:
    // The fields are set here by hand instead of through setEnemy, with an attack chance of 0 so
    // that the fighter stays in its brain unless it jumps.
    Obj* ally(float x) {
        Obj* a = spawnObj("ally1walk0.png", int(x), FLOOR_Y, 1905, 0, "a1_1");
        a->prefix = "ally1";
        a->isAlly = true;
        a->height = 140;
        a->walkSpeed = 5;
        a->thinkInterval = 10;
        a->aiParam1 = 0;
        a->aiParam2 = 300;
        a->aiParam3 = 150;
        a->specialState = 1470;
        a->resetPose = true;
        a->scale = 1;
        return a;
    }
};

TEST_F(AllyFighters, WanderPointsStayInViewAndLeftWhileABossBarShows) {
    Obj* a = ally(550);
    enter(a, 1905);
    // The extremes start out of order, so the first point drawn replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        const StepRecord& r = stepObj(a);
        // Leaving the brain would break the rhythm of one wander point every 50 steps, so the run
        // stops at once if that happens.
        ASSERT_EQ(r.state, 1905) << r.t;
        if (r.t % 50 == 1) {
            lo = std::min(lo, a->destX);
            hi = std::max(hi, a->destX);
        }
    }
    EXPECT_GE(lo, cameraX + cameraWidth * 0.3f);
    EXPECT_LE(hi, cameraX + cameraWidth);
    // The bounds alone would also hold for points crowded at one spot; a point beyond 0.6 of the
    // view shows that the right side is used.
    EXPECT_GT(hi, cameraX + cameraWidth * 0.6f);

    // With the bar up the allowed stretch moves from 0.3 to 1.0 of the view to 0.1 to 0.5, so the
    // extremes are gathered afresh.
    showBossBar(0, 1100);
    lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        const StepRecord& r = stepObj(a);
        if (r.t % 50 == 1) {
            lo = std::min(lo, a->destX);
            hi = std::max(hi, a->destX);
        }
    }
    EXPECT_GE(lo, cameraX + cameraWidth * 0.1f);
    EXPECT_LE(hi, cameraX + cameraWidth * 0.5f) << "never into the right 60 % of the view";
}

TEST_F(AllyFighters, WalksOnlyInTheFirstThirtyThreeStepsOfFifty) {
    Obj* a = ally(550);
    enter(a, 1905);
    run(a, 100);
    // The check ends at 49 because t = 50 starts the next round, 50 mod 50 being 0, and the
    // fighter walks again.
    for (int t = 34; t <= 49; ++t) EXPECT_FLOAT_EQ(at(a, t).x, at(a, 33).x) << t;
}

TEST_F(AllyFighters, FallsToTheGroundAndJumpsToAPointThatStands) {
    Obj* a = ally(300);
    a->y = FLOOR_Y + 250; // too high to step down to the floor at once
    // The first draws: whether it crawls, then a wander point low in the view and far off.
    a->rndCursor = 13;
    enter(a, 1905);
    const StepRecord& r = stepObj(a);
    // The fall begins slowly, with 1 in the first step: 250 above the floor becomes 249.
    EXPECT_FLOAT_EQ(r.y, FLOOR_Y + 249) << "it falls";
    ASSERT_EQ(r.state, 1675);
    EXPECT_EQ(a->aiStep, 0);
    EXPECT_GE(a->destX, cameraX + cameraWidth * 0.3f);
    EXPECT_LE(a->destX, cameraX + cameraWidth * 0.8f);
    EXPECT_FLOAT_EQ(a->destY, FLOOR_Y) << "the landing point is on the ground";
    // The goal is copied because the brain may choose another point once the fighter has landed.
    float dx = a->destX;
    const StepRecord* land = runUntilLeaves(a, 60);
    ASSERT_TRUE(land);
    EXPECT_EQ(land->state, 1905);
    EXPECT_FLOAT_EQ(land->x, dx);
    EXPECT_FLOAT_EQ(land->y, FLOOR_Y);
}

// ---- in a running stage ----

class FollowersInAStage : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        savedChar = myCharID;
        // The character has to be chosen before the stage is entered, since that is when the hero
        // is made. The old choice is saved for TearDown.
        myCharID = heroNumber;
        enterStage();
        player->x = 600;
        player->y = 200;
        steps(3);
    }
    void TearDown() override {
        // The character number is global and would otherwise carry over into later tests.
        myCharID = savedChar;
        StageTest::TearDown();
    }
    // An enemy that stands its ground and lasts.
    Obj* standingEnemy(int x) {
        Obj* e = doSpawnEnemy("enemygrunt0.png", "enemygrunt", KIND_DOT, x, 200, 1, 0, "e1");
        setEnemy(e);
        // Enough health to outlast hundreds of steps of attacks, so that the tests can read the
        // damage from what is left.
        e->hp = e->maxHp = 10000;
        e->hurtState = 0;
        return e;
    }
    int savedChar = 0;
    int heroNumber = 4;
};

TEST_F(FollowersInAStage, CompanionShootsBesideItsHeroAndGoesWithIt) {
    Obj* c = getObj(myPlayerID + "companion");
    ASSERT_TRUE(c);
    // The companion hovers 100 behind the hero, so the enemy is about 150 from it, less than the
    // 200 a shot can fly.
    Obj* e = standingEnemy(int(player->x) + 50); // within the shots' 10 steps of flight
    // Ids are collected because a shot lives through several steps and would be counted again on
    // each of them.
    std::set<std::string> shots;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        objectMap.forEach([&](const std::string& id, Obj* o) {
            if (o->kind == KIND_BULLET && o->sprite) shots.insert(id);
        });
    }
    EXPECT_GE(shots.size(), 3u);
    EXPECT_LT(e->hp, 10000) << "its shots land";
    EXPECT_LT(std::fabs(c->x - (player->x - 100)), 150);

    createPlayer(myPlayerID, "", 0, 0, 0, ""); // the hero leaves
    // The pointer is cleared before more frames run, because the hero it named has been removed.
    player = nullptr;
    Obj* gone = getObj(myPlayerID);
    EXPECT_FALSE(gone);
    game.frames(3);
    EXPECT_FALSE(c->sprite);
}

class KnightsInAStage : public FollowersInAStage {
protected:
    // The constructor runs before SetUp, so the number is already 5 when the base fixture enters
    // the stage.
    KnightsInAStage() { heroNumber = 5; }
};

TEST_F(KnightsInAStage, RaisedKnightsFightAndLeaveWithTheirHero) {
    // Level 22 is the level at which the cast calls three knights, which the loop below expects.
    player->level = 22;
    setObjStateSend(player, 1629);
    // The cast takes 21 steps, so after 30 the knights stand in the stage.
    steps(30);
    std::vector<Obj*> knights;
    for (int i = 1; i <= 3; ++i) {
        Obj* k = getObj(myPlayerID + formatText("ally%d", i));
        ASSERT_TRUE(k) << i;
        knights.push_back(k);
    }
    Obj* e = standingEnemy(int(player->x) + 150);
    bool punched = false;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        // The sprite is tested first, so a knight that was removed does not count as punching by
        // its last state.
        for (Obj* k : knights) punched = punched || (k->sprite && k->state == 1470);
    }
    EXPECT_TRUE(punched);
    EXPECT_LT(e->hp, 10000);
    for (Obj* k : knights) EXPECT_TRUE(k->sprite) << "they last while their hero does";

    createPlayer(myPlayerID, "", 0, 0, 0, ""); // the hero leaves
    player = nullptr;
    game.frames(3);
    for (Obj* k : knights) EXPECT_FALSE(k->sprite);
}
