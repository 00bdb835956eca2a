// Ground skirmishers. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily groundSkirmisherStates = {"ground skirmishers", nullptr, 0};
