// Stage 1, the pub, as its build leaves it: slots, the boss and the dog rider, the
// arena and zoom regions, the starting camera and the cells of its terrain.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stage_expect.h"

// Each test runs on a freshly built stage 1 and reads the global arrays the build fills: tile,
// spawner, bossBorder, zoom and colMap. The fixture selects the stage, switches to the game
// screen, then runs frames until the player exists and actionFrame has reached 1, so no test sees
// a half-built stage.
class PubBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The stage number must be in place before the switch, because whatever builds the stage
        // afterwards depends on it.
        currentStageID = 1;
        setState(SCREEN_GAME, layerGame);
        while (!player || actionFrame < 1) game.frame();
    }
};

TEST_F(PubBuild, SlotsBossRiderArenaAndZoom) {
    for (int i = 0; i < 280; ++i) EXPECT_NE(tile[i].kind, 0) << i;
    EXPECT_EQ(findFreeTileSlot(), 280);
    // Spawners are counted from slot 1, so a first free slot of 19 means 18 are in use.
    EXPECT_EQ(findFreeSpawnerSlot(), 19);

    const Spawner& boss = spawner[3];
    EXPECT_EQ(boss.kind, 1021);
    EXPECT_EQ(boss.x, 9780);
    EXPECT_EQ(boss.y, 540);
    EXPECT_EQ(boss.cameraOffsetX, 1300);
    EXPECT_TRUE(boss.isBoss);
    EXPECT_EQ(spawner[12].mount, 1);
    EXPECT_EQ(spawner[12].kind, 1001);
    int enemies = 0;
    for (int s = 1; s <= 18; ++s) enemies += spawner[s].initialCount;
    EXPECT_EQ(enemies, 29);

    // The arena spans x 8647 to 10095, which takes in the boss at 9780.
    expectArena(bossBorder[0], 8647, 332, 1448, 1108);
    EXPECT_EQ(bossBorder[0].margin, 200);
    expectZoom(zoom[1], 4088, 196, 1355, 686, 0.7f);

    EXPECT_EQ(tile[0].x, -3);
    EXPECT_EQ(tile[279].x, 9358);
    EXPECT_EQ(tile[279].kind, TILEKIND_ANIMATED);
    EXPECT_EQ(tile[279].param, 6);
    EXPECT_EQ(tile[279].sprite->getOpacity(), 178);
}

TEST_F(PubBuild, CameraStartsOverTheSpawnPoint) {
    expectCameraOver(599, 199);
}

TEST_F(PubBuild, TerrainCells) {
    struct Cell { const char* what; int x, y, kind, value; };
    const Cell cells[] = {
        {"ground floor just below its top", 1000, 190, CELL_SOLID, 0},
        {"air of the first hall", 1000, 210, CELL_EMPTY, 0},
        {"left wall", 20, 500, CELL_SOLID, 0},
        {"mass above the first hall", 3000, 800, CELL_SOLID, 0},
        {"first ladder cuts the middle gallery", 5310, 530, CELL_SOFTFLOOR, 0},
        {"middle gallery floor", 4800, 570, CELL_SOLID, 0},
        {"ladder cut in the top gallery", 4130, 910, CELL_SOFTFLOOR, 0},
        {"ladder cut ends below the top row", 4130, 950, CELL_SOLID, 0},
        {"third ladder cut", 4470, 930, CELL_SOFTFLOOR, 0},
        {"top gallery floor", 4800, 950, CELL_SOLID, 0},
        {"raised floor", 6000, 810, CELL_SOLID, 0},
        {"above the raised floor", 6000, 830, CELL_EMPTY, 0},
        {"landing", 8000, 970, CELL_SOLID, 0},
        {"back-room floor", 9500, 530, CELL_SOLID, 0},
        {"back room", 9500, 600, CELL_EMPTY, 0},
        {"back-room right wall", 10090, 900, CELL_SOLID, 0},
        {"the barrel on the ground floor", 3210, 210, CELL_BREAKABLE, 242},
        {"the crate stack's top crate", 7350, 1070, CELL_BREAKABLE, 203},
        {"the side door", 8600, 1100, CELL_BREAKABLE, 172},
        {"a plant, not solid", 90, 210, CELL_BREAKABLE_LIGHT, 125},
        {"a candle that does not animate", 4550, 1190, CELL_BREAKABLE_LIGHT, 157},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        // The grid is stored column by column: x picks the column, y the row inside it. Nothing
        // checks bounds, so a new probe must lie on the map.
        const MapCell& m = colMap[(c.x / CELL_SIZE) * MAP_ROWS + c.y / CELL_SIZE];
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.value, c.value);
        // Breakables block like rock, but soft floors and light breakables do not.
        EXPECT_EQ(getWall(c.x, c.y), c.kind == CELL_SOLID || c.kind == CELL_BREAKABLE);
    }
}

TEST_F(PubBuild, RebuildKeepsSlotsAndRestartsWaves) {
    // Dirty the wave first, or the later zero would prove nothing.
    spawner[13].wave = 4;
    initStage();
    // Still 280, so the second build refilled the same slots instead of appending.
    EXPECT_EQ(findFreeTileSlot(), 280);
    EXPECT_EQ(spawner[13].wave, 0);
    EXPECT_EQ(spawner[3].kind, 1021);
}
