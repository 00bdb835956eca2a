#include "core/geometry.h"
#include "world_fixture.h"
#include <cmath>

TEST(Geometry, AnglesTurnTheShortWay) {
    struct { float current, target, step, expected; } turns[] = {
        {0, 3, 0.1f, 0.1f}, {0, 4, 0.1f, -0.1f}, {1, 1.05f, 0.1f, 1.05f}, {-0.2f, 6.2f, 0.1f, 6.1831853f},
        {6.0f, 0.2f, 0.1f, 6.1f},
    };
    for (const auto& t : turns) EXPECT_NEAR(turnTo(t.current, t.target, t.step), t.expected, 1e-5) << t.current << "->" << t.target;
    EXPECT_NEAR(angleDiff(0.1f, 6.2f), 0.1832f, 1e-3);
    EXPECT_NEAR(angleDiff(6.2f, 0.1f), 0.1832f, 1e-3);
    EXPECT_NEAR(angleDiff(0, 1), 1, 1e-6);
    EXPECT_FLOAT_EQ(getDist(3, -4), 5);
    EXPECT_NEAR(getDist(40200, 40200), 56851.5f, 1); // beyond an int's square sum
}

TEST_F(World, ClosestEnemyIsWeightedFromAheadOfTheSeeker) {
    Obj* hero = spawnObj("char1walk0.png", 1000, 100, 1, 0, "0");
    hero->hp = 100;
    hero->isAlly = true;
    Obj* low = enemy("a1_0", 1400, 100);  // 300 ahead of the search origin
    Obj* high = enemy("a1_1", 1100, 350); // 250 right above the origin
    EXPECT_EQ(getClosestEnemy(hero), high);
    EXPECT_EQ(getClosestEnemy(hero, 0.3f, 1.0f), low); // favours the same height

    struct { const char* why; void (*spoil)(Obj*); } spoilers[] = {
        {"hidden", [](Obj* o) { o->sprite->setVisible(false); }},
        {"dead", [](Obj* o) { o->hp = 0; }},
        {"invulnerable", [](Obj* o) { o->hp = 999999; }},
        {"same side", [](Obj* o) { o->side = false; o->isAlly = true; }},
        {"neutral", [](Obj* o) { o->side = false; }},
    };
    for (const auto& s : spoilers) {
        Obj* near = enemy("a2_0", 1150, 100);
        s.spoil(near);
        EXPECT_EQ(getClosestEnemy(hero), high) << s.why;
        removeObj(near);
    }
    // Enemies seek the players' side.
    EXPECT_EQ(getClosestEnemy(low), hero);
}

TEST_F(World, MissileIsAThreatWhileItsPathCrossesTheBand) {
    Obj* hero = spawnObj("char1walk0.png", 1000, 100, 1, 0, "0");
    hero->height = 80; // band from -100 to 380
    struct { float x, y, vx, vy; bool threat; } cases[] = {
        {1000, 390, 0, 10, false},  // close above, flying away
        {1000, 300, 0, 10, true},   // inside the band now
        {1000, 420, 0, -10, true},  // coming down into it
        {1000, 500, 0, -200, false}, // crosses the band between predicted points
        {1450, 200, -10, 0, true},  // 400 away now, inside within three steps
        {1600, 200, 10, 0, false},
    };
    for (const auto& c : cases) {
        Obj* m = enemy("i99", int(c.x), int(c.y));
        m->isMissile = true;
        m->vx = c.vx;
        m->vy = c.vy;
        EXPECT_EQ(getClosestFireBall(hero) == m, c.threat) << c.x << "," << c.y;
        m->side = false; // our own missiles are never threats
        EXPECT_EQ(getClosestFireBall(hero), nullptr);
        removeObj(m);
    }
}

// The object pass copies the position before each behaviour step.
static void moveStep(Obj* o, void (*move)(Obj*)) {
    o->prevX = o->x;
    o->prevY = o->y;
    move(o);
}

TEST_F(World, GroundWalkerClimbsAStepAndStopsAtAWall) {
    paintMap(0, 0, 3000, 100, CELL_SOLID);    // ground top 100
    paintMap(400, 100, 200, 20, CELL_SOLID);  // a step up to 120 from x 400 to 599
    paintMap(800, 100, 20, 300, CELL_SOLID);  // a wall from x 800
    Obj* o = enemy("a1_0", 300, 100);
    o->vx = 10;
    for (int n = 1; n <= 60; ++n) {
        moveStep(o, doMoveGround);
        if (n == 9) { EXPECT_FLOAT_EQ(o->y, 100); }
        if (n == 10) { EXPECT_FLOAT_EQ(o->y, 120) << "up the step"; }
        if (n == 30) { EXPECT_FLOAT_EQ(o->y, 100) << "down again"; }
    }
    EXPECT_FLOAT_EQ(o->x, 790);
    EXPECT_FLOAT_EQ(o->y, 100);
}

TEST_F(World, FreeFlyerSlidesAlongTheFloor) {
    paintMap(0, 0, 3000, 100, CELL_SOLID);
    Obj* o = enemy("i1", 500, 300);
    o->vx = 10;
    o->vy = -10;
    for (int n = 1; n <= 25; ++n) moveStep(o, doMove);
    EXPECT_FLOAT_EQ(o->y, 100);
    EXPECT_FLOAT_EQ(o->x, 750);
}

TEST_F(World, AirborneStepLandsWithinRangeAndAppliesGravity) {
    paintMap(0, 0, 3000, 100, CELL_SOLID);
    struct { float y, vy; bool water; float yAfter, vyAfter; } cases[] = {
        {135, -1, false, 100, -2.5f},  // within 41 of the ground: lands before the feet reach it
        {150, -1, false, 149, -2.5f},
        {135, 2, false, 137, 0.5f},    // rising objects never snap
        {5000, 0, false, 5000, -1.5f},
        {5000, -18, false, 4982, -18},
        {5000, -17, false, 4983, -18.5f},
        {5000, 0, true, 5000, -0.5f},
        {5000, -20, true, 4980, -18.8f},
        {5000, -11.5f, true, 4988.5f, -11.31f},
    };
    for (const auto& c : cases) {
        isWaterStage = c.water;
        Obj* o = enemy(getNextID(), 300, int(c.y));
        o->y = c.y;
        o->vy = c.vy;
        moveStep(o, [](Obj* ob) { doJumpControl(ob, false); });
        EXPECT_NEAR(o->y, c.yAfter, 1e-3) << c.y << " " << c.vy;
        EXPECT_NEAR(o->vy, c.vyAfter, 1e-3) << c.y << " " << c.vy;
    }
    isWaterStage = false;
}

TEST_F(World, LocalJumperSteersTowardTheAimPoint) {
    paintMap(0, 0, 3000, 100, CELL_SOLID);
    player = spawnObj("char1walk0.png", 500, 400, 1, 0, "0");
    setObjState(player, 203);
    step();
    targetX = 503; // within the speed of 6: no horizontal move
    moveStep(player, [](Obj* o) { doJumpControl(o, true); });
    EXPECT_FLOAT_EQ(player->x, 500);
    EXPECT_FLOAT_EQ(sentVelX, 0);
    EXPECT_FLOAT_EQ(sentVelY, -1.5f);

    targetX = 100;
    step();
    moveStep(player, [](Obj* o) { doJumpControl(o, true); });
    EXPECT_FLOAT_EQ(player->x, 494);
    EXPECT_FLOAT_EQ(player->facing, -1);
    EXPECT_FLOAT_EQ(player->sprite->getScaleX(), -1);
    EXPECT_FLOAT_EQ(sentVelX, -6); // a change of more than 5 is reported
    EXPECT_FLOAT_EQ(sentVelY, -3);

    step();
    doJumpControl(player, false, -2); // the speed counts by its size
    EXPECT_FLOAT_EQ(player->x, 492);
    EXPECT_FLOAT_EQ(sentVelX, -6);
    player = nullptr;
}
