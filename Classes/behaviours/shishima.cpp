// Shishima: a whip fighter that keeps a short distance, lashes low with a long reach,
// throws a bursting ball from the ground or from a jump, and teleports to a place in
// view on the ground near its target's height.
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>

namespace {

enum {
    KIND_ENEMYSHISHIMA = 1711,
    STATE_TELEPORT = 1712,
    STATE_BALLTHROW = 1713,
    STATE_LOWWHIP = 1714,
    STATE_JUMPTHROW = 1715,
    KIND_FXWHITEBOMB = 1631,
};

// ---- brain ----

const MissileDodge dodge = {15, {{40, OBJSTATE_POUNCE}}, 1, STATE_BALLTHROW};

const SiblingRule rules[] = {
    {300, true, 8, OBJSTATE_HIGHJUMPATTACK, false, 0, 0},
    {400, false, 6, STATE_LOWWHIP, false, 0, 0},
    {500, false, 2, STATE_JUMPTHROW, false, 0, 0},
    {700, false, 3, STATE_BALLTHROW, false, 0, 0},
    {500, false, 3, STATE_TELEPORT, true, 0, 0},
    {600, false, 3, STATE_TELEPORT, false, 0, 0},
};

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    showCrawlOrWalk(o, tg);
    if (targetGone(tg)) return false;
    if (dodgeMissile(o, c.t, dodge)) return false;
    if (siblingDecides(o, c.t, tg, rules)) return false;
    moveOnGround(o, stepTowardDest(o));
    return true;
}

// ---- low whip ----

bool lowWhip(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t, w = int(aiWarningRatio * 17);
    float s = o->scale;
    if (t == 1) {
        o->knockbackXDealt = 20;
        showPrefixed(o, "lowwhip0.png");
        setAnchor(o, 0.2f, 0.07f);
    }
    if (t == 3) showPrefixed(o, "lowwhip1.png");
    if (t == 5) showPrefixed(o, "lowwhip2.png");
    if (t == w) showPrefixed(o, "lowwhip3.png");
    int ox = int(s * o->facing * 100), oy = int(s * 30), hw = int(s * 100), hh = int(s * 20);
    if (t == w + 2) {
        showPrefixed(o, "lowwhip4.png");
        addHurtUntil(o, ox, oy, hw, hh, frameCount + 10); // the whip out can be hit
    }
    if (t == w + 3) addAttackUntil(o, ox, oy, hw, hh, frameCount + 9);
    if (t == w + 13) showPrefixed(o, "lowwhip5.png");
    if (t > w + 30) return backToIdle(o);
    return true;
}

// ---- teleport ----

// A place in view on the ground just below the target's height: up to 100 tries, the
// last try's x 60 above the target when none finds ground.
void teleportNear(Obj* o, const Obj* tg) {
    float px = o->x, py = o->y;
    for (int i = 0; i < 100; ++i) {
        px = float(int(cameraX + 100 + float(rndObj(o, int(cameraWidth - 200)))));
        py = float(int(tg->y + 60));
        float g = float(getGroundHeight(px, py + o->height));
        if (cameraY + 100 < g && g < py) {
            py = g;
            break;
        }
    }
    o->x = px;
    o->y = py;
}

bool teleport(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) showPrefixed(o, "teleport.png");
    o->invulnUntil = frameCount + 5;
    int opacity = o->sprite->getOpacity();
    if (t < 10 && opacity >= 21) o->sprite->setOpacity(uint8_t(opacity - 20));
    if (t == 10 && c.target) teleportNear(o, c.target);
    if (t >= 11 && opacity != 255) o->sprite->setOpacity(uint8_t(std::min(255, opacity + 20)));
    if (t >= 21) return backToIdle(o);
    return true;
}

// ---- ball throw, from the ground or in the air ----

void throwBall(Obj* o) {
    float s = o->scale, f = o->facing;
    Obj* b = spawnObj("fxwhitebomb0.png", int(o->x + s * f * 60), int(o->y + s * 40), KIND_FXWHITEBOMB, 0, getNextID());
    b->side = o->side;
    b->facing = o->facing;
    b->baseDamage = b->damage = o->baseDamage * 0.4f;
    b->isMissile = true;
    b->hitFreeze = 9;
}

bool ballThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) playPrefixed(o, "skill1.mp3");
    setAnchor(o, 0.4f, 0.2f);
    showPrefixed(o, "boomerang%d.png", std::min(t / 3, 4));
    if (t == 6) throwBall(o);
    if (t >= 31) {
        // It falls to the ground, then returns to its brain.
        setObjStateSend(o, OBJSTATE_FALL);
        return false;
    }
    return true;
}

bool jumpThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playPrefixed(o, "jump.mp3");
        showPrefixed(o, "jump.png");
        o->vx = o->facing * 3;
        o->vy = 23;
        o->invulnUntil = frameCount + 5;
        setAnchor(o, 0.4f, 0.1f);
    }
    doMove(o);
    if (o->vy > -18) o->vy -= 1;
    if (c.t >= 26) {
        setObjStateSend(o, STATE_BALLTHROW);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYSHISHIMA, brain}, {STATE_TELEPORT, teleport},   {STATE_BALLTHROW, ballThrow},
    {STATE_LOWWHIP, lowWhip},    {STATE_JUMPTHROW, jumpThrow},
};

} // namespace

const BehaviourFamily shishimaStates = {"Shishima", entries, sizeof entries / sizeof entries[0]};
