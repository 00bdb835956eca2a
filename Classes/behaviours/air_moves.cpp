#include "behaviours/air_moves.h"
#include "behaviours/body_placement.h"
#include "behaviours/shared.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/log.h"
#include "play/play.h"
#include <cmath>

// The cell that holds the feet, or the one under them when they stand exactly on its top.
static int cellUnderFeet(float x, float y) { return getMap(int(x), int(std::ceil(y)) - 1); }

Footing footingOf(const Obj* o) {
    if (getPlatformFeet(int(o->x), int(o->y))) return FOOTING_FLOOR;
    if (cellUnderFeet(o->x, o->y) == CELL_SOFTFLOOR) return FOOTING_LADDER;
    return FOOTING_NONE;
}

bool restsOnCell(const Obj* o) { return footingOf(o) != FOOTING_NONE; }

void setOnFooting(Obj* o) {
    if (footingOf(o) == FOOTING_LADDER) o->y = std::ceil(o->y / CELL_SIZE) * CELL_SIZE;
    else o->y = snapGround(o->x, o->y);
}

bool catchLadder(Obj* o) {
    int x = int(o->x), y = int(o->y);
    // Reaching up for a rung 10 over the feet, as on the way up; or the feet came down onto one.
    if (getMap(x, y + 10) == CELL_SOFTFLOOR && !getWallChar(x, y + 10)) o->y += 10;
    else if (getMap(x, y) != CELL_SOFTFLOOR || getWallChar(x, y)) return false;
    setObjStateSend(o, OBJSTATE_CLIMB);
    return true;
}

bool landsNow(const Obj* o) { return (o->vy < 0 && restsOnCell(o)) || fellOutOfWorld(o); }

void snapOrFall(Obj* o) {
    o->y = snapGround(o->x, o->y);
    // A brain that pulls its body down by itself is already falling; a fall speed left over
    // from a move that ended in the air, which no brain applies, is no fall.
    bool fallingByItself = o->vy < 0 && o->y < o->prevY;
    if (o->state != o->idleState || fallingByItself || restsOnCell(o)) return;
    o->vx = o->vy = 0;
    setObjStateSend(o, OBJSTATE_FALL);
}

bool airMoveOverdue(int t) { return t >= AIR_MOVE_MOST_STEPS; }

// Heroes and their clones steer their own moves into walls; the wall rule is for the fighters'.
static bool guarded(const Obj* o) { return !o->isPlayer && o->cloneIndex < 1; }

// Falling, yet not come down at all this step: a wall through its body holds it up, even
// while it steers along under it. The grid's bottom edge is the world's bottom, which
// fellOutOfWorld reads.
static bool wedged(const Obj* o) {
    if (!(o->vy < 0) || o->y != o->prevY || restsOnCell(o)) return false;
    return o->y + o->vy >= 0 && getWallChar(int(o->x), int(o->y + o->vy));
}

// Onto the floor its feet are in or the first one under them: a body sunk into a floor
// stands on its top, never on the one below it.
static void settleOnFloor(Obj* o, int t) {
    int x = int(o->x), y = int(o->y);
    placeBody(o, o->x, o->y);
    eng::log("%s gives up state %d at t %d at %d,%d; set down at %d,%d", o->id.c_str(), o->state, t, x, y, int(o->x),
             int(o->y));
    o->vx = o->vy = 0;
    setObjStateSend(o, o->idleState);
}

bool giveUpAirMove(Obj* o, int t) {
    if (!airMoveOverdue(t) && !wedged(o)) return false;
    settleOnFloor(o, t);
    return true;
}

bool endStuckAirMove(Obj* o, int t) {
    bool fighter = guarded(o);
    bool heldBack = fighter && o->vx != 0 && o->x == o->prevX; // its step into a wall was undone
    bool walled = fighter && (getWallChar(int(o->x), int(o->y)) || isOutsideArena(int(o->x)));
    if (!heldBack && !walled) return giveUpAirMove(o, t);
    settleOnFloor(o, t);
    return true;
}
