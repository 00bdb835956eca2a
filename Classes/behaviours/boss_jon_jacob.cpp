// Jon Jacob boss. So far only its charge and grab is built, the walk the raven shares;
// its other states do nothing yet.
#include "behaviours/behaviours.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    STATE_GRABTHROW = 2034,
    STATE_CHARGEGRAB = 2037,
    KIND_CHAR6 = 2110,
    STATE_RAVEN_SWEEP = 2119,
    STATE_RAVEN_GRABTHROW = 2120,
};

// ---- 2037: charge and grab ----

bool chargeGrab(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    o->x += o->facing * o->walkSpeed;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        return backToIdle(o);
    }
    if (tg) {
        // It turns only once it has overshot by 180.
        if (tg->x < o->x - 180) o->facing = -1;
        if (tg->x > o->x + 180) o->facing = 1;
    }
    mirrorFacing(o);
    bool raven = o->kind == KIND_CHAR6;
    if (tg && std::fabs(tg->x - o->x) < 130 && mayGrab(tg)) {
        if (frameCount < tg->grabImmuneUntil && raven) {
            setObjStateOwnerSend(o, STATE_RAVEN_SWEEP); // a target that is down is swept
            return false;
        }
        if (std::fabs(tg->y - o->y) < 30 && tg->invulnUntil < frameCount && tg->grabImmuneUntil < frameCount) {
            setObjStateGrappleSend(o, raven ? STATE_RAVEN_GRABTHROW : STATE_GRABTHROW);
            return false;
        }
    }
    showPrefixed(o, "walk%d.png", int(o->x / 15 + 2000) % 8);
    if (c.t >= 121) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {{STATE_CHARGEGRAB, chargeGrab}};

} // namespace

const BehaviourFamily jonJacobStates = {"Jon Jacob", entries, sizeof entries / sizeof entries[0]};
