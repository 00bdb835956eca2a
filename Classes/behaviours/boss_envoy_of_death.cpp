// Envoy of death boss. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily envoyOfDeathStates = {"envoy of death", nullptr, 0};
