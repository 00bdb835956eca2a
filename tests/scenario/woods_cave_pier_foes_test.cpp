// The enemies of the woods, the cave and the pier set up as the spawners set them up
// and let loose beside the player for a minute of game time: each one gets from its
// brain into its moves, and the black barker through all of its own.
#include "../play/stage_fixture.h"
#include "core/enemy_setup.h"
#include "core/text_format.h"
#include <map>
#include <set>

TEST_F(StageTest, FoesOfTheWoodsCaveAndPierGetIntoTheirMoves) {
    enterStage();
    struct Foe { int kind; const char* prefix; int y; float angle; std::set<int> moves; };
    const std::vector<Foe> foes = {
        {1414, "enemybarnabee", 400, 0, {1433}},
        {1419, "enemyjason", 200, 0, {1438, 1440}},
        {1511, "skullgrin", 200, 90, {}},
        {1513, "enemybeedul", 400, 0, {1514}},
        {1519, "enemyanuburak", 200, 0, {}},
        {1522, "enemybloodcage", 200, 0, {1523, 1525, 1440}},
        {1815, "enemyzambarbone", 200, 0, {1523, 1525, 1440}},
        {1569, "enemymack", 200, 0, {}},
        {1575, "enemybollerks", 200, 0, {1576}},
        {1875, "enemypawn", 200, 0, {1876, 1877, 1105}},
        {1421, "bossblackbarker", 200, 0, {1445, 1448}},
    };
    for (size_t i = 0; i < foes.size(); ++i) {
        const Foe& f = foes[i];
        Obj* o = doSpawnEnemy(std::string(f.prefix) + "walk0.png", f.prefix, f.kind, int(player->x + 300 + 60 * (i % 5)),
                              f.y, f.kind == 1421 ? 1.5f : 1.0f, f.angle, formatText("a9_%d", int(i)));
        setEnemy(o);
    }
    std::map<int, std::set<int>> seen;
    for (int f = 0; f < 3000; ++f) {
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
    // The barker's summon brought its riders, who arrived on its back.
    EXPECT_TRUE(seen[1411].count(1452));
    EXPECT_TRUE(seen[1412].count(1452));
    EXPECT_TRUE(seen[1413].count(1453));
    EXPECT_TRUE(seen[1413].count(OBJSTATE_FALL)) << "Ricky leapt off";
    EXPECT_TRUE(seen[1416].size() > 0) << "fur flew";
}
