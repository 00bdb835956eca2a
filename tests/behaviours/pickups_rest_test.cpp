// Coins and food dropped over every kind of floor a hero stands on come to rest on it, in
// a stage stepped as the game steps it; nothing is left falling under the world.
#include "hero_stage.h"
#include "core/grid.h"

namespace {
// Everything between x 650 and 1150 is cleared down to the world's bottom: a pickup that
// misses its surface falls out of the world there.
const int kLeft = 650, kWidth = 500, kTop = 1000;

struct Surface {
    const char* name;
    void (*paint)();
};

const Surface surfaces[] = {
    {"ground", [] { paintMap(kLeft, kTop - 40, kWidth, 40, CELL_SOLID); }},
    {"one-way platform", [] { paintMap(kLeft, kTop - 20, kWidth, 20, CELL_PLATFORM); }},
    {"one-way stairs", [] {
         for (int i = 0; i < kWidth / 20; ++i) paintMap(kLeft + 20 * i, kTop - 20 - 20 * (i / 2), 20, 20, CELL_PLATFORM);
     }},
    {"ladder top", [] { paintMap(kLeft, kTop - 400, kWidth, 400, CELL_SOFTFLOOR); }},
    {"water's floor", [] {
         paintMap(kLeft, kTop - 40, kWidth, 40, CELL_SOLID);
         paintMap(kLeft, kTop, kWidth, 200, CELL_DEEPWATER);
     }},
};
} // namespace

class PickupsRest : public HeroStageTest {
protected:
    void SetUp() override {
        HeroStageTest::SetUp();
        eraseMap(kLeft, 0, kWidth, MAP_HEIGHT);
    }
    void TearDown() override {
        eraseMap(kLeft, 0, kWidth, MAP_HEIGHT);
        paintMap(kLeft, 0, kWidth, 200, CELL_SOLID);
        HeroStageTest::TearDown();
    }
    static Obj* drop(int kind, float x, float y) {
        Obj* o = spawnObj(kind == KIND_LOOT_COIN ? "loot_coinbronze_0.png" : "loot_smallchicken.png", int(x), int(y),
                          kind, 0, getNextID());
        o->coins = 10;
        return o;
    }
    // Steps the world; true once the pickup has held its height for the last 60 steps.
    bool settles(Obj* o, int n) {
        float y = o->y;
        int still = 0;
        for (int i = 0; i < n && o->sprite; ++i) {
            steps(1);
            still = std::fabs(o->y - y) < 2 ? still + 1 : 0;
            y = o->y;
        }
        return o->sprite && still >= 60;
    }
    // A pickup at rest sits on the surface: a floor a hero stands on is under its point.
    static bool onFloor(const Obj* o) {
        int x = int(o->x), y = int(o->y);
        bool under = getPlatform(x, y - 1) || getMap(x, y - 1) == CELL_SOFTFLOOR;
        return under && o->y <= float(kTop) + 1;
    }
};

TEST_F(PickupsRest, CoinsAndFoodComeToRestOnEveryFloorAHeroStandsOn) {
    for (int kind : {int(KIND_LOOT_COIN), int(KIND_LOOT_SMALLCHICKEN)}) {
        for (const Surface& s : surfaces) {
            SCOPED_TRACE(testing::Message() << s.name << ", kind " << kind);
            eraseMap(kLeft, 0, kWidth, MAP_HEIGHT);
            s.paint();
            Obj* o = drop(kind, 1000, kTop + 120);
            ASSERT_TRUE(settles(o, 600)) << "still at " << o->x << "," << o->y;
            EXPECT_TRUE(onFloor(o)) << o->x << "," << o->y;
            EXPECT_GT(o->y, float(kTop) - 300);
            removeObj(o);
        }
    }
}

// While a fight holds the view its arena's sides are wall all the way down. A pickup dropped
// out there is taken in onto the arena's floor, also from a ledge lower than that floor.
TEST_F(PickupsRest, APickupInAnArenasSideIsTakenInOntoItsFloor) {
    const int side = kLeft + 100, floorX = side + 50;
    paintMap(floorX, kTop - 40, kLeft + kWidth - floorX, 40, CELL_SOLID);
    paintMap(kLeft, kTop - 120, floorX - kLeft, 40, CELL_SOLID); // a ledge out there, 80 lower
    const BossArena saved = bossBorder[0];
    bossBorder[0] = BossArena{side, 0, 2000, 3000, 0, 0};
    player->x = 1500;
    // The fighter whose bar holds the view: it stands far off and does nothing.
    Obj* keeper = spawnObj("char1walk0.png", 2500, 200, 7777, 0, "keeper");
    keeper->isMiniboss = keeper->side = true;
    keeper->hp = keeper->maxHp = 100;
    imgBossBar[0]->setVisible(true);
    steps(2);
    ASSERT_EQ(currentBossBorder, 0);
    for (int kind : {int(KIND_LOOT_COIN), int(KIND_LOOT_SMALLCHICKEN)}) {
        for (int y : {kTop + 100, kTop - 80}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " from y " << y);
            Obj* o = drop(kind, float(side + 20), float(y));
            ASSERT_TRUE(isOutsideArena(int(o->x)));
            ASSERT_TRUE(settles(o, 600)) << "still at " << o->x << "," << o->y;
            EXPECT_FALSE(isOutsideArena(int(o->x)));
            EXPECT_TRUE(onFloor(o)) << o->x << "," << o->y;
            EXPECT_GT(o->y, float(kTop - 20)) << "on the arena's floor";
            removeObj(o);
        }
    }
    imgBossBar[0]->setVisible(false);
    bossBorder[0] = saved;
}

// A coin left behind on a thin rising ramp (open under each step, as the forest's ground
// line is) rides the view's left edge up the ramp, never in under its next step.
TEST_F(PickupsRest, TheViewsEdgeCarriesACoinUpARampNotUnderIt) {
    paintMap(kLeft, 0, kWidth, 200, CELL_SOLID);
    const int stepWidth = 40;
    auto rampTop = [&](float x) { return 400 + 20 * ((int(x) - kLeft) / stepWidth); };
    for (int i = 0; i < kWidth / stepWidth; ++i) paintMap(kLeft + stepWidth * i, 360 + 20 * i, stepWidth, 40, CELL_SOLID);
    player->x = 1150;
    steps(60);
    Obj* o = drop(KIND_LOOT_COIN, kLeft + 50, 600);
    ASSERT_TRUE(settles(o, 200)) << o->x << "," << o->y;
    ASSERT_EQ(int(o->y), rampTop(o->x));
    // The hero walks on to the right and the view follows it past the coin.
    float start = o->x;
    for (int i = 0; i < 300 && o->sprite && o->x < start + 200; ++i) {
        player->x += 12;
        steps(1);
        ASSERT_GE(o->y, float(rampTop(o->x)) - 2) << "in under the ramp at " << o->x;
    }
    ASSERT_TRUE(o->sprite);
    EXPECT_GE(o->x, start + 200) << "carried by the view's edge";
    EXPECT_TRUE(onFloor(o)) << o->x << "," << o->y;
}
