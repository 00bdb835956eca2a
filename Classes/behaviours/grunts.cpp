// Grunts, the archer and its axe, the barrel chucker and its barrels, and the breaking
// of barrels and thrown props: the first enemies of the pub.
#include "behaviours/grunts.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "stages/stage_state.h"
#include <cmath>

namespace {

enum {
    STATE_ZURL_THROW = 1164,
    STATE_AXE = 1165,
    STATE_ROWARIO_THROW = 1161,
    STATE_BREAK = 1163,
    KIND_APPLE = 2040,
    KIND_THROWNPROP = 2022,
};

// ---- grunt ----

bool gruntBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    // Grunts left over from the screen's first moments are not part of the stage.
    if (c.t == 1 && actionFrame < 60) {
        removeObj(o);
        return false;
    }
    carriedWalk(o);
    showWalkFrame(o);
    Obj* tg = c.target;
    if (tg && std::fabs(o->x - tg->x) < 150 && std::fabs(o->y - tg->y) < 100) {
        faceToward(o, tg);
        setObjStateOwnerSend(o, OBJSTATE_GENERICATTACK);
    }
    return true;
}

// ---- archer and barrel chucker: a short patrol after each return to the brain ----

void patrolBrainStep(BehaviourCall& c) {
    Obj* o = c.obj;
    faceToward(o, c.target);
    if (c.t < 30) patrolStep(o);
    mirrorFacing(o);
    showWalkFrame(o);
}

// Left, still or right for this visit.
void rollPatrol(Obj* o) { o->vx = o->walkSpeed * float(rndObj(o, 3) - 1); }

bool zurlBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        rollPatrol(o);
    }
    patrolBrainStep(c);
    if (o->nextActionFrame < frameCount) {
        o->nextActionFrame = frameCount + 300;
        setObjStateOwnerSend(o, STATE_ZURL_THROW);
    }
    return true;
}

// A throw: the wind-up picture at once, the swing at w, the release at w + 5 and back
// to the brain at `end`.
bool throwTimeline(BehaviourCall& c, int w, int end, void (*release)(Obj*)) {
    Obj* o = c.obj;
    if (c.t == 1) showPrefixed(o, "chuck0.png");
    if (c.t == w) showPrefixed(o, "chuck1.png");
    if (c.t == w + 5) {
        showPrefixed(o, "chuck2.png");
        release(o);
    }
    if (c.t == end) return backToIdle(o);
    return true;
}

void throwAxe(Obj* o) {
    Obj* axe = spawnObj("enemyzurlaxe.png", int(o->x + o->facing * 50), int(o->y + o->scale * 75), STATE_AXE, 0,
                        getNextID());
    axe->sprite->setScale(0.8f);
    axe->facing = o->facing;
    axe->side = o->side;
}

bool zurlThrow(BehaviourCall& c) {
    int w = warningUnit();
    return throwTimeline(c, w, w + 80, throwAxe);
}

// A boomerang: out, a slow turn while it sinks, and back past the thrower.
bool axeFlight(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t >= 201) {
        removeObj(o);
        return false;
    }
    if (c.t == 1) o->vx = o->facing * 9;
    if (c.t % 120 == 1) addAttackUntil(o, 0, 0, 20, 20, frameCount + 119);
    o->x += o->vx;
    setRotation(o, o->sprite->getRotation() + o->facing * 30);
    if (c.t >= 71 && std::fabs(o->vx) <= 9) o->vx -= 0.5f * o->facing;
    if (c.t >= 71 && c.t < 110) o->y -= 3.5f;
    return true;
}

bool rowarioBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->aiTimer = rndObj(o, 60) + 60;
        rollPatrol(o);
    }
    patrolBrainStep(c);
    if (c.t > o->aiTimer) setObjStateOwnerSend(o, STATE_ROWARIO_THROW);
    return true;
}

void throwBarrel(Obj* o) {
    o->aiStep += 1;
    // Named after the thrower and its count, the same on every peer.
    Obj* b = spawnObj("enemyrowariobarrel.png", int(o->x + o->facing * 50), int(o->y + 100), KIND_ENEMYROWARIOBARREL,
                      0, formatText("%s_%d", o->id.c_str(), o->aiStep));
    b->hurtState = 0;
    b->facing = o->facing;
    b->side = o->side;
}

bool rowarioThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showIntroMsg("ROWARIO the barrel chucker");
        playSound(rndObj(o, 100) < 50 ? "enemyrowariochuck0.mp3" : "enemyrowariochuck1.mp3");
    }
    int w = int(aiWarningRatio * 10);
    return throwTimeline(c, w, w + 30, throwBarrel);
}

// ---- barrels ----

bool barrelRoll(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->vx = o->facing * 6;
        o->vy = -5;
        o->scale = 2;
        o->sprite->setScale(2);
        addAttack(o, 0, 10, 20, 10);
        // Only the first stage's easiest game lets a barrel be smashed.
        removeProne(o);
        o->proneIndex = 0;
        if (currentStageID == 1 && difficulty == DIFF_NORMAL) o->proneIndex = addProne(o, 0, 0, 50, 60);
        o->deathState = STATE_BREAK;
    }
    o->x += o->vx;
    setRotation(o, o->sprite->getRotation() + o->vx);
    if (getWall(int(o->x), int(o->y))) {
        o->x -= o->vx;
        o->vx = -o->vx;
    }
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) {
        if (getWall(int(o->x), int(o->y - 30))) {
            o->y -= o->vy;
            o->vy = 12;
        } else {
            o->y -= 30; // a layer thinner than 30 does not hold it
        }
    }
    if (o->vy > -6) o->vy -= 0.7f;
    if (c.t >= 301 && (o->x < cameraX - 200 || o->x > cameraX + cameraWidth + 200)) {
        removeObj(o);
        return false;
    }
    return true;
}

} // namespace

void spawnWoodDebris(Obj* o, int kinds) {
    static const char* const pieces[3] = {"fxwood1.png", "fxwood2.png", "fxwood3.png"};
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < kinds && k < 3; ++k) {
            const char* piece = pieces[k];
            // Drawn in this order on every peer: x, y, angle.
            int dx = rndObj(o, 100);
            int dy = rndObj(o, 100);
            float a = rndfObj(o, twoPI);
            spawnObj(piece, int(o->x - 50 + float(dx)), int(o->y - 50 + float(dy)), KIND_FXWOOD, a, getNextID());
        }
}

namespace {

bool breakApart(BehaviourCall& c) {
    Obj* o = c.obj;
    playSound("barrel.mp3");
    spawnWoodDebris(o);
    if (o->kind == KIND_THROWNPROP && rndObj(o, 100) < 13) {
        Obj* apple = spawnObj("loot_apple.png", int(o->x), int(o->y), KIND_APPLE, 0, getNextID());
        apple->scale = 1.5f;
        apple->sprite->setScale(1.5f);
        setAnchor(apple, 0.5f, 0.1f);
    }
    removeObj(o);
    return false;
}

const StateEntry entries[] = {
    {KIND_ENEMYTOOK, gruntBrain},
    {KIND_ENEMYZURL, zurlBrain},
    {STATE_ZURL_THROW, zurlThrow},
    {STATE_AXE, axeFlight},
    {KIND_ENEMYROWARIO, rowarioBrain},
    {STATE_ROWARIO_THROW, rowarioThrow},
    {KIND_ENEMYROWARIOBARREL, barrelRoll},
    {STATE_BREAK, breakApart},
};

} // namespace

const BehaviourFamily gruntStates = {"grunts", entries, sizeof entries / sizeof entries[0]};
