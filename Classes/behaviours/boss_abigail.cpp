// Abigail: a wrestler boss who shadows her target and drifts with the camera, grabs a
// victim on her own level to lift it overhead and slam it down behind her, strikes back
// quickly, and borrows the rock-throwing brute's flurry and rock throw.
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    KIND_BOSSABIGAIL = 1920,
    STATE_COUNTER = 1921,
    STATE_FLURRY = 1892,
    STATE_SLAM = 1893,
    STATE_ROCKTHROW = 1894,
};

const BrainRule rules[] = {
    {1, 0, 300, 200, 0, 16, STATE_FLURRY},
    {1, 0, 900, 200, 0, 8, STATE_ROCKTHROW},
    {1, 0, 900, 300, 0, 3, OBJSTATE_JUMP},
};
// The arena lets her throw rocks at a target further above or below.
const BrainRule arenaRules[] = {
    {1, 0, 300, 200, 0, 16, STATE_FLURRY},
    {1, 0, 900, 300, 0, 8, STATE_ROCKTHROW},
    {1, 0, 900, 300, 0, 3, OBJSTATE_JUMP},
};
const MissileDodge dodge = {45, {{60, STATE_COUNTER}}, 1, OBJSTATE_JUMP};

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 25 == 1) {
        if (o->sprite) o->sprite->setVisible(true);
        o->guarding = true;
        o->hurtState = OBJSTATE_HURT;
        o->destX = tg->x - o->facing * float(rndObj(o, 400) + 50);
        mirrorFacing(o);
        if (o->sprite) setMainZ(o->sprite, 20);
        if (tryLevelGrab(o, tg, 220, isBossVBoss ? 80 : 50, STATE_SLAM)) return false;
    }
    if (o->vy > -18) o->vy -= 2;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    walkToDest(o);
    o->x += cameraVelX * 0.7f; // she keeps pace with a scrolling camera
    mirrorFacing(o);
    float dx = std::fabs(o->x - tg->x), dy = std::fabs(o->y - tg->y);
    if (dy > 300 || dx > cameraWidth * 0.8f) return false;
    if (dodgeMissileNear(o, c.t, dodge, 500, 50, true)) return false;
    if (const BrainRule* r = pickRule(o, c.t, tg, isBossVBoss ? arenaRules : rules)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    return true;
}

// ---- 1921: counter strike ----

bool counter(BehaviourCall& c) {
    Obj* o = c.obj;
    setAnchor(o, 0.4f, 0.07f);
    if (c.t == 1) {
        o->invulnUntil = frameCount + 5;
        showPrefixed(o, "attack6.png");
    }
    if (c.t == 4) showPrefixed(o, "attack7.png");
    if (c.t == 7) {
        showPrefixed(o, "attack8.png");
        playSound("swoosh1.mp3");
        addScaledBox(o, 70, 40, 70, 40, 0);
        o->poiseDamage = 100;
    }
    if (c.t >= 16) return backToIdle(o);
    return true;
}

// ---- 1893: grab and slam ----

bool grabAndSlam(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 5;
    if (c.t > 22) {
        if (c.t >= 40) return backToIdle(o);
        return true;
    }
    Obj* v = keepHold(o);
    if (!v) return false;
    dropHeldInput(v);
    if (c.t == 1) {
        playPrefixed(o, "chuck.mp3");
        if (getWallChar(int(o->x - o->facing * 100), int(o->y + 100))) { // a wall behind her
            o->facing = -o->facing;
            mirrorFacing(o);
        }
        if (o->sprite) setMainZ(o->sprite, 32);
        turnVictimToHolder(o, v);
        setAnchor(v, 0.5f, 0.5f);
        showPrefixed(o, "grab0.png");
        holdVictimAt(o, v, 80, 30);
    }
    if (c.t == 10) {
        showPrefixed(o, "grab1.png");
        holdVictimAt(o, v, 70, 90);
        setRotation(v, o->facing * -45);
    }
    if (c.t == 20) {
        showPrefixed(o, "grab2.png");
        holdVictimAt(o, v, -60, 180); // upside down over her head
        setRotation(v, 180);
    }
    if (c.t == 22) {
        comboCountAll[o->side ? 1 : 0] += 1;
        bool died = hurtHeldVictim(o, v, o->baseDamage * 1.7f, false);
        // Into the throw first: entering a state resets the body's poise damage, and the
        // fling's must stand. A killed victim is already in its death state.
        if (!died) setObjStateSend(v, OBJSTATE_THROWN);
        flingVictim(o, v);
        v->facing = o->facing;
        v->knockbackX = v->knockbackY = 15;
        if (getWallChar(int(v->x), int(v->y))) {
            v->x = o->x;
            v->y = o->y;
        }
        mirrorFacing(v);
        if (died) return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSABIGAIL, brain},
    {STATE_COUNTER, counter},
    {STATE_SLAM, grabAndSlam},
};

} // namespace

const BehaviourFamily abigailStates = {"Abigail", entries, sizeof entries / sizeof entries[0]};
