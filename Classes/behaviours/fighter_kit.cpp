/*
 * Supplies the movement, hurt-box, damage and decision steps that fighter brains call once per
 * step. Walking helpers move a body toward destX and undo the part of a step that enters a wall,
 * using prevX and prevY. The decision helpers draw random numbers, send the chosen state and
 * return true, so the caller must then end its step.
 */
#include "behaviours/air_moves.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include <algorithm>
#include <cmath>

float stepTowardDest(const Obj* o) {
    // Strict tests stop the body from jittering around its goal: at x 100 with speed 4 and destX
    // 104 it stays put.
    if (o->x + o->walkSpeed < o->destX) return o->walkSpeed;
    if (o->x - o->walkSpeed > o->destX) return -o->walkSpeed;
    return 0;
}

void settleAndWalk(Obj* o) {
    if (o->vy > -18) o->vy -= 2;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    moveOnGround(o, stepTowardDest(o));
    mirrorFacing(o);
}

void moveOnGround(Obj* o, float dx) {
    o->x += dx;
    // Snapping first means the wall test sees the new height; a wall then restores x alone and
    // keeps the snapped y.
    snapOrFall(o);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
}

void moveThenSnap(Obj* o, float dx) {
    o->x += dx;
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    snapOrFall(o);
}

void walkBackFromWalls(Obj* o) {
    if (o->x + o->walkSpeed < o->destX) o->x += o->walkSpeed;
    if (o->x - o->walkSpeed > o->destX) o->x -= o->walkSpeed;
    snapOrFall(o);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->y = o->prevY;
    }
}

void showCrawlOrWalk(Obj* o, const Obj* target) {
    if (target && std::fabs(target->x - o->x) < 500) {
        // The picture changes every 10 units of x: 1234 gives 2123 % 6 = 5. Adding 2000 keeps
        // moderately negative x positive.
        int n = int(o->x / 10 + 2000) % 6;
        showPrefixed(o, "crawl%d.png", n < 0 ? n + 6 : n);
    } else {
        showWalkFrame(o);
    }
}

void puffBrownSmoke(Obj* o) {
    // Locals fix the order of the draws, which C++ leaves open between function arguments.
    float dx = rndfObj(o, 20);
    float dy = rndfObj(o, 20);
    Obj* p = spawnObj("fxsmokebrown.png", int(o->x - 10 + dx), int(o->y - 10 + dy), KIND_FADE, 0, getNextID());
    setRotation(p, float(rndObj(o, 360)));
    p->fadeStep = 10;
    p->scaleStep = 0.02f;
    p->spin = 10;
}

int addHurtUntil(Obj* o, int offsetX, int offsetY, int halfWidth, int halfHeight, int expiry) {
    int slot = addProne(o, offsetX, offsetY, halfWidth, halfHeight);
    if (slot > 0) (o->side ? proneAI : prone)[slot].expiry = expiry;
    return slot;
}

bool strayTooLong(int t) { return t > AIR_MOVE_MOST_STEPS; }

bool endStrayMove(Obj* o) {
    if (restsOnCell(o)) {
        setOnFooting(o);
        return backToIdle(o);
    }
    setObjStateSend(o, OBJSTATE_FALL);
    return false;
}

void drainHealth(Obj* v, float amount) {
    // A victim already at 0 is skipped, so the death steps below run once per death.
    if (!v || v->hp <= 0) return;
    v->hp = std::max(0.0f, v->hp - amount);
    if (v->hp <= 0) {
        onObjDie(v);
        if (v != player) removeProne(v);
        if (v->deathState > 0) setObjStateSend(v, v->deathState);
    }
    updateBossBar();
}

// ---- the sibling brains ----

bool dodgeMissile(Obj* o, int t, const MissileDodge& d) { return dodgeMissileNear(o, t, d, 300, 0, true); }

bool dodgeMissileNear(Obj* o, int t, const MissileDodge& d, float nearX, float lift, bool fallbackByOwner) {
    if (!isThinkStep(o, t)) return false;
    Obj* m = getClosestFireBall(o);
    if (!m || !(std::fabs(m->x - o->x) < nearX) || !(std::fabs(m->y - (o->y + lift)) < 150)) return false;
    if (rndObj(o, 100) >= d.chance) return false;
    for (size_t i = 0; i < d.pickCount; ++i) {
        // Each pick draws afresh, so two picks at 50 leave the fallback a quarter of the dodges.
        if (rndObj(o, 100) < d.picks[i].chance) {
            setObjStateOwnerSend(o, d.picks[i].state);
            return true;
        }
    }
    if (fallbackByOwner) setObjStateOwnerSend(o, d.fallback);
    else setObjStateSend(o, d.fallback);
    return true;
}

static bool inWindow(const Obj* o, const Obj* target, const SiblingRule& r) {
    if (!(std::fabs(target->x - o->x) < r.nearX)) return false;
    // The target must be more than 50 and less than 350 above; the caller's height test lowers
    // that top to 300.
    return !r.overhead || std::fabs(o->y + 200 - target->y) < 150;
}

bool siblingDecides(Obj* o, int t, const Obj* target, const SiblingRule* rules, size_t count, bool (*first)(Obj*)) {
    if (!target || !isThinkStep(o, t) || !(std::fabs(o->y - target->y) < 300)) return false;
    faceToward(o, target);
    mirrorFacing(o);
    // With facing 1, target x 1000 and a draw of 100, destX becomes 850.
    if (t % 20 == 1) o->destX = target->x - o->facing * float(rndObj(o, 400) + 50);
    if (first && first(o)) return true;
    for (size_t i = 0; i < count; ++i) {
        const SiblingRule& r = rules[i];
        // Draws happen only for rules whose window holds, and a failed draw passes to the next
        // rule, so table order sets priority.
        if (!inWindow(o, target, r) || rndObj(o, 100) >= r.chance) continue;
        int state = r.state;
        if (r.altChance > 0 && rndObj(o, 100) < r.altChance) state = r.altState;
        if (r.turnAway) o->facing = -o->facing;
        setObjStateOwnerSend(o, state);
        return true;
    }
    return false;
}
