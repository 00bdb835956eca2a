// A picture of what the scene shows, for people to look at: every visible node in
// z order with its transform. A sprite is a rectangle of its content size in a colour
// taken from its picture name, labelled with that name; a label is its text; a colour
// layer is its colour.
#pragma once
#include "engine/types.h"
#include <string>
#include <vector>

namespace eng {

class Node;

// Writes a width x height PNG of the tree under root (window pixels, y upward as the
// engine draws). False when nothing could be written.
bool writeSnapshot(Node* root, const std::string& pngPath, int width, int height);

// A sprite or label as the snapshot draws it: its box in window pixels (y upward),
// axis-aligned around any rotation.
struct DrawnBox {
    const Node* node;
    bool label;
    float left, bottom, right, top;
    float alpha;
};
// Every visible sprite and label under root, in the order they are drawn (later on top).
std::vector<DrawnBox> drawnBoxes(Node* root);

// The fill colour of a sprite with this picture name (the same name, the same colour).
Color3B snapshotColorOf(const std::string& pictureName);

} // namespace eng
