#include "behaviours/air_moves.h"
#include "core/grid.h"
#include "core/obj.h"

// Heroes and their clones steer their own moves; the guard is for the fighters'.
static bool guarded(const Obj* o) { return !o->isPlayer && o->cloneIndex < 1; }

bool endStuckAirMove(Obj* o, int t) {
    if (!guarded(o)) return false;
    bool heldBack = o->vx != 0 && o->x == o->prevX; // its step into a wall was undone
    bool walled = getWallChar(int(o->x), int(o->y)) || isOutsideArena(int(o->x));
    if (t < AIR_MOVE_MOST_STEPS && !heldBack && !walled) return false;
    int g = getGroundHeight(o->x, o->y);
    if (g > 0) o->y = float(g);
    o->vx = o->vy = 0;
    setObjStateSend(o, o->idleState);
    return true;
}
