#include "behaviours/player_mirror.h"
#include "behaviours/behaviours.h"
#include "core/grid.h"
#include "core/obj.h"

int acceptRemoteState(const Obj* mirror, int state) {
    if (findBehaviour(state)) return state;
    return mirror ? mirror->idleState : state;
}

// A map's width beyond the map at most, as a peer's coordinates are read.
static bool inWorld(float v) { return v >= float(-MAP_WIDTH) && v <= float(2 * MAP_WIDTH); }

bool acceptRemotePosition(Obj* obj, float x, float y) {
    // NaN fails both comparisons.
    if (!obj || !inWorld(x) || !inWorld(y)) return false;
    obj->x = x;
    obj->y = y;
    return true;
}

int getPlayerCountAlive() {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->isPlayer && o->sprite && o->hp > 0) n += 1;
    });
    return n;
}
