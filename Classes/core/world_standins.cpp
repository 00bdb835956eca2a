// Stand-ins for the parts the world model calls before they exist. Delete each one
// when its owner lands (stage flags, banner, tiles).
#include "core/world_needs.h"

bool isSurvival;

void collapseTilesArmedBy(int) {}
