// Eagle boss. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily eagleStates = {"eagle", nullptr, 0};
