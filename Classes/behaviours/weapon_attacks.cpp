// Weapon attacks. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily weaponAttackStates = {"weapon attacks", nullptr, 0};
