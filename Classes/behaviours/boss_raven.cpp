// The raven as a boss: the sixth hero's punches and skills under a brain that changes
// its temper every 900 steps. Defence crawls and keeps its distance, attack presses in,
// cheap grabs, sweeps and charges targets that are down. Its own moves are the hop into
// the air shot, the low sweep and the grab and throw.
#include "behaviours/behaviour_kit.h"
#include "behaviours/behaviours.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/media.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>
#include <iterator>

namespace {

enum {
    KIND_CHAR6 = 2110,
    STATE_DEFENCE = 2111,
    STATE_ATTACK = 2112,
    STATE_CHEAP = 2114,
    STATE_STRAIGHTJUMP = 2115,
    STATE_DIVEKICK = 2116,
    STATE_HOP = 2117,
    STATE_AIRKICK = 2118,
    STATE_SWEEP = 2119,
    STATE_GRABTHROW = 2120,
    STATE_CHARGEGRAB = 2037,
    // The hero's and other fighters' moves it borrows.
    STATE_FISTCOMBO = 1470,
    STATE_DEMONFIST = 225,
    STATE_NIGHTMARE = 1611,
    STATE_SHADOWFIRE = 1633,
    STATE_SHADOWKICK = 1634,
    STATE_AIRSHADOWFIRE = 2041,
    STATE_FLIPDODGE = 1709,
    STATE_DASH = 1843,
};

// What a rule asks of the place besides the distance.
enum Need { ANY, HIGH, NO_WALL_NEAR, WALL_NEAR, NO_WALL_BEHIND, WALL_BEHIND, TARGET_DOWN };

// |dx| < nearX (0: any) and |dx| > farX (0: any), the need, then a roll below `chance`.
// The pick: p alone; p / q on a roll below 40; p / q / r on a roll below 40, then one
// below 50.
struct RavenRule {
    float nearX, farX;
    Need need;
    int chance;
    int p, q = 0, r = 0;
    bool turnAbout = false; // it turns its back first, so the flip takes it away
};

const RavenRule defenceRules[] = {
    {350, 0, HIGH, 70, STATE_FISTCOMBO, STATE_DEMONFIST, STATE_DIVEKICK},
    {450, 0, HIGH, 20, OBJSTATE_POUNCE},
    {250, 0, ANY, 30, STATE_FISTCOMBO},
    {500, 0, NO_WALL_NEAR, 20, STATE_FLIPDODGE, 0, 0, true},
    {500, 0, WALL_NEAR, 20, STATE_DASH},
    {0, 300, ANY, 50, STATE_SHADOWFIRE},
    {600, 300, ANY, 30, STATE_HOP},
    {400, 0, ANY, 25, STATE_DIVEKICK},
    {400, 0, ANY, 25, OBJSTATE_LOWATTACK},
};

const RavenRule attackRules[] = {
    {350, 0, HIGH, 20, STATE_FISTCOMBO, STATE_DEMONFIST, STATE_DIVEKICK},
    {450, 0, HIGH, 10, OBJSTATE_POUNCE},
    {200, 0, ANY, 60, STATE_DEMONFIST},
    {300, 0, ANY, 20, STATE_DEMONFIST},
    {350, 0, ANY, 30, OBJSTATE_LOWATTACK},
    {450, 0, ANY, 4, STATE_NIGHTMARE},
    {350, 0, ANY, 30, STATE_FISTCOMBO},
    {550, 0, ANY, 22, STATE_AIRKICK},
    {550, 0, ANY, 10, STATE_HOP},
    {700, 0, ANY, 6, STATE_SHADOWKICK},
    {0, 500, ANY, 13, OBJSTATE_POUNCE},
    {500, 0, NO_WALL_BEHIND, 8, STATE_FLIPDODGE, 0, 0, true},
    {500, 0, WALL_BEHIND, 10, OBJSTATE_VAULT},
    {0, 300, ANY, 15, STATE_SHADOWFIRE},
    {400, 0, ANY, 5, STATE_DIVEKICK},
};
// The attack mode's first rule also wants the target more than 100 away.
const float kAttackHighFarX = 100;

const RavenRule cheapRules[] = {
    {350, 0, HIGH, 20, STATE_FISTCOMBO, STATE_DEMONFIST},
    {450, 0, HIGH, 10, OBJSTATE_POUNCE},
    {600, 0, TARGET_DOWN, 20, STATE_CHARGEGRAB},
    {400, 0, ANY, 15, OBJSTATE_LOWATTACK},
    {400, 0, ANY, 30, STATE_SWEEP},
    {500, 0, ANY, 4, STATE_FLIPDODGE},
    {400, 0, ANY, 15, STATE_FISTCOMBO},
    {400, 0, ANY, 20, STATE_CHARGEGRAB},
    {600, 0, ANY, 9, STATE_CHARGEGRAB},
    {550, 0, ANY, 6, STATE_HOP},
    {700, 0, ANY, 7, OBJSTATE_JUMP},
    {700, 0, ANY, 11, OBJSTATE_POUNCE},
    {700, 0, ANY, 4, STATE_SHADOWKICK},
    {0, 500, ANY, 8, OBJSTATE_POUNCE},
    {500, 0, WALL_BEHIND, 6, OBJSTATE_VAULT},
    {500, 0, NO_WALL_BEHIND, 3, STATE_FLIPDODGE},
    {400, 0, ANY, 6, STATE_FLIPDODGE},
    {0, 300, ANY, 4, STATE_SHADOWFIRE},
    {400, 0, ANY, 4, STATE_DIVEKICK},
};

bool solidAt(float x, float y) { return getWall(int(x), int(y)); }

bool wallNear(const Obj* o) {
    for (float d : {30.0f, 70.0f, 110.0f})
        if (solidAt(o->x - o->facing * d, o->y + 30)) return true;
    return false;
}

bool wallBehind(const Obj* o) { return solidAt(o->x - 50 * o->facing, o->y + 30); }

bool highTarget(const Obj* o, const Obj* tg) { return std::fabs(o->y + 200 - tg->y) < 150; }

bool needHolds(const Obj* o, const Obj* tg, Need need, bool nearWall) {
    switch (need) {
    case HIGH: return highTarget(o, tg);
    case NO_WALL_NEAR: return !nearWall;
    case WALL_NEAR: return nearWall;
    case NO_WALL_BEHIND: return !wallBehind(o);
    case WALL_BEHIND: return wallBehind(o);
    case TARGET_DOWN: return tg->state == OBJSTATE_KNOCKDOWN;
    default: return true;
    }
}

int pickEntry(Obj* o, const RavenRule& r) {
    if (!r.q) return r.p;
    if (rndObj(o, 100) < 40) return r.p;
    if (!r.r) return r.q;
    return rndObj(o, 100) < 50 ? r.q : r.r;
}

// The first rule that holds and whose roll passes, its entry picked; 0 when none.
int pickRavenRule(Obj* o, const Obj* tg, const RavenRule* rules, size_t n, float firstFarX) {
    float dx = std::fabs(tg->x - o->x);
    bool nearWall = o->state == STATE_DEFENCE && wallNear(o);
    for (size_t i = 0; i < n; ++i) {
        const RavenRule& r = rules[i];
        float farX = i == 0 ? firstFarX : r.farX;
        if (r.nearX > 0 && !(dx < r.nearX)) continue;
        if (farX > 0 && !(dx > farX)) continue;
        if (!needHolds(o, tg, r.need, nearWall) || rndObj(o, 100) >= r.chance) continue;
        if (r.turnAbout) o->facing = -o->facing;
        return pickEntry(o, r);
    }
    return 0;
}

bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

// ---- 2110: mode choice ----

bool chooseMode(BehaviourCall& c) {
    Obj* o = c.obj;
    o->nextActionFrame = frameCount + 900;
    int r = rndObj(o, 75);
    if (r < 25) {
        eng::log("defence mode");
        o->idleState = STATE_DEFENCE;
    } else if (r < 50) {
        eng::log("attack mode");
        o->idleState = STATE_ATTACK;
    } else {
        eng::log("cheap mode");
        o->idleState = STATE_CHEAP;
    }
    return choose(o, o->idleState);
}

// ---- 2111, 2112, 2114: the mode brains ----

// The cheap mode's opening after every move: the close grab, else the demon fist.
int cheapOpening(Obj* o, Obj* tg, float dx, float dy) {
    if (mayGrab(tg) && dx < 130 && dy < 30 && rndObj(o, 100) < 70 && tg->invulnUntil < frameCount &&
        tg->grabImmuneUntil < frameCount)
        return STATE_GRABTHROW;
    if (dx < 200 && rndObj(o, 100) < 25) return STATE_DEMONFIST;
    return 0;
}

// The missile answers; 0 when none.
int answerMissile(Obj* o, const Obj* m, float dx) {
    float mx = std::fabs(m->x - o->x), my = std::fabs(m->y - o->y);
    switch (o->state) {
    case STATE_DEFENCE:
        if (mx > 400 && my < 150 && rndObj(o, 100) < 80) return STATE_SHADOWFIRE;
        if (mx < 350 && my < 150 && rndObj(o, 100) < 80) return STATE_STRAIGHTJUMP;
        return 0;
    case STATE_ATTACK: return mx < 400 && my < 150 && rndObj(o, 100) < 60 ? STATE_AIRKICK : 0;
    default:
        if (!(dx > 100 && mx < 400 && my < 150 && rndObj(o, 100) < 50)) return 0;
        if (rndObj(o, 100) < 40) return OBJSTATE_JUMP;
        if (rndObj(o, 100) < 30 && mx < 350) return STATE_STRAIGHTJUMP;
        return OBJSTATE_POUNCE;
    }
}

int decideInMode(Obj* o, int t, const Obj* tg) {
    bool defence = o->state == STATE_DEFENCE;
    faceToward(o, tg);
    mirrorFacing(o);
    if (t % 20 == 1) {
        // Defence keeps 500 to 899 away, the others 300 to 599.
        int spread = defence ? 400 : 300, least = defence ? 500 : 300;
        o->destX = tg->x - o->facing * float(rndObj(o, spread) + least);
    }
    switch (o->state) {
    case STATE_DEFENCE: return pickRavenRule(o, tg, defenceRules, std::size(defenceRules), 0);
    case STATE_ATTACK: return pickRavenRule(o, tg, attackRules, std::size(attackRules), kAttackHighFarX);
    default: return pickRavenRule(o, tg, cheapRules, std::size(cheapRules), 0);
    }
}

bool modeBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->idleState = o->state;
    if (o->state == STATE_DEFENCE) showPrefixed(o, "crawl%d.png", int(o->x / 10 + 2000) % 6);
    else showPrefixed(o, "walk%d.png", int(o->x / 15 + 2000) % 8);
    if (!tg || tg->hp <= 0) return false;
    if (o->nextActionFrame < frameCount) {
        if (o->state == STATE_DEFENCE) setObjStateSend(o, KIND_CHAR6);
        else setObjState(o, KIND_CHAR6); // every peer changes by itself
        return false;
    }
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    if (o->state == STATE_CHEAP && c.t == 1) {
        int s = cheapOpening(o, tg, dx, dy);
        if (s == STATE_GRABTHROW) {
            setObjStateGrappleSend(o, STATE_GRABTHROW);
            return false;
        }
        if (s) return choose(o, s);
    }
    o->guarding = true;
    Obj* m = getClosestFireBall(o);
    bool thinks = isThinkStep(o, c.t);
    if (thinks && m)
        if (int s = answerMissile(o, m, dx)) return choose(o, s);
    if (thinks && dy < 300)
        if (int s = decideInMode(o, c.t, tg)) return choose(o, s);
    walkBackFromWalls(o);
    return true;
}

// ---- 2117: hop into the air shot ----

bool hop(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    if (c.t == 1) {
        playPrefixed(o, "jump.mp3");
        showPrefixed(o, "jump.png");
        o->vx = 3 * f;
        o->vy = 25;
        o->invulnUntil = frameCount + 5;
        setAnchor(o, 0.4f, 0.1f);
    }
    o->x += o->vx;
    if (solidAt(o->x, o->y)) o->x = o->prevX;
    o->y += o->vy;
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (o->y - 20 < g && g < o->y + 100 && o->vy < 0) o->y = g;
    if (o->vy > -18) o->vy -= 1.5f;
    if (c.t >= 16) {
        setObjState(o, STATE_AIRSHADOWFIRE); // every peer by itself
        setRotation(o, 22 * f);
        o->sprite->setScaleX(f * o->scale);
    }
    return true;
}

// ---- 2119: low sweep, twelve light kicks ----

bool sweep(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    lowKicks(o, c.t);
    if (c.t == 10 && rndObj(o, 100) < 30) setObjStateSend(o, o->idleState);
    // A target that can be held again is charged at once, even after the early idle.
    if (tg && tg->grabImmuneUntil < frameCount) {
        setObjState(o, STATE_CHARGEGRAB);
        return false;
    }
    if (c.t >= 36) setObjState(o, STATE_CHARGEGRAB);
    return true;
}

// ---- 2120: grab and throw ----

struct CarryPose {
    int t;
    const char* own;
    float dx, dy; // from the boss's feet, times scale, dx toward its facing
    float turn;   // victim rotation: times the facing when `faced`
    bool faced, turns;
};
const CarryPose carryPoses[] = {
    {1, "grab0.png", -90, 40, 0, false, false},
    {10, "grab1.png", -60, 110, 45, true, true},
    {20, "grab2.png", 0, 110, 135, false, true},
    {30, "grab3.png", 100, 90, 180, false, true},
};

const CarryPose& poseAt(int t) {
    size_t i = 0;
    while (i + 1 < std::size(carryPoses) && carryPoses[i + 1].t <= t) ++i;
    return carryPoses[i];
}

void throwVictim(Obj* o, Obj* v) {
    v->knockbackX = v->knockbackY = 15;
    // Thrown, not flung: the body carries no box and counts no combo.
    if (!hurtHeldVictim(o, v, o->baseDamage, false)) setObjState(v, OBJSTATE_THROWN);
}

bool grabThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 5;
    Obj* v = c.t <= 32 ? heldVictim(o) : nullptr;
    if (c.t <= 32 && !v) {
        eng::log("char6grab abort");
        setObjState(o, o->idleState);
        return false;
    }
    if (v) {
        float f = o->facing;
        dropHeldInput(v);
        v->facing = c.t >= 32 ? -f : f;
        setAnchor(v, 0.5f, 0.5f);
        o->sprite->setScaleX(o->scale * f);
        const CarryPose& p = poseAt(c.t);
        if (c.t == p.t) {
            showPrefixed(o, p.own);
            if (c.t == 1) setMainZ(o->sprite, 32);
            if (p.turns) setRotation(v, p.faced ? p.turn * f : p.turn);
        }
        holdVictimAt(o, v, p.dx, p.dy);
        if (getWallChar(int(v->x), int(v->y))) v->x = o->x;
        mirrorFacing(v);
        if (c.t == 32) {
            throwVictim(o, v);
            if (o->state != STATE_GRABTHROW) return false; // the throw killed it
        }
    }
    if (c.t >= 50) {
        setObjState(o, o->idleState);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_CHAR6, chooseMode}, {STATE_DEFENCE, modeBrain}, {STATE_ATTACK, modeBrain}, {STATE_CHEAP, modeBrain},
    {STATE_HOP, hop},         {STATE_SWEEP, sweep},       {STATE_GRABTHROW, grabThrow},
};

} // namespace

const BehaviourFamily ravenStates = {"Raven", entries, sizeof entries / sizeof entries[0]};
