// The bone brutes, Mack the knife man who also leaps off the ship, the bowman and his
// volleys, and the pawn that marches in, slashes, shoots and jumps.
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    KIND_ENEMYBLOODCAGE = 1522,
    KIND_ENEMYZAMBARBONE = 1815,
    KIND_ENEMYMACK = 1569,
    STATE_MACK_RIDE = 1571,
    STATE_HOP = 1572,
    KIND_ENEMYBOLLERKS = 1575,
    STATE_BOLLERKS_VOLLEY = 1576,
    KIND_ENEMYPAWN = 1875,
    STATE_PAWN_ARROW = 1876,
    STATE_PAWN_SLASH = 1877,
    STATE_PAWN_MARCH = 1878,
};

// The pawn turns back right when left of this share of the view.
const float PAWN_LEFT_BOUND = 0.1f;

bool farFrom(const Obj* o, const Obj* tg, float rx, float ry) {
    return std::fabs(tg->x - o->x) > rx || std::fabs(tg->y - o->y) > ry;
}

// Walking decisions of brutes and pawns: ready to block and be hurt, then a direction.
void decideWalk(Obj* o, float leftBound, float rightBound) {
    o->guarding = true;
    o->hurtState = OBJSTATE_HURT;
    rollWalkDirection(o, leftBound, rightBound);
}

// ---- brutes ----

const BrainRule bruteRules[] = {
    {1, 0, 280, 100, 0, 20, OBJSTATE_GENERICATTACK2},
    {3, 0, 500, 0, 0, 20, OBJSTATE_CRAWL},
    {2, 0, 500, 0, 0, 12, OBJSTATE_LUNGE},
};

bool bruteBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    faceToward(o, tg);
    if (c.t % 30 == 1) decideWalk(o, cameraX, cameraX + cameraWidth);
    if (farFrom(o, tg, 1600, 300)) return false;
    if (c.t % 70 < 40) o->x += o->vx;
    float g = float(getGroundHeight(o->x, o->y + 200));
    // A wall, or a drop of 300 or more: back the way it came.
    if (g >= o->y + 200 || g <= o->y - 300) {
        o->x = o->prevX;
        o->vx = -o->vx;
        g = float(getGroundHeight(o->x, o->y + 200));
    }
    if (g < o->y + 200) o->y = g;
    mirrorFacing(o);
    if (const BrainRule* r = pickRule(o, c.t, tg, bruteRules)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    return true;
}

// ---- knife man ----

bool mackBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    carriedWalk(o);
    showWalkFrame(o);
    // He stabs the way he is walking.
    if (tg && std::fabs(tg->x - o->x) < 150 && std::fabs(tg->y - o->y) < 100) {
        setObjStateSend(o, OBJSTATE_GENERICATTACK);
        return false;
    }
    return true;
}

bool mackRide(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->ignoreWater = true;
    o->invulnUntil = frameCount + 5;
    o->x += o->vx + cameraVelX;
    if (tg && std::fabs(tg->x - (o->x + o->facing * 200)) < 50) {
        setMainZ(o->sprite, 20);
        setObjStateSend(o, STATE_HOP);
        o->vx = o->facing * float(rndObj(o, 5) + 5) + cameraVelX;
        bool above = o->y > tg->y;
        o->vy = above ? 18.0f : 24.0f;
        // From above it comes down spinning, on the hop's clock and without a message.
        if (above) o->state = OBJSTATE_FLIPJUMP;
        return false;
    }
    return true;
}

// ---- bowman ----

bool bollerksBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) o->vx = o->walkSpeed * float(rndObj(o, 3) - 1);
    faceToward(o, c.target);
    if (c.t < 20) patrolStep(o);
    mirrorFacing(o);
    showWalkFrame(o);
    if (o->nextActionFrame < frameCount) {
        setObjStateOwnerSend(o, STATE_BOLLERKS_VOLLEY);
        // Volleys follow each other until one starts well after the cooldown ran out.
        if (o->nextActionFrame + 60 < frameCount) o->nextActionFrame = frameCount + 120;
        return false;
    }
    return true;
}

// Bow drawn at once, then at w, w + 3, w + 6; every shot shows the loosed picture.
void drawBow(Obj* o, int t, int w, const char* pictures) {
    if (t == 1) showPrefixed(o, pictures, 0);
    if (t == w) showPrefixed(o, pictures, 1);
    if (t == w + 3) showPrefixed(o, pictures, 2);
    if (t == w + 6) showPrefixed(o, pictures, 3);
}

bool bollerksVolley(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 5);
    drawBow(o, c.t, w, "arrow%d.png");
    if (c.t == w + 9 || c.t == w + 13) {
        showPrefixed(o, "arrow4.png");
        shootArrow(o, float(aiBulletSpeed + 15), c.t == w + 13 ? 10.0f : 0.0f);
    }
    if (c.t == w + 30) return backToIdle(o);
    return true;
}

// ---- pawn ----

bool pawnMarch(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1 || c.t == 60) {
        if (o->sprite) o->sprite->setVisible(true);
        playSound("marching.mp3");
    }
    o->invulnUntil = frameCount + 5;
    o->x += o->facing * 2;
    o->x += cameraVelX * 0.5f;
    float g = float(getGroundHeight(o->x, o->y + 60));
    if (std::fabs(g - o->y) < 300) o->y = g;
    showPrefixed(o, o->kind == KIND_ENEMYPAWN ? "intro%d.png" : "walk%d.png", (c.t / 15) % 8);
    if (c.t >= 121) return backToIdle(o);
    return true;
}

const BrainRule pawnRules[] = {
    {1, 0, 700, 100, 0, 4, STATE_PAWN_ARROW},
    {1, 0, 280, 100, 0, 15, STATE_PAWN_SLASH},
    {0, 10, 0, 200, 300, 3, OBJSTATE_FLIPJUMP},
};

bool pawnBrain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    faceToward(o, tg);
    if (c.t % 100 == 1) {
        decideWalk(o, cameraX + cameraWidth * PAWN_LEFT_BOUND, cameraX + cameraWidth * 0.7f);
        setMainZ(o->sprite, 20);
    }
    mirrorFacing(o);
    showWalkFrame(o);
    // Nothing below reads a missing or beaten target.
    if (targetGone(tg) || farFrom(o, tg, 900, 300)) return false;
    o->x += cameraVelX * 0.7f;
    if (c.t % 100 < 50) o->x += o->vx;
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g >= o->y + 200) o->x = o->prevX;
    if (g < o->y + 200) o->y = g;
    if (const BrainRule* r = pickRule(o, c.t, tg, pawnRules)) {
        setObjStateOwnerSend(o, r->state);
        if (r->state == OBJSTATE_FLIPJUMP) {
            o->vx = o->facing * 14;
            o->vy = 18;
        }
        return false;
    }
    return true;
}

bool pawnArrow(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 25);
    drawBow(o, c.t, w, "arrow%d.png");
    if (c.t == w + 9) {
        showPrefixed(o, "arrow4.png");
        shootArrow(o, float(aiBulletSpeed + 5), 0);
    }
    if (c.t == w + 30) return backToIdle(o);
    return true;
}

bool pawnSlash(BehaviourCall& c) {
    Obj* o = c.obj;
    o->damage = o->baseDamage * 0.4f;
    setAnchor(o, 0.4f, 0.23f);
    // Most combos stop after the first cut.
    if (c.t == 6 && rndObj(o, 100) < 80) return backToIdle(o);
    if (c.t == 2 || c.t == 10 || c.t == 18) {
        playSound("swoosh1.mp3");
        float s = o->scale;
        addAttackUntil(o, int(o->facing * s * 60), int(s * 20), int(s * 60), int(s * 20), frameCount + 1);
    }
    showPrefixed(o, "attack%d.png", std::min(c.t / 2, 9));
    if (c.t >= 31) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYBLOODCAGE, bruteBrain},   {KIND_ENEMYZAMBARBONE, bruteBrain},
    {KIND_ENEMYMACK, mackBrain},         {STATE_MACK_RIDE, mackRide},
    {KIND_ENEMYBOLLERKS, bollerksBrain}, {STATE_BOLLERKS_VOLLEY, bollerksVolley},
    {KIND_ENEMYPAWN, pawnBrain},         {STATE_PAWN_ARROW, pawnArrow},
    {STATE_PAWN_SLASH, pawnSlash},       {STATE_PAWN_MARCH, pawnMarch},
};

} // namespace

const BehaviourFamily bruteKnifeBowPawnStates = {"brutes, knife man, bowman, pawn", entries,
                                                 sizeof entries / sizeof entries[0]};
