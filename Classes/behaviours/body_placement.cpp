#include "behaviours/body_placement.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/log.h"
#include "play/play.h"
#include <cmath>
#include <cstdlib>

enum {
    BODY_HEIGHT = 100,
    CROUCH_HEIGHT = 50,
    SUNK_MOST = 200,        // how deep feet may be in a floor and still stand on its top
    SIDE_REACH = 60 * CELL_SIZE,
};

static bool freeUpTo(int x, int y, int height) {
    for (int h = 0; h <= height; h += CELL_SIZE / 2)
        if (getWall(x, y + h)) return false;
    return true;
}

bool bodyFreeAt(int x, int y) { return freeUpTo(x, y, BODY_HEIGHT); }

// A hero down in its crouch, or in the low attack it makes from it.
static bool crouching(const Obj* o) {
    return o->state == OBJSTATE_CROUCH || (o->isPlayer && o->state == o->attackState + 1);
}

bool fitsAt(const Obj* o, int x, int y) { return freeUpTo(x, y, crouching(o) ? CROUCH_HEIGHT : BODY_HEIGHT); }

// Feet at y stand there: a floor under them, the body free, no deep water to drown in.
static bool standsAt(int x, int y) {
    return y > 0 && getPlatformFeet(x, y) && bodyFreeAt(x, y) && getMap(x, y) != CELL_DEEPWATER;
}

// The floor a body let go at (x, y) comes down on: the top of the rock its feet are sunk
// in, else the first floor under its feet. 0 when that floor does not take the body.
static int floorUnder(int x, int y) {
    if (x < 0 || x >= MAP_WIDTH) return 0;
    int from = y;
    if (getWall(x, y)) {
        int top = (y / CELL_SIZE + 1) * CELL_SIZE;
        while (top <= y + SUNK_MOST && getWall(x, top)) top += CELL_SIZE;
        if (getWall(x, top)) return 0;
        from = top;
    }
    int g = getGroundHeight(float(x), float(from));
    return standsAt(x, g) ? g : 0;
}

// The first floor over y in the column that takes the body, up to `reach` higher; 0 if none.
static int floorAbove(int x, int y, int reach) {
    if (x < 0 || x >= MAP_WIDTH) return 0;
    for (int h = (y / CELL_SIZE + 1) * CELL_SIZE; h <= y + reach && h < MAP_HEIGHT; h += CELL_SIZE)
        if (standsAt(x, h)) return h;
    return 0;
}

// A body nudged onto the floor under its feet keeps its last step's place; one set down
// elsewhere starts from there, so that no wall undoes the move back into the rock.
static void setAt(Obj* o, float x, float y) {
    bool moved = std::fabs(o->x - x) >= CELL_SIZE || std::fabs(o->y - y) >= CELL_SIZE;
    if (moved) eng::log("%s set down from %d,%d at %d,%d", o->id.c_str(), int(o->x), int(o->y), int(x), int(y));
    o->x = x;
    o->y = y;
    if (!moved) return;
    o->prevX = x;
    o->prevY = y;
}

bool placeBody(Obj* o, float x, float y) {
    int ix = int(x), iy = int(y);
    // Feet free where it is: straight down, when the body fits on that floor.
    int g = getWall(ix, iy) ? 0 : floorUnder(ix, iy);
    if (g > 0) {
        setAt(o, x, float(g));
        return true;
    }
    // In rock, under a low ceiling or over a gap: the floor nearest to it, beside it, on top
    // of the rock its feet are in or over it.
    int best = -1, bestX = 0, bestY = 0;
    auto consider = [&](int cx, int f) {
        int score = std::abs(cx - ix) + std::abs(f - iy);
        if (f > 0 && (best < 0 || score < best)) best = score, bestX = cx, bestY = f;
    };
    for (int d = 0; d <= SIDE_REACH && (best < 0 || d < best); d += CELL_SIZE)
        for (int side : {1, -1}) {
            int cx = ix + side * d;
            consider(cx, floorUnder(cx, iy));
            consider(cx, floorAbove(cx, iy, best < 0 ? SIDE_REACH - d : best - d));
        }
    if (best >= 0) {
        setAt(o, bestX == ix ? x : float(bestX), float(bestY));
        return true;
    }
    // Rock all round at that height: the nearest floor above or below in its own column.
    int base = iy / CELL_SIZE * CELL_SIZE;
    for (int d = 0; d < MAP_HEIGHT; d += CELL_SIZE)
        for (int to : {base + CELL_SIZE + d, base - d})
            if (to > 0 && to < MAP_HEIGHT && standsAt(ix, to)) {
                setAt(o, x, float(to));
                return true;
            }
    eng::log("no floor for %s near %d,%d", o->id.c_str(), ix, iy);
    setAt(o, x, y);
    return false;
}
