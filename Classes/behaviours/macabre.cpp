// Macabre. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily macabreStates = {"Macabre", nullptr, 0};
