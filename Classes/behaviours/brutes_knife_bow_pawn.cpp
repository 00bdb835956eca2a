// Brutes, knife man, bowman and pawn. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily bruteKnifeBowPawnStates = {"brutes, knife man, bowman, pawn", nullptr, 0};
