// Stand-in until the combat issue turns tiles into objects; addAITile frees an NPC
// tile's slot itself, so the slot numbers do not depend on it.
#include "core/tiles.h"

Obj* spawnObjFromTile(int, const std::string&) { return nullptr; }
