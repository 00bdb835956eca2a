// Malice and porkulator. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily malicePorkulatorStates = {"Malice and porkulator", nullptr, 0};
