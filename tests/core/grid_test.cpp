#include "world_fixture.h"
#include "core/tiles.h"
#include "stages/stage_records.h"

TEST_F(World, PaintRoundsRectanglesToCells) {
    struct { int x, y, w, h; std::vector<std::pair<int, int>> solid, empty; } cases[] = {
        // A height of 30 paints one row; a width of 40 two columns.
        {0, 0, 40, 30, {{0, 0}, {20, 0}, {39, 19}}, {{0, 20}, {40, 0}}},
        // Columns start at -20 (the division truncates first); that column is skipped.
        {-30, 200, 60, 20, {{0, 200}, {20, 200}, {39, 219}}, {{40, 200}}},
        // From -10 the columns start at 0 and run to 0 + 30.
        {-10, 400, 30, 20, {{0, 400}, {20, 400}}, {{40, 400}}},
        // A width of 30 paints two columns.
        {1000, 600, 30, 20, {{1000, 600}, {1020, 600}}, {{1040, 600}, {980, 600}}},
        // Rectangles crossing the right and top borders keep the cells inside.
        {40180, 9980, 100, 100, {{40199, 9999}}, {}},
    };
    for (const auto& c : cases) {
        eraseMap(0, 0, 40200, 10000);
        paintMap(c.x, c.y, c.w, c.h, CELL_SOLID);
        for (auto [x, y] : c.solid) EXPECT_TRUE(getWall(x, y)) << c.x << "," << c.y << " at " << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_FALSE(getWall(x, y)) << c.x << "," << c.y << " at " << x << "," << y;
    }
}

TEST_F(World, CellKindsGiveTheirBits) {
    struct { int kind; bool solid, platform; } cases[] = {
        {CELL_EMPTY, false, false},        {CELL_SOLID, true, true},       {CELL_SOFTFLOOR, false, false},
        {CELL_BREAKABLE, true, true},      {CELL_BREAKABLE_LIGHT, false, false}, {1205, false, false},
        {1303, false, false},              {CELL_PLATFORM, false, true},   {CELL_DEEPWATER, false, false},
        {CELL_HAZARD, false, false},       {1687, true, true},             {-4, false, false},
    };
    for (const auto& c : cases) {
        paintMap(200, 200, 20, 20, c.kind, 17);
        EXPECT_EQ(getWall(205, 205), c.solid) << c.kind;
        EXPECT_EQ(getPlatform(205, 205), c.platform) << c.kind;
        EXPECT_EQ(getMap(205, 205), c.kind) << c.kind;
        EXPECT_EQ(getMapTile(205, 205), 17) << c.kind;
    }
    eraseMap(200, 200, 20, 20);
    EXPECT_EQ(getMap(205, 205), CELL_EMPTY);
    EXPECT_EQ(getMapTile(205, 205), 0);
}

TEST_F(World, PointsOutsideTheGridHaveFixedAnswers) {
    paintMap(0, 0, 40200, 10000, CELL_BREAKABLE, 3);
    struct { int x, y; bool wall, platform; int map, tile; } cases[] = {
        {40200, 100, true, false, 0, 0},  {-1, 100, true, false, 0, 0},  {100, 10000, false, false, 0, 0},
        {100, -1, false, false, 0, 0},    {40199, 9999, true, true, CELL_BREAKABLE, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getWall(c.x, c.y), c.wall) << c.x << "," << c.y;
        EXPECT_EQ(getPlatform(c.x, c.y), c.platform) << c.x << "," << c.y;
        EXPECT_EQ(getMap(c.x, c.y), c.map) << c.x << "," << c.y;
        EXPECT_EQ(getMapTile(c.x, c.y), c.tile) << c.x << "," << c.y;
    }
}

TEST_F(World, ArenaSidesAreWallsOnlyWhileTheBossBarShows) {
    paintMap(0, 0, 3000, 20, CELL_SOLID);
    const int y = 100;
    EXPECT_FALSE(getWall(1049, y));
    showBossBar(1000, 800);
    struct { int x; bool wall, platform; int map; } cases[] = {
        {1049, true, true, CELL_ARENAWALL}, {1050, false, false, CELL_EMPTY},
        {1750, false, false, CELL_EMPTY},   {1751, true, true, CELL_ARENAWALL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getWall(c.x, y), c.wall) << c.x;
        EXPECT_EQ(getPlatform(c.x, y), c.platform) << c.x;
        EXPECT_EQ(getMap(c.x, y), c.map) << c.x;
    }
    EXPECT_TRUE(getWallChar(1751, 20));
    EXPECT_FALSE(getWallChar(1750, 20));
    EXPECT_EQ(getMap(40200, y), 0); // the grid bounds come first
    EXPECT_FALSE(getWall(1049, 10000));

    imgBossBar[0]->setVisible(false);
    EXPECT_FALSE(getWall(1049, y));
    imgBossBar[0]->setVisible(true);
    currentBossBorder = 12; // not an arena slot
    EXPECT_FALSE(getWall(1049, y));
}

TEST_F(World, BodiesFitOrNot) {
    paintMap(400, 160, 20, 20, CELL_SOLID); // one cell at row 8
    struct { int x, y; bool stand, crouch; } cases[] = {
        {405, 60, true, false},  // head height 100 reaches the cell, crouching does not
        {405, 110, true, true},  // probe at y + 50
        {405, 181, false, false},
        {425, 60, false, false},
        {-1, 60, true, true},
        {100, 9900, true, false}, // standing top crosses the world's top
        {100, 9950, true, true},
        {100, -1, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getWallChar(c.x, c.y), c.stand) << c.x << "," << c.y;
        EXPECT_EQ(getWallCrouch(c.x, c.y), c.crouch) << c.x << "," << c.y;
    }
    paintMap(600, 40, 20, 20, CELL_PLATFORM);
    EXPECT_TRUE(getPlatformChar(605, 20));
    EXPECT_FALSE(getWallChar(605, 20));
    EXPECT_TRUE(getPlatformFeet(605, 75));
    EXPECT_FALSE(getPlatformFeet(605, 85));
}

TEST_F(World, GroundBelowAPoint) {
    paintMap(0, 80, 20, 20, CELL_SOLID);     // column 0: row 4 (80-99)
    paintMap(20, 100, 20, 20, CELL_SOLID);   // column 1: row 5 only
    paintMap(40, 100, 20, 20, CELL_SOLID);   // column 2: row 5 and a platform at row 1
    paintMap(40, 20, 20, 20, CELL_PLATFORM);
    struct { float x, y; int ground, solid; } cases[] = {
        {5, 100, 100, 100},
        {5, 100.5f, 100, 100},
        {5, 99, 100, 99},     // inside the cell: its top, and one below the point
        {25, 100, 0, 0},
        {25, 130, 120, 110},  // solid probes are not aligned to cell tops
        {25, 117.9f, 120, 117},
        {45, 100, 40, 0},     // the platform is stand-on, not solid
        {45, 1e9f, 120, 120}, // far above the grid
        {-5, 300, 0, 300},    // beyond the left side every solid probe hits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getGroundHeight(c.x, c.y), c.ground) << c.x << "," << c.y;
        EXPECT_EQ(getGroundHeightSolid(c.x, c.y), c.solid) << c.x << "," << c.y;
    }
}

TEST_F(World, SnapGroundWithinRange) {
    paintMap(0, 80, 20, 20, CELL_SOLID);   // top 100
    paintMap(100, 60, 20, 20, CELL_SOLID); // top 80
    EXPECT_FLOAT_EQ(snapGround(5, 130), 100);
    EXPECT_FLOAT_EQ(snapGround(105, 130), 130);
    EXPECT_FLOAT_EQ(snapGround(5, 141), 100);
    EXPECT_FLOAT_EQ(snapGround(5, 142), 142);
    EXPECT_FLOAT_EQ(snapGround(5, 70), 100); // feet sunk into the ground lift to its top
    EXPECT_FLOAT_EQ(snapGround(205, 300), 300); // no ground at all
    EXPECT_FLOAT_EQ(snapGround(205, 30), 0);    // ... but the world bottom is near
    EXPECT_FLOAT_EQ(snapGround(105, 130, 60), 80);
    EXPECT_FLOAT_EQ(absf(-2.5f), 2.5f);
}

// Cells are four bytes, so every value the game paints must fit one: each stage's
// painted kinds and every tile slot (the value a breakable tile's cells hold).
TEST(Grid, EveryPaintedValueFitsACell) {
    static_assert(MAX_TILES - 1 <= MAP_CELL_VALUE_MAX, "tile slots fit a cell");
    int painted = 0;
    for (int i = 0; i < stageCatalogueSize; ++i) {
        const StageInfo& st = stageCatalogue[i];
        for (int r = 0; st.list && r < st.listSize; ++r) {
            if (st.list[r].kind != REC_MAP_PAINT) continue;
            ++painted;
            EXPECT_GE(st.list[r].type, MAP_CELL_KIND_MIN) << "stage " << st.id << " record " << r;
            EXPECT_LE(st.list[r].type, MAP_CELL_KIND_MAX) << "stage " << st.id << " record " << r;
        }
    }
    EXPECT_GT(painted, 0);
}

// A value too wide for a cell (no stage paints one) is logged; the cell keeps the walls
// its kind gives and the nearest value it can hold.
TEST_F(World, ValuesTooWideForACellKeepTheirWalls) {
    struct { int kind, value; bool solid, platform; int map, tile; } cases[] = {
        {40000, 5, true, true, MAP_CELL_KIND_MAX, 5},
        {-40000, 5, false, false, MAP_CELL_KIND_MIN, 5},
        {CELL_BREAKABLE, 20000, true, true, CELL_BREAKABLE, MAP_CELL_VALUE_MAX},
        {CELL_PLATFORM, -3, false, true, CELL_PLATFORM, 0},
    };
    for (const auto& c : cases) {
        eng::clearLog();
        paintMap(200, 200, 20, 20, c.kind, c.value);
        EXPECT_EQ(getWall(205, 205), c.solid) << c.kind;
        EXPECT_EQ(getPlatform(205, 205), c.platform) << c.kind;
        EXPECT_EQ(getMap(205, 205), c.map) << c.kind;
        EXPECT_EQ(getMapTile(205, 205), c.tile) << c.kind;
        EXPECT_EQ(logCount("do not fit a cell"), 1) << c.kind;
    }
    eraseMap(200, 200, 20, 20);
}

// Clearing the whole grid hands most of its pages back; the cells at its ends, outside
// whole pages, are cleared by hand. A partial erase paints as before.
TEST_F(World, ClearingTheGridEmptiesEveryCellToItsEnds) {
    const std::pair<int, int> cells[] = {{0, 0}, {20, 9980}, {20000, 5000}, {40180, 0}, {40180, 9980}};
    for (auto [x, y] : cells) paintMap(x, y, 20, 20, CELL_BREAKABLE, 7);
    eraseMap(0, 20, 40200, 10000);
    EXPECT_TRUE(getWall(0, 0));
    EXPECT_FALSE(getWall(20, 9980));
    eraseMap(-100, -100, 40400, 10200);
    for (auto [x, y] : cells) {
        EXPECT_EQ(getMap(x, y), CELL_EMPTY) << x << "," << y;
        EXPECT_EQ(getMapTile(x, y), 0) << x << "," << y;
        EXPECT_FALSE(getPlatform(x, y)) << x << "," << y;
    }
    paintMap(20000, 5000, 20, 20, CELL_SOLID);
    EXPECT_TRUE(getWall(20005, 5005));
}
