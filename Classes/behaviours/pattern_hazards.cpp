// Hazards that move on fixed patterns and hurt by touch or by fixed volleys: the
// vivisect chain, the circling urchin, the dashing melvar, the skavenger turret, the
// floor spikes and the wall-turning ghost.
#include "behaviours/behaviour_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "stages/stage_state.h"
#include <cmath>
#include <cstdlib>

namespace {

enum {
    KIND_VIVISECT = 1735,
    STATE_VIVISECT_FOLLOWER = 1736,
    KIND_SPIKE = 1740,
    KIND_MELVAR = 1745,
    KIND_SKAVENGER = 1780,
    KIND_SPIKES = 1805,
    KIND_GHOST = 2045,
    FOLLOWERS = 7,
    PATH_ENTRIES = 20,
    PATH_STALLED = -1, // aiStep of a vivisect whose program cannot be read
};

// The touch box of a hazard, renewed so one is always there; touching it is no hit-stop.
void contactBox(Obj* o, int t, int period, float r) {
    if (renewContactBox(o, t, period, int(o->scale * r), int(o->scale * r))) o->hitFreeze = 0;
}

// ---- vivisect: eight segments steering by one turn program, each 8 steps behind ----

void spawnFollowers(Obj* head) {
    for (int i = 0; i < FOLLOWERS; ++i) {
        Obj* f = spawnObj("enemyvivisect1.png", int(head->x), int(head->y), STATE_VIVISECT_FOLLOWER, head->angle,
                          getNextID());
        f->stateFrame += 8 * i;
        f->scale = head->scale;
        if (f->sprite) {
            f->sprite->setScale(head->scale);
            f->sprite->setVisible(false); // until its first step
        }
        f->side = head->side;
        f->despawnMargin = head->despawnMargin;
        f->despawnMarginY = head->despawnMarginY;
        for (int k = 0; k < 20; ++k) f->pathSteps[k] = head->pathSteps[k];
    }
    removeProne(head); // no segment of the chain can be hit
}

// A program entry is an index into the twenty and a turn of at most a whole circle either
// way; a chain whose program holds anything else stands still, and says so once.
bool pathStepKnown(const Obj* o, int j) { return j >= 0 && j < PATH_ENTRIES && std::abs(o->pathSteps[j]) <= 8; }

bool stallOnPath(Obj* o, int j) {
    if (o->aiStep == PATH_STALLED) return true;
    if (pathStepKnown(o, j)) return false;
    o->aiStep = PATH_STALLED;
    eng::log("vivisect %s: path entry %d is outside its program; it stands still", o->id.c_str(), j);
    return true;
}

bool vivisect(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->heading = o->angle;
        o->despawnMargin = o->despawnMarginY = 2000;
        o->poiseDamage = 0;
        o->baseDamage = aiDamageRatio * 5;
        o->hitInvuln = 120;
        bool known = true;
        for (int j = 0; j < PATH_ENTRIES && known; ++j) known = !stallOnPath(o, j);
        if (c.s == KIND_VIVISECT && known) spawnFollowers(o);
        if (!known) removeProne(o);
    }
    contactBox(o, c.t, 60, 40);
    if (o->sprite) o->sprite->setVisible(true);
    int j = c.t >= 1 ? (c.t / 20) % 20 : -1; // a clock behind its start reads no entry
    if (o->aiStep == PATH_STALLED || ((c.t % 20 == 1 || j < 0) && stallOnPath(o, j))) return true;
    moveAlong(o, o->angle, 12);
    showAngle(o, o->angle);
    if (c.t % 20 == 1) {
        o->heading += float(o->pathSteps[j]) * twoPI / 8;
        if (o->heading > twoPI) o->heading -= twoPI;
    }
    o->angle = turnTo(o->angle, o->heading, 0.06f);
    return true;
}

// ---- spike: an urchin circling its home point ----

bool spike(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) o->angle = rndfObj(o, twoPI);
    contactBox(o, c.t, 60, 40);
    o->angle += 0.04f;
    setRotation(o, o->angle * 200);
    o->x = float(o->spawnX) + std::sin(o->angle) * 50;
    o->y = float(o->spawnY) + std::cos(o->angle) * 50;
    return true;
}

// ---- melvar: waits for a target along its line, then dashes in bursts for ever ----

bool targetAhead(const Obj* o, const Obj* tg) {
    if (!tg) return false;
    for (int d = 300; d <= 900; d += 100) {
        int px = alongX(o, o->angle, float(d)), py = alongY(o, o->angle, float(d));
        if (std::fabs(tg->x - float(px)) < 290 && std::fabs(tg->y - float(py)) < 200) return true;
    }
    return false;
}

bool melvar(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->aiStep == 0) {
        o->invulnUntil = frameCount + 30;
        showAngle(o, o->angle);
        if (targetAhead(o, c.target)) {
            o->aiStep = 1;
            o->speed = 2;
            o->nextActionFrame = frameCount;
        }
    }
    if (o->aiStep == 1) {
        int k = (frameCount - o->nextActionFrame) % 60;
        if (k >= 1 && k < 20) o->speed += 1.1f;
        moveAlong(o, o->angle, o->speed);
        o->speed *= 0.95f;
        showPrefixed(o, "walk%d.png", (frameCount / 3) % 8);
        if (c.t % 60 == 1) {
            contactBox(o, c.t, 60, 50);
            o->poiseDamage = 0;
            o->hitInvuln = 120;
        }
    }
    return true;
}

// ---- skavenger: a turret spitting five fireballs every 200 steps ----

bool skavenger(BehaviourCall& c) {
    Obj* o = c.obj;
    int k = c.t % 200;
    showAngle(o, o->angle);
    if (k == 20) showPrefixed(o, "1.png");
    if (k == 50) showPrefixed(o, "0.png");
    if (c.target && k > 30 && k < 50 && c.t % 4 == 1) {
        Obj* b = spawnBullet("fxskullgrinfire0.png", alongX(o, o->angle, 50), alongY(o, o->angle, 50), o->angle,
                             aiBulletSpeed * 2, true);
        if (b && b->sprite) {
            b->sprite->setScale(2);
            setDepth(b, 40);
        }
    }
    return true;
}

// ---- spikes: a floor trap striking every 300 steps at its own phase ----

bool spikes(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) o->nextActionFrame = int(o->x) % 200;
    int ph = o->nextActionFrame, m = c.t % 300;
    if (m > ph && m < ph + 50) {
        setCachedPicture(o, "enemyspikes1.png");
        o->x = float(o->spawnX + 3 * (frameCount % 2)); // it shivers
    }
    if (m == ph + 50) {
        setCachedPicture(o, "enemyspikes2.png");
        int oy = int(o->scale * 50), w = int(o->scale * 40), h = int(o->scale * 80);
        // The strike hurts enemies for 100 steps, players for 50.
        o->side = false;
        addPlainBox(o, 0, oy, w, h, 100);
        o->side = true;
        addPlainBox(o, 0, oy, w, h, 50);
    }
    if (m == ph + 100) setCachedPicture(o, "enemyspikes1.png");
    if (m == ph + 120) setCachedPicture(o, "enemyspikes0.png");
    return true;
}

// ---- ghost: glides straight and turns an eighth at every wall ahead ----

bool ghost(BehaviourCall& c) {
    Obj* o = c.obj;
    if (currentStageID == 3 && o->sprite) o->sprite->setOpacity(uint8_t(int(std::sin(float(c.t) * 0.25f) * 60 + 150)));
    if (o->sprite) o->sprite->setScaleX(o->scale);
    moveAlong(o, o->heading, o->walkSpeed);
    if (getWall(alongX(o, o->heading, 120), alongY(o, o->heading, 120))) {
        o->x = o->prevX;
        o->y = o->prevY;
        o->heading += o->facing * twoPI / 8;
        while (o->heading < 0) o->heading += twoPI;
        while (o->heading >= twoPI) o->heading -= twoPI;
    }
    o->angle = turnTo(o->angle, o->heading, 0.15f);
    int n = int(std::round(o->angle / twoPI * 16));
    showPrefixed(o, "%d.png", ((n + 16) % 16 + 16) % 16);
    if (c.t % 120 == 1) {
        addPlainBox(o, 0, 0, int(o->scale * 2.8f), int(o->scale * 32), 119);
        o->hitInvuln = 120;
        if (isBossBarShown()) {
            removeObj(o);
            return false;
        }
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_VIVISECT, vivisect}, {STATE_VIVISECT_FOLLOWER, vivisect}, {KIND_SPIKE, spike},
    {KIND_MELVAR, melvar},     {KIND_SKAVENGER, skavenger},         {KIND_SPIKES, spikes},
    {KIND_GHOST, ghost},
};

} // namespace

const BehaviourFamily patternHazardStates = {"pattern hazards", entries, sizeof entries / sizeof entries[0]};
