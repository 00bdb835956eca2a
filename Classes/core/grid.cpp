#include "core/grid.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

// Page-aligned so a cleared grid can hand its pages back: a stage paints a small part of it.
alignas(4096) MapCell colMap[MAP_COLS * MAP_ROWS];
BossArena bossBorder[MAX_BOSS_BORDERS];
int currentBossBorder = -1;

static bool outsideGrid(int x, int y) { return x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT; }

// Callers have checked the bounds.
static const MapCell& cellAt(int x, int y) { return colMap[(x / CELL_SIZE) * MAP_ROWS + y / CELL_SIZE]; }

bool isBossBarShown() { return imgBossBar[0] && imgBossBar[0]->isVisible(); }

static bool arenaActive() {
    return currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS && isBossBarShown();
}

bool isOutsideArena(int px) {
    if (!arenaActive()) return false;
    const BossArena& a = bossBorder[currentBossBorder];
    return px < a.x + 50 || px > a.x + a.width - 50;
}

float intoArena(float x) {
    if (!arenaActive()) return x;
    const BossArena& a = bossBorder[currentBossBorder];
    float left = float(a.x + 50), right = float(a.x + a.width - 50);
    if (left > right) return x;
    return std::min(std::max(x, left), right);
}

void paintMap(int x, int y, int w, int h, int kind, int value) {
    bool solid = kind >= 1 && kind != CELL_DEEPWATER && kind != CELL_SOFTFLOOR && kind != CELL_BREAKABLE_LIGHT &&
                 kind != CELL_PLATFORM;
    if ((kind >= 1200 && kind <= 1399) || kind == CELL_HAZARD) solid = false;
    bool platform = solid || kind == CELL_PLATFORM;
    if (kind < MAP_CELL_KIND_MIN || kind > MAP_CELL_KIND_MAX || value < 0 || value > MAP_CELL_VALUE_MAX) {
        // No stage paints such values; a cell keeps its walls and drops what does not fit.
        eng::log("paintMap: kind %d value %d do not fit a cell", kind, value);
        kind = std::max(int(MAP_CELL_KIND_MIN), std::min(kind, int(MAP_CELL_KIND_MAX)));
        value = std::max(0, std::min(value, int(MAP_CELL_VALUE_MAX)));
    }
    // Division truncates toward zero: a rectangle from x = -30 starts its columns at -20.
    long long x0 = (long long)(x / CELL_SIZE) * CELL_SIZE;
    long long y0 = (long long)(y / CELL_SIZE) * CELL_SIZE;
    long long xEnd = x0 + w;
    long long yEnd = y0 + (long long)(h / CELL_SIZE) * CELL_SIZE;
    // Only the cells inside the grid are visited; the rest would be skipped anyway.
    long long cx0 = std::max(x0, 0LL), cy0 = std::max(y0, 0LL);
    xEnd = std::min(xEnd, (long long)MAP_WIDTH);
    yEnd = std::min(yEnd, (long long)MAP_HEIGHT);
    for (long long cx = cx0; cx < xEnd; cx += CELL_SIZE) {
        for (long long cy = cy0; cy < yEnd; cy += CELL_SIZE) {
            MapCell& c = colMap[(cx / CELL_SIZE) * MAP_ROWS + cy / CELL_SIZE];
            c.solid = solid;
            c.platform = platform;
            c.kind = int16_t(kind);
            c.value = uint16_t(value);
        }
    }
}

// Zero pages are mapped on first touch, so the grid costs memory only where a stage paints.
void clearMap() {
    char* base = reinterpret_cast<char*>(colMap);
    const size_t size = sizeof(colMap);
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t from = (uintptr_t(base) + page - 1) / page * page;
    uintptr_t to = (uintptr_t(base) + size) / page * page;
    if (page == 0 || from >= to || madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) {
        std::memset(base, 0, size);
        return;
    }
    std::memset(base, 0, from - uintptr_t(base));
    std::memset(reinterpret_cast<void*>(to), 0, uintptr_t(base) + size - to);
}

void eraseMap(int x, int y, int w, int h) {
    if (x <= 0 && y <= 0 && (long long)x + w >= MAP_WIDTH && (long long)y + h >= MAP_HEIGHT)
        clearMap();
    else
        paintMap(x, y, w, h, CELL_EMPTY, 0);
}

int getMapTile(int x, int y) { return outsideGrid(x, y) ? 0 : cellAt(x, y).value; }

int getMap(int x, int y) {
    if (outsideGrid(x, y)) return 0;
    if (isOutsideArena(x)) return CELL_ARENAWALL;
    return cellAt(x, y).kind;
}

bool getWall(int x, int y) {
    if (x < 0 || x >= MAP_WIDTH) return true;
    if (y < 0 || y >= MAP_HEIGHT) return false;
    if (isOutsideArena(x)) return true;
    return cellAt(x, y).solid;
}

bool getPlatform(int x, int y) {
    if (outsideGrid(x, y)) return false;
    if (isOutsideArena(x)) return true;
    return cellAt(x, y).platform;
}

bool getPlatformFeet(int x, int y) { return getPlatform(x, y - 20) || getPlatform(x, y); }

// A body of the given height at feet (x, y): blocked outside the grid, by a cell whose
// bit is set at one of the probe heights, or by the arena sides.
static bool isSolid(const MapCell& c) { return c.solid; }
static bool isPlatform(const MapCell& c) { return c.platform; }

static bool bodyBlocked(int x, int y, int top, const int* probes, int n, bool (*bit)(const MapCell&)) {
    if (x < 0 || x >= MAP_WIDTH || y < 0 || (long long)y + top >= MAP_HEIGHT) return true;
    for (int i = 0; i < n; ++i)
        if (bit(cellAt(x, y + probes[i]))) return true;
    return isOutsideArena(x);
}

bool getWallChar(int x, int y) {
    static const int probes[] = {0, 50, 100};
    return bodyBlocked(x, y, 100, probes, 3, isSolid);
}

bool getWallCrouch(int x, int y) {
    static const int probes[] = {0, 25, 50};
    return bodyBlocked(x, y, 50, probes, 3, isSolid);
}

bool getPlatformChar(int x, int y) {
    static const int probes[] = {0, 20, 50, 100};
    return bodyBlocked(x, y, 100, probes, 4, isPlatform);
}

// Probes above the grid all miss, so a scan starts at the highest in-grid probe of
// the same cell phase (also keeps huge or non-finite heights from scanning forever).
static int firstProbe(double p) {
    if (!(p > 0)) return 0;
    if (p >= MAP_HEIGHT) p = MAP_HEIGHT - CELL_SIZE + std::fmod(p, (double)CELL_SIZE);
    return (int)p;
}

int getGroundHeight(float x, float y) {
    int px = (int)std::max(-1.0f, std::min(x, (float)MAP_WIDTH)); // outside answers stay outside
    for (int p = firstProbe(std::ceil(y / 20.0f) * 20.0 - 1); p > 0; p -= CELL_SIZE)
        if (getPlatform(px, p)) return p + 1;
    return 0;
}

int getGroundHeightSolid(float x, float y) {
    int px = (int)std::max(-1.0f, std::min(x, (float)MAP_WIDTH));
    for (int p = firstProbe(std::trunc((double)y) - 1); p > 0; p -= CELL_SIZE)
        if (getWall(px, p)) return p + 1;
    return 0;
}

float snapGround(float x, float y, float range) {
    int g = getGroundHeight(x, y + range + 20);
    return absf((float)g - y) <= range + 1 ? (float)g : y;
}

float absf(float v) { return v < 0 ? -v : v; }
