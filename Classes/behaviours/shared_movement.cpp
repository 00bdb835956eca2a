// Shared movement, jumps and entries: walking in place, falling, the jump family, the
// roll and the vault, crawling, and the entry states of spawned enemies and bosses.
#include "behaviours/air_moves.h"
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/combat.h"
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

static bool isHeavyJumper(int kind) {
    return kind == 1965 || kind == 2000 || kind == 2020 || kind == 2030 || kind == 2110 || kind == 2080;
}


static bool walkInPlace(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->poise = o->maxPoise;
        setAnchor(o, 0.5f, 0.1f);
    }
    showPrefixed(o, "walk%d.png", walkFrame(o));
    // With no wall 20 units below its position, the floor is gone and it starts to fall.
    if (!getWall(int(o->x), int(o->y - 20))) setObjStateSend(o, OBJSTATE_FALL);
    return true;
}

static bool fall(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->vy > -18) o->vy -= 1;
    o->vx *= 0.93f;
    doMove(o);
    if (getPlatformFeet(int(o->x), int(o->y)) || landsNow(o)) {
        // Placed on its footing before the switch to idle, since the last move may have carried it
        // past the surface.
        setOnFooting(o);
        return backToIdle(o);
    }
    // giveUpAirMove returns true when it has ended an air move that found no landing, so the
    // result is turned round to stop the step.
    return !giveUpAirMove(o, c.t);
}

static void startJump(BehaviourCall& c) {
    Obj* o = c.obj;
    playPrefixed(o, "jump.mp3");
    // A zero product means at least one speed is missing. Jumps other than OBJSTATE_JUMP keep a
    // launch set beforehand, such as vx 8 and vy 20, unless a line below replaces it.
    if (c.s == OBJSTATE_JUMP || o->vx * o->vy == 0) {
        o->vx = o->facing * 13;
        o->vy = 18;
    }
    if (c.s == 1935) o->vx = o->facing * 6, o->vy = 12;
    // Order matters from here on, as later lines win: a heavy jumper in state 2084 leaves with vy
    // 40 and vx 16, while kind 1920 in state 1935 keeps vx 6 but gets vy 25.
    if (o->kind == 1920) o->vy = 25;
    if (isHeavyJumper(o->kind)) o->vy = 27, o->vx = o->facing * 14;
    if (c.s == 2084) o->vy = 40, o->vx = o->facing * 16;
    if (c.s == 2115) o->vx = 0, o->vy = 28;
    o->invulnUntil = frameCount + 10;
}

static bool jump(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) startJump(c);
    if (c.t == 5) o->ignoreWater = false;
    if (o->kind == 1801) {
        showPrefixed(o, "attack2.png");
    } else if (c.s == OBJSTATE_FLIPJUMP && c.t >= 5 && c.t < 40) {
        showPrefixed(o, "flip.png");
        setAnchor(o, 0.5f, 0.5f);
        // At 15 degrees a step a full turn takes 24 steps. The spin runs from step 5 to step 39,
        // after which the branch below sets the sprite upright again.
        setRotation(o, 15 * float(c.t) * o->facing);
        if (c.t == 5) o->y += 40;
    } else {
        setRotation(o, 0);
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        showPrefixed(o, "jump.png");
    }
    o->x += o->vx;
    // Only the blocked axis is put back, so a jump against a wall loses its sideways step but goes
    // on rising or falling.
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    if (c.t >= 41) o->vx *= 0.9f;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (landsNow(o)) {
        setOnFooting(o);
        if (c.s == 1572 || c.s == OBJSTATE_FLIPJUMP) faceToward(o, c.target);
        return backToIdle(o);
    }
    if (giveUpAirMove(o, c.t)) return false;
    bool heavy = isHeavyJumper(o->kind) || o->kind == 1920;
    // Heavy jumps make up for their strong launch with gravity: from vy 27 the rise is 27 + 25 +
    // ... + 1 = 196 units in 14 steps, if nothing stops it.
    if (o->vy > -18) o->vy -= heavy ? 2 : 0.8f;
    return true;
}

static bool roll(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
        setAnchor(o, 0.5f, 0.5f);
        o->vx = o->facing * 6;
        o->invulnUntil = frameCount + 40;
    }
    // Nine steps of 1.5 bring the speed from 6 to 19.5; it holds until step 25 and then decays.
    if (c.t < 10) o->vx += o->facing * 1.5f;
    if (c.t >= 26) o->vx *= 0.9f;
    o->x += o->vx;
    int g = getGroundHeight(o->x, o->y + 100);
    // Ground 100 or more above the body counts as a wall: the step is undone and the ground read
    // again at the old x.
    if (float(g) >= o->y + 100) {
        o->x = o->prevX;
        g = getGroundHeight(o->x, o->y + 100);
    }
    // Ground further than 100 away, up or down, leaves y as it is, so a roll over a deep gap does
    // not drop into it.
    if (float(g) > o->y - 100 && float(g) < o->y + 100) o->y = float(g) + 20;
    showPrefixed(o, "flip.png");
    // Turned by position, not by time, so the spin slows with the roll and stops when a wall holds
    // it: 10 units make 20 degrees.
    setRotation(o, o->x * 2);
    if (c.t >= 41) {
        return backToIdle(o);
    }
    return true;
}

static bool vault(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // A sideways speed set beforehand is kept, together with its vy; only a vault from
        // standstill gets this launch.
        if (o->vx == 0) o->vx = o->facing * 30, o->vy = 14;
        o->y += 100;
        showPrefixed(o, "flip.png");
        setAnchor(o, 0.5f, 0.5f);
        o->invulnUntil = frameCount + 5;
    }
    setRotation(o, 30 * float(c.t) * o->facing);
    o->x += o->vx;
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    if (c.t >= 21) o->vx *= 0.9f;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (landsNow(o)) {
        setOnFooting(o);
        faceToward(o, c.target);
        // The sprite is mirrored at once, so it does not show the old facing after faceToward has
        // turned the object.
        if (o->sprite) o->sprite->setScaleX(o->facing * o->scale);
        return backToIdle(o);
    }
    if (giveUpAirMove(o, c.t)) return false;
    if (o->vy > -18) o->vy -= 1;
    return true;
}

static bool crawl(BehaviourCall& c) {
    Obj* o = c.obj;
    o->guarding = true;
    faceToward(o, c.target);
    o->x += o->facing * o->walkSpeed * 0.7f;
    int g = getGroundHeight(o->x, o->y + 100);
    if (float(g) >= o->y + 100) {
        o->x = o->prevX;
    } else {
        o->y += o->vy;
        if (o->vy > -18) o->vy -= 2;
        // Held to the ground from up to 50 above it, with a slight downward speed left, so that it
        // follows slopes and small steps without falling.
        if (o->y < float(g) + 50) o->y = float(g), o->vy = -2;
    }
    // Taking 1 modulo the interval lets an interval of 1 think on every step; an interval of 30
    // thinks at steps 1, 31, 61 and so on, and 0 never does.
    bool thinks = o->thinkInterval > 0 && c.t % o->thinkInterval == 1 % o->thinkInterval;
    Obj* t = c.target;
    // The draw comes last, so it is made only on a thinking step with the target in reach; moving
    // it forward would shift the object's later random draws.
    if (thinks && t && std::fabs(t->x - o->x) < 260 && std::fabs(t->y - o->y) < 100 && rndObj(o, 100) < 40) {
        setObjStateSend(o, OBJSTATE_JUMPATTACK);
        return false;
    }
    showPrefixed(o, "crawl%d.png", walkFrame(o, 6));
    return true;
}

static bool climbIn(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        setAnchor(o, 0.5f, 0.5f);
        showPicture(o, "enemytookclimb0.png");
        o->vy = 20;
        removeProne(o);
        o->proneIndex = addProne(o, 0, 0, int(o->scale * 50), int(o->scale * 20));
    }
    o->y += o->vy;
    // Slows from 20 to a steady climb of 5. A speed set to 0 on landing is left alone, so the body
    // stays on the ledge.
    if (o->vy > 5) o->vy -= 1;
    // The first three steps are left out, so that the platform it starts from does not end the
    // climb at once.
    if (standsOnPlatform(o) && c.t >= 4) {
        o->y = snapGround(o->x, o->y);
        o->vy = 0;
        showPicture(o, "enemytookclimb1.png");
    }
    if (c.t >= 61) {
        // The low box used while climbing is removed before the standing one is added, as
        // proneIndex holds just one slot.
        removeProne(o);
        o->proneIndex = addProne(o, 0, int(o->scale * 50), int(o->scale * 50), int(o->scale * 50));
        faceToward(o, c.target);
        o->y = float(getGroundHeight(o->x, o->y + 200));
        return backToIdle(o);
    }
    return true;
}

static bool appear(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1 && o->sprite) o->sprite->setVisible(false);
    // nextActionFrame is the trigger: 0 waits for the player to come near, and a later frame set
    // beforehand delays the entry, as since stays negative until then.
    if (o->nextActionFrame == 0) {
        if (player && std::fabs(player->x - o->x) < 700 && std::fabs(player->y - o->y) < 300)
            o->nextActionFrame = frameCount;
        return true;
    }
    int since = frameCount - o->nextActionFrame;
    if (since == 1) {
        playSound("enemyappear.mp3");
        playPrefixed(o, "intro.mp3");
        for (int i = 0; i < 10; ++i) {
            int px = int(o->x - 40 + rndfObj(o, 80));
            int py = int(o->y + rndfObj(o, 140));
            Obj* puff = spawnObj("fxsmokebrown.png", px, py, KIND_FADE, 0, getNextID());
            puff->sprite->setScale(2);
            puff->sprite->setRotation(float(rndObj(o, 360)));
            puff->fadeStep = 7;
            puff->scaleStep = 0.02f;
            puff->spin = 10;
            setMainZ(puff->sprite, 29);
        }
        if (o->sprite) o->sprite->setVisible(true);
    }
    if (since >= 20) {
        return backToIdle(o);
    }
    return true;
}

// Kind 1930 swings its fist on a chain: slower and wider in its walk-in than in its brain.
void swingChainAndFist(Obj* o, int t, float period, float spin, float anchorY) {
    Obj* chain = o->partID[0].empty() ? nullptr : getObj(o->partID[0]);
    Obj* fist = o->partID[1].empty() ? nullptr : getObj(o->partID[1]);
    if (!chain || !fist || !chain->sprite || !fist->sprite) return;
    chain->sprite->setVisible(true);
    fist->sprite->setVisible(true);
    if (t == 1) {
        setMainZ(chain->sprite, 21);
        setMainZ(fist->sprite, 22);
    }
    // The fist's hit box lasts 59 frames and is added again every 60 steps, taking over the
    // owner's current side each time.
    if (t % 60 == 1) {
        fist->side = o->side;
        fist->isAlly = o->isAlly;
        fist->replicated = o->replicated;
        int r = int(fist->scale * 30);
        addAttackUntil(fist, 0, 0, r, r, frameCount + 59);
    }
    // The radius swings between 240 and 560; period sets how slowly.
    float r = std::sin(float(frameCount - o->spawnFrame) / period) * 160 + 400;
    float px = o->x + o->scale * o->facing * 100, py = o->y + o->scale * 170;
    chain->sprite->setAnchorPoint(eng::Vec2(0.5f, anchorY));
    fist->angle += spin;
    fist->x = o->x + o->facing * 100 + std::sin(fist->angle) * r;
    fist->y = o->y + o->scale * 160 + std::cos(fist->angle) * r;
    fist->sprite->setRotation(fist->angle);
    chain->x = px;
    chain->y = py;
    // The sideways distance goes first because angles here are measured from straight up, matching
    // the sine for x and cosine for y used on the fist.
    chain->angle = std::atan2(fist->x - px, fist->y - py);
    chain->sprite->setScaleY(std::hypot(fist->x - px, fist->y - py) / 124);
    chain->sprite->setRotation(chain->angle * 180 / 3.14159265358979f);
}

static bool bossIntro(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // Faces the middle of the view, so a boss left of it walks in to the right.
        o->facing = o->x < cameraX + cameraMidX ? 1.0f : -1.0f;
        if (o->kind != 1721) playPrefixed(o, "intro.mp3");
    }
    o->invulnUntil = frameCount + 10;
    o->x += o->facing * 1.5f;
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
    showPrefixed(o, "walk%d.png", walkFrame(o));
    if (o->kind == 1930) swingChainAndFist(o, c.t, 90, 0.05f, -0.1f);
    bool longIntro = o->isBoss && currentStageID < 15 && !isBossVBoss;
    if (c.t >= (longIntro ? 300 : 120)) {
        return backToIdle(o);
    }
    return true;
}

static bool scriptedHold(BehaviourCall& c) {
    Obj* o = c.obj;
    setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
    showPrefixed(o, "walk0.png");
    // Put on the ground again every step; nothing in here ends the state, so whatever set it must
    // also release it.
    o->y = float(getGroundHeight(o->x, o->y + float(o->height)));
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_WALK, walkInPlace},   {OBJSTATE_FALL, fall},        {OBJSTATE_JUMP, jump},
    {1572, jump},                   {OBJSTATE_FLIPJUMP, jump},    {1935, jump},
    {2115, jump},                   {2084, jump},                 {OBJSTATE_FLIP, roll},
    {OBJSTATE_VAULT, vault},        {OBJSTATE_CRAWL, crawl},      {OBJSTATE_CLIMBIN, climbIn},
    {OBJSTATE_APPEAR, appear},      {OBJSTATE_BOSSINTRO, bossIntro}, {OBJSTATE_SCRIPTED, scriptedHold},
};

const BehaviourFamily sharedMovementStates = {"shared movement", entries, sizeof entries / sizeof entries[0]};
