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

// A body knocked up into the underside of a low hanging wall (its head in the wall, its
// feet below it) falls out and lands instead of hanging there; a rising one is held and
// never passes up through the wall.
TEST_F(World, ABodyCaughtInAHangingWallFallsOutAndLands) {
    paintMap(0, 0, 3000, 100, CELL_SOLID);   // floor top 100
    paintMap(400, 260, 200, 600, CELL_SOLID); // a wall hanging down to 260
    Obj* o = enemy("caught", 500, 200);
    o->y = 200;
    o->vy = 6;
    ASSERT_TRUE(getWallChar(500, 200)) << "its body reaches into the wall";
    moveStep(o, [](Obj* ob) { doJumpControl(ob, false); });
    EXPECT_FLOAT_EQ(o->y, 200) << "held while it rises";
    bool landed = false;
    for (int n = 0; n < 60 && !landed; ++n) {
        moveStep(o, [](Obj* ob) { doJumpControl(ob, false); });
        EXPECT_LE(o->y, 200);
        landed = o->y == 100;
    }
    EXPECT_TRUE(landed) << "stuck at " << o->y;
    EXPECT_FALSE(getWallChar(500, int(o->y)));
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

// The search as a walk over every object in objectMap's order, as the game first did it.
static Obj* closestByWalkingEveryObject(Obj* obj, float wx, float wy) {
    int ox = int(obj->x + obj->facing * 100), oy = int(obj->y);
    Obj* best = nullptr;
    float bestDist = 99999;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!o->sprite || !o->sprite->isVisible()) return;
        if (!(o->side || o->isAlly) || o->side == obj->side) return;
        if (!(o->hp > 0 && o->hp < 999999)) return;
        float d = getDist(int((o->x - float(ox)) * wx), int((o->y - float(oy)) * wy));
        if (d < bestDist) {
            bestDist = d;
            best = o;
        }
    });
    return best;
}

// Sides and flags change every way the game changes them (spawns, removals, the same
// id spawned again, a key given a new object, flags set directly or copied from another
// object, deaths, hiding), on a coarse grid so that ties are common; after every change
// each seeker finds the very object the full walk finds.
TEST_F(World, TargetSearchPicksWhatAWalkOfEveryObjectPicks) {
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto anyObject = [&]() -> Obj* {
        std::vector<std::string> keys = objectMap.allKeys();
        return keys.empty() ? nullptr : objectMap.objectForKey(keys[next(uint32_t(keys.size()))]);
    };
    int checked = 0;
    for (int change = 0; change < 1500; ++change) {
        Obj* o = anyObject();
        switch (next(10)) {
        case 0:
        case 1: {
            // A new or a reused id; reusing one removes the older object first.
            Obj* n = spawnObj("char1walk0.png", 1000 + int(next(8)) * 100, 100 + int(next(3)) * 100, 1001, 0,
                              "t" + std::to_string(next(60)));
            n->hp = 50;
            n->side = next(2) == 0;
            n->isAlly = next(3) == 0;
            break;
        }
        case 2: if (o) removeObj(o); break;
        case 3: if (o) o->side = !o->side; break;
        case 4: if (o) o->isAlly = !o->isAlly; break;
        case 5: if (Obj* from = anyObject(); o && from) o->side = from->side; break;
        case 6: if (o) o->hp = float(next(3)) * 60; break; // dead, alive or invulnerable-ish
        case 7: if (o && o->sprite) o->sprite->setVisible(next(4) != 0); break;
        case 8:
            if (o) {
                // A key given a new object keeps its place in the order.
                Obj* n = new Obj();
                n->sprite = eng::Sprite::create();
                layerMain->addChild(n->sprite, 10);
                n->x = float(1000 + next(8) * 100);
                n->y = float(100 + next(3) * 100);
                n->hp = 50;
                n->side = next(2) == 0;
                n->isAlly = true;
                n->id = o->id;
                objectMap.setObject(n, o->id);
                n->release();
            }
            break;
        default: if (o) o->hp = 999999; break;
        }
        if (change % 97 == 0) {
            for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
        }
        std::vector<Obj*> seekers;
        objectMap.forEach([&](const std::string&, Obj* s) { seekers.push_back(s); });
        for (Obj* s : seekers) {
            for (auto [wx, wy] : {std::pair<float, float>{1, 1}, {0.3f, 1}}) {
                ASSERT_EQ(getClosestEnemy(s, wx, wy), closestByWalkingEveryObject(s, wx, wy))
                    << "change " << change << ", seeker " << s->id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000);
}
