// Stage 13, the arena, as its build leaves it: slots, the given tiles, the animated groups,
// the five spawners and the six rooms; then the rooms played: the ground carries the hero
// from the start to Le Ratte, and the hidden second fighters of rings 1 and 2 wake only
// once the first has fallen, where the hero can reach them.
#include "../behaviours/boss_stage.h"
#include "core/creators.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "play/boss_bar.h"
#include "stage_expect.h"
#include "stages/stage_records.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {
Obj* fighterOf(int slot) { return getObj(formatText("a%d_1", slot)); }

// The hit points on the bar: every boss and miniboss of the enemy side.
float barHP() {
    float hp = 0;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->side && (o->isBoss || o->isMiniboss)) hp += o->hp;
    });
    return hp;
}

} // namespace

class ArenaBuild : public BossStageTest {
protected:
    void SetUp() override {
        BossStageTest::SetUp();
        buildStage(game, 13);
    }
    // Fells a room's fighters (EG 209K's head, a miniboss of its own, among them), and the
    // reserve that wakes with full health after them.
    void clearRoom() {
        for (int i = 0; i < 2; ++i) {
            fellAllBut(nullptr);
            steps(3);
        }
    }
};

namespace {
enum { WEREBEAR = 1825, MESSENGER = 1584, EG209 = 1851, PORTABELLO = 1975, LERATTE = 2000 };
// Each fighter's spawner slot and the arena it is fought in.
struct Fighter { int slot, kind, arena; };
const Fighter fighters[] = {{1, LERATTE, 5}, {2, WEREBEAR, 1}, {3, MESSENGER, 1}, {4, EG209, 3}, {5, PORTABELLO, 3}};
} // namespace

TEST_F(ArenaBuild, SlotsRoomsAndSettings) {
    expectSlotsHeld(202, 5);
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    const int rooms[6][4] = {{0, 0, 3160, 1000},   {3160, 184, 1540, 1000}, {4700, 180, 1780, 1000},
                             {6479, 340, 1539, 1000}, {8020, 300, 3160, 1000}, {11179, 480, 1540, 1000}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectArena(bossBorder[i], rooms[i][0], rooms[i][1], rooms[i][2], rooms[i][3]);
        EXPECT_EQ(bossBorder[i].margin, 0);
    }
    for (int i = 6; i < MAX_BOSS_BORDERS; ++i) EXPECT_EQ(bossBorder[i].width, 0) << i;
    for (int i = 0; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    EXPECT_EQ(layerFront->getZOrder(), 8) << "no layer order record";
    EXPECT_EQ(borderLeft, 0);
    EXPECT_EQ(borderRight, 12719);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 1420);
    EXPECT_EQ(speedRatioSky, 0.1f);
    EXPECT_EQ(speedRatioBG, 0.3f);
    EXPECT_EQ(speedRatioFront, 1.0f);
    EXPECT_EQ(spawnPlayerX, 134);
    EXPECT_EQ(spawnPlayerY, 239);
    expectCameraOver(134, 239);
    for (int i = 0; i < 202; ++i) EXPECT_EQ(tile[i].sprite->getParent(), layerMain) << i;
}

TEST(ArenaRecords, KindsOrderAndTheGroundPaints) {
    const StageInfo* info = findStage(13);
    ASSERT_TRUE(info && info->list);
    EXPECT_STREQ(info->mapName, "The Colliseum");
    EXPECT_STREQ(info->mapNameShort, "Colliseum");
    EXPECT_STREQ(info->mapDescriptionShort, "the fight club!");
    ASSERT_EQ(info->listSize, 444);
    std::map<int, int> kinds;
    std::vector<int> paintAt, spawnerAt;
    for (int i = 0; i < info->listSize; ++i) {
        const StageRecord& r = info->list[i];
        ++kinds[r.kind];
        if (r.kind == REC_MAP_PAINT) paintAt.push_back(i + 1);
        if (r.kind == REC_SPAWNER) spawnerAt.push_back(i + 1);
        if (i < 31) { EXPECT_EQ(r.kind, REC_SETTING) << i + 1; }
    }
    const std::pair<int, int> counts[] = {
        {REC_TILE_ANIMATION, 112}, {REC_PLAIN_TILE, 80}, {REC_AI_TILE, 68},     {REC_TILE_REORDER, 57},
        {REC_ORDERED_TILE, 54},    {REC_MAP_PAINT, 32},  {REC_SETTING, 31},     {REC_SPAWNER, 5},
        {REC_SPAWNER_SETTING, 5},  {REC_LAYER_ORDER, 0}, {REC_TILE_OPACITY, 0},
    };
    for (const auto& c : counts) EXPECT_EQ(kinds[c.first], c.second) << c.first;
    // The left wall at record 389, the ground from 394 to 424 in a row.
    ASSERT_EQ(paintAt.size(), 32u);
    EXPECT_EQ(paintAt[0], 389);
    for (size_t i = 1; i < paintAt.size(); ++i) EXPECT_EQ(paintAt[i], int(393 + i)) << i;
    const int ground[][4] = {{0, 240, 40, 440},     {11180, 620, 1540, 60}, {8020, 480, 1780, 60}, {3160, 340, 1540, 60},
                             {0, 180, 1400, 60},    {4700, 340, 420, 60},   {6480, 480, 1540, 60}, {12680, 540, 40, 960}};
    const int groundAt[] = {389, 394, 395, 396, 397, 398, 414, 422};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(groundAt[i]);
        const StageRecord& r = info->list[groundAt[i] - 1];
        EXPECT_EQ(int(r.x), ground[i][0]);
        EXPECT_EQ(int(r.y), ground[i][1]);
        EXPECT_EQ(r.width, ground[i][2]);
        EXPECT_EQ(r.height, ground[i][3]);
        EXPECT_EQ(r.type, CELL_SOLID);
    }
    // Le Ratte in the middle of the list, the other four after the ground.
    ASSERT_EQ(spawnerAt.size(), 5u);
    EXPECT_LT(spawnerAt[0], 389);
    for (int i = 1; i < 5; ++i) EXPECT_GT(spawnerAt[i], 424) << i;
}

TEST_F(ArenaBuild, GivenTiles) {
    enum { S = TILEKIND_SIGN, BA = TILEKIND_BREAKABLE_ANIM, L = TILEKIND_BREAKABLE_LIGHT, C = TILEKIND_CHECKPOINT };
    struct Given { int slot, kind, x, y; const char* image; int z; };
    const Given given[] = {
        {174, S, 4660, 620, "arrow.png", -1},         {175, S, 6420, 700, "arrow.png", -1},
        {176, S, 7979, 760, "arrow.png", -1},         {177, S, 11120, 860, "arrow.png", -1},
        {194, BA, 5220, 420, "bg1barrel.png", 9},     {195, BA, 5220, 540, "bg1barrel.png", 9},
        {196, BA, 9100, 540, "bg1barrel.png", 9},     {197, BA, 9220, 540, "bg1barrel.png", 9},
        {198, L, 5638, 691, "bg1candle.png", -1},     {199, L, 8799, 760, "bg1candle.png", -1},
        {200, C, 6200, 540, "checkpoint0.png", -1},   {201, C, 10682, 652, "checkpoint0.png", -1},
        {94, TILEKIND_PLAIN, 6034, 1472, "bg13fog.png", -1},
        {179, TILEKIND_PLAIN, 5130, 1264, "bg13fog.png", -1},
        {160, TILEKIND_PLAIN, -891, 860, "bg13wall0.png", 6},
        {110, TILEKIND_PLAIN, -20, 1000, "bg13filler0.png", 6},
        {0, TILEKIND_PLAIN, 11200, 1680, "bg13filler1.png", 1},
        {172, TILEKIND_PLAIN, 11840, 1380, "bg13catglass.png", -1},
    };
    for (const Given& g : given) {
        SCOPED_TRACE(g.slot);
        const StageTile& t = tile[g.slot];
        EXPECT_EQ(t.kind, g.kind);
        EXPECT_EQ(t.x, g.x);
        EXPECT_EQ(t.y, g.y);
        EXPECT_EQ(t.sprite->getTextureName(), g.image);
        if (g.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), g.z); }
    }
    for (int s = 174; s <= 177; ++s) EXPECT_EQ(tile[s].sprite->getRotation(), 90) << s;
    EXPECT_EQ(tile[179].sprite->getScaleX(), -4.0f);
    EXPECT_EQ(tile[94].sprite->getScaleX(), 4.0f);
    // The barrels paint solid breakable cells tied to their slots, the candles open ones.
    EXPECT_EQ(cellAt(5230, 430).kind, CELL_BREAKABLE);
    EXPECT_EQ(cellAt(5230, 430).value, 194);
    EXPECT_TRUE(getWall(9230, 550));
    EXPECT_EQ(cellAt(5650, 700).kind, CELL_BREAKABLE_LIGHT);
    EXPECT_FALSE(getWall(5650, 700));
}

TEST_F(ArenaBuild, AnimatedGroups) {
    struct Group { const char* name; int count, frames, delay, z; std::vector<int> slots; };
    const Group groups[] = {
        {"bg13crowda", 12, 3, 32, 3, {1, 2, 3, 4, 66, 67, 68, 69, 112, 113, 114, 115}},
        {"bg13crowdb", 6, 3, 30, 3, {5, 9, 70, 74, 116, 120}},
        {"bg13crowd", 3, 2, 40, 10, {19, 84, 130}},
        {"bg13torch", 9, 6, 3, 7, {6, 7, 51, 71, 72, 98, 117, 118, 162}},
        {"bg13smalltorch", 24, 6, 3, 9, {18, 20, 21, 22, 23, 24, 25, 26, 83, 85, 86, 87, 88, 89, 90, 91, 129, 131,
                                         132, 133, 134, 135, 136, 138}},
        {"bg13leratte", 2, 4, 30, 11, {92, 139}},
    };
    std::map<std::string, int> seen;
    for (int i = 0; i < 202; ++i)
        if (tile[i].kind == TILEKIND_ANIMATED) ++seen[tile[i].aiName];
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(seen[g.name], g.count);
        for (int s : g.slots) {
            SCOPED_TRACE(s);
            const StageTile& t = tile[s];
            EXPECT_EQ(t.kind, TILEKIND_ANIMATED);
            EXPECT_EQ(t.aiName, g.name);
            EXPECT_EQ(t.param, g.frames);
            EXPECT_EQ(t.delay, g.delay);
            EXPECT_EQ(t.sprite->getZOrder(), g.z);
            // The frame shown is one of the family's.
            std::string shown = t.sprite->getTextureName();
            EXPECT_EQ(shown.rfind(g.name, 0), 0u) << shown;
            EXPECT_LT(shown[std::string(g.name).size()] - '0', g.frames) << shown;
        }
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(tile[92].x, 7180);
    EXPECT_EQ(tile[139].x, 3864);
}

TEST_F(ArenaBuild, EverySpawner) {
    struct Row { int kind, x, y; float scale; bool boss, mini; int entry; const char* ai; };
    const Row rows[5] = {
        {LERATTE, 12024, 689, 2, true, false, 0, "bossleratte"},
        {WEREBEAR, 4183, 411, 2.0000305f, false, true, 0, "bossbearwolf"},
        {MESSENGER, 4352, 411, 2.2000122f, false, false, 1995, "bossmessenger"},
        {EG209, 7585, 551, 1.8000183f, false, true, 0, "bosseg209"},
        // Past ring 2's wall: the ring takes him in as it shuts (the wake test).
        {PORTABELLO, 8148, 537, 1.8000183f, false, false, 1995, "bossportabello"},
    };
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, 0, 1, 0, r.scale});
        EXPECT_EQ(sp.aiName, r.ai);
        EXPECT_EQ(sp.image, std::string(r.ai) + "walk0.png");
        EXPECT_EQ(bool(sp.isBoss), r.boss);
        EXPECT_EQ(bool(sp.isMiniboss), r.mini);
        EXPECT_EQ(sp.entryState, r.entry);
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_FALSE(sp.fixedPosition);
        EXPECT_EQ(sp.wave, 0);
    }
}

TEST_F(ArenaBuild, GroundRisesInStepsFromTheStartToRingThree) {
    struct Floor { const char* what; int x, top; };
    const Floor floors[] = {
        {"start", 134, 240},          {"corridor 1 step", 2300, 320}, {"ring 1", 3900, 400},
        {"corridor 2", 4800, 400},    {"corridor 2 step", 5600, 460}, {"ring 2", 7200, 540},
        {"corridor 3", 9000, 540},    {"corridor 3 step", 10300, 620}, {"ring 3", 12000, 680},
    };
    for (const Floor& f : floors) EXPECT_EQ(getGroundHeight(float(f.x), 1400), f.top) << f.what;
    // Every step is one a walk takes (20 at most), and the ground never falls away.
    int last = getGroundHeight(40, 1400);
    for (int x = 40; x < 12680; x += 5) {
        // The barrels stand in the way until they are broken.
        if ((x >= 5220 && x < 5300) || (x >= 9100 && x < 9300)) continue;
        int g = getGroundHeight(float(x), 1400);
        ASSERT_GE(g, last) << x;
        ASSERT_LE(g - last, 20) << x;
        ASSERT_FALSE(getWallChar(x, g)) << x;
        last = g;
    }
    EXPECT_TRUE(getWallChar(20, 300)) << "the left wall";
    EXPECT_TRUE(getWallChar(12700, 700)) << "the right wall";
}

TEST_F(ArenaBuild, EveryFighterStandsInTheOpenPartOfItsRing) {
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(f.slot);
        const Spawner& sp = spawner[f.slot];
        const BossArena& a = bossBorder[f.arena];
        EXPECT_EQ(sp.kind, f.kind);
        // Don Portabello is given past ring 2's wall; the wake test finds him inside.
        if (f.kind == PORTABELLO) {
            EXPECT_GT(sp.x, a.x + a.width);
            continue;
        }
        // Inside the ring's walls (x + 50 to x + width - 50) and above its floor.
        EXPECT_GE(sp.x, a.x + 50);
        EXPECT_LE(sp.x, a.x + a.width - 50);
        EXPECT_GT(sp.y, a.y);
        int floor = getGroundHeight(float(sp.x), float(sp.y));
        EXPECT_GE(floor, a.y);
        EXPECT_LE(sp.y - floor, 20);
        EXPECT_FALSE(getWallChar(sp.x, floor));
    }
}


TEST_F(ArenaBuild, CameraJumpsIntoEachRoomAsTheHeroWalksOn) {
    const int xs[6] = {1000, 3900, 5600, 7200, 9500, 12000};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        placeHero(float(xs[i]), 1400);
        clearRoom();
        EXPECT_EQ(currentBossBorder, i);
        EXPECT_GE(cameraX, float(bossBorder[i].x) - 1);
        EXPECT_LE(cameraX + cameraWidth, float(bossBorder[i].x + bossBorder[i].width) + 1);
    }
}


TEST_F(ArenaBuild, SharedEdgesAndTheGapHoldNoRoomOverlapsTheLater) {
    struct Edge { float x; int arena; };
    // Touching at 3160 and 4700, overlapping at 6479-6480 and 11179-11180, a gap at 8018-8020.
    const Edge edges[] = {{3161, 1}, {3160, -1}, {4700, -1}, {6479.5f, 3}, {8019, -1}, {8021, 4}, {11179.5f, 5}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.x);
        placeHero(e.x, 1400);
        clearRoom();
        // A change of room holds the last one for 60 steps; then the place alone decides.
        for (int i = 0; i < 62; ++i) {
            player->x = player->prevX = e.x;
            steps(1);
        }
        EXPECT_EQ(currentBossBorder, e.arena);
    }
}

// Ring 1 and ring 2: the first fighter holds the bar, the second waits unseen and
// untouchable; once the first has fallen the second takes the bar and can be met.
TEST_F(ArenaBuild, TheSecondFighterOfEachRingWakesWhenTheFirstFalls) {
    struct Ring { const char* what; int first, second; float heroX; };
    const Ring rings[] = {{"ring 1", 2, 3, 3700}, {"ring 2", 4, 5, 7900}};
    for (const Ring& r : rings) {
        SCOPED_TRACE(r.what);
        placeHero(r.heroX, 1400);
        steps(40);
        Obj* first = fighterOf(r.first);
        Obj* second = fighterOf(r.second);
        ASSERT_TRUE(first) << "the first fighter came out";
        ASSERT_TRUE(second) << "the second came out too, hidden";
        EXPECT_TRUE(first->isMiniboss);
        EXPECT_TRUE(isBossBarShown());
        EXPECT_EQ(second->state, 1995);
        EXPECT_FALSE(second->isMiniboss);
        EXPECT_EQ(second->sprite->getOpacity(), 0);
        EXPECT_GT(second->invulnUntil, frameCount);
        EXPECT_GE(getBossHP(), first->hp);
        EXPECT_EQ(getBossHP(), barHP()) << "the waiting one adds nothing to the bar";
        steps(200);
        EXPECT_EQ(second->state, 1995) << "it waits while the first stands";
        fellAllBut(second);
        steps(3);
        EXPECT_NE(second->state, 1995);
        EXPECT_TRUE(second->isMiniboss);
        EXPECT_FALSE(first->isMiniboss);
        EXPECT_EQ(second->sprite->getOpacity(), 255);
        EXPECT_TRUE(isBossBarShown());
        EXPECT_GT(getBossHP(), 0);
        // Where it stands once its entrance is over, the hero can stand too, inside the
        // ring's walls.
        steps(130);
        EXPECT_FALSE(getWallChar(int(second->x), int(second->y))) << second->x << "," << second->y;
        EXPECT_FALSE(isOutsideArena(int(second->x)));
        EXPECT_EQ(currentBossBorder, spawner[r.second].x > 6000 ? 3 : 1);
        fellAllBut(nullptr);
        steps(3);
    }
    // No boss flag fell, so the stage is not cleared by the rings.
    EXPECT_EQ(stageClearFrame, 0);
}

// Don Portabello's spawner, given right of ring 2's wall, wakes in ring 2 once EG 209K has
// fallen, and the hero held at the wall stands within a strike of the waking fighter.
TEST_F(ArenaBuild, DonPortabelloIsReachedInRingTwo) {
    placeHero(7600, 1400);
    steps(40);
    ASSERT_TRUE(fighterOf(4));
    fellAllBut(nullptr);
    // At the ring's right end the view wakes the spawner.
    placeHero(7960, 1400);
    Obj* don = nullptr;
    for (int i = 0; i < 30 && !(don = fighterOf(5)); ++i) steps(1);
    ASSERT_TRUE(don) << "the spawner woke inside ring 2";
    steps(2);
    EXPECT_NE(don->state, 1995) << "nothing else holds the bar: it wakes at once";
    EXPECT_TRUE(don->isMiniboss);
    ASSERT_TRUE(isBossBarShown());
    EXPECT_EQ(currentBossBorder, 3);
    EXPECT_FALSE(isOutsideArena(int(don->x)));
    // The hero stands by the wall, next to the fighter, on open floor.
    EXPECT_FALSE(getWallChar(int(player->x), int(player->y)));
    EXPECT_LE(std::fabs(don->x - player->x), 60) << don->x << " hero " << player->x;
    EXPECT_TRUE(getWallChar(7990, int(player->y))) << "the ring's wall past the fighter";
}

// The werebear's hold carries the hero a little ahead of it; at ring 1's wall that is
// inside corridor 2's room. The fight keeps its ring: the view stays and the hero is put
// back inside the wall, where the werebear can still be fought.
TEST_F(ArenaBuild, AHoldPastTheRingsWallLeavesTheFightInTheRing) {
    placeHero(4000, 1400);
    steps(40);
    Obj* bear = fighterOf(2);
    ASSERT_TRUE(bear);
    ASSERT_TRUE(isBossBarShown());
    ASSERT_EQ(currentBossBorder, 1);
    bear->x = 4650;
    player->x = player->prevX = 4780; // where the hold sets the hero
    steps(2);
    EXPECT_EQ(currentBossBorder, 1) << "the fight's arena keeps the view";
    EXPECT_LE(player->x, 4650.5f) << "back inside the ring's wall";
    EXPECT_LT(cameraX + cameraWidth, 4701);
    // Once the ring's fighters are down the hero walks on into the next room.
    clearRoom();
    ASSERT_FALSE(isBossBarShown());
    placeHero(4800, 1400);
    EXPECT_EQ(currentBossBorder, 2);
}

TEST_F(ArenaBuild, LeRatteIsTheStagesBossAndItsFallClearsIt) {
    placeHero(11600, 1400);
    steps(40);
    Obj* rat = fighterOf(1);
    ASSERT_TRUE(rat);
    EXPECT_TRUE(rat->isBoss);
    EXPECT_EQ(currentBossBorder, 5);
    EXPECT_EQ(stageClearFrame, 0);
    rat->hp = 0;
    steps(3);
    EXPECT_GT(stageClearFrame, 0);
}
