// Weapon attacks: each weapon class has a standing, a low and an air attack in three
// consecutive states from its attack-state base. Swings add their boxes on set steps;
// launchers fire one projectile at t = 5.
#include "behaviours/air_moves.h"
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/object_kinds.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/weapon_pose.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "stages/stage_state.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <cmath>

// ---- shared pieces ----

static void swingSound(Obj* o) { playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1)); }

// Speaks on about one attack in five. With a skin on, the file is named by the character's kind,
// otherwise by its picture prefix.
static void voice(Obj* o, bool withSkin) {
    if (rndObj(o, 100) >= 20) return;
    int n = rndObj(o, 3);
    if (withSkin && o->skin >= 1) playSound(formatText("char%dattack%d.mp3", o->kind, n));
    else playSound(formatText("%sattack%d.mp3", o->prefix.c_str(), n));
}

// Steps toward the aim point at the start of a swing. Within 50 either side the hero stands still
// and keeps its facing. The aim point belongs to the local player, so other objects are left as
// they are.
static void lunge(Obj* o) {
    if (!isLocalPlayer(o)) return;
    o->vx = 0;
    if (float(targetX) < o->x - 50) {
        o->vx = -7;
        o->facing = -1;
    }
    if (float(targetX) > o->x + 50) {
        o->vx = 7;
        o->facing = 1;
    }
}

// Offsets and size before scaling, kept together so that a swing and its turned-round repeat use
// the same box.
struct Box {
    float ox, oy, w, h;
};

// Once per swing, from step `from`: an aim point more than 50 behind turns the swing
// round. clockBack > 0 moves the clock back by that much; otherwise it is set to t = 5.
static void turnAround(Obj* o, int t, int from, int clockBack, const Box& b) {
    // aiStep is the once-per-swing mark, so an attack that calls this must clear it at t = 1.
    if (!isLocalPlayer(o) || o->aiStep != 0 || t < from) return;
    bool behind = (float(targetX) < o->x - 50 && o->facing == 1) || (float(targetX) > o->x + 50 && o->facing == -1);
    if (!behind) return;
    o->aiStep = 1;
    o->facing = -o->facing;
    o->vx = 12 * o->facing;
    // stateFrame is the frame the step count starts from, so raising it lowers t. A turn at t = 9
    // with 3 back makes the next step 7, which replays the end of the swing but not a box added at
    // step 6.
    if (clockBack > 0) o->stateFrame += clockBack;
    else o->stateFrame = frameCount - 5;
    // The swing's own box was placed toward the old side and its step has passed, so the new side
    // gets one here.
    addScaledBox(o, b.ox, b.oy, b.w, b.h, 4);
}

// The end of a low attack (rule E1; E2 drops the remote repeat).
static void endLowAttack(Obj* o, int state, bool remoteRepeats) {
    // The order decides: aiming high stands up first, then a remote hero may repeat, then a held
    // button repeats unless a charge is on. A local hero otherwise crouches, and the rest go idle.
    bool local = isLocalPlayer(o);
    if (local && float(targetY) > o->y + float(dotCrouchHeight)) setObjStateSend(o, o->idleState);
    else if (remoteRepeats && o->isRemote) setObjStateSend(o, state);
    else if (local && pressingButton(btnA) && !objCharge) setObjStateSend(o, state);
    else if (local) setObjStateSend(o, OBJSTATE_CROUCH);
    else setObjStateSend(o, o->idleState);
}

// Comes on top of doJumpControl and makes swings fall faster, down to about -9 in water and -18
// elsewhere.
static void extraGravity(Obj* o) {
    if (isWaterStage) {
        if (o->vy > -9) o->vy -= 0.3f;
    } else if (o->vy > -18) {
        o->vy -= 1;
    }
}

static bool onGround(const Obj* o) { return getPlatformFeet(int(o->x), int(o->y)); }

// The ground snap reaches 40 down, and a one-way ledge can be thicker: a swing that rose
// into one from below would sink back through it while it waits to land. Falling feet
// that touch a platform stand on its top.
static void holdOnPlatform(Obj* o) {
    // Left alone while rising, in the air or below the map's bottom, where the rounding to a cell
    // would go the wrong way.
    if (o->vy > 0 || !onGround(o) || o->y < 0) return;
    // Rounds down to the bottom of the cell, then the loop climbs to the first free one. If cells
    // were 40 high, feet at 130 would start from 120.
    int x = int(o->x), top = int(o->y) / CELL_SIZE * CELL_SIZE;
    while (top < MAP_HEIGHT && getPlatform(x, top)) top += CELL_SIZE;
    // A wall character at the top means this is no free place to stand, so the position stays.
    if (getWallChar(x, top)) return;
    o->y = float(top);
    o->vy = 0;
}

// A rung the hero's feet meet it takes hold of; any other footing lands it.
static bool landed(Obj* o) {
    // The ladder comes first, so catching a rung plays no landing sound and does not set the idle
    // state here. Callers must stop on true, as the state may have changed.
    if (catchLadder(o)) return true;
    if (!landsNow(o)) return false;
    playSound(formatText("land%d.mp3", rndObj(o, 2)));
    setObjStateSend(o, o->idleState);
    return true;
}


// Renewed in each step of an air attack, so the block runs out 5 frames after the attack ends.
static void airWindow(Obj* o) {
    if (isLocalPlayer(o)) blockCmdFrameAir = frameCount + 5;
}

// Half the walking speed plus 3: a walk of 6 stays 6 in the air, and a walk of 10 becomes 8.
static float airSpeed(const Obj* o) { return o->walkSpeed * 0.5f + 3; }

static void picture(Obj* o, const char* set, int n) { setPicture(o, formatText("%s%s%d.png", o->prefix.c_str(), set, n)); }

// Matches one exact step, so it must be called on every step of the attack and not only near the
// end.
static bool fallInWater(Obj* o, int t, int at) {
    if (!isWaterStage || t != at) return false;
    switchObjState(o, OBJSTATE_PLAYERFALL);
    return true;
}

// Enemy brains see a missile at the reach of the swing and may dodge.
static void missileCue(Obj* o, float ox, float oy, int chance) {
    // chance is in percent. The cue is an object without a visible picture, placed where the box
    // will be, so it is sent well before the strike.
    if (rndObj(o, 100) >= chance) return;
    Obj* cue = spawnEffect("fxcharge1.png", o->x + ox * o->facing * o->scale, o->y + oy * o->scale, KIND_MISSILECUE, 0);
    cue->sprite->setVisible(false);
}

static void setCharAnchor(Obj* o, float ax, float ay, int charId, float cx, float cy) {
    if (o->kind == charId) setAnchor(o, cx, cy);
    else setAnchor(o, ax, ay);
}

// ---- 1470: the fist's three-hit punch ----

static bool fistPunch(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->knockbackXDealt = 15;
        o->knockbackYDealt = 8;
        o->aiStep = 0;
        if (isLocalPlayer(o)) blockCmdFrame = frameCount + 60;
        // Picks one of three picture sets of five: the swing then shows aiStep2 + 0 to aiStep2 +
        // 4, for example 5 to 9.
        o->aiStep2 = rndObj(o, 3) * 5;
        swingSound(o);
        voice(o, true);
        // This kind keeps to the first set. It must come after the roll, which would otherwise
        // overwrite it.
        if (o->kind == 1721) o->aiStep2 = 0;
        o->hitFreeze = 11;
        setAnchor(o, 0.4f, 0.05f);
        picture(o, "attack", o->aiStep2);
        lunge(o);
    }
    turnAround(o, t, 9, 3, {65, 100, 50, 30});
    faceSprite(o);
    doJumpControl(o, false, std::fabs(o->vx));
    o->vx *= 0.8f;
    if (t == 4) {
        picture(o, "attack", o->aiStep2 + 1);
        // The slot is remembered because the second hit moves this same box instead of adding
        // another.
        o->attackStat = addScaledBox(o, 30, 40, 50, 50, 3);
    }
    if (t == 6) {
        picture(o, "attack", o->aiStep2 + 2);
        int s = o->attackStat;
        // The slot may have been freed or given to another attacker since step 4, so its number
        // and owner are checked before it is changed.
        if (s > 0 && s < MAX_ATTACK && attack[s].owner == o) {
            attack[s].offsetX = int(65 * o->facing * o->scale);
            attack[s].offsetY = int(80 * o->scale);
            attack[s].expiry = frameCount + 4;
        }
        // Raised only for the second, higher part of the punch; the first pushes by 15.
        o->knockbackXDealt = 20;
    }
    if (t == 10) {
        o->hitFreeze = 7;
        picture(o, "attack", o->aiStep2 + 3);
    }
    if (t == 12) picture(o, "attack", o->aiStep2 + 4);
    if (t == 16) setObjStateSend(o, o->idleState);
    return true;
}

// ---- the sword and staff swings (also their air states) ----

struct Swing {
    int pose;
    const char* set;
    // Pictures per variant, steps per picture, and the last picture of a variant.
    int framesPerSet, fDiv, fMax;
    float kbX, kbY;
    Box box;
    float groundDrag;
    // endF is counted in pictures and waterEnd in steps: for the sword, 6 pictures of 2 steps let
    // it end from t = 12, for the staff 7 of 3 from t = 21.
    int endF, waterEnd;
};

static const Swing kSword = {OBJSTATE_ATTACK_SWORD, "sword", 6, 2, 5, 25, 0, {95, 75, 50, 45}, 0.9f, 6, 20};
static const Swing kStaff = {OBJSTATE_ATTACK_STAFF, "staff", 5, 3, 4, 10, 5, {120, 105, 70, 75}, 0.8f, 7, 30};

static bool swing(BehaviourCall& c, const Swing& w) {
    Obj* o = c.obj;
    int t = c.t;
    if (isLocalPlayer(o)) blockCmdFrameAir = frameCount + 5;
    if (t == 1) {
        swingSound(o);
        o->aiStep2 = rndObj(o, 2);
        o->aiStep = 0;
        if (w.pose == OBJSTATE_ATTACK_SWORD) {
            if (o->kind == 4) setAnchor(o, 0.47f, 0.23f);
            else if (o->kind == 7) setAnchor(o, 0.47f, 0.05f);
            else setAnchor(o, 0.4f, 0.05f);
        } else {
            setAnchor(o, 0.33f, 0.3f);
        }
        o->knockbackXDealt = int(w.kbX);
        // A row with 0 leaves the upward push as it was before the swing.
        if (w.kbY > 0) o->knockbackYDealt = int(w.kbY);
        lunge(o);
    }
    int f = std::min(t / w.fDiv, w.fMax);
    // Two variants lie one after the other: the sword's second at t = 7 shows 6 + 3 = 9.
    int n = o->aiStep2 * w.framesPerSet + f;
    picture(o, w.set, n);
    setWeaponPos(o, w.pose, n);
    // A turn sets the clock so that the next step is 6 again. The aiStep test keeps that from
    // adding a second box beside the one turnAround made.
    if (t == 6 && o->aiStep == 0) addScaledBox(o, w.box.ox, w.box.oy, w.box.w, w.box.h, 4);
    turnAround(o, t, 7, 0, w.box);
    // Comes before the jump control moves the hero, so feet inside a ledge are lifted to its top
    // before gravity can pull them through.
    holdOnPlatform(o);
    doJumpControl(o, true, o->vx);
    // Drag works only on the ground, so a swing in a jump keeps its sideways speed.
    if (onGround(o)) o->vx *= w.groundDrag;
    extraGravity(o);
    faceSprite(o);
    // In the air the swing has no end of its own: it holds the last picture until the hero lands,
    // unless one of the two exits below comes first.
    if ((onGround(o) || landsNow(o)) && t / w.fDiv >= w.endF) {
        if (catchLadder(o)) return false;
        setObjStateSend(o, o->idleState);
        return false;
    }
    if (fallInWater(o, t, w.waterEnd)) return false;
    if (giveUpAirMove(o, t)) return false;
    return true;
}

static bool swordSwing(BehaviourCall& c) { return swing(c, kSword); }
static bool staffSwing(BehaviourCall& c) { return swing(c, kStaff); }

// ---- 1476: the dagger stab ----

static bool daggerStab(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    const Box box = {90, 60, 70, 40};
    if (t == 1) {
        o->knockbackXDealt = 20;
        o->knockbackYDealt = 8;
        o->aiStep = 0;
        if (isLocalPlayer(o)) blockCmdFrame = frameCount + 60;
        o->aiStep2 = rndObj(o, 3) * 5;
        swingSound(o);
        voice(o, false);
        setAnchor(o, 0.3f, 0.07f);
        lunge(o);
    }
    // Stops on the fifth picture of the chosen set: with set 5, t = 15 would give 10 and is held
    // at 9.
    int f = std::min(t / 3 + o->aiStep2, o->aiStep2 + 4);
    picture(o, "dagger", f);
    setWeaponPos(o, OBJSTATE_ATTACK_DAGGER, f);
    if (t == 6) addScaledBox(o, box.ox, box.oy, box.w, box.h, 5);
    turnAround(o, t, 9, 3, box);
    faceSprite(o);
    doJumpControl(o, false, std::fabs(o->vx));
    o->vx *= 0.8f;
    if (t == 16) setObjStateSend(o, o->idleState);
    return true;
}

// ---- 1482: the whip lash ----

static bool whipLash(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        swingSound(o);
        setCharAnchor(o, 0.4f, 0.1f, 5, 0.46f, 0.07f);
        o->knockbackXDealt = 8;
        o->knockbackYDealt = 5;
        o->damage = o->baseDamage * 0.8f;
        if (isLocalPlayer(o)) {
            // Sent at t = 1 with the offsets of the box at t = 10, so brains get nine steps to
            // react.
            missileCue(o, 190, 80, 60);
            faceToward(o, float(targetX), 50);
        }
    }
    int f = t / 3;
    setWeaponPos(o, OBJSTATE_ATTACK_WHIP, f);
    // The picture stops at 3 while the weapon pose goes on with the uncapped count, up to 8 at t =
    // 25.
    picture(o, "whip", std::min(f, 3));
    if (t == 10) addScaledBox(o, 190, 80, 150, 20, 5);
    if (t >= 25) {
        setObjStateSend(o, o->idleState);
        return false;
    }
    return true;
}

// ---- low attacks ----

static void faceAimOnStart(Obj* o, int t) {
    if (t == 1 && isLocalPlayer(o)) faceToward(o, float(targetX), 50);
}

static bool fistJab(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        o->vx = 0;
        playSound("swoosh1.mp3");
        o->hitFreeze = 8;
        o->poiseDamage = 5;
        o->damage = o->baseDamage * 0.34f;
        picture(o, "lowattack", 0);
        setAnchor(o, 0.3f, 0.1f);
    }
    if (isLocalPlayer(o)) {
        o->knockbackXDealt = 15;
        // Done on each step with a narrow band of 10, so a quick run of jabs can follow the aim
        // from side to side.
        faceToward(o, float(targetX), 10);
    }
    faceSprite(o);
    if (t == 2) {
        picture(o, "lowattack", 1);
        addScaledBox(o, 40, 0, 40, 30, 0);
    }
    // Three steps long; while the button is held, endLowAttack starts the same state over.
    if (t == 3) endLowAttack(o, c.s, true);
    return true;
}

// The sword, dagger and staff low strikes: the picture and pose every step.
struct LowStrike {
    const char* set;
    int boxAt, endAt;
    bool remoteRepeats;
    // Applied only at t = 1.
    int hitFreeze; // 0: unchanged
};

static const LowStrike kSwordLow = {"lowsword", 6, 8, false, 0};
static const LowStrike kDaggerLow = {"lowdagger", 3, 5, true, 0};
static const LowStrike kStaffLow = {"lowstaff", 3, 5, true, 11};

static bool lowStrike(BehaviourCall& c, const LowStrike& w) {
    Obj* o = c.obj;
    int t = c.t;
    // Rows are told apart by address, so the table itself must be passed by reference; a copy with
    // equal values would not be taken for the sword.
    bool sword = &w == &kSwordLow;
    if (t == 1) {
        o->poiseDamage = 5;
        if (w.hitFreeze) o->hitFreeze = w.hitFreeze;
        o->damage = o->baseDamage * 0.5f;
        swingSound(o);
        faceAimOnStart(o, t);
        if (sword && o->kind == 4) setAnchor(o, 0.5f, 0.2f);
        if (&w == &kDaggerLow && o->kind == 5) setAnchor(o, 0.45f, 0.07f);
    }
    // The sword runs through pictures at one per 1.5 steps, t = 3 giving 2 and t = 8 giving 5. The
    // others have two pictures and change after step 3.
    int f = sword ? int(t / 1.5) : (t <= 3 ? 0 : 1);
    picture(o, w.set, f);
    faceSprite(o);
    if (t == w.boxAt) addScaledBox(o, 80, 40, 50, 20, 3);
    if (t >= w.endAt) endLowAttack(o, c.s, w.remoteRepeats);
    setWeaponPos(o, o->state, f);
    return true;
}

static bool swordLow(BehaviourCall& c) { return lowStrike(c, kSwordLow); }
static bool daggerLow(BehaviourCall& c) { return lowStrike(c, kDaggerLow); }
static bool staffLow(BehaviourCall& c) { return lowStrike(c, kStaffLow); }

// 1483 and 1484: the low lash, standing or in the air.
static bool whipLow(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // One function serves both states: in the air the lash lasts until landing, on the ground it
    // ends at step 22.
    bool air = c.s == OBJSTATE_WHIP_AIR;
    if (air) airWindow(o);
    if (t == 1) {
        o->knockbackXDealt = 8;
        o->knockbackYDealt = 5;
        o->damage = o->baseDamage * 0.5f;
        swingSound(o);
        setCharAnchor(o, 0.3f, 0.1f, 5, 0.5f, 0.1f);
        // Seven steps ahead of the box and with its offsets, so the cue marks the real reach.
        missileCue(o, 170, 30, 60);
    }
    int f = t / 2;
    setWeaponPos(o, OBJSTATE_WHIP_LOW, f);
    picture(o, "lowwhip", std::min(f, 3));
    if (t == 8) addScaledBox(o, 170, 30, 150, 40, 5);
    if (air) {
        doJumpControl(o, false, airSpeed(o));
        if (landed(o) || giveUpAirMove(o, t)) return false;
    } else if (t >= 22) {
        setObjStateSend(o, o->idleState);
        return false;
    }
    if (fallInWater(o, t, 30)) return false;
    return true;
}

// 1489 and 1492: the sweep kick.
static bool sweepKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        picture(o, "sweep", 0);
        setAnchor(o, 0.3f, 0.05f);
        swingSound(o);
        voice(o, false);
    }
    // Picture changes by step: 1 at t = 3, 2 at 5, 3 at 9 and 4 at 11. A 0 means no change, and
    // the t < 12 test keeps the index inside the table.
    static const int frameAt[] = {0, 0, 0, 1, 0, 2, 0, 0, 0, 3, 0, 4};
    if (t < 12 && frameAt[t]) {
        picture(o, "sweep", frameAt[t]);
        if (t == 3) setAnchor(o, 0.3f, 0.05f);
    }
    if (t == 5) addScaledBox(o, 60, 20, 60, 20, 3);
    // The sweep starts low, so it goes back to the crouch and not to the idle state.
    if (t == 16) setObjStateSend(o, OBJSTATE_CROUCH);
    return true;
}

// ---- air attacks of their own ----

static bool fistKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (isLocalPlayer(o)) {
        blockCmdFrameAir = frameCount + 5;
        // Lifts the general command block during the kick, leaving only the short air block above.
        blockCmdFrame = 0;
    }
    if (t == 1) {
        swingSound(o);
        voice(o, true);
        picture(o, "jumpattack", 0);
        // The box lasts 15 steps, about as long as the kick picture, which turns back into the
        // jump at t = 15.
        addScaledBox(o, 30, 45, 60, 25, 15);
    }
    if (t == 15) setPicture(o, o->prefix + "jump.png");
    if (isWaterStage && t == 24) switchObjState(o, OBJSTATE_PLAYERFALL);
    setAnchor(o, 0.5f, -0.1f);
    doJumpControl(o, false, airSpeed(o));
    // After a landing the state is already chosen, so giving up the move is not asked.
    if (!landed(o) && giveUpAirMove(o, t)) return false;
    return true;
}

static bool daggerDive(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    bool local = isLocalPlayer(o);
    airWindow(o);
    if (t == 1) {
        if (local) sendAction(o);
        swingSound(o);
        voice(o, false);
        picture(o, "jumpattack", 0);
        addScaledBox(o, 30, 35, 50, 35, 20);
    }
    // Speed is set anew on each step, so steering and gravity have no say. In 20 steps an open
    // dive covers up to 220 across and 220 down, or 80 down in water.
    o->vx = 11 * o->facing;
    o->vy = isWaterStage ? -4.0f : -11.0f;
    if (t == 20) {
        setPicture(o, o->prefix + "jump.png");
        switchObjState(o, OBJSTATE_PLAYERFALL);
        return false;
    }
    if (local) blockCmdFrame = 0;
    setAnchor(o, 0.5f, -0.1f);
    // Height and side are tested apart, so a wall stops only one of them and the hero slides along
    // it.
    if (!getWallChar(int(o->x), int(o->y + o->vy))) o->y += o->vy;
    if (!getWallChar(int(o->x + o->vx), int(o->y))) o->x += o->vx;
    if (onGround(o)) {
        playSound(formatText("land%d.mp3", rndObj(o, 2)));
        setObjStateSend(o, o->idleState);
        return false;
    }
    catchLadder(o);
    return true;
}

// ---- launchers: wand, bow and thrown weapons ----

enum LaunchPicture { LAUNCH_ICON, LAUNCH_PICTURE1, LAUNCH_PICTURE2 };
// The two idle endings set the same state and differ in what the step returns: true to go on or
// false to stop.
enum LaunchEnd { END_IDLE_GOES_ON, END_IDLE_STOPS, END_IN_AIR };

// One row describes a wand, bow or throwing attack, and launcher reads it on each step. endAt has
// no effect for rows that end in the air.
struct Launcher {
    const char* set;
    int fMax;      // -1: the wand's 0, 1, 2, 2, 2, 3
    int pose;      // 0: no pose
    float ax, ay;
    float ox, oy;
    int kind;
    LaunchPicture picture;
    float damageRatio;
    float critRatio;
    bool wandBolt; // sprite 0.3, anchor (0.5, 0), turned round; otherwise sized from the attacker
    float sizeRatio;
    bool projectileDepth; // the projectile goes to depth 25 instead of the attacker to 20
    LaunchEnd end;
    int endAt;
};

static const Launcher kWandCast = {"wand", -1, OBJSTATE_ATTACK_WAND, 0.43f, 0.07f, 112, 30, KIND_MAGICBOLT,
                                   LAUNCH_PICTURE2, 0.25f, 0.8f, true, 0, true, END_IDLE_GOES_ON, 15};
static const Launcher kWandLow = {"lowwand", -1, OBJSTATE_WAND_LOW, 0.43f, 0.1f, 100, 20, KIND_MAGICBOLT,
                                  LAUNCH_PICTURE2, 0.18f, 1 / 3.0f, true, 0, false, END_IDLE_STOPS, 15};
// Same as the low cast except for its ending, so a change to one usually belongs in both.
static const Launcher kWandAir = {"lowwand", -1, OBJSTATE_WAND_LOW, 0.43f, 0.1f, 100, 20, KIND_MAGICBOLT,
                                  LAUNCH_PICTURE2, 0.18f, 1 / 3.0f, true, 0, false, END_IN_AIR, 0};
static const Launcher kBowShot = {"arrow", 4, OBJSTATE_ATTACK_BOW, 0.45f, 0.07f, 60, 58, KIND_ARROW,
                                  LAUNCH_PICTURE1, 0.5f, 1 / 3.0f, false, 0.7f, false, END_IDLE_GOES_ON, 14};
static const Launcher kBowAir = {"lowarrow", 2, OBJSTATE_BOW_SWEEP, 0.37f, 0.2f, 60, 26, KIND_ARROW,
                                 LAUNCH_PICTURE1, 0.5f, 1 / 3.0f, false, 0.7f, false, END_IN_AIR, 0};
static const Launcher kThrow = {"boomerang", 3, 0, 0.38f, 0.2f, 60, 45, KIND_THROWNWEAPON,
                                LAUNCH_ICON, 0.5f, 1 / 3.0f, false, 1, false, END_IDLE_GOES_ON, 15};
static const Launcher kThrowAir = {"lowboomerang", 3, 0, 0.4f, 0.27f, 60, 26, KIND_THROWNWEAPON,
                                   LAUNCH_ICON, 0.5f, 1 / 3.0f, false, 1, false, END_IN_AIR, 0};

static int launcherFrame(const Launcher& w, int t) {
    // Wand pictures last 3 steps, the others 2. A wand at t = 9 to 14 counts 3 or 4 and holds
    // picture 2, then shows 3 from t = 15; a bow at t = 14 counts 7 and holds 4.
    int f = t / (w.fMax < 0 ? 3 : 2);
    if (w.fMax >= 0) return std::min(f, w.fMax);
    return f < 3 ? f : (f < 5 ? 2 : 3);
}

static void launch(Obj* o, const Launcher& w) {
    Item* item = itemMap.objectForKey(o->weaponKey);
    if (!item) {
        // A stale save or a peer may name a weapon this build does not hold.
        eng::log("launch: no item %s", o->weaponKey.c_str());
        return;
    }
    // The enum value itself is the number in the file name, LAUNCH_PICTURE1 giving _1.png, so its
    // members must keep their order.
    std::string pic = w.picture == LAUNCH_ICON ? item->itemIcon
                                               : formatText("%s_%d.png", item->itemImage.c_str(), int(w.picture));
    Obj* p = spawnEffect(pic, o->x + w.ox * o->facing * o->scale, o->y + w.oy * o->scale, w.kind, o->facing * halfPI);
    p->side = o->side;
    p->isRemote = o->isRemote;
    p->facing = o->facing;
    p->element = o->element;
    // Critical chance and damage are taken from the attacker at launch, so later changes to it do
    // not reach a projectile in flight.
    p->critChance = o->critChance * w.critRatio;
    p->baseDamage = p->damage = o->baseDamage * w.damageRatio;
    if (w.wandBolt) {
        p->sprite->setScale(0.3f);
        p->prefix = item->itemImage;
        p->sprite->setAnchorPoint(eng::Vec2(0.5f, 0));
        p->sprite->setRotation(degrees(p->angle) + 180);
    } else {
        p->sprite->setScale(o->scale * w.sizeRatio);
    }
    if (w.picture == LAUNCH_ICON) p->imageName = item->itemIcon;
    if (w.projectileDepth) setDepth(p, 25);
    else setDepth(o, 20);
}

static bool launcher(BehaviourCall& c, const Launcher& w) {
    Obj* o = c.obj;
    int t = c.t;
    if (w.end == END_IN_AIR) airWindow(o);
    if (t == 1) {
        swingSound(o);
        // Only bolts send a cue, four steps before the launch; the other weapons may speak
        // instead.
        if (w.kind == KIND_MAGICBOLT) missileCue(o, 170, 30, 50);
        else voice(o, false);
    }
    setAnchor(o, w.ax, w.ay);
    int f = launcherFrame(w, t);
    picture(o, w.set, f);
    if (w.pose) setWeaponPos(o, w.pose, f);
    faceSprite(o);
    // The exact step gives one projectile per attack.
    if (t == 5) launch(o, w);
    switch (w.end) {
    case END_IDLE_GOES_ON:
        if (t >= w.endAt) setObjStateSend(o, o->idleState);
        return true;
    case END_IDLE_STOPS:
        if (t >= w.endAt) {
            setObjStateSend(o, o->idleState);
            return false;
        }
        return true;
    case END_IN_AIR:
        doJumpControl(o, false, airSpeed(o));
        // Landing is tested first, so a hero that touches down as the move runs out counts as
        // landed.
        if (landed(o) || giveUpAirMove(o, t)) return false;
        if (fallInWater(o, t, 30)) return false;
        return true;
    }
    return true;
}

static bool wandCast(BehaviourCall& c) { return launcher(c, kWandCast); }
static bool wandLow(BehaviourCall& c) { return launcher(c, kWandLow); }
static bool wandAir(BehaviourCall& c) { return launcher(c, kWandAir); }
static bool bowShot(BehaviourCall& c) { return launcher(c, kBowShot); }
static bool bowAir(BehaviourCall& c) { return launcher(c, kBowAir); }
static bool throwShot(BehaviourCall& c) { return launcher(c, kThrow); }
static bool throwAir(BehaviourCall& c) { return launcher(c, kThrowAir); }

// ---- 2168: the missile cue ----

static bool missileCueStep(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        o->isMissile = true;
        // A maker may set its own lifetime beforehand; 0 means the default, which removes the cue
        // on step 16.
        if (o->aiTimer == 0) o->aiTimer = 15;
        o->sprite->setVisible(false);
    }
    // Moves by whatever speed its maker gave it, so a cue can stand still or travel.
    o->x += o->vx;
    o->y += o->vy;
    if (c.t > o->aiTimer) {
        removeObj(o);
        return false;
    }
    return true;
}

// Sword and staff use one function for ground and air, the low whip and the sweep also serve two
// states each, and the other rows have their own.
static const StateEntry entries[] = {
    {OBJSTATE_ATTACK_FIST, fistPunch},
    {OBJSTATE_FIST_LOW, fistJab},
    {OBJSTATE_FIST_KICK, fistKick},
    {OBJSTATE_ATTACK_SWORD, swordSwing},
    {OBJSTATE_SWORD_LOW, swordLow},
    {OBJSTATE_SWORD_AIR, swordSwing},
    {OBJSTATE_ATTACK_DAGGER, daggerStab},
    {OBJSTATE_DAGGER_LOW, daggerLow},
    {OBJSTATE_DAGGER_DIVE, daggerDive},
    {OBJSTATE_ATTACK_STAFF, staffSwing},
    {OBJSTATE_STAFF_LOW, staffLow},
    {OBJSTATE_STAFF_AIR, staffSwing},
    {OBJSTATE_ATTACK_WHIP, whipLash},
    {OBJSTATE_WHIP_LOW, whipLow},
    {OBJSTATE_WHIP_AIR, whipLow},
    {OBJSTATE_ATTACK_WAND, wandCast},
    {OBJSTATE_WAND_LOW, wandLow},
    {OBJSTATE_WAND_AIR, wandAir},
    {OBJSTATE_ATTACK_BOW, bowShot},
    {OBJSTATE_BOW_SWEEP, sweepKick},
    {OBJSTATE_BOW_AIR, bowAir},
    {OBJSTATE_ATTACK_CROSS, throwShot},
    {OBJSTATE_CROSS_SWEEP, sweepKick},
    {OBJSTATE_CROSS_AIR, throwAir},
    {KIND_MISSILECUE, missileCueStep},
};

const BehaviourFamily weaponAttackStates = {"weapon attacks", entries, sizeof entries / sizeof entries[0]};
