// The object pass: every live object gets its behaviour step, then its sprite, bars
// and label follow it; hit-stops, blinking, deep water and despawning are applied here.
// Then the local player is held inside the view and the collision pass runs.
#include "play/play.h"
#include "behaviours/behaviours.h"
#include "behaviours/body_placement.h"
#include "coop/coop.h"
#include "coop/message_tokens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>
#include <cmath>

// Players counted for the camera focus in this pass.
static int focusCount;

static void countForFocus(const Obj* o) {
    if (isAutoScroll) {
        focusCount += 1;
        camY = int(float(camY) + o->y);
        return;
    }
    if (isCOOP) {
        Obj* host = gameHostID.empty() ? nullptr : getObj(gameHostID);
        bool counts = actionFrame > 120 && frameCount - o->spawnFrame > 120 && o->state != OBJSTATE_DEAD &&
                      o->state != OBJSTATE_REMOTEDEAD && host && std::fabs(o->x - host->x) < cameraWidth + 200 &&
                      std::fabs(o->y - host->y) < cameraHeight + 200;
        if (!counts) return;
    }
    focusCount += 1;
    camX = int(float(camX) + o->x);
    camY = int(float(camY) + o->y);
}

static void placeBarsAndBody(Obj* o) {
    float barY = o->y + o->barHeight + 10;
    if (o->hpBar) o->hpBar->setPosition(o->x - 30, barY);
    if (o->hpBarFill) {
        o->hpBarFill->setPosition(o->x - 30, barY);
        // A zero or broken maximum shows an empty bar rather than a NaN scale.
        float r = o->maxHp > 0 ? o->hp / o->maxHp : 0;
        o->hpBarFill->setScaleX(std::isfinite(r) ? r : 0);
    }
    if (isMultiPlayer && o->label) o->label->setPosition(o->x, o->y + o->barHeight + 30);
    o->sprite->setPosition(o->x, o->y + float(o->drawOffsetY));
}

static void flash(Obj* o) {
    if (o->flashUntil <= 0) return;
    if (o->flashUntil < frameCount) {
        o->sprite->setOpacity(255);
        o->flashUntil = 0;
    } else {
        o->sprite->setOpacity(frameCount % 2 != 0 ? 30 : 180);
    }
}

static void splash(const Obj* o) {
    // Accumulated in single precision, as every peer does: 11 splashes.
    for (float a = -1.0f; a < 1.0f; a += 0.2f) {
        Obj* s = spawnObj("fxsplash.png", int(o->x), int(o->y + 20), KIND_FXSPLASH, a, getNextID());
        s->speed = float(rnd(7) + 7);
        s->sprite->setScale(rndf(1) + 0.5f);
        s->vx = std::sin(a) * s->speed;
        s->vy = std::cos(a) * s->speed;
        setMainZ(s->sprite, 40);
    }
}

static void putBackOnLand(Obj* o) {
    int py = int(cameraY + cameraHeight * 0.8f);
    for (int sx = int(cameraX + 300); float(sx) < cameraX + cameraWidth - 300; sx += 20) {
        int g = getGroundHeight(float(sx), float(py));
        // Its whole body free there too: a low slab across the drop would hold it in rock.
        if (g < py && float(g) > cameraY + 40 && getMap(sx, g - 10) != CELL_DEEPWATER && o->hp > 0 &&
            !getWallChar(sx, py) && bodyFreeAt(sx, py)) {
            o->x = float(sx);
            o->y = float(py);
            o->vx = 0;
            o->vy = -1;
            if (o->state != OBJSTATE_DEAD) setObjState(o, OBJSTATE_FALL);
            break;
        }
    }
    if (isCOOP) findValidPlayerPos(o);
}

static void drownPlayer(Obj* o) {
    int d = int(o->maxHp * 0.1f);
    o->hp -= float(d);
    if (o == player) spawnFXHP(int(o->x), int(o->y + 100), float(d), "miniwaku3.fnt");
    if (o->hp <= 0) {
        o->hp = 0;
        if (isCOOP) {
            setObjState(o, OBJSTATE_DEAD);
            sendAction(o);
        } else {
            setObjState(o, 1);
            o->sprite->setVisible(false);
            if (o == player) isContinue = true;
        }
    }
    if (o->hp > 0) putBackOnLand(o);
}

// A hero's own followers (pets, mounts, the companion, knights, clones) go where the hero goes.
static bool followsAHero(const Obj* o) {
    if (o->cloneIndex > 0) return true;
    if (o->side || o->controllerID.empty()) return false;
    const Obj* owner = getObj(o->controllerID);
    return owner && owner != o && owner->isPlayer;
}

// A body that fell through a gap to the world's bottom row has nothing under it: the ground
// finder answers 0 there, so it would stand or walk beneath the stage for ever, out of
// reach. That fall counts as one into deep water. A miniboss may only be passing on its way
// back into the fight: it is lost once it has lain there for ten seconds. The stage's boss is
// never lost this way: its fight ends only in its death.
static bool fellBelowStage(Obj* o) {
    if (!o->isPlayer && (followsAHero(o) || o->isBoss)) return false;
    if (o->y >= float(CELL_SIZE) || getPlatformFeet(int(o->x), int(o->y))) {
        o->bottomSince = 0;
        return false;
    }
    if (o->isPlayer || !o->isMiniboss) return true;
    if (o->bottomSince == 0) o->bottomSince = frameCount;
    return frameCount - o->bottomSince >= 600;
}

// The stage's boss is never lost from the stage: its fight, and with it the stage, ends
// only in its death, and its body (a corpse too) counts for the clear. Whatever took it
// out of the world sets it back down on its arena's floor.
static void bringBossBack(Obj* o) {
    float x = o->x, y = o->y;
    if (!returnToArena(o)) return;
    eng::log("boss %s kind %d state %d lost at %d,%d", o->id.c_str(), o->kind, o->state, int(x), int(y));
    if (o->hp > 0) setObjStateSend(o, o->idleState);
}

// A foe gone where nobody reaches it counts as dead. In co-op each game's copy of a foe
// the games share goes its own way, so the loss is told by the game that drives the foe:
// it counts it and sends a removal with no health left, on which the others count it too;
// elsewhere the copy just goes, its fate that game's word.
static void loseFoe(Obj* o, bool drowned) {
    bool shared = isMultiPlayer && o->replicated;
    if (shared && !isObjController(o)) {
        if (o->spawnerIndex > 0) noteCopyLetGo(o->id);
        return;
    }
    if (drowned) onObjDie(o);
    else onObjLost(o);
    if (shared) sendMessage(formatText("%s %d", getActionMsg(o).c_str(), int(OBJSTATE_REMOVE)));
}

// Returns false when the object was removed.
static bool deepWater(Obj* o) {
    if (!o->resetPose || o->ignoreWater) return true;
    bool water = getMap(int(o->x), int(o->y)) == CELL_DEEPWATER;
    if (!water && !fellBelowStage(o)) return true;
    if (o->hp <= 0 && o == player) return true;
    // A partner's player is drowned by its own peer, never from here.
    if (o->isPlayer && o != player) return true;
    if (water) splash(o);
    if (o->isPlayer) {
        drownPlayer(o);
        return true;
    }
    if (o->isBoss) {
        bringBossBack(o);
        return true;
    }
    // A corpse already went through its death; the bottom of a pit leaves no loot within reach.
    if (o->hp > 0 && !o->deathDone) loseFoe(o, water);
    if (o->isBoss || o->isMiniboss) updateBossBar();
    removeObj(o);
    return false;
}

// More than a screen below the world's bottom or above its top nothing comes back: a foe
// there counts as dead, with no loot left where nobody could reach it; anything else just
// goes. Players have their own fall below the stage, and the stage's boss is set back.
// Returns false when the object was removed.
static bool outOfWorld(Obj* o) {
    if (o->isPlayer || followsAHero(o)) return true;
    float screen = std::max(cameraHeight, 740.0f);
    if (o->y >= float(borderBottom) - screen && o->y <= float(borderTop) + screen) return true;
    if (o->isBoss) {
        bringBossBack(o);
        return true;
    }
    if (o->side && o->hp > 0) {
        eng::log("foe out of the world: %s kind %d state %d at %d,%d", o->id.c_str(), o->kind, o->state, int(o->x),
                 int(o->y));
        loseFoe(o, false);
        if (o->isBoss || o->isMiniboss) updateBossBar();
    }
    removeObj(o);
    return false;
}

// Returns false when the object was removed.
static bool despawn(Obj* o) {
    float margin = float(o->despawnMargin);
    bool outside = o->x < cameraX - margin || o->x > cameraX + cameraWidth + margin;
    // While a fight holds the view everything past its arena's sides is wall, and a foe out
    // there would sink through it: a spawner's foe goes back to its spawner for later.
    bool shutOut = o->side && o->hp > 0 && !o->isBoss && !o->isMiniboss && o->spawnerIndex >= 1 &&
                   o->spawnerIndex < MAX_SPAWNERS && isOutsideArena(int(o->x));
    if (!(outside || shutOut) || o->linkedObj || o->spawnFrame + 60 >= frameCount) return true;
    // In co-op one peer's view is not the game's: a spawner's foe leaving it stays, or its
    // wave would come back on this peer alone while the others fight it on.
    if (isMultiPlayer && o->hp > 0 && o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS) return true;
    if (o->hp > 0 && o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS) spawner[o->spawnerIndex].count += 1;
    removeObj(o);
    return false;
}

// In co-op, whatever speed a peer's word gave an object, it stays in the range a peer
// may name, so every grid look-up made from its position stays an int. Every peer clamps
// alike; single play keeps its own course.
static void keepInWorldRange(Obj* o) {
    if (!isMultiPlayer) return;
    o->x = std::clamp(o->x, float(kWorldMin), float(kWorldMax));
    o->y = std::clamp(o->y, float(kWorldMin), float(kWorldMax));
}

static void stepObject(Obj* o, int& enemies) {
    if (!o || o->spawnFrame <= 0 || !o->sprite) return;
    o->prevX = o->x;
    o->prevY = o->y;
    if (o->isPlayer) countForFocus(o);
    if (o->blink > 0) {
        o->sprite->setOpacity(uint8_t(int(std::sin(double(frameCount)) * 50 + 150)));
        if (frameCount >= o->invulnUntil) {
            o->sprite->setOpacity(255);
            o->blink = 0;
        }
    }
    bool held = frameCount < o->freezeUntil && o->stateFrame + 2 <= frameCount;
    if (held) {
        o->stateFrame += 1; // the state clock stands still during a hit-stop
    } else {
        if (o->stateFrame < frameCount) {
            doObjState(o, o->state);
            if (!o->sprite) return;
        }
        keepInWorldRange(o);
        placeBarsAndBody(o);
        if (Obj* l = o->linkedObj) {
            o->x += l->x - l->prevX;
            o->y += l->y - l->prevY;
        }
        if (o->side && o->hp > 0) enemies += 1;
        flash(o);
        if (!deepWater(o) || !outOfWorld(o)) return;
    }
    if (!despawn(o)) return;
    if (frameCount < o->freezeUntil) o->sprite->setPosition(o->x + (frameCount % 2 != 0 ? 2.0f : -2.0f), o->y);
}

void doObjectPass() {
    camX = camY = 0;
    focusCount = 0;
    int enemies = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { stepObject(o, enemies); });
    enemyCount = enemies;
    if (focusCount > 0) {
        camX /= focusCount;
        camY /= focusCount;
    }
}

float heldInView(float x) {
    float m = 50;
    if (currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS && bossBorder[currentBossBorder].margin < 1)
        m = -10;
    return intoArena(clampOrdered(x, cameraX + m, cameraX + cameraWidth - m));
}

void doPlayerClampAndCollisions() {
    if (player && player->sprite) {
        player->x = heldInView(player->x);
        if (getWallCrouch(int(player->x), int(player->y)) && isCOOP) findValidPlayerPos(player);
    }
    doAllCol();
}
