// Shared attack states: the three-picture generic attack, the rapid slash, the low
// flurry and the jump attacks that many enemy and boss kinds borrow.
#include "behaviours/air_moves.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "progress/progress.h"

// With aiWarningRatio 1, a is 12: the blow lands at step 15, its box expiring on the frame it
// opens, and the recovery lasts until step 42.
static bool genericAttack(BehaviourCall& c) {
    Obj* o = c.obj;
    int a = int(aiWarningRatio * 8 + 4); // the wind-up stretches with the difficulty
    float s = o->scale, f = o->facing;
    if (c.t == 1) showPrefixed(o, "attack0.png");
    if (c.t == a) showPrefixed(o, "attack1.png");
    if (c.t == a + 3) {
        showPrefixed(o, "attack2.png");
        addAttackUntil(o, int(s * f * 40), int(s * 30), int(s * 50), int(s * 30), frameCount);
    }
    if (c.t == a + 15) showPrefixed(o, "attack1.png");
    if (c.t == a + 30) {
        return backToIdle(o);
    }
    return true;
}

static bool slash(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale, f = o->facing;
    // Three boxes open, at steps 2, 10 and 18, so a full slash deals 0.9 of baseDamage. The
    // picture number is half the step, held at 9 from step 20.
    o->damage = o->baseDamage * 0.3f;
    setAnchor(o, 0.4f, 0.23f);
    showPrefixed(o, "attack%d.png", c.t >= 20 ? 9 : c.t / 2);
    if (c.t == 2 || c.t == 10 || c.t == 18) {
        playSound("swoosh1.mp3");
        addAttackUntil(o, int(f * s * 70), int(s * 30), int(s * 70), int(s * 30), frameCount + 1);
    }
    if (c.t >= 31) {
        return backToIdle(o);
    }
    return true;
}

// Odd steps prepare the damage, poise and picture; the even step after each opens the box, so the
// pairs run 1 and 2 up to 23 and 24. Ending the state is left to the caller, as lowFlurry does at
// step 46.
void lowKicks(Obj* o, int t) {
    float s = o->scale, f = o->facing;
    if (t < 25 && t % 2 == 1) {
        playSound("swoosh1.mp3");
        o->hitFreeze = 8;
        o->poiseDamage = 5;
        o->damage = o->baseDamage * 0.34f;
        showPrefixed(o, "lowattack0.png");
        setAnchor(o, 0.3f, 0.1f);
    } else if (t < 25) {
        showPrefixed(o, "lowattack1.png");
        addAttackUntil(o, int(f * s * 40), int(s * 20), int(s * 40), int(s * 20), frameCount); // this step only
    } else {
        showPrefixed(o, "crawl0.png");
    }
}

static bool lowFlurry(BehaviourCall& c) {
    Obj* o = c.obj;
    o->guarding = true;
    lowKicks(o, c.t);
    if (c.t >= 46) {
        return backToIdle(o);
    }
    return true;
}

// The pick uses the object's own roll, so adding or dropping a call would shift the rolls that
// pickRule draws later.
static void swoosh(Obj* o) { playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1)); }

static void startJumpAttack(Obj* o, bool jumpSound) {
    if (jumpSound) playPrefixed(o, "jump.mp3");
    showPrefixed(o, "jump.png");
}

// The motion the jump attacks share; true when it landed this step (the state's code
// still finishes the step).
static bool jumpAttackMotion(Obj* o, int groundProbe, bool testsHead) {
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) o->x = o->prevX;
    o->y += o->vy;
    // A blocked head undoes the rise and skips the landing test for this step.
    if (testsHead && getWall(int(o->x), int(o->y + float(o->height)))) {
        o->y = o->prevY;
        return false;
    }
    int g = getGroundHeight(o->x, o->y + float(groundProbe));
    // Lands only while falling, with the ground at most 20 below the feet or up to 100 above them,
    // which catches a fast fall that went through. At y 190 with ground at 200, it lands and is
    // lifted to 200.
    bool lands = float(g) > o->y - 20 && float(g) < o->y + 100 && o->vy < 0;
    if (lands || landsNow(o)) {
        if (lands) o->y = float(g);
        setObjStateSend(o, o->idleState);
        return true;
    }
    return false;
}

static bool jumpAttack(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    if (c.t == 1) {
        startJumpAttack(o, true);
        o->vx = f;
        o->vy = 23;
        o->invulnUntil = frameCount + 10;
    }
    if (c.t == 35) {
        swoosh(o);
        o->hitFreeze = 15;
        showPrefixed(o, "jumpattack0.png");
        addAttackUntil(o, int(f * 70), 60, 90, 60, frameCount + 5);
    }
    if (c.t == 41) {
        showPrefixed(o, "jumpattack1.png");
        addAttackUntil(o, int(f * 70), 40, 90, 80, frameCount + 8);
        o->poiseDamage = 100;
    }
    // A floating rise, then a hard drop: vy shrinks from 23 to about 3 by step 24, then loses 2 a
    // step, so the strikes at 35 and 41 come on the way down.
    if (c.t <= 24) o->vy *= 0.92f;
    else if (o->vy > -17) o->vy -= 2;
    jumpAttackMotion(o, 100, false);
    return true;
}

static bool lunge(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    // Kind 1965 jumps harder and strikes at step 12, still rising with vy 7; the others strike at
    // step 24, when vy has passed zero and is about -3.6.
    bool big = o->kind == 1965;
    int strike = big ? 12 : 24;
    if (c.t == 1) {
        startJumpAttack(o, true);
        // showPrefixed has just replaced the sprite, so the new one must be turned to the facing.
        if (o->sprite) o->sprite->setScaleX(o->scale * f);
        o->vx = f * (big ? 13 : 7);
        o->vy = big ? 25 : 18;
        o->invulnUntil = frameCount + 10;
    }
    if (c.t == strike) {
        swoosh(o);
        showPrefixed(o, "jumpattack0.png");
        addAttackUntil(o, int(f * 70), 70, 50, 40, frameCount + 20);
    }
    if (c.t == strike + 5) showPrefixed(o, "jumpattack1.png");
    if (o->vy > -18) o->vy -= big ? 1.5f : 0.9f;
    jumpAttackMotion(o, 100, false);
    return true;
}

// Kinds 1750 and 1835 fall more slowly, at 0.8 a step instead of 1.5, so their strike waits until
// step 26 rather than 20.
static bool highJumpAttack(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale, f = o->facing;
    bool k1750 = o->kind == 1750, k1835 = o->kind == 1835;
    if (c.t == 1) {
        startJumpAttack(o, true);
        if (o->sprite) o->sprite->setScaleX(s * f);
        o->vx = f * (k1750 ? 6 : 8);
        o->vy = k1750 ? 20 : 25;
        o->invulnUntil = frameCount + 5;
        setAnchor(o, 0.4f, 0.1f);
    }
    if (c.t == (k1750 || k1835 ? 26 : 20)) {
        swoosh(o);
        showPrefixed(o, "jumpattack0.png");
        int until = frameCount + 25;
        if (k1750) addAttackUntil(o, int(f * s * 100), int(s * 100), int(s * 100), int(s * 50), until);
        else if (k1835) addAttackUntil(o, int(f * s * 80), int(s * 20), int(s * 80), int(s * 40), until);
        else addAttackUntil(o, int(s * f * 40), int(s * 30), int(s * 40), int(s * 20), until);
    }
    if (o->vy > -18) o->vy -= k1750 || k1835 ? 0.8f : 1.5f;
    // After a landing the state has already changed, so the stuck test is skipped. It runs on the
    // other steps, including those where the head was blocked.
    if (!jumpAttackMotion(o, 90, true) && endStuckAirMove(o, c.t)) return false;
    return true;
}

// Serves three state numbers, told apart by c.s: 2116 jumps straight up, and 2118 strikes at step
// 20, already falling, where the others strike at step 10 while rising.
static bool pounce(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale, f = o->facing;
    if (c.t == 1) {
        if (o->kind == 1706) playPrefixed(o, "attack0.mp3");
        startJumpAttack(o, o->kind != 1706);
        o->vx = c.s == 2116 ? 0 : f * 9;
        o->vy = 34;
        o->invulnUntil = frameCount + 5;
    }
    if (c.t == (c.s == 2118 ? 20 : 10)) {
        swoosh(o);
        showPrefixed(o, "jumpattack0.png");
        int half = o->kind == 2000 ? int(s * 55) : int(s * 30);
        addAttackUntil(o, int(s * f * 40), int(s * 40), half, int(s * 40), frameCount + 20);
    }
    if (o->vy > -18) o->vy -= 2.5f;
    // Height moves before x here, the reverse of jumpAttackMotion, so the sideways wall test is
    // made at the new height.
    o->y += o->vy;
    if (getWall(int(o->x), int(o->y))) o->y = o->prevY;
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) o->x = o->prevX;
    if (landsNow(o)) {
        // Footing is set before the idle state takes over, since this state does its own landing.
        setOnFooting(o);
        return backToIdle(o);
    }
    if (endStuckAirMove(o, c.t)) return false;
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_GENERICATTACK, genericAttack},   {OBJSTATE_GENERICATTACK2, slash}, {OBJSTATE_LOWATTACK, lowFlurry},
    {OBJSTATE_JUMPATTACK, jumpAttack},         {OBJSTATE_LUNGE, lunge},          {OBJSTATE_HIGHJUMPATTACK, highJumpAttack},
    {OBJSTATE_POUNCE, pounce},                 {2116, pounce},                   {2118, pounce},
};

const BehaviourFamily sharedAttackStates = {"shared attacks", entries, sizeof entries / sizeof entries[0]};
