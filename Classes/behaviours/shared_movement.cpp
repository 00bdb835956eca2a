// Shared movement, jumps and entries. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily sharedMovementStates = {"shared movement", nullptr, 0};
