#include "desktop/stage_bot_kit.h"
#include "screens/screens.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "behaviours/object_kinds.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "stages/stage_state.h"
#include <cmath>

namespace stagebot {

namespace {

// The sea's urchin has no hurt box and circles its rock: it is never fought.
const int kUrchin = 1740;

} // namespace

// A foe faded out of sight (a reserve fighter waiting its turn) is not there to a player.
bool foeCounts(const Obj* o) {
    for (int kind : ignoredKinds)
        if (o->kind == kind) return false;
    return o->kind != kUrchin && o->kind != kRollingRock && o->side && o->hp > 0 && o->hp < 999999 && o->sprite &&
           !o->isBullet && o->maxHp > 0 && o->sprite->isVisible() && o->sprite->getOpacity() > 0;
}

namespace {

// Something the hero goes after that does not give: a measure of it (its hp, the way to
// it) that has not fallen by more than a margin for a while.
struct Headway {
    std::string id;
    float best = 0;
    long since = 0;
    // The frames since the measure last fell by more than the margin, or since `of` became
    // the one watched.
    long stalledFor(const std::string& of, float measure, float margin, long now) {
        if (of != id || measure < best - margin) {
            id = of, best = measure, since = now;
            return 0;
        }
        return now - since;
    }
};

// A foe the hero has struck at for long without hurting it is passed by for a while; never
// a boss or a miniboss, which goes on fighting a hero that turns its back on it (the
// envoy, open only in a thin band once it has spun, swept up a hero that walked on).
std::map<std::string, long> passedBy;
Headway targetWatch;

bool passed(const std::string& id, long f) {
    auto it = passedBy.find(id);
    return it != passedBy.end() && f < it->second;
}

void watchTarget(long f, const Obj* foe) {
    if (targetWatch.stalledFor(foe->id, foe->hp, 0, f) > 240 && !foe->isBoss && !foe->isMiniboss) {
        passedBy[foe->id] = f + 900;
        targetWatch.id.clear();
    }
}

// The step each boss was last open to a blow; one shut for long (a statue that has not
// woken yet) is not sought out.
std::map<std::string, int> bossOpenStep;

bool shutForLong(const std::string& id, const Obj* o) {
    if (o->invulnUntil <= frameCount || !bossOpenStep.count(id)) bossOpenStep[id] = frameCount;
    return frameCount - bossOpenStep[id] > 60;
}

} // namespace

Obj* nearestFoe(float& dist, bool bossesOnly, const BossArena* within) {
    Obj* best = nullptr;
    dist = 1e9f;
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!foeCounts(o) || passed(id, nowFrame)) return;
        if (within && (o->x < within->x || o->x > within->x + within->width)) return;
        if (bossesOnly && ((!o->isBoss && !o->isMiniboss) || shutForLong(id, o))) return;
        float d = std::fabs(o->x - player->x) + std::fabs(o->y - player->y) * 2;
        if (d < dist) dist = d, best = o;
    });
    return best;
}

namespace {

// Food walked toward for long without coming nearer (across a gap, behind a wall) is
// passed by for a while, like a foe that cannot be hurt.
Headway foodWatch;

void watchFood(const Obj* o) {
    float d = std::fabs(o->x - player->x) + std::fabs(o->y - player->y);
    if (foodWatch.stalledFor(o->id, d, 30, nowFrame) > 300) {
        passedBy[o->id] = nowFrame + 1800;
        foodWatch.id.clear();
    }
}

} // namespace

// Food and hearts close by, while the hero is hurt.
Obj* nearFood() {
    if (player->hp >= player->maxHp * 0.85f) return nullptr;
    Obj* best = nullptr;
    float bestD = 600;
    objectMap.forEach([&](const std::string&, Obj* o) {
        bool food = o->kind == KIND_LOOT_SMALLCHICKEN || o->kind == KIND_LOOT_APPLE || o->kind == KIND_LOOT_HEART;
        if (!food || !o->sprite || std::fabs(o->y - player->y) > 200 || passed(o->id, nowFrame)) return;
        float d = std::fabs(o->x - player->x);
        if (d < bestD) bestD = d, best = o;
    });
    if (best) watchFood(best);
    return best;
}

namespace {

// How far ahead of the hero its own strikes have reached this run, and how far a foe's
// body reaches out from its middle: a hand-to-hand hero strikes only what it can reach.
float heroReach = 100;

} // namespace

void startFighting() { heroReach = 100; }

// Only the plain strikes of the hero's weapon (its three moves) are measured: a skill or a
// charged blow reaching far across the room made a hand-to-hand hero swing its fist at a
// boss 800 away, in the reach of that boss's long blows.
void watchReach() {
    if (player->state < player->attackState || player->state > player->attackState + 2) return;
    for (int i = 1; i < MAX_ATTACK; ++i)
        if (attack[i].owner == player && attack[i].hitsEnemySide)
            heroReach = std::max(heroReach, float(std::abs(attack[i].offsetX) + attack[i].halfWidth));
}

namespace {

// Only the boxes a foe keeps count: a hurt box it puts out for a few steps (the tip of a
// whip lashing 800 ahead) is gone before a swing started at it lands, and the hero stood
// swinging at the air in the lash's path.
float bodyReach(const Obj* foe) {
    float reach = 0;
    for (int i = 1; i < MAX_PRONE_AI; ++i)
        if (proneAI[i].owner == foe && proneAI[i].expiry == 0)
            reach = std::max(reach, float(std::abs(proneAI[i].offsetX) + proneAI[i].halfWidth));
    return reach > 0 ? reach : 50;
}

bool shoots() { return player->attackState >= OBJSTATE_ATTACK_WAND; }

// How far off the foe's middle the hero's strikes land on it.
float strikingReach(const Obj* foe) { return heroReach + bodyReach(foe); }

bool outOfStrikingReach(const Obj* foe) { return !shoots() && std::fabs(foe->x - player->x) > strikingReach(foe); }

// Against a boss the hero holds the attack till its charge shows and lets it go with the
// boss in the charged move's reach: each hero's hardest blow, and the uppercut and the
// head stomp's bounce keep the hero untouchable while they land. Only from level ten,
// where all the uppercut's blows land and the stomp has its follow-up; not Clementine,
// whose charge throws one ball weaker than her plain blows; nor in deep water, where the
// uppercut ends in a fall and the stomp's leap carries the hero off into the rock.
const int kHeadStompLeap = 1636;

} // namespace

bool chargesAt(const Obj* foe) {
    return !isWaterStage && myCharID != CHAR_CLEMENTINE && (foe->isBoss || foe->isMiniboss) && myLevel >= 10;
}

namespace {

bool chargedStrikeReaches(const Obj* foe) {
    float reach = (myCharID == CHAR_NAMELESS ? 250.0f : 100.0f) + bodyReach(foe);
    return objCharge && std::fabs(foe->x - player->x) < reach && std::fabs(foe->y - player->y) < 150;
}

// A held: let go to loose the charge; during the stomp's leap a press bounces on the spot,
// so A stays up until the bounce, then is held for its follow-up.
bool holdsCharge(const Obj* foe) {
    return !chargedStrikeReaches(foe) && player->state != kHeadStompLeap;
}

} // namespace

bool magicReady(float dx) { return shown(btnC) && chargeRatioC >= 0.95 && std::fabs(dx) < 350; }

bool specialReady(float dx) { return shown(btnAB) && chargeRatioAB >= 0.95 && std::fabs(dx) < 200; }

void fight(long f, Obj* foe) {
    watchTarget(f, foe);
    float dx = foe->x - player->x;
    if (!isWaterStage && onGround(player) && outOfStrikingReach(foe)) {
        // Nearer first, at a run, with nothing pressed that would hold the hero on the spot;
        // a skill that reaches farther is still thrown as its ring fills.
        bool pool = waterBelow(player->x + (dx > 0 ? 40.0f : -40.0f), player->y);
        steer(pool ? 0.0f : dx > 0 ? 150.0f : -150.0f, 0);
        hold(ATTACK, attackDown, btnA, chargesAt(foe) && objCharge && holdsCharge(foe));
        if (!magicDown && !magicReady(dx)) {
            hold(JUMP, jumpDown, btnB, false);
            return;
        }
    }
    // Close in to striking distance, then face it and strike.
    float push = std::fabs(dx) > 90 ? 60.0f : 35.0f;
    // What the route says to strike from the edge of the reach (a boss that grabs and
    // throws whoever stands at its body, or swings its hardest blows there) is not walked
    // into nearer than the route's share of the reach; the hero only turns to face it. A
    // hero that charges comes in for its charged blow, which keeps it untouchable while it
    // lands: held off, it stood holding a charge it never came near enough to let go.
    bool standOff = std::find(standOffKinds.begin(), standOffKinds.end(), foe->kind) != standOffKinds.end();
    if (standOff && !shoots() && !chargesAt(foe) && std::fabs(dx) < strikingReach(foe) * standOffShare[foe->kind]) push = 1;
    // Off the water stage a foe in a pool is struck at from its bank, never followed in.
    if (!isWaterStage && waterBelow(player->x + (dx > 0 ? 40.0f : -40.0f), player->y)) push = 1;
    steer(dx > 0 ? push : -push, 0);
    // The hero's skills as their rings fill: the magic on what stands close, the charged
    // special on what stands at the fist; plain strikes between.
    bool magic = magicReady(dx);
    // The special carries the hero along: never where it could end in the water, nor off
    // the floor it stands on (from a pillar or a ledge it ends in the gap below).
    // A wall ends the rush: what lies past it does not count.
    bool footing = true;
    for (float dir : {-1.0f, 1.0f})
        for (int off = 0; off <= 300; off += 10) {
            float x = player->x + dir * float(off);
            if (getWallChar(int(x), int(player->y) + 20)) break;
            if (off % 50 == 0)
                footing = footing && !waterBelow(x, player->y) && (isWaterStage || !onGround(player) || groundBelow(x, player->y, 120));
        }
    bool special = footing && !magic && specialReady(dx);
    if (magic || special || magicDown) {
        hold(ATTACK, attackDown, btnA, false);
        hold(MAGIC, magicDown, magic ? btnC : btnAB, (magic || special) && !magicDown);
        return;
    }
    // A charge is held from a run-up away, not from across the room: charging, the hero
    // stands where it is, under the shots of a boss that keeps its distance.
    bool farOff = !shoots() && std::fabs(dx) > strikingReach(foe) + 250;
    // What the route says to strike from a jump is not struck at from the ground, where
    // the blows fall short of it and the hero stands swinging in its reach; a charge is
    // still held for the charged blow, which rises to it.
    bool jumpAt = std::find(jumpAtKinds.begin(), jumpAtKinds.end(), foe->kind) != jumpAtKinds.end();
    bool strike = chargesAt(foe) ? holdsCharge(foe) && !farOff : f % 6 < 3 && !(jumpAt && onGround(player));
    hold(ATTACK, attackDown, btnA, strike);
    // In deep water the foe is met at its depth: a stroke up to it, the stick down to sink.
    // A foe rooted behind thorns is struck from their edge, and the hero strokes up off a
    // thorn bed rather than sinking onto it.
    if (isWaterStage) {
        float dy = foe->y - player->y;
        float dir = dx > 0 ? 1.0f : -1.0f;
        bool thorns = thornsBelow(player);
        steer(thornsAhead(player, dir) ? 0.0f : dir * push, dy < -40 && !thorns ? -150.0f : 0.0f);
        hold(JUMP, jumpDown, btnB, (dy > 40 || thorns) && f % 20 < 10);
        return;
    }
    // Jump at what flies over the hero's head, and at what the route says to strike from a
    // jump, again as soon as the hero is down.
    if (jumpAt && inAir(player) && jumpDown && player->vy > 0) return;
    float overhead = seekBosses && foe->isBoss ? 450.0f : 220.0f;
    bool above = ((foe->y - player->y > 120 && foe->y - player->y < overhead) || jumpAt) && std::fabs(dx) < 120 && onGround(player);
    hold(JUMP, jumpDown, btnB, above && f - jumpFrame > (jumpAt ? 20 : 40));
    if (above && jumpDown) jumpFrame = f;
}

} // namespace stagebot
