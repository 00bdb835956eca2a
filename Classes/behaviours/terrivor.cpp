// Tunnelling terrivor. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily terrivorStates = {"terrivor", nullptr, 0};
