// Stage 14, the castle, as its build leaves it: slots, the ten arenas, the three zoom
// regions, the candles by slot, the checkpoints, signs and lift parts, every spawner given
// in full and the roster's ranges, the cells where paints overwrite each other; then the
// final boss kept by difficulty and the lift ridden to its end inside the gallery.
#include "../play/stage_fixture.h"
#include "core/creators.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "stage_expect.h"
#include <vector>

// gtest runs SetUp before each test, so each one starts from a new build of stage 14, even after a
// test that emptied the spawners or removed a boss. The base set-up comes first because buildStage
// works on the fixture's game.
class CastleBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        buildStage(game, 14);
    }
};

TEST_F(CastleBuild, SlotsArenasZoomAndLayers) {
    // The catalogue gives the same two totals for stage 14. The loops further down rely on them,
    // taking tiles 0 to 552 and spawners 1 to 105, so a tile or spawner added to the stage changes
    // those bounds as well.
    expectSlotsHeld(553, 105);
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    // Each row is x, y, width, height. The rooms follow one another from left to right with gaps
    // of two units at most: arena 0 ends at 0 + 7559 = 7559 and arena 1 starts at 7560, while
    // arena 6 ends at 21919 + 8999 = 30918 and arena 7 starts at 30920. Widening one room means
    // moving its neighbour.
    const int arenas[10][4] = {{0, 60, 7559, 1839},       {7560, 939, 2459, 960},    {10019, 940, 2360, 960},
                               {12380, 1039, 2339, 3559}, {14720, 2740, 4720, 2119}, {19440, 2520, 2479, 1120},
                               {21919, 2479, 8999, 1160}, {30920, 2620, 2838, 1120}, {33760, 2780, 2580, 2080},
                               {36340, 3800, 2279, 1060}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        expectArena(bossBorder[i], arenas[i][0], arenas[i][1], arenas[i][2], arenas[i][3]);
        EXPECT_EQ(bossBorder[i].margin, 0);
    }
    // The zoom regions span several arenas and overlap a little. The first runs from 7560 to 12413
    // over arenas 1 and 2, the second begins at 12380 over arena 3, and the third reaches from
    // 14719 to 30963 over arenas 4 to 6.
    expectZoom(zoom[0], 7560, 940, 4853, 3935, 0.8f);
    expectZoom(zoom[1], 12380, 920, 2346, 4016, 0.5f);
    expectZoom(zoom[2], 14719, 1521, 16244, 3935, 0.8f);
    // A region the stage leaves unused keeps a zero size, a place outside the stage and a scale of
    // 1, so a stray fourth zoom record would show up here.
    for (int i = 3; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_LT(layerFront->getZOrder(), layerMain->getZOrder());
    EXPECT_GT(layerFront->getZOrder(), layerBG->getZOrder());
    EXPECT_EQ(borderLeft, -6);
    EXPECT_EQ(borderRight, 38611);
    EXPECT_EQ(borderBottom, -2705);
    EXPECT_EQ(borderTop, 4858);
    // These are exact comparisons of floats, so the f suffix matters: the double 0.01 is not equal
    // to the float 0.01f.
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.02f);
    EXPECT_EQ(speedRatioFront, 0.6f);
    expectCameraOver(515, 246);
}

TEST_F(CastleBuild, CandlesCheckpointsSignsAndLiftParts) {
    // The candles by slot, with the arena each stands in.
    struct Candle { int slot, arena; bool tall; float scale; };
    // The table has 28 different slots, the same number as the breakable lights counted below, so
    // a light that is missing from it makes that count fail. The arena column is an index into
    // bossBorder, counted from 0.
    const Candle candles[] = {
        {262, 2, false, 1.33f}, {299, 2, false, 1.33f}, {302, 2, false, 1.33f}, {282, 3, true, 1.33f},
        {314, 3, true, 1.33f},  {315, 3, true, 1.33f},  {316, 3, true, 1.33f},  {317, 3, true, 1.33f},
        {318, 3, true, 1.33f},  {319, 3, true, 1.33f},  {363, 5, false, 1.33f}, {364, 5, false, 1.33f},
        {345, 6, true, 1},      {402, 6, true, 1},      {403, 6, true, 1},      {412, 6, true, 1},
        {417, 6, true, 1},      {434, 6, true, 1.33f},  {493, 6, true, 1.33f},  {494, 7, false, 1.33f},
        {495, 7, false, 1.33f}, {537, 8, false, 1.33f}, {538, 8, false, 1.33f}, {539, 8, false, 1.33f},
        {484, 9, true, 1.33f},  {490, 9, true, 1.33f},  {491, 9, true, 1.33f},  {492, 9, true, 1.33f},
    };
    for (const Candle& c : candles) {
        SCOPED_TRACE(c.slot);
        const StageTile& t = tile[c.slot];
        const BossArena& a = bossBorder[c.arena];
        EXPECT_EQ(t.kind, TILEKIND_BREAKABLE_LIGHT);
        EXPECT_EQ(t.aiName, c.tall ? "bg14tallcandle" : "bg14candle");
        EXPECT_EQ(t.param, 3);
        EXPECT_EQ(t.delay, 3);
        EXPECT_EQ(t.sprite->getScaleX(), c.scale);
        // The bounds are strict, so a candle standing exactly on an arena's edge fails.
        EXPECT_GT(t.x, a.x);
        EXPECT_LT(t.x, a.x + a.width);
        EXPECT_GT(t.y, a.y);
        EXPECT_LT(t.y, a.y + a.height);
        // Its own cells, tied to the slot, and not solid.
        const MapCell& cell = cellAt(t.x + 2, t.y + 2);
        EXPECT_EQ(cell.kind, CELL_BREAKABLE_LIGHT);
        // The cell's value leads from a point on the map back to the tile slot. If slots were
        // renumbered without painting these cells again, the cell would name another tile.
        EXPECT_EQ(cell.value, c.slot);
        EXPECT_FALSE(getWall(t.x + 2, t.y + 2));
    }
    int lights = 0, signs = 0, checkpoints = 0;
    for (int i = 0; i < 553; ++i) {
        // Each comparison yields 0 or 1, so adding it counts the matches in one pass over the 553
        // held slots.
        lights += tile[i].kind == TILEKIND_BREAKABLE_LIGHT;
        signs += tile[i].kind == TILEKIND_SIGN;
        checkpoints += tile[i].kind == TILEKIND_CHECKPOINT;
    }
    EXPECT_EQ(lights, 28);
    EXPECT_EQ(signs, 17);
    EXPECT_EQ(checkpoints, 6);
    struct Named { int slot, kind, x, y; int opacity; };
    // All six checkpoints are listed, which together with the count above rules out a seventh
    // anywhere. Two of them, slots 536 and 541, are half transparent at opacity 178.
    const Named named[] = {
        {300, TILEKIND_CHECKPOINT, 9067, 1168, 255},  {496, TILEKIND_CHECKPOINT, 19061, 2947, 255},
        {533, TILEKIND_CHECKPOINT, 22022, 2941, 255}, {536, TILEKIND_CHECKPOINT, 31652, 2836, 178},
        {540, TILEKIND_CHECKPOINT, 12640, 1380, 255}, {541, TILEKIND_CHECKPOINT, 33960, 3020, 178},
        {529, TILEKIND_SIGN, 33720, 3187, 255},       {546, TILEKIND_LIFTBACK, 29578, 4571, 255},
        {547, TILEKIND_LIFTBACK, 29578, 3396, 255},   {548, TILEKIND_LIFTBACK, 29603, 5496, 255},
        {549, TILEKIND_LIFTFRONT, 29423, 3508, 255},  {550, TILEKIND_LIFTFRONT, 29423, 4493, 255},
        {551, TILEKIND_LIFTFRONT, 29423, 5458, 255},  {552, TILEKIND_LIFTFRONT, 29423, 6443, 255},
        {446, TILEKIND_PLAIN, 29640, 2840, 255},      {448, TILEKIND_PLAIN, 29623, 3145, 255},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.slot);
        EXPECT_EQ(tile[n.slot].kind, n.kind);
        EXPECT_EQ(tile[n.slot].x, n.x);
        EXPECT_EQ(tile[n.slot].y, n.y);
        EXPECT_EQ(tile[n.slot].sprite->getOpacity(), n.opacity);
    }
    // The signs stand in pairs across the doorways: the first of each inside the later room.
    for (int slot = 515; slot <= 531; ++slot) {
        float r = tile[slot].sprite->getRotation();
        // Up to slot 528 odd slots turn by -90 and even ones by 90, so 515 gives -90 and 516 gives
        // 90. From 529 on the pattern flips: 529 and 531 give 90 and 530 gives -90.
        EXPECT_EQ(r, slot < 529 ? (slot % 2 ? -90 : 90) : (slot == 530 ? -90 : 90)) << slot;
    }
    // The back parts at 5 draw behind the front parts at 40. Both sets hang on layerMain, so their
    // z-orders compare directly.
    for (int slot : {546, 547, 548}) EXPECT_EQ(tile[slot].sprite->getZOrder(), 5) << slot;
    for (int slot : {549, 550, 551, 552}) EXPECT_EQ(tile[slot].sprite->getZOrder(), 40) << slot;
    for (int slot : {89, 90, 91, 447}) EXPECT_EQ(tile[slot].sprite->getTextureName(), "bg14rope.png") << slot;
    EXPECT_EQ(tile[0].sprite->getParent(), layerSky);
    EXPECT_EQ(tile[1].sprite->getZOrder(), 51);
    EXPECT_EQ(tile[3].sprite->getParent(), layerBG);
    // The slot ranges double as layer ranges: 4 to 33 belong to the front layer and 34 to 552 to
    // the main one. A tile inserted early shifts the later slots and breaks this split.
    for (int i = 4; i < 34; ++i) EXPECT_EQ(tile[i].sprite->getParent(), layerFront) << i;
    for (int i = 34; i < 553; ++i) EXPECT_EQ(tile[i].sprite->getParent(), layerMain) << i;
}

TEST_F(CastleBuild, SpawnersGivenInFull) {
    // The names are local shorthand for the kind numbers of this table. The roster test below uses
    // the same numbers bare, so GHOST here is the 2045 there.
    enum { TOOK = 1001, GHOST = 2045, JACOB = 2030, CHAR7 = 2020, DIN = 1810, BOL = 1575, ZAM = 1815, ABI = 1920,
           HUN = 1915, BUL = 1930, REG = 1691, ENV = 1835, BVU = 1021, EAG = 1721 };
    enum { NONE, MINI, BOSS };
    struct Row { int slot, kind, x, y, offset, count, angle; float scale; int interval, entry; bool fixed; int role; };
    // The rows cover part of the stage; the roster test checks the rest by totals. Position and
    // offset belong together: for slots 29 to 33, 41 and 42 x minus offset is 22000, as in 24200 -
    // 2200, so moving one of these spawners alone would break that.
    const Row rows[] = {
        {8, TOOK, 17580, 3615, 150, 1, 0, 2, 15, 1729, false, NONE},
        {10, TOOK, 17463, 3699, 150, 1, 0, 2, 15, 1729, false, NONE},
        {11, TOOK, 16977, 4044, 150, 1, 0, 2, 15, 1729, false, NONE},
        {12, TOOK, 17080, 3997, 150, 1, 0, 2, 15, 1729, false, NONE},
        {13, TOOK, 16340, 4041, 10, 1, 0, 2, 15, 1729, false, NONE},
        {14, TOOK, 16213, 4048, 10, 1, 0, 2, 15, 1729, false, NONE},
        {15, TOOK, 15617, 4040, 10, 1, 0, 2, 15, 1729, false, NONE},
        {16, TOOK, 15490, 4047, 10, 1, 0, 2, 15, 1729, false, NONE},
        {17, GHOST, 23502, 3600, 1000, 3, 180, 2.2999878f, 120, 2047, true, NONE},
        {18, JACOB, 37801, 4142, 0, 1, 0, 2, 15, 0, false, BOSS},
        {19, CHAR7, 37721, 4139, 0, 1, 0, 2, 15, 0, false, BOSS},
        {29, GHOST, 22300, 3500, 300, 1, -90, 2.2999725f, 90, 0, true, NONE},
        {30, GHOST, 23000, 3500, 1000, 1, -90, 2.2999878f, 90, 0, true, NONE},
        {31, GHOST, 23600, 3500, 1600, 1, -90, 2.2999115f, 90, 0, true, NONE},
        {32, GHOST, 22300, 2840, 300, 1, 90, 2.2999115f, 90, 0, true, NONE},
        {33, GHOST, 23600, 2820, 1600, 1, 90, 2.2999115f, 90, 0, true, NONE},
        {34, GHOST, 25415, 2835, 0, 1, -90, 2.2999878f, 90, 2047, true, NONE},
        {35, GHOST, 25415, 3187, 0, 1, 90, 2.2999878f, 90, 2047, true, NONE},
        {36, GHOST, 25402, 3520, 0, 1, 90, 2.2999878f, 90, 2047, true, NONE},
        {37, GHOST, 26800, 2700, 600, 2, 0, 2.2999878f, 180, 0, true, NONE},
        {38, GHOST, 27300, 2700, 800, 2, 0, 2.2999878f, 180, 0, true, NONE},
        {39, GHOST, 26440, 2680, 0, 5, 0, 2.2999878f, 100, 2047, true, NONE},
        {40, GHOST, 27000, 2700, 500, 1, 0, 2.2999878f, 180, 2047, true, NONE},
        {41, GHOST, 24200, 3480, 2200, 1, -90, 2.2999115f, 90, 0, true, NONE},
        {42, GHOST, 24200, 2820, 2200, 1, 90, 2.2999115f, 90, 0, true, NONE},
        {59, DIN, 2152, 304, 310, 2, 0, 2, 15, 0, false, NONE},
        {60, DIN, 2330, 357, 310, 2, 0, 2, 15, 0, false, NONE},
        {64, DIN, 3720, 652, 310, 2, 0, 2, 15, 0, false, NONE},
        {65, DIN, 3852, 679, 310, 2, 0, 2, 15, 0, false, NONE},
        {73, BOL, 4617, 768, 0, 1, 0, 2, 15, 1935, false, NONE},
        {75, ZAM, 6440, 1173, 1000, 1, 0, 2, 15, 1729, false, NONE},
        {76, ABI, 3440, 563, 900, 1, 0, 2, 15, 1729, false, MINI},
        {77, HUN, 3980, 1400, 0, 1, -135, 1.9999806f, 15, 0, false, NONE},
        {78, HUN, 4080, 1300, 0, 1, -135, 1.9999806f, 15, 0, false, NONE},
        {79, HUN, 5060, 1440, 0, 1, -135, 1.9999806f, 15, 0, false, NONE},
        {80, HUN, 5160, 1300, 0, 1, -135, 1.9999806f, 15, 0, false, NONE},
        {81, BOL, 5700, 804, 0, 1, 0, 2, 15, 1935, false, NONE},
        {82, BOL, 6700, 1180, 0, 1, 0, 2, 15, 1935, false, NONE},
        {83, BOL, 7278, 1178, 0, 1, 0, 2, 15, 1935, false, NONE},
        {84, BUL, 11300, 1210, 0, 1, 0, 2, 15, 0, false, MINI},
        {85, REG, 20386, 2732, 300, 1, 0, 1.7999878f, 15, 1729, false, MINI},
        {86, REG, 20902, 2740, 800, 1, 0, 1.7999878f, 15, 1729, false, MINI},
        {87, ENV, 32333, 3202, 0, 1, 0, 2, 15, 2052, false, MINI},
        {88, BVU, 32078, 2990, 0, 1, 0, 2, 15, 2050, false, MINI},
        {89, BVU, 32498, 2990, 0, 1, 0, 2, 15, 2051, false, MINI},
        {105, EAG, 32740, 2820, 0, 1, 0, 1.2000122f, 15, 1450, false, MINI},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slot);
        const Spawner& sp = spawner[r.slot];
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, r.offset, r.count, r.angle, r.scale});
        EXPECT_EQ(sp.interval, r.interval);
        EXPECT_EQ(sp.entryState, r.entry);
        EXPECT_EQ(bool(sp.fixedPosition), r.fixed);
        // Together the two checks make the roles exclusive: a BOSS row must not be flagged as a
        // miniboss, nor a MINI row as a boss, and a NONE row must be neither.
        EXPECT_EQ(bool(sp.isMiniboss), r.role == MINI);
        EXPECT_EQ(bool(sp.isBoss), r.role == BOSS);
    }
}

TEST_F(CastleBuild, RosterByKindAndRange) {
    struct Kind { int kind, spawners, enemies, xMin, xMax; };
    // The enemies column sums the counts of a kind's spawners, so it can exceed the number of
    // spawners. Kind 2045 has 15 spawners but 23 enemies, because slots 17, 37, 38 and 39 release
    // 3, 2, 2 and 5.
    const Kind kinds[] = {
        {1001, 16, 16, 15490, 18530}, {2045, 15, 23, 22300, 27300}, {2030, 1, 1, 37801, 37801},
        {2020, 1, 1, 37721, 37721},   {1905, 9, 9, 65, 465},        {1960, 2, 2, 23445, 24706},
        {1810, 22, 26, 1280, 5900},   {1875, 8, 8, 1540, 5607},     {1575, 4, 4, 4617, 7278},
        {1900, 1, 1, 2860, 2860},     {1815, 1, 1, 6440, 6440},     {1920, 1, 1, 3440, 3440},
        {1915, 4, 4, 3980, 5160},     {1930, 1, 1, 11300, 11300},   {1691, 2, 2, 20386, 20902},
        {1835, 1, 1, 32333, 32333},   {1021, 2, 2, 32078, 32498},   {1004, 3, 3, 13690, 13798},
        {1162, 10, 10, 13108, 14258}, {1721, 1, 1, 32740, 32740},
    };
    int spawners = 0, enemies = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The range starts inside out, at values far beyond the stage's borders, so the first
        // spawner of the kind replaces both ends. A kind with no spawner keeps them and fails the
        // checks below.
        int n = 0, count = 0, lo = 1 << 30, hi = -(1 << 30);
        for (int s = 1; s <= 105; ++s) {
            const Spawner& sp = spawner[s];
            if (sp.kind != k.kind) continue;
            ++n;
            count += sp.initialCount;
            lo = std::min(lo, sp.x);
            hi = std::max(hi, sp.x);
            // Ours or given, every spawner keeps to its kind's picture and family.
            EXPECT_EQ(sp.wave, 0);
            EXPECT_EQ(sp.cooldown, 0);
            EXPECT_EQ(sp.mount, 0);
        }
        EXPECT_EQ(n, k.spawners);
        EXPECT_EQ(count, k.enemies);
        EXPECT_EQ(lo, k.xMin);
        EXPECT_EQ(hi, k.xMax);
        spawners += n;
        enemies += count;
    }
    // The kinds in the table differ, so no slot is counted twice. Reaching 105 over slots 1 to 105
    // therefore proves that none holds a kind the table lacks.
    EXPECT_EQ(spawners, 105);
    EXPECT_EQ(enemies, 117);
    // These are nine slots, as many as the roster has spawners of kind 1905, so the kind sits in
    // this block and nowhere else.
    for (int s = 20; s <= 28; ++s) EXPECT_EQ(spawner[s].kind, 1905) << s;
    for (int s : {74, 90, 93, 95}) EXPECT_NE(spawner[s].cameraOffsetX, 0) << s;
}

TEST_F(CastleBuild, CellsWherePaintsOverwriteEachOther) {
    // Points are picked on both sides of an overlap, with y growing upwards. At x 12620 the ladder
    // still shows at 2230 but the slab wins at 2250; in the pit x 29300 is covered while 29500
    // stays water. Painting in another order would change which kind survives.
    const TerrainCell cells[] = {
        {"climb zone of the first tower ladder over floor 2's slab", 12620, 2230, CELL_SOFTFLOOR},
        {"that slab's top row", 12620, 2250, CELL_SOLID},
        {"sludge under the middle pillar", 27100, 2600, CELL_DEEPWATER},
        {"the middle pillar above the sludge", 27100, 2700, CELL_SOLID},
        {"the left pillar down to the pool's floor", 26700, 2600, CELL_SOLID},
        {"pit water covered by the floor under the sludge", 29300, 2450, CELL_SOLID},
        {"pit water left open under the lift", 29500, 2450, CELL_DEEPWATER},
        {"the lift car's floor", 30000, 2830, CELL_SOLID},
        {"a sludge ladder", 26560, 2900, CELL_SOFTFLOOR},
        {"its cap", 26560, 3070, CELL_SOLID},
        {"the tower's ground-floor ladder", 14300, 1700, CELL_SOFTFLOOR},
        {"the ledge's top row over it", 14300, 1790, CELL_SOLID},
        {"the spawn point", 515, 250, CELL_EMPTY},
        {"the ground under it", 515, 230, CELL_SOLID},
        {"the throne room's floor", 37800, 4110, CELL_SOLID},
        {"the throne room's right wall", 38560, 4500, CELL_SOLID},
    };
    expectCells(cells);
}

TEST_F(CastleBuild, EveryBossSpawnIsOpenInsideItsArena) {
    struct Boss { int slot, arena; };
    // These ten slots are the rows with a MINI or BOSS role in the spawner table above; a new boss
    // has to be added in both places.
    const Boss bosses[] = {{76, 0}, {84, 2}, {85, 5}, {86, 5}, {87, 7}, {88, 7}, {89, 7}, {105, 7}, {18, 9}, {19, 9}};
    for (const Boss& b : bosses) {
        SCOPED_TRACE(b.slot);
        const Spawner& sp = spawner[b.slot];
        const BossArena& a = bossBorder[b.arena];
        EXPECT_TRUE(sp.isBoss || sp.isMiniboss);
        EXPECT_GT(sp.x, a.x);
        EXPECT_LT(sp.x, a.x + a.width);
        EXPECT_GT(sp.y, a.y);
        EXPECT_LT(sp.y, a.y + a.height);
        EXPECT_FALSE(getWall(sp.x, sp.y));
        EXPECT_FALSE(getWallChar(sp.x, sp.y)) << "released inside rock";
        // Being inside the rectangle is not enough: ground found at or below the arena's lower
        // edge would let the boss drop out of the room.
        EXPECT_GT(getGroundHeight(float(sp.x), float(sp.y)), a.y) << "a floor of the arena under it";
    }
}

// One boss spawner of the throne room is kept by difficulty; the one kept starts at its
// spawner's x, far past 16-bit coordinates.
TEST_F(CastleBuild, TheFinalBossIsKeptByDifficultyAtItsSpawnX) {
    // The loop overwrites the global difficulty, so the old value is kept for the last line to put
    // back.
    const int saved = difficulty;
    // The hero waits in the throne room, so the boss is in view.
    player->x = 37000;
    player->y = 4130;
    steps(30);
    struct Case { int difficulty, kept, gone; float x; };
    // Both coordinates exceed 32767, the largest signed 16-bit value: 37801 cut to 16 bits becomes
    // 37801 - 65536 = -27735. The two spawners stand 80 apart, so a tolerance of 20 also tells
    // which of them was kept.
    const Case cases[] = {{1, 19, 18, 37721}, {2, 18, 19, 37801}, {3, 18, 19, 37801}};
    int wave = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        difficulty = c.difficulty;
        ++wave;
        for (int slot : {18, 19}) {
            // The count is set again for each case, so both spawners have one enemy to release
            // whatever the previous case used up.
            spawner[slot].count = 1;
            triggerSpawner(slot, wave, spawner[slot].x, spawner[slot].y);
        }
        releaseRemovedObjs();
        // An object's name joins its slot and wave. Slot 18 is kept twice, and the rising wave
        // gives a18_2 and then a18_3, so the third case cannot find the boss of the second.
        const std::string kept = formatText("a%d_%d", c.kept, wave), gone = formatText("a%d_%d", c.gone, wave);
        Obj* boss = getObj(kept);
        ASSERT_TRUE(boss);
        EXPECT_FALSE(getObj(gone));
        EXPECT_TRUE(boss->isBoss);
        // Set-up may shift it a step; a coordinate cut to 16 bits would land it far away.
        EXPECT_NEAR(boss->x, c.x, 20);
        steps(2);
        // The pointer is fetched again because the steps may have removed the object; the
        // assertion also proves that the boss outlived them.
        boss = getObj(kept);
        ASSERT_TRUE(boss);
        EXPECT_NEAR(boss->x, c.x, 40);
        // The throne room's floor is solid at y 4110, so a boss that had fallen through it would
        // end up below this bound.
        EXPECT_GT(boss->y, 4100);
        removeObj(boss);
        releaseRemovedObjs();
    }
    difficulty = saved;
}

// The lift: the hero steps onto the car, the ride starts, the shaft's parts slide down past
// it, and the ride ends while the hero is still in the gallery, where arena 6 holds the view
// short of the ride's goal.
TEST_F(CastleBuild, TheLiftRidesAndArrivesInsideTheGallery) {
    // With the counts at zero the spawners have nothing left to release, so no enemy can push or
    // hurt the hero during the long ride.
    for (Spawner& sp : spawner) sp.count = 0;
    // The car's floor is solid at 30000, 2830, ten units below this point, so the hero lands on it
    // within a few steps.
    player->x = 30000;
    player->y = 2840;
    steps(2);
    ASSERT_EQ(currentBossBorder, 6);
    EXPECT_NEAR(cameraWidth, 1375, 1);
    int started = 0, middle = 0;
    // The test comes before the step, so a ride that began during the two steps above is noticed
    // as well. Once it is noticed, the loop's increment still runs one more step before the
    // condition ends it.
    for (int s = 0; s < 1500 && !started; ++s, steps(1))
        if (liftStartFrame > 0) started = frameCount;
    ASSERT_GT(started, 0) << "the ride starts with the hero on the car";
    EXPECT_TRUE(isAutoScroll);
    bool finished = false;
    for (int s = 0; s < 2000 && !finished; ++s) {
        steps(1);
        // The parts are sampled once, on the first step past 1000. With liftY at 1005 the front
        // part from y 3508 would stand at 2503, and the back part from 4571, moving at 0.8 of the
        // speed, at 3767.
        if (liftY > 1000 && !middle) {
            middle = liftY;
            EXPECT_EQ(tile[549].posY, float(tile[549].y - liftY));
            EXPECT_EQ(tile[546].posY, float(tile[546].y) - float(liftY) * 0.8f);
            EXPECT_EQ(tile[446].posY, float(tile[446].y)) << "the car stays where it is";
        }
        // A start frame of 0 also describes a lift that never moved, so the distance must be above
        // 0 to mean the ride is over.
        finished = liftStartFrame == 0 && liftY > 0;
    }
    ASSERT_TRUE(finished) << "liftY " << liftY << " target " << targetCameraX;
    EXPECT_TRUE(eng::logContains("finished"));
    EXPECT_GE(liftY, 3900);
    EXPECT_LT(player->x, bossBorder[6].x + bossBorder[6].width) << "arrived inside the gallery";
    EXPECT_EQ(currentBossBorder, 6);
    // The arena's right edge is 21919 + 8999 = 30918. Less a view 1375 wide, the camera's left
    // edge can reach about 29543, and 5 units of slack are allowed.
    EXPECT_LE(targetCameraX, bossBorder[6].x + bossBorder[6].width - cameraWidth + 5);
    // The view follows the hero again, and the ride never starts over.
    steps(2);
    EXPECT_FALSE(isAutoScroll);
    // The distance is remembered because liftY is not reset after the ride; a second ride would
    // change it or set the start frame again.
    int ridden = liftY;
    player->x = 29700;
    steps(120);
    EXPECT_EQ(liftStartFrame, 0);
    EXPECT_EQ(liftY, ridden);
}
