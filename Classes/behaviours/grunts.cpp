// Grunts, archer, barrel chucker and barrels. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily gruntStates = {"grunts", nullptr, 0};
