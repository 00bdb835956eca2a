// The world grid: 2010 x 500 cells of 20 x 20 units, column-major, y upward.
#pragma once
#include <cstdint>

enum {
    CELL_EMPTY = 0,
    CELL_ARENAWALL = 1, // answered outside the active boss arena; never painted
    CELL_SOLID = 3,
    CELL_SOFTFLOOR = 1111,
    CELL_BREAKABLE = 1182,
    CELL_BREAKABLE_LIGHT = 1183,
    CELL_MAPSTAGE = 1200, // + stage 1..20
    CELL_MAPSPECIAL = 1300, // + 1..9
    CELL_PLATFORM = 1401,
    CELL_DEEPWATER = 1596,
    CELL_HAZARD = 1797,
};

enum { MAP_COLS = 2010, MAP_ROWS = 500, CELL_SIZE = 20, MAP_WIDTH = MAP_COLS * CELL_SIZE, MAP_HEIGHT = MAP_ROWS * CELL_SIZE };

// Four bytes a cell: the painted kinds fit 16 signed bits and tile slots 14 bits
// (paintMap checks both).
struct MapCell {
    int16_t kind;
    uint16_t value : 14;   // tile slot of a breakable tile's cell, else 0
    uint16_t solid : 1;    // blocks movement
    uint16_t platform : 1; // can be stood on
};
static_assert(sizeof(MapCell) <= 4, "a grid cell stays within four bytes");
enum { MAP_CELL_KIND_MIN = -32768, MAP_CELL_KIND_MAX = 32767, MAP_CELL_VALUE_MAX = (1 << 14) - 1 };

extern MapCell colMap[MAP_COLS * MAP_ROWS];

struct BossArena {
    int x, y, width, height, margin;
    int unused;
};
enum { MAX_BOSS_BORDERS = 10 };
extern BossArena bossBorder[MAX_BOSS_BORDERS];
extern int currentBossBorder; // -1: none

// A boss fight is on (the boss bar shows).
bool isBossBarShown();
// The active arena's sides count as walls; true when px lies beyond them.
bool isOutsideArena(int px);
// x brought in from the active arena's sides to its open floor; x itself with no arena.
float intoArena(float x);

void paintMap(int x, int y, int w, int h, int kind, int value = 0);
void eraseMap(int x, int y, int w, int h);
// Every cell empty.
void clearMap();

int getMapTile(int x, int y);
int getMap(int x, int y);
bool getWall(int x, int y);
bool getPlatform(int x, int y);
bool getPlatformFeet(int x, int y);
bool getWallChar(int x, int y);
bool getWallCrouch(int x, int y);
bool getPlatformChar(int x, int y);
int getGroundHeight(float x, float y);
int getGroundHeightSolid(float x, float y);
float snapGround(float x, float y, float range = 40);
float absf(float v);
