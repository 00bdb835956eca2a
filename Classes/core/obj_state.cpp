// State changes of objects, the controller rule and the death bookkeeping.
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"

// Base step under each state setter here. It runs no death bookkeeping and resets no combat
// values, so a plain switch into deathState gives no XP; that needs setObjState.
void switchObjState(Obj* obj, int state) {
    if (!obj) return;
    obj->state = state;
    // Out of sight until the pose code places them again.
    if (obj->weaponSprite) obj->weaponSprite->setPositionY(-500);
    if (obj->weaponSprite2) obj->weaponSprite2->setPositionY(-500);
    if (state == OBJSTATE_REMOVE) removeObj(obj);
}

// Keyed by object id, which for a spawner's enemy names slot and wave; triggerSpawner finds the id
// here and does not spawn that wave's enemy again.
static void addCorpse(Obj* obj) { corpseMap.setObject(eng::String::create(obj->id), obj->id); }

// Changes state on this peer only and sends nothing; the Send variants below wrap it. Values that
// should differ from the defaults set here must be written after the call, or they are
// overwritten.
void setObjState(Obj* obj, int state) {
    if (!obj) return;
    switchObjState(obj, state);

    // Counts hits since the last entry into idleState, which clears the count. In co-op the 11th
    // hit grants 60 frames without harm: at frame 500, invulnUntil becomes 560.
    if (obj->hurtState > 0 && state == obj->hurtState) {
        obj->hurtCount += 1;
        if (isMultiPlayer && obj->hurtCount > 10) obj->invulnUntil = frameCount + 60;
    }

    // deathState 0 means the kind has none, so entering state 0 is no death.
    bool deathEntry = obj->deathState > 0 && state == obj->deathState;
    // deathDone lets this block run once per object, however often deathState is entered; with hp
    // left, the entry settles nothing.
    if (deathEntry && !obj->deathDone && obj->hp <= 0) {
        if (obj->spawnerIndex > 0) addCorpse(obj);
        if (obj != player) removeProne(obj);
        obj->deathDone = true;
        // While the boss bar shows, XP is withheld except in survival or for a miniboss. The value
        // is zeroed either way, so it can't be paid later.
        if (!isBossBarShown() || isSurvival || obj->isMiniboss) addXP(obj->xpValue);
        obj->xpValue = 0;
    }

    obj->guarding = false;
    obj->stateFrame = frameCount;
    obj->hitFreeze = 7;
    obj->drawOffsetY = 0;
    obj->element = obj->weaponElement;
    obj->critChance = 0;
    if (obj == player) obj->critChance = float(getCriticalChance());

    obj->poiseDamage = 20;
    obj->knockbackXDealt = 10;
    obj->knockbackYDealt = 14;
    // The clone test comes first, so a clone on either side gets 15 and 6 with no hit freeze.
    // Other enemies and allies get 18 sideways and keep 14 upwards.
    if (obj->cloneIndex >= 1) {
        obj->hitFreeze = 0;
        obj->knockbackXDealt = 15;
        obj->knockbackYDealt = 6;
    } else if (obj->side || obj->isAlly) {
        obj->knockbackXDealt = 18;
    }

    if (deathEntry && obj->isMiniboss) {
        obj->despawnMargin = 200;
        obj->despawnMarginY = 100;
    }

    if (state == obj->idleState) {
        obj->hurtCount = 0;
        removeAttack(obj);
        if (obj->sprite && obj->resetPose) {
            obj->sprite->setScaleX(obj->scale * obj->facing);
            obj->sprite->setScaleY(obj->scale);
            obj->sprite->setAnchorPoint(eng::Vec2(obj->spriteAnchorX, obj->spriteAnchorY));
            obj->sprite->setRotation(0);
        }
    }

    if (obj == player) {
        obj->hitInvuln = 0;
        blockCmdFrameAir = 0;
    }
}

// An unclaimed object is controlled by each peer once it is more than 30 frames old: spawned at
// frame 100, this turns true at 131.
bool isObjController(const Obj* obj) {
    if (!obj) return false;
    if (!obj->controllerID.empty()) return obj->controllerID == myPlayerID;
    return obj->spawnFrame + 30 < frameCount;
}

// The state changes here even when another peer controls the object; only the message depends on
// control.
void setObjStateSend(Obj* obj, int state) {
    if (!obj) return;
    setObjState(obj, state);
    if (obj->replicated && isObjController(obj)) sendAction(obj);
}

// Unlike setObjStateSend, a peer without control changes nothing, not even locally.
void setObjStateOwnerSend(Obj* obj, int state) {
    if (!isObjController(obj)) return;
    setObjState(obj, state);
    sendAction(obj);
}

void setObjStateOverwrite(Obj* obj, int state) {
    if (!obj) return;
    obj->controllerID = myPlayerID;
    setObjState(obj, state);
    sendAction(obj);
}

// One message covers the pair. If the target id finds no object, the grabber still keeps its new
// state but nothing is sent.
void setObjStateGrappleSend(Obj* grabber, int state) {
    if (!grabber) return;
    setObjState(grabber, state);
    Obj* victim = getObj(grabber->targetID);
    if (!victim) return;
    victim->controllerID = myPlayerID;
    victim->targetID = grabber->id;
    victim->grabberID = grabber->id;
    setObjState(victim, OBJSTATE_GRABBED);
    std::string msg = formatText("%s %d %s", getActionMsg(grabber).c_str(), grabber->state, grabber->targetID.c_str());
    eng::log("sendGrapple %s", msg.c_str());
    sendMessage(msg);
}

// What a death settles besides the loot: the tiles it held, its wave, its last words.
static void countAsDead(Obj* obj) {
    obj->hp = 0;
    collapseTilesArmedBy(obj->kind);
    if (obj->spawnerIndex > 0) addCorpse(obj);
    if (!obj->deathText.empty()) {
        showIntroMsg(obj->deathText);
        obj->deathText.clear();
    }
}

// Adds coins to what onObjLost settles, unless the boss bar is up. XP is not paid here but on the
// death entry in setObjState.
void onObjDie(Obj* obj) {
    if (!obj) return;
    obj->hp = 0;
    if (!isBossBarShown()) spawnCoinsObj(obj);
    countAsDead(obj);
}

void onObjLost(Obj* obj) {
    if (obj) countAsDead(obj);
}
