/*
 * Measures distances and angles, picks the nearest target or threatening missile, and moves bodies
 * against the grid. The movers shift one axis at a time and put it back to prevX or prevY when the
 * body is blocked, so those must hold the position from before the move. The jump step also
 * applies gravity and reports the local player's motion to co-op peers.
 */
#include "core/geometry.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/target_lists.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include <cmath>

const float halfPI = float(M_PI / 2);
const float twoPI = float(M_PI * 2);
float sentVelX, sentVelY;

// Summed in double: two squared world spans overflow an int.
float getDist(int dx, int dy) { return float(std::sqrt(double(dx) * dx + double(dy) * dy)); }

// One wrap is enough while the angles differ by less than 3 pi: 0.1 and 6.2 differ by 6.1, which
// wraps to about 0.18.
float angleDiff(float a, float b) {
    double d = double(b) - a;
    if (d > M_PI) d -= 2 * M_PI;
    if (d < -M_PI) d += 2 * M_PI;
    return float(std::fabs(d));
}

static float wrapOnce(float a) {
    if (a < 0) return a + twoPI;
    if (a > twoPI) return a - twoPI;
    return a;
}

// Turns the shorter way round by one step. From 0.2 to 6.2 the difference of 6.0 exceeds pi, so a
// step of 0.3 returns -0.1, which the next call wraps to 6.18.
float turnTo(float current, float target, float step) {
    current = wrapOnce(current);
    target = wrapOnce(target);
    float d = target - current;
    if (std::fabs(d * 100) < step * 100) return target;
    float pi = float(M_PI);
    if (d > pi || (d > -pi && d < 0)) return current - step;
    return current + step;
}

Obj* getClosestFireBall(Obj* obj) {
    if (!obj) return nullptr;
    int top = int(obj->y + float(obj->height));
    Obj* best = nullptr;
    float bestDist = 99999;
    objectMap.forEachValue([&](Obj* m) {
        if (!m->isMissile || m->side == obj->side) return;
        bool threat = false;
        // Samples the path up to 18 moves ahead: a missile 700 to the right with vx -40 is 340
        // away at s = 9, inside the 400 limit.
        for (int s = 0; s <= 18 && !threat; s += 3) {
            float px = m->x + m->vx * float(s), py = m->y + m->vy * float(s);
            threat = std::fabs(px - obj->x) < 400 && obj->y - 200 < py && py < float(top + 200);
        }
        if (!threat) return;
        float d = getDist(int(m->x - obj->x), int(m->y - obj->y));
        if (d < bestDist) {
            bestDist = d;
            best = m;
        }
    });
    return best;
}

// Distance is taken from a point 100 units ahead, so of two targets 200 away the one in front
// wins. wx and wy weigh the axes.
Obj* getClosestEnemy(Obj* obj, float wx, float wy) {
    if (!obj) return nullptr;
    int ox = int(obj->x + obj->facing * 100), oy = int(obj->y);
    Obj* best = nullptr;
    float bestDist = 99999;
    // Only the other side can qualify; its list is in objectMap's order, so ties go
    // to the same object a walk of every object would pick.
    for (Obj* o : obj->side ? allySideTargets() : enemySideTargets()) {
        if (!o->sprite || !o->sprite->isVisible()) continue;
        if (!(o->side || o->isAlly) || o->side == obj->side) continue;
        if (!(o->hp > 0 && o->hp < 999999)) continue;
        float d = getDist(int((o->x - float(ox)) * wx), int((o->y - float(oy)) * wy));
        if (d < bestDist) {
            bestDist = d;
            best = o;
        }
    }
    return best;
}

static bool bodyInWall(const Obj* o) { return getWallChar(int(o->x), int(o->y)); }

void doMove(Obj* obj) {
    if (!obj) return;
    obj->x += obj->vx;
    if (bodyInWall(obj)) obj->x = obj->prevX;
    obj->y += obj->vy;
    if (bodyInWall(obj)) obj->y = obj->prevY;
}

void doMoveGround(Obj* obj) {
    if (!obj) return;
    obj->y += obj->vy;
    if (bodyInWall(obj)) obj->y = obj->prevY;
    obj->x += obj->vx;
    // Snapping comes before the wall test, so a ledge up to 41 units high is climbed instead of
    // blocking the step.
    obj->y = snapGround(obj->x, obj->y);
    if (bodyInWall(obj)) obj->x = obj->prevX;
}

void doJumpControl(Obj* obj, bool steer) {
    if (!obj) return;
    doJumpControl(obj, steer, float(double(obj->walkSpeed) * 0.5 + 3));
}

void doJumpControl(Obj* obj, bool steer, float speed) {
    if (!obj) return;
    int t = frameCount - obj->stateFrame;
    bool isLocal = obj == player;
    // A body already caught in a wall (knocked up into a low one) is let fall out of it;
    // held at its height it would hang there for good and never land. It never rises
    // through the wall.
    bool caught = bodyInWall(obj);
    obj->y += obj->vy;
    if (bodyInWall(obj) && !(caught && obj->vy < 0)) obj->y = obj->prevY;

    float applied = 0;
    if (isLocal) {
        float s = std::fabs(speed);
        // Moves only when more than one step away, so the body does not jitter around targetX.
        if (float(targetX) > obj->x + s) {
            obj->x += s;
            applied = s;
        }
        if (obj->x - s > float(targetX)) {
            obj->x -= s;
            applied = -s;
        }
        if (steer) {
            if (obj->x - 10 > float(targetX)) obj->facing = -1;
            if (float(targetX) > obj->x + 10) obj->facing = 1;
            if (obj->sprite) obj->sprite->setScaleX(obj->scale * obj->facing);
        }
    } else {
        obj->x += obj->vx;
    }

    // A rising body is not snapped, or the floor would pull it back at take-off.
    if (obj->vy <= 0) obj->y = snapGround(obj->x, obj->y);
    if (bodyInWall(obj)) obj->x = obj->prevX;

    if (isWaterStage) {
        // In water the 6% drag balances the 0.5 pull at a sinking speed near 8.3.
        obj->vy *= 0.94f;
        if (obj->vy > -11) obj->vy -= 0.5f;
    } else if (obj->vy > -18) {
        obj->vy -= 1.5f;
    }

    // Peers are told one frame after the state began and when the horizontal speed changes by more
    // than 5; falling alone sends nothing.
    if (isLocal && (t == 1 || std::fabs(sentVelX - applied) > 5)) {
        sentVelX = applied;
        sentVelY = obj->vy;
        sendMessage(formatText("%s %d %f %f", getActionMsg(obj).c_str(), obj->state, sentVelX, sentVelY));
    }
}
