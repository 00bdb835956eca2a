// Hazards that cannot be hit: sweepers rolling along any surface (and a kind that only
// walks the floor), and the invisible emitter that sends rocks rolling in from the
// edge of the screen.
#include "behaviours/behaviour_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/shared.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

enum {
    KIND_SWEEPER = 1960,
    STATE_SWEEPER_DROPPED = 1952,
    KIND_SWEEPER2 = 1983,
    KIND_BILDROCK = 1940,
    KIND_ROCK = 1941,
};

void showSpinFrame(Obj* o) { showPrefixed(o, "%d.png", (frameCount / 3) % 6); }

// ---- sweeper: rolls along floors, walls and ceilings ----

// Up to 10 units toward the surface, then 4 back off it once it is touched.
void hugSurface(Obj* o) {
    for (int i = 0; i < 10; ++i) {
        moveAlong(o, o->angle, -1);
        if (getPlatform(int(o->x), int(o->y))) {
            moveAlong(o, o->angle, 4);
            return;
        }
    }
}

bool solidAlong(const Obj* o, float a, float d) { return getPlatform(alongX(o, a, d), alongY(o, a, d)); }

void undoStep(Obj* o) {
    o->x = o->prevX;
    o->y = o->prevY;
}

bool sweeper(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->angle + o->facing * halfPI;
    hugSurface(o);
    renewContactBox(o, c.t, 120, 30, 30);
    moveAlong(o, f, o->walkSpeed);
    bool p1 = solidAlong(o, f - 0.7f * o->facing, 50); // ahead and away from the surface
    bool p2 = solidAlong(o, f, 30);                     // straight ahead
    bool p3 = solidAlong(o, f + 0.4f * o->facing, 30);
    bool p4 = solidAlong(o, f + o->facing, 30); // ahead and into the surface
    bool p5 = solidAlong(o, o->angle, -50);     // under it
    if (!p3 && !p4) {
        // The surface ends ahead: back the way it came.
        o->facing = -o->facing;
        undoStep(o);
    }
    if (p1 && p4) {
        o->facing = -o->facing;
        undoStep(o);
    } else if (!p1 && p2) {
        o->angle -= o->facing * twoPI / 64; // up the wall ahead
        undoStep(o);
    } else if (!p3 && p4 && p5) {
        o->angle += o->facing * twoPI / 64; // over the outer corner
        undoStep(o);
    }
    showAngle(o, o->angle);
    if (o->sprite) o->sprite->setScaleX(o->facing * o->scale);
    showSpinFrame(o);
    if (o->x == o->prevX && o->y == o->prevY) {
        // Stuck: it goes after 6 still steps in a row.
        if (++o->nextActionFrame >= 6) {
            removeObj(o);
            return false;
        }
    } else {
        o->nextActionFrame = 0;
    }
    if (c.t > 1800 && isBossBarShown()) {
        removeObj(o);
        return false;
    }
    return true;
}

bool sweeperDropped(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o->vx == 0) {
            setRotation(o, o->facing * 30);
            o->vx = o->facing * 7;
            o->vy = -6;
        }
        addPlainBox(o, 0, 0, int(o->scale * 20), int(o->scale * 20), 59);
    }
    if (getWall(int(o->x), int(o->y))) {
        removeObj(o);
        return false;
    }
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->vx *= -0.3f;
    }
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) o->y = o->prevY;
    o->vx *= 0.97f;
    if (o->vy > -10) o->vy -= 0.2f;
    float g = float(getGroundHeight(o->x, o->y + 20));
    if (o->y < g + 30 && o->vy < 0) {
        setRotation(o, 0);
        o->y = g;
        setObjStateShared(o, KIND_SWEEPER);
        // It stays only on ground at least 20 wide to both sides.
        if (!(getWall(int(o->x - 20), int(o->y - 10)) && getWall(int(o->x + 20), int(o->y - 10)))) {
            removeObj(o);
            return false;
        }
    }
    return true;
}

// ---- walking sweeper: always on the ground, turning at nothing ----

bool sweeperWalk(BehaviourCall& c) {
    Obj* o = c.obj;
    o->x += o->facing * o->walkSpeed;
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
    o->y = float(getGroundHeight(o->x, o->y + 100));
    if (c.t >= 601) o->despawnMargin = 500;
    renewContactBox(o, c.t, 120, int(o->scale * 20), int(o->scale * 10));
    showSpinFrame(o);
    return true;
}

// ---- rock emitter and its rocks ----

// A rock from the screen edge behind the emitter's facing. Every value comes from the
// emitter's shared draws, so each peer makes the same rock under its own local id.
void emitRock(Obj* o) {
    int rx = int(cameraX + cameraMidX - o->facing * cameraMidX), ry = int(cameraY + cameraHeight + 200);
    float scale = o->scale * 0.6f + rndfObj(o, 0.8f);
    float tilt = rndfObj(o, 1) - 0.5f;
    Obj* r = doSpawnEnemy("enemybildrock.png", "enemybildrock", KIND_ROCK, rx, ry, scale, tilt, getNextID(), o->side);
    if (!r || !r->sprite) return;
    setEnemy(r);
    if (!r->sprite) return;
    r->replicated = false; // a local object is never named to the peers
    r->coins = 0;
    bool cave = currentStageID == 3;
    r->facing = cave ? 1 : -1;
    r->vx = r->facing * 6;
    r->despawnMargin = 1000;
    r->despawnMarginY = 800;
    r->vy = float(-8 - rndObj(o, 8));
    r->aiStep = rndObj(o, 2);
    if (cave) {
        r->vy = float(-13 - rndObj(o, 4));
        r->aiStep = 1;
        if (rndObj(o, 100) < 40) {
            r->aiStep = 0;
            r->scale = 1;
            r->sprite->setScale(1);
        }
    }
    r->y = float(getGroundHeight(r->x, r->y + 200) + 100);
    setAnchor(r, 0.5f, 0.5f);
    removeProne(r);
    setDepth(r, 20);
    r->damage = r->baseDamage = o->baseDamage * 0.6f;
}

bool rockEmitter(BehaviourCall& c) {
    Obj* o = c.obj;
    if (currentStageID == 3 && isBossBarShown()) {
        removeObj(o);
        return false;
    }
    if (c.t % 80 == 1) emitRock(o);
    return true;
}

bool rock(BehaviourCall& c) {
    Obj* o = c.obj;
    o->x += o->vx;
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 0.5f;
    float rim = o->scale * 45;
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (o->y < g + rim) {
        o->y = g + rim;
        if (o->aiStep >= 1) o->vy *= -0.9f;
    }
    setRotation(o, o->facing * float(c.t) * 10);
    // One live box at a time, so a long roll never fills the shared table.
    if (c.t % 120 == 1) holdOnlyBox(o, int(o->scale * 40), int(o->scale * 40));
    return true;
}

const StateEntry entries[] = {
    {KIND_SWEEPER, sweeper},         {STATE_SWEEPER_DROPPED, sweeperDropped}, {KIND_SWEEPER2, sweeperWalk},
    {KIND_BILDROCK, rockEmitter},    {KIND_ROCK, rock},
};

} // namespace

const BehaviourFamily crawlerRockStates = {"crawlers and rolling rocks", entries, sizeof entries / sizeof entries[0]};
