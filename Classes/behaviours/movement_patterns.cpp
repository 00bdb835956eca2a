/*
 * Moves walking enemies over the wall grid and ground heights: each step shifts x, probes the
 * terrain there, and undoes the shift or turns when blocked.
 */
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"

bool isThinkStep(const Obj* o, int t) { return o->thinkInterval > 0 && t % o->thinkInterval == 1; }

void showWalkFrame(Obj* o, int frames) { showPrefixed(o, "walk%d.png", walkFrame(o, frames)); }

void mirrorFacing(Obj* o) {
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
}

// A wall at the body or no floor under the feet, at x.
static bool blockedAt(float x, float y) { return getWall(int(x), int(y + 20)) || !getWall(int(x), int(y - 10)); }

void patrolStep(Obj* o) {
    o->x += o->vx;
    if (blockedAt(o->x, o->y)) {
        o->x -= o->vx;
        o->vx = -o->vx;
    }
    if (blockedAt(o->x + o->facing * 50, o->y)) o->vx = -o->vx;
}

void carriedWalk(Obj* o) {
    o->x += cameraVelX * 0.5f;
    o->x += o->facing * o->walkSpeed;
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 1;
    mirrorFacing(o);
    // The height is probed again once x is back at prevX, so the landing test reads ground under
    // the restored spot. With y at 200, ground from 100 through 239 catches the feet; deeper
    // ground leaves it falling.
    float g = float(getGroundHeight(o->x, o->y + 40));
    if (g >= o->y + 40) {
        o->x = o->prevX;
        o->facing = -o->facing;
        g = float(getGroundHeight(o->x, o->y + 40));
    }
    if (o->y - 100 <= g && g < o->y + 40) {
        o->y = g;
        o->vy = 0;
    }
}
