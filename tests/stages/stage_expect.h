// Rectangle checks shared by the stage tests.
#pragma once
#include "core/grid.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "engine/node.h"
#include "engine/sprite.h"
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

// A tile the stage names: its slot, kind, truncated place, picture, AI name, animation
// (frames, and delay when not 0), draw order (when not -1) and layer.
struct NamedTile { int slot, kind, x, y; const char* image; const char* aiName; int frames, delay, z; eng::Node* layer; };

template <size_t N> void expectNamedTiles(const NamedTile (&named)[N]) {
    for (const NamedTile& n : named) {
        SCOPED_TRACE(n.slot);
        const StageTile& t = tile[n.slot];
        EXPECT_EQ(t.kind, n.kind);
        EXPECT_EQ(t.x, n.x);
        EXPECT_EQ(t.y, n.y);
        EXPECT_EQ(t.aiName, n.aiName);
        EXPECT_EQ(t.param, n.frames);
        if (n.delay) { EXPECT_EQ(t.delay, n.delay); }
        ASSERT_TRUE(t.sprite);
        // Animated tiles have moved on to a later frame of their family by now.
        if (n.frames) { EXPECT_EQ(t.sprite->getTextureName().rfind(n.aiName, 0), 0u); }
        else { EXPECT_EQ(t.sprite->getTextureName(), n.image); }
        if (n.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), n.z); }
        EXPECT_EQ(t.sprite->getParent(), n.layer);
    }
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
