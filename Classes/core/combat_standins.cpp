// Stand-ins for the stage values, boss bar and tile hits that
// combat calls before their owners land. Delete each one when its owner does.
#include "core/collision.h"
#include "core/combat_needs.h"
#include "core/obj.h"
#include "core/world_needs.h"
#include "engine/sprite.h"
#include <algorithm>

// The least the boss bar needs: the fill follows the enemy side's boss hit points.
void updateBossBar() {
    float hp = 0, maxHp = 0;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->side && (o->isBoss || o->isMiniboss)) {
            hp += o->hp;
            maxHp += o->maxHp;
        }
    });
    if (!imgBossBar[1]) return;
    imgBossBar[1]->setScaleX(maxHp > 0 ? std::max(0.0f, hp / maxHp * 2) : 0);
}

void doTileHits() {}
