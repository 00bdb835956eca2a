// Shared deaths, corpses and explosions. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily sharedDeathStates = {"shared deaths", nullptr, 0};
