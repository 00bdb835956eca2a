// Hero skills of character 2. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily heroChar2States = {"hero 2", nullptr, 0};
