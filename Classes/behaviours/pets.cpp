// Pets and pet abilities. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily petStates = {"pets", nullptr, 0};
