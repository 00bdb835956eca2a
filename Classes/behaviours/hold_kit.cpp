/*
 * Carries a hold from the grab to its end. tryLevelGrab puts the holder into its hold state; a
 * hold step can then fetch the victim through keepHold and place, turn or hurt it while the
 * pointer is not null. The link between the two is the holder's targetID matched by the victim's
 * grabberID, checked afresh on each call.
 */
#include "behaviours/hold_kit.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include <cmath>

bool tryLevelGrab(Obj* holder, const Obj* target, float reach, int chance, int state) {
    if (!target || (target->isPlayer && !isLocalPlayer(target))) return false;
    if (!(std::fabs(holder->x - target->x) < reach) || !(std::fabs(holder->y - target->y) < 30)) return false;
    // With a chance of 30, rolls 0 to 29 pass. The roll is drawn before the immunity tests, so
    // moving it below them would change how many random numbers the holder uses.
    if (rndObj(holder, 100) >= chance) return false;
    if (target->invulnUntil >= frameCount || target->grabImmuneUntil >= frameCount) return false;
    setObjStateGrappleSend(holder, state);
    return true;
}

bool mayGrab(const Obj* target) { return target && (!target->isPlayer || isLocalPlayer(target)); }

Obj* heldVictim(const Obj* holder) {
    Obj* v = holder->targetID.empty() ? nullptr : getObj(holder->targetID);
    if (!v || !v->sprite || v->hp <= 0) return nullptr;
    // The grabbed state alone is not enough, since another holder may have the same target.
    if (v->state != OBJSTATE_GRABBED || v->grabberID != holder->id) return nullptr;
    return v;
}

Obj* keepHold(Obj* holder) {
    Obj* v = heldVictim(holder);
    if (!v) setObjState(holder, holder->idleState);
    return v;
}

void holdVictimAt(const Obj* holder, Obj* victim, float dx, float dy) {
    // Facing carries the sign: facing -1, scale 2 and dx 30 put the victim 60 to the left.
    victim->x = holder->x + holder->facing * holder->scale * dx;
    victim->y = holder->y + holder->scale * dy;
}

void turnVictimToHolder(const Obj* holder, Obj* victim) {
    victim->facing = -holder->facing;
    mirrorFacing(victim);
}

void dropHeldInput(const Obj* victim) {
    if (isLocalPlayer(victim)) blockCmdFrame = 0;
}

// Killed in a hold: the victim's own death (a boss keeps its own, and its coins).
static void killHeldVictim(Obj* holder, Obj* victim) {
    onObjDie(victim);
    if (!isLocalPlayer(victim)) removeProne(victim);
    setObjStateSend(victim, victim->deathState > 0 ? victim->deathState : OBJSTATE_DIE);
    setObjStateSend(holder, holder->idleState);
}

bool hurtHeldVictim(Obj* holder, Obj* victim, float d, bool number) {
    victim->hp -= d;
    if (number)
        spawnFXHP(float(int(victim->x)), float(int(victim->y + 100)), d,
                  isLocalPlayer(victim) ? "miniwaku3.fnt" : "miniwaku0.fnt");
    // Exactly 0 counts as dead. The result is kept before the bar update, so the caller learns of
    // the death and should not go on with the hold.
    bool died = victim->hp <= 0;
    if (died) killHeldVictim(holder, victim);
    if (victim->isBoss || victim->isMiniboss) updateBossBar();
    return died;
}

void flingVictim(const Obj* holder, Obj* victim) {
    bool holderSide = holder->side;
    // The box must be added between the two side changes, while the victim counts as the holder's
    // side; afterwards the victim is left on the opposite side.
    victim->side = holderSide;
    float s = victim->scale;
    addPlainBox(victim, 0, int(s * 80), int(s * 60), int(s * 80), 30);
    victim->poiseDamage = 200;
    victim->damage = holder->baseDamage;
    victim->side = !holderSide;
}
