// Buldur: a brute boss who swings a spiked fist on a chain around himself while he
// walks, keeps a bat hunter at his side, and punches, leaps and dives across the arena.
// The chain and the fist are objects of their own, placed by his brain every step and
// hidden while he attacks (the fist's box still lives out its time).
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <cmath>

namespace {

enum {
    KIND_BOSSBULDUR = 1930,
    KIND_ENEMYHUNTER = 1915,
    STATE_PUNCH = 1932,
    STATE_DIVE = 1933,
    STATE_LEAP = 1936,
    HUNTER_EVERY = 420,
};

const BrainRule rules[] = {
    {1, 0, 350, 200, 0, 13, STATE_PUNCH},
    {1, 0, 900, 300, 0, 3, STATE_DIVE},
    {1, 0, 900, 500, 0, 2, STATE_LEAP},
};
const MissileDodge dodge = {5, {}, 0, STATE_LEAP};

// Every peer makes the same hunter under the same id; a new one replaces the old.
void summonHunter(Obj* o) {
    o->nextActionFrame = frameCount + HUNTER_EVERY;
    std::string id = o->id + "bat";
    removeById(id);
    float angle = rndfObj(o, 1) - 0.5f;
    Obj* h = doSpawnEnemy("enemyhunterwalk0.png", "enemyhunter", KIND_ENEMYHUNTER, int(o->x),
                          int(o->y + o->scale * 150), o->scale, angle, id, o->side);
    if (!h) return;
    setEnemy(h);
    if (!h->sprite) return;
    setMainZ(h->sprite, 20);
    h->damage = o->baseDamage * 0.6f;
    h->baseDamage = h->damage;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t % 60 == 1)
        if (Obj* fist = o->partID[1].empty() ? nullptr : getObj(o->partID[1])) fist->damage = o->baseDamage * 0.6f;
    swingChainAndFist(o, c.t, 80, 0.07f, -0.05f);
    if (o->nextActionFrame < frameCount) summonHunter(o);
    if (tg) o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 50 == 1) {
        if (o->sprite) o->sprite->setVisible(true);
        if (tg) o->destX = tg->x - o->facing * float(rndObj(o, 600) + 180);
        mirrorFacing(o);
    }
    walkToDest(o);
    mirrorFacing(o);
    showWalkFrame(o);
    if (tg && (std::fabs(o->y - tg->y) > 500 || std::fabs(o->x - tg->x) > cameraWidth)) return false;
    if (dodgeMissileNear(o, c.t, dodge, 800, 50, true)) return false;
    if (const BrainRule* r = pickRule(o, c.t, tg, rules)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    return true;
}

// The wind-up shiver of the punch and the dive.
void shiver(Obj* o, int t, int wu) {
    if (t < wu) setRotation(o, t % 4 < 2 ? -2.0f : 2.0f);
}

// ---- 1932: punch ----

bool punch(BehaviourCall& c) {
    Obj* o = c.obj;
    int wu = int(aiWarningRatio * 30);
    setPartsVisible(o, false);
    shiver(o, c.t, wu);
    if (c.t == 1) {
        playPrefixed(o, "attack%d.mp3", rndObj(o, 2));
        o->invulnUntil = frameCount + wu + 10;
        showPrefixed(o, "attack0.png");
    }
    if (c.t == wu) showPrefixed(o, "attack1.png");
    if (c.t == wu + 5) showPrefixed(o, "attack2.png");
    if (c.t == wu + 10) {
        showPrefixed(o, "attack3.png");
        playSound("swoosh1.mp3");
        addScaledBox(o, 80, 60, 80, 60, 0);
        o->poiseDamage = 100;
    }
    if (c.t == wu + 20) return backToIdle(o);
    return true;
}

// ---- 1936: leap ----

bool leap(BehaviourCall& c) {
    Obj* o = c.obj;
    setPartsVisible(o, false);
    int bound = rndObj(o, 40) + 30; // drawn anew every step
    if (c.t == 1) {
        o->invulnUntil = frameCount + 10;
        showPrefixed(o, "jump.png");
        o->vy = 6;
    }
    if (c.t < 7) o->vy += 2; // a fast rise, then a slow sink
    else if (o->vy > -5) o->vy -= 1;
    o->y += o->vy;
    if (c.t > bound) {
        setObjStateSend(o, STATE_DIVE);
        return false;
    }
    return true;
}

// ---- 1933: dive ----

bool fallNow(Obj* o) {
    setObjStateSend(o, OBJSTATE_FALL);
    return false;
}

bool dive(BehaviourCall& c) {
    Obj* o = c.obj;
    int wu = int(aiWarningRatio * 15);
    setPartsVisible(o, false);
    o->hitFreeze = 15;
    shiver(o, c.t, wu);
    if (c.t == 1) {
        playPrefixed(o, "charge.mp3");
        setAnchor(o, 0.7f, 0.3f);
        o->invulnUntil = frameCount + wu + 7;
        showPrefixed(o, "charge0.png");
        o->vx = o->facing * 20;
        o->vy = 0;
    }
    if (c.t == wu) showPrefixed(o, "charge1.png");
    if (c.t == wu + 5) {
        showPrefixed(o, "charge2.png");
        playSound("swoosh1.mp3");
        addScaledBox(o, 40, 20, 60, 40, 30);
        o->poiseDamage = 100;
    }
    if (c.t > wu) {
        o->x += o->vx;
        o->y = snapGround(o->x, o->y); // follows the ground within reach, else keeps its height
        if (getWallChar(int(o->x), int(o->y))) {
            o->x = o->prevX;
            return fallNow(o);
        }
    }
    if (c.t == wu + 40) return fallNow(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSBULDUR, brain},
    {STATE_PUNCH, punch},
    {STATE_LEAP, leap},
    {STATE_DIVE, dive},
};

} // namespace

const BehaviourFamily buldurStates = {"Buldur", entries, sizeof entries / sizeof entries[0]};
