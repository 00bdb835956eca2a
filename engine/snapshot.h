// A picture of what the scene shows, for people to look at: every visible node in
// z order with its transform. A sprite is a rectangle of its content size in a colour
// taken from its picture name, labelled with that name; a label is its text; a colour
// layer is its colour.
#pragma once
#include "engine/types.h"
#include <string>

namespace eng {

class Node;

// Writes a width x height PNG of the tree under root (window pixels, y upward as the
// engine draws). False when nothing could be written.
bool writeSnapshot(Node* root, const std::string& pngPath, int width, int height);

// The fill colour of a sprite with this picture name (the same name, the same colour).
Color3B snapshotColorOf(const std::string& pictureName);

} // namespace eng
