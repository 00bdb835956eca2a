#include "desktop/touch_point.h"
#include "engine/director.h"
#include "engine/node.h"
#include "screens/layers.h"

namespace touchpoint {

eng::Size window() {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : eng::Size(1100, 740);
}

// The inverse of the game's own reading: x scaled, y scaled and shifted by the root layer.
eng::Vec2 fromLayout(float x, float y) {
    float glY = 740 - y;
    if (layerRoot) {
        x *= layerRoot->getScaleX();
        glY = glY * layerRoot->getScaleY() + layerRoot->getPositionY();
    }
    return eng::Vec2(x, window().height - glY);
}

eng::Vec2 ofNode(const eng::Node* n) {
    const eng::Size& s = n->getContentSize();
    eng::Vec2 gl = n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    return eng::Vec2(gl.x, window().height - gl.y);
}

} // namespace touchpoint
