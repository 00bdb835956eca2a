// Messenger of death. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily messengerOfDeathStates = {"messenger of death", nullptr, 0};
