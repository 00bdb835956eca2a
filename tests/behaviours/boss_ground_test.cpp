// Every boss and miniboss in its brain with its feet among the cells of a stair, come in at
// full falling speed as a blow leaves it: it keeps to the stair or the floor under it and
// never sinks into the rock.
#include "boss_stage.h"
#include "core/enemy_setup.h"

namespace {
struct Fighter { const char* prefix; int kind; };
const Fighter fighters[] = {
    {"bossabigail", 1920},   {"bossbearwolf", 1825},  {"bossblackbarker", 1421}, {"bossbuldur", 1930},
    {"bossbvulcrux", 1021},  {"bosseagle", 1721},     {"bosseg209", 1851},       {"bossenvoy", 1835},
    {"bossjacob", 2030},     {"bossleratte", 2000},   {"bossmessenger", 1584},   {"bossportabello", 1975},
    {"bossstraxarr", 2080},  {"char6", 2110},         {"char7", 2020},           {"enemydamien", 1716},
    {"enemymacabre", 1706},  {"enemymalice", 1696},   {"enemyregulus", 1691},    {"enemysaberwuuf", 1965},
    {"enemyshishima", 1711}, {"enemyporkulator", 1701},
};
} // namespace

class BossGround : public BossStageTest {};

TEST_F(BossGround, NoFighterSinksThroughAStairItStandsAmong) {
    enterStage();
    paintMap(1000, 200, 600, 80, CELL_PLATFORM); // a stair's cells on the floor
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(f.prefix);
        keepHeroUp();
        player->x = 900;
        Obj* o = doSpawnEnemy(std::string(f.prefix) + "walk0.png", f.prefix, f.kind, 1300, 200, 2, 0,
                              std::string("g_") + f.prefix, true);
        ASSERT_TRUE(o);
        setEnemy(o);
        setObjState(o, o->idleState);
        o->x = o->prevX = 1300;
        o->y = o->prevY = 200.5f;
        o->vy = -18;
        int inRock = 0;
        for (int i = 0; i < 120 && o->sprite; ++i) {
            keepHeroUp();
            steps(1);
            inRock = getWall(int(o->x), int(o->y) + 1) ? inRock + 1 : 0;
            ASSERT_LT(inRock, 10) << "in the floor at " << o->x << "," << o->y << " state " << o->state;
        }
        if (o->sprite) removeObj(o);
        steps(1);
    }
}
