// Shared attack states. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily sharedAttackStates = {"shared attacks", nullptr, 0};
