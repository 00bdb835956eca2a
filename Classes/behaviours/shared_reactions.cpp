// Shared hurt, knock-down, grab and block reactions. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily sharedReactionStates = {"shared reactions", nullptr, 0};
