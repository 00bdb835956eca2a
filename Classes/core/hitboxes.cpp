/*
 * Hands out and frees slots in three fixed tables: hurt boxes for each side, and attack boxes. A
 * non-null owner is what marks a slot as taken, so the add functions refuse a null object, and
 * clearing the owner is all it takes to free a slot. Removal searches by owner, so a caller can
 * drop its boxes without having kept their slot numbers.
 */
#include "core/hitboxes.h"
#include "coop/coop.h"
#include "core/obj.h"
#include "engine/log.h"

HitBox prone[MAX_PRONE];
HitBox proneAI[MAX_PRONE_AI];
HitBox attack[MAX_ATTACK];

// Lowest free slot from 1; 0 when the table is full.
static int takeSlot(HitBox* table, int size, Obj* obj, int ox, int oy, int hw, int hh) {
    for (int i = 1; i < size; ++i) {
        if (table[i].owner) continue;
        table[i] = HitBox{obj, false, false, 0, ox, oy, hw, hh};
        return i;
    }
    return 0;
}

// A remote object still gets a hurt box in one case: it is on the enemy side and isCOOP is false.
int addProne(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight) {
    if (!obj) return 0;
    // Remote objects are hit on their own peer.
    if (obj->isRemote && (isCOOP || !obj->side)) return 0;
    int slot = obj->side ? takeSlot(proneAI, MAX_PRONE_AI, obj, offsetX, offsetY, halfWidth, halfHeight)
                         : takeSlot(prone, MAX_PRONE, obj, offsetX, offsetY, halfWidth, halfHeight);
    if (!slot) eng::log("reach max prone");
    return slot;
}

int addAttack(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight) {
    if (!obj || obj->isRemote) return 0;
    int slot = takeSlot(attack, MAX_ATTACK, obj, offsetX, offsetY, halfWidth, halfHeight);
    if (!slot) {
        eng::log("reach max attack");
        return 0;
    }
    attack[slot].hitsEnemySide = !obj->side;
    return slot;
}

int addBlock(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight) {
    int slot = addAttack(obj, offsetX, offsetY, halfWidth, halfHeight);
    int hurt = addProne(obj, offsetX, offsetY, halfWidth, halfHeight);
    // The slot number means something only in the table addProne picked, so the same side test
    // picks it again.
    if (hurt) (obj->side ? proneAI : prone)[hurt].isBlock = true;
    return slot;
}

static void freeOwned(HitBox* table, int size, const Obj* obj) {
    // No early exit, because one object may own several boxes in a table.
    for (int i = 1; i < size; ++i)
        if (table[i].owner == obj) table[i] = HitBox{};
}

void removeProne(Obj* obj) {
    if (!obj) return;
    // Both tables: an object whose side changed after its box was made must not leave
    // a box behind that points at it.
    freeOwned(prone, MAX_PRONE, obj);
    freeOwned(proneAI, MAX_PRONE_AI, obj);
}

void removeAttack(Obj* obj) {
    if (obj) freeOwned(attack, MAX_ATTACK, obj);
}

void clearHitBoxes() {
    for (HitBox& b : prone) b = HitBox{};
    for (HitBox& b : proneAI) b = HitBox{};
    for (HitBox& b : attack) b = HitBox{};
}
