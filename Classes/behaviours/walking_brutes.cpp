// Walking brutes. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily walkingBruteStates = {"walking brutes", nullptr, 0};
