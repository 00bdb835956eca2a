// Macabre: an acrobat that keeps close to its target, flips away from missiles,
// slides into the target and now and then springs to a wall, clings there and dives
// back with a kick. Damien borrows its slide and flip.
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

enum {
    KIND_ENEMYMACABRE = 1706,
    STATE_SLIDE = 1707,
    STATE_SPRING = 1708,
    STATE_FLIP = 1709,
};

// ---- brain ----

const MissileDodge dodge = {40, {{40, OBJSTATE_POUNCE}}, 1, STATE_FLIP};

const SiblingRule rules[] = {
    {300, true, 17, OBJSTATE_POUNCE, false, 0, 0},
    {330, false, 11, STATE_SLIDE, false, 0, 0},
    {400, false, 13, OBJSTATE_POUNCE, false, 0, 0},
    {500, false, 8, STATE_FLIP, true, 0, 0}, // a flip away
    {600, false, 6, STATE_FLIP, false, 0, 0},
};

// At most once per 240 to 899 steps it springs; this peer takes the macabre over.
bool springDue(Obj* o) {
    if (!(o->nextActionFrame < frameCount)) return false;
    o->nextActionFrame = frameCount + 240 + rndObj(o, 660);
    setObjStateOverwrite(o, STATE_SPRING);
    return true;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    showCrawlOrWalk(o, tg);
    if (targetGone(tg)) return false;
    if (dodgeMissile(o, c.t, dodge)) return false;
    if (siblingDecides(o, c.t, tg, rules, springDue)) return false;
    if (o->vy > -18) o->vy -= 2;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    moveOnGround(o, stepTowardDest(o));
    return true;
}

// ---- flip dodge ----

bool flip(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
        setAnchor(o, 0.5f, 0.5f);
        o->vx = o->facing * 6;
        o->invulnUntil = frameCount + 25;
    }
    if (c.t < 10) o->vx += o->facing * 1.5f;
    moveOnGround(o, o->vx);
    showPrefixed(o, "flip.png");
    setRotation(o, o->x * 3); // it rolls with the ground covered
    if (c.t == 26) {
        o->vx *= 0.9f;
        return backToIdle(o);
    }
    return true;
}

// ---- slide attack ----

bool slide(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        playPrefixed(o, "slide.mp3");
        setAnchor(o, 0.5f, 0.3f);
        showPrefixed(o, "slide0.png");
    }
    if (t >= 3 && t < 11) o->vx += o->facing * 4;
    if (t == 5) {
        showPrefixed(o, "slide1.png");
        float s = o->scale;
        addAttackUntil(o, int(s * o->facing * 30), int(s * 20), int(s * 60), int(s * 20), frameCount + 15);
    }
    if (t >= 5 && t < 16) puffBrownSmoke(o);
    if (t >= 26) return backToIdle(o);
    moveOnGround(o, o->vx);
    o->vx *= 0.9f;
    return true;
}

// ---- spring, cling and dive ----

enum { CLING_FIRST = 1, CLING_LAST = 20, DIVE = 21, DIVE_END = 70 };

void springOff(Obj* o) {
    playSound("enemymacabrejump.mp3");
    setAnchor(o, 0.3f, 0.4f);
    showPrefixed(o, "spring1.png");
    o->vy = 20;
    o->vx = o->facing * 40;
    o->aiStep = 0;
    o->invulnUntil = frameCount + 30;
}

void cling(Obj* o, const Obj* tg) {
    showPrefixed(o, "spring0.png");
    o->invulnUntil = frameCount + 2;
    o->vx = o->vy = 0;
    o->aiStep += 1;
    if (o->aiStep < CLING_LAST) return;
    // It pushes off toward a point within 300 of the target.
    o->vy = 18;
    if (tg) o->destX = tg->x - 300 + float(rndObj(o, 600));
    o->vx = (o->destX - o->x) / 40;
    o->aiStep = DIVE;
}

void dive(Obj* o) {
    o->aiStep += 1;
    if (o->vy > -18) o->vy -= 1.5f;
    int k = o->aiStep;
    if (k == 22) {
        playSound("enemymacabrespring.mp3");
        showPrefixed(o, "spring1.png");
    }
    if (k == 40) showPrefixed(o, "spring2.png");
    if (k == 45) {
        showPrefixed(o, "spring3.png");
        float s = o->scale;
        addAttackUntil(o, int(o->facing * s * 90), int(s * 20), int(s * 90), int(s * 60), frameCount + 5);
    }
    if (k == 50) showPrefixed(o, "spring4.png");
    if (k == 55) showPrefixed(o, "spring5.png");
}

// From the middle of the dive a low step lifts it onto the ground; a high one stops it.
void pushOntoGround(Obj* o) {
    if (o->aiStep < 41 || getWall(int(o->prevX), int(o->prevY + 1))) return;
    float g = float(getGroundHeight(o->x, o->y + o->height));
    if (g > o->y + 80) o->x = o->prevX;
    else if (o->y < g && g < o->y + 80) o->y = g;
}

bool spring(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) springOff(o);
    o->x += o->vx;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        o->y = o->prevY;
    }
    if (o->aiStep == 0) {
        o->vy -= 1;
        bool stopped = o->x == o->prevX;
        bool atViewEdge = o->x < cameraX + 100 || o->x > cameraX + cameraWidth - 100;
        if (t >= 21 && (stopped || atViewEdge)) {
            o->aiStep = CLING_FIRST;
            o->facing = -o->facing;
            mirrorFacing(o);
        } else if (strayTooLong(t)) {
            return endStrayMove(o);
        }
    }
    // The step that meets the wall is the cling's first, the push-off the dive's first.
    if (o->aiStep >= CLING_FIRST && o->aiStep < DIVE) cling(o, c.target);
    if (o->aiStep >= DIVE) dive(o);
    pushOntoGround(o);
    if (o->aiStep >= DIVE_END) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_ENEMYMACABRE, brain},
    {STATE_SLIDE, slide},
    {STATE_SPRING, spring},
    {STATE_FLIP, flip},
};

} // namespace

const BehaviourFamily macabreStates = {"Macabre", entries, sizeof entries / sizeof entries[0]};
