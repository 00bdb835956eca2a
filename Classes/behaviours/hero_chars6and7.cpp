// Hero skills of characters 6 and 7. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily heroChars6and7States = {"heroes 6 and 7", nullptr, 0};
