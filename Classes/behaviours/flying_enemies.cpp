// The sea's flyers: the softshell crab, the grunter hunter, the banshee, the buugul and
// the vulprawn. All fly one steering scheme (aim, re-aim every 20 steps, pulse the
// speed, drift with the camera) and differ in aim height, speed curve, drag, facing,
// pictures and attack; four of them share a hurt flight away from the attacker.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/stats.h"
#include <cmath>

namespace {

enum {
    KIND_ENEMYSOFTSHELLCRAB = 1755,
    STATE_FLYING_HURT = 1756,
    KIND_ENEMYBANSHEE = 1820,
    STATE_BANSHEE_LURK = 1822,
    KIND_ENEMYBUUGUL = 1900,
    STATE_BUUGUL_THROW = 1901,
    KIND_ENEMYHUNTER = 1915,
    KIND_ENEMYVULPRAWN = 1950,
    STATE_VULPRAWN_DROP = 1951,
    STATE_SWEEPER_FALL = 1952,
    KIND_ENEMYSWEEPER = 1960,
};

enum Facing { FACE_TARGET, FACE_HEADING };
enum Picture { FLAP_WALK, FLAP_TWO, FLAP_FAST };

struct Flyer {
    int kind;
    float lift;         // it steers toward this far above the target
    float drag;         // share of the camera's velocity it drifts with
    float swing, base;  // speed = swing x sin(t / 20) + base
    Facing facing;
    Picture picture;
    bool contactBox;    // the thin box it drags through whatever it flies at
};

const Flyer kFlyers[] = {
    {KIND_ENEMYSOFTSHELLCRAB, 50, 0.3f, 2, 4, FACE_TARGET, FLAP_WALK, true},
    {KIND_ENEMYHUNTER, 60, 0.3f, 3, 7, FACE_HEADING, FLAP_WALK, true},
    {KIND_ENEMYBANSHEE, 50, 0.7f, 3, 5, FACE_TARGET, FLAP_TWO, true},
    {KIND_ENEMYBUUGUL, 250, 0.7f, 1, 3, FACE_TARGET, FLAP_WALK, false},
    {KIND_ENEMYVULPRAWN, 250, 0.7f, 1, 3, FACE_TARGET, FLAP_FAST, false},
};

const Flyer& flyerOf(int state) {
    for (const Flyer& f : kFlyers)
        if (f.kind == state) return f;
    return kFlyers[0];
}

// The crab, the hunter and the banshee grow their hurt box on their first flight only;
// aiStep2 remembers it (the banshee's aiStep is its lurking flag).
void growHurtBoxOnce(Obj* o) {
    if (o->aiStep2 != 0) return;
    o->aiStep2 = 1;
    growOwnHurtBox(o, 20, 30, 20);
}

void setUpFlight(Obj* o, const Flyer& f) {
    if (f.contactBox) {
        addAttack(o, 0, 30, 10, 1);
        growHurtBoxOnce(o);
        o->despawnMargin = o->despawnMarginY = 100;
        return;
    }
    o->despawnMargin = 300;
    o->despawnMarginY = 800;
    if (o->nextActionFrame != 0) return;
    // The first throw or drop comes soon after the first flight step.
    o->nextActionFrame = f.kind == KIND_ENEMYBUUGUL ? frameCount + aiShootFrame + 10 : frameCount + 10;
    growOwnHurtBox(o, -30, 30, 20);
}

void showFlight(Obj* o, Picture p) {
    if (p == FLAP_WALK) showFlapFrame(o);
    else if (p == FLAP_TWO) showPrefixed(o, "%d.png", 1 + (frameCount / 2) % 2);
    else showPrefixed(o, "%d.png", frameCount % 2);
}

// The aim at the target snapped to the nearest eighth of a turn; the shooter turns its
// own flight that way too.
float snappedAim(Obj* o, const Obj* tg) {
    float step = twoPI / 8;
    o->angle = std::round(std::atan2(tg->x - o->x, tg->y - o->y) / step) * step;
    return o->angle;
}

void spitBlob(Obj* o, const Obj* tg) {
    Obj* b = spawnBullet("fxblob.png", int(o->x), int(o->y), snappedAim(o, tg), float(aiBulletSpeed), true);
    b->sprite->setScale(0.9f);
    b->speed = 30; // the blob spins 30 degrees a step
    b->poiseDamage = 0;
    setMainZ(b->sprite, 40);
}

void loseFlame(Obj* o, const Obj* tg) {
    snappedAim(o, tg);
    float s = o->scale, f = o->facing;
    Obj* m = spawnObj("fxflame2.png", int(o->x + f * s * 60), int(o->y + s * 50), KIND_FXFLAME2, f * halfPI, getNextID());
    m->side = o->side;
    m->baseDamage = m->damage = o->baseDamage * 0.5f;
    m->isMissile = true;
    m->hitFreeze = 9;
    m->poiseDamage = 0;
    setMainZ(m->sprite, 40);
}

bool targetInDropRange(const Obj* o, const Obj* tg) {
    return tg && std::fabs(tg->x - o->x) < 600 && std::fabs(tg->y - o->y) < 300 && !getWall(int(o->x), int(o->y));
}

// Returns false when the flyer went into an attack state.
bool flightAttack(Obj* o, const Obj* tg, int t, int kind) {
    switch (kind) {
    case KIND_ENEMYSOFTSHELLCRAB:
        if (tg && t % 300 == aiShootFrame) spitBlob(o, tg);
        return true;
    case KIND_ENEMYBANSHEE:
        if (tg && t % 300 == aiShootFrame) loseFlame(o, tg);
        return true;
    case KIND_ENEMYBUUGUL:
        if (o->nextActionFrame < frameCount) {
            o->nextActionFrame = frameCount + 420;
            setObjStateOwnerSend(o, STATE_BUUGUL_THROW);
            return false;
        }
        return true;
    case KIND_ENEMYVULPRAWN:
        if (o->nextActionFrame < frameCount && targetInDropRange(o, tg)) {
            o->nextActionFrame = frameCount + 420;
            setObjStateOwnerSend(o, STATE_VULPRAWN_DROP);
            return false;
        }
        return true;
    default: return true;
    }
}

bool flight(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    const Flyer& f = flyerOf(c.s);
    if (c.t == 1) {
        aimHeading(o, tg);
        setUpFlight(o, f);
    }
    steerHeading(o, tg, c.t, f.lift);
    moveOnHeading(o, c.t, f.swing, f.base, f.drag);
    if (f.facing == FACE_TARGET) {
        faceToward(o, tg);
        mirrorFacing(o);
    } else {
        setRotation(o, degrees(o->angle));
        if (o->sprite) o->sprite->setScaleX(std::sin(o->angle) > 0 ? o->scale : -o->scale);
    }
    showFlight(o, f.picture);
    return flightAttack(o, tg, c.t, f.kind);
}

// ---- banshee lurking ----

bool lurk(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->x += o->facing;
    mirrorFacing(o);
    if (c.t % 60 == 0) o->facing = -o->facing;
    if (o->aiStep == 0 && tg && std::fabs(o->x + o->facing * 120 - tg->x) < 120 && std::fabs(o->y - tg->y) < 70) {
        o->aiStep = 1;
        o->nextActionFrame = frameCount;
    }
    if (o->aiStep != 1) return true;
    if (c.t % 4 == 0) showPicture(o, "enemybanshee0.png");
    if (c.t % 4 == 2) showPicture(o, "enemybanshee1.png");
    if (frameCount > o->nextActionFrame + 60) {
        showPicture(o, "enemybanshee1.png");
        return backToIdle(o);
    }
    return true;
}

// ---- hurt flight ----

bool hurtFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showPrefixed(o, "hurt%d.png", rndObj(o, 2));
        if (Obj* a = lastAttacker(o)) {
            o->vx = o->x < a->x ? -10.0f : 10.0f;
            o->vy = o->y + 100 < a->y ? -25.0f : 25.0f;
        }
    }
    // Walls throw it back with 30 % of its speed.
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->vx *= -0.3f;
    }
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) {
        o->y = o->prevY;
        o->vy *= -0.3f;
    }
    o->vx *= 0.93f;
    o->vy *= 0.93f;
    if (c.t >= 31) return backToIdle(o);
    return true;
}

// ---- buugul spear throw ----

bool spearThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = warningUnit();
    float s = o->scale, f = o->facing;
    if (c.t == 1) showPicture(o, "enemybuugulchuck0.png");
    if (c.t == w) showPicture(o, "enemybuugulchuck1.png");
    if (c.t == w + 5) {
        showPicture(o, "enemybuugulchuck2.png");
        o->angle = f * 2.8f; // forward and steeply down
        Obj* b = spawnBullet("enemybuugulspear.png", int(o->x + s * f * 35), int(o->y + s * 25), o->angle,
                             float(aiBulletSpeed * 2), true);
        if (b->attackStat > 0 && b->attackStat < MAX_ATTACK) {
            attack[b->attackStat].halfWidth = 20;
            attack[b->attackStat].halfHeight = 20;
        }
        b->baseDamage = b->damage = o->baseDamage * 0.5f;
        b->sprite->setScaleX(1.6f);
        setMainZ(b->sprite, 40);
    }
    if (c.t > w + 40) return backToIdle(o);
    return true;
}

// ---- vulprawn sweeper drop ----

bool sweeperDrop(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = warningUnit();
    float s = o->scale, f = o->facing;
    if (c.t == 1) showPicture(o, "enemyvulprawnchuck0.png");
    if (c.t < w) setRotation(o, c.t % 4 < 2 ? -2.0f : 2.0f); // it shivers
    if (c.t == w) {
        showPicture(o, "enemyvulprawnchuck1.png");
        setRotation(o, 0);
        o->angle = f * 1.5f;
        float tilt = rndfObj(o, 1) - 0.5f;
        Obj* m = doSpawnEnemy("enemysweeper0.png", "enemysweeper", KIND_ENEMYSWEEPER, int(o->x + f * s * 50),
                              int(o->y + s * 40), s * 0.6f, tilt, getNextID(), o->side);
        setEnemy(m);
        if (m->sprite) {
            m->facing = f;
            setObjStateSend(m, STATE_SWEEPER_FALL);
            setMainZ(m->sprite, 20);
            m->damage = m->baseDamage = o->baseDamage;
        }
    }
    if (c.t > w + 40) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYSOFTSHELLCRAB, flight}, {KIND_ENEMYHUNTER, flight},         {KIND_ENEMYBANSHEE, flight},
    {KIND_ENEMYBUUGUL, flight},        {KIND_ENEMYVULPRAWN, flight},       {STATE_BANSHEE_LURK, lurk},
    {STATE_FLYING_HURT, hurtFlight},   {STATE_BUUGUL_THROW, spearThrow},   {STATE_VULPRAWN_DROP, sweeperDrop},
};

} // namespace

const BehaviourFamily flyingEnemyStates = {"flying enemies", entries, sizeof entries / sizeof entries[0]};
