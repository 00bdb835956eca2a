// Stage 10, the prison run, as its build leaves it: the record list in its order, slots,
// zoom, borders and layers, the named tiles, every spawner with the allies and the boss,
// the cells of its ground, storeys and walkways; then the run itself: the start on the
// camp's ground, the allies released at once, the camera scrolling on by itself from
// x 1500 with the hero held in view, ground all the way to EG 209K, who stands free.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "stage_expect.h"
#include "stages/stage_records.h"
#include <map>

class PrisonBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        buildStage(game, 10);
    }
};

TEST_F(PrisonBuild, RecordsInTheirOrder) {
    const StageInfo* info = findStage(10);
    ASSERT_TRUE(info && info->list);
    ASSERT_EQ(info->listSize, 630);
    EXPECT_EQ(info->records, 630);
    EXPECT_STREQ(info->mapName, "Butterfield Prison");
    EXPECT_STREQ(info->mapNameShort, "Prison");
    EXPECT_STREQ(info->mapDescriptionShort, "Breaking out with Princess Snowflake!");
    const int perKind[REC_KIND_COUNT] = {19, 1, 183, 122, 32, 52, 18, 8, 64, 3, 128};
    int counts[REC_KIND_COUNT] = {};
    for (int i = 0; i < info->listSize; ++i) counts[info->list[i].kind]++;
    for (int k = 0; k < REC_KIND_COUNT; ++k) EXPECT_EQ(counts[k], perKind[k]) << k;
    // Records are numbered from 1 as the list runs.
    auto kindOf = [&](int record) { return info->list[record - 1].kind; };
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(kindOf(r), REC_SETTING) << r;
    EXPECT_EQ(kindOf(11), REC_LAYER_ORDER);
    for (int r = 12; r <= 20; ++r) EXPECT_EQ(kindOf(r), REC_SETTING) << r;
    EXPECT_EQ(kindOf(21), REC_PLAIN_TILE);
    EXPECT_EQ(kindOf(58), REC_PLAIN_TILE);
    for (int r = 434; r <= 563; ++r) {
        bool pair = r == 552 || r == 553;
        EXPECT_EQ(kindOf(r), pair ? REC_SPAWNER : REC_MAP_PAINT) << r;
    }
    EXPECT_EQ(kindOf(564), REC_SPAWNER);
    for (int r : {588, 602, 621}) EXPECT_EQ(kindOf(r), REC_SPAWNER_SETTING) << r;
    EXPECT_EQ(kindOf(622), REC_AI_TILE);
    EXPECT_EQ(kindOf(629), REC_SPAWNER);
    EXPECT_EQ(kindOf(630), REC_AI_TILE);
    EXPECT_EQ(info->list[621].x, 12740);
    EXPECT_EQ(info->list[629].x, 9300);
}

TEST_F(PrisonBuild, SlotsZoomBordersAndLayers) {
    expectSlotsHeld(337, 64);
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    expectZoom(zoom[0], -89, -77, 15331, 2307, 0.7f);
    expectZoom(zoom[1], 5619, -100, 7660, 2429, 0.6f);
    for (int i = 2; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    for (int i = 0; i < MAX_BOSS_BORDERS; ++i) {
        EXPECT_EQ(bossBorder[i].x, -1000) << i;
        EXPECT_EQ(bossBorder[i].width, 0) << i;
    }
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_GT(layerFront->getZOrder(), layerBG->getZOrder());
    EXPECT_LT(layerFront->getZOrder(), layerMain->getZOrder());
    EXPECT_EQ(borderLeft, 0);
    EXPECT_EQ(borderRight, 14900);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 1799);
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.3f);
    EXPECT_EQ(speedRatioFront, 0.6f);
    EXPECT_EQ(spawnPlayerX, 517);
    EXPECT_EQ(spawnPlayerY, 179);
}

TEST_F(PrisonBuild, NamedTiles) {
    eng::Node *M = layerMain, *F = layerFront;
    enum { A = TILEKIND_ANIMATED, L = TILEKIND_BREAKABLE_LIGHT, C = TILEKIND_CHECKPOINT, P = TILEKIND_PLAIN };
    const NamedTile named[] = {
        {0, P, 1331, 1331, "bg10bg.png", "", 0, 0, -1, layerSky},
        {1, P, 1328, 1330, "bg10bg.png", "", 0, 0, -1, layerSky},
        {2, P, -17, 618, "bg10tree1.png", "", 0, 0, -1, layerBG},
        {10, P, 1427, 579, "bg10tree1.png", "", 0, 0, -1, layerBG},
        {22, P, 746, 568, "bg9fog0.png", "", 0, 0, 100, F},
        {23, P, 10889, 268, "bg10wall2.png", "", 0, 0, 9, F},
        {27, P, 5965, 301, "bg10wall2.png", "", 0, 0, 9, F},
        {28, P, 12119, 331, "bg10wall2.png", "", 0, 0, 9, F},
        {46, A, 6720, 1604, "bg10fire0.png", "bg10fire", 6, 3, 5, M},
        {47, A, 6174, 1612, "bg10fire0.png", "bg10fire", 6, 3, 5, M},
        {48, A, 10851, 1011, "bg2torch0.png", "bg2torch", 6, 3, 9, M},
        {56, A, 9623, 697, "bg2torch0.png", "bg2torch", 6, 3, 9, M},
        {110, A, 5936, 857, "bg10fire0.png", "bg10fire", 6, 3, 10, M},
        {120, A, 3678, 878, "bg10fire0.png", "bg10fire", 6, 3, 10, M},
        {121, A, 2885, 904, "bg10fire0.png", "bg10fire", 6, 3, 10, M},
        {123, A, 5036, 814, "bg10fire0.png", "bg10fire", 6, 3, 5, M},
        {125, A, 4470, 1135, "bg10fire0.png", "bg10fire", 6, 3, 5, M},
        {127, A, 5252, 730, "bg2torch0.png", "bg2torch", 6, 3, 9, M},
        {179, A, 2578, 796, "bg10fire0.png", "bg10fire", 6, 3, 10, M},
        {182, A, 1906, 737, "bg10fire0.png", "bg10fire", 6, 3, 10, M},
        {197, A, 723, 360, "bg2firepit0.png", "bg2firepit", 6, 3, -1, M},
        {294, A, 5919, 1183, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {295, A, 7410, 1175, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {296, A, 6142, 835, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {297, A, 7075, 834, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {298, A, 8549, 1536, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {299, A, 8555, 1180, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {300, A, 8551, 812, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {304, A, 10149, 309, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {306, A, 11014, 357, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {307, A, 11842, 272, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {308, A, 12691, 260, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {322, L, 7700, 1340, "bg1plant.png", "", 0, 3, 11, M},
        {329, A, 5202, 1263, "bg10fire0.png", "bg10fire", 6, 3, 5, M},
        {330, A, 14763, 785, "princess3_0.png", "princess3_", 2, 90, 51, M},
        {332, L, 8440, 980, "bg1plant.png", "", 0, 3, 11, M},
        {333, L, 8620, 980, "bg1plant.png", "", 0, 3, 11, M},
        {334, L, 8360, 980, "bg1plant.png", "", 0, 3, 11, M},
        {335, C, 12740, 480, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {336, C, 9300, 580, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
    };
    expectNamedTiles(named);
    // The AI tiles are all of the table: no other slot has a behaviour.
    int aiTiles = 0, animated = 0;
    for (int i = 0; i < 337; ++i) {
        aiTiles += tile[i].kind != TILEKIND_PLAIN;
        animated += tile[i].kind == TILEKIND_ANIMATED;
    }
    EXPECT_EQ(aiTiles, 32);
    EXPECT_EQ(animated, 26);
    // Snowflake tilted and mirrored; the left sky mirrored; the fog and the sheets see-through.
    EXPECT_FLOAT_EQ(tile[330].sprite->getRotation(), -26.08f);
    EXPECT_FLOAT_EQ(tile[330].sprite->getScaleX(), -2.194f);
    EXPECT_FLOAT_EQ(tile[0].sprite->getScaleX(), -2.4205f);
    EXPECT_FLOAT_EQ(tile[335].sprite->getAnchorPoint().y, 0.047687862f);
    std::map<int, int> opacities;
    for (int i = 0; i < 337; ++i)
        if (tile[i].sprite->getOpacity() != 255) opacities[tile[i].sprite->getOpacity()]++;
    EXPECT_EQ(opacities, (std::map<int, int>{{127, 4}, {76, 3}, {50, 1}}));
    EXPECT_EQ(tile[22].sprite->getOpacity(), 127);
    // The middle distance holds slots 11 to 36; the main layer everything after.
    for (int i = 11; i <= 36; ++i) EXPECT_EQ(tile[i].sprite->getParent(), F) << i;
    for (int i = 37; i < 337; ++i) EXPECT_EQ(tile[i].sprite->getParent(), M) << i;
}

TEST_F(PrisonBuild, EverySpawner) {
    enum { PAWN = 1875, GARY = 1880, VIV = 1885, BILD = 1890, BUU = 1900, ALLY = 1905, EG = 1851 };
    // The roster by kind: spawners, enemies, x range, scale, slots.
    struct Roster { int kind; const char* aiName; int spawners, total, xMin, xMax; std::vector<int> slots; };
    const Roster roster[] = {
        {PAWN, "enemypawn", 32, 36, 1280, 12140, {1, 2, 3, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                  28, 29, 30, 31, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60}},
        {ALLY, "ally2", 14, 14, 65, 12183, {4, 5, 6, 7, 8, 23, 24, 32, 33, 34, 44, 45, 46, 47}},
        {BUU, "enemybuugul", 4, 4, 3542, 12045, {11, 43, 61, 62}},
        {VIV, "enemyvivibear", 6, 6, 7971, 12022, {25, 35, 36, 37, 38, 64}},
        {BILD, "enemybild", 3, 3, 6757, 11760, {26, 42, 57}},
        {GARY, "enemygaryboy", 4, 4, 8063, 10158, {27, 40, 41, 63}},
        {EG, "bosseg209", 1, 1, 14888, 14888, {39}},
    };
    std::map<int, int> pawnOffsets;
    for (const Roster& r : roster) {
        SCOPED_TRACE(r.aiName);
        int total = 0, xMin = 1 << 30, xMax = -(1 << 30);
        for (int s : r.slots) {
            const Spawner& sp = spawner[s];
            EXPECT_EQ(sp.kind, r.kind) << s;
            EXPECT_EQ(sp.aiName, r.aiName) << s;
            EXPECT_EQ(sp.image, std::string(r.aiName) + "walk0.png") << s;
            EXPECT_EQ(sp.angle, 0) << s;
            EXPECT_EQ(sp.interval, 15) << s;
            EXPECT_EQ(sp.cooldown, 0) << s;
            EXPECT_EQ(sp.mount, 0) << s;
            EXPECT_FALSE(sp.fixedPosition) << s;
            EXPECT_FALSE(sp.isMiniboss) << s;
            EXPECT_EQ(bool(sp.isBoss), r.kind == EG) << s;
            EXPECT_EQ(sp.entryState, s == 26 || s == 57 ? 1891 : 0) << s;
            total += sp.initialCount;
            xMin = std::min(xMin, sp.x);
            xMax = std::max(xMax, sp.x);
            if (r.kind == PAWN) pawnOffsets[sp.cameraOffsetX]++;
        }
        EXPECT_EQ(int(r.slots.size()), r.spawners);
        EXPECT_EQ(total, r.total);
        EXPECT_EQ(xMin, r.xMin);
        EXPECT_EQ(xMax, r.xMax);
    }
    EXPECT_EQ(pawnOffsets, (std::map<int, int>{{10, 7}, {1300, 12}, {1700, 13}}));
    // In full: the spawners with a setting, a pair, or an odd scale.
    const SpawnerPlace given[] = {
        {PAWN, 3360, 640, 10, 2, 0, 2},        {PAWN, 1280, 480, 10, 2, 0, 2},
        {PAWN, 6036, 980, 10, 2, 0, 2},        {BILD, 6757, 631, 1200, 1, 0, 2.2000122f},
        {PAWN, 7785, 1345, 10, 2, 0, 2},       {EG, 14888, 410, 0, 1, 0, 2.5f},
        {BILD, 11760, 892, 0, 1, 0, 2.2000122f}, {ALLY, 9780, 231, 10, 1, 0, 1},
        {BILD, 8274, 1371, 1300, 1, 0, 2.2000122f},
    };
    const int givenSlots[] = {1, 2, 16, 26, 30, 39, 42, 44, 57};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(givenSlots[i]);
        expectSpawnerPlace(spawner[givenSlots[i]], given[i]);
    }
    struct Ally { int slot, x, y, offset; };
    const Ally allies[] = {{4, 65, 185, 0},     {5, 127, 185, 0},    {6, 189, 185, 0},     {7, 237, 185, 0},
                           {8, 285, 185, 0},    {23, 4327, 560, 10}, {24, 4420, 960, 10},  {32, 7082, 620, 10},
                           {33, 7040, 1340, 10}, {34, 7147, 980, 10}, {44, 9780, 231, 10}, {45, 9640, 1340, 10},
                           {46, 12183, 940, 10}, {47, 12173, 505, 10}};
    for (const Ally& a : allies) {
        SCOPED_TRACE(a.slot);
        expectSpawnerPlace(spawner[a.slot], {ALLY, a.x, a.y, a.offset, 1, 0, a.slot == 44 ? 1.0f : 1.0999756f});
    }
    // Only the boss carries the boss setting.
    int bosses = 0;
    for (const Spawner& sp : spawner) bosses += sp.count > 0 && sp.isBoss;
    EXPECT_EQ(bosses, 1);
}

TEST_F(PrisonBuild, TerrainCells) {
    const TerrainCell cells[] = {
        {"camp ground", 500, 170, CELL_SOLID},
        {"above the camp", 500, 190, CELL_EMPTY},
        {"top of the first slope", 1770, 450, CELL_SOLID},
        {"the wood's ground at 640", 3200, 630, CELL_SOLID},
        {"above it", 3200, 650, CELL_EMPTY},
        {"first block of the climb", 3970, 710, CELL_PLATFORM},
        {"last block of the climb", 4370, 930, CELL_PLATFORM},
        {"the solid strip after the climb", 4500, 950, CELL_SOLID},
        {"middle storey", 6000, 970, CELL_PLATFORM},
        {"top storey", 8000, 1330, CELL_PLATFORM},
        {"prison ground", 6000, 570, CELL_SOLID},
        {"low floor of the sewer", 12000, 170, CELL_SOLID},
        {"first lower walkway piece", 10000, 510, CELL_PLATFORM},
        {"last lower walkway piece", 13300, 410, CELL_PLATFORM},
        {"a winding walkway piece", 11500, 850, CELL_PLATFORM},
        {"the last winding piece", 12950, 770, CELL_PLATFORM},
        {"the last top-storey piece", 10600, 1230, CELL_PLATFORM},
        {"last stretch", 14000, 390, CELL_SOLID},
        {"end wall", 14800, 1700, CELL_SOLID},
        {"no ceiling", 7000, 1790, CELL_EMPTY},
        {"no wall at the left end", 0, 1000, CELL_EMPTY},
    };
    expectCells(cells);
    // Ladders: each turns the lower row of the walkway over it into soft floor, the upper
    // row stays a platform; the top storey's later paint takes the row at x 9060 back.
    struct Ladder { int x, walkwayRow; };
    const Ladder ladders[] = {{7100, 1300}, {10560, 940}, {12160, 460}, {7680, 940}, {5820, 940}, {9080, 940}};
    for (const Ladder& l : ladders) {
        SCOPED_TRACE(l.x);
        EXPECT_EQ(cellAt(l.x + 10, l.walkwayRow + 10).kind, CELL_SOFTFLOOR);
        EXPECT_EQ(cellAt(l.x + 10, l.walkwayRow + 30).kind, CELL_PLATFORM);
        EXPECT_EQ(cellAt(l.x + 10, l.walkwayRow - 10).kind, CELL_SOFTFLOOR);
    }
    EXPECT_EQ(cellAt(9070, 1310).kind, CELL_PLATFORM);
    EXPECT_EQ(cellAt(9070, 1290).kind, CELL_SOFTFLOOR);
    EXPECT_EQ(cellAt(10070, 490).kind, CELL_SOFTFLOOR);
    EXPECT_EQ(cellAt(10070, 510).kind, CELL_PLATFORM);
    int kinds[3] = {};
    for (const MapCell& c : colMap) {
        kinds[0] += c.kind == CELL_SOLID;
        kinds[1] += c.kind == CELL_PLATFORM;
        kinds[2] += c.kind == CELL_SOFTFLOOR;
    }
    EXPECT_GT(kinds[0], 0);
    // The eight ladders' cells, less the row at x 9060 that the top storey took back.
    EXPECT_EQ(kinds[2], 72 + 80 + 90 + 90 + (90 - 9) + 90 + 63 + 90);
}

// ---- the run ----

TEST_F(PrisonBuild, TheHeroStartsOnTheCampGround) {
    // The start lies one unit inside the camp's ground: the hero comes up onto its top.
    ASSERT_EQ(player->x, 517);
    EXPECT_TRUE(getWallChar(517, 179));
    EXPECT_FALSE(getWallChar(517, 180));
    steps(30);
    EXPECT_EQ(player->y, 180);
    EXPECT_EQ(player->state, OBJSTATE_STAND);
    expectCameraOver(517, 180);
}

TEST_F(PrisonBuild, TheFiveCampAlliesComeAtOnceOnThePlayersSide) {
    steps(20);
    EXPECT_FALSE(isAutoScroll) << "the camp is before the scroll begins";
    for (int slot = 4; slot <= 8; ++slot) {
        SCOPED_TRACE(slot);
        Obj* a = getObj(formatText("a%d_1", slot));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->kind, 1905);
        EXPECT_TRUE(a->isAlly);
        EXPECT_FALSE(a->side);
        EXPECT_EQ(spawner[slot].count, 0);
    }
    // The allies further on wait for the view to reach them.
    EXPECT_EQ(spawner[23].count, 1);
    EXPECT_FALSE(getObj("a23_1"));
}

TEST_F(PrisonBuild, TheCameraScrollsOnByItselfPastX1500AndHoldsTheHero) {
    // Hold the hero still at the camp: the view stays until it is walked past x 1500.
    steps(120);
    EXPECT_FALSE(isAutoScroll);
    float still = cameraX;
    steps(60);
    EXPECT_NEAR(cameraX, still, 1);
    // Carried along to the slope's top, the hero pulls the view past 1500.
    walkTo(2600);
    for (int i = 0; i < 600 && !isAutoScroll; ++i) steps(1);
    ASSERT_TRUE(isAutoScroll);
    EXPECT_GT(cameraX, 1500);
    // From now on the view moves right on its own, the hero standing still.
    float x0 = targetCameraX;
    steps(100);
    EXPECT_NEAR(targetCameraX - x0, 180, 2) << "1.8 a step";
    steps(600);
    EXPECT_GE(player->x, cameraX + 50 - 3) << "the left edge pushes the hero along";
    EXPECT_GT(player->x, 2600);
    EXPECT_FALSE(getWallChar(int(player->x), int(player->y)));
}

namespace {
// The first ground at or below y over x, as a walker's feet find it.
int footAt(int x, int y) { return getGroundHeight(float(x), float(y)); }
} // namespace

TEST_F(PrisonBuild, GroundCarriesTheHeroFromTheCampToTheBoss) {
    // Walking right from the start: every rise is a step of at most 40, no wall stands
    // in the way below the end wall, and there is always ground under the feet.
    int y = 180;
    for (int x = 520; x < 14760; x += 10) {
        SCOPED_TRACE(x);
        // The feet step up at most 40, as a stand step snaps them; else they keep on or fall.
        int ny = footAt(x, y + 60);
        if (ny - y > 41) ny = footAt(x, y);
        ASSERT_GT(ny, 0) << "no ground";
        ASSERT_LE(ny - y, 40) << "a rise a walker cannot step from " << y;
        for (int h = ny + 10; h <= ny + 120; h += 20) ASSERT_FALSE(getWallChar(x, h)) << "a wall at " << h;
        y = ny;
    }
    EXPECT_EQ(y, 400) << "the last stretch's floor";
}

// EG 209K is given inside the end wall; released there, it steps out onto the floor
// before the wall, where the hero can reach it.
TEST_F(PrisonBuild, TheBossComesOutOfTheEndWallOntoTheFloor) {
    const Spawner& sp = spawner[39];
    EXPECT_GT(sp.x, 14780) << "inside the end wall";
    EXPECT_LT(sp.x, borderRight);
    EXPECT_TRUE(getWall(sp.x, sp.y));
    // The view at the right border holds it, so it is released at the end of the run.
    EXPECT_GT(sp.x, borderRight - 1833 + 200);
    Obj* eg = triggerSpawner(39, 1, sp.x, sp.y);
    ASSERT_TRUE(eg);
    EXPECT_EQ(eg->id, "a39_1");
    EXPECT_TRUE(eg->isBoss);
    steps(200);
    EXPECT_FALSE(getWallChar(int(eg->x), int(eg->y))) << eg->x << "," << eg->y;
    EXPECT_LT(eg->x, 14780);
    EXPECT_EQ(footAt(int(eg->x), int(eg->y)), 400);
}

TEST_F(PrisonBuild, AlliesAndEnemiesAlongTheWayStandOnFloors) {
    // Every spawner that releases at its own place has a floor just under that place and
    // open air there: nobody appears inside rock.
    for (int s = 1; s <= 64; ++s) {
        const Spawner& sp = spawner[s];
        // A pair is released at the view's left edge, not at its own x.
        if (sp.initialCount > 1) continue;
        // EG 209K steps out of the end wall (the test above).
        if (s == 39) continue;
        SCOPED_TRACE(s);
        EXPECT_FALSE(getWall(sp.x, sp.y));
        int floor = footAt(sp.x, sp.y);
        EXPECT_GT(floor, 0);
        EXPECT_LE(sp.y - floor, 60) << "released over its floor";
    }
}
