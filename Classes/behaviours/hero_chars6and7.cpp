// Hero skills of characters 6 and 7: Raven's shadow kick, shadow fire (on the ground and
// from the air) and nightmare combo; Nameless's slide tackle, lashing kick, head stomp
// with its bounce, and the corkscrew slam that carries its victim up and throws it.
// The bosses Raven and Nameless and the eagle enter these states too, so everything a
// state needs is read from the object that runs it.
#include "behaviours/body_placement.h"
#include "behaviours/behaviours.h"
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "stages/stage_state.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include <algorithm>
#include <cmath>

enum {
    OBJSTATE_NIGHTMARE = 1611,
    OBJSTATE_SHADOWFIRE = 1633,
    OBJSTATE_SHADOWKICK = 1634,
    OBJSTATE_HEADSTOMP = 1636,
    OBJSTATE_LASHINGKICK = 1637,
    OBJSTATE_SLIDETACKLE = 1638,
    OBJSTATE_CORKSCREWLEAP = 1639,
    OBJSTATE_CORKSCREWSLAM = 1640,
    OBJSTATE_HEADSTOMPBOUNCE = 1641,
    OBJSTATE_SHADOWFIREAIR = 2041,
    KIND_CHAR1BALL = 1022,
};

// Skill numbers of the skills lists that change these states.
enum {
    SKILL_UNHOLY_STRENGTH = 6,  // 6: the nightmare's last hit is critical
    SKILL_DECEPTION = 9,        // 6: faster shadow kick launch
    SKILL_ECLIPSE = 10,         // 6: bigger, harder shadow fire ball
    SKILL_INNER_FIRE = 11,      // 6: the first back-kick is critical
    SKILL_SHADOW_FLAME = 14,    // 6: fiery shadow kick
    SKILL_HATRED = 15,          // 6: the nightmare's last hit is dark
    SKILL_PUMPS = 8,            // 7: head stomp follow-up
    SKILL_ROCKET_BOOTS = 9,     // 7: faster slide tackle
    SKILL_DOUBLE_BOOTER = 10,   // 7: lashing kick leaves no invulnerability
    SKILL_GOOD_USE_OF_FAT = 11, // 7: harder corkscrew slam
    SKILL_HEAVY_HITTER = 13,    // 7: critical follow-up
    SKILL_STEP_ASIDE = 14,      // 7: invulnerable slide
    SKILL_GRAVITY = 15,         // 7: the slam heals its hero
};

static bool landed(const Obj* o) { return landsNow(o); }

// Snaps to the ground with a landing thud and goes idle; the step ends.
static bool landAndIdle(Obj* o) {
    setOnFooting(o);
    // Come down inside rock: onto the floor nearest, never left standing in it.
    if (getWallCrouch(int(o->x), int(o->y))) placeBody(o, o->x, o->y);
    playSound(formatText("land%d.mp3", rndObj(o, 2)));
    return backToIdle(o);
}

// A puff of smoke that turns, grows and fades; the rotation is one shared draw.
static Obj* spawnSmoke(Obj* o, const char* image, float x, float y) {
    Obj* s = spawnFade(image, x, y);
    s->sprite->setRotation(float(rndObj(o, 360)));
    s->fadeStep = 10;
    s->scaleStep = 0.02f;
    s->spin = 10;
    return s;
}

// ---- 1634: shadow kick ----

static bool shadowKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        if (o->kind == CHAR_RAVEN) playPrefixed(o, "skill1.mp3");
        if (isLocalPlayer(o)) blockCmdFrame = 0;
        o->invulnUntil = frameCount + 6;
        o->vy = 8;
        o->vx = o->facing * 6;
        o->knockbackXDealt = 9;
        o->knockbackYDealt = 17;
        o->poiseDamage = 100;
        reshapeOwnHurtBox(o, 100, 50);
        if (hasSkill(o, SKILL_DECEPTION)) {
            o->vx = o->facing * 8;
            o->invulnUntil = frameCount + 7;
        }
    }
    if (t < 30 && o->vy > -17) o->vy -= 0.2f;
    if (t > 40 && o->vy > -17) o->vy -= 1.5f;
    if (t % 8 == 1 && t < 40) playSound("swoosh1.mp3");
    if (t % 16 == 3) {
        addScaledBox(o, 30, 50, 27, 20, 8);
        o->damage = o->baseDamage * 0.4f;
        o->hitFreeze = 10;
    }
    if (t % 16 == 11) {
        o->critChance = ownCriticalChance(o);
        if (t == 11 && hasSkill(o, SKILL_INNER_FIRE)) o->critChance = 100;
        if (t == 11 && hasSkill(o, SKILL_SHADOW_FLAME)) o->element = 2; // fiery to the end
        addScaledBox(o, -30, 50, 27, 20, 8);
        o->damage = o->baseDamage * 0.4f;
        o->hitFreeze = 10;
        o->knockbackXDealt = 15;
    }
    doMove(o);
    if (landed(o)) return landAndIdle(o);
    if (endStuckAirMove(o, t)) return false;
    if (t == 30) waterFall(o); // the kick goes on in the water
    showPrefixed(o, "hurricane%d.png", t < 4 ? 0 : (t / 2) % 4 + 1);
    return true;
}

// ---- 1633 and 2041: shadow fire ----

static void launchShadowBall(Obj* o, float a) {
    float s = o->scale;
    bool eclipse = hasSkill(o, SKILL_ECLIPSE);
    int bx = int(o->x + std::sin(a) * s * 70), by = int(o->y + 80 + std::cos(a) * s * 70);
    Obj* b = spawnObj("char6ball0.png", bx, by, KIND_CHAR1BALL, a, getNextID());
    b->prefix = "char6ball";
    b->isRemote = o->isRemote;
    b->baseDamage = b->damage = o->baseDamage * (eclipse ? 0.66f : 0.5f);
    b->scale = s * (eclipse ? 1.2f : 0.9f);
    b->sprite->setScale(b->scale);
    b->knockbackYDealt = 5;
    // The button only this peer sees sets the speed; others fly at the default.
    if (isLocalPlayer(o)) b->speed = pressingButton(btnA) ? 20 : 10;
    b->side = o->side;
    b->hp = 2;
    setDepth(b, 20);
}

static bool shadowFire(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    bool air = c.s == OBJSTATE_SHADOWFIREAIR;
    int q = air ? 6 : 12, r = air ? 18 : 41;
    float f = o->facing;
    if (air) {
        setAnchor(o, 0.5f, 0.05f);
        setRotation(o, f * 20);
    } else {
        setAnchor(o, 0.3f, 0.03f);
    }
    if (t == 1) {
        o->angle = float(o->sprite->getRotation() * M_PI / 180);
        playSound("char6skill3.mp3");
        showPrefixed(o, "fireball0.png");
    }
    if (t == 3) showPrefixed(o, "fireball1.png");
    if (t == 5) showPrefixed(o, "fireball2.png");
    if (t == q) {
        showPrefixed(o, "fireball3.png");
        // The casting arm can be hit while the ball forms.
        addScaledHurtBox(o, 40, 50, 70, 50, 33);
    }
    if (t == q + 2) {
        playPrefixed(o, "fireball.mp3");
        showPrefixed(o, "fireball4.png");
        launchShadowBall(o, air ? f * 2.4f : f * halfPI);
    }
    if (t >= 3 && t <= q && t % 2 == 1) {
        Obj* fade = spawnEffect("char6fireball2.png", o->x, o->y, KIND_FADE, o->angle + f * halfPI);
        fade->vx = f * -9;
        fade->fadeStep = 25;
        fade->sprite->setScaleX(o->sprite->getScaleX());
        fade->sprite->setScaleY(o->sprite->getScaleY());
        setAnchor(fade, 0.3f, 0.03f);
    }
    if (t == r) {
        showPrefixed(o, "jump.png");
        setObjStateSend(o, OBJSTATE_FALL);
        return false;
    }
    return true;
}

// ---- 1611: nightmare ----

static bool nightmare(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float f = o->facing;
    if (t == 1) {
        setAnchor(o, 0.5f, 0.05f);
        o->imageName = "char6jump.png";
        o->vx = f * 13;
        o->vy = 59;
        o->poiseDamage = 0;
        o->hitFreeze = 10;
        o->knockbackXDealt = 6;
        o->knockbackYDealt = 13;
        o->damage = o->baseDamage * 1.3f;
    }
    if (t < 86) o->invulnUntil = frameCount + 5;
    if (t < 5) {
        o->vx *= 0.9f;
        o->vy *= 0.9f;
    }
    if (t == 4) superPause(o);
    // The dive.
    if (t == 5) {
        playPrefixed(o, "skill2.mp3");
        o->imageName = "char6jumpattack0.png";
        o->vy = -12;
        o->vx = f * 15;
        addScaledBox(o, 0, 50, 60, 40, 5);
    }
    if (t >= 5 && t < 14) o->vx *= 0.9f;
    // The low sweep on the ground.
    if (t == 14) {
        o->vx = f * 7;
        o->imageName = "char6lowattack0.png";
        o->vy = 0;
        if (!isWaterStage) o->y = float(getGroundHeight(o->x, o->y + float(o->height)));
    }
    if (t == 16) {
        o->imageName = "char6lowattack1.png";
        addScaledBox(o, 30, 70, 50, 30, 1);
    }
    // The straight blow.
    if (t == 22) o->imageName = "char6attack5.png";
    if (t == 24) {
        o->imageName = "char6attack6.png";
        addScaledBox(o, 50, 70, 50, 40, 1);
    }
    if (t == 26) o->imageName = "char6attack7.png";
    // The spinning kicks.
    if (t == 30) {
        o->imageName = "char6hurricane0.png";
        o->vy = 5;
        o->vx = f * 8;
        o->poiseDamage = 100;
        addScaledBox(o, 50, 70, 50, 40, 1);
    }
    if (t >= 30 && t < 52) o->vy -= 0.5f;
    if (t >= 32 && t <= 52) {
        o->imageName = formatText("char6hurricane%d.png", t % 4 + 1);
        if (t % 8 == 1) addScaledBox(o, 50, 70, 50, 40, 1);
    }
    // The rising uppercut.
    if (t == 52) {
        playPrefixed(o, "skill2b.mp3");
        o->vx = f * 8;
        o->imageName = "char6dragon0.png";
    }
    if (t == 59) {
        o->imageName = "char6dragon1.png";
        addScaledBox(o, 50, 80, 50, 80, 1);
        o->poiseDamage = 100;
    }
    if (t == 61) o->imageName = "char6dragon2.png";
    if (t == 64) {
        o->knockbackXDealt = 20;
        o->knockbackYDealt = 15;
        addScaledBox(o, 50, 120, 50, 120, 10);
        if (hasSkill(o, SKILL_UNHOLY_STRENGTH)) o->critChance = 100;
        if (hasSkill(o, SKILL_HATRED)) o->element = 5; // dark
    }
    if (t >= 61 && t < 76) o->vy = 7;
    if (t >= 76) {
        o->vx *= 0.8f;
        o->vy *= 0.8f;
    }
    if (t >= 82) o->vy -= 2;
    if (t == 85) o->imageName = "char6dragon3.png";
    if (t == 92) o->imageName = "char6dragon4.png";
    if (isWaterStage && t < 52) o->vy = 0;

    doMove(o);
    showPicture(o, o->imageName);
    if (t % 2 == 1) spawnClone(o);
    if (t >= 96) return backToIdle(o);
    return true;
}

// ---- 1638: slide tackle ----

static bool slideTackle(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale, f = o->facing;
    bool rocket = hasSkill(o, SKILL_ROCKET_BOOTS), stepAside = hasSkill(o, SKILL_STEP_ASIDE);
    int start = rocket ? 5 : 10;
    float push = rocket ? 3.3f : 2.3f;
    o->damage = o->baseDamage * (rocket ? 1.2f : 1.0f);
    if (t == 1) {
        playSound("char7skill0.mp3");
        o->poiseDamage = 100;
        showPrefixed(o, "skid0.png");
        setAnchor(o, 0.7f, 0.09f);
        o->sprite->setScaleY(s * 0.85f);
        o->vx = o->vy = 0;
        o->knockbackYDealt = 20;
        o->knockbackXDealt = 15;
        if (stepAside) o->invulnUntil = frameCount + start + 10;
    }
    if (t == start) {
        showPrefixed(o, "skid1.png");
        addScaledBox(o, 0, 20, 50, 25, 14);
    }
    if (t == start + 15) {
        showPrefixed(o, "skid2.png");
        addScaledBox(o, 0, 20, 50, 20, 18);
    }
    if (t == start + 30) showPrefixed(o, "skid3.png");
    if (t >= start && t <= start + 27) o->vx += f * push;

    doMoveGround(o);
    // The slide stops at a ledge rather than running off it, except in the water.
    if (!isWaterStage && !standsOnPlatform(o)) {
        o->x = o->prevX;
        o->y = o->prevY;
    }
    o->vx *= 0.9f;

    if (t >= start && t <= start + 30) {
        float px = o->x - 10 + rndfObj(o, 20);
        float py = o->y - 10 + rndfObj(o, 20);
        const char* image = stepAside ? "fxsmokeblue.png" : rocket ? "fxsmokeyellow.png" : "fxsmokebrown.png";
        Obj* puff = spawnSmoke(o, image, px, py);
        if (stepAside) puff->sprite->setScale(1.5f);
    }
    if (t == start + 40) return backToIdle(o);
    return true;
}

// ---- 1637: lashing kick ----

static bool lashingKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float f = o->facing;
    if (t == 1) {
        playSound("char7skill1.mp3");
        showPrefixed(o, "grelkkick0.png");
        o->damage = o->baseDamage * 0.6f;
        setAnchor(o, 0.6f, 0.07f);
        o->vx = 0;
        o->vy = 6;
        o->hitFreeze = 15;
        o->knockbackXDealt = 18;
        o->knockbackYDealt = 9;
        reshapeOwnHurtBox(o, 100, 50);
        if (!hasSkill(o, SKILL_DOUBLE_BOOTER)) {
            o->hitInvuln = 60;
            o->poiseDamage = 100;
        }
    }
    if (t == 5) showPrefixed(o, "grelkkick1.png");
    if (t == 9) {
        showPrefixed(o, "grelkkick2.png");
        addScaledBox(o, 0, 20, 50, 20, 14);
    }
    if (t == 14) showPrefixed(o, "grelkkick3.png");
    if (t == 20) {
        showPrefixed(o, "grelkkick4.png");
        addScaledBox(o, 0, 60, 80, 60, 14);
    }
    if (t >= 3 && t < 17) o->vx = f * 14;

    doMove(o);
    if (o->vy > -18) o->vy -= 0.8f;
    o->vx *= 0.9f;
    if (landed(o)) {
        setOnFooting(o);
        if (t >= 30) return landAndIdle(o);
    }
    if (giveUpAirMove(o, t)) return false;
    // The smoke follows the kicking leg round in an arc.
    if (t >= 1 && t < 21) {
        float a = float(t) / 17 * 4 - 2;
        float size = rndfObj(o, 1) + 1; // drawn before the puff's rotation
        Obj* puff = spawnSmoke(o, "fxsmokebrown.png", o->x + f * std::sin(a) * 120, o->y + 80 + std::cos(a) * 120);
        puff->sprite->setScale(size);
    }
    return true;
}

// ---- 1636: head stomp leap ----

static bool headStomp(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale, f = o->facing;
    if (t == 1) {
        showPrefixed(o, "stomp0.png");
        if (isLocalPlayer(o)) blockCmdFrame = 0;
        o->damage = o->baseDamage * 0.8f;
        setAnchor(o, 0.7f, 0.2f);
        o->sprite->setScaleX(s * f);
        o->vx = f * 20;
        o->vy = 35;
        o->hitFreeze = 15;
        reshapeOwnHurtBox(o, 100, 50);
    }
    doMove(o);
    if (o->vy > -18) o->vy -= 2.5f;
    if (landed(o)) return landAndIdle(o);
    if (giveUpAirMove(o, t)) return false;

    Obj* trail = spawnPoseFade(o, prefixed(o, "stomp0.png"), 30);
    setAnchor(trail, 0.6f, 0.2f);

    if (t >= 5 && isLocalPlayer(o) && hitButton(btnA, false)) {
        setObjStateSend(o, OBJSTATE_HEADSTOMPBOUNCE);
        return false;
    }
    Obj* e = getClosestEnemy(o);
    if (e && !e->isMissile && std::fabs(o->x - e->x) < 80 && std::fabs(o->y - (e->y + float(e->height))) < 180 && t >= 5) {
        // Over an enemy's head: land on it, at most 50 up or down, never into rock (a low
        // ceiling over the foe, a ledge beside it): there it bounces where it is.
        int y0 = int(o->y);
        float onHead = std::min(std::max(e->y + float(e->height) + 50, float(y0 - 50)), float(y0 + 50));
        if (bodyFreeAt(int(o->x), int(onHead))) o->y = onHead;
        o->facing = o->x < float(o->spawnX) ? 1.0f : -1.0f;
        setObjStateSend(o, OBJSTATE_HEADSTOMPBOUNCE);
    }
    return true;
}

// ---- 1641: head stomp bounce ----

// Whether the object takes the follow-up in this step: the local hero by holding A once
// it has the skill, a boss now and then on its think steps.
static bool wantsFollowUp(Obj* o, int t) {
    if (isLocalPlayer(o)) return hasSkill(o, SKILL_PUMPS) && pressingButton(btnA);
    if (o->thinkInterval <= 0 || t % o->thinkInterval != 0) return false;
    return rndObj(o, 100) < 40;
}

static bool headStompBounce(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale;
    if (t == 1) {
        o->spawnX = int(o->x);
        o->invulnUntil = frameCount + 30;
        showPrefixed(o, "stomp1.png");
        o->hitFreeze = 15;
        o->aiStep2 = 0;
        addScaledBox(o, 0, 0, 100, 100, 5);
    }
    if (t == 6) {
        showPrefixed(o, "stomp2.png");
        o->vx = 0;
        o->vy = 20;
    }
    if (t == 15) showPrefixed(o, "stomp3.png");
    if (t == 25) showPrefixed(o, "stomp4.png");
    if (o->aiStep2 == 0 && t >= 15 && wantsFollowUp(o, t)) {
        o->aiStep2 = 1;
        if (c.target) faceToward(o, c.target);
        o->vx = o->facing * 15;
        o->sprite->setScaleX(s * o->facing);
        if (hasSkill(o, SKILL_HEAVY_HITTER)) o->critChance = 100;
        addScaledBox(o, 0, 40, 80, 60, 20);
    }
    if (t >= 6) doJumpControl(o, o->aiStep2 == 1, o->walkSpeed * 1.3f);
    if (o->aiStep2 == 1) {
        showPrefixed(o, "stomp5.png");
        if (o->vy > -18) o->vy -= 1;
        // The follow-up's drift stops at a wall, as the steering before it does.
        o->x += o->facing * 5;
        if (getWallChar(int(o->x), int(o->y))) o->x -= o->facing * 5;
    }
    if (landed(o)) return landAndIdle(o);
    return !giveUpAirMove(o, t);
}

// ---- 1639: corkscrew slam leap ----

static bool canGrab(const Obj* o, const Obj* e, int t) {
    const int L = 5;
    return e && e != o && std::fabs(e->x - (o->x + o->facing * 80)) < 120 && std::fabs(e->y - o->y) < 50 &&
           e->knockdownState >= 1 && e->hurtState >= 1 && e->invulnUntil < frameCount && t >= L + 8 &&
           e->grabImmuneUntil < frameCount && std::fabs(o->vx) > 1;
}

static bool corkscrewLeap(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    const int L = 5;
    float s = o->scale, f = o->facing;
    if (t == 1) {
        o->invulnUntil = frameCount + 30;
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        o->sprite->setScaleX(s * f);
        setRotation(o, f * 20);
        o->vx = f * 20;
        o->vy = 40;
    }
    if (t == L - 1) superPause(o);
    if (t == L) {
        o->vy = -10;
        playSound("char7skill2.mp3");
    }
    o->imageName = prefixed(o, "grab%d.png", std::min(t / 7, 3));
    showPicture(o, o->imageName);
    if (t >= 40) backToIdle(o); // the leap still moves in this step

    Obj* e = getClosestEnemy(o);
    // The grabbing player's game makes and sends the grab; a partner's mirror waits for it.
    // The boss takes hold of a player on that player's own game, as every foe that grabs:
    // each game's copy would otherwise hold a different hero, and its peers refuse the grab.
    if (!o->isRemote && mayGrab(e) && canGrab(o, e, t)) {
        o->targetID = e->id;
        setObjStateGrappleSend(o, OBJSTATE_CORKSCREWSLAM);
    }

    doMove(o);
    if (o->vy > -18) o->vy -= 1;
    o->vx *= 0.98f;
    if (landed(o)) {
        setOnFooting(o); // the leap slides on
        setRotation(o, 0);
        o->vx *= 0.8f;
    }
    if (t % 2 == 1) spawnClone(o);
    return true;
}

// ---- 1640: corkscrew slam ----

// The victim's pose in each of the eight corkscrew frames: x and y from the slammer's
// feet (x times the mean of both scales and the facing, y times the slammer's scale), rotation.
struct SpinPose { int dx, dy; float rotation; };
static const SpinPose kSpinPoses[8] = {
    {0, 170, 0}, {10, 160, -20}, {20, 160, 20}, {30, 170, 0}, {30, 180, 0}, {20, 190, -20}, {10, 190, 20}, {0, 180, 0},
};

// Still carrying: the victim is there, alive and held by this slammer.
static bool stillHolding(const Obj* o, const Obj* v) {
    if (o->aiStep > 1) return true; // thrown: only its presence matters
    return v->hp > 0 && v->state == OBJSTATE_GRABBED && v->grabberID == o->id;
}

// The throw: the hero's heal, the spring off, the damage and the victim's fall, told by
// the game that made the grab and drives the victim.
static void throwVictim(Obj* o, Obj* v) {
    float f = o->facing;
    if (hasSkill(o, SKILL_GRAVITY) && isHero(o)) lightningHeal(o);
    o->aiStep = 2;
    o->vy = 15;
    o->vx = f * -15;
    float d = o->baseDamage * (hasSkill(o, SKILL_GOOD_USE_OF_FAT) ? 6.0f : 4.0f);
    v->hp -= d;
    spawnFXHP(v->x, v->y + 100, d, isLocalPlayer(v) ? "miniwaku3.fnt" : "miniwaku1.fnt");
    v->angle = 0;
    setRotation(v, 0);
    keepVictimOutOfWalls(v, o);
    if (v->hp <= 0) {
        onObjDie(v);
        if (!isLocalPlayer(v)) removeProne(v);
        setObjStateSend(v, v->deathState);
    } else {
        setObjStateSend(v, v->knockdownState);
        v->invulnUntil = 0;
    }
    if (v->isBoss || v->isMiniboss) updateBossBar();
}

static bool corkscrewSlam(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale, f = o->facing;
    if (t == 1) o->aiStep = 0; // before the hold checks, so a former slam's throw is forgotten
    Obj* v = o->targetID.empty() ? nullptr : getObj(o->targetID);
    if (!v || !v->sprite || !stillHolding(o, v)) {
        setObjState(o, o->idleState);
        return false;
    }
    setRotation(o, 0);
    v->knockbackY = 25;
    if (o->aiStep <= 1) v->invulnUntil = frameCount + 2;
    o->invulnUntil = frameCount + 2;
    if (t == 1) {
        comboCountAll[o->side ? 1 : 0] += 1;
        setAnchor(o, 0.4f, 0.07f);
        o->imageName = "char7slam0.png";
        showPicture(o, o->imageName);
        setAnchor(v, 0.6f, 0.2f);
        showPrefixed(v, "hurt0.png");
    }
    // Carried up.
    if (t < 30) {
        doMove(o);
        if (o->vy > -18) o->vy -= 2.5f;
        o->vx *= 0.98f;
        if (landed(o)) {
            setOnFooting(o);
            setRotation(o, 0);
            o->vx *= 0.8f;
        }
        v->x = o->x + f * s * 75;
        v->y = o->y + s * 50;
    }
    if (t == 30) {
        showPrefixed(v, "fall1.png");
        o->vx = 0;
    }
    // The corkscrew down.
    if (t > 30 && o->aiStep == 0) {
        if (t < 42) o->vy = 18;
        if (t % 30 == 1 && o->vy < 0) {
            addPlainBox(o, 0, 50, 80, 50, 9);
            o->poiseDamage = 200;
            playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
        }
        int frame = (t / 4) % 8 + 1;
        showPrefixed(o, "slam%d.png", frame);
        setDepth(v, 29);
        const SpinPose& p = kSpinPoses[frame - 1];
        float k = f * (s + v->scale) * 0.5f;
        v->x = o->x + k * float(p.dx);
        v->y = o->y + s * float(p.dy);
        setRotation(v, p.rotation);
        if (frame == 3 && v->sprite) v->sprite->setScaleX(-(v->scale * f));
        if (frame == 7 && v->sprite) v->sprite->setScaleX(v->scale * f);
        if (frame == 6) setDepth(v, 32);
        doJumpControl(o, false, o->walkSpeed * 0.6f);
        if (landed(o)) {
            setOnFooting(o);
            playSound(formatText("land%d.mp3", rndObj(o, 2)));
            o->aiStep = 1;
            o->nextActionFrame = frameCount;
            viewWideBlast(o);
        }
        if (o->aiStep == 0 && giveUpAirMove(o, t)) return false;
    }
    // Pinned on the ground, then thrown.
    if (o->aiStep == 1) {
        showPrefixed(v, "fall1.png");
        o->imageName = "char7slam9.png";
        showPicture(o, o->imageName);
        v->x = o->x + f * s * 30;
        v->y = o->y + s * 90;
        keepVictimOutOfWalls(v, o);
        setRotation(v, 0);
        if (frameCount > o->nextActionFrame + 20) throwVictim(o, v);
    }
    if (t % 2 == 1) spawnClone(o);
    if (o->aiStep == 2) {
        o->imageName = "char7slam10.png";
        showPicture(o, o->imageName);
        doJumpControl(o, false, o->walkSpeed * 0.6f);
        if (standsOnPlatform(o) || landed(o) || t > 300) {
            setOnFooting(o);
            setObjState(o, o->idleState);
            return false;
        }
    }
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_SHADOWKICK, shadowKick},
    {OBJSTATE_SHADOWFIRE, shadowFire},
    {OBJSTATE_SHADOWFIREAIR, shadowFire},
    {OBJSTATE_NIGHTMARE, nightmare},
    {OBJSTATE_SLIDETACKLE, slideTackle},
    {OBJSTATE_LASHINGKICK, lashingKick},
    {OBJSTATE_HEADSTOMP, headStomp},
    {OBJSTATE_HEADSTOMPBOUNCE, headStompBounce},
    {OBJSTATE_CORKSCREWLEAP, corkscrewLeap},
    {OBJSTATE_CORKSCREWSLAM, corkscrewSlam},
};

const BehaviourFamily heroChars6and7States = {"heroes 6 and 7", entries, sizeof entries / sizeof entries[0]};
