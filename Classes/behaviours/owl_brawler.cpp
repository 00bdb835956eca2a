// The owl that perches, takes off once at a player and bursts into feathers, and Jay
// the deformed brawler with his charge, jump attacks, low flurry and roll.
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

enum {
    KIND_ENEMYBARNABEE = 1414,
    STATE_OWL_FLIGHT = 1433,
    STATE_FEATHER_BURST = 1415,
    STATE_FEATHER = 1416,
    KIND_ENEMYJASON = 1419,
    STATE_JASON_CHARGE = 1438,
};

// ---- owl ----

bool owlPerch(BehaviourCall& c) {
    Obj* o = c.obj;
    setRotation(o, degrees(o->angle));
    if (rndObj(o, 100) < 3) o->facing = -o->facing;
    if (rndObj(o, 100) < 4) setCachedPicture(o, "enemybarnabeeidle0.png");
    if (rndObj(o, 100) < 4) setCachedPicture(o, "enemybarnabeeidle1.png");
    mirrorFacing(o);
    if (c.t % 300 == 50 && rndObj(o, 100) < 25) {
        setRotation(o, 0);
        setObjStateOwnerSend(o, STATE_OWL_FLIGHT);
        return false;
    }
    return true;
}

bool owlFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) {
        aimHeading(o, tg);
        // Beak and claws: a thin box it drags through whatever it flies at.
        addAttack(o, 0, 30, 10, 1);
        growOwnHurtBox(o, 20, 30, 20);
        o->despawnMargin = o->despawnMarginY = 100;
    }
    steerHeading(o, tg, c.t, 120);
    flyOnHeading(o, tg, c.t, 3, 5);
    showFlapFrame(o);
    return true;
}

bool featherBurst(BehaviourCall& c) {
    Obj* o = c.obj;
    playSound("enemybarnabeedeath.mp3");
    scatterFluff(o, "enemybarnabeefeather0.png", 8);
    removeObj(o);
    return false;
}

bool feather(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->aiTimer = rndObj(o, 100) + 200;
        o->vx = float(rndObj(o, 20) - 10);
        o->vy = float(rndObj(o, 20) - 10);
        o->sprite->setScale(rndfObj(o, 0.6f) + 0.7f);
        setMainZ(o->sprite, 32);
        o->despawnMargin = o->despawnMarginY = 300;
    }
    o->angle += 0.1f;
    o->x += o->vx + 2 * std::sin(o->angle);
    o->y += o->vy - 1;
    o->vx *= 0.95f;
    o->vy *= 0.9f;
    setRotation(o, std::sin(o->angle + 1) * 30);
    if (c.t > o->aiTimer) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- brawler ----

const BrainRule jasonRules[] = {
    {1, 0, 200, 100, 0, 30, OBJSTATE_JUMPATTACK},
    {3, 0, 500, 0, 0, 20, OBJSTATE_LOWATTACK},
    {0, 20, 500, 0, 0, 12, OBJSTATE_FLIP},
};

bool jasonBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    faceToward(o, tg);
    if (c.t == 1) {
        o->guarding = true;
        o->hurtState = OBJSTATE_HURT;
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        rollWalkDirection(o, cameraX, cameraX + cameraWidth);
    }
    if (c.t < 40) o->x += o->vx;
    followGround(o);
    mirrorFacing(o);
    if (const BrainRule* r = pickRule(o, c.t, tg, jasonRules)) {
        // The low attack and the roll lead straight into the next big attack.
        if (r->state != OBJSTATE_JUMPATTACK) o->nextActionFrame = frameCount;
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    if (o->nextActionFrame < frameCount) {
        int r = rndObj(o, 100);
        o->nextActionFrame = frameCount + 300;
        setObjStateOwnerSend(o, r < 40 ? int(STATE_JASON_CHARGE) : int(OBJSTATE_LUNGE));
    }
    return true;
}

// An after-image of the picture shown, drifting on at a fifth of the charge's speed.
void chargeTrail(Obj* o, const char* picture) {
    Obj* ghost = spawnObj(picture, int(o->x), int(o->y), KIND_FADE, 0, getNextID());
    ghost->vx = o->vx * 0.2f;
    setAnchor(ghost, 0.5f, 0.1f);
    ghost->sprite->setScaleX(o->sprite->getScaleX());
    ghost->sprite->setScaleY(o->sprite->getScaleY());
}

bool jasonCharge(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 25);
    if (c.t == 1) {
        o->vx = 0;
        showPicture(o, "enemyjasoncharge0.png");
        o->invulnUntil = frameCount + w - 4;
    }
    if (c.t == w) {
        showPicture(o, "enemyjasoncharge1.png");
        addAttackUntil(o, int(o->facing * 50), 40, 50, 20, frameCount + 5);
        o->vx = o->facing * 25;
    }
    if (c.t == w + 5) {
        showPicture(o, "enemyjasoncharge2.png");
        addAttackUntil(o, int(o->facing * 120), 40, 120, 20, frameCount + 7);
        o->poiseDamage = 100;
    }
    if (c.t > w && c.t % 2 == 0) chargeTrail(o, c.t < w + 5 ? "enemyjasoncharge1.png" : "enemyjasoncharge2.png");
    if (c.t > w + 8) o->vx *= 0.8f;
    // Probed from 100 above the feet, as the other charges are: from the feet a wall
    // never shows, and the charge would carry him through it (and out of his arena).
    slideOnGround(o, 100);
    if (c.t == w + 30) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYBARNABEE, owlPerch}, {STATE_OWL_FLIGHT, owlFlight}, {STATE_FEATHER_BURST, featherBurst},
    {STATE_FEATHER, feather},       {KIND_ENEMYJASON, jasonBrain}, {STATE_JASON_CHARGE, jasonCharge},
};

} // namespace

const BehaviourFamily owlBrawlerStates = {"owl and brawler", entries, sizeof entries / sizeof entries[0]};
