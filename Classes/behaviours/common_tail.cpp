// The common tail of every behaviour step: shadow clones replay the player's trail,
// the local player is hurt by hazard cells and fires its charge attack, and the black
// barker's minions take their stations.
#include "behaviours/behaviours.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <algorithm>
#include <cmath>

// Returns false when the clone was removed.
static bool shadowClone(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->spawnFrame + 1200 < frameCount) {
        removeObj(o);
        return false;
    }
    // An empty prefix marks a clone not yet dressed. The copy is made once, and is tried again on
    // later steps while there is no player. The kind becomes the player's own, so from here on
    // cloneIndex is what tells a clone apart.
    if (o->prefix.empty() && player) {
        o->unblockable = true;
        o->idleState = KIND_SHADOWCLONE;
        o->prefix = player->prefix;
        o->kind = player->kind;
        o->height = player->height;
        setWeapon(o, player->weaponKey);
        // Each further clone is 0.2 smaller, down to 0.7: with a player at 1.0 the first is 0.8
        // and the second already 0.7.
        o->scale = std::max(player->scale - 0.2f * float(o->cloneIndex), 0.7f);
        o->spriteAnchorX = player->spriteAnchorX;
        o->spriteAnchorY = player->spriteAnchorY;
        o->baseDamage = player->baseDamage * 0.1f;
        o->damage = o->baseDamage;
    }
    o->sprite->setOpacity(150);
    if (c.s == OBJSTATE_STAND || c.s == OBJSTATE_CROUCH || c.s == 203 || c.s == OBJSTATE_CLIMB) {
        // The picture follows the position, one per 15 units, so a clone that does not move
        // sideways does not step.
        int n = ringIndex(int(o->x / 15 + 2000), 8);
        o->sprite = setTextureFull2(o->sprite, formatText("%swalk%d.png", o->prefix.c_str(), n));
    }
    // Clone 1 replays the trail 8 entries back, clone 2 12 back. The position is overwritten from
    // it, whatever the clone's own state did this step.
    int i = ringIndex(currentTrailID - 4 * (o->cloneIndex + 1), TRAIL_LEN);
    int j = ringIndex(i - 1, TRAIL_LEN);
    o->x = trailX[i];
    o->y = trailY[i];
    o->facing = float(trailScaleX[i]);
    o->sprite->setScaleX(o->scale * o->facing);
    o->sprite->setScaleY(o->scale);
    o->sprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    // Sent only where two neighbouring entries differ, so a lasting state is not started over on
    // every step.
    if (trailState[i] != trailState[j]) setObjStateSend(o, trailState[i]);
    return true;
}

// Returns false when a hazard hit the player.
static bool hazardCells(Obj* o) {
    int head = getMap(int(o->x), int(o->y + float(o->height)));
    int feet = getMap(int(o->x), int(o->y));
    bool hazard = head == CELL_HAZARD || feet == CELL_HAZARD;
    // Frame invulnUntil itself still protects, and hazards stop hurting once the stage is cleared.
    if (!(o->invulnUntil < frameCount) || !hazard || stageClearFrame >= 1) return true;
    int d = int(aiDamageRatio * 20);
    o->hp -= float(d);
    spawnFXHP(int(o->x), int(o->y + 100), float(d), "miniwaku3.fnt");
    if (o->hp <= 0) {
        o->hp = 0;
        setObjStateSend(o, o->deathState);
        return false;
    }
    // Standing on in a hazard costs one hit per 121 frames, not one per step.
    o->invulnUntil = o->flashUntil = frameCount + 120;
    setObjStateSend(o, o->hurtState);
    return false;
}

// Release states of the charge attack by character 1..7.
static const int chargeReleaseState[8] = {0, 225, 1614, 1620, 1624, 1627, 225, 1636};

// Returns false when the charge was released.
static bool chargeAttack(Obj* o) {
    bool aHeld = pressingButton(btnA);
    // The charge appears once A has been held longer than chargeSpeedA since touchFrameA, and only
    // while no other charge exists.
    if (myLevel >= 5 && !objCharge && float(frameCount) > float(touchFrameA) + chargeSpeedA && aHeld &&
        o->state != OBJSTATE_CROUCH && o->state != o->attackState + 1) {
        playSound("char3skill0.mp3");
        objCharge = spawnObj("fxcharge2_0.png", int(o->x - 20 * o->facing), int(o->y + 60), KIND_FXCHARGE2, 0,
                             getNextID());
        objCharge->linkedObj = o;
    }
    bool crawling = o->state == OBJSTATE_CROUCH && std::fabs(o->vx) >= 2;
    // Letting go of A releases the charge only while blockCmdFrame lies ahead; otherwise, or
    // during a crawl, it stays for a later step.
    if (!objCharge || aHeld || crawling || !(frameCount < blockCmdFrame)) return true;
    removeObj(objCharge);
    blockCmdFrame = 0;
    // The range test guards the table index. Other kinds get 0, which changes no state, though the
    // charge is still spent and the action sent.
    int release = o->kind >= 1 && o->kind <= 7 ? chargeReleaseState[o->kind] : 0;
    if (release) setObjStateSend(o, release);
    sendAction(o);
    return false;
}

// Tom (1411) and Dick (1412) keep a station beside the black barker.
static void minionStation(Obj* o, int s) {
    Obj* boss = o->linkedObj;
    if (!boss) return;
    int bt = frameCount - boss->stateFrame;
    int w = warningUnit();
    bool dick = s == 1412;
    float sx = dick ? -20.0f : 60.0f, sy = 120;
    switch (boss->state) {
    case 1446: sy = 50; break;
    case 1447: sy = 90; break;
    case 1445:
        // For the first w frames of this state both hang back, Tom at -40, 150 and Dick at -80,
        // 100; then they return to their usual sides at height 70.
        if (bt < w) {
            sx = dick ? -80.0f : -40.0f;
            sy = dick ? 100.0f : 150.0f;
        } else {
            sy = 70;
        }
        break;
    case 212: sy = 100; break;
    default: break;
    }
    // Only the wanted offset is stored, scaled by the minion's own size; nothing here moves it.
    o->stationX = int(sx * o->scale);
    o->stationY = int(sy * o->scale);
    if (boss->hp <= 0) {
        // Dropping the link makes the next call return at the top, so the death is sent just once.
        o->linkedObj = nullptr;
        o->hp = 0;
        setObjStateSend(o, o->deathState);
    }
}

// Each helper returns false when it removed the object or changed its state, and the rest of the
// tail is then skipped. A hazard hit therefore also keeps a charge from being released on the same
// step.
void runCommonTail(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->cloneIndex >= 1 && !shadowClone(c)) return;
    if (o == player && o->hp > 0) {
        if (!hazardCells(o)) return;
        if (!chargeAttack(o)) return;
    }
    if (c.s == 1411 || c.s == 1412) minionStation(o, c.s);
}
