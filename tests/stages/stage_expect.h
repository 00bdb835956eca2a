// Rectangle checks shared by the stage tests.
#pragma once
#include "core/grid.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "play/play_needs.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_state.h"
#include <gtest/gtest.h>

inline void expectZoom(const ZoomRegion& z, int x, int y, int w, int h, float factor) {
    EXPECT_EQ(z.x, x);
    EXPECT_EQ(z.y, y);
    EXPECT_EQ(z.width, w);
    EXPECT_EQ(z.height, h);
    EXPECT_EQ(z.factor, factor);
}

inline void expectArena(const BossArena& a, int x, int y, int w, int h) {
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
    EXPECT_EQ(a.width, w);
    EXPECT_EQ(a.height, h);
}

// The view holds the spawn point after the build step (it may have eased a little since).
inline void expectCameraOver(int x, int y) {
    EXPECT_LE(cameraX, x);
    EXPECT_GE(cameraX + cameraWidth, x);
    EXPECT_LE(cameraY, y);
    EXPECT_GE(cameraY + cameraHeight, y);
    ASSERT_TRUE(player);
    EXPECT_NEAR(player->x, x, 40);
}

// Where and what a spawner releases, as its record set it.
struct SpawnerPlace { int kind, x, y, offset, count, angle; float scale; };

inline void expectSpawnerPlace(const Spawner& sp, const SpawnerPlace& r) {
    EXPECT_EQ(sp.kind, r.kind);
    EXPECT_EQ(sp.x, r.x);
    EXPECT_EQ(sp.y, r.y);
    EXPECT_EQ(sp.cameraOffsetX, r.offset);
    EXPECT_EQ(sp.initialCount, r.count);
    EXPECT_EQ(sp.angle, r.angle);
    EXPECT_EQ(sp.scale, r.scale);
}

struct TerrainCell { const char* what; int x, y, kind; };

inline const MapCell& cellAt(int x, int y) { return colMap[(x / CELL_SIZE) * MAP_ROWS + y / CELL_SIZE]; }

// Each cell's kind, and that only solid cells are walls.
template <size_t N> void expectCells(const TerrainCell (&cells)[N]) {
    for (const TerrainCell& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cellAt(c.x, c.y).kind, c.kind);
        EXPECT_EQ(getWall(c.x, c.y), c.kind == CELL_SOLID);
    }
}

// Enters the stage and steps it until its build step has made the player.
template <class Game> void buildStage(Game& game, int stage) {
    currentStageID = stage;
    setState(SCREEN_GAME, layerGame);
    while (!player || actionFrame < 1) game.frame();
}

// Tile slots 0..tiles-1 and spawner slots 1..spawners are held, the next ones free.
inline void expectSlotsHeld(int tiles, int spawners) {
    for (int i = 0; i < tiles; ++i) EXPECT_NE(tile[i].kind, 0) << i;
    EXPECT_EQ(findFreeTileSlot(), tiles);
    EXPECT_EQ(findFreeSpawnerSlot(), spawners + 1);
}
