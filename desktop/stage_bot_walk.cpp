#include "desktop/stage_bot_kit.h"
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "behaviours/object_kinds.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "stages/stage_state.h"
#include <cmath>

namespace stagebot {

// Ground (a platform cell) within `depth` below the point.
bool groundBelow(float x, float y, int depth) {
    for (int d = 0; d <= depth; d += 10)
        if (getPlatform(int(x), int(y) - d)) return true;
    return false;
}

// A fall from here would end in deep water: the first cell below that holds is water.
bool waterBelow(float x, float y) {
    for (int d = 0; d <= 600; d += 10) {
        if (getMap(int(x), int(y) - d) == CELL_DEEPWATER) return true;
        if (getPlatform(int(x), int(y) - d) || getWall(int(x), int(y) - d)) return false;
    }
    return false;
}

bool wallAhead(const Obj* p, float dir) {
    for (int h = 20; h <= 100; h += 20)
        if (getWallChar(int(p->x + dir * 30), int(p->y) + h)) return true;
    return false;
}

// Thorns (hazard cells) just ahead at the hero's feet, middle or head: in the water a
// stroke carries the hero into them, so it holds off at their edge.
bool thornsAhead(const Obj* p, float dir) {
    for (int ahead = 20; ahead <= 60; ahead += 20)
        for (int h : {0, p->height / 2, p->height})
            if (getMap(int(p->x + dir * ahead), int(p->y) + h) == CELL_HAZARD) return true;
    return false;
}

// Thorns under the hero's feet or just below them.
bool thornsBelow(const Obj* p) {
    for (int d = 0; d <= 60; d += 20)
        if (getMap(int(p->x), int(p->y) - d) == CELL_HAZARD) return true;
    return false;
}

namespace {

// Stuck: the frame and the place the hero last made headway from.
long progressFrame = 0;
float progressX = 0, progressY = 0;
int unstick = 0;
// Off for the stage runs: in water a stuck hero's jump is pressed afresh, in pulses, and no
// strike is thrown meanwhile, since a stroke pressed while a strike plays is lost and held on.
bool freshJumps = false;
long unstickUntil = 0;

// A breakable prop (a barrel, a crate, a door) stands right ahead.
bool propAhead(const Obj* p, float dir) {
    for (int ahead = 20; ahead <= 80; ahead += 20)
        for (int h = 20; h <= 100; h += 20) {
            // Lanterns and the like do not stand in the way; only solid props do.
            if (getMap(int(p->x + dir * ahead), int(p->y) + h) == CELL_BREAKABLE) return true;
        }
    return false;
}

// The way off the ledge the hero stands on: the side whose edge (ground gone within a
// short drop) comes first, with no wall before it; 0 where neither side has one near.
float wayOffLedge() {
    float best = 0, bestOff = 1e9f;
    for (float dir : {-1.0f, 1.0f})
        for (float off = 20; off <= 600 && off < bestOff; off += 20) {
            float x = player->x + dir * off;
            if (getWallChar(int(x), int(player->y) + 20)) break;
            if (!groundBelow(x, player->y, 40)) {
                best = dir, bestOff = off;
                break;
            }
        }
    return best;
}

// The hero held still on the ground by what stands in its way, walked into frame after
// frame: from this display frame, and the last frame the walk was played.
long stillFrom = 0, walkedFrame = -1;
// With no foe about, only a hero kept still this many frames running is blocked.
const long kBlockedFrames = 6;

// Stepped off a ledge toward a goal far below: the way it went, held through the fall,
// or the hero steering for the goal falls back onto the ledge's corner.
float ledgeDir = 0;
long ledgeUntil = 0;

} // namespace

void startWalking() {
    progressFrame = 0;
    unstick = 0;
    walkedFrame = -1;
    ledgeUntil = 0;
}

void pressFreshJumps(bool on) { freshJumps = on; }

void walkTo(long f, float gx, float gy, const std::string& how) {
    float dx = gx - player->x, dy = gy - player->y;
    float dir = dx > 0 ? 1.0f : -1.0f;
    bool wantJump = false, offLedge = false;
    float sx = std::fabs(dx) > 20 ? dir * 150.0f : 0.0f, sy = 0;
    if (how == "climb") {
        // Close to the ladder's point but not yet before its rungs: on, a little at a time.
        bool rungs = getMap(int(player->x), int(player->y) + 10) == CELL_SOFTFLOOR ||
                     getMap(int(player->x), int(player->y) + 60) == CELL_SOFTFLOOR;
        sx = std::fabs(dx) > 15 ? dir * 60.0f : rungs || std::fabs(dx) < 1 ? 0.0f : dir * 40.0f;
        sy = 150;
        // Off the ladder's foot: jump onto it.
        if (onGround(player) && std::fabs(dx) < 30 && f - progressFrame > 40) wantJump = true;
    } else if (how == "swim") {
        // Through open water: strokes up, the stick down to sink, across toward the point.
        sx = std::fabs(dx) > 20 ? dir * 150.0f : 0.0f;
        if (dy < -60) sy = -150;
    } else if (how == "drop") {
        sx = std::fabs(dx) > 30 ? dir * 100.0f : 0.0f;
        if (std::fabs(dx) <= 30) sy = -150;
    } else if (onGround(player)) {
        // A drop onto ground not far below is walked off; only a pit is jumped.
        bool pit = std::fabs(dx) > 60 && (!groundBelow(player->x + dir * 50, player->y, 300) ||
                                          (!isWaterStage && waterBelow(player->x + dir * 50, player->y)));
        if (pit) wantJump = true;
        // Up a wall or a ledge, unless something flies just overhead.
        // A ledge across a gap is jumped for from the floor's edge, not from as far off as
        // the jump could reach it at best: a slow hero falls short from there.
        bool gap = false;
        for (float ahead = 40; ahead < std::fabs(dx) && !gap; ahead += 20) gap = !groundBelow(player->x + dir * ahead, player->y, 40);
        bool edge = !groundBelow(player->x + dir * 40, player->y, 40);
        bool climbUp = (std::fabs(dx) > 20 && wallAhead(player, dir)) || (dy > 60 && std::fabs(dx) < 260 && (!gap || edge));
        if (climbUp && !foeOverhead() && !propAhead(player, dir)) wantJump = true;
        // Far below and close by, straight under the hero or past a wall: off the ledge by
        // its nearer edge, as a player steps down to a foe under a block it stands on.
        if (dy < -250 && (std::fabs(dx) <= 20 || (std::fabs(dx) < 150 && wallAhead(player, dir))))
            if (float off = wayOffLedge()) sx = off * 150.0f, wantJump = false, offLedge = true, ledgeDir = off, ledgeUntil = f + 30;
    } else if (inAir(player) && f < ledgeUntil) {
        sx = ledgeDir * 150.0f;
    }
    // In deep water every press of jump is a stroke: up toward the point, over what is ahead.
    // Never over a wall while the point lies below: the way on is under it.
    if (isWaterStage && (dy > 40 || (std::fabs(dx) > 20 && wallAhead(player, dir) && dy > -60 && how != "swim"))) wantJump = true;
    // Never walked along a thorn bed: up off it.
    if (isWaterStage && onGround(player) && thornsBelow(player)) wantJump = true;
    // Held from the ground until the top of the jump, for its full height.
    // Not in water: there a held button strokes again and again, up to the surface.
    if (inAir(player) && jumpDown && player->vy > 0 && !isWaterStage) wantJump = true;
    // Past the top over a pit: a second jump, a fresh press once the first is let go.
    if (player->state == OBJSTATE_PLAYERJUMP && player->vy <= 0 && !jumpDown && myLevel >= 6 && !isWaterStage &&
        !groundBelow(player->x, player->y, 400) && !groundBelow(player->x + dir * 60, player->y, 400))
        wantJump = true, jumpFrame = -100;
    if (player->state == OBJSTATE_CLIMB) {
        sy = how == "climb" ? 150.0f : (dy > 0 ? 150.0f : -150.0f);
        if (how != "climb" && std::fabs(dy) < 40) sx = dir * 150.0f, sy = 0, wantJump = true;
    }
    // Stuck: first a jump, then a few steps back and a jump again.
    if (unstick && f < unstickUntil) {
        if (unstick % 2 == 0) sx = -sx;
        else wantJump = !(freshJumps && isWaterStage) || f % 6 < 3;
    }
    steer(sx, sy);
    if (wantJump && !jumpDown && f - jumpFrame < 12) wantJump = false;
    hold(JUMP, jumpDown, btnB, wantJump);
    if (wantJump && onGround(player)) jumpFrame = f;
    hold(ATTACK, attackDown, btnA, false);
    // In the water a skill pressed as a fight broke off is let go: a finger left on it
    // holds one of the two touches the buttons' half of the screen keeps, so a strike
    // pressed next takes the stroke's and, let go, takes the stroke with it. On land it
    // stays down until the next fight, where the hero uses it as soon as it can.
    if (isWaterStage) hold(MAGIC, magicDown, btnC, false);
    // Props in the way are smashed, and with foes about a hero standing still swings at what
    // is near it. With none about, only a prop ahead or what has held the hero still for
    // frames running is struck: up from a continue, or done with a strike of its own, the
    // hero stands still for a frame too, and a dagger's repeating stab struck there held it
    // on the spot among the castle's ghosts, which it leaves unfought, life after life.
    bool still = onGround(player) && std::fabs(player->x - player->prevX) < 0.5f;
    if (!still || f != walkedFrame + 1) stillFrom = f;
    walkedFrame = f;
    float d;
    bool blocked = still && (nearestFoe(d) || f - stillFrom >= kBlockedFrames);
    bool freeing = freshJumps && isWaterStage && unstick % 2 == 1 && f < unstickUntil;
    if ((blocked || propAhead(player, dir)) && onGround(player) && !freeing && !offLedge)
        hold(ATTACK, attackDown, btnA, f % 8 < 4);
}

void watchProgress(long f) {
    if (std::fabs(player->x - progressX) > 60 || std::fabs(player->y - progressY) > 60) {
        progressX = player->x, progressY = player->y, progressFrame = f;
        unstick = 0;
        return;
    }
    if (f - progressFrame > 90 && f >= unstickUntil) {
        ++unstick;
        unstickUntil = f + 30;
        progressFrame = f - 60;
    }
}


} // namespace stagebot
