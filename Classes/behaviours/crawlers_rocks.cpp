// Crawlers and rolling rocks. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily crawlerRockStates = {"crawlers and rocks", nullptr, 0};
