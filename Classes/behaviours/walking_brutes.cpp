// Walking brutes: the whip brute, the fire-breathing bear and the rock brute that climbs
// out of the ground. They share one brain that faces the target, rolls a walking
// direction every 100 steps and drifts with the camera; the rock brute's slashes and
// rock throw are borrowed by Abigail.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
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
#include <cmath>

namespace {

// Steps three walking foes, their attacks and a thrown rock, with the object's kind choosing the
// differences inside shared functions. The brain faces the target, sets itself up again at
// intervals, walks, and asks its kind's rule table for an attack; a picked rule names the state to
// enter. Attack states run on their step count and hand control back through backToIdle, while
// climbing out ends in the idle state directly. Warning poses are stretched by aiWarningRatio, so
// strike steps are counted from that pose and not from fixed numbers.
enum {
    KIND_ENEMYGARYBOY = 1880,
    STATE_WHIP = 1881,
    KIND_ENEMYVIVIBEAR = 1885,
    STATE_BREATH = 1886,
    KIND_ENEMYBILD = 1890,
    STATE_CLIMBOUT = 1891,
    STATE_SLASHES = 1892,
    STATE_ROCKTHROW = 1894,
    KIND_BILDROCK = 1895,
    KIND_BOSSABIGAIL = 1920,
    KIND_SCENERY = 1, // no behaviour: it stays where it is put
};

// ---- brain ----

const BrainRule whipRules[] = {{0, 10, 700, 300, 0, 25, STATE_WHIP}};
const BrainRule breathRules[] = {{0, 10, 900, 300, 0, 20, STATE_BREATH}};
const BrainRule rockRules[] = {{1, 0, 300, 200, 0, 20, STATE_SLASHES}, {1, 0, 400, 300, 0, 10, STATE_ROCKTHROW}};

// Too far above or below (the rock brute: or too far aside) to walk or attack.
bool outOfReach(const Obj* o, const Obj* tg) {
    // Without a target the foe counts as in reach, so it goes on walking.
    if (!tg) return false;
    float dy = std::fabs(o->y - tg->y);
    if (o->kind != KIND_ENEMYBILD) return dy > 400;
    return dy > 300 || std::fabs(o->x - tg->x) > cameraWidth * 0.8f;
}

// The rock brute falls and walks against walls; the others step up or drop at once.
void walk(Obj* o) {
    if (o->kind != KIND_ENEMYBILD) {
        o->x += cameraVelX * 0.7f;
        o->x += o->vx;
        followGround(o);
        return;
    }
    // The fall and the sideways move are tested one after the other. A wall ahead undoes only x,
    // and a floor below undoes only y, so neither blocks the other.
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 1;
    if (getWallChar(int(o->x), int(o->y))) {
        o->y = o->prevY;
        o->vy = 0;
    }
    o->x += cameraVelX * 0.7f;
    o->x += o->vx;
    o->y = snapGround(float(int(o->x)), float(int(o->y)));
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
}

const BrainRule* attackRule(Obj* o, int t, const Obj* tg) {
    switch (o->kind) {
    case KIND_ENEMYGARYBOY: return pickRule(o, t, tg, whipRules);
    case KIND_ENEMYVIVIBEAR:
        // This wait applies to one kind only. The 600 frames start when a rule is picked, so a
        // failed try costs nothing.
        if (!(o->nextActionFrame < frameCount)) return nullptr;
        if (const BrainRule* r = pickRule(o, t, tg, breathRules)) {
            o->nextActionFrame = frameCount + 600;
            return r;
        }
        return nullptr;
    default: return pickRule(o, t, tg, rockRules);
    }
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    faceToward(o, tg);
    // True at t = 1, 101, 201 and so on; the first step must be among them, because it sets the
    // hurt state and the first walking direction.
    if (c.t % 100 == 1) {
        if (o->kind == KIND_ENEMYBILD) o->sprite->setVisible(true);
        o->guarding = true;
        o->hurtState = OBJSTATE_HURT;
        // Zero means not yet set: the first wait is 120 frames, and later rounds leave a running
        // wait alone.
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        // Turned back toward the view near either side of it.
        rollWalkDirection(o, cameraX + cameraWidth * 0.1f, cameraX + cameraWidth * 0.7f);
        setDepth(o, 20);
    }
    mirrorFacing(o);
    showWalkFrame(o);
    // Out of reach, the foe still faces the target and plays its walk, but neither moves nor
    // attacks.
    if (outOfReach(o, tg)) return true;
    walk(o);
    if (const BrainRule* r = attackRule(o, c.t, tg)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    return true;
}

// ---- 1881: whip ----

void whipBand(Obj* o, bool hurtBox) {
    float s = o->scale;
    int ox = int(s * o->facing * 110), oy = int(s * 35), hw = int(s * 110), hh = int(s * 2);
    if (!hurtBox) {
        addAttackUntil(o, ox, oy, hw, hh, frameCount + 9);
        return;
    }
    // The lash itself can be hit, one step before it strikes.
    int slot = addProne(o, ox, oy, hw, hh);
    // addProne is given no end time, so it is written into the slot itself, in the list that
    // belongs to the foe's side. Slots of 0 or below are left alone.
    if (slot > 0) (o->side ? proneAI : prone)[slot].expiry = frameCount + 10;
}

bool whip(BehaviourCall& c) {
    Obj* o = c.obj;
    // With a ratio of 1, w is 20: the lash can be hit from step 22, strikes at 23, and the state
    // ends at 51.
    int w = int(aiWarningRatio * 20);
    if (c.t == 1) {
        o->knockbackXDealt = 20;
        showPrefixed(o, "whip0.png");
        setAnchor(o, 0.2f, 0.07f);
    }
    if (c.t == 3) showPrefixed(o, "whip1.png");
    if (c.t == 5) showPrefixed(o, "whip2.png");
    if (c.t == w) showPrefixed(o, "whip3.png");
    if (c.t == w + 2) {
        showPrefixed(o, "whip4.png");
        whipBand(o, true);
    }
    if (c.t == w + 3) {
        o->poiseDamage = 100;
        whipBand(o, false);
    }
    if (c.t == w + 13) showPrefixed(o, "whip5.png");
    if (c.t > w + 30) return backToIdle(o);
    return true;
}

// ---- 1886: fire breath ----

void breatheFireball(Obj* o) {
    // A quarter turn toward the facing side, with a spread centred on it by taking off half of the
    // 0.6.
    float angle = o->facing * halfPI + rndfObj(o, 0.6f) - 0.3f;
    Obj* b = spawnBullet("fxskullgrinfire0.png", int(o->x + o->scale * o->facing * 35), int(o->y + o->scale * 60), angle,
                         float(aiBulletSpeed * 2), true);
    b->sprite->setScale(0.6f);
    b->isMissile = true;
    b->baseDamage = b->damage = o->baseDamage * 0.5f;
    setDepth(b, 40);
}

bool breath(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 30);
    if (c.t == 1) showPrefixed(o, "breath0.png");
    if (c.t == 5) showPrefixed(o, "breath1.png");
    if (c.t == w) showPrefixed(o, "breath2.png");
    if (c.t == w + 5) showPrefixed(o, "breath3.png");
    // The window spans 20 steps, so it holds five multiples of 4 whatever w is: for w = 30 these
    // are 36, 40, 44, 48 and 52.
    if (c.t >= w + 5 && c.t <= w + 24 && c.t % 4 == 0) breatheFireball(o);
    if (c.t == w + 60) return backToIdle(o);
    return true;
}

// ---- 1891: climbing out of the ground ----

void leaveHole(const Obj* o) {
    Obj* hole = spawnObj("enemybildintro4.png", int(o->x), int(o->y), KIND_SCENERY, 0, getNextID());
    // The hole takes over the climber's anchor and its 0.8 size, so it appears exactly where the
    // climbing picture was.
    setAnchor(hole, o->spriteAnchorX, o->spriteAnchorY);
    hole->sprite->setScale(o->scale * 0.8f);
    setDepth(hole, 12);
}

bool climbOut(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        setDepth(o, 12);
        o->sprite->setVisible(true);
        o->sprite->setScale(o->scale * 0.8f);
    }
    o->invulnUntil = frameCount + 5;
    int k = c.t / 20;
    // Pictures 0 to 3 take 20 steps each. At t = 80 the count reaches 4, which has no climbing
    // picture here, so 3 is kept for the last step.
    if (k >= 4) {
        k = 3;
        setObjStateSend(o, o->idleState);
        leaveHole(o);
        o->sprite->setScale(o->scale);
    }
    showPrefixed(o, "intro%d.png", k);
    // False once the idle state has been set above, true while the climb goes on.
    return o->state == c.s;
}

// ---- 1892: four slashes ----

bool slashes(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) o->invulnUntil = frameCount + 5;
    // Each slash deals 0.3 of the base, so four that land add up to 1.2.
    o->damage = o->baseDamage * 0.3f;
    setAnchor(o, 0.4f, 0.07f);
    if (c.t == 2 || c.t == 8 || c.t == 16 || c.t == 22) {
        playSound("swoosh1.mp3");
        addScaledBox(o, 80, 40, 80, 40, 0);
    }
    // Two steps per picture: t = 22 gives 11, and from 24 on that last picture is held.
    showPrefixed(o, "attack%d.png", c.t >= 24 ? 11 : c.t / 2);
    if (c.t >= 31) return backToIdle(o);
    return true;
}

// ---- 1894: rock throw, and 1895: the bouncing rock ----

void throwRock(const Obj* o) {
    Obj* r = spawnObj("enemybildrock.png", int(o->x + o->facing * 80), int(o->y + o->scale * 75), KIND_BILDROCK, 0,
                      getNextID());
    setAnchor(r, 0.5f, 0.1f);
    // The object's scale sizes the hit box in rock, and the sprite's own scale sizes the picture;
    // both must be set to agree.
    r->scale = 2;
    r->sprite->setScale(2);
    r->facing = o->facing;
    r->side = o->side;
    r->isAlly = o->isAlly;
    r->replicated = o->replicated;
    r->isMissile = true;
    r->baseDamage = r->damage = o->baseDamage * 0.3f;
}

bool rockThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    // With a ratio of 1 the rock leaves the hand at step 9 for Abigail and at step 15 for the
    // others.
    int w = int(aiWarningRatio * (o->kind == KIND_BOSSABIGAIL ? 6 : 12));
    if (c.t == 1) showPrefixed(o, "chuck0.png");
    if (c.t == 4) showPrefixed(o, "chuck1.png");
    if (c.t == w) showPrefixed(o, "chuck2.png");
    if (c.t == w + 3) {
        showPrefixed(o, "chuck3.png");
        throwRock(o);
    }
    if (c.t == w + 6) showPrefixed(o, "chuck4.png");
    if (c.t == w + 20) return backToIdle(o);
    return true;
}

bool rock(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t >= 181) {
        removeObj(o);
        return false;
    }
    if (c.t == 1) {
        // A rock that was given a sideways speed beforehand keeps it and its other values. Here
        // speed is the pull downward per step.
        if (o->vx == 0) {
            o->vx = o->facing * (rndfObj(o, 8) + 8);
            o->vy = 13;
            o->speed = 0.8f;
        }
        setDepth(o, 32);
    }
    // The box lasts 59 steps and is renewed every 60, until the rock has come to rest.
    if (c.t % 60 == 1 && o->aiStep == 0) {
        float s = o->scale;
        addPlainBox(o, 0, 0, int(s * 40), int(s * 30), 59);
    }
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) {
        o->x -= o->vx;
        o->vx *= -0.7f;
    }
    o->y += o->vy;
    if (getPlatform(int(o->x), int(o->y))) {
        o->y -= o->vy;
        o->vx *= 0.7f;
        o->vy *= -0.4f;
        // Once it is slow the rock stops hurting, and aiStep keeps the box from being renewed. It
        // stays as an object until step 181.
        if (std::fabs(o->vx) < 2 || o->speed < 0.6f) {
            o->aiStep = 1;
            removeAttack(o);
        }
    }
    if (c.t >= 21) o->vx *= 0.98f;
    if (o->vy > -10) o->vy -= o->speed;
    return true;
}

// The three foes share one brain and are told apart by kind inside it.
const StateEntry entries[] = {
    {KIND_ENEMYGARYBOY, brain}, {STATE_WHIP, whip},       {KIND_ENEMYVIVIBEAR, brain},
    {STATE_BREATH, breath},     {KIND_ENEMYBILD, brain},  {STATE_CLIMBOUT, climbOut},
    {STATE_SLASHES, slashes},   {STATE_ROCKTHROW, rockThrow}, {KIND_BILDROCK, rock},
};

} // namespace

const BehaviourFamily walkingBruteStates = {"walking brutes", entries, sizeof entries / sizeof entries[0]};
