/*
 * Small helpers that keep no state of their own: each works from its arguments, the object it is
 * given and the camera globals, so a behaviour can call them on any step.
 */
#include "behaviours/hazard_kit.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "play/play.h"
#include <cctype>
#include <cmath>

void moveAlong(Obj* o, float a, float speed) {
    o->x += std::sin(a) * speed;
    o->y += std::cos(a) * speed;
}

// The cast cuts toward zero rather than down, so -0.5 probes 0, not -1.
int alongX(const Obj* o, float a, float d) { return int(o->x + std::sin(a) * d); }
int alongY(const Obj* o, float a, float d) { return int(o->y + std::cos(a) * d); }

void showAngle(Obj* o, float radians) { setRotation(o, degrees(radians)); }

bool renewContactBox(Obj* o, int t, int period, int halfWidth, int halfHeight) {
    // A period of 1 leaves remainder 0, never 1; comparing with 1 % period still renews on every
    // step. The first test keeps zero out of the modulo.
    if (period <= 0 || t % period != 1 % period) return false;
    addPlainBox(o, 0, 0, halfWidth, halfHeight, period - 1);
    return true;
}

int holdOnlyBox(Obj* o, int halfWidth, int halfHeight) {
    removeAttack(o);
    return addPlainBox(o, 0, 0, halfWidth, halfHeight, -1);
}

void removeById(const std::string& id) {
    if (Obj* old = getObj(id)) removeObj(old);
}

bool isLocalID(const std::string& id) {
    // The length test rejects a bare "i" and guards id[0]: "i42" passes, "i4b" fails below.
    if (id.size() < 2 || id[0] != 'i') return false;
    for (size_t i = 1; i < id.size(); ++i)
        if (!std::isdigit((unsigned char)id[i])) return false;
    return true;
}

void setObjStateShared(Obj* o, int state) {
    if (isLocalID(o->id)) setObjState(o, state);
    else setObjStateSend(o, state);
}

bool outsideCamera(const Obj* o, float marginX, float marginBottom, float marginTop) {
    // y grows upward, so marginBottom widens the low-y side. An object exactly on the grown edge
    // still counts as inside.
    return o->x < cameraX - marginX || o->x > cameraX + cameraWidth + marginX || o->y < cameraY - marginBottom ||
           o->y > cameraY + cameraHeight + marginTop;
}
