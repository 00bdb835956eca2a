// Buldur boss. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily buldurStates = {"Buldur", nullptr, 0};
