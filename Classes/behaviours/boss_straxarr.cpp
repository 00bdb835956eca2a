// Lord Straxarr boss. Only the falling orb of his rain spells is built so far (pet 3's
// fire rain drops the same orbs); the boss's own states do nothing yet.
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/shared.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "play/play.h"

namespace {

enum { KIND_FALLINGORB = 2087 };

// ---- 2087: falling orb, from the top of the view until it drops out below ----

bool fallingOrb(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vy = -rndfObj(o, 20) - 5;
        addAttack(o, 0, 0, 20, 20); // not scaled, no expiry
    }
    if (o->vy > -40) o->vy -= 1;
    o->y += o->vy;
    showPicture(o, formatText("fxstraxarrball%d.png", c.t % 4));
    if (o->y < cameraY) {
        removeObj(o);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_FALLINGORB, fallingOrb},
};

} // namespace

const BehaviourFamily straxarrStates = {"Lord Straxarr", entries, sizeof entries / sizeof entries[0]};
