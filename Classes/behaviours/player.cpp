// Local player movement and remote mirrors. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily playerStates = {"player", nullptr, 0};
