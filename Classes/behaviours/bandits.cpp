// Bandits: Tom throws fire bottles that burn where they land, Dick throws knives in
// one of twelve directions, Ricky walks like a grunt and squeezes the player he grabs.
#include "behaviours/bandits.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/body_placement.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "coop/coop.h"
#include "progress/stats.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

// What sets Tom and Dick apart: the first delay, the target window, the cooldown and
// the throw.
struct ThrowerRule {
    bool firstDelay;
    float reachX, liftY, reachY; // |dx| < reachX and |y - liftY - target y| < reachY
    int cooldown;
    int throwState;
};

const ThrowerRule tomRule = {false, 600, 0, 200, 180, STATE_TOM_THROW};
const ThrowerRule dickRule = {true, 600, 200, 500, 300, STATE_DICK_THROW};

bool throwerBrain(BehaviourCall& c, const ThrowerRule& r) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) {
        o->vx = o->walkSpeed;
        if (r.firstDelay && o->nextActionFrame == 0) o->nextActionFrame = frameCount + 60;
    }
    faceToward(o, tg);
    Obj* boss = o->linkedObj;
    if (boss) {
        // The station on the summoning boss's back replaces the patrol.
        o->x = boss->x + boss->facing * float(o->stationX);
        o->y = boss->y + float(o->stationY);
    } else if (c.t < 60) {
        patrolStep(o);
    }
    mirrorFacing(o);
    if (boss)
        showPrefixed(o, "walk%d.png", 1);
    else
        showWalkFrame(o);
    if (tg && o->nextActionFrame < frameCount && std::fabs(o->x - tg->x) < r.reachX &&
        std::fabs(o->y - r.liftY - tg->y) < r.reachY) {
        o->nextActionFrame = frameCount + r.cooldown;
        setObjStateOwnerSend(o, r.throwState);
    }
    return true;
}

bool tomBrain(BehaviourCall& c) { return throwerBrain(c, tomRule); }
bool dickBrain(BehaviourCall& c) { return throwerBrain(c, dickRule); }

// One live projectile per thrower, named after it so every peer holds the same one.
void releaseProjectile(Obj* o, const char* suffix, const char* image, int kind, float dx) {
    std::string id = o->id + suffix;
    if (Obj* old = getObj(id)) removeObj(old);
    Obj* p = spawnObj(image, int(o->x + o->facing * dx), int(o->y + o->scale * 75), kind, 0, id);
    p->scale = 2;
    if (p->sprite) p->sprite->setScale(2);
    p->facing = o->facing;
    p->side = o->side;
    p->isAlly = o->isAlly;
    p->replicated = o->replicated;
    p->damage = 0; // the hit rules make it 10 against the players
}

// Wind-up at once, the swing at w, the release at w + 3, back to the brain at w + 20.
bool throwerThrow(BehaviourCall& c, const char* suffix, const char* image, int kind, float dx) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 5);
    if (c.t == 1) showPrefixed(o, "chuck0.png");
    if (c.t == w) showPrefixed(o, "chuck1.png");
    if (c.t == w + 3) {
        showPrefixed(o, "chuck2.png");
        releaseProjectile(o, suffix, image, kind, dx);
    }
    if (c.t == w + 20) return backToIdle(o);
    return true;
}

bool tomThrow(BehaviourCall& c) { return throwerThrow(c, "flame", "enemytomflame0.png", KIND_TOMFLAME, 30); }
bool dickThrow(BehaviourCall& c) { return throwerThrow(c, "knife", "enemydickknife0.png", KIND_DICKKNIFE, 20); }

// A fresh small attack box and a hurt box every 120 steps; a hit knocks it away.
void projectileBoxes(Obj* o, int t, int hurtW, int hurtH) {
    if (t == 1) o->hurtState = o->deathState = OBJSTATE_SHIELDBREAK;
    if (t % 120 != 1) return;
    addAttackUntil(o, 0, 0, 1, 1, frameCount + 119);
    // One hurt box at a time, not a new one on top each period.
    removeProne(o);
    o->proneIndex = addProne(o, 0, 0, hurtW, hurtH);
}

bool expired(Obj* o, int t) {
    if (t < 181) return false;
    removeObj(o);
    return true;
}

// A bottle thrown in an arc that keeps burning where it lands.
bool flameFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    if (expired(o, c.t)) return false;
    if (c.t == 1) {
        o->vx = o->facing * (rndfObj(o, 4) + 3);
        o->vy = 20;
        o->speed = o->vx * 5;
        setDepth(o, 32);
    }
    projectileBoxes(o, c.t, 30, 30);
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) {
        o->x -= o->vx;
        o->vx = -0.7f * o->vx;
    }
    o->y += o->vy;
    if (getPlatform(int(o->x), int(o->y))) {
        o->y -= o->vy;
        if (o->vy < 0) o->vx = 0; // landing from above; a bump while rising keeps it going
        o->vy = 0;
        setRotation(o, 0);
    }
    if (o->vy > -18) o->vy -= 0.9f;
    if (o->sprite) setRotation(o, o->sprite->getRotation() + o->speed);
    setCachedPicture(o, formatText("enemytomflame%d.png", (c.t / 3) % 4));
    return true;
}

// The angle from straight up toward +x, snapped to a whole multiple of 30 degrees.
float knifeAngle(const Obj* o, const Obj* tg) {
    if (!tg) return 0;
    float step = twoPI / 12;
    return std::round(std::atan2(tg->x - o->x, tg->y - o->y) / step) * step;
}

bool knifeFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    if (expired(o, c.t)) return false;
    if (c.t == 1 && o->vx == 0 && o->vy == 0) {
        float a = knifeAngle(o, c.target);
        o->vx = std::sin(a) * 9;
        o->vy = std::cos(a) * 9;
        o->speed = o->facing * 40;
        setDepth(o, 32);
    }
    projectileBoxes(o, c.t, 20, 30);
    o->x += o->vx;
    o->y += o->vy;
    if (o->sprite) setRotation(o, o->sprite->getRotation() + o->speed);
    return true;
}

// ---- Ricky ----

bool rickyBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->y = float(getGroundHeight(o->x, o->y + 100));
        // Left over from the screen's first moments of the early stages.
        if (actionFrame < 60 && currentStageID < 15) {
            removeObj(o);
            return false;
        }
    }
    carriedWalk(o);
    showWalkFrame(o);
    if (player && std::fabs(o->x - player->x) < 60 && std::fabs(o->y - player->y) < 30 &&
        player->invulnUntil < frameCount) {
        o->targetID = myPlayerID;
        setObjStateGrappleSend(o, STATE_RICKY_HOLD);
    }
    return true;
}

void poseHeld(Obj* o, Obj* tg) {
    setObjState(tg, OBJSTATE_GRABBED);
    tg->x = o->x + o->facing * 80;
    tg->y = o->y + 15;
    tg->facing = -o->facing;
    setAnchor(tg, 0.5f, 0.1f);
    mirrorFacing(tg);
    setRotation(tg, 3);
    showPrefixed(o, "grab0.png");
    setDepth(o, 31);
}

// Both bob against each other and the victim loses a fifth of Ricky's base damage.
// False when the squeeze killed it.
bool squeeze(Obj* o, Obj* tg, int t) {
    float dy = t % 30 == 1 ? 2.0f : -2.0f;
    o->y += dy;
    tg->y -= dy;
    if (tg->sprite) {
        setRotation(tg, -tg->sprite->getRotation());
        setRotation(o, tg->sprite->getRotation());
    }
    float d = o->baseDamage * 0.2f;
    tg->hp -= d;
    spawnFXHP(float(int(tg->x)), float(int(tg->y + 100)), d, "miniwaku3.fnt");
    if (tg->hp > 0) return true;
    setObjStateSend(tg, tg->deathState);
    placeBody(tg, tg->x, tg->y);
    setObjStateSend(o, o->idleState);
    return false;
}

bool rickyHold(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    // The victim is gone or got loose some other way: let go quietly.
    if (!tg || tg->state != OBJSTATE_GRABBED) {
        setObjState(o, o->idleState);
        return false;
    }
    if (c.t == 1) poseHeld(o, tg);
    if (c.t % 20 == 1 && !squeeze(o, tg, c.t)) return false;
    // Tapping free defeats Ricky: a death like any blow's, counted here as on the peers
    // its action reaches, so every game lists him among the stage's dead.
    if (tg == player && c.t >= 61 && (hitButton(btnA) || hitButton(btnB))) {
        onObjDie(o);
        setObjStateSend(o, o->deathState);
        removeProne(o);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYTOM, tomBrain},       {STATE_TOM_THROW, tomThrow},   {KIND_TOMFLAME, flameFlight},
    {KIND_ENEMYDICK, dickBrain},     {STATE_DICK_THROW, dickThrow}, {KIND_DICKKNIFE, knifeFlight},
    {KIND_ENEMYRICKY, rickyBrain},   {STATE_RICKY_HOLD, rickyHold},
};

} // namespace

const BehaviourFamily banditStates = {"bandits", entries, sizeof entries / sizeof entries[0]};
