// The werebear: a heavy melee boss that keeps its distance and guards, swipes, leaps
// with its claws, rushes in with a backfist, roars rocks down from the sky, and runs
// at its target to maul it in a hold and throw it.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>
#include <cmath>

namespace {

// Runs one boss as a table of states, each a handler called once per step with the step count t.
// The brain is the resting state: it guards, walks and picks an attack by fireball checks, then
// range rolls, then a rule table. An attack drives itself by comparing t with fixed step numbers
// and hands back through backToIdle. The running grab leads to the maul instead when it catches
// someone, and the maul owns the victim until it throws it, kills it or loses the hold. Handlers
// return false once they have left their state, so nothing after a state change may touch the old
// one.
enum {
    KIND_BOSSBEARWOLF = 1825,
    STATE_CLAW = 1826,
    STATE_LEAP = 1827,
    STATE_BACKFIST = 1828,
    STATE_RUNGRAB = 1829,
    STATE_ROAR = 1830,
    STATE_MAUL = 1832,
    KIND_ROCKFALL = 1654,
};

// ---- brain ----

// The rows of the close decision; the arena adds its eager grab.
const BrainRule closeRules[] = {
    {1, 0, 250, 0, 0, 15, STATE_CLAW},    {1, 0, 330, 0, 0, 7, STATE_CLAW},     {1, 0, 260, 0, 0, 20, STATE_RUNGRAB},
    {1, 0, 600, 0, 0, 3, STATE_BACKFIST}, {1, 0, 400, 0, 0, 10, STATE_LEAP},    {1, 0, 500, 0, 0, 8, STATE_RUNGRAB},
    {1, 0, 700, 0, 0, 4, STATE_ROAR},
};
// The same rows in the same order as the close table, plus one more run-grab row for the 260
// range. A row tuned in one table has to be tuned in the other too.
const BrainRule arenaRules[] = {
    {1, 0, 250, 0, 0, 15, STATE_CLAW},    {1, 0, 330, 0, 0, 7, STATE_CLAW},     {1, 0, 260, 0, 0, 50, STATE_RUNGRAB},
    {1, 0, 260, 0, 0, 20, STATE_RUNGRAB}, {1, 0, 600, 0, 0, 3, STATE_BACKFIST}, {1, 0, 400, 0, 0, 10, STATE_LEAP},
    {1, 0, 500, 0, 0, 8, STATE_RUNGRAB},  {1, 0, 700, 0, 0, 4, STATE_ROAR},
};

bool near(float a, float b, float range) { return std::fabs(a - b) < range; }

// Gives back false so that the brain can return the call directly and end its step.
bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

// Dodges and decisions; the state chosen, or 0.
int decide(Obj* o, int t, Obj* tg) {
    bool think = isThinkStep(o, t);
    Obj* m = getClosestFireBall(o);
    // Two separate rolls: 60 in 100 to react at all, then 60 in 100 for the leap, so 36 leaps and
    // 24 backfists in 100. A failed first roll falls through to the next test, which a fireball
    // 100 to 150 above the boss can also pass.
    if (think && m && near(m->x, o->x, 450) && near(m->y, o->y, 150) && rndObj(o, 100) < 60)
        return rndObj(o, 100) < 60 ? STATE_LEAP : STATE_BACKFIST;
    if (think && m && near(m->x, o->x, 400) && near(m->y, o->y + 300, 200) && rndObj(o, 100) < 70) return STATE_BACKFIST;
    // Every attack roll below waits for a step on which keepDistance returns true.
    if (!keepDistance(o, t, tg, 500)) return 0;
    float dx = std::fabs(o->x - tg->x);
    // The target must be 50 to 550 above the boss's y. Out of 100 such steps about 8 give a claw
    // and 12 a leap; the rest go on to the roar and the rule table.
    if (dx < 350 && near(o->y + 300, tg->y, 250) && rndObj(o, 100) < 20)
        return rndObj(o, 100) < 40 ? STATE_CLAW : STATE_LEAP;
    if (dx < 800 && near(o->y + 400, tg->y, 200) && rndObj(o, 100) < 10) return STATE_ROAR;
    const BrainRule* r = isBossVBoss ? pickRule(o, t, tg, arenaRules) : pickRule(o, t, tg, closeRules);
    return r ? r->state : 0;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    showWalkFrame(o);
    // Leaving here skips the fall and the walk as well, and keeps decide from reading a missing
    // target.
    if (targetGone(tg)) return true;
    if (int s = decide(o, c.t, tg)) return choose(o, s);
    // The fall speeds up by 2 a step and settles at -18, which bounds how far one step can carry
    // it into a wall cell.
    if (o->vy > -18) o->vy -= 2;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    walkToDest(o);
    return true;
}

// ---- 1826: claw swipe ----

bool claw(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    setAnchor(o, 0.4f, 0.3f);
    showPrefixed(o, "attack%d.png", std::min(c.t / 2, 4));
    if (c.t == 1) playPrefixed(o, "attack.mp3");
    // The blow comes two steps after the last picture is reached at step 8, and lasts until three
    // frames later.
    if (c.t == 10) addAttackUntil(o, int(o->facing * 130), int(s * 150), int(s * 130), int(s * 150), frameCount + 3);
    if (c.t >= 21) return backToIdle(o);
    return true;
}

// ---- 1827: leaping claw attack ----

bool leap(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        setAnchor(o, 0.4f, 0.3f);
        playPrefixed(o, "jump.mp3");
        showPrefixed(o, "jump.png");
        o->vx = o->facing * 9;
        o->vy = 32;
        o->invulnUntil = frameCount + 5;
        o->damage = o->baseDamage * 0.7f;
        // Against a target above, it swings at once.
        o->aiStep = c.target && c.target->y > o->y ? 1 : 15;
    }
    // Read after the first-step block, so that a value of 1 matches on step 1 itself and the swing
    // picture replaces the jump picture at once. A swing step of 15 puts the blow at step 19, a
    // swing step of 1 at step 5.
    int sw = o->aiStep;
    if (c.t == sw) {
        playSound("swoosh1.mp3");
        showPrefixed(o, "jumpattack0.png");
    }
    if (c.t == sw + 4) {
        showPrefixed(o, "jumpattack1.png");
        addAttackUntil(o, int(o->facing * 80), int(s * 20), int(s * 80), int(s * 50), frameCount + 6);
    }
    if (c.t == sw + 11) showPrefixed(o, "jumpattack2.png");
    if (c.t == sw + 16) showPrefixed(o, "jumpattack3.png");
    if (c.t == sw + 21) showPrefixed(o, "jumpattack4.png");
    o->x += o->vx;
    // The leap may not leave the view. Being held at its edge counts as blocked, just as a wall
    // does, and feeds the overdue test below.
    float clamped = std::max(cameraX, std::min(o->x, cameraX + cameraWidth));
    bool blocked = clamped != o->x;
    o->x = clamped;
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        blocked = true;
    }
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    // Asking for a downward vy keeps the platform it takes off from from ending the leap. Starting
    // at 32 and losing 1.8 a step, vy first goes negative for the move of step 19, about 300 units
    // up if nothing is in the way.
    bool landed = getPlatformFeet(int(o->x), int(o->y)) && o->vy < 0;
    if (landed) o->y = snapGround(o->x, o->y);
    if (o->vy > -18) o->vy -= 1.8f;
    if (landed || moveOverdue(c.t, blocked)) return backToIdle(o);
    return true;
}

// ---- 1828: backfist rush ----

bool backfist(BehaviourCall& c) {
    Obj* o = c.obj;
    int wu = int(aiWarningRatio * 11);
    float s = o->scale;
    // Before the warning ends the difference is negative or zero and the clamp holds picture 0.
    // With a warning of 11 steps, picture 1 comes at step 13 and picture 4 stays from step 19.
    showPrefixed(o, "backfist%d.png", std::max(0, std::min((c.t - wu) / 2, 4)));
    if (c.t == 1) {
        o->invulnUntil = frameCount + 20;
        o->vx = o->facing * 13;
        playSound("bossbearwolfbackfist.mp3");
    }
    o->x += o->vx;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    // The slide starts on step 1, not after the warning, and adds up to at most about 130 units.
    // With a warning of 11, some 106 of them are covered by the first blow at step 16.
    o->vx *= 0.9f;
    // High, middle and low.
    struct Blow { int at; float oy, hh; };
    // Blows start five steps apart and last until four frames on, so one is over before the next
    // begins.
    static const Blow blows[3] = {{5, 150, 40}, {10, 70, 60}, {15, 40, 40}};
    for (const Blow& b : blows)
        if (c.t == wu + b.at)
            addAttackUntil(o, int(o->facing * s * 50), int(s * b.oy), int(s * 80), int(s * b.hh), frameCount + 4);
    if (c.t > wu + 25) return backToIdle(o);
    return true;
}

// ---- 1829: running grab ----

void runDust(Obj* o) {
    // Drawn in this order on every peer: x, y, rotation.
    int px = int(o->x - 30 + rndfObj(o, 60));
    int py = int(o->y - 10 + rndfObj(o, 20));
    Obj* d = spawnObj("fxsmokebrown.png", px, py, KIND_FADE, 0, getNextID());
    setRotation(d, float(rndObj(o, 360)));
    d->fadeStep = 10;
    d->scaleStep = 0.02f;
    d->spin = 10;
}

// A target this peer may catch: the local player or no player at all, in reach, neither
// invulnerable nor just thrown.
bool catchable(const Obj* o, const Obj* tg) {
    // Another peer's player is refused here; only the peer that player is local to may decide that
    // he was caught.
    if (!tg || (tg->isPlayer && !isLocalPlayer(tg))) return false;
    // The reach is centred 100 ahead, so it runs from 20 behind the boss to 220 in front. In
    // height the target must be within 30 of its y, or 200 to 400 above it.
    if (!near(o->x + o->facing * 100, tg->x, 120)) return false;
    if (!near(o->y, tg->y, 30) && !near(o->y + 300, tg->y, 100)) return false;
    return tg->invulnUntil < frameCount && tg->grabImmuneUntil < frameCount;
}

bool runningGrab(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    int wu = int(aiWarningRatio * 12);
    if (c.t == 1) {
        o->invulnUntil = frameCount + wu;
        playSound("swoosh1.mp3");
        showPrefixed(o, "roar0.png");
    }
    // The burst of 40 fades by a tenth each step, for about 400 units in all. Some 318 are run by
    // step wu + 14, the last on which it can catch.
    if (c.t == wu) o->vx = o->facing * 40;
    if (c.t > wu) {
        o->imageName = prefixed(o, "walk%d.png", (c.t / 2) % 8);
        showPicture(o, o->imageName);
        setRotation(o, o->sprite->getRotation() + o->facing); // it leans into the run
        if (c.t % 3 == 0) spawnClone(o);
        runDust(o);
    }
    o->x += o->vx;
    o->vx *= 0.9f;
    float g = float(getGroundHeight(o->x, o->y + float(o->height)));
    // It follows ground less than 100 below or 50 above its y; a deeper drop or higher step undoes
    // the sideways move, so it runs in place at the edge.
    if (o->y - 100 < g && g < o->y + 50) o->y = g;
    else o->x = o->prevX;
    if (c.t > wu && c.t < wu + 15 && catchable(o, tg)) {
        tg->x = o->x + o->facing * 80;
        tg->y = o->y + 15;
        turnVictimToHolder(o, tg);
        setAnchor(tg, 0.5f, 0.1f);
        setObjStateGrappleSend(o, STATE_MAUL);
        return false;
    }
    if (c.t > wu + 20) return backToIdle(o);
    return true;
}

// ---- 1830: roar ----

void startRockFall(const Obj* o) {
    Obj* r = spawnObj("fxrock1.png", int(o->x), int(o->y), KIND_ROCKFALL, 0, getNextID());
    r->baseDamage = r->damage = o->baseDamage * 0.2f;
    r->side = o->side;
    // The rock is an object of its own with its own timer, and the boss keeps no pointer to it.
    r->aiTimer = frameCount + 33;
}

bool roar(BehaviourCall& c) {
    Obj* o = c.obj;
    showPrefixed(o, "roar%d.png", (c.t / 2) % 4);
    if (c.t == 1) {
        playSound("bossbearwolfroar.mp3");
        startRockFall(o);
    }
    if (c.t >= 41) return backToIdle(o);
    return true;
}

// ---- 1832: mauling hold ----

struct MaulPose {
    float dx, dy;
    const char* own;
    const char* victim;
};
// Indexed by k / 3 at k = 1, 4, 7 and 10 of the 12-step cycle.
const MaulPose maulPoses[4] = {
    {80, 90, "grab1.png", "hurt0.png"},
    {65, 120, "grab0.png", "hurt1.png"},
    {80, 90, "grab1.png", "hurt0.png"},
    {95, 60, "grab2.png", "hurt1.png"},
};

// The bite at k = 7; false when it killed the victim and the hold is over.
bool bite(Obj* o, Obj* v) {
    comboCountAll[o->side ? 1 : 0] += 1;
    if (!hurtHeldVictim(o, v, o->baseDamage * 0.16f)) return true;
    flingVictim(o, v); // the body still hits its own side
    return false;
}

// The grab immunity set here is what catchable tests, so the victim cannot be caught again for 240
// frames, long after its 60 of invulnerability.
void throwVictim(Obj* o, Obj* v) {
    showPrefixed(o, "walk0.png");
    // Into the throw first: entering a state resets the body's poise damage, and the
    // fling's must stand.
    setObjStateSend(v, OBJSTATE_THROWN);
    flingVictim(o, v);
    v->invulnUntil = frameCount + 60;
    v->grabImmuneUntil = frameCount + 240;
}

bool maul(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* v = nullptr;
    // The hold is checked up to and including the throw step. From step 132 on v stays null and
    // the boss only waits out its recovery.
    if (c.t <= 131 && !(v = keepHold(o))) return false;
    if (c.t < 130) {
        int k = c.t % 12;
        if (k == 1) {
            // Turning away from a wall has to come before the pose of this same step, which places
            // the victim by the new facing.
            if (getWallChar(int(o->x + o->facing * 200), int(o->y + 100))) {
                o->facing = -o->facing;
                mirrorFacing(o);
            }
            dropHeldInput(v);
            turnVictimToHolder(o, v);
        }
        if (k % 3 == 1) {
            const MaulPose& p = maulPoses[k / 3];
            holdVictimAt(o, v, p.dx, p.dy);
            showPrefixed(o, p.own);
            showPrefixed(v, p.victim);
        }
        // Bites fall at steps 7, 19 and so on to 127: eleven of them, 1.76 times the base damage
        // if the victim lasts. A killing bite has already flung the body, so the step must end
        // here.
        if (k == 7 && !bite(o, v)) return false;
    }
    if (c.t == 131) throwVictim(o, v);
    if (c.t >= 151) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSBEARWOLF, brain},    {STATE_CLAW, claw},          {STATE_LEAP, leap}, {STATE_BACKFIST, backfist},
    {STATE_RUNGRAB, runningGrab},  {STATE_ROAR, roar},          {STATE_MAUL, maul},
};

} // namespace

// The count comes from the array itself, so a new state needs only its row in the table.
const BehaviourFamily werebearStates = {"werebear", entries, sizeof entries / sizeof entries[0]};
