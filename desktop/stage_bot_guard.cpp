#include "desktop/stage_bot_kit.h"
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/layers.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cmath>

namespace stagebot {

// A foe in the air a jump's height above the hero, close ahead or behind.
bool foeOverhead() {
    bool any = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!foeCounts(o) || any || getPlatform(int(o->x), int(o->y) - 10)) return;
        float up = o->y - player->y;
        if (up > 100 && up < 500 && std::fabs(o->x - player->x) < 250) any = true;
    });
    return any;
}

// Something rolling or sliding at the hero along the ground, about to reach it.
bool incoming() {
    bool any = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (any || !o->side || !o->sprite || o == player || o->hp <= 0) return;
        float dx = o->x - player->x, vx = o->x - o->prevX;
        bool coming = std::fabs(vx) > 3 && (dx > 0) == (vx < 0);
        // Down a slope the hero climbs it comes from above, higher the farther it is.
        bool uphill = getGroundHeight(player->x + (dx > 0 ? 60.0f : -60.0f), player->y + 100) > player->y + 10;
        float band = uphill ? 90 + std::fabs(dx) * 0.5f : 90;
        if (coming && std::fabs(dx) < 60 + std::fabs(vx) * 14 && std::fabs(o->y - player->y) < band) any = true;
    });
    return any;
}

namespace {

// How high the hero's body stands as shots find it: the tallest its hurt box has stood
// this run, well above the height it is given for ledges and landings (a ball thrown at a
// standing hero's chest passes over that height and still hits). Crouched under a shot the
// hero goes on counting its standing height, or it would stand up into it. Swings are
// still met by that given height: a crouch under every high swing kept the hero from
// striking at all.
float standingHeight = 0;

// The height the hero is given for ledges and landings.
float givenHeight() { return float(player->height > 0 ? player->height : 150); }

float standingTop() {
    int i = player->proneIndex;
    if (i > 0 && i < MAX_PRONE && prone[i].owner == player)
        standingHeight = std::max(standingHeight, float(prone[i].offsetY + prone[i].halfHeight));
    return player->y + std::max(standingHeight, givenHeight());
}

bool unfought(const Obj* a) { return std::find(ignoredKinds.begin(), ignoredKinds.end(), a->kind) != ignoredKinds.end(); }

// The unfought gliders are met crouching only one at a time, and only while the hero can
// be hurt: the guard takes a third of a touch but leaves the hero open to the next one,
// where a touch taken in full leaves it untouchable for a while, and crouching on the spot
// among several (the castle's pillars and ledges) only waits for touch after touch.
const float kGliderCrowd = 700;

bool lonelyGlider(const Obj* a) {
    if (player->invulnUntil > frameCount) return false;
    for (int i = 1; i < MAX_ATTACK; ++i) {
        const Obj* o = attack[i].owner;
        if (o && o != a && unfought(o) && std::fabs(o->x - player->x) + std::fabs(o->y - player->y) < kGliderCrowd)
            return false;
    }
    return true;
}

// An unfought glider about the hero's body height, gliding on ahead along the way it
// walks, about as fast as it walks: walking on, the hero catches it up from behind, takes
// its touch in full, and catches it up again once it can touch again. Its body is watched,
// not its box: released beside the hero, or just done touching, it has none yet, and the
// hero walks into it before one comes. It is let go on ahead.
const float kGliderAhead = 300;

bool gliderAhead(float dir) {
    float top = player->y + givenHeight();
    bool any = false;
    objectMap.forEach([&](const std::string&, Obj* a) {
        if (any || a == player || a->hp <= 0 || !a->sprite || !a->sprite->isVisible() || !unfought(a)) return;
        float ahead = (a->x - player->x) * dir;
        if (ahead < -60 || ahead > kGliderAhead || a->y > top + 40 || a->y < player->y - 60) return;
        any = (a->x - a->prevX) * dir > 1;
    });
    return any;
}

// A blow about to land: a swing of the other side within a short step of the hero's body,
// or a shot flying at it, which the hero sees coming.
bool blowComing() {
    float given = player->y + givenHeight(), standing = standingTop();
    for (int i = 1; i < MAX_ATTACK; ++i) {
        const HitBox& b = attack[i];
        Obj* a = b.owner;
        if (!a || b.hitsEnemySide || a == player || !a->sprite || !a->sprite->isVisible() || a->kind == kRollingRock) continue;
        float vx = a->x - a->prevX, vy = a->y - a->prevY;
        // A shot: a missile, or a body of no hit points of its own on the move; or one of
        // the kinds the route leaves unfought gliding at it with its box about it (the
        // castle's ghosts).
        bool flying = a->isMissile || a->isBullet || (a->maxHp <= 0 && std::fabs(vx) > 3) ||
                      (unfought(a) && std::fabs(vx) + std::fabs(vy) > 3 && lonelyGlider(a));
        // A box that never expires on a foe standing still is its body, not a blow; and so
        // is one a foe keeps about it while it goes about its idle moves.
        if ((b.expiry == 0 || a->state == a->idleState) && !flying) continue;
        float ax = a->x + float(b.offsetX), ay = a->y + float(b.offsetY);
        float dx = player->x - ax;
        // A shot is seen a few steps ahead of where it flies; one flying away is no blow.
        float lead = flying && (dx > 0) == (vx > 0) ? std::fabs(vx) * 8 : 0;
        if (flying && lead == 0 && std::fabs(dx) > float(b.halfWidth) + 30) continue;
        if (std::fabs(dx) > float(b.halfWidth) + 70 + lead) continue;
        // Only a shot flying level passes over a crouch; one falling at the hero does not.
        float top = flying && std::fabs(a->y - a->prevY) < 2 ? standing : given;
        if (ay - float(b.halfHeight) > top + 40 || ay + float(b.halfHeight) < player->y - 20) continue;
        return true;
    }
    return false;
}

// A blow on its way is met crouching, where the hero's guard takes the most of it; held a
// few steps past the last sign of it, as a swing's box comes and goes between its strokes.
// A foe that keeps the hero guarding for long is struck at for a while all the same.
long guardUntil = 0, guardSince = -1, strikeUntil = 0;

} // namespace

void startGuarding() { guardUntil = 0, guardSince = -1, strikeUntil = 0, standingHeight = 0; }

void crouchOnTheSpot() {
    steer(0, -150);
    hold(ATTACK, attackDown, btnA, false);
    hold(JUMP, jumpDown, btnB, false);
    hold(MAGIC, magicDown, btnC, false);
}

bool guards() {
    if (isWaterStage) return false;
    if (blowComing() && frameCount >= strikeUntil) guardUntil = frameCount + 6;
    if (frameCount >= guardUntil || !onGround(player)) {
        guardSince = -1;
        return false;
    }
    if (guardSince < 0) guardSince = frameCount;
    if (frameCount - guardSince > 150) {
        strikeUntil = frameCount + 45;
        guardUntil = 0;
        return false;
    }
    crouchOnTheSpot();
    return true;
}

// Under what the route says to duck (a boss's blows): crouched on the spot, guarding.
bool ducksUnder(const Obj* foe) {
    if ((foe->isBoss || foe->isMiniboss) && std::find(duckStates.begin(), duckStates.end(), foe->state) != duckStates.end() &&
        std::fabs(foe->x - player->x) < 700 && std::fabs(foe->y - player->y) < 200) {
        crouchOnTheSpot();
        return true;
    }
    return false;
}

// Out of reach of what the route says to keep away from, facing it.
bool keepsAway(const Obj* foe) {
    if (std::find(avoidStates.begin(), avoidStates.end(), foe->state) != avoidStates.end() &&
        std::fabs(foe->x - player->x) < avoidDistance[foe->state] + 30 && std::fabs(foe->y - player->y) < 200) {
        float away = foe->x > player->x ? -150.0f : 150.0f;
        steer(std::fabs(foe->x - player->x) < avoidDistance[foe->state] ? away : -away * 0.1f, 0);
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, wallAhead(player, away > 0 ? 1.0f : -1.0f) && onGround(player));
        return true;
    }
    return false;
}

// A boss whose every turn but a few can catch a hero in the middle of a strike (the
// envoy's whirlwind sweeps up whoever swings at it, and spins over a crouching body) is
// struck only in the turns it is open in; in the others the hero comes no nearer than a
// short way off and waits there crouching, under the spin and guarding against the rest.
// Its skills are still thrown as their rings fill. A boss in the air is no opening.
const float kWaitingDistance = 260;

bool waitsForOpening(const Obj* foe) {
    auto it = openings.find(foe->kind);
    if (it == openings.end() || !onGround(player) || std::fabs(foe->y - player->y) > 600) return false;
    if (std::find(it->second.begin(), it->second.end(), foe->state) != it->second.end()) return false;
    float dx = foe->x - player->x;
    if (std::fabs(dx) > 700) return false;
    if (magicReady(dx) || specialReady(dx) || magicDown) return false;
    if (std::fabs(dx) > kWaitingDistance) {
        steer(dx > 0 ? 150.0f : -150.0f, 0);
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, false);
        return true;
    }
    crouchOnTheSpot();
    return true;
}

bool letsGliderOn(float gx) {
    // In the air too, a hop along the floor carries the hero into it just the same; but
    // never over a pit, where a jump cut short falls in.
    if (isWaterStage || player->invulnUntil > frameCount || std::fabs(gx - player->x) < 20 ||
        (!onGround(player) && !groundBelow(player->x, player->y, 300)) || !gliderAhead(gx > player->x ? 1.0f : -1.0f))
        return false;
    steer(0, 0);
    hold(ATTACK, attackDown, btnA, false);
    hold(JUMP, jumpDown, btnB, false);
    return true;
}

} // namespace stagebot
