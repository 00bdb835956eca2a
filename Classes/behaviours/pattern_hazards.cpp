// Pattern hazards. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily patternHazardStates = {"pattern hazards", nullptr, 0};
