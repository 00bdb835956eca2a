// Saberwuuf: a sabre-toothed beast boss that shadows its target, slashes twice, rolls
// at it in a spinning ball that springs back when it connects, pounces, mauls a victim
// on its own level with four bites before throwing it, and dashes through an attacker
// whose hit it blocked.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <cmath>

namespace {

// Runs the boss as a set of states: the table at the end pairs state numbers with handlers, and a
// handler acts on chosen values of its step counter c.t. The brain walks and, in this order, tries
// a grab, a missile dodge and the rule table. Attacks come back through backToIdle, except the
// roll and the dash, which go through OBJSTATE_FALL. Speeds are set on step 1 and kept on the
// object for later steps, so a move relies on that first step being run.
enum {
    KIND_ENEMYSABERWUUF = 1965,
    STATE_ROLL = 1966,
    STATE_MAUL = 1968,
    STATE_SLASHES = 1969,
    STATE_RECOIL = 1970,
    STATE_GUARDDASH = 1971,
};

const BrainRule rules[] = {
    {1, 0, 300, 200, 0, 14, STATE_SLASHES},
    {1, 0, 300, 300, 0, 8, OBJSTATE_JUMPATTACK},
    {1, 0, 900, 300, 0, 14, STATE_ROLL},
    {1, 0, 900, 300, 0, 6, OBJSTATE_LUNGE},
};
const MissileDodge dodge = {50, {{50, OBJSTATE_LUNGE}, {60, OBJSTATE_POUNCE}}, 2, OBJSTATE_JUMP};

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 30 == 1) {
        o->guarding = true;
        o->hurtState = OBJSTATE_HURT;
        // The spot lies 50 to 549 from the target on the boss's own side, since facing points at
        // the target. With the boss at 100, the target at 1000 and a roll of 200, destX is 750.
        o->destX = tg->x - o->facing * float(rndObj(o, 500) + 50);
        mirrorFacing(o);
        if (o->sprite) setMainZ(o->sprite, 20);
        if (tryLevelGrab(o, tg, 200, 33, STATE_MAUL)) return false;
    }
    o->x += stepTowardDest(o);
    mirrorFacing(o);
    followGround(o);
    float dx = std::fabs(o->x - tg->x), dy = std::fabs(o->y - tg->y);
    // The walk above has already been done, so a distant target is still approached; only dodges
    // and attacks are skipped.
    if (dy > 300 || dx > cameraWidth * 0.8f) return false;
    if (dodgeMissileNear(o, c.t, dodge, 500, 50, false)) return false;
    if (const BrainRule* r = pickRule(o, c.t, tg, rules)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    return true;
}

// ---- 1969: double slash ----

bool doubleSlash(BehaviourCall& c) {
    Obj* o = c.obj;
    // The warning ratio stretches the wind-up alone. At a ratio of 1 the slashes land on steps 15
    // and 18, and the move ends on step 46.
    int wu = int(aiWarningRatio * 15);
    if (c.t == 1) {
        playPrefixed(o, "attack.mp3");
        setAnchor(o, 0.3f, 0.18f);
        o->invulnUntil = frameCount + wu;
        showPrefixed(o, "attack0.png");
    }
    if (c.t == wu) {
        showPrefixed(o, "attack1.png");
        addScaledBox(o, 90, 60, 90, 60, 2);
    }
    if (c.t == wu + 3) {
        showPrefixed(o, "attack2.png");
        addScaledBox(o, 90, 60, 90, 60, 2);
        o->poiseDamage = 100;
    }
    if (c.t == wu + 20) showPrefixed(o, "attack1.png");
    if (c.t > wu + 30) return backToIdle(o);
    return true;
}

// The roll and the dash end in a fall, still and with a little lift.
bool dropIntoFall(Obj* o) {
    // y grows upward here, so -3 points down.
    o->vx = 0;
    o->vy = -3;
    setObjStateSend(o, OBJSTATE_FALL);
    return false;
}

// ---- 1966: rolling charge (a hit springs it into 1970) ----

bool rollingCharge(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // The anchor moves to the middle of the picture so the ball spins about its centre; y is
        // raised along with it.
        o->y += 80;
        setAnchor(o, 0.5f, 0.5f);
        showPrefixed(o, "flip.png");
        o->vx = o->facing * 22;
    }
    // 45 degrees a step gives a full turn every 8 steps.
    setRotation(o, float(c.t) * o->facing * 45);
    o->x += o->vx;
    // This matches step 1 alone, because the roll ends by step 41, after at most 41 x 22 = 902
    // units.
    if (c.t % 60 == 1) {
        o->poiseDamage = 200;
        addPlainBox(o, 0, 0, int(o->scale * 35), int(o->scale * 40), 59);
    }
    if (float(getGroundHeight(o->x, o->y + 200)) > o->y) { // rising ground or a wall
        // Stepping back first keeps the fall from starting inside the obstacle.
        o->x = o->prevX;
        return dropIntoFall(o);
    }
    if (c.t >= 41) return dropIntoFall(o);
    return true;
}

// ---- 1970: recoil flip ----

bool recoilFlip(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vy = 13;
        o->vx = o->facing * -13;
    }
    if (c.t < 5) return true; // it hangs still for four steps
    setAnchor(o, 0.5f, 0.5f);
    showPrefixed(o, "flip.png");
    setRotation(o, o->facing * float(c.t) * -30);
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) o->x = o->prevX;
    o->y += o->vy;
    float g = float(getGroundHeight(o->x, o->y + 100));
    // It lands only while falling, or the take-off would snap straight back to the ground. Falling
    // speed stops near 18 a step, so the 20 margin catches the floor before it is passed: at y 410
    // over ground 400, it lands.
    if (o->y - 20 < g && g < o->y + 100 && o->vy < 0) {
        o->y = g;
        return backToIdle(o);
    }
    if (o->vy > -18) o->vy -= 1;
    return !endStuckAirMove(o, c.t);
}

// ---- 1968: maul ----

// The bite at k = 8; false when it killed the victim and the maul is over.
bool bite(Obj* o, Obj* v) { return !hurtHeldVictim(o, v, o->baseDamage * 0.4f); }

bool maul(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* v = keepHold(o);
    if (!v) return false;
    if (c.t == 1) {
        o->invulnUntil = frameCount + 10;
        playPrefixed(o, "attack.mp3");
    }
    dropHeldInput(v);
    // The 30-step cycle puts bites on steps 8, 38, 68 and 98, together 1.6 times the base damage.
    // Step 120 has k = 0, so no pose competes with the throw.
    int k = c.t % 30;
    if (k == 1) {
        if (o->sprite) setMainZ(o->sprite, 32);
        turnVictimToHolder(o, v);
        setAnchor(v, 0.5f, 0.5f);
        showPrefixed(v, "hurt0.png");
        showPrefixed(o, "grab0.png");
        holdVictimAt(o, v, 60, 60);
    }
    if (k == 6) {
        showPrefixed(o, "grab1.png");
        holdVictimAt(o, v, 50, 70);
    }
    if (k == 8) {
        showPrefixed(v, "hurt1.png");
        showPrefixed(o, "grab2.png");
        holdVictimAt(o, v, 50, 70);
        // Leave at once, as the maul is already over and the victim must not be posed further.
        if (!bite(o, v)) return false;
    }
    if (k == 25) {
        showPrefixed(v, "hurt0.png");
        showPrefixed(o, "grab1.png");
        holdVictimAt(o, v, 50, 70);
    }
    if (c.t == 120) {
        comboCountAll[o->side ? 1 : 0] += 1;
        // A victim held inside a wall is moved to the holder's x before it is released.
        if (getWallChar(int(v->x), int(v->y))) v->x = o->x;
        setObjStateSend(v, OBJSTATE_THROWN);
        return backToIdle(o);
    }
    return true;
}

// ---- 1971: guard dash ----

bool guardDash(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // Set before the first clone is spawned on this same step, and read again by showPicture
        // on later steps.
        o->imageName = prefixed(o, "jump.png");
        o->vx = o->facing * 20;
    }
    if (c.t % 3 == 1) spawnClone(o);
    o->invulnUntil = frameCount + 2;
    o->x += o->vx;
    // The slowdown limits the dash to about 318 units over its 31 steps, against 620 at full
    // speed.
    o->vx *= 0.95f;
    showPicture(o, o->imageName);
    if (c.t >= 5 && c.t <= 35) puffBrownSmoke(o);
    // Ground up to 100 above y does not stop it: from y 400, ground at 480 is passed and ground at
    // 520 ends the dash.
    if (float(getGroundHeight(o->x, o->y + 200)) > o->y + 100) { // a wall ahead
        o->x = o->prevX;
        return dropIntoFall(o);
    }
    if (c.t >= 31) return dropIntoFall(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYSABERWUUF, brain}, {STATE_SLASHES, doubleSlash}, {STATE_ROLL, rollingCharge},
    {STATE_RECOIL, recoilFlip},   {STATE_MAUL, maul},           {STATE_GUARDDASH, guardDash},
};

} // namespace

// The count is computed from the array, so a new row needs no other change here.
const BehaviourFamily saberwuufStates = {"Saberwuuf", entries, sizeof entries / sizeof entries[0]};
