// The scene's touch callbacks: three slots, 0 joystick (left half), 1 buttons, 2 the rest.
#include "play/play.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"

// Turns raw touches into the slot positions, anchors and frame stamps kept in shared globals. A
// press is converted to layout coordinates, given a slot and stored; moves and releases then find
// that slot by touch id. An id of -1 marks a free slot, so every release must reach onTouchesEnded
// or the slot stays taken.
int touchX, touchY;
int pressX, pressY;
int releaseFrame;
int touchFrameA;
float anchorX[3], anchorY[3];
float mapAnchorX, mapAnchorY;

// View point to layout point with y upward, through layerRoot's window scaling.
static void toDesign(const eng::Touch* t, float& x, float& y) {
    // With layerRoot at y 20 and scale 0.5, a touch at (300, 220) becomes (600, 400).
    eng::Vec2 gl = t->getLocation();
    x = gl.x;
    y = gl.y;
    if (!layerRoot) return;
    y -= layerRoot->getPositionY();
    if (layerRoot->getScaleX() != 0) x /= layerRoot->getScaleX();
    if (layerRoot->getScaleY() != 0) y /= layerRoot->getScaleY();
}

// Slot 0 keeps the joystick's position times the drag gain.
static void storeSlot(int slot, float x, float y) {
    tx[slot] = int(x);
    ty[slot] = int(y);
    if (slot != 0) return;
    tx[0] = int(float(tx[0]) * dragRatio);
    ty[0] = int(float(ty[0]) * dragRatio);
}

static void mapAnchorFromPress() {
    // The same clamped slot the world map walks.
    mapAnchorX = mapPlayerX[heroMapSlot()] - float(tx[0]);
    mapAnchorY = mapPlayerY[heroMapSlot()] - float(ty[0]);
}

void onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    touchFrame = frameCountAll + 1;
    for (eng::Touch* t : touches) {
        float x, y;
        toDesign(t, x, y);
        touchX = int(x);
        touchY = int(y);
        int slot;
        // If the preferred slot is held, the touch goes to slot 2, replacing whatever id was
        // there.
        if (x > 549) slot = touchID[1] < 0 ? 1 : 2;
        else slot = touchID[0] < 0 ? 0 : 2;
        if (slot == 0) {
            pressX = int(x);
            pressY = int(y);
        }
        storeSlot(slot, x, y);
        if (slot == 0) mapAnchorFromPress();
        touchID[slot] = t->getID();
        touchFr[slot] = frameCountAll + 1;
        if (slot == 0 && player && dot) {
            dot->x = player->x;
            dot->y = player->y + float(dotHeight);
            anchorX[0] = float(tx[0]);
            anchorY[0] = float(ty[0]);
        }
        if (hitArea(btnA, tx[slot], ty[slot], 20)) touchFrameA = frameCount;
    }
}

void onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) {
        float x, y;
        toDesign(t, x, y);
        for (int i = 0; i < 3; ++i) {
            if (touchID[i] != t->getID()) continue;
            storeSlot(i, x, y);
            touchX = int(x);
            touchY = int(y);
        }
    }
}

void onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    releaseFrame = frameCountAll + 1;
    for (eng::Touch* t : touches)
        for (int i = 0; i < 3; ++i)
            if (touchID[i] == t->getID()) touchID[i] = -1;
}
