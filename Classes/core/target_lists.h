// The objects a target search can pick, by side, in objectMap's walk order, so a
// search looks only at the other side instead of at every object.
#pragma once
#include <cstdint>
#include <vector>

class Obj;

// In objectMap with side set (what the hero side searches).
const std::vector<Obj*>& enemySideTargets();
// In objectMap, side clear and ally set (what the enemy side searches).
const std::vector<Obj*>& allySideTargets();

// objectMap's watcher: an object entered at a place in the walk order, or left.
void targetEntered(Obj* o, uint64_t place);
void targetLeft(Obj* o);
