// Companion, allies, mount and rider. The mount and its rider are built; the
// companion and the allies are not yet, so their states do nothing.
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

enum { KIND_DOG = KIND_MOUNT + 1 };

// ---- the rider: one leap at the first sight of its target, across the view and back once ----

bool offScreenAhead(const Obj* o) {
    return (o->x < cameraX - 200 && o->facing < 0) || (o->x > cameraX + cameraWidth + 200 && o->facing > 0);
}

bool ride(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (o->proneIndex > 0 && proneAI[o->proneIndex].owner == o) {
        proneAI[o->proneIndex].offsetY = int(s * 80);
        proneAI[o->proneIndex].halfHeight = int(s * 50);
    }
    o->hurtState = 0; // hits do not stop the charge
    showPicture(o, "enemytookmount.png");
    setAnchor(o, 0.5f, -0.5f);
    mirrorFacing(o);
    o->x += o->facing * o->walkSpeed;
    if (c.target && o->aiStep == 0 && std::fabs(c.target->x - o->x) < 300) {
        o->aiStep = 1;
        o->vy = 20;
        o->y += 20;
    }
    if (c.t % 60 == 1) addAttackUntil(o, int(o->facing * 60), 40, 20, 40, frameCount + 59);
    o->y += o->vy;
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g >= o->y + 200) {
        o->x = o->prevX;
        o->facing = -o->facing;
        g = float(getGroundHeight(o->x, o->y + 200));
    }
    if (o->y - 20 <= g && g < o->y + 200) o->y = g;
    if (o->vy > -18) o->vy -= 0.9f;
    if (o->aiStep >= 1 && offScreenAhead(o)) {
        if (o->aiStep >= 2) {
            removeObj(o);
            return false;
        }
        o->aiStep = 2;
        o->facing = -o->facing;
    }
    return true;
}

// ---- the mount: carries its rider, then tumbles away backward ----

bool mount(BehaviourCall& c) {
    Obj* o = c.obj;
    if (!o->targetID.empty()) {
        Obj* rider = c.target;
        if (!rider) {
            o->targetID.clear();
            return false;
        }
        o->x = rider->x;
        o->y = rider->y;
        o->facing = rider->facing;
        o->vx = o->facing * -15;
        o->vy = 20;
    } else {
        o->x += o->vx;
        o->y += o->vy;
        o->vy -= 2;
        o->vx *= 0.95f;
        setRotation(o, o->facing * -45);
        if (o->y < cameraY - 200) {
            removeObj(o);
            return false;
        }
    }
    mirrorFacing(o);
    showPrefixed(o, "_%d.png", walkFrame(o, 6));
    return true;
}

const StateEntry entries[] = {
    {OBJSTATE_RIDE, ride},
    {KIND_DOG, mount},
};

} // namespace

const BehaviourFamily companionMountStates = {"companions and mounts", entries, sizeof entries / sizeof entries[0]};
