// Fire skulls that breathe bursts along their angle, the flyer that hovers over a
// player and drops a fan of fireballs, the wall crawler that walks floors, walls and
// ceilings, and the fire turret and falling block of the same family.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

enum {
    KIND_SKULLGRIN = 1511,
    KIND_ENEMYBEEDUL = 1513,
    STATE_BEEDUL_FAN = 1514,
    KIND_ENEMYANUBURAK = 1519,
    KIND_MANDARATURRET = 1531,
    KIND_MANDARABLOCK = 1532,
    STATE_MANDARA_DESTROY = 1533,
    STATE_BREAK = 1163,
    // The block's later arrows shake in place before they fly; a number no other
    // state uses.
    STATE_ARROW_SHAKE = 1530,
};

// A shot window of 19 steps opens aiShootFrame steps into every 300.
bool inShotWindow(int t) {
    int p = t % 300;
    return aiShootFrame < p && p < aiShootFrame + 20;
}

// Emitters point their picture along the angle, mirrored when it aims left.
void poseEmitter(Obj* o) {
    setRotation(o, degrees(o->angle));
    if (o->sprite) o->sprite->setScaleX(std::sin(o->angle) > 0 ? o->scale : -o->scale);
}

void fireballOnTop(Obj* b) { setMainZ(b->sprite, 40); }

// ---- fire skull ----

bool skull(BehaviourCall& c) {
    Obj* o = c.obj;
    poseEmitter(o);
    if (inShotWindow(c.t) && c.t % 4 == 1) fireballOnTop(shootFireball(int(o->x), int(o->y), o->angle));
    return true;
}

// ---- flyer ----

bool beedulBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) {
        aimHeading(o, tg);
        o->despawnMargin = o->despawnMarginY = 300;
        if (o->nextActionFrame == 0) {
            o->nextActionFrame = int(float(frameCount + aiShootFrame) + 10);
            growOwnHurtBox(o, -30, 30, 20);
        }
    }
    // Hangs still until its target comes back under it.
    if (tg && !(std::fabs(o->x - tg->x) <= 600 && std::fabs(o->y - 100 - tg->y) <= 200)) return false;
    if (c.t % 120 == 1) addAttackUntil(o, 0, 90, 30, 30, frameCount + 119);
    steerHeading(o, tg, c.t, 60);
    flyOnHeading(o, tg, c.t, 1, 3);
    showFlapFrame(o);
    if (o->nextActionFrame < frameCount) {
        o->nextActionFrame = frameCount + 420;
        setObjStateOwnerSend(o, STATE_BEEDUL_FAN);
        return false;
    }
    return true;
}

bool beedulFan(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 25);
    if (c.t == 1) showPicture(o, "enemybeedulchuck0.png");
    if (c.t == w) showPicture(o, "enemybeedulchuck1.png");
    if (c.t > w + 5 && c.t < w + 20 && c.t % 4 == 1) {
        o->angle = o->facing * 2.4f;
        fireballOnTop(shootFireball(int(o->x + o->scale * o->facing * 35), int(o->y + o->scale * 25), o->angle));
    }
    if (c.t > w + 50) return backToIdle(o);
    return true;
}

// ---- wall crawler ----

// A point `dist` along heading a from the body, truncated, holds ground.
bool solidAlong(const Obj* o, float a, float dist) {
    return getPlatform(int(o->x + std::sin(a) * dist), int(o->y + std::cos(a) * dist));
}

void restorePosition(Obj* o) {
    o->x = o->prevX;
    o->y = o->prevY;
}

bool crawler(BehaviourCall& c) {
    Obj* o = c.obj;
    if (currentStageID == 3 && o->sprite) o->sprite->setOpacity(uint8_t(int(std::sin(float(c.t) * 0.25f) * 60 + 150)));
    float f = o->facing;
    float a = o->angle + f * halfPI;
    // Cling: close in on the surface, then stand 4 off it.
    for (int i = 0; i < 10; ++i) {
        o->x -= std::sin(o->angle);
        o->y -= std::cos(o->angle);
        if (getPlatform(int(o->x), int(o->y))) {
            o->x += 4 * std::sin(o->angle);
            o->y += 4 * std::cos(o->angle);
            break;
        }
    }
    // One box at a time, renewed before the old one runs out, so a crawler that lives
    // long never fills the attack table.
    if (c.t % 120 == 1) {
        removeAttack(o);
        addAttackUntil(o, 0, 0, 50, 50, frameCount + 119);
    }
    o->x += std::sin(a) * o->walkSpeed;
    o->y += std::cos(a) * o->walkSpeed;
    bool p1 = solidAlong(o, a - f * 0.7f, 50);
    bool p2 = solidAlong(o, a, 30);
    bool p3 = solidAlong(o, a + f * 0.4f, 30);
    bool p4 = solidAlong(o, a + f * 1.0f, 30);
    bool p5 = solidAlong(o, o->angle + float(M_PI), 50);
    if (!p3 && !p4) {
        o->facing = -o->facing;
        restorePosition(o);
    }
    if (p1 && p4) {
        o->facing = -o->facing;
        restorePosition(o);
    } else if (!p1 && p2) {
        o->angle -= o->facing * twoPI / 64; // a wall ahead: turn up it
        restorePosition(o);
    } else if (!p3 && p4 && p5) {
        o->angle += o->facing * twoPI / 64; // an outer corner: turn round it
        restorePosition(o);
    }
    setRotation(o, degrees(o->angle));
    if (o->sprite) o->sprite->setScaleX(o->facing * o->scale);
    showFlapFrame(o);
    return true;
}

// ---- fire turret and falling block ----

// The nearest multiple of 200, halves away from zero.
float snap200(float x) { return std::round(x / 200) * 200; }

bool turret(BehaviourCall& c) {
    Obj* o = c.obj;
    o->x = snap200(o->x);
    if (c.t == 1) setMainZ(o->sprite, 21);
    poseEmitter(o);
    setAnchor(o, 0.5f, 0.5f);
    if (inShotWindow(c.t) && isThinkStep(o, c.t))
        shootFireball(int(o->x + o->facing * 50), int(o->y), o->angle)->isBullet = false;
    float g = float(getGroundHeight(o->x, o->y + 40));
    o->y -= 20;
    if (o->y < g + 50) o->y = g + 50;
    return true;
}

// The block's cells: 6 columns by 4 rows from its lower left corner, as paintMap
// visits them. Only the cells that were empty are painted, and each one painted is
// remembered (a bit of aiTimer, the corner in destX, destY), so that the block gives
// back exactly what it took and never erases the stage's own ground.
enum { BLOCK_COLS = 6, BLOCK_ROWS = 4 };

void paintBlockCells(Obj* o) {
    int x0 = int(o->x - 60) / CELL_SIZE * CELL_SIZE, y0 = int(o->y) / CELL_SIZE * CELL_SIZE;
    o->destX = float(x0);
    o->destY = float(y0);
    o->aiTimer = 0;
    for (int i = 0; i < BLOCK_COLS; ++i)
        for (int j = 0; j < BLOCK_ROWS; ++j) {
            int cx = x0 + i * CELL_SIZE, cy = y0 + j * CELL_SIZE;
            if (cx < 0 || cy < 0 || cx >= MAP_WIDTH || cy >= MAP_HEIGHT || getMap(cx, cy) != CELL_EMPTY ||
                getPlatform(cx, cy))
                continue;
            paintMap(cx, cy, CELL_SIZE, CELL_SIZE, CELL_SOLID);
            o->aiTimer |= 1 << (i * BLOCK_ROWS + j);
        }
}

bool blockFalls(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->nextActionFrame == 0) o->aiStep2 = int(o->y / 80) % 4 + 1;
    o->x = snap200(o->x);
    if (o->aiStep == 1) {
        o->y -= 20;
        if (getPlatform(int(o->x), int(o->y))) {
            o->aiStep = 2;
            int yy = int(o->y);
            while (yy < 10000 && getPlatform(int(o->x), yy)) yy += 2;
            o->y = float(yy);
            paintBlockCells(o);
            if (player && std::fabs(player->x - o->x) < 60 && std::fabs(player->y - o->y) < 100)
                player->x = player->x > o->x ? o->x + 60 : o->x - 60;
        }
    }
    // Its own bottom row is always under its feet, so the support is the cell below.
    if (o->aiStep == 2 && !getPlatform(int(o->x), int(o->y) - CELL_SIZE)) o->aiStep = 0;
    if (o->aiStep == 0) {
        releaseFallingBlockCells(o);
        o->aiStep = 1;
    }
    if (c.t % 350 == o->aiStep2 * 50 || (c.t == 1 && o->aiStep2 % 4 == 0)) {
        Obj* a = spawnBullet("fxmandaraarrow.png", int(o->x + o->facing * 50), int(o->y + 60), halfPI * o->facing,
                             float(aiBulletSpeed));
        a->isBullet = false;
        a->scale = 3;
        a->sprite->setScale(3);
        a->facing = o->facing;
        a->side = o->side;
        a->proneIndex = addProne(a, 0, 0, 20, 30);
        a->hurtState = a->deathState = OBJSTATE_SHIELDBREAK;
        if (c.t != 1) switchObjState(a, STATE_ARROW_SHAKE);
    }
    return true;
}

// Shakes where it was fired, then flies as a plain projectile on the same clock.
bool arrowShake(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t > int(aiWarningRatio * 30)) {
        switchObjState(o, KIND_BULLET);
        return true;
    }
    o->x += c.t % 4 < 2 ? 2.0f : -2.0f;
    return true;
}

bool mandaraDestroy(BehaviourCall& c) {
    Obj* o = c.obj;
    releaseFallingBlockCells(o);
    setObjStateSend(o, STATE_BREAK);
    return false;
}

const StateEntry entries[] = {
    {KIND_SKULLGRIN, skull},        {KIND_ENEMYBEEDUL, beedulBrain}, {STATE_BEEDUL_FAN, beedulFan},
    {KIND_ENEMYANUBURAK, crawler},  {KIND_MANDARATURRET, turret},    {KIND_MANDARABLOCK, blockFalls},
    {STATE_ARROW_SHAKE, arrowShake}, {STATE_MANDARA_DESTROY, mandaraDestroy},
};

} // namespace

void releaseFallingBlockCells(Obj* o) {
    for (int i = 0; i < BLOCK_COLS; ++i)
        for (int j = 0; j < BLOCK_ROWS; ++j)
            if (o->aiTimer & (1 << (i * BLOCK_ROWS + j)))
                eraseMap(int(o->destX) + i * CELL_SIZE, int(o->destY) + j * CELL_SIZE, CELL_SIZE, CELL_SIZE);
    o->aiTimer = 0;
}

const BehaviourFamily fireSkullFlyerStates = {"fire skull and flyers", entries, sizeof entries / sizeof entries[0]};
