// Weapon projectiles: the arrow, the magic bolt with the burst and sparks it leaves,
// and the thrown weapon that comes back. The collision pass decides what a hit does.
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/object_kinds.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

// Arrows and thrown weapons cannot be blocked, break tiles and fly at 25 unless told.
static void flightStart(Obj* o) {
    o->unblockable = true;
    o->tileDamage = 1;
    o->hitFreeze = 4;
    o->poiseDamage = 0;
    // The angle is measured from the +y axis: 0 flies straight along y and a positive angle goes
    // right. With angle pi/2 and the default speed, vx is 25 and vy about 0.
    o->facing = o->angle >= 0 ? 1.0f : -1.0f;
    // A speed of exactly 0 counts as not given, so a spawner must set speed before the object's
    // first step.
    if (o->speed == 0) o->speed = 25;
    o->vx = std::sin(o->angle) * o->speed;
    o->vy = std::cos(o->angle) * o->speed;
    o->sprite->setRotation(degrees(o->angle));
}

static bool outOfView(const Obj* o) {
    // The margin is 100 on the left and right but none above or below.
    return o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY || o->y > cameraY + cameraHeight;
}

// Removes a projectile that left the view; false when it did.
static bool stayInView(Obj* o) {
    if (!outOfView(o)) return true;
    removeObj(o);
    return false;
}

// Damage effects of a wand shot carry its prefix, side and hit values on.
static Obj* spawnMagic(const Obj* from, int kind, float x, float y, float angle) {
    // Sets the prefix, scale and depth only. magicBolt copies side and hit values onto its burst
    // itself, and sparks get none from here.
    Obj* m = spawnEffect(formatText("%s_1.png", from->prefix.c_str()), x, y, kind, angle);
    m->prefix = from->prefix;
    m->sprite->setScale(2);
    setDepth(m, 26);
    return m;
}

static bool arrow(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        flightStart(o);
        addPlainBox(o, 0, 0, int(30 * o->scale), int(30 * o->scale), -1);
        if (o->damage < 1) o->baseDamage = o->damage = 1;
    }
    o->x += o->vx;
    o->y += o->vy;
    return stayInView(o);
}

// The bolt never checks the view: it stretches out, leaves a burst at step 7 and is removed at
// step 10 wherever it is.
static bool magicBolt(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->spawnX = int(o->x);
        o->spawnY = int(o->y);
        o->vx = 70 * o->facing;
        // Taken before the first flicker overwrites the sprite's x scale, so each step varies
        // around the same base instead of drifting.
        o->scale = o->sprite->getScaleX();
        o->unblockable = true;
        o->tileDamage = 1;
        o->hitFreeze = 0;
        o->poiseDamage = 0;
        addPlainBox(o, 0, 0, 50, 90, -1);
    }
    o->x += o->vx;
    // Stretches the sprite with the distance flown: 210 after three steps gives 2.0. From step 8
    // it shrinks by 0.6 a step instead.
    if (t < 8) o->sprite->setScaleY(std::fabs(o->x - float(o->spawnX)) / 105);
    else o->sprite->setScaleY(o->sprite->getScaleY() * 0.6f);
    // Halved after the move, so the steps cover 70, 70, 70, 35, 17.5 and so on.
    if (t >= 3) o->vx *= 0.5f;
    float flicker = o->scale + rndfObj(o, 0.2f);
    o->sprite->setScaleX(t % 4 < 2 ? flicker : -flicker);
    if (t == 7) {
        float bx = o->x + float(rndObj(o, 60)) - 30;
        float by = o->y + float(rndObj(o, 60)) - 30;
        Obj* b = spawnMagic(o, KIND_MAGICBURST, bx, by, rndfObj(o, twoPI));
        b->side = o->side;
        b->isRemote = o->isRemote;
        b->critChance = o->critChance;
        b->element = o->element;
        // Both values start from the bolt's base damage, not its current damage. The bolt's own
        // attack ends here, though its sprite stays three more steps.
        b->baseDamage = b->damage = o->baseDamage;
        removeAttack(o);
    }
    if (t == 10) {
        removeObj(o);
        return false;
    }
    return true;
}

static bool magicBurst(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    setBurstHits(o);
    // Tested before the spawns below, so a burst that has finished fading leaves no further spark
    // or hit box.
    if (t >= 4 && fadeOut(o, 10, 30)) {
        removeObj(o);
        return false;
    }
    // Sparks appear at steps 1, 4 and 7.
    if (t % 3 == 1 && t < 10) {
        float sx = o->x + float(rndObj(o, 100)) - 50;
        float sy = o->y + float(rndObj(o, 100)) - 50;
        spawnMagic(o, KIND_MAGICSPARK, sx, sy, rndfObj(o, twoPI));
    }
    if (t % 10 == 4) addPlainBox(o, 0, 0, 120, 120, 7);
    return true;
}

static bool magicSpark(BehaviourCall& c) {
    Obj* o = c.obj;
    o->sprite->setRotation(o->sprite->getRotation() + 7);
    o->sprite->setScaleX(o->sprite->getScaleX() * 1.01f);
    o->sprite->setScaleY(o->sprite->getScaleY() * 1.01f);
    if (c.t >= 4 && fadeOut(o, 10, 30)) {
        removeObj(o);
        return false;
    }
    return true;
}

static bool thrownWeapon(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) flightStart(o);
    // The hit box is added again at steps 1, 31, 61 and so on.
    if (t % 30 == 1) addPlainBox(o, 0, 0, int(40 * o->scale), int(40 * o->scale), 60);
    // Spawned before the weapon turns and moves, so the trail shows the previous pose.
    Obj* ghost = spawnEffect(o->imageName, o->x, o->y, KIND_FADE, 0);
    ghost->sprite->setOpacity(80);
    ghost->sprite->setRotation(o->sprite->getRotation());
    ghost->sprite->setScaleX(o->sprite->getScaleX());
    ghost->sprite->setScaleY(o->sprite->getScaleY());
    ghost->scaleStep = -0.1f;
    // Replaces the rotation flightStart set; 30 degrees a step makes a full turn in 12 steps.
    o->sprite->setRotation(float(t) * o->facing * 30);
    o->x += o->vx;
    o->y += o->vy;
    // Turns the weapon back. At vx 25 facing right it reaches -1 at step 22 and settles at -41
    // from step 42. A throw with vx of 40 or more never returns, and vy stays unchanged.
    if (t >= 10 && std::fabs(o->vx) < 40) o->vx -= 2 * o->facing;
    return stayInView(o);
}

static const StateEntry entries[] = {
    {KIND_ARROW, arrow},
    {KIND_MAGICBOLT, magicBolt},
    {KIND_MAGICSPARK, magicSpark},
    {KIND_MAGICBURST, magicBurst},
    {KIND_THROWNWEAPON, thrownWeapon},
};

const BehaviourFamily weaponProjectileStates = {"weapon projectiles", entries, sizeof entries / sizeof entries[0]};
