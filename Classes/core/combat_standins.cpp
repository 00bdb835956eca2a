// Stand-ins for the stage values and boss bar that
// combat calls before their owners land. Delete each one when its owner does.
#include "core/combat_needs.h"
#include "core/obj.h"
#include "core/world_needs.h"
#include "engine/sprite.h"
#include <algorithm>

