// Stage 3, the cave, as its build leaves it: slots, the named tiles, every spawner, the
// arenas and zoom, the layer order, the starting camera and the cells of its terrain.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stage_expect.h"

// A new build of stage 3 is made for each test by setting the stage number, entering the game
// screen and running frames until the player exists and actionFrame reaches 1. The tests then
// compare the globals left behind with literal tables. Slot numbers tie them together: tiles are
// listed by slot, spawners by row order, and the lantern's grid cell must hold the slot of its
// tile. Reordering the stage's records would therefore break several tests at once.
class CaveBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        currentStageID = 3;
        setState(SCREEN_GAME, layerGame);
        while (!player || actionFrame < 1) game.frame();
    }
};

TEST_F(CaveBuild, SlotsArenasZoomAndLayers) {
    for (int i = 0; i < 396; ++i) EXPECT_NE(tile[i].kind, 0) << i;
    EXPECT_EQ(findFreeTileSlot(), 396);
    // Slots 1 to 23 are taken, matching the 23 rows of the spawner test.
    EXPECT_EQ(findFreeSpawnerSlot(), 24);
    // The three arenas divide the cave from right to left with hardly a seam. Arena 0 starts at x
    // 21260, arena 1 runs from 1380 to 21260, and arena 2 ends at 1379. The hero starts in arena 0
    // and the boss of spawner 2, at 686, 1684, is in arena 2. Moving one edge means moving its
    // neighbour.
    expectArena(bossBorder[0], 21260, 1780, 1320, 780);
    expectArena(bossBorder[1], 1380, 0, 19880, 2559);
    expectArena(bossBorder[2], 0, 1660, 1379, 899);
    // The margin is 0 here, while the arenas of stages 1, 2 and 7 expect 200.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bossBorder[i].margin, 0) << i;
    // One region covers the whole stage: it reaches from -21 to 22943 across and from -93 to 2591
    // upward, past all four borders below.
    expectZoom(zoom[0], -21, -93, 22964, 2684, 0.85f);
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_EQ(borderLeft, 0);
    EXPECT_EQ(borderRight, 22819);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 2559);
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.3f);
    EXPECT_EQ(speedRatioFront, 0.6f);
}

TEST_F(CaveBuild, NamedTiles) {
    // In this table delay 0 and z -1 mean "don't check". Frames and opacity have no such value and
    // are compared in each row, so a still tile must really have param 0.
    struct Named { int slot, kind, x, y; const char* aiName; int frames, delay, z, opacity; eng::Node* layer; };
    // The layer pointers are read inside the test, after SetUp, so they belong to the stage just
    // built.
    eng::Node *M = layerMain, *B = layerBG, *F = layerFront;
    const Named named[] = {
        {0, TILEKIND_PLAIN, 0, 1160, "", 0, 0, -1, 255, layerSky},
        {1, TILEKIND_PLAIN, 3357, 1480, "", 0, 0, 4, 255, B},
        {2, TILEKIND_PLAIN, -134, 1470, "", 0, 0, 4, 255, B},
        {10, TILEKIND_CART, -57, 823, "", 0, 0, -1, 178, B},
        {11, TILEKIND_PLAIN, 2390, -37, "", 0, 0, -1, 127, B},
        {18, TILEKIND_CART, -13, 1432, "", 0, 0, -1, 178, F},
        {19, TILEKIND_PLAIN, 1810, 0, "", 0, 0, -1, 255, F},
        {99, TILEKIND_BREAKABLE, 1793, 2113, "", 0, 3, -1, 255, M},
        {100, TILEKIND_PLAIN, 2491, 2239, "", 0, 0, 7, 255, M},
        {101, TILEKIND_ANIMATED, 2236, 2223, "bg3boy", 5, 5, 8, 255, M},
        {102, TILEKIND_PLAIN, 12208, 682, "", 0, 0, 7, 255, M},
        {103, TILEKIND_ANIMATED, 12490, 628, "bg3boy", 5, 5, 8, 255, M},
        {104, TILEKIND_PLAIN, 15005, 1250, "", 0, 0, 7, 255, M},
        {105, TILEKIND_ANIMATED, 14721, 1231, "bg3boy", 5, 5, 8, 255, M},
        {146, TILEKIND_PLAIN, 21859, 2232, "", 0, 0, 9, 255, M},
        {147, TILEKIND_PLAIN, 21165, 2699, "", 0, 0, 9, 255, M},
        {151, TILEKIND_PLAIN, 21814, 1983, "", 0, 0, 10, 255, M},
        {165, TILEKIND_PLAIN, 18391, 1259, "", 0, 0, 7, 255, M},
        {182, TILEKIND_ANIMATED, 18687, 1259, "bg3boy", 5, 5, 8, 255, M},
        {358, TILEKIND_ANIMATED, 162, 2360, "princess0_", 2, 90, -1, 255, M},
        {359, TILEKIND_BREAKABLE, 10240, 899, "", 0, 3, -1, 255, M},
        {360, TILEKIND_BREAKABLE, 15640, 1065, "", 0, 3, -1, 255, M},
        {361, TILEKIND_BREAKABLE, 18260, 1120, "", 0, 3, -1, 255, M},
        {362, TILEKIND_PLAIN, 22357, 1979, "", 0, 0, 10, 255, M},
        {378, TILEKIND_SIGN, 14699, 1252, "", 0, 3, -1, 76, M},
        {382, TILEKIND_BREAKABLE_LIGHT, 19663, 1519, "bg3lantern", 2, 5, -1, 255, M},
        {383, TILEKIND_BREAKABLE_LIGHT, 16275, 1163, "bg3lantern", 2, 5, -1, 255, M},
        {384, TILEKIND_BREAKABLE_LIGHT, 14090, 1196, "bg3lantern", 2, 5, -1, 255, M},
        {392, TILEKIND_SIGN, 21340, 2000, "", 0, 3, -1, 255, M},
        {393, TILEKIND_SIGN, 1420, 2217, "", 0, 3, -1, 255, M},
        {394, TILEKIND_CHECKPOINT, 2000, 2128, "checkpoint", 0, 3, -1, 255, M},
        {395, TILEKIND_CHECKPOINT, 14979, 1130, "checkpoint", 0, 3, -1, 255, M},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.slot);
        const StageTile& t = tile[n.slot];
        EXPECT_EQ(t.kind, n.kind);
        EXPECT_EQ(t.x, n.x);
        EXPECT_EQ(t.y, n.y);
        EXPECT_EQ(t.aiName, n.aiName);
        EXPECT_EQ(t.param, n.frames);
        // Delay is tested apart from frames because tiles without frames can carry one: the
        // breakable in slot 99 has 0 frames and delay 3.
        if (n.delay) { EXPECT_EQ(t.delay, n.delay); }
        if (n.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), n.z); }
        EXPECT_EQ(t.sprite->getOpacity(), n.opacity);
        EXPECT_EQ(t.sprite->getParent(), n.layer);
    }
    // Slot 19 is on the front layer, so this pins the change to the main layer at the very next
    // slot.
    EXPECT_EQ(tile[20].sprite->getParent(), (eng::Node*)layerMain);
}

TEST_F(CaveBuild, EverySpawner) {
    // These letters hold for this test alone: R is 1940 here but 1413 in stages 2 and 7.
    enum { K = 1001, G = 2045, M = 1519, C = 1522, R = 1940, T = 1534 };
    // A wider row than in stage 2, because entry state, interval and fixed position differ between
    // the spawners here.
    struct Row { int kind, x, y, offset, count, angle; float scale; int entry, interval; bool fixed; };
    // Rows follow slots 1 to 23. Among the kind 1001 rows, those with an offset enter in state
    // 1122 and those with offset 0 enter in state 0. The last six, slots 18 to 23, are the ones
    // with a fixed position.
    const Row rows[23] = {
        {R, 3790, 1591, 0, 1, 0, 2, 0, 15, false},
        {T, 686, 1684, 686, 1, 0, 1.5999756f, 0, 15, false},
        {C, 5331, 1412, 0, 1, 0, 2, 0, 15, false},
        {K, 9134, 860, 0, 1, 0, 2, 0, 15, false},
        {K, 7812, 660, 300, 1, 0, 2, 1122, 15, false},
        {K, 8971, 562, 300, 1, 0, 2, 1122, 15, false},
        {K, 9235, 552, 800, 1, 0, 2, 1122, 15, false},
        {K, 8206, 648, 700, 1, 0, 2, 1122, 15, false},
        {K, 7395, 752, 700, 1, 0, 2, 1122, 15, false},
        {K, 5785, 1012, 300, 1, 0, 2, 1122, 15, false},
        {K, 6460, 860, 700, 1, 0, 2, 1122, 15, false},
        {K, 6840, 820, 200, 1, 0, 2, 1122, 15, false},
        {K, 8623, 589, 700, 1, 0, 2, 1122, 15, false},
        {K, 6793, 1083, 0, 1, 0, 2, 0, 15, false},
        {K, 8073, 674, 400, 1, 0, 2, 1122, 15, false},
        {K, 7740, 1060, 0, 1, 0, 2, 0, 15, false},
        {K, 8420, 980, 0, 1, 0, 2, 0, 15, false},
        {G, 16601, 1541, -2200, 4, 90, 1.8500366f, 2047, 90, true},
        {G, 17188, 1625, 300, 1, 180, 1.8499756f, 0, 60, true},
        {G, 15246, 1558, -2000, 4, 180, 1.8669739f, 0, 100, true},
        {G, 13756, 1640, -600, 11, 180, 1.8669739f, 2047, 75, true},
        {M, 10600, 980, -2700, 1, 180, 2.2000122f, 0, 15, true},
        {M, 11300, 1120, -2000, 1, 180, 2.2000122f, 0, 15, true},
    };
    // Pictures of slots 1 to 3 are spelled out, since the usual name plus walk0.png does not fit
    // them all: slot 2 would give bossterrivorwalk0.png instead of bossterrivor0.png.
    const char* images[] = {"enemybildrock.png", "bossterrivor0.png", "enemybloodcagewalk0.png"};
    for (int s = 1; s <= 23; ++s) {
        SCOPED_TRACE(s);
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        // The shared helper takes the first seven columns. The other three are compared one by one
        // below.
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, r.offset, r.count, r.angle, r.scale});
        EXPECT_EQ(sp.entryState, r.entry);
        EXPECT_EQ(sp.interval, r.interval);
        EXPECT_EQ(bool(sp.fixedPosition), r.fixed);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_FALSE(sp.isMiniboss);
        EXPECT_EQ(bool(sp.isBoss), s == 2);
        if (s <= 3) { EXPECT_EQ(sp.image, images[s - 1]); }
        else if (r.kind == G) { EXPECT_EQ(sp.image, "enemyghost0.png"); }
        else { EXPECT_EQ(sp.image, sp.aiName + "walk0.png"); }
    }
    // The last picture branch builds its expected text from aiName itself, so names need checks of
    // their own. Slot 4 stands for the kind 1001 spawners, 18 for the ghosts and 22 for kind 1519.
    EXPECT_EQ(spawner[2].aiName, "bossterrivor");
    EXPECT_EQ(spawner[4].aiName, "enemytook");
    EXPECT_EQ(spawner[18].aiName, "enemyghost");
    EXPECT_EQ(spawner[22].aiName, "enemyanuburak");
}

TEST_F(CaveBuild, CameraStartsOverTheSpawnPoint) {
    // This point lies inside arena 0, at the far right of the cave.
    expectCameraOver(22413, 1961);
}

TEST_F(CaveBuild, TerrainCells) {
    // Many probes sit where one piece of terrain overlaps another, so they also test which was
    // painted last. At y 820 the floor is rock at x 15640 but deep water at 15670, while the pit
    // near 8040 must be closed again at 8090, 850. Painting the records in another order could
    // leave a hole in a floor or fill a pool.
    const TerrainCell cells[] = {
        {"start floor", 22000, 1940, CELL_SOLID},
        {"start floor past the right border", 22890, 1940, CELL_SOLID},
        {"above the start floor", 22000, 1970, CELL_EMPTY},
        {"start chamber right wall", 22550, 2300, CELL_SOLID},
        {"first of the seven steps", 21080, 1810, CELL_SOLID},
        {"gallery floor at y 1060-1120", 18300, 1100, CELL_SOLID},
        {"gallery floor at y 800-840", 17000, 820, CELL_SOLID},
        {"gallery ceiling at its lower end", 17400, 1620, CELL_SOLID},
        {"checkpoint floor of the middle tunnels", 14500, 1100, CELL_SOLID},
        {"lowest tunnel", 12500, 500, CELL_SOLID},
        {"upper passage floor", 14500, 1420, CELL_SOLID},
        {"upper passage ceiling", 14500, 1820, CELL_SOLID},
        {"floor x 15160-15720 before the pool", 15640, 820, CELL_SOLID},
        {"pool carved into that floor", 15670, 820, CELL_DEEPWATER},
        {"pit of record 611", 11300, 300, CELL_DEEPWATER},
        {"pillar over that pit", 11590, 300, CELL_SOLID},
        {"pillar top", 11590, 750, CELL_SOLID},
        {"pit of the sunken workings", 9300, 40, CELL_DEEPWATER},
        {"tunnel floor closed over the pit near x 8040", 8090, 850, CELL_SOLID},
        {"tunnel floor closed over the pit near x 8700", 8750, 810, CELL_SOLID},
        {"tunnel floor closed over the pit near x 9900", 9950, 850, CELL_SOLID},
        {"rising floor closed over the hole near x 4700", 4750, 1370, CELL_SOLID},
        {"rising floor closed over the hole near x 5600", 5650, 1370, CELL_SOLID},
        {"floor closed over the hole near x 7100", 7150, 1040, CELL_SOLID},
        {"pit by the tooks", 7000, 600, CELL_DEEPWATER},
        {"rising gallery floor", 2000, 2100, CELL_SOLID},
        {"boss chamber floor", 700, 1920, CELL_SOLID},
        {"boss chamber left wall", 80, 2000, CELL_SOLID},
        {"block at the chamber mouth", 1400, 2000, CELL_SOLID},
        {"boss chamber, open", 700, 2100, CELL_EMPTY},
    };
    expectCells(cells);
    // The lantern's tile is at 19663, 1519, so this point falls just inside it, and the cell must
    // name its slot, 382. Its kind is the light one, which stage 1 shows does not count as a wall.
    const MapCell& lantern = cellAt(19670, 1530);
    EXPECT_EQ(lantern.kind, CELL_BREAKABLE_LIGHT);
    EXPECT_EQ(lantern.value, 382);
}
