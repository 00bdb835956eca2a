// Hero skills of character 1. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily heroChar1States = {"hero 1", nullptr, 0};
