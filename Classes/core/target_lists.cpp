#include "core/target_lists.h"
#include "core/obj.h"
#include <algorithm>

namespace {

struct Lists { std::vector<Obj*> enemySide, allySide; };

// Never freed: objectMap tells it of its last objects while the program exits.
Lists& lists() {
    static Lists* l = new Lists();
    return *l;
}

bool earlier(const Obj* a, const Obj* b) { return a->mapPlace < b->mapPlace; }

void put(std::vector<Obj*>& list, bool& in, Obj* o, bool want) {
    if (in == want) return;
    in = want;
    auto at = std::lower_bound(list.begin(), list.end(), o, earlier);
    if (want) {
        list.insert(at, o);
        return;
    }
    // Places are unique, but look around in case one object sits under two keys.
    auto it = std::find(at, list.end(), o);
    if (it == list.end()) it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
}

void place(Obj* o) {
    bool inMap = o->mapEntries > 0;
    put(lists().enemySide, o->inEnemyList, o, inMap && o->side);
    put(lists().allySide, o->inAllyList, o, inMap && !o->side && o->isAlly);
}

} // namespace

const std::vector<Obj*>& enemySideTargets() { return lists().enemySide; }
const std::vector<Obj*>& allySideTargets() { return lists().allySide; }

void targetEntered(Obj* o, uint64_t where) {
    if (o->mapEntries++ > 0) {
        // Under a second key the walk meets it first at the earlier place.
        if (where >= o->mapPlace) return;
        o->mapEntries = 0;
        place(o);
        o->mapEntries = 2;
    }
    o->mapPlace = where;
    place(o);
}

void targetLeft(Obj* o) {
    if (o->mapEntries > 0 && --o->mapEntries > 0) return;
    place(o);
    o->mapPlace = 0;
}

void targetFlagChanged(Obj* o) {
    if (o->mapEntries > 0) place(o);
}

// objectMap lets go of an object before releasing it; this only guards a record freed
// some other way from being left in a list.
Obj::~Obj() {
    mapEntries = 0;
    place(this);
}
