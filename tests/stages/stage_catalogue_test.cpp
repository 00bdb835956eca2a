/*
 * Checks stages built from record lists against tables of expected values, and the catalogue that
 * indexes those lists. The parameterised test looks up a stage, runs its records into the shared
 * tile, spawner, border and map state, and then filters each table by stage number to compare what
 * was built. The tests after it build several stages in a row, check the catalogue's totals, texts
 * and share of authored records without building anything, and confirm that a number without
 * records leaves the world empty.
 */
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/world_fixture.h"
#include "stages/stage_records.h"
#include "stage_expect.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cstring>
#include <iterator>

// Facts of the transcribed stages after their records ran.
namespace {
// One row per stage, compared with the globals after its records ran. The tile and spawner totals
// are checked against the catalogue's own numbers too, so a wrong figure there cannot hide a wrong
// build.
struct StageFacts {
    int stage, tilesHeld, spawners;
    int left, right, bottom, top, spawnX, spawnY;
    float sky, bg, front;
    int frontZ; // -1: no layer order record
};
// Some stages share their settings. Stages 6 and 15 differ here by a single tile, 59 against 60,
// and 18 and 20 not at all, so a change meant for one of a pair must not be copied blindly to the
// other.
const StageFacts stageFacts[] = {
    {4, 26, 0, 0, 1660, 0, 920, 250, 199, 0.1f, 0.3f, 1.0f, -1},
    {5, 56, 6, 0, 5000, 0, 960, 204, 241, 0.1f, 0.2f, 0.3f, 5},
    {6, 59, 1, 0, 3300, -7, 780, 219, 215, 0.03f, 0.15f, 0.4f, 5},
    {11, 30, 21, 0, 4475, 0, 2060, 1130, 561, 0.01f, 0.5f, 0.5f, -1},
    {15, 60, 1, 0, 3300, -7, 780, 219, 215, 0.03f, 0.15f, 0.4f, 5},
    {16, 12, 1, 0, 1340, -20, 780, 139, 139, 0.3f, 0.7f, 0.8f, 5},
    {17, 22, 1, 0, 1380, -20, 780, 139, 139, 0.1f, 0.25f, 0.5f, 5},
    {18, 35, 0, 0, 1759, -40, 800, 139, 139, 0.3f, 0.6f, 0.8f, -1},
    {19, 20, 0, 0, 1380, 0, 959, 139, 459, 0.25f, 0.7f, 1.1f, -1},
    {20, 35, 0, 0, 1759, -40, 800, 139, 139, 0.3f, 0.6f, 0.8f, -1},
    {31, 80, 0, 0, 2560, -20, 780, 139, 199, 0.1f, 0.7f, 0.8f, 5},
    {32, 20, 0, 0, 2300, -20, 780, 139, 199, 0.3f, 0.7f, 0.9f, 5},
    {33, 65, 0, 0, 2520, -20, 1340, 299, 319, 0.3f, 0.6f, 0.9f, 5},
    {34, 82, 1, 0, 2520, -20, 1340, 639, 219, 0.1f, 0.3f, 0.9f, 5},
};

// The skip marks apply to the last columns only: x and y are always compared, so -20 there is a
// real coordinate. For aiName null and an empty string differ, since the empty string demands that
// the name be empty. A negative z-order cannot be expected, because it would read as unchecked.
struct SlotFact {
    int stage, slot, kind, x, y;
    const char* image;
    const char* aiName; // null: not checked
    int z, param, delay, opacity; // -1: not checked
};
// The rows are samples, not whole stages. Some tell near twins apart: slot 10 has the same picture
// at 906, 428 in stages 18 and 20, but is a plain tile in the first and a lava ball in the second.
const SlotFact slotFacts[] = {
    {4, 0, TILEKIND_PLAIN, -20, 781, "bg4lockedbg.png", nullptr, -1, 0, -1, -1},
    {4, 19, TILEKIND_PLAIN, 1793, 246, "bg4lockedpost.png", nullptr, 100, 0, -1, -1},
    {4, 25, TILEKIND_EXIT, 60, 400, "arrow.png", "", 10, -1, 3, -1},
    {5, 2, TILEKIND_WATER, 2260, 338, "bg5water.png", "", 11, -1, -1, 178},
    {5, 21, TILEKIND_ANIMATED, 2582, 341, "bg5mac0.png", "bg5mac", 10, 5, 4, -1},
    {5, 34, TILEKIND_PLAIN, 730, 258, "bg2floortile.png", nullptr, 10, 0, -1, -1},
    {5, 46, TILEKIND_ANIMATED, 2528, 270, "bg5oar0.png", "bg5oar", 13, 5, 3, -1},
    {5, 47, TILEKIND_RAFT, 1463, 73, "bg5raft.png", "", 32, -1, -1, -1},
    {5, 52, TILEKIND_RAFT, 2990, 59, "bg5raft.png", "", 32, -1, -1, -1},
    {5, 53, TILEKIND_SHIP, 1233, 964, "bg5ship2.png", "", 9, -1, -1, -1},
    {5, 55, TILEKIND_FOG, 34, -72, "bg5fog.png", "", 40, -1, -1, -1},
    {6, 23, TILEKIND_ANIMATED, 2026, 404, "bg6pinwheel0.png", "bg6pinwheel", 10, 5, 3, -1},
    {6, 43, TILEKIND_PLAIN, 0, 226, "bg6floor.png", nullptr, 9, 0, -1, -1},
    {6, 45, TILEKIND_PLAIN, 753, 226, "bg6floor.png", nullptr, 9, 0, -1, -1},
    {6, 47, TILEKIND_PLAIN, 2254, 226, "bg6floor.png", nullptr, 9, 0, -1, -1},
    {6, 54, TILEKIND_EXIT, 40, 400, "arrow.png", "", 10, -1, -1, -1},
    {6, 58, TILEKIND_PLAIN, 2839, 413, "bg2barrel.png", nullptr, 8, -1, -1, -1},
    {11, 3, TILEKIND_PLAIN, 102, 1475, "bg11clouds2.png", nullptr, -1, -1, -1, 153},
    {11, 21, TILEKIND_PLAIN, 1070, 1145, "bg11owl.png", nullptr, 10, -1, -1, -1},
    {11, 22, TILEKIND_PLAIN, 3560, 816, "bg11tree.png", nullptr, 9, -1, -1, -1},
    {11, 25, TILEKIND_BREAKABLE_ANIM, 2647, 620, "bg1barrel.png", "", 11, 0, 3, -1},
    {11, 29, TILEKIND_BREAKABLE_ANIM, 4280, 380, "bg1barrel.png", "", 11, 0, 3, -1},
    {15, 45, TILEKIND_PLAIN, 753, 226, "bg6floor.png", nullptr, 9, 0, -1, -1},
    {15, 47, TILEKIND_PLAIN, 2254, 226, "bg6floor.png", nullptr, 9, -1, -1, -1},
    {15, 54, TILEKIND_EXIT, 40, 400, "arrow.png", "", -1, -1, -1, -1},
    {15, 59, TILEKIND_PLAIN, 1831, 822, "bg6light.png", nullptr, 50, 0, -1, -1},
    {16, 9, TILEKIND_ANIMATED, 1015, 483, "bg13smalltorch0.png", "bg13smalltorch", 11, 6, 3, -1},
    {16, 11, TILEKIND_PLAIN, 832, 514, "bg16torchglow.png", nullptr, 12, -1, -1, 178},
    {17, 11, TILEKIND_ANIMATED, 1138, 529, "bg13torch0.png", "bg13torch", 7, 6, 3, -1},
    {17, 21, TILEKIND_RAIN, -25, 354, "bg2white.png", "", 15, -1, -1, -1},
    {18, 7, TILEKIND_ANIMATED, 40, 792, "bg18lavafall0.png", "bg18lavafall", 7, 5, 3, -1},
    {18, 10, TILEKIND_PLAIN, 906, 428, "bg18ball.png", nullptr, 10, -1, -1, -1},
    {18, 28, TILEKIND_PLAIN, 1542, 155, "bg18floortile0.png", nullptr, 10, -1, -1, -1},
    {18, 34, TILEKIND_PLAIN, 1354, -10, "bg18frontrock.png", nullptr, 10, -1, -1, -1},
    {19, 13, TILEKIND_ANIMATED, 1026, 399, "bg19corpsetook0.png", "bg19corpsetook", 11, 2, 1, -1},
    {19, 14, TILEKIND_ANIMATED, 1275, 647, "bg1torch0.png", "bg1torch", 10, 6, 3, -1},
    {19, 16, TILEKIND_PLAIN, 1630, 1599, "bossazuronwalk0.png", nullptr, 10, -1, -1, -1},
    {19, 19, TILEKIND_PLAIN, -81, 439, "bg19fog.png", nullptr, 51, -1, -1, -1},
    {20, 4, TILEKIND_LAVA, 1249, 407, "bg18lava1.png", "", 5, -1, -1, -1},
    {20, 10, TILEKIND_LAVABALL, 906, 428, "bg18ball.png", "", 10, -1, -1, -1},
    {20, 17, TILEKIND_LAVABALL, 635, 514, "bg18ball.png", "", 10, -1, -1, -1},
    {20, 29, TILEKIND_LAVAFALL, 0, 64, "bg18lava0.png", "bg18lava", 9, -1, -1, -1},
    {20, 33, TILEKIND_LAVAFALL, 1249, 64, "bg18lava0.png", "bg18lava", 9, -1, -1, -1},
    {20, 34, TILEKIND_PLAIN, 1354, -10, "bg18frontrock.png", nullptr, 10, -1, -1, -1},
    {31, 4, TILEKIND_PLAIN, 640, 450, "bg1light.png", nullptr, -1, -1, -1, 127},
    {31, 5, TILEKIND_ANIMATED, 642, 495, "bg1torch0.png", "bg1torch", -1, 6, 3, 178},
    {31, 7, TILEKIND_ANIMATED, 872, 417, "bg1torch0.png", "bg1torch", -1, 6, 3, 255},
    {31, 9, TILEKIND_PLAIN, 1980, 620, "bg1lightgreen.png", nullptr, -1, -1, -1, 127},
    {31, 10, TILEKIND_ANIMATED, 1990, 649, "bg1torch0.png", "bg1torch", -1, 6, 3, 178},
    {31, 11, TILEKIND_PLAIN, 1636, 489, "bg1light.png", nullptr, -1, -1, -1, 153},
    {31, 12, TILEKIND_ANIMATED, 1634, 508, "bg1torch0.png", "bg1torch", -1, 6, 3, 178},
    {31, 14, TILEKIND_PLAIN, 580, 430, "bg31bvulcrux.png", nullptr, 7, -1, -1, -1},
    {31, 26, TILEKIND_PLAIN, -278, 661, "bg1bar.png", nullptr, -1, -1, -1, -1},
    {31, 33, TILEKIND_ANIMATED, 2526, 482, "bg1torch0.png", "bg1torch", -1, 6, 3, 255},
    {31, 63, TILEKIND_ANIMATED, 960, 482, "bg1torch0.png", "bg1torch", -1, 6, 3, 255},
    {31, 78, TILEKIND_ANIMATED, 1920, 486, "bg1torch0.png", "bg1torch", -1, 6, 3, 255},
    {32, 4, TILEKIND_ANIMATED, 1129, 427, "bg32wormulon0.png", "bg32wormulon", -1, 4, 2, -1},
    {32, 9, TILEKIND_PLAIN, 1194, 816, "bg5shipnet.png", nullptr, 9, -1, -1, -1},
    {32, 16, TILEKIND_WATER, -6, 76, "bg5water.png", "", 9, -1, -1, -1},
    {32, 17, TILEKIND_WATER, 1667, 76, "bg5water.png", "", 9, -1, -1, -1},
    {32, 19, TILEKIND_PLAIN, 1044, 190, "bg32fog.png", nullptr, 51, -1, -1, -1},
    {33, 6, TILEKIND_PLAIN, -105, 1309, "bg2bgleaves.png", nullptr, 11, -1, -1, -1},
    {33, 24, TILEKIND_ANIMATED, 1139, 1099, "bg2firepit0.png", "bg2firepit", -1, 6, 3, -1},
    {34, 3, TILEKIND_PLAIN, 2602, -118, "bg3fog.png", nullptr, -1, -1, -1, -1},
    {34, 5, TILEKIND_ANIMATED, 2348, 595, "bg2torch0.png", "bg2torch", 9, 6, 3, -1},
    {34, 14, TILEKIND_ANIMATED, 175, 595, "bg2torch0.png", "bg2torch", 9, 6, 3, -1},
};

struct SpawnerFact {
    int stage, slot, kind, x, y, offset, count, angle;
    bool boss, miniboss;
    int mount, entryState;
    const char* aiName;
    // A row that stops before this column expects 15; the ghost spawner of stage 34 is the one
    // that spells out its own value, 90.
    int interval = 15;
};
const SpawnerFact spawnerFacts[] = {
    {5, 1, 1001, 4270, 483, 1100, 1, 0, false, false, 1, 0, "enemytook"},
    {5, 2, 1001, 3954, 378, 1400, 2, 0, false, false, 0, 0, "enemytook"},
    {5, 3, 1001, 3340, 400, 10, 2, 0, false, false, 0, 0, "enemytook"},
    {5, 4, 1575, 4360, 489, 0, 1, 0, false, false, 0, 0, "enemybollerks"},
    {5, 5, 1584, 4720, 486, 900, 1, 0, true, false, 0, 0, "bossmessenger"},
    {5, 6, 1575, 3258, 410, 0, 1, 0, false, false, 0, 0, "enemybollerks"},
    {6, 1, 1681, 2642, 218, 0, 1, 0, false, false, 0, 0, "bg6decoy"},
    {11, 1, 1575, 1965, 747, 0, 1, 0, false, false, 0, 1935, "enemybollerks"},
    {11, 4, 1920, 2432, 632, 900, 1, 0, false, true, 0, 1729, "bossabigail"},
    {11, 5, 1930, 4140, 300, 0, 1, 0, true, false, 0, 0, "bossbuldur"},
    {11, 9, 1569, 804, 788, 10, 2, 0, false, false, 0, 1105, "enemymack"},
    {11, 12, 1915, 2180, 1120, 0, 1, -135, false, false, 0, 0, "enemyhunter"},
    {11, 13, 1915, 1264, 1080, 10, 1, 127, false, false, 0, 0, "enemyhunter"},
    {11, 17, 1815, 1428, 612, 550, 1, 0, false, false, 0, 1729, "enemyzambarbone"},
    {11, 21, 1915, 2580, 980, 0, 1, -135, false, false, 0, 0, "enemyhunter"},
    {15, 1, 1681, 2642, 218, 0, 1, 0, false, false, 0, 0, "bg6decoy"},
    {16, 1, 2110, 1048, 148, 1048, 1, 0, true, false, 0, 0, "char6"},
    {17, 1, 2080, 1110, 149, 0, 1, 0, true, false, 0, 0, "bossstraxarr"},
    {34, 1, 2045, 1080, 1040, 0, 4, 90, false, false, 0, 2047, "enemyghost", 90},
};

struct CellFact {
    int stage, x, y, kind;
};
// Many points come in pairs on either side of an edge: in stage 4 the cell at 1605, 735 is solid
// and the one at 745 empty, so the top of that wall lies between them. Cells may be painted past
// the borders, as at x 1990 in stage 4, whose right border is 1660.
const CellFact cellFacts[] = {
    {4, 5, 145, CELL_SOLID},       {4, 1990, 195, CELL_SOLID},      {4, 2005, 145, CELL_EMPTY},
    {4, 5, 300, CELL_EMPTY},       {4, 1605, 735, CELL_SOLID},      {4, 1605, 745, CELL_EMPTY},
    {5, 5, 185, CELL_PLATFORM},    {5, 1855, 235, CELL_PLATFORM},   {5, 1865, 235, CELL_EMPTY},
    {5, 2065, 205, CELL_PLATFORM}, {5, 2705, 255, CELL_PLATFORM},   {5, 3790, 85, CELL_SOLID},
    {5, 3790, 65, CELL_DEEPWATER}, {5, 4925, 5, CELL_DEEPWATER},    {5, 4925, 1275, CELL_SOLID},
    {5, 1645, 5, CELL_DEEPWATER},  {5, 1635, 5, CELL_EMPTY},        {6, 5, 165, CELL_SOLID},
    {6, 3235, 215, CELL_SOLID},    {6, 3245, 975, CELL_SOLID},      {6, 3245, 985, CELL_EMPTY},
    {6, 1000, 225, CELL_EMPTY},    {11, 5, 5, CELL_DEEPWATER},      {11, 965, 405, CELL_SOLID},
    {11, 3275, 405, CELL_SOLID},   {11, 1535, 605, CELL_EMPTY},     {11, 3035, 615, CELL_SOLID},
    {11, 4470, 1035, CELL_SOLID},  {11, 2605, 395, CELL_SOLID},     {11, 2595, 395, CELL_EMPTY},
    {11, 2650, 625, CELL_BREAKABLE}, {11, 4285, 265, CELL_BREAKABLE}, {15, 5, 165, CELL_SOLID},
    {15, 3295, 975, CELL_SOLID},   {16, 5, 85, CELL_SOLID},         {16, 1335, 955, CELL_SOLID},
    {16, 1345, 85, CELL_EMPTY},    {17, 1375, 955, CELL_SOLID},     {18, 1755, 955, CELL_SOLID},
    {19, 295, 455, CELL_SOLID},    {19, 305, 235, CELL_SOLID},      {19, 305, 245, CELL_EMPTY},
    {19, 1335, 475, CELL_SOLID},   {19, 545, 595, CELL_SOLID},      {19, 1395, 955, CELL_SOLID},
    {19, 5, 175, CELL_EMPTY},      {20, 1755, 955, CELL_SOLID},     {20, 45, 145, CELL_EMPTY},
    {31, 5, 195, CELL_SOLID},      {31, 2595, 975, CELL_SOLID},     {31, 2645, 195, CELL_EMPTY},
    {31, 1200, 205, CELL_EMPTY},   {32, 2085, 255, CELL_EMPTY},     {32, 2075, 255, CELL_SOLID},
    {32, 2305, 975, CELL_SOLID},   {32, 700, 155, CELL_SOLID},      {32, 700, 165, CELL_EMPTY},
    {33, 1260, 5, CELL_EMPTY},     {33, 1145, 100, CELL_EMPTY},     {33, 1135, 100, CELL_SOLID},
    {33, 1385, 100, CELL_SOLID},   {33, 1260, 915, CELL_SOLID},     {33, 165, 715, CELL_SOLID},
    {33, 2335, 715, CELL_SOLID},   {33, 60, 455, CELL_SOLID},       {33, 300, 305, CELL_SOLID},
    {34, 1260, 215, CELL_SOLID},   {34, 1260, 695, CELL_SOLID},     {34, 1260, 1235, CELL_SOLID},
    {34, 1260, 705, CELL_EMPTY},   {34, 350, 1150, CELL_SOLID},     {34, 2170, 1150, CELL_SOLID},
};

// WithParamInterface adds the stage number to the World fixture instead of replacing it, so
// GetParam works beside World's own set-up.
class StageBuild : public World, public ::testing::WithParamInterface<int> {};
} // namespace

// The catalogue entry is checked before the build because the later comparisons read from it; a
// missing entry or list ends the test at once. Tables are searched from end to end, so their rows
// need no particular order.
TEST_P(StageBuild, RecordsGiveTheStageAsTheCatalogueHasIt) {
    const int stage = GetParam();
    const StageInfo* info = findStage(stage);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->list);
    // The size of the list and the number written in the catalogue are separate values, so a
    // record added to a list without raising that number fails here.
    EXPECT_EQ(info->listSize, info->records);
    buildStageRecords(stage);
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";

    int tilesHeld = 0, spawners = 0;
    // A slot counts as held once its kind is no longer FREE, and a spawner counts as used when it
    // still has something to release, so a spawner record with a count of zero would not be
    // included.
    for (const StageTile& t : tile) tilesHeld += t.kind != TILEKIND_FREE;
    for (const Spawner& s : spawner) spawners += s.count > 0;
    EXPECT_EQ(tilesHeld, info->tileSlots);
    EXPECT_EQ(spawners, info->spawners);
    // Spawner slots are handed out from 1, so slot 0 must stay empty; a record that landed there
    // would otherwise be included in the total above.
    EXPECT_EQ(spawner[0].count, 0);

    for (const StageFacts& f : stageFacts) {
        if (f.stage != stage) continue;
        EXPECT_EQ(tilesHeld, f.tilesHeld);
        EXPECT_EQ(spawners, f.spawners);
        EXPECT_EQ(borderLeft, f.left);
        EXPECT_EQ(borderRight, f.right);
        EXPECT_EQ(borderBottom, f.bottom);
        EXPECT_EQ(borderTop, f.top);
        EXPECT_EQ(spawnPlayerX, f.spawnX);
        EXPECT_EQ(spawnPlayerY, f.spawnY);
        EXPECT_EQ(speedRatioSky, f.sky);
        EXPECT_EQ(speedRatioBG, f.bg);
        EXPECT_EQ(speedRatioFront, f.front);
        // The braces keep the if and else inside the gtest macro apart from this condition. Stages
        // marked -1, such as 4 and 11, skip the check.
        if (f.frontZ >= 0) { EXPECT_EQ(layerFront->getZOrder(), f.frontZ); }
    }
    for (const SlotFact& f : slotFacts) {
        if (f.stage != stage) continue;
        const StageTile& t = tile[f.slot];
        SCOPED_TRACE(testing::Message() << "slot " << f.slot);
        EXPECT_EQ(t.kind, f.kind);
        EXPECT_EQ(t.x, f.x);
        EXPECT_EQ(t.y, f.y);
        // The lines below read through the sprite, so a missing one has to stop the test. An
        // ASSERT leaves the whole test body, which means the remaining slots, spawners and cells
        // of this stage go unchecked in that run.
        ASSERT_TRUE(t.sprite);
        EXPECT_EQ(t.sprite->getTextureName(), f.image);
        if (f.aiName) { EXPECT_EQ(t.aiName, f.aiName); }
        if (f.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), f.z); }
        if (f.param >= 0) { EXPECT_EQ(t.param, f.param); }
        if (f.delay >= 0) { EXPECT_EQ(t.delay, f.delay); }
        if (f.opacity >= 0) { EXPECT_EQ(t.sprite->getOpacity(), f.opacity); }
    }
    for (const SpawnerFact& f : spawnerFacts) {
        if (f.stage != stage) continue;
        const Spawner& s = spawner[f.slot];
        SCOPED_TRACE(testing::Message() << "spawner " << f.slot);
        EXPECT_EQ(s.kind, f.kind);
        EXPECT_EQ(s.x, f.x);
        EXPECT_EQ(s.y, f.y);
        EXPECT_EQ(s.cameraOffsetX, f.offset);
        EXPECT_EQ(s.count, f.count);
        EXPECT_EQ(s.angle, f.angle);
        // The flags are turned into bool first, so whatever type the spawner stores them in, the
        // comparison is between true and false.
        EXPECT_EQ(bool(s.isBoss), f.boss);
        EXPECT_EQ(bool(s.isMiniboss), f.miniboss);
        EXPECT_EQ(s.mount, f.mount);
        EXPECT_EQ(s.entryState, f.entryState);
        EXPECT_EQ(s.interval, f.interval);
        EXPECT_EQ(s.aiName, f.aiName);
    }
    // getMap takes a position in the stage, not a cell index. The position is added to the message
    // because a failing kind alone would not tell which row it came from.
    for (const CellFact& f : cellFacts)
        if (f.stage == stage) { EXPECT_EQ(getMap(f.x, f.y), f.kind) << f.x << "," << f.y; }
}

// This list decides which rows are used at all: a row for a stage not named here is never reached
// and raises no failure. A stage named here without rows still gets the catalogue checks.
INSTANTIATE_TEST_SUITE_P(Transcribed, StageBuild, ::testing::Values(4, 5, 6, 11, 15, 16, 17, 18, 19, 20, 31, 32,
                                                                                 33, 34));

TEST_F(World, ZoomRegionsAndArenasOfTheTranscribedStages) {
    buildStageRecords(5);
    // The stages are built one after another in the same World, so a region or arena left over
    // from stage 5 would fail the later checks on index 0.
    expectZoom(zoom[0], 3020, -348, 2106, 1469, 0.9f);
    expectArena(bossBorder[0], 3740, -8, 1261, 1039);
    buildStageRecords(11);
    expectZoom(zoom[0], -20, -80, 4507, 1425, 0.85f);
    // This region lies wholly inside the one before it: it spans x 3086 to 4483 within -20 to 4487
    // and ends at y 1004, below 1345. The two therefore overlap with different scales.
    expectZoom(zoom[1], 3086, -80, 1397, 1084, 0.7f);
    buildStageRecords(20);
    // The arena ends at 1760, one unit past the stage's right border of 1759.
    expectArena(bossBorder[0], 0, -36, 1760, 823);
}

TEST(StageCatalogue, IndexHoldsTheTwentyFourStages) {
    EXPECT_EQ(stageCatalogueSize, 24);
    int records = 0;
    for (int i = 0; i < stageCatalogueSize; i++) records += stageCatalogue[i].records;
    // The sum covers the lists that have no row below, so records added to or lost from any stage
    // show up here, unless two changes cancel out.
    EXPECT_EQ(records, 10046);
    // The names may be null, and null is not the same as empty: stage 4 has no short name but an
    // empty description. The counts for stage 14 are the 553 tiles and 105 spawners that the
    // castle's own tests expect.
    struct { int id; const char* name; const char* shortName; const char* desc; int records, tiles, spawners; } rows[] = {
        {1, "Drunken Prawn pub", "Tavern", "Get the Talisman out of here!", 429, 280, 18},
        {4, "Porkers Pier", nullptr, "", 40, 26, 0},
        {9, "Forest of the smell of fear", "Forest", "Saving Blossom again!", 1397, 779, 101},
        {14, "Castle Gloomkeep", "Castle", "crash the castle of Gloomkeep!", 1173, 553, 105},
        {20, "Boss V Boss", nullptr, nullptr, 61, 35, 0},
        {34, nullptr, nullptr, nullptr, 149, 82, 1},
    };
    for (const auto& r : rows) {
        const StageInfo* s = findStage(r.id);
        ASSERT_TRUE(s) << r.id;
        // Equal pointers come first, which accepts two nulls. The check of both pointers then
        // keeps strcmp away from a single null, so null against an empty string counts as
        // different.
        auto same = [](const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); };
        EXPECT_TRUE(same(s->mapName, r.name)) << r.id;
        EXPECT_TRUE(same(s->mapNameShort, r.shortName)) << r.id;
        EXPECT_TRUE(same(s->mapDescriptionShort, r.desc)) << r.id;
        EXPECT_EQ(s->records, r.records);
        EXPECT_EQ(s->tileSlots, r.tiles);
        EXPECT_EQ(s->spawners, r.spawners);
    }
    // Absent numbers must give null, whether they fall below the range, above it or in a gap: 21
    // and 25 lie between stages that exist.
    for (int id : {0, 21, 25, 30, 35, 110, -1}) EXPECT_FALSE(findStage(id)) << id;
}

// The stages whose every record is given hold none of ours; in every other list the given
// records (settings, named tiles, spawners, paints) stand beside the level data we laid out.
TEST(StageCatalogue, StagesGivenWholeHoldNoRecordOfOurs) {
    // Stages 31, 33 and 34 are built by the parameterised test as well but are left out here,
    // since their lists hold authored records beside the given ones.
    const int givenWhole[] = {4, 5, 6, 11, 15, 16, 17, 18, 19, 20, 32};
    for (int i = 0; i < stageCatalogueSize; i++) {
        const StageInfo& s = stageCatalogue[i];
        SCOPED_TRACE(s.id);
        ASSERT_TRUE(s.list);
        EXPECT_EQ(s.listSize, s.records);
        if (std::find(std::begin(givenWhole), std::end(givenWhole), s.id) != std::end(givenWhole)) {
            EXPECT_EQ(s.authoredRecords, 0);
        } else {
            EXPECT_GT(s.authoredRecords, 0);
            // With both bounds strict, a mixed list needs at least one authored and one given
            // record. A stage whose given records were all marked as authored by mistake would
            // fail here.
            EXPECT_LT(s.authoredRecords, s.listSize);
        }
    }
}

// The cave hall's given records: seven settings and the layer order, the four front tiles, the
// two torches with their four animations and two re-orders, the ghost spawner's three
// settings and five paints. The spawner itself is ours for its camera offset.
TEST(StageCatalogue, CaveHallHoldsItsGivenRecordsUnmarked) {
    const StageInfo* s = findStage(34);
    ASSERT_TRUE(s);
    // The given records are what remains after the authored ones, and the terms follow the groups
    // named above, with 8 being seven settings and the layer order. They add up to 28, so of the
    // stage's 149 records 121 are authored.
    EXPECT_EQ(s->listSize - s->authoredRecords, 8 + 4 + 2 + 4 + 2 + 3 + 5);
}

TEST_F(World, StageWithoutRecordsBuildsNothing) {
    // The three numbers run one after another with no check between them, so the expectations
    // below cover their combined effect.
    for (int id : {29, 25, -3}) buildStageRecords(id);
    EXPECT_EQ(findFreeTileSlot(), 0);
    // An empty world offers tile slot 0 but spawner slot 1, because spawner 0 is never handed out.
    EXPECT_EQ(findFreeSpawnerSlot(), 1);
    // No stage in the facts table starts the hero at 400, so running one of their lists by mistake
    // would change this value.
    EXPECT_EQ(spawnPlayerX, 400);
    EXPECT_EQ(layerMain->getChildrenCount(), 0u);
}
