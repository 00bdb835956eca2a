// Shared hurt, knock-down, grab and block reactions: the states the hit resolution
// puts players, enemies and bosses into.
#include "behaviours/air_moves.h"
#include "behaviours/body_placement.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>
#include <cstdlib>

// Who gets pushed back when the reacting object is stopped, and how the wall is tested.
enum PushRule { PUSH_HURT, PUSH_KNOCKDOWN, PUSH_BLOCK };

static void pushBackAttacker(const Obj* o, PushRule rule) {
    Obj* a = lastAttacker(o);
    if (!a) return;
    if (rule == PUSH_HURT && !(a->knockbackTakenFactor > 0 && a->resetPose)) return;
    if (rule == PUSH_KNOCKDOWN && !(a->knockbackTakenFactor > 0)) return;
    float oldX = a->x;
    a->x -= o->vx;
    bool wall = rule == PUSH_HURT ? getWallChar(int(a->x), int(a->y)) : getWall(int(a->x), int(a->y + 10));
    if (wall) a->x = oldX;
}

// One roll in five makes a sound; heroes with a skin cry in their own voice.
static void hurtSound(Obj* o, bool voiceBySkin) {
    if (rndObj(o, 100) >= 20) return;
    if (voiceBySkin && o->skin >= 1) {
        playSound(formatText("char%dhurt%d.mp3", o->kind, rndObj(o, 3)));
        return;
    }
    playPrefixed(o, "hurt%d.mp3", rndObj(o, 3));
    if (!voiceBySkin) return;
    rndObj(o, 3); // drawn for the plain cry too, so the cursor moves as on every peer
    playPrefixed(o, "hurt.mp3");
}

static bool hurt(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        setRotation(o, 0);
        removeAttack(o);
        hurtSound(o, true);
        o->vy = 0;
        if (float(getGroundHeight(o->x, o->y + 100)) < o->y - 50) o->vy = 13; // knocked off a ledge
        if (o == player) blockCmdFrame = 0;
        o->aiStep2 = rndObj(o, 2);
        showPrefixed(o, "hurt%d.png", o->aiStep2);
        o->vx = 0;
    }
    if (c.t == 4) o->vx = o->facing * -o->knockbackX;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    o->x += o->vx;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        pushBackAttacker(o, PUSH_HURT);
    }
    bool onFloor = standsOnPlatform(o);
    o->vx *= onFloor ? 0.9f : 0.96f;
    bool down = restsOnCell(o);
    // On a ladder, which the ground snap does not find, it stays on the rung its feet are in.
    if (o->vy < 0 && footingOf(o) == FOOTING_LADDER) setOnFooting(o);
    if ((down && o->vy < 0 && c.t > o->hurtFrames) || fellOutOfWorld(o)) {
        o->grabImmuneUntil = 0;
        if (o->sparkled) {
            o->sparkled = false;
            setObjStateSend(o, OBJSTATE_HURT_SPARKLE);
            return false;
        }
        setObjStateSend(o, o->idleState);
    } else if (giveUpAirMove(o, c.t)) {
        return false;
    }
    if (o->vy > -18) o->vy -= 1.3f;
    if (isWaterStage && c.t == 30 && o->state == c.s) {
        if (o->sparkled) {
            setObjStateSend(o, OBJSTATE_HURT_SPARKLE);
            return false;
        }
        switchObjState(o, OBJSTATE_WATERHURT);
        return false;
    }
    return true;
}

// 215 stands still; 216 drifts back without ground or walls.
static bool hurtAlt(BehaviourCall& c) {
    Obj* o = c.obj;
    bool drifts = c.s == OBJSTATE_HURT_ALT2;
    if (c.t == 1) {
        removeAttack(o);
        hurtSound(o, false);
        o->aiStep2 = rndObj(o, 2);
        showPrefixed(o, "hurt%d.png", o->aiStep2);
        if (drifts) {
            o->vx = o->facing * -o->knockbackX;
            o->vy = 5;
        }
    }
    if (drifts) {
        o->x += o->vx;
        o->y += o->vy;
        o->vx *= 0.9f;
        o->vy *= 0.9f;
        o->vy -= 1;
    }
    if (c.t > o->hurtFrames) {
        o->grabImmuneUntil = 0;
        return backToIdle(o);
    }
    return true;
}

static bool hurtSparkle(BehaviourCall& c) {
    Obj* o = c.obj;
    showPrefixed(o, "hurt%d.png", o->kind == 2100 ? 0 : (c.t / 25) % 2);
    o->sparkleUntil = frameCount + 480;
    setRotation(o, std::sin(float(c.t) / 20) * 5); // t / 20 read as real, inside sin
    if (c.t > 480) {
        return backToIdle(o);
    }
    return true;
}

// Counter moves some kinds answer with after getting up near their target.
static void getUpCounter(Obj* o, const Obj* target) {
    if (!target || std::fabs(target->x - o->x) >= 200 || std::fabs(target->y - o->y) >= 200) return;
    if (o->kind == 2000 && rndObj(o, 100) < 25) setObjStateSend(o, 2003);
    else if (o->kind == 1721 && rndObj(o, 100) < 50) setObjStateSend(o, 225);
    else if (o->kind == 1890 && rndObj(o, 100) < 50) setObjStateSend(o, 1892);
}

static bool knockdown(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o == player) blockCmdFrame = 0;
        int combo = comboCountAll[o->side ? 0 : 1]; // the attacking side's running combo
        if (combo >= 3) {
            int b = combo - 2;
            o->knockbackX += float(b);
            o->knockbackY -= float(b);
        }
        o->vx = c.s == OBJSTATE_THROWN ? o->facing * -20 : o->facing * -o->knockbackX * 0.8f;
        o->vy = o->knockbackY;
        if (o->kind == 1696) o->vx *= -0.7f;
        // Thrown from where a hold had it: out of any rock it was held in first.
        if (!bodyFreeAt(int(o->x), int(o->y))) placeBody(o, o->x, o->y);
        setAnchor(o, 0.5f, 0.25f);
        o->aiStep2 = 0;
        showPrefixed(o, "fall0.png");
    }
    if (c.t >= 51 || o->aiStep2) {
        o->invulnUntil = frameCount + 2;
        o->poise = o->maxPoise;
    }
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) {
        o->y = o->prevY;
        if (o->vy < 0) {
            o->vy *= -0.3f;
            o->vx *= 0.5f;
        }
    }
    o->x += o->vx;
    if (c.t >= 6) o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        pushBackAttacker(o, PUSH_KNOCKDOWN);
    }
    if (!o->aiStep2 && c.t >= 6 && (standsOnPlatform(o) || landsNow(o))) {
        playSound("fall.mp3");
        showPrefixed(o, "fall1.png");
        o->aiStep2 = 1;
        o->aiTimer = frameCount + 40;
    }
    // Down on a ladder, which the ground snap does not find: it lies on the rung its feet
    // met, never over it.
    if (c.t >= 6 && o->vy < 0 && footingOf(o) == FOOTING_LADDER) {
        setOnFooting(o);
        o->vy = 0;
    }
    o->grabImmuneUntil = frameCount + 30;
    if ((o->aiStep2 || c.t >= 301) && o->aiTimer < frameCount) {
        // Up at last without having come down, or with its body in rock: on a floor first.
        if (!o->aiStep2 || !bodyFreeAt(int(o->x), int(o->y))) placeBody(o, o->x, o->y);
        if (o->sparkled) {
            o->sparkled = false;
            setObjStateOverwrite(o, OBJSTATE_HURT_SPARKLE);
            return false;
        }
        setObjStateSend(o, o->idleState);
        getUpCounter(o, c.target);
    }
    if (o->vy > -18) o->vy -= 0.9f;
    o->vx *= 0.96f;
    return true;
}

// States in which a grabber places its victim itself.
static bool isHoldingState(int s) {
    static const int holding[] = {1616, 1640, 1431, 1832, 1893, 1968, 2034, 2120};
    for (int h : holding)
        if (s == h) return true;
    return false;
}

// No hold lasts longer: the werebear's maul, the longest, throws at step 131, and a
// piledriver's fall lands sooner. Ricky's squeeze alone lasts till its victim taps free.
static const int kLongestHold = 600;
static const int kRickyHold = 1431;

static bool grabbed(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) showPrefixed(o, "hurt1.png");
    o->invulnUntil = frameCount + 20;
    Obj* grabber = o->grabberID.empty() ? nullptr : getObj(o->grabberID);
    if (!grabber) eng::log("rickygrabbed aborted");
    // Held only while the grabber is alive, in a holding state and still holding this
    // one, and never past the hold's own end, whatever a peer's messages keep saying.
    else if (isHoldingState(grabber->state) && grabber->hp > 0 && grabber->targetID == o->id &&
             (c.t <= kLongestHold || grabber->state == kRickyHold))
        return true;
    // Let go wherever the hold had it: a low ceiling over it is no floor.
    placeBody(o, o->x, o->y);
    setObjState(o, o->idleState);
    return false;
}

static bool block(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* a = lastAttacker(o);
    if (c.t == 1) {
        playSound(formatText("char1shield%d.mp3", rndObj(o, 3)));
        showPrefixed(o, "crawl0.png");
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        o->freezeUntil = frameCount + 7;
        if (a) a->freezeUntil = frameCount + 8;
        o->vx = o->facing * -o->knockbackX;
    }
    o->x += o->vx;
    int g = getGroundHeight(o->x, o->y + float(o->height));
    if (float(g) > o->y + 30 || float(g) < o->y - 300) {
        o->x -= o->vx;
        o->vx *= 0.93f;
        pushBackAttacker(o, PUSH_BLOCK);
    }
    if (c.t >= 13) {
        o->grabImmuneUntil = 0;
        return backToIdle(o);
    }
    return true;
}

static bool shieldBreak(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound(formatText("char1shield%d.mp3", rndObj(o, 3)));
        o->vx = o->facing * -7;
        o->vy = 11;
        setRotation(o, o->facing * -30);
        removeAttack(o);
    }
    o->x += o->vx;
    o->y += o->vy;
    o->vy -= 1.5f;
    if (o->y < cameraY - 50) {
        removeObj(o);
        return false;
    }
    return true;
}

static bool poiseReset(BehaviourCall& c) {
    Obj* o = c.obj;
    o->poise = o->maxPoise;
    o->invulnUntil = frameCount + 240;
    o->blink = 1;
    setObjStateSend(o, o->hurtState > 0 ? o->hurtState : o->idleState);
    return false;
}

static const StateEntry entries[] = {
    {OBJSTATE_HURT, hurt},
    {OBJSTATE_HURT_ALT1, hurtAlt},
    {OBJSTATE_HURT_ALT2, hurtAlt},
    {OBJSTATE_HURT_SPARKLE, hurtSparkle},
    {OBJSTATE_KNOCKDOWN, knockdown},
    {OBJSTATE_THROWN, knockdown},
    {OBJSTATE_GRABBED, grabbed},
    {OBJSTATE_BLOCK, block},
    {OBJSTATE_SHIELDBREAK, shieldBreak},
    {OBJSTATE_POISERESET, poiseReset},
};

const BehaviourFamily sharedReactionStates = {"shared reactions", entries, sizeof entries / sizeof entries[0]};
