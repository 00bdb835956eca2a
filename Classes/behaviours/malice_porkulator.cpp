// Malice waits for a player at mid range, then charges for good, trailing brown
// smoke. The porkulator drifts toward points near its target, sprays fire four ways
// and is ringed by eight orbiting minions; each minion destroyed costs it 8 health.
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    KIND_ENEMYMALICE = 1696,
    STATE_REPLAN = 1700,
    KIND_ENEMYPORKULATOR = 1701,
    STATE_HURTSLIDE = 1702,
    STATE_MINION_DESTROYED = 1703,
    KIND_MINION = 1704,
    STATE_MINION_SWOOP = 1705,
};

// ---- Malice ----

void faceAndMirror(Obj* o, const Obj* tg) {
    faceToward(o, tg);
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
}

bool charger(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (!tg) return false;
    if (c.t == 1) {
        o->poise = 1; // any hit breaks it
        o->aiStep = 0;
        o->y = float(getGroundHeight(o->x, o->y + 100));
    }
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    if (o->aiStep == 0 && dx > 450 && dx < 700 && dy < 200) {
        o->aiStep = 1;
        o->nextActionFrame = frameCount;
        faceAndMirror(o, tg);
    }
    if (o->aiStep == 1) {
        if (frameCount < o->nextActionFrame + 60) {
            o->vx += o->facing * 1.8f;
            float s = o->scale;
            if (c.t % 11 == 1) addAttackUntil(o, 0, int(s * 40), int(s * 90), int(s * 40), frameCount + 6);
            if (c.t % 2 == 0) puffBrownSmoke(o);
        }
        if (o->nextActionFrame + 90 < frameCount) {
            o->nextActionFrame = frameCount;
            faceAndMirror(o, tg);
        }
        o->vx *= 0.93f;
    }
    o->x += o->vx;
    o->x += cameraVelX * 0.5f;
    if (getWall(int(o->x), int(o->y + 1))) {
        o->x = o->prevX;
        o->vx = 0;
    }
    int n = int(o->x / 20 + 2000) % 8;
    showPrefixed(o, "walk%d.png", n < 0 ? n + 8 : n);
    return true;
}

// ---- the porkulator ----

// The drift's next point near the target, drawn x then y; reached in 180 steps.
void planDrift(Obj* o, const Obj* tg) {
    if (!tg) return;
    o->destX = tg->x - 300 + float(rndObj(o, 600));
    o->destY = tg->y - 100 + float(rndObj(o, 600));
}

bool drift(BehaviourCall& c) {
    Obj* o = c.obj;
    // Only the peer that drives the porkulator plans; the others take the point from
    // its message, so every peer flies the same drift whichever player it targets.
    if (o->nextActionFrame < frameCount && c.target && (!isMultiPlayer || isObjController(o))) {
        planDrift(o, c.target);
        setObjState(o, STATE_REPLAN);
        sendMessage(formatText("%s %d %f %f %f", getActionMsg(o).c_str(), STATE_REPLAN, o->angle, o->destX, o->destY));
        return false;
    }
    o->angle += 0.01f;
    // The global clock: every porkulator fires on the same steps.
    if (frameCount % 400 < 100 && frameCount % 6 == 0) {
        for (float a = 0; a < twoPI; a += halfPI) {
            float dir = o->angle + a;
            Obj* b = spawnBullet("fxskullgrinfire0.png", int(o->x + std::sin(dir) * 50), int(o->y + std::cos(dir) * 50),
                                 dir, float(aiBulletSpeed));
            b->sprite->setScale(2);
            b->hitInvuln = 90;
            setMainZ(b->sprite, 40);
        }
    }
    o->x += o->vx;
    o->y += o->vy;
    return true;
}

bool replan(BehaviourCall& c) {
    Obj* o = c.obj;
    o->nextActionFrame = frameCount + 180;
    o->vx = (o->destX - o->x) / 180;
    o->vy = (o->destY - o->y) / 180;
    setObjState(o, o->idleState);
    return true;
}

// A hit slides the porkulator or a minion away from its attacker for ten steps.
bool hurtSlide(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->invulnUntil = frameCount + 20;
        if (Obj* a = lastAttacker(o)) o->speed = o->x > a->x ? 10.0f : -10.0f;
    }
    o->x += o->speed;
    o->speed *= 0.9f;
    if (c.t >= 11) {
        setObjState(o, o->idleState);
        return false;
    }
    return true;
}

// ---- the minions ----

Obj* ownerOf(const Obj* m) { return m->partID[0].empty() ? nullptr : getObj(m->partID[0]); }

// The minion's place on the breathing ring, between 100 and 200 from its owner.
void ringPlace(const Obj* m, const Obj* owner, float* x, float* y) {
    float s = float(frameCount - m->spawnFrame) / 60;
    float a = m->baseAngle + m->angle;
    float r = std::sin(s) * 50 + 150;
    *x = owner->x + std::sin(a) * r;
    *y = owner->y + std::cos(a) * r;
}

bool orbit(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->aiStep == 0) {
        o->angle += 0.02f;
        if (o->nextActionFrame < frameCount) {
            o->aiStep = 1;
            o->nextActionFrame = frameCount + 240;
        }
    } else {
        o->angle += 0.06f;
        if (o->nextActionFrame < frameCount) {
            o->aiStep = 0;
            o->nextActionFrame = frameCount + 480;
        }
    }
    Obj* owner = ownerOf(o);
    if (!owner) {
        removeObj(o);
        return false;
    }
    if (owner->hp > 0) {
        if (frameCount % 20 == 1) {
            int h = int(o->scale * 15);
            addAttackUntil(o, 0, 0, h, h, frameCount + 19);
        }
    } else {
        removeAttack(o);
    }
    ringPlace(o, owner, &o->x, &o->y);
    setRotation(o, degrees(o->baseAngle + o->angle));
    return true;
}

bool minionDestroyed(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* owner = ownerOf(o);
    if (owner && owner->hp > 0) drainHealth(owner, 8);
    setObjState(o, OBJSTATE_SHIELDBREAK);
    return false;
}

// Nothing enters the swoop: a dive to a point 50 to 249 ahead of the target over
// 70 steps, then home to the ring at 10 a step.
bool swoop(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* owner = ownerOf(o);
    if (!owner) {
        removeObj(o);
        return false;
    }
    if (c.t == 1) {
        o->destX = o->x;
        o->destY = o->y;
        if (c.target) {
            o->destX = c.target->x + c.target->facing * float(rndObj(o, 200) + 50);
            o->destY = c.target->y;
        }
        o->vx = (o->destX - o->x) / 70;
        o->vy = (o->destY - o->y) / 70;
    }
    if (c.t <= 70) {
        o->x += o->vx;
        o->y += o->vy;
        return true;
    }
    float rx, ry;
    ringPlace(o, owner, &rx, &ry);
    float d = getDist(int(rx - o->x), int(ry - o->y));
    if (d <= 10 || strayTooLong(c.t)) {
        o->x = rx, o->y = ry;
        setObjState(o, o->idleState);
        return false;
    }
    o->x += (rx - o->x) / d * 10;
    o->y += (ry - o->y) / d * 10;
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYMALICE, charger},   {KIND_ENEMYPORKULATOR, drift}, {STATE_REPLAN, replan},
    {STATE_HURTSLIDE, hurtSlide},  {KIND_MINION, orbit},          {STATE_MINION_DESTROYED, minionDestroyed},
    {STATE_MINION_SWOOP, swoop},
};

} // namespace

const BehaviourFamily malicePorkulatorStates = {"Malice and porkulator", entries, sizeof entries / sizeof entries[0]};
