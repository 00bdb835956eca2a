// EG 209K: a walking war machine of four objects. The body stomps back and forth and
// drives its head (the only part that can be hurt) and two arms, which turn toward the
// target; on a 480-step cycle it sprays flames, fires bursts of shots and lobs rocks.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    KIND_BOSSEG209 = 1851,
    STATE_WRECK = 1853,
    STATE_HEADFLINCH = 1857,
    STATE_DRIVEN = 1, // a part moved and turned by the body only
    KIND_FXSMOKEBLUE = 2152,
    KIND_BILDROCK = 1895,
};

enum { HEAD, ARM_BACK, ARM_FRONT, PARTS };

struct Parts {
    Obj* p[PARTS];
};

Parts lookUpParts(const Obj* o) {
    Parts ps;
    for (int i = 0; i < PARTS; ++i) ps.p[i] = o->partID[i].empty() ? nullptr : getObj(o->partID[i]);
    return ps;
}

// Where each part rides on the body: in front by dx and above the feet by dy, times scale.
const float partOffset[PARTS][2] = {{25, 175}, {52, 157}, {25, 137}};

// The stride cell under x, mirrored when walking toward -x.
int strideCell(float x, float facing) {
    int n = int(x / 50 + 2000) % 8;
    return facing < 0 ? 7 - n : n;
}

// ---- body ----

void faceWithDeadBand(Obj* o, const Obj* tg, Parts& ps) {
    float before = o->facing;
    if (tg) faceToward(o, tg->x, 80);
    mirrorFacing(o);
    if (o->facing == before) return;
    // The pose is mirrored with the body.
    for (Obj* p : ps.p)
        if (p) {
            p->angle = -p->angle;
            p->heading = p->angle;
        }
}

void showParts(const Obj* o, Parts& ps) {
    for (int i = 0; i < PARTS; ++i) {
        Obj* p = ps.p[i];
        if (!p || !p->sprite) continue;
        p->sprite->setScaleX((std::sin(p->angle) > 0 ? 0.5f : -0.5f) * o->scale);
        // The flinching head turns itself.
        if (i != HEAD || p->state == STATE_DRIVEN) setRotation(p, degrees(p->angle));
    }
}

void stomp(Obj* o) {
    float walkStart = o->isMiniboss ? 120.0f : float(o->spawnFrame + 360);
    if (o->aiTimer < frameCount && walkStart < float(frameCount)) o->x += o->vx;
    int a = strideCell(o->prevX, o->facing), b = strideCell(o->x, o->facing);
    if (a != b && (b == 0 || b == 4)) {
        playSound(b == 0 ? "bosseg209walk0.mp3" : "bosseg209walk1.mp3");
        o->aiTimer = frameCount + 35; // it stands still after each footfall
    }
    showPrefixed(o, "walk%d.png", b);
    if (o->x < cameraX + 200 + cameraWidth * 0.2f) o->vx = o->walkSpeed;
    if (o->x > cameraX + cameraWidth * 0.9f) o->vx = -o->walkSpeed;
}

void carryParts(const Obj* o, Parts& ps) {
    for (int i = 0; i < PARTS; ++i)
        if (Obj* p = ps.p[i]) {
            p->x = o->x + o->facing * o->scale * partOffset[i][0];
            p->y = o->y + o->scale * partOffset[i][1];
        }
}

// The fight clock and the head's health, for the peers that do not drive the body.
void sendFightClock(const Obj* o, int t, const Obj* head) {
    sendMessage(formatText("%s %d %d %f", getActionMsg(o).c_str(), o->state, t, double(head->hp)));
}

// The point `reach` along a part's pointing direction.
float alongX(const Obj* p, float reach) { return p->x + std::sin(p->angle) * reach; }
float alongY(const Obj* p, float reach) { return p->y + std::cos(p->angle) * reach; }

void sprayFlames(const Obj* o, int t, int q, const Obj* arm) {
    for (int i = 0; i < 4; ++i) {
        Obj* f = spawnObj("fxsmokeblue.png", int(alongX(arm, 100)), int(alongY(arm, 100)), KIND_FXSMOKEBLUE, arm->angle,
                          getNextID());
        f->side = o->side;
        // Only these carry an attack box.
        if (q < 100 && t % 14 == 0) f->baseDamage = f->damage = o->baseDamage * 0.5f;
        f->sprite->setScale(2);
        f->hitInvuln = 90;
        setDepth(f, 40);
    }
}

void fireShot(const Obj* o, const Obj* arm) {
    Obj* b = spawnBullet("fxskullgrinfire0.png", int(alongX(arm, 100)), int(alongY(arm, 100)), arm->angle,
                         float(aiBulletSpeed * 2), true);
    b->sprite->setScale(1.5f);
    b->sprite->setScaleY(2.5f);
    b->baseDamage = b->damage = o->baseDamage;
    b->hitInvuln = 60;
    setDepth(b, 40);
}

// The aim passes down the body: head, then the arm behind, then the firing arm.
void aim(const Obj* o, int t, const Obj* tg, Parts& ps) {
    Obj* head = ps.p[HEAD];
    Obj* back = ps.p[ARM_BACK];
    Obj* front = ps.p[ARM_FRONT];
    if (t % 50 == 1 && tg && head) {
        float step = twoPI / 15;
        float h = std::atan2(tg->x - (head->x + o->vx * 5), tg->y + 70 - head->y);
        head->heading = std::round(h / step) * step;
    }
    if (t % 50 == 10 && head && back) back->heading = head->heading;
    if (t % 50 == 20 && back && front) front->heading = back->heading;
    for (Obj* p : ps.p)
        if (p) p->angle = turnTo(p->angle, p->heading, 0.1f);
}

void lobRock(Obj* o, const Obj* head) {
    Obj* r = spawnObj("enemybildrock.png", int(head->x), int(head->y + o->scale * 30), KIND_BILDROCK, 0, getNextID());
    setAnchor(r, 0.5f, 0.1f);
    // Drawn in this order on every peer: size, then speed.
    r->scale = 0.4f + rndfObj(o, 0.4f);
    r->sprite->setScale(r->scale);
    r->vx = o->facing * (rndfObj(o, 16) + 3);
    r->vy = 8;
    r->speed = 0.4f; // its gravity
    r->hitInvuln = 120;
    r->despawnMarginY = 500;
    r->facing = o->facing;
    r->side = o->side;
    r->isAlly = o->isAlly;
    r->replicated = o->replicated;
    r->baseDamage = r->damage = o->baseDamage;
}

void attack(Obj* o, int t, const Obj* tg, Parts& ps) {
    int q = t % 480;
    Obj* front = ps.p[ARM_FRONT];
    Obj* head = ps.p[HEAD];
    if (q == 0) playSound("bosseg209gun1.mp3");
    if (front && q >= 41 && q < 110 && t % 7 == 0) sprayFlames(o, t, q, front);
    bool close = tg && std::fabs(tg->x - o->x) < 110;
    int g = close ? 50 : 180;
    if (front && q > 200 && t % g < 30 && t % 6 == 0) {
        if (t % g == 0) playSound("bosseg209gun0.mp3");
        fireShot(o, front);
    }
    // The firing arm holds still during a burst, unless the target is close.
    if (t % g >= 31 || close) aim(o, t, tg, ps);
    if (q == 0) playSound("bosseg209gun2.mp3");
    if (head && q < 50 && t % 18 == 0 && t >= 481) lobRock(o, head);
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Parts ps = lookUpParts(o);
    faceWithDeadBand(o, c.target, ps);
    if (c.t == 1) {
        playSound("bosseg209intro.mp3");
        o->vx = o->facing * o->walkSpeed;
        setAnchor(o, 0.5f, 0.1f);
        for (Obj* p : ps.p)
            if (p) p->angle = p->heading = o->facing * halfPI; // straight ahead
    }
    showParts(o, ps);
    stomp(o);
    carryParts(o, ps);
    Obj* head = ps.p[HEAD];
    if (head && head->hp <= 0) {
        o->hp = 0;
        updateBossBar();
        o->controllerID = myPlayerID; // this peer takes the defeat
        setObjStateSend(o, o->deathState);
        return false;
    }
    if (head && c.t % 60 == 1 && (o->controllerID.empty() || o->controllerID == myPlayerID))
        sendFightClock(o, c.t, head);
    if (frameCount <= o->spawnFrame + 360) {
        if (head) head->invulnUntil = frameCount + 2;
        return true;
    }
    attack(o, c.t, c.target, ps);
    return true;
}

// ---- 1857: the head's flinch ----

bool headFlinch(BehaviourCall& c) {
    Obj* o = c.obj;
    o->angle = o->heading + 0.6f + 0.1f * float(frameCount % 2); // it jerks back and shudders
    setRotation(o, degrees(o->angle));
    if (c.t >= 11) {
        setObjStateSend(o, STATE_DRIVEN);
        return false;
    }
    return true;
}

// ---- 1853: the wreck ----

bool wreck(BehaviourCall& c) {
    Obj* o = c.obj;
    Parts ps = lookUpParts(o);
    if (c.t == 1) {
        playSound("bosseg209die.mp3");
        o->sprite->setScale(0.8f * o->scale);
        o->sprite->setScaleX(0.8f * o->scale * o->facing);
        for (Obj* p : ps.p)
            if (p && p->sprite) p->sprite->setVisible(false);
        setDepth(o, 26);
        showPrefixed(o, "die0.png");
    }
    if (c.t == 20) showPrefixed(o, "die1.png");
    if (c.t == 40) showPrefixed(o, "die2.png");
    if (o->isBoss && c.t >= 61 && c.t % 3 == 0) spawnCoinObj(o, o->x, o->y + o->scale * 100);
    // Drawn in this order on every peer: x, then y.
    int px = int(o->x - 150 + float(rndObj(o, 300)));
    int py = int(o->y + o->scale * 125 - 150 + float(rndObj(o, 300)));
    Obj* puff = spawnObj("fxboom4_0.png", px, py, OBJSTATE_BOOM, 0, getNextID());
    setDepth(puff, 41);
    // A miniboss's wreck is cleared away; a boss's stays and keeps burning.
    if (!o->isBoss && c.t >= 51) {
        for (Obj* p : ps.p)
            if (p) removeObj(p);
        removeObj(o);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSEG209, brain},
    {STATE_HEADFLINCH, headFlinch},
    {STATE_WRECK, wreck},
};

} // namespace

const BehaviourFamily eg209kStates = {"EG 209K", entries, sizeof entries / sizeof entries[0]};
