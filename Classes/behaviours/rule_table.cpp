/*
 * Walks a choice table in order, testing each rule's timing, then its distance window, then its
 * roll, and returns a pointer into the caller's table, which must outlive its use.
 */
#include "behaviours/rule_table.h"
#include "core/obj.h"
#include <cmath>

// With thinks 2 and thinkInterval 15, asks on steps 1, 31, 61. A period of 1 never asks, as the
// remainder stays 0.
static bool asked(const Obj* o, int t, const BrainRule& r) {
    int period = r.thinks > 0 ? r.thinks * o->thinkInterval : r.steps;
    return period > 0 && t % period == 1;
}

static bool inWindow(const Obj* o, const Obj* tg, const BrainRule& r) {
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    if (r.nearX > 0 && !(dx < r.nearX)) return false;
    if (r.nearY > 0 && !(dy < r.nearY)) return false;
    return !(r.farX > 0 && !(dx > r.farX));
}

const BrainRule* pickRule(Obj* o, int t, const Obj* target, const BrainRule* rules, size_t count) {
    if (!target) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        const BrainRule& r = rules[i];
        if (asked(o, t, r) && inWindow(o, target, r) && rndObj(o, 100) < r.chance) return &r;
    }
    return nullptr;
}
