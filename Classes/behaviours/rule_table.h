// A brain's choice table: rules tried in order, the first whose conditions hold and
// whose roll succeeds wins. A rule draws its roll only when its conditions hold, so
// every peer draws the same numbers in the same order.
#pragma once
#include <cstddef>

class Obj;

struct BrainRule {
    int thinks;   // asked when t mod (thinks x thinkInterval) = 1; 0: see `steps`
    int steps;    // asked when t mod steps = 1 (with thinks = 0)
    float nearX;  // |dx| < nearX, 0: any distance
    float nearY;  // |dy| < nearY, 0: any height
    float farX;   // |dx| > farX, 0: no lower bound
    int chance;   // rndObj(100) < chance
    int state;    // the choice
};

// The rule chosen this step against the target, or null. dx, dy are target minus self.
const BrainRule* pickRule(Obj* o, int t, const Obj* target, const BrainRule* rules, size_t count);

template <size_t N>
const BrainRule* pickRule(Obj* o, int t, const Obj* target, const BrainRule (&rules)[N]) {
    return pickRule(o, t, target, rules, N);
}
