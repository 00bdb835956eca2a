// Companion, allies, mount and rider. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily companionMountStates = {"companions and mounts", nullptr, 0};
