// Weapon projectiles. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily weaponProjectileStates = {"weapon projectiles", nullptr, 0};
