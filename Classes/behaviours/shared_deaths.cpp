// Shared deaths, corpses and explosions: the death fall, the corpse, the lying death
// that may rise, the explosion deaths and their puffs.
#include "behaviours/air_moves.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <cmath>

// Runs an object's death one step per call, with c.t counting the steps from 1 and c.s naming the
// running state. goesDownSpent starts it for a body without hp: it settles the death once and
// switches to deathState, and the functions in the table carry on from there. The fall leads to
// corpseState where one is set, the lying death can end in idleState again, and the explosions
// remove the object. Each state function returns false once it has changed the state or removed
// the object, so the step must end there.
static const float PI_F = 3.14159265358979f;

// An empty id, a part that no longer exists and a part without a sprite are skipped, so either of
// the two may be gone.
void setPartsVisible(const Obj* o, bool shown) {
    for (int i = 0; i < 2; ++i)
        if (Obj* part = o->partID[i].empty() ? nullptr : getObj(o->partID[i]))
            if (part->sprite) part->sprite->setVisible(shown);
}

// The first landing of the death fall, and every landing after it.
static bool landDead(Obj* o) {
    // die sets aiStep to 0 on its first step, so the picture, the timer and the player's own
    // ending belong to the first landing; later bounces go straight to the corpseState test.
    if (o->aiStep == 0) {
        showPrefixed(o, "fall1.png");
        o->aiStep = 1;
        o->aiTimer = frameCount + 60;
        if (o == player) {
            if (isCOOP) {
                setObjStateSend(o, OBJSTATE_DEAD);
                return false;
            }
            // goesDownSpent reads isContinue to tell that the local player's death is already
            // settled. The player still goes on to corpseState below if it has one.
            isContinue = true;
        }
    }
    if (o->corpseState) {
        setObjStateSend(o, o->corpseState);
        return false;
    }
    return true;
}

static bool die(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->hp = 0;
        o->linkedObj = nullptr;
        if (o == player) blockCmdFrame = 0;
        removeAttack(o);
        if (!o->silentDeath) {
            if (o->skin >= 1) {
                playSound(formatText("char%ddeath.mp3", o->kind));
            } else {
                playPrefixed(o, "death.mp3");
                playPrefixed(o, "death%d.mp3", rndObj(o, 2));
            }
        }
        o->poise = o->maxPoise;
        // Thrown backwards, against its facing: with facing 1 and a draw of 4 both times, vx is
        // -14 and vy is 18.
        o->vx = o->facing * float(-10 - rndObj(o, 10));
        o->vy = float(rndObj(o, 10) + 14);
        setAnchor(o, 0.5f, 0.33f);
        o->aiStep = 0;
        showPrefixed(o, "fall0.png");
        if (Obj* mount = getObj(o->id + "dog")) {
            mount->targetID.clear();
            mount->freezeUntil = o->freezeUntil;
        }
        // These parts are the chain and fist that swingChainAndFist makes visible; nothing in this
        // state moves them, so they would hang in the air.
        if (o->kind == 1930) setPartsVisible(o, false);
    }
    o->invulnUntil = frameCount + 10;
    o->x += o->vx;
    // In these stages an ordinary enemy skips the platform tests and so never reaches landDead:
    // this state does not turn it into a corpse.
    bool fliesOff = (currentStageID == 3 || currentStageID == 5 || currentStageID == 13) && o != player && !o->isBoss;
    if (fliesOff) {
        o->x += o->vx;
        o->y += o->vy;
    } else {
        // The sideways step is tested and undone before the vertical one is made, so a platform
        // met from the side is not taken for a landing.
        if (getPlatform(int(o->x), int(o->y))) o->x -= o->vx;
        o->y += o->vy;
        if (getPlatform(int(o->x), int(o->y))) {
            o->y -= o->vy;
            // A small bounce: a fall at vy -10 comes back up at 3, with half the sideways speed.
            o->vy *= -0.3f;
            o->vx *= 0.5f;
            if (!landDead(o)) return false;
        } else if ((fellOutOfWorld(o) || (o->aiStep == 0 && airMoveOverdue(c.t))) && (o == player || o->corpseState)) {
            // Below the world, or after the longest fall, nothing is left to land on: end
            // as a landing would.
            if (!landDead(o)) return false;
        }
    }
    if (o->vy > -18) o->vy -= 1.3f;
    o->vx *= 0.92f;
    return true;
}

static bool corpse(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o->kind == 1674) {
            removeObj(o);
            return false;
        }
        setMainZ(o->sprite, 16);
    }
    // The first coin comes at step 63, the first multiple of 3 from 61 on, and then one every
    // third step while coins is above 0.
    if (o->isBoss && c.t >= 61 && c.t % 3 == 0 && o->coins > 0) spawnCoinObj(o, float(int(o->x)), float(int(o->y)));
    return true;
}

static bool dieAndRise(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) playPrefixed(o, "death.mp3");
    o->y = float(getGroundHeight(o->x, o->y + 50));
    o->invulnUntil = frameCount + 10;
    // Eight steps a picture: die7 is reached at step 56 and held until step 240.
    int f = c.t / 8;
    if (c.t > 240) {
        if (o->kind == 1815) {
            setObjState(o, OBJSTATE_CORPSE);
            return false;
        }
        // The same pictures run backwards, from die7 at step 241 to die0 at step 296.
        f = 7 - (c.t - 240) / 8;
    }
    f = f < 0 ? 0 : (f > 7 ? 7 : f);
    showPrefixed(o, "die%d.png", f);
    if (c.t >= 301) {
        eng::Size size = o->sprite->getContentSize();
        int w = int(size.width * 0.4f * o->scale), h = int(size.height * 0.4f * o->scale);
        // Back on its feet, it needs a box that can be hit again, sized from the picture now
        // shown: 40 percent of its width and height, times scale.
        o->proneIndex = addProne(o, 0, h, w, h);
        o->hp = o->maxHp * 0.6f;
        return backToIdle(o);
    }
    return true;
}

struct ExplosionKind {
    int state;
    float k;     // puff spread, share of the body's size
    float sink;  // per step
    // When false, a puff appears on even steps only.
    bool everyStep;
};
// explode looks its row up by state and falls back to the first row, so a new explosion state
// needs a row here as well as in entries.
static const ExplosionKind explosions[] = {
    {OBJSTATE_EXPLODE_SHORT, 0.3f, 2, true},
    {OBJSTATE_EXPLODE_DEATH, 0.4f, 1, false},
    {OBJSTATE_EXPLODE_LONG, 0.4f, 2, true},
};

// Fades by 10 a step after `after`; true once removed.
static bool fadeOut(Obj* o, int t, int after) {
    // From full opacity, 255, the 23rd fading step leaves 25 and the 24th would leave 15, which is
    // under 20, so the object is removed then.
    if (t <= after) return false;
    int op = int(o->sprite->getOpacity()) - 10;
    if (op < 20) {
        removeObj(o);
        return true;
    }
    o->sprite->setOpacity(uint8_t(op));
    return false;
}

static bool explode(BehaviourCall& c) {
    Obj* o = c.obj;
    const ExplosionKind* e = &explosions[0];
    for (const ExplosionKind& k : explosions)
        if (k.state == c.s) e = &k;
    if (c.t == 1) {
        removeAttack(o);
        o->angle = o->sprite->getRotation() / 180 * PI_F;
        if (c.s == OBJSTATE_EXPLODE_DEATH && !o->prefix.empty()) playPrefixed(o, "death.mp3");
    }
    // The shake adds 5 for two steps and takes 5 for two, so it cancels out every four steps and
    // only sink moves the body down for good.
    o->y += c.t % 4 < 2 ? 5 : -5;
    o->y -= e->sink;
    o->angle += 0.0005f;
    setRotation(o, o->angle * 180 / PI_F);
    eng::Size size = o->sprite->getContentSize();
    int w = int(size.width * e->k * o->scale), h = int(size.height * e->k * o->scale);
    // Both draws every step, so the cursor moves the same on every peer.
    int px = int(o->x - float(w) + float(rndObj(o, 2 * w)));
    int py = int(o->y - float(h) + float(rndObj(o, 2 * h)));
    if (e->everyStep || c.t % 2 == 0) {
        Obj* puff = spawnObj("fxboom4_0.png", px, py, KIND_BOOM, 0, getNextID());
        if (c.s == OBJSTATE_EXPLODE_DEATH) setMainZ(puff->sprite, 41);
    }
    if (c.s == OBJSTATE_EXPLODE_DEATH && o->isBoss && c.t >= 61 && c.t % 3 == 0 && o->coins > 0) {
        // Keeps the coin at least 300 above cameraY, even when the body has sunk lower: with y
        // 100, scale 1 and cameraY 0 it appears at 300, not 200.
        int cy = std::max(int(o->y + o->scale * 100), int(cameraY + 300));
        spawnCoinObj(o, float(int(o->x)), float(cy));
    }
    if (c.s == OBJSTATE_EXPLODE_SHORT && c.t >= 6) {
        removeObj(o);
        return false;
    }
    // The short explosion never uses this value: it removes itself at step 6 and is left out of
    // the fade below.
    int after = c.s == OBJSTATE_EXPLODE_LONG ? 120 : (o->isBoss ? 420 : 300);
    if (c.s != OBJSTATE_EXPLODE_SHORT && fadeOut(o, c.t, after)) return false;
    return true;
}

static bool boom(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        setRotation(o, float(rndObj(o, 360)));
        if (blockBoomSoundFrame < frameCount) playSound("boom1.mp3");
        // Set by silent puffs too, so a steady stream of puffs keeps pushing the block ahead and
        // only its first one is heard.
        blockBoomSoundFrame = frameCount + 5;
    }
    int f = c.t / 3;
    if (f >= 8) {
        removeObj(o);
        return false;
    }
    setTexture(o->sprite, formatText("fxboom4_%d.png", f));
    return true;
}

// States a spent body may be in on its way down: its own death and corpse, the shared
// deaths, the co-op ghost and the hidden watcher (drowned, or watching the bosses' fight).
static bool onDeathPath(const Obj* o) {
    int s = o->state;
    if (s == o->deathState || (o->corpseState && s == o->corpseState)) return true;
    switch (s) {
    case OBJSTATE_DIE:
    case OBJSTATE_CORPSE:
    case OBJSTATE_DIE2:
    case OBJSTATE_EXPLODE_SHORT:
    case OBJSTATE_EXPLODE_DEATH:
    case OBJSTATE_EXPLODE_LONG:
    case OBJSTATE_DEAD:
    case 1: return true;
    default: return false;
    }
}

// Returns true only when it has just sent the object into deathState. Clones, and objects without
// a maxHp or a deathState, are never taken down here.
bool goesDownSpent(Obj* o) {
    if (o->hp > 0 || o->maxHp <= 0 || o->deathState <= 0 || o->cloneIndex >= 1) return false;
    // A partner's player dies on its own peer; a body already dead stays in what followed.
    if (o->isPlayer && o != player) return false;
    // In co-op another peer's object dies as its peer says.
    if (isMultiPlayer && o != player && !isObjController(o)) return false;
    // The player's death is marked by isContinue or gameOverFrame, any other object's by
    // deathDone; without this test onObjDie would run again for a death already settled.
    if (o == player ? isContinue || gameOverFrame > 0 : o->deathDone) return false;
    if (onDeathPath(o)) return false;
    eng::log("spent %s in state %d goes down", o->id.c_str(), o->state);
    onObjDie(o);
    if (o != player) removeProne(o);
    // The interrupted state may have left the sprite tilted or in mid-spin.
    if (o->sprite) o->sprite->setRotation(0);
    setObjStateSend(o, o->deathState);
    if (o->isBoss || o->isMiniboss) updateBossBar();
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_DIE, die},
    {OBJSTATE_CORPSE, corpse},
    {OBJSTATE_DIE2, dieAndRise},
    {OBJSTATE_EXPLODE_SHORT, explode},
    {OBJSTATE_EXPLODE_DEATH, explode},
    {OBJSTATE_EXPLODE_LONG, explode},
    {OBJSTATE_BOOM, boom},
};

const BehaviourFamily sharedDeathStates = {"shared deaths", entries, sizeof entries / sizeof entries[0]};
