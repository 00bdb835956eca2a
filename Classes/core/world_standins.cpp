// Stand-ins for what the world model reads before its owner lands: the survival-mode flag.
#include "core/world_needs.h"

bool isSurvival;
