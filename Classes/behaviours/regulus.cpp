// Regulus: a heavy brawler that keeps its distance, sweeps with a long reach, stomps
// a shockwave along the ground and leaps back into a two-part jump attack. In a boss
// arena it walks and leaps out of the corners. Its long attacks open hurt boxes where
// they reach, so it can be struck there while it strikes.
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

enum {
    KIND_ENEMYREGULUS = 1691,
    STATE_SWEEP = 1692,
    STATE_STOMP = 1693,
    STATE_SHOCKWAVE = 1694,
    STATE_LEAP = 1695,
};

// -1 pinned at the arena's left wall with the target to its right, +1 at the right
// wall, 0 otherwise or without an arena.
int cornered(const Obj* o, const Obj* tg) {
    // The bounds check comes before the array read, and without a target nothing counts as
    // cornered.
    if (currentBossBorder < 0 || currentBossBorder >= MAX_BOSS_BORDERS || !tg) return 0;
    const BossArena& b = bossBorder[currentBossBorder];
    // Both tests must hold: within 100 of the wall, and the target less than 300 further in. With
    // b.x at 0 and o at 60, a target at 300 gives -1 and one at 400 gives 0.
    if (o->x < b.x + 100 && tg->x < o->x + 300) return -1;
    if (o->x > b.x + b.width - 100 && tg->x > o->x - 300) return 1;
    return 0;
}

// ---- brain ----

const BrainRule brainRules[] = {
    {0, 10, 450, 80, 0, 14, STATE_STOMP}, {0, 10, 600, 0, 0, 10, STATE_LEAP}, {0, 10, 900, 80, 0, 14, STATE_STOMP},
    {0, 10, 800, 0, 0, 11, STATE_SWEEP},  {0, 10, 800, 0, 0, 6, STATE_LEAP},
};

// Picks a spot to walk to every 30 steps and asks the rule table for an attack in between. Facing
// is settled first because the spot is reckoned from it.
bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    faceToward(o, tg);
    mirrorFacing(o);
    if (c.t % 30 == 1 && tg) {
        // Subtracting along the facing keeps the spot on its own side: target at 1000, facing 1,
        // roll 100 gives 500. When cornered, the spot goes 300 past the target, toward the open
        // side.
        o->destX = tg->x - o->facing * float(rndObj(o, 400) + 400);
        int corner = cornered(o, tg);
        if (corner < 0) o->destX = tg->x + 300;
        if (corner > 0) o->destX = tg->x - 300;
    }
    moveThenSnap(o, stepTowardDest(o));
    // Slower thoughts in the guardians' hall.
    int period = currentStageID == 14 ? 20 : 10;
    // brainRules is const, so a copy takes the period. The 5 must match the table's row count. A
    // period of 20 asks on steps 1, 21, 41.
    BrainRule rules[5];
    for (int i = 0; i < 5; ++i) {
        rules[i] = brainRules[i];
        rules[i].steps = period;
    }
    // At 700 across and 50 up, the first two rules miss their windows and draw nothing; then stomp
    // rolls against 14, sweep against 11, leap against 6. Returning here keeps the walking picture
    // off the new state.
    if (const BrainRule* r = pickRule(o, c.t, tg, rules)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    showCrawlOrWalk(o, tg);
    return true;
}

// ---- long sweep ----

bool sweep(BehaviourCall& c) {
    Obj* o = c.obj;
    // With aiWarningRatio 1, w is 15: the hurt box opens at step 17 and the attack box at 18, both
    // expire on the same frame, and the move ends at step 46.
    int w = int(aiWarningRatio * 15);
    float s = o->scale;
    if (c.t == 1) {
        o->knockbackXDealt = 20;
        showPrefixed(o, "attack0.png");
        setAnchor(o, 0.2f, 0.1f);
    }
    if (c.t == 3) showPrefixed(o, "attack1.png");
    if (c.t == 5) showPrefixed(o, "attack2.png");
    if (c.t == w) showPrefixed(o, "attack3.png");
    int ox = int(s * o->facing * 200), oy = int(s * 90), hw = int(s * 200), hh = int(s * 50);
    if (c.t == w + 2) {
        showPrefixed(o, "attack4.png");
        addHurtUntil(o, ox, oy, hw, hh, frameCount + 10);
    }
    if (c.t == w + 3) addAttackUntil(o, ox, oy, hw, hh, frameCount + 9);
    if (c.t == w + 13) showPrefixed(o, "attack5.png");
    if (c.t > w + 30) return backToIdle(o);
    return true;
}

// ---- stomp and its shockwave ----

void launchShockwave(Obj* o) {
    // An angle of plus or minus halfPI makes the shockwave state's sin and cos give level flight.
    // Speed must be set before that state's first step, or it falls back to 15.
    Obj* wave = spawnObj("enemyregulusshot.png", int(o->x + o->facing * 100), int(o->y), STATE_SHOCKWAVE,
                         o->facing * halfPI, getNextID());
    setAnchor(wave, 0.5f, 0);
    wave->speed = float(aiBulletSpeed + 25);
    wave->damage = o->baseDamage;
    wave->side = o->side;
    wave->facing = o->facing;
    wave->sprite->setScale(2);
    screenShakeY = 5;
}

// Opens no attack box itself; the shockwave does the striking, leaving at step 16 with ratio 1. As
// the move ends at step 31, w must not exceed 25 for the launch to be reached.
bool stomp(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 10);
    if (c.t == 1) {
        playSound("enemyregulusstomp.mp3");
        showPrefixed(o, "stomp0.png");
        setAnchor(o, 0.4f, 0.05f);
    }
    if (c.t == w) showPrefixed(o, "stomp1.png");
    if (c.t == w + 6) {
        showPrefixed(o, "stomp2.png");
        launchShockwave(o);
    }
    if (c.t >= 31) return backToIdle(o);
    return true;
}

// Sets its boxes and velocity once, then flies straight without testing walls until it leaves the
// camera's view, with a margin of 100 at the sides and none above or below.
bool shockwave(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        o->isMissile = true;
        o->hitFreeze = 9;
        o->knockbackXDealt = 20;
        o->tileDamage = 1;
        o->sprite->setOpacity(0); // only its trail shows
        o->sprite->setScaleX(o->sprite->getScaleY() * 0.5f);
        o->facing = o->angle >= 0 ? 1.0f : -1.0f;
        if (o->speed == 0) o->speed = 15;
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        addAttack(o, 0, 0, int(s * 20), int(s * 40));
        addProne(o, 0, int(s * 50), int(s * 50), int(s * 80));
    }
    if (c.t % 2 == 1) {
        float dx = rndfObj(o, 4);
        float dy = rndfObj(o, 4);
        Obj* trail = spawnObj("enemyregulusshot.png", int(o->x - 2 + dx), int(o->y - 2 + dy), KIND_FADE, 0, getNextID());
        trail->fadeStep = 10;
        trail->scaleStep = -0.03f;
        setAnchor(trail, 0.5f, 0);
        trail->sprite->setScale(3);
    }
    o->x += o->vx;
    o->y += o->vy;
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY || o->y > cameraY + cameraHeight) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- backward leap and jump attack ----

void leapOff(Obj* o, const Obj* tg) {
    // The step at which the attack half of the leap begins: a roll of 5 gives 20.
    o->aiTimer = rndObj(o, 20) + 15;
    playPrefixed(o, "jump.mp3");
    showPrefixed(o, "jump.png");
    o->vx = o->facing * -3;
    // It stays within 400 of its spawn point.
    if (o->x < float(o->spawnX) - 400) o->vx = 3;
    if (o->x > float(o->spawnX) + 400) o->vx = -3;
    // Tested last so that it wins: escaping a corner overrides both the backward drift and the
    // spawn limit.
    int corner = cornered(o, tg);
    if (corner < 0) o->vx = 8;
    if (corner > 0) o->vx = -8;
    o->vy = 22;
    o->knockbackXDealt = 20;
    o->invulnUntil = frameCount + 10;
}

// With aiTimer 20, the hurt boxes open at step 24 and the attack boxes at 25, and both pairs
// expire together.
bool leap(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t, at = o->aiTimer;
    float s = o->scale, f = o->facing;
    if (t == 1) {
        leapOff(o, c.target);
        // Read again, since `at` was taken before leapOff rolled this leap's timer.
        at = o->aiTimer;
    }
    if (t == at) {
        setAnchor(o, 0.2f, 0.3f);
        playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
        showPrefixed(o, "jumpattack0.png");
    }
    // The x offsets of this attack are not scaled.
    if (t == at + 4) {
        showPrefixed(o, "jumpattack1.png");
        addHurtUntil(o, int(f * 200), int(s * 30), int(s * 100), int(s * 50), frameCount + 5);
        addHurtUntil(o, int(f * 450), int(s * -10), int(s * 100), int(s * 50), frameCount + 5);
    }
    if (t == at + 5) {
        addAttackUntil(o, int(f * 200), int(s * 30), int(s * 100), int(s * 50), frameCount + 4);
        addAttackUntil(o, int(f * 450), int(s * -45), int(s * 100), int(s * 50), frameCount + 4);
    }
    if (t == at + 11) showPrefixed(o, "jumpattack2.png");
    o->x += o->vx;
    // Each axis is moved and tested apart, so a blocked one is undone without losing the other.
    // Landing is judged before wall contact, so meeting both at once ends as a landing.
    bool metWall = getWallChar(int(o->x), int(o->y));
    if (metWall) o->x = o->prevX;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (getPlatformFeet(int(o->x), int(o->y)) || fellOutOfWorld(o)) {
        o->y = snapGround(o->x, o->y);
        return backToIdle(o);
    }
    if (metWall || strayTooLong(t)) return endStrayMove(o);
    if (o->vy > -18) o->vy -= 0.8f;
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYREGULUS, brain}, {STATE_SWEEP, sweep}, {STATE_STOMP, stomp},
    {STATE_SHOCKWAVE, shockwave}, {STATE_LEAP, leap},
};

} // namespace

const BehaviourFamily regulusStates = {"Regulus", entries, sizeof entries / sizeof entries[0]};
