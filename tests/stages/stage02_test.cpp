// Stage 2, the woods, as its build leaves it: slots, the named tiles, every spawner, the
// arena and zoom regions, the layer order, the starting camera and the cells of its terrain.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stage_expect.h"

// Stage 2 is built anew for each test, then compared with tables of expected values. The fixture
// sets the stage number, enters the game screen and runs frames until the player exists and
// actionFrame is at least 1. The tests then look at the same build from several sides: filled
// slots, chosen tiles, the full spawner list, the camera and the collision grid, whose breakable
// cells point back to tile slots.
class WoodsBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        currentStageID = 2;
        setState(SCREEN_GAME, layerGame);
        while (!player || actionFrame < 1) game.frame();
    }
};

TEST_F(WoodsBuild, SlotsArenaZoomAndLayers) {
    // A gap below 315 fails here with its slot number. The free-slot check that follows then shows
    // that the build stopped exactly there.
    for (int i = 0; i < 315; ++i) EXPECT_NE(tile[i].kind, 0) << i;
    EXPECT_EQ(findFreeTileSlot(), 315);
    EXPECT_EQ(findFreeSpawnerSlot(), 55);
    // The arena covers x 10220 to 11319 and y 200 to 1162. The miniboss of spawner 3, at 10860,
    // 421, stands in it, while the boss of slot 5 is far to the right at 16408.
    expectArena(bossBorder[0], 10220, 200, 1099, 962);
    EXPECT_EQ(bossBorder[0].margin, 200);
    // The two regions overlap between x 12199 and 12744. Both ask for 0.8, so the zoom is the same
    // there whichever region is chosen.
    expectZoom(zoom[0], 12199, 0, 6939, 2429, 0.8f);
    expectZoom(zoom[1], 11120, 1080, 1624, 1305, 0.8f);
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_EQ(borderLeft, 19);
    EXPECT_EQ(borderRight, 17979);
    EXPECT_EQ(borderTop, 2279);
}

TEST_F(WoodsBuild, NamedTiles) {
    // Two columns can switch checks off: frames 0 skips both param and delay, and z -1 skips the
    // draw order. A tile whose real order is -1 therefore can't be pinned by this table.
    struct Named { int slot, kind, x, y; const char* aiName; int frames, z; };
    const Named named[] = {
        {23, TILEKIND_TINT, 4007, 42, "", 0, 3},
        {46, TILEKIND_ANIMATED, 7855, 328, "bg2torch", 6, 9},
        {68, TILEKIND_ANIMATED, 14055, 1989, "bg2firepit", 6, -1},
        {82, TILEKIND_ANIMATED, 10608, 586, "bg2firepit", 6, -1},
        {125, TILEKIND_ANIMATED, 2319, 329, "bg2torch", 6, 9},
        {189, TILEKIND_BREAKABLE, 13140, 1340, "", 0, 9},
        {211, TILEKIND_ANIMATED, 11744, 1791, "bg2torch", 6, 9},
        {275, TILEKIND_BREAKABLE_ANIM, 11780, 1640, "", 0, -1},
        {276, TILEKIND_RAIN, 5790, 800, "", 0, 15},
        {279, TILEKIND_BREAKABLE, 15300, 1940, "", 0, 9},
        {281, TILEKIND_BREAKABLE_ANIM, 5684, 420, "", 0, -1},
        {294, TILEKIND_SIGN, 11280, 700, "", 0, -1},
        {297, TILEKIND_CHECKPOINT, 11900, 500, "checkpoint", 0, -1},
        {303, TILEKIND_WEAPONPICKUP, 5939, 590, "", 0, 11},
        {307, TILEKIND_ANIMATED, 6175, 714, "bg2torch", 6, 9},
        {117, TILEKIND_PLAIN, 3, 120, "", 0, 9},
        {118, TILEKIND_PLAIN, -68, 1153, "", 0, -1},
        {300, TILEKIND_PLAIN, 17432, 394, "", 0, 21},
        {0, TILEKIND_PLAIN, 0, 952, "", 0, -1},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.slot);
        const StageTile& t = tile[n.slot];
        EXPECT_EQ(t.kind, n.kind);
        EXPECT_EQ(t.x, n.x);
        EXPECT_EQ(t.y, n.y);
        EXPECT_EQ(t.aiName, n.aiName);
        if (n.frames) {
            EXPECT_EQ(t.param, n.frames);
            EXPECT_EQ(t.delay, 3);
        }
        if (n.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), n.z); }
    }
    // The tint is mostly see-through: 50 of 255 is about a fifth.
    EXPECT_EQ(tile[23].sprite->getOpacity(), 50);
    EXPECT_EQ(tile[23].sprite->getParent(), (eng::Node*)layerMain);
    EXPECT_EQ(tile[0].sprite->getParent(), (eng::Node*)layerSky);
    EXPECT_EQ(tile[13].sprite->getParent(), (eng::Node*)layerFront);
}

TEST_F(WoodsBuild, EverySpawner) {
    // Short names for the spawner kinds keep the rows narrow. They are local to this test, and the
    // stage 3 test gives some of the same letters other numbers.
    enum { R = 1413, D = 1412, J = 1419, T = 1411, B = 1421, O = 1414 };
    using Row = SpawnerPlace;
    // Row order is slot order, shifted by one because slots start at 1: the first row is spawner
    // 1, the last is spawner 54. The columns are kind, x, y, offset, count, angle and scale.
    // Scales such as 1.9999909 are written out in full, since rounding them to 2 would ask for a
    // different float.
    const Row rows[54] = {
        {R, 2460, 176, 10, 2, 0, 2}, {D, 7418, 753, 1100, 1, 0, 2}, {J, 10860, 421, 0, 1, 0, 2},
        {T, 2020, 183, 1100, 1, 0, 2}, {B, 16408, 177, -300, 1, 0, 2.2999878f}, {O, 2950, 608, 0, 1, -9, 2},
        {O, 3000, 900, 0, 1, 0, 2}, {O, 1756, 544, 0, 1, 0, 2}, {O, 4226, 870, 0, 1, -5, 1.9999909f},
        {O, 3080, 658, 0, 1, -5, 1.9999985f}, {O, 2712, 947, 0, 1, 0, 2}, {O, 4147, 841, 0, 1, -11, 1.9999973f},
        {O, 7297, 786, 0, 1, 0, 2}, {O, 7220, 790, 0, 1, 0, 2}, {O, 8033, 621, 0, 1, 0, 2},
        {O, 7955, 616, 0, 1, 0, 2}, {D, 8180, 581, 1100, 1, 0, 2}, {D, 8680, 501, 1100, 1, 0, 2},
        {O, 8523, 540, 0, 1, 0, 2}, {O, 9002, 738, 0, 1, 0, 2}, {O, 9181, 736, 0, 1, 0, 2},
        {O, 9278, 736, 0, 1, 0, 2}, {D, 9084, 701, 1100, 1, 0, 2}, {D, 8500, 901, 1100, 1, 0, 2},
        {R, 3724, 480, 1100, 2, 0, 2}, {R, 3212, 240, 1100, 2, 0, 2}, {R, 4352, 556, 1100, 2, 0, 2},
        {R, 5680, 432, 10, 2, 0, 2}, {T, 9728, 429, 0, 1, 0, 2}, {R, 9160, 240, 1100, 2, 0, 2},
        {R, 8040, 180, 10, 2, 0, 2}, {R, 12900, 880, 1400, 2, 0, 2}, {R, 11600, 440, 10, 2, 0, 2},
        {T, 11380, 1401, 0, 1, 0, 2}, {T, 14160, 1838, 1400, 1, 0, 2}, {D, 13286, 1363, 0, 1, 0, 2},
        {R, 13520, 880, 1400, 2, 0, 2}, {T, 14740, 1838, 1400, 1, 0, 2}, {R, 13280, 1900, 1400, 2, 0, 2},
        {R, 14440, 1840, 1400, 2, 0, 2}, {R, 12540, 1900, 10, 2, 0, 2}, {R, 11980, 1640, 10, 2, 0, 2},
        {R, 13820, 1840, 1400, 2, 0, 2}, {O, 12360, 1140, 0, 1, 0, 2}, {O, 12280, 1148, 0, 1, 0, 2},
        {O, 12960, 1400, 0, 1, 0, 2}, {O, 12860, 1400, 0, 1, 0, 2}, {O, 13224, 2156, 0, 1, 0, 2},
        {O, 13032, 2224, 0, 1, 0, 2}, {R, 13440, 1900, 10, 2, 0, 2}, {T, 10124, 441, 0, 1, 0, 2},
        {R, 11740, 1400, 10, 1, 0, 2}, {R, 8416, 180, 1100, 2, 0, 2}, {R, 7220, 440, 1100, 2, 0, 2},
    };
    for (int s = 1; s <= 54; ++s) {
        SCOPED_TRACE(s);
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        expectSpawnerPlace(sp, r);
        // These values are the same for all 54 spawners, so they are checked here instead of
        // filling a column.
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_EQ(sp.entryState, 0);
        EXPECT_EQ(bool(sp.isMiniboss), s == 3);
        EXPECT_EQ(bool(sp.isBoss), s == 5);
        // Kind 1414 has one fixed picture. For the others the name is built from the spawner's own
        // aiName, so slot 1 gives enemyrickywalk0.png.
        EXPECT_EQ(sp.image, r.kind == O ? "enemybarnabeeidle0.png" : sp.aiName + "walk0.png");
    }
    // The picture check above trusts aiName, so a wrong name with a matching wrong picture would
    // pass it. Pinning two names independently covers that for the first spawner and the boss.
    EXPECT_EQ(spawner[1].aiName, "enemyricky");
    EXPECT_EQ(spawner[5].aiName, "bossblackbarker");
}

TEST_F(WoodsBuild, CameraStartsOverTheSpawnPoint) {
    expectCameraOver(303, 179);
}

TEST_F(WoodsBuild, TerrainCells) {
    // Heights grow upward, and several probes come in pairs around an edge: at x 1000, y 170 is
    // ground and y 190 is air, so the surface must lie between them.
    const TerrainCell cells[] = {
        {"start ground just below its top", 1000, 170, CELL_SOLID},
        {"above the start ground", 1000, 190, CELL_EMPTY},
        {"tree platform at 7180-7580", 7300, 750, CELL_PLATFORM},
        {"camp plateau, arena floor", 10800, 410, CELL_SOLID},
        {"weapon-pickup hill plateau", 6400, 550, CELL_SOLID},
        {"upper-camp ledge", 14600, 1800, CELL_PLATFORM},
        {"rock under the ledge, where a hero used to fall through", 14318, 1740, CELL_SOLID},
        {"rock under the ledge, low", 15000, 200, CELL_SOLID},
        {"the stairs' wall still faces the stairs' top", 14110, 1300, CELL_SOLID},
        {"above the stairs' top", 14050, 1290, CELL_EMPTY},
        {"solid step over the ledge", 15470, 1790, CELL_SOLID},
        {"solid step over the ledge, lower", 15490, 1770, CELL_SOLID},
        {"platform cut into the wall", 11330, 1430, CELL_PLATFORM},
        {"the wall at x 11240", 11250, 1500, CELL_SOLID},
        {"big block", 15700, 1000, CELL_SOLID},
        {"boss-camp ground", 17000, 170, CELL_SOLID},
        {"boss-camp plank", 17500, 350, CELL_PLATFORM},
        {"closing wall", 18120, 1000, CELL_SOLID},
    };
    expectCells(cells);
    // A breakable cell stores the slot of the tile that fills it. Slot 189 is the breakable at
    // 13140, 1340 in the named tiles, and the probe lies ten units inside it. A shifted slot would
    // make hits on this cell refer to another tile.
    const MapCell& barrel = cellAt(13150, 1350);
    EXPECT_EQ(barrel.kind, CELL_BREAKABLE);
    EXPECT_EQ(barrel.value, 189);
}
