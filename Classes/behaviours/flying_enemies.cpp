// Flying enemies. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily flyingEnemyStates = {"flying enemies", nullptr, 0};
