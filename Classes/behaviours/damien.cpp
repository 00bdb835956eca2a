// Damien: a ninja that flickers in and out of sight, dodges missiles, closes in with a
// three-cut dash combo, throws bouncing shurikens and borrows the macabre's slide and
// flip.
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

// Runs a ground fighter as a brain state that picks what comes next, two attack states that go
// back to idle, and the projectile that the second attack spawns. Timing comes from c.t, the
// frames since the state began, and a state returns false when another state has taken over or the
// object is gone. The thrower hands its star half its base damage, its side and its facing; from
// then on the star runs its own state.
enum {
    KIND_ENEMYDAMIEN = 1716,
    STATE_COMBO = 1717,
    STATE_SHURIKENTHROW = 1718,
    STATE_SHURIKEN = 1728,
    STATE_SLIDE = 1707,
    STATE_FLIP = 1709,
};

// ---- brain ----

const MissileDodge dodge = {35, {{40, OBJSTATE_POUNCE}, {60, STATE_FLIP}}, 2, STATE_SHURIKENTHROW};

const SiblingRule rules[] = {
    {300, true, 15, STATE_COMBO, false, 40, OBJSTATE_POUNCE},
    {350, false, 12, STATE_COMBO, false, 0, 0},
    {600, false, 16, STATE_SHURIKENTHROW, false, 0, 0},
    {400, false, 8, STATE_SLIDE, false, 0, 0},
    {500, false, 6, STATE_FLIP, true, 0, 0}, // a flip away
    {600, false, 6, STATE_FLIP, false, 0, 0},
};

// Dodging is tried before the attack rules, and either one ends the frame at once, so the fighter
// never also walks after it has changed state.
bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    // It dodges and walks on toward its last mark even without a target.
    if (dodgeMissile(o, c.t, dodge)) return false;
    if (c.t % 30 == 1) o->sprite->setOpacity(uint8_t(rndObj(o, 200)));
    if (siblingDecides(o, c.t, tg, rules)) return false;
    moveOnGround(o, stepTowardDest(o));
    showCrawlOrWalk(o, tg);
    return true;
}

// ---- dash combo ----

bool combo(BehaviourCall& c) {
    Obj* o = c.obj;
    // The picture number advances every second frame. It reaches 15 at t = 30, after the last box,
    // added at t = 24, has run out.
    int t = c.t, f = t / 2;
    float s = o->scale;
    if (t == 1) playSound("enemydamiencombo.mp3");
    o->damage = o->baseDamage * 0.4f;
    if (f >= 15) return backToIdle(o);
    setAnchor(o, 0.4f, 0.03f);
    // Three cuts ten steps apart, each two steps after its dash.
    if (t == 2 || t == 12 || t == 22) o->vx = o->facing * 10;
    if (t == 4 || t == 14 || t == 24)
        addAttackUntil(o, int(s * o->facing * 50), int(s * 45), int(s * 50), int(s * 45), frameCount + 2);
    moveOnGround(o, o->vx);
    // Decay follows the move, so a dash asks for 10, 9, 8.1 and so on: about 65 units over its ten
    // steps.
    o->vx *= 0.9f;
    showPrefixed(o, "attack%d.png", f);
    return true;
}

// ---- the shuriken ----

void throwShuriken(Obj* o) {
    // The id is built from the thrower's, so a thrower has one star at a time. The old star must
    // go first to free the id.
    std::string id = o->id + "star";
    if (Obj* old = getObj(id)) removeObj(old);
    // Forward and upward: 1.003 to 1.297 radians from straight up.
    float a = o->facing * (1.3f - rndfObj(o, 0.3f));
    Obj* star = spawnObj("fxshuriken0.png", int(o->x + o->facing * 50), int(o->y + o->scale * 50), STATE_SHURIKEN, a, id);
    star->damage = o->baseDamage * 0.5f;
    star->side = o->side;
    star->facing = o->facing;
    star->isMissile = true;
    star->scale = 1.5f;
    star->sprite->setScale(1.5f);
    star->hurtState = star->deathState = OBJSTATE_SHIELDBREAK;
    star->proneIndex = addProne(star, 0, 0, 50, 50);
}

bool shurikenThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) showPrefixed(o, "chuck0.png");
    if (c.t == 4) {
        showPrefixed(o, "chuck1.png");
        throwShuriken(o);
    }
    if (c.t >= 20) return backToIdle(o);
    return true;
}

bool removed(Obj* o) {
    removeObj(o);
    return false;
}

// Flies in an arc, testing x and y against walls separately so that each bounce turns only the
// blocked direction.
bool shuriken(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        // The angle is measured from straight up: 1.2 radians gives about 11.2 sideways and 4.3
        // up.
        o->vx = std::sin(o->angle) * 12;
        o->vy = std::cos(o->angle) * 12;
        setRotation(o, degrees(o->angle));
        o->sprite->setScaleX(o->vx > 0 ? o->scale : -o->scale);
    }
    // The box added at t = 1 lasts through t = 20 and the next comes at t = 21, so they follow on
    // without overlapping.
    if (t % 20 == 1) addAttackUntil(o, 0, 0, 40, 30, frameCount + 19);
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) {
        o->x -= o->vx;
        o->vx *= -0.3f;
    }
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) {
        // At rest on the floor once it falls slower than 0.5.
        if (o->vy < 0 && std::fabs(o->vy) < 0.5f) return removed(o);
        o->y -= o->vy;
        // A fall at 6 comes back up at 1.8.
        o->vy *= -0.3f;
        o->vx *= 0.7f;
    }
    if (o->vy > -10) o->vy -= 0.2f;
    if (t >= 121) return removed(o);
    showPicture(o, formatText("fxshuriken%d.png", t % 4));
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY || o->y > cameraY + cameraHeight)
        return removed(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYDAMIEN, brain},
    {STATE_COMBO, combo},
    {STATE_SHURIKENTHROW, shurikenThrow},
    {STATE_SHURIKEN, shuriken},
};

} // namespace

const BehaviourFamily damienStates = {"Damien", entries, sizeof entries / sizeof entries[0]};
