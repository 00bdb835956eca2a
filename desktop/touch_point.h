// Where the bots' fingers land. The bots think in the game's layout of 1100 x 740 points
// (y from the top); the window may be any size, and the game reads a touch through the
// root layer's scale and offset. These give the window pixels (y from the top) a finger
// touches for a layout point or for a node on screen.
#pragma once
#include "engine/types.h"

namespace eng { class Node; }

namespace touchpoint {

// The window point the game reads back as this layout point.
eng::Vec2 fromLayout(float x, float y);
// The window point of a node's centre.
eng::Vec2 ofNode(const eng::Node* n);
// The window's own size.
eng::Size window();

} // namespace touchpoint
