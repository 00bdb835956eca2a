// Effects, pickups and damage numbers. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily effectPickupStates = {"effects and pickups", nullptr, 0};
