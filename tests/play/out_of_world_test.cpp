// What leaves the world: a foe that falls to the bottom of a pit or goes more than a screen
// past the world's bottom or top counts as dead for its fight and its spawner, with no loot;
// anything else just goes; a spawner's foe shut out of a fight's arena goes back for later.
#include "play/stage_fixture.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/spawners.h"

namespace {
int coinsInWorld() {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == KIND_LOOT_COIN; });
    return n;
}
} // namespace

class OutOfWorld : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        borderBottom = 0;
        borderTop = 2000;
        player->x = 700;
        player->y = 200;
        steps(60); // grunts from a screen's first moments are not kept
    }
    void TearDown() override {
        setNodeVisible(imgBossBar[0], false);
        bossBorder[0] = savedArena;
        StageTest::TearDown();
    }
    // A grunt of its own spawner, as a stage releases one; a miniboss holds the fight's bar.
    // Its spawner stands far off with a wave in hand, so it releases nothing more by itself.
    Obj* grunt(float x, float y, bool miniboss = false) {
        int slot = addSpawner("enemygrunt0.png", "enemygrunt", 15000, int(y), 1101, 0, 2, 0, 1);
        spawner[slot].isMiniboss = miniboss;
        Obj* o = triggerSpawner(slot, 1, int(x), int(y));
        EXPECT_TRUE(o);
        return o;
    }
    // The fight's box: the whole test floor, no margin.
    void arena() {
        savedArena = bossBorder[0];
        bossBorder[0] = BossArena{400, 0, 1500, 3000, 0, 0};
    }
    BossArena savedArena = bossBorder[0];
};

// Two minibosses hold the fight. One is beaten; the other is knocked into a bottomless pit
// and comes to lie on the world's bottom row, where nothing can reach it: before long it
// counts as dead, with no coins, its wave is spent, and the fight ends, so the arena lets
// the hero go.
TEST_F(OutOfWorld, AnArenaWaitingForItsFoesOpensOnceOneHasFallenOutOfTheWorld) {
    arena();
    eraseMap(1200, 0, 200, 200); // the pit, open to the world's bottom
    Obj* beaten = grunt(900, 200, true);
    Obj* faller = grunt(1300, 400, true);
    ASSERT_TRUE(beaten && faller);
    std::string fallerId = faller->id;
    int slot = faller->spawnerIndex;
    steps(2);
    ASSERT_TRUE(isBossBarShown());
    ASSERT_EQ(currentBossBorder, 0);

    // Step 1: the first goes down to the hero.
    onObjDie(beaten);
    setObjState(beaten, beaten->deathState);
    int coins = coinsInWorld();
    steps(5);
    EXPECT_TRUE(isBossBarShown()) << "one of them still stands";

    // Step 2: the second is knocked off the edge and falls to the pit's bottom.
    setObjState(faller, OBJSTATE_FALL);
    for (int i = 0; i < 900 && getObj(fallerId); ++i) steps(1);
    EXPECT_FALSE(getObj(fallerId)) << "gone from the world";
    EXPECT_LE(coinsInWorld(), coins) << "no loot from the pit";
    EXPECT_TRUE(corpseMap.objectForKey(fallerId)) << "dead for its spawner";
    EXPECT_FALSE(triggerSpawner(slot, 1, 1300, 400));

    // Step 3: the fight is over and the arena's sides are open ground again.
    steps(1);
    EXPECT_FALSE(isBossBarShown());
    EXPECT_FALSE(isOutsideArena(300));
    EXPECT_FALSE(getWallChar(300, 200)) << "the hero can walk out";
}

// More than a screen past the world's bottom or top: a foe counts as dead (no coins), a coin
// or an effect just goes, and the hero's pet, which follows the hero, stays. Within a screen
// of the top all of them stay; below the bottom row a foe is already at a pit's bottom.
TEST_F(OutOfWorld, WhatGoesMoreThanAScreenPastTheWorldIsRemoved) {
    struct Case { const char* name; float y; bool foeGone, thingGone; };
    const float screen = std::max(cameraHeight, 740.0f);
    const Case cases[] = {
        {"far below", -screen - 60, true, true},
        {"far above", 2000 + screen + 60, true, true},
        {"just below", -screen + 60, true, false},
        {"just above", 2000 + screen - 60, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Obj* foe = grunt(900, 200);
        Obj* coin = spawnObj("loot_coinbronze_0.png", 950, 600, KIND_LOOT_COIN, 0, getNextID());
        Obj* fade = spawnObj("fxcharge1.png", 1000, 600, KIND_FADE, 0, getNextID());
        Obj* pet = spawnPet(player, 1);
        ASSERT_TRUE(foe && coin && fade && pet);
        std::vector<std::string> ids = {foe->id, coin->id, fade->id, pet->id};
        steps(2);
        for (Obj* o : {foe, coin, fade, pet}) {
            o->y = o->prevY = k.y;
            o->vy = 0;
        }
        int coins = coinsInWorld();
        steps(1);
        EXPECT_EQ(!getObj(ids[0]), k.foeGone) << "the foe";
        EXPECT_EQ(!getObj(ids[1]), k.thingGone) << "the coin";
        EXPECT_EQ(!getObj(ids[2]), k.thingGone) << "the effect";
        EXPECT_TRUE(getObj(ids[3])) << "the pet stays with its hero";
        EXPECT_EQ(corpseMap.objectForKey(ids[0]) != nullptr, k.foeGone) << "a lost foe is dead for its spawner";
        EXPECT_EQ(coinsInWorld(), coins - (k.thingGone ? 1 : 0)) << "no coin comes from a lost foe";
        for (const std::string& id : ids)
            if (Obj* o = getObj(id)) removeObj(o);
        steps(1);
    }
}

// While the bar holds the view, a spawner's foe outside the arena stands in what the grid
// calls wall, where it would sink through everything: it goes back to its spawner instead,
// which gives its wave back for later.
TEST_F(OutOfWorld, ASpawnersFoeShutOutOfAFightGoesBackToItsSpawner) {
    arena();
    Obj* holder = grunt(1200, 200, true);
    ASSERT_TRUE(holder);
    steps(2);
    ASSERT_EQ(currentBossBorder, 0);
    // Far out: set-up steps a foe out of a wall only 200 along.
    Obj* out = grunt(100, 200);
    ASSERT_TRUE(out && isOutsideArena(int(out->x)));
    std::string id = out->id;
    int slot = out->spawnerIndex, count = spawner[slot].count;
    for (int i = 0; i < 100 && getObj(id); ++i) steps(1);
    EXPECT_FALSE(getObj(id));
    EXPECT_FALSE(corpseMap.objectForKey(id)) << "not dead";
    EXPECT_EQ(spawner[slot].count, count + 1) << "its wave is given back";
}
