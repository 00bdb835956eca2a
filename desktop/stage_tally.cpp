/*
 * Compares the game's live state with what the previous call left behind, so the totals grow by
 * differences and depend on count() running regularly through the stage. The enemies, the hero's
 * hp, the continues and the downs are each read in turn, and a new down also prints foesAlive().
 */
#include "desktop/stage_tally.h"
#include "core/frame.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <cstdio>

namespace stagerun {

void StageTally::count() {
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!o->side || o->isBullet || o->maxHp <= 0 || id.empty()) return;
        // The sets hold ids, so an enemy met on many frames counts once, and so does a later one
        // under the same id.
        if (seen.insert(id).second) ++released;
        if (o->hp <= 0 && dead.insert(id).second) {
            ++defeated;
            if (o->isBoss || o->isMiniboss)
                printf("step %d: %s %s defeated\n", frameCount, o->isBoss ? "boss" : "miniboss", id.c_str());
        }
    });
    if (player) {
        // At -1 there is no earlier reading, so the first only sets the baseline. Hp going 100,
        // 70, 90, 80 adds 30 and 10; healing adds nothing.
        if (lastHp >= 0 && player->hp < lastHp && player->hp >= 0) hpLost += lastHp - player->hp;
        lastHp = player->hp;
    }
    // A continue is used when one is spent, so a video's or a bought one counts as well.
    if (lastContinues > myContinue) continues += lastContinues - myContinue;
    lastContinues = myContinue;
    bool down = btnContinue && btnContinue->isShown();
    // Only the change from hidden to shown counts, however long the button stays up.
    if (down && !wasDown) {
        ++downs;
        printf("step %d: hero down at %d,%d (down %d, %d continues left), alive %s\n", frameCount,
               player ? int(player->x) : 0, player ? int(player->y) : 0, downs, myContinue, foesAlive().c_str());
    }
    wasDown = down;
}

std::string foesAlive() {
    std::string list;
    int n = 0;
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!o->side || o->isBullet || o->hp <= 0 || !o->sprite || o->maxHp <= 0) return;
        // Counted before the cut at 12, so 14 foes give "14:", twelve entries and " ...".
        ++n;
        if (n > 12) return;
        list += " " + id + "@" + std::to_string(int(o->x)) + "," + std::to_string(int(o->y));
        // A boss's health tells how far a lost fight went.
        if (o->isBoss) list += " hp " + std::to_string(int(o->hp)) + "/" + std::to_string(int(o->maxHp));
    });
    return std::to_string(n) + (n ? ":" + list + (n > 12 ? " ..." : "") : "");
}

std::string placeOf(const Obj* hero) {
    return hero ? std::to_string(int(hero->x)) + "," + std::to_string(int(hero->y)) : "nowhere";
}

} // namespace stagerun
