// Don Portabello: a heavy mushroom-headed boss that paces at a distance, summons a wave
// of sweepers every 1500 steps, spins, rushes, leaps onto its target and drops a
// bouncing bomb whenever it is hurt. Also the reserve-boss wait: an object that stays
// hidden and untouchable until the enemy side's bosses are down, then takes the bar.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/object_kinds.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>
#include <cmath>

namespace {

// The entries table binds the state ids to handlers, with STATE_LEAP and STATE_HOP sharing one.
// The brain picks the moves, but STATE_BOMBDROP is reached through hurtState, and STATE_BOMB is
// run by the bomb that it spawns. SUMMON_EVERY is no state but a number of frames.
enum {
    KIND_BOSSPORTABELLO = 1975,
    STATE_LEAP = 1976,
    STATE_SPIN = 1977,
    STATE_SUMMON = 1978,
    STATE_BOMB = 1979,
    STATE_BOMBDROP = 1980,
    STATE_HOP = 1981,
    STATE_RUSH = 1982,
    KIND_ENEMYSWEEPER2 = 1983,
    STATE_RESERVEWAIT = 1995,
    SUMMON_EVERY = 1500,
};

const BrainRule rules[] = {
    {1, 0, 300, 200, 0, 12, STATE_HOP},
    {1, 0, 600, 300, 0, 5, STATE_RUSH},
    {1, 0, 900, 300, 0, 4, STATE_LEAP},
};
const MissileDodge dodge = {25, {{30, STATE_SPIN}, {20, STATE_LEAP}}, 2, OBJSTATE_JUMP};

bool choose(Obj* o, int state) {
    setObjStateOwnerSend(o, state);
    return false;
}

// The target may be null. The reads of it here are guarded, so without one the boss still walks to
// its last destX and still calls its wave on time.
bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (tg) o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 30 == 1) {
        // These undo the zeros left by the spin and the rush. They belong on the beat that
        // includes step 1, so that the boss has its bomb drop back as soon as the brain resumes.
        o->hurtState = STATE_BOMBDROP;
        o->knockdownState = OBJSTATE_KNOCKDOWN;
        // Zero stands for a timer not yet set. Without this the test below would pass at once and
        // the first wave would come with no delay.
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        if (tg) o->destX = tg->x - o->facing * float(rndObj(o, 500) + 100);
        mirrorFacing(o);
        if (o->sprite) setMainZ(o->sprite, 20);
        if (tg && std::fabs(tg->x - o->x) < 200 && std::fabs(tg->y - o->y) < 100 && rndObj(o, 100) < 20 &&
            tg->invulnUntil < frameCount)
            return choose(o, STATE_HOP);
    }
    o->x += stepTowardDest(o);
    mirrorFacing(o);
    // The frame follows position, one per 20 units, so the legs stop when the boss does. Adding
    // 2000 keeps the index from going negative left of zero: x = -100 gives 1995 % 8 = 3.
    showPrefixed(o, "walk%d.png", int(o->x / 20 + 2000) % 8);
    followGround(o);
    if (tg && (std::fabs(tg->y - o->y) > 400 || std::fabs(tg->x - o->x) > 1.5f * cameraWidth)) return false;
    // The wave ranks above dodging and the rules, but below the distance test, so one that falls
    // due while the target is far off waits until it is near again.
    if (o->nextActionFrame < frameCount) {
        o->nextActionFrame = frameCount + SUMMON_EVERY;
        return choose(o, STATE_SUMMON);
    }
    if (dodgeMissileNear(o, c.t, dodge, 500, 50, false)) return false;
    if (const BrainRule* r = pickRule(o, c.t, tg, rules)) return choose(o, r->state);
    return true;
}

// ---- 1978: summon ----

void summonSweeper(Obj* o, int i) {
    // The offsets beyond the edge are 50, 400 and 750 for i = 0, 1 and 2, so sweepers that draw
    // the same side start apart.
    int sx = int(cameraX - 50 - 350 * i);
    if (rndObj(o, 100) < 50) sx = int(cameraX + cameraWidth + 50 + 350 * i); // each from a random side
    Obj* w = doSpawnEnemy("enemysweeper0.png", "enemysweeper", KIND_ENEMYSWEEPER2, sx, int(o->y), o->scale * 0.9f, 0,
                          getNextID(), o->side);
    if (!w) return;
    w->despawnMargin = 610;
    setEnemy(w);
    if (!w->sprite) return;
    w->walkSpeed = 5;
    w->x = float(sx);
    w->y = float(getGroundHeight(w->x, w->y + 200) + 10);
    w->facing = w->x < cameraX + cameraMidX ? 1.0f : -1.0f;
    setMainZ(w->sprite, 20);
    w->damage = w->baseDamage = o->baseDamage * 0.5f;
}

bool summon(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        playPrefixed(o, "summon.mp3");
        o->invulnUntil = frameCount + 20;
        showPrefixed(o, "summon0.png");
    }
    if (t >= 6 && t <= 39 && t % 4 == 0) showPrefixed(o, "summon1.png");
    if (t >= 6 && t <= 39 && t % 4 == 2) showPrefixed(o, "summon2.png");
    if (t == 20) {
        int n = rndObj(o, 2) + 3;
        for (int i = 0; i < n; ++i) summonSweeper(o, i);
    }
    if (t == 40) showPrefixed(o, "summon3.png");
    if (t == 45) showPrefixed(o, "summon4.png");
    if (t >= 51) return backToIdle(o);
    return true;
}

// The spin and the rush cannot be staggered; the brain gives the reactions back.
void unstoppable(Obj* o) {
    setAnchor(o, 0.4f, 0.1f);
    o->knockdownState = o->hurtState = 0;
}

// ---- 1977: spin ----

bool spin(BehaviourCall& c) {
    Obj* o = c.obj;
    // With a ratio of 1, w is 20 and the spin ends at step 21. A ratio of 0.5 ends it at step 11,
    // before the second box of step 13.
    int w = int(aiWarningRatio * 20);
    unstoppable(o);
    o->invulnUntil = frameCount + 2;
    if (c.t < w) showPrefixed(o, "attack%d.png", c.t % 8);
    if (c.t == 3) addScaledBox(o, 60, 60, 60, 60, 2);
    if (c.t == 13) {
        o->poiseDamage = 200;
        addScaledBox(o, 60, 100, 60, 100, 2);
    }
    if (c.t > w) return backToIdle(o);
    return true;
}

// ---- 1982: rush ----

bool rush(BehaviourCall& c) {
    Obj* o = c.obj;
    // With a ratio of 1, w is 40: wind-up boxes at steps 8 and 32, the dash at 40, the blow at 45
    // and the end at 60.
    int w = int(aiWarningRatio * 40);
    unstoppable(o);
    if (c.t == 1) {
        o->invulnUntil = frameCount + w;
        // x is advanced by vx during the wind-up too, so speed left over from before would make
        // the boss slide.
        o->vx = 0;
    }
    if (c.t < w) {
        showPrefixed(o, "attack%d.png", (c.t / 3) % 8);
        if (c.t % 24 == 8) addScaledBox(o, 60, 60, 60, 60, 2);
    }
    if (c.t == w) {
        // Losing a tenth each step, a start of 25 carries it about 223 units by the end, unless
        // the ground stops it.
        o->vx = 25 * o->facing;
        showPrefixed(o, "attack8.png");
    }
    if (c.t == w + 5) {
        showPrefixed(o, "attack9.png");
        o->poiseDamage = 200;
        addScaledBox(o, 80, 40, 80, 20, 10);
    }
    o->x += o->vx;
    o->vx *= 0.9f;
    float g = float(getGroundHeight(o->x, o->y + 200));
    // A wall or a drop of more than 100 stops it where it was, on its own ground.
    if (g >= o->y + 200 || g < o->y - 100) o->x = o->prevX;
    else o->y = g;
    if (c.t == w + 20) return backToIdle(o);
    return true;
}

// ---- 1976 leap attack and 1981 hop ----

bool jump(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    bool leapAttack = c.s == STATE_LEAP;
    int d = leapAttack ? 60 : 30;
    int half = int(d * 0.5f);
    float s = o->scale;
    if (c.t == 1) {
        playPrefixed(o, "jump.mp3");
        o->invulnUntil = frameCount + d;
        int lx = int(o->x + 50 * o->facing);
        if (leapAttack && tg) lx = int((tg->x - 100) + float(rndObj(o, 200)));
        // Aimed at the target itself, so every peer computes the same arc.
        float aimY = tg ? tg->y : o->y;
        o->vx = (float(lx) - o->x) / float(d);
        // Gravity takes 0.5 a step, so a start of d / 4 brings the body back to about its own
        // height after d steps; the first term adds the height difference. On level ground the
        // leap (d = 60) starts at 15 and peaks some 232 up, and the hop (d = 30) starts at 7.5 and
        // peaks at 60.
        o->vy = (aimY - o->y) / float(d) + float(d) / 4;
        o->facing = o->vx > 0 ? 1.0f : -1.0f;
        mirrorFacing(o);
        o->aiStep = 0;
        showPrefixed(o, "jump.png");
    }
    if (leapAttack && c.t == half) {
        showPrefixed(o, "jumpattack0.png");
        addScaledBox(o, 20, 80, 80, 70, 50);
        o->poiseDamage = 200;
    }
    if (c.t == half + 5) showPrefixed(o, "jumpattack1.png");
    o->y += o->vy;
    o->vy -= 0.5f;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    o->x += o->vx;
    o->x = std::max(cameraX, std::min(o->x, cameraX + cameraWidth));
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    // Platforms do not catch it while it rises. After the landing this branch runs again on the
    // rest steps: gravity turns vy negative, snapGround puts the body back, and aiStep counts. The
    // shake and the ground blow belong to the first count alone.
    if (getPlatformFeet(int(o->x), int(o->y)) && o->vy < 0) {
        o->y = snapGround(o->x, o->y);
        o->aiStep += 1;
        if (o->aiStep == 1) {
            screenShakeY = 10;
            o->vx = o->vy = 0;
            removeAttack(o); // the air box ends with the landing
            addAttackUntil(o, int(s), int(20 * s), int(100 * s), int(20 * s), frameCount + 5);
        }
        if (o->aiStep > 20) return backToIdle(o); // it rests 21 steps after landing
        return true;
    }
    return o->aiStep > 0 || !endStuckAirMove(o, c.t);
}

// ---- 1980: bomb drop (the hurt reaction) ----

bool bombDrop(BehaviourCall& c) {
    // This state lasts one step: it throws the bomb and passes straight on to the usual hurt
    // state, so the boss still reacts to the hit.
    Obj* o = c.obj;
    Obj* b = spawnObj("bossportabellobomb0.png", int(o->x), int(o->y + 160 * o->scale), STATE_BOMB, 0, getNextID());
    setAnchor(b, 0.5f, 0.5f);
    b->vx = rndfObj(o, 20) - 10;
    b->vy = 4;
    b->scale = 2.5f;
    if (b->sprite) b->sprite->setScale(2.5f);
    b->speed = 0.4f; // its gravity
    b->facing = o->facing;
    b->side = o->side;
    b->isAlly = o->isAlly;
    b->replicated = o->replicated;
    b->baseDamage = b->damage = o->baseDamage;
    setObjStateSend(o, OBJSTATE_HURT);
    return false;
}

// ---- 1979: the bomb ----

bool bomb(BehaviourCall& c) {
    Obj* b = c.obj;
    if (c.t == 1) {
        // bombDrop fills in vx before the bomb's first step, so its softer throw and lighter
        // gravity are normally kept.
        if (b->vx == 0) { // made without a throw
            b->vx = b->facing * (rndfObj(b, 8) + 8);
            b->vy = 13;
            b->speed = 0.9f;
        }
        if (b->sprite) setMainZ(b->sprite, 32);
    }
    // The burst adds its box and leaves the bomb in place until the next step, which gives the box
    // time to hit before its owner is removed.
    if (b->aiStep >= 1) { // it burst on the step before
        removeObj(b);
        return false;
    }
    b->x += b->vx;
    if (getWall(int(b->x), int(b->y))) {
        b->x -= b->vx;
        b->vx *= -0.7f; // it bounces back
    }
    b->y += b->vy;
    if (getPlatform(int(b->x), int(b->y))) {
        addScaledBox(b, 0, 0, 20, 10, 10);
        spawnObj("fxsmokeyellow.png", int(b->x), int(b->y), KIND_FXCHARGE1, 0, getNextID());
        b->aiStep = 1;
        return false;
    }
    if (c.t >= 18) b->vx *= 0.98f;
    // Damping and gravity together let the fall settle just past -10, since speed is taken off
    // only above that.
    b->vy *= 0.97f;
    if (b->vy > -10) b->vy -= b->speed;
    setRotation(b, b->facing * 5 * float(c.t));
    return true;
}

// ---- 1995: the reserve-boss wait ----

// The enemy side's boss hit points without the waiting object's own, so a reserve
// marked as a boss still wakes.
float othersBossHP(const Obj* o) {
    float hp = getBossHP();
    // Clamping at zero keeps a negative hp from raising the total when it is subtracted.
    if (o->side && (o->isBoss || o->isMiniboss)) hp -= std::max(o->hp, 0.0f);
    return hp;
}

bool reserveWait(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 2;
    if (o->sprite) o->sprite->setOpacity(0);
    if (othersBossHP(o) > 0) return true;
    // Woken in the object pass's order: the first one takes the bar and holds the rest.
    objectMap.forEach([](const std::string&, Obj* m) { m->isMiniboss = false; });
    // This has to follow the loop, which clears the mark on this object as well.
    o->isMiniboss = true;
    o->entryState = 0;
    o->spawnFrame = frameCount;
    setEnemy(o);
    if (!o->sprite) return false;
    updateBossBar();
    o->sprite->setOpacity(255);
    o->sprite->setVisible(true);
    // Sending the wait state again would start the wait over, so it is swapped for the idle state.
    // If setEnemy has put the object in some other state, that one is kept and sent.
    if (o->state == STATE_RESERVEWAIT) o->state = o->idleState;
    setObjStateSend(o, o->state);
    return false;
}

const StateEntry entries[] = {
    {KIND_BOSSPORTABELLO, brain}, {STATE_LEAP, jump},         {STATE_SPIN, spin}, {STATE_SUMMON, summon},
    {STATE_BOMB, bomb},           {STATE_BOMBDROP, bombDrop}, {STATE_HOP, jump},  {STATE_RUSH, rush},
    {STATE_RESERVEWAIT, reserveWait},
};

} // namespace

const BehaviourFamily portabelloStates = {"Don Portabello", entries, sizeof entries / sizeof entries[0]};
