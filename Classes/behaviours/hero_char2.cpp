// Hero skills of character 2: the whirlwind, the piledriver (reach and grab, then the
// carry, jump, slam and throw), the super stomp and the rocks it brings down on the view.
#include "behaviours/air_moves.h"
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <algorithm>
#include <cmath>
#include <string>

enum {
    OBJSTATE_WHIRLWIND = 1613,
    OBJSTATE_PILEDRIVER_REACH = 1614,
    OBJSTATE_SUPERSTOMP = 1615,
    OBJSTATE_PILEDRIVER = 1616,
    KIND_ROCKFALL = 1654,
    KIND_FXROCK = 1655,
};

// Skill numbers of character 2's skills list that change these states.
enum {
    SKILL_UNSTABLE = 5,   // rocks fall longer
    SKILL_FLASHBACK = 6,  // second spin set, critical opening hit
    SKILL_SQUASHED = 8,   // harder piledriver
    SKILL_DIZZY = 10,     // rocks fall longer still (the daze is the hit rules' part)
    SKILL_FIRESTORM = 11, // longer, faster, fiery whirlwind
    SKILL_LONG_ARMS = 12, // longer piledriver reach
    SKILL_VORTEX = 14,    // longest, charged whirlwind
    SKILL_ERUPTION = 15,  // only large rocks
};

// Piledriver phases in aiStep.
enum { PHASE_SPIN = 0, PHASE_LANDED = 1, PHASE_THROWN = 2 };

static void playSwoosh(Obj* o) { playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1)); }

// A flash that grows and fades at the hero's feet.
static void groundFlash(const Obj* o, float scaleX, float scaleY, float scaleStep, int fadeStep) {
    Obj* fx = spawnFade("fxcharge1.png", o->x, o->y);
    fx->sprite->setScaleX(scaleX);
    fx->sprite->setScaleY(scaleY);
    fx->scaleStep = scaleStep;
    fx->fadeStep = fadeStep;
}

// ---- 1613: whirlwind ----

static int spinSet(const Obj* o) {
    if (hasSkill(o, SKILL_VORTEX)) return 4;
    if (hasSkill(o, SKILL_FIRESTORM)) return 3;
    if (hasSkill(o, SKILL_FLASHBACK)) return 2;
    return 1;
}

static void openWhirlwind(Obj* o) {
    playPrefixed(o, "skill0.mp3");
    int g = getGroundHeight(o->x, o->y + 50);
    if (o->y < float(g + 100)) o->y = float(g);
    setAnchor(o, 0.5f, 0.05f);
    showPicture(o, "char2spin0.png");
    if (rndObj(o, 100) < 20) playPrefixed(o, "attack%d.mp3", rndObj(o, 3));
    o->hitFreeze = 16;
    o->knockbackXDealt = 8;
    o->knockbackYDealt = 16;
    addScaledBox(o, 0, 100, 90, 60, 3);
    o->damage = o->baseDamage;
    if (hasSkill(o, SKILL_FLASHBACK)) o->critChance = 100;
    o->poiseDamage = 90;
    // The spin lifts the body: the box moves up and flattens to a fixed sliver.
    if (HitBox* b = ownHurtBox(o)) {
        b->offsetY = int(o->scale * 110);
        b->halfHeight = 10;
    }
    if (isWaterStage && !getWall(int(o->x), int(o->y - 10))) o->vy = 15;
    if (hasSkill(o, SKILL_VORTEX)) o->element = 3;
    else if (hasSkill(o, SKILL_FIRESTORM)) o->element = 2;
}

static bool whirlwind(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int duration = 40;
    float pace = 0.25f;
    if (hasSkill(o, SKILL_FIRESTORM)) duration = 45, pace = 0.33f;
    if (hasSkill(o, SKILL_VORTEX)) duration = 50;
    if (t == 1) openWhirlwind(o);
    if (t >= 4) {
        o->knockbackXDealt = 20;
        o->damage = o->baseDamage * 0.5f;
        showPicture(o, o->prefix + formatText("spin%d_%d.png", spinSet(o), (t / 2) % 8));
        if (t % 5 == 0) {
            o->critChance = 0;
            addScaledBox(o, 0, 70, 110, 30, 4);
        }
    }
    if (t % 18 == 1) playSwoosh(o);
    doJumpControl(o, false, o->walkSpeed * pace);
    o->y = snapGround(o->x, o->y);
    if (t == duration * 2 / 5 + 20 && waterFall(o)) return false;
    if (t > duration) return backToIdle(o);
    return true;
}

// ---- 1614: piledriver reach ----

// Only a foe that can be hurt and knocked down, is not invulnerable and is neither
// down nor just up can be taken.
static bool canGrab(const Obj* o, const Obj* e, float reach) {
    return e != o && std::fabs(e->x - o->x) < reach && std::fabs(e->y - o->y) < 50 && e->knockdownState >= 1 &&
           e->hurtState >= 1 && e->invulnUntil < frameCount && e->grabImmuneUntil < frameCount;
}

static bool piledriverReach(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        playPrefixed(o, "skill1.mp3");
        o->invulnUntil = frameCount + 1;
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        faceSprite(o);
    }
    showPrefixed(o, "grab%d.png", std::min(t / 4, 3));
    if (t >= 14) setObjStateSend(o, o->idleState); // the rest of the step still runs
    Obj* e = getClosestEnemy(o);
    float reach = hasSkill(o, SKILL_LONG_ARMS) ? 280.0f : 240.0f;
    // The grab is the grabbing player's game's to make and send; a partner's mirror
    // waits for its word.
    if (e && t < 10 && !o->isRemote && canGrab(o, e, reach)) {
        o->targetID = e->id;
        setObjStateGrappleSend(o, OBJSTATE_PILEDRIVER);
    }
    return true;
}

// ---- 1616: piledriver ----

// Where the victim rides in each spin frame: offsets in front (times the mean of both
// scales) and above the hero's feet.
struct CarryPose {
    int dx, dy;
};
static const CarryPose kCarry[8] = {{70, 80}, {50, 95}, {0, 95}, {-35, 80}, {-15, 70}, {0, 60}, {0, 60}, {50, 70}};

// The victim while the hero still holds it: present, alive and held by this hero. Once
// thrown it only has to exist.
static Obj* piledriverVictim(Obj* o) {
    Obj* v = o->targetID.empty() ? nullptr : getObj(o->targetID);
    if (!v || !v->sprite) return nullptr;
    if (o->aiStep > PHASE_LANDED) return v;
    bool held = v->state == OBJSTATE_GRABBED && v->grabberID == o->id;
    return held && v->hp > 0 ? v : nullptr;
}

static void carry(Obj* o, Obj* v, int t) {
    float s = o->scale, f = o->facing;
    if (t % 30 == 1 && o->vy < 0) {
        addPlainBox(o, 0, 50, 80, 50, 9);
        o->poiseDamage = 200;
        playSwoosh(o);
    }
    int frame = (t / 2) % 8 + 1;
    showPrefixed(o, "piledriver%d.png", frame);
    setRotation(v, 180);
    setDepth(v, 29);
    float k = f * (s + v->scale) * 0.5f;
    const CarryPose& p = kCarry[frame - 1];
    v->x = frame == 7 ? o->x + f * s * 20 : o->x + k * float(p.dx);
    v->y = o->y + s * float(p.dy);
    if (frame == 3) v->sprite->setScaleX(v->scale * f);
    if (frame == 7) v->sprite->setScaleX(-v->scale * f);
    if (frame == 6 || frame == 7) setDepth(v, 32);
    doJumpControl(o, false, o->walkSpeed * 0.6f);
    if ((standsOnPlatform(o) || landsNow(o)) && t > 30) {
        setOnFooting(o);
        playSound(formatText("land%d.mp3", rndObj(o, 2)));
        o->aiStep = PHASE_LANDED;
        o->nextActionFrame = frameCount;
        screenShakeY = 15;
        addPlainBox(o, 0, 0, 120, 100, 9);
        o->poiseDamage = 200;
        groundFlash(o, 4, 1, 0.5f, 7);
    }
}

// The hero springs back off the victim, which takes the damage straight. The game that
// made the grab drives the victim and tells its fate: a mirror of the throw elsewhere may
// have let go of its copy.
static void throwVictim(Obj* o, Obj* v) {
    float f = o->facing;
    o->aiStep = PHASE_THROWN;
    o->vy = 15;
    o->vx = -11 * f;
    v->hp -= o->baseDamage * (hasSkill(o, SKILL_SQUASHED) ? 3.3f : 2.5f);
    v->angle = 0;
    setRotation(v, 0);
    keepVictimOutOfWalls(v, o);
    if (v->hp <= 0) {
        onObjDie(v);
        removeProne(v);
        setObjStateSend(v, v->deathState);
    } else {
        v->facing = -f;
        v->knockbackX = 22;
        v->knockbackY = 10;
        setObjStateSend(v, v->knockdownState);
        v->invulnUntil = 0;
    }
    if (v->isBoss || v->isMiniboss) updateBossBar();
}

static bool piledriver(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    float s = o->scale, f = o->facing;
    if (t == 1) o->aiStep = PHASE_SPIN; // a phase left by an earlier piledriver must not count
    Obj* v = piledriverVictim(o);
    if (!v) {
        setObjState(o, o->idleState);
        return false;
    }
    if (o->aiStep <= PHASE_LANDED) v->invulnUntil = frameCount + 2;
    o->invulnUntil = frameCount + 2;
    if (t == 1) {
        comboCountAll[o->side ? 1 : 0] += 1;
        playPrefixed(o, "skill1b.mp3");
        setAnchor(o, 0.4f, 0.07f);
        showPicture(o, "char2piledriver0.png");
        v->x = o->x + f * s * 75;
        v->y = o->y + s * 50;
        setAnchor(v, 0.6f, 0.5f);
        showPrefixed(v, "hurt0.png");
    }
    if (t == 20) {
        o->vy = 22;
        o->vx = 0;
    }
    if (t > 20 && o->aiStep == PHASE_SPIN) carry(o, v, t);
    if (o->aiStep == PHASE_LANDED) {
        showPicture(o, "char2piledriver9.png");
        v->x = o->x + f * s * 35;
        v->y = o->y + s * 30;
        if (frameCount > o->nextActionFrame + 10) throwVictim(o, v);
    }
    if (o->aiStep == PHASE_THROWN) {
        showPicture(o, "char2piledriver10.png");
        doMove(o);
        if (o->vy > -18) o->vy -= 1;
        if (landsNow(o)) {
            setOnFooting(o);
            setObjState(o, o->idleState);
            return false;
        }
    }
    return !giveUpAirMove(o, t);
}

// ---- 1615: super stomp ----

static void startRockFall(const Obj* o) {
    Obj* r = spawnObj("fxrock1.png", int(o->x), int(o->y), KIND_ROCKFALL, 0, getNextID());
    r->baseDamage = r->damage = o->baseDamage * 0.3f;
    r->level = o->level;
    r->side = o->side;
    r->isRemote = o->isRemote;
}

static bool superStomp(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        showPicture(o, "char2stomp0.png");
        o->invulnUntil = frameCount + 40;
        o->damage = o->baseDamage * 0.5f;
        o->poiseDamage = 10;
        o->knockbackXDealt = 10;
        setAnchor(o, 0.3f, 0.1f);
    }
    if (t == 2) superPause(o);
    if (t == 3) {
        playPrefixed(o, "skill2.mp3");
        groundFlash(o, 8, 3, 5, 30);
        startRockFall(o);
    }
    if (t >= 3) {
        if (t % 4 == 1) {
            showPicture(o, "char2stomp1.png");
            screenShakeY = 12;
        }
        if (t % 4 == 3) showPicture(o, "char2stomp2.png");
        if (t % 8 == 0) addPlainBox(o, 0, 0, 10 * t + 50, 600, 3); // the shock widens
    }
    if (t >= 26) return backToIdle(o);
    return true;
}

// ---- 1654: rock-fall controller ----

static void dropRock(Obj* o) {
    int w = int(cameraWidth);
    std::string image;
    float x;
    if (hasSkill(o, SKILL_ERUPTION)) {
        image = "fxlrrrrock.png";
        x = cameraX + float(rndObj(o, w));
    } else if (rndObj(o, 100) < 50) {
        image = "fxrock1.png";
        x = cameraX + float(rndObj(o, w));
    } else {
        image = "fxrock2.png";
        x = cameraX + 50 + float(rndObj(o, w - 100));
    }
    Obj* r = spawnObj(image, int(x), int(cameraY + cameraHeight), KIND_FXROCK, 0, getNextID());
    r->level = o->level;
    r->isRemote = o->isRemote;
    r->side = o->side;
    r->despawnMarginY = 100;
    r->despawnMargin = 100;
    r->damage = o->baseDamage;
    r->baseDamage = r->damage;
}

static bool rockFall(BehaviourCall& c) {
    Obj* o = c.obj;
    if (o->aiTimer == 0) {
        int life = hasSkill(o, SKILL_DIZZY) ? 150 : hasSkill(o, SKILL_UNSTABLE) ? 120 : 90;
        o->aiTimer = frameCount + life;
    }
    o->x = cameraX + cameraMidX;
    o->y = cameraY + cameraMidY;
    o->sprite->setVisible(false);
    if (c.t % 5 == 1) dropRock(o);
    if (frameCount > o->aiTimer) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 1655: falling rock ----

static bool fallingRock(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        setRotation(o, float(rndObj(o, 360)));
        o->sprite->setScale(rndfObj(o, 0.6f) + 0.6f);
        o->spin = rndfObj(o, 20) - 10;
        o->poiseDamage = 10;
        addPlainBox(o, 0, 0, 40, 40, -1);
    }
    bool wasInWall = getWall(int(o->x), int(o->y));
    o->x += o->vx;
    o->y += o->vy;
    setRotation(o, o->sprite->getRotation() + o->spin);
    // Walls stop a rock only once it has come down into the lower half of the view.
    if (!wasInWall && getWall(int(o->x), int(o->y)) && o->y < cameraY + cameraMidY) {
        o->y = o->prevY;
        o->vy *= -0.5f;
        o->vx *= 0.8f;
        if (o->nextActionFrame == 0) {
            removeAttack(o);
            o->nextActionFrame = frameCount;
            o->vx = rndfObj(o, 10) - 5;
            o->spin = o->vx;
        }
    }
    if (o->vy > -18) o->vy -= 2;
    o->vx *= 0.95f;
    if (o->nextActionFrame > 0 && frameCount >= o->nextActionFrame + 60 && fadeOut(o, 50, 50)) {
        removeObj(o);
        return false;
    }
    return true;
}

static const StateEntry entries[] = {
    {OBJSTATE_WHIRLWIND, whirlwind},
    {OBJSTATE_PILEDRIVER_REACH, piledriverReach},
    {OBJSTATE_PILEDRIVER, piledriver},
    {OBJSTATE_SUPERSTOMP, superStomp},
    {KIND_ROCKFALL, rockFall},
    {KIND_FXROCK, fallingRock},
};

const BehaviourFamily heroChar2States = {"hero 2", entries, sizeof entries / sizeof entries[0]};
