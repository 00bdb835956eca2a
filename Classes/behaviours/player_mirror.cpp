#include "behaviours/player_mirror.h"
#include "behaviours/behaviours.h"
#include "core/obj.h"
#include <cmath>

int acceptRemoteState(const Obj* mirror, int state) {
    if (findBehaviour(state)) return state;
    return mirror ? mirror->idleState : state;
}

bool acceptRemotePosition(Obj* obj, float x, float y) {
    if (!obj || !std::isfinite(x) || !std::isfinite(y)) return false;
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
