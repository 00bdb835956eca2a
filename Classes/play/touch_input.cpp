// The scene's touch callbacks: three slots, 0 joystick (left half), 1 buttons, 2 the rest.
#include "play/play.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/touch.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "engine/node.h"
#include "screens/screens.h"

int touchX, touchY;
int pressX, pressY;
int releaseFrame;
float anchorX[3], anchorY[3];
float mapAnchorX, mapAnchorY;

// View point to layout point with y upward, through layerRoot's window scaling.
static void toDesign(const eng::Touch* t, float& x, float& y) {
    eng::Vec2 gl = t->getLocation();
    x = gl.x;
    y = gl.y;
    if (!layerRoot) return;
    y -= layerRoot->getPositionY();
    if (layerRoot->getScaleX() != 0) x /= layerRoot->getScaleX();
    if (layerRoot->getScaleY() != 0) y /= layerRoot->getScaleY();
}

void onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    touchFrame = frameCountAll + 1;
    for (eng::Touch* t : touches) {
        float x, y;
        toDesign(t, x, y);
        touchX = int(x);
        touchY = int(y);
        int slot;
        if (x > 549) slot = touchID[1] < 0 ? 1 : 2;
        else slot = touchID[0] < 0 ? 0 : 2;
        tx[slot] = int(x);
        ty[slot] = int(y);
        if (slot == 0) {
            pressX = tx[0];
            pressY = ty[0];
            tx[0] = int(float(tx[0]) * dragRatio);
            ty[0] = int(float(ty[0]) * dragRatio);
            // The world map's drag goal starts at the hero, in every screen state.
            mapAnchorX = mapPlayerX[heroMapSlot()] - float(tx[0]);
            mapAnchorY = mapPlayerY[heroMapSlot()] - float(ty[0]);
        }
        touchID[slot] = t->getID();
        touchFr[slot] = frameCountAll + 1;
    }
}

void onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) {
        float x, y;
        toDesign(t, x, y);
        for (int i = 0; i < 3; ++i) {
            if (touchID[i] != t->getID()) continue;
            tx[i] = int(x);
            ty[i] = int(y);
            if (i == 0) {
                tx[0] = int(float(tx[0]) * dragRatio);
                ty[0] = int(float(ty[0]) * dragRatio);
            }
        }
        touchX = int(x);
        touchY = int(y);
    }
}

void onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    releaseFrame = frameCountAll + 1;
    for (eng::Touch* t : touches)
        for (int i = 0; i < 3; ++i)
            if (touchID[i] == t->getID()) touchID[i] = -1;
}
