// Hero skills of characters 3 to 5. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily heroChars3to5States = {"heroes 3 to 5", nullptr, 0};
