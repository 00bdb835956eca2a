// Widget makers shared by the screen builders.
#include "screens/screens.h"
#include "core/media.h"
#include "engine/sprite.h"

// Wraps loadImg and createTextBMP so that a builder sets place, anchor and scale in one call, and
// adds helpers for visibility and draw order. A failed load comes back as null, which setShown and
// setZ accept, so builders can pass results on unchecked.
eng::Sprite* placeImg(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor,
                      float scaleX, float scaleY) {
    eng::Sprite* s = loadImg(layer, image, x, y, anchor);
    if (!s) return nullptr;
    s->setScaleX(scaleX);
    s->setScaleY(scaleY);
    return s;
}

eng::LabelBMFont* placeText(eng::Node* layer, const std::string& text, const std::string& font, float x, float y,
                            eng::Vec2 anchor, float scaleX, float scaleY) {
    eng::LabelBMFont* l = createTextBMP(layer, text, font, x, y);
    if (!l) return nullptr;
    l->setAnchorPoint(anchor);
    l->setScaleX(scaleX);
    l->setScaleY(scaleY);
    return l;
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setZ(eng::Node* node, int z) {
    // Order is kept by the parent, so a node that is not attached yet is left alone.
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}
