// The walking brutes, the werebear, the envoy of death and EG 209K set up as their
// spawners set them up and let loose beside the player for a minute of game time: each
// one gets from its entry and its brain into its moves.
#include "../play/stage_fixture.h"
#include "core/enemy_setup.h"
#include "core/text_format.h"
#include <map>
#include <set>

TEST_F(StageTest, FoesOfTheForestAndThePrisonGetIntoTheirMoves) {
    enterStage();
    struct Foe { int kind; const char* prefix; int entry; float scale; std::set<int> moves; };
    const std::vector<Foe> foes = {
        {1880, "enemygaryboy", 0, 1.5f, {1881}},
        {1885, "enemyvivibear", 0, 1.5f, {1886}},
        {1890, "enemybild", 1891, 1.5f, {1892, 1894}},
        {1825, "bossbearwolf", 0, 2.2f, {1826, 1827, 1828, 1829, 1830}},
        {1835, "bossenvoy", 0, 1.8f, {1836, 1837, 1839, 1841, 1842, 1843, 1651, 1719}},
        {1851, "bosseg209", 0, 2, {}},
    };
    std::map<int, std::set<int>> seen;
    for (size_t i = 0; i < foes.size(); ++i) {
        const Foe& f = foes[i];
        Obj* o = doSpawnEnemy(std::string(f.prefix) + "walk0.png", f.prefix, f.kind, int(player->x + 300 + 80 * (i % 4)),
                              200, f.scale, 0, formatText("a9_%d", int(i)));
        setEnemy(o);
        if (f.entry) o->state = f.entry;
        seen[o->kind].insert(o->state);
    }
    for (int f = 0; f < 3600; ++f) {
        // The player stands its ground unhurt; the foes are what is tried here.
        player->hp = player->maxHp;
        player->invulnUntil = frameCount + 10;
        steps(1);
        objectMap.forEach([&](const std::string&, Obj* o) { seen[o->kind].insert(o->state); });
    }
    for (const Foe& f : foes) {
        SCOPED_TRACE(f.kind);
        EXPECT_TRUE(seen[f.kind].count(f.kind)) << "its brain ran";
        bool moved = f.moves.empty();
        for (int s : f.moves) moved = moved || seen[f.kind].count(s);
        EXPECT_TRUE(moved) << "it chose one of its moves";
    }
    EXPECT_TRUE(seen[1890].count(1891)) << "the rock brute climbed out";
    EXPECT_TRUE(seen[1895].size() > 0) << "rocks flew";
    EXPECT_TRUE(seen[2152].size() > 0) << "EG 209K sprayed flames";
    EXPECT_TRUE(seen[1845].size() > 0) << "the envoy threw a bomb";
}

TEST_F(StageTest, TheWerebearMaulsAndThrowsThePlayerInARunningStage) {
    enterStage();
    Obj* o = doSpawnEnemy("bossbearwolfwalk0.png", "bossbearwolf", 1825, int(player->x + 400), 200, 2.2f, 0, "a9_bear");
    setEnemy(o);
    bool held = false, thrown = false, freed = false;
    for (int f = 0; f < 8000 && !freed; ++f) {
        player->hp = player->maxHp; // it fights on unhurt
        steps(1);
        if (o->state == 1832 && player->state == OBJSTATE_GRABBED) held = true;
        if (held && player->state == 233) thrown = true;
        if (thrown && player->state == player->idleState) freed = true;
    }
    EXPECT_TRUE(held) << "the running grab caught the player";
    EXPECT_TRUE(thrown) << "and the hold ended in the throw";
    EXPECT_TRUE(freed) << "the player got up again";
    EXPECT_GT(player->grabImmuneUntil, 0);
}
