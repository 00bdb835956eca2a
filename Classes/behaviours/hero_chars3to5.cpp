// Hero skills of characters 3 to 5: Toby's flash kick, force punch and phantom;
// Scarlett's force blast with its shield ring and her homing magic missiles; Clementine's
// drain life and holy blast with its falling ball of holy energy.
#include "behaviours/air_moves.h"
#include "behaviours/behaviours.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/object_kinds.h"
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
#include "progress/stats.h"
#include <cmath>

// Runs hero moves and their flying objects as step functions, each called with an object and its
// step count t and listed by number in the table at the end. Early steps set damage, knockback or
// speed, later ones swap pictures and add hit boxes at fixed counts, and a cast closes by
// returning backToIdle. Casts that throw or summon spawn a new object and fill its fields, and a
// function found under that object's own kind then drives it without looking back at the caster.
// The functions keep nothing between calls, so whatever must outlast a step lives in the Obj.
enum {
    OBJSTATE_FLASHKICK = 1619,
    OBJSTATE_FORCEPUNCH = 1620,
    OBJSTATE_PHANTOM = 1621,
    OBJSTATE_FORCEBLAST = 1623,
    OBJSTATE_MAGICMISSILES = 1624,
    OBJSTATE_HOLYBLAST = 1627,
    OBJSTATE_DRAINLIFE = 1628,
    KIND_FXWHITEBOMB = 1631,
    KIND_FXFLAME2SEEKER = 1731,
    KIND_FXSHIELD = 2162,
};

// Skill numbers of the skills lists that change these states.
enum {
    SKILL_WANDERER = 5,      // 3: two shadow clones
    SKILL_TENSION = 8,       // 3: harder force punch
    SKILL_SHADOW_VEIL = 10,  // 3: three shadow clones
    SKILL_SWEET_SPOT = 14,   // 3: the first flash-kick box is never critical
    SKILL_FINAL_ECHO = 15,   // 3: four shadow clones
    SKILL_FOCUS = 6,         // 4: longer force blast
    SKILL_PATIENCE = 8,      // 4: second magic missile
    SKILL_MAGIC_WEDGIE = 11, // 4: the first force-blast wave is critical
    SKILL_CHARGED = 12,      // 4: harder missiles, shorter cast
    SKILL_DETENTION = 14,    // 4: bright force blast
    SKILL_SADISTIC = 6,      // 5: longer drain life
    SKILL_RADIANCE = 8,      // 5: larger holy ball and burst
};

// "balance" is listed at level 8, but its effect on the flash kick waits for level 10.
static const int kBalanceLevel = 10;

// ---- 1619: flash kick ----

static bool flashKick(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // Shifts the second half of the kick: with 6, the second box comes at step 11, the last three
    // pictures at 14, 17 and 20, and the steady rise covers steps 4 to 13.
    const int d = 6;
    float f = o->facing;
    if (t == 1) {
        playPrefixed(o, "skill1.mp3");
        o->damage = o->baseDamage;
        o->hitFreeze = 15;
        o->vx = o->vy = 0;
        showPrefixed(o, "jackknife0.png");
        o->invulnUntil = frameCount + 12;
        o->poiseDamage = 100;
        if (o->level < kBalanceLevel) o->hitInvuln = 60;
    }
    if (t == 3) {
        showPrefixed(o, "jackknife1.png");
        // Must come before the box below is added. Step 5 puts the usual chance back for everyone,
        // well ahead of the second box at step 11.
        if (hasSkill(o, SKILL_SWEET_SPOT)) o->critChance = 0;
        addScaledBox(o, 20, 100, 100, 100, d + 3);
    }
    if (t == 5) {
        o->critChance = float(getCriticalChance());
        showPrefixed(o, "jackknife2.png");
    }
    if (t == d + 5) {
        showPrefixed(o, "jackknife3.png");
        addScaledBox(o, 20, 100, 100, 120, 5);
        o->knockbackXDealt = 20;
        o->knockbackYDealt = 16;
    }
    if (t == d + 8) showPrefixed(o, "jackknife4.png");
    if (t == d + 11) showPrefixed(o, "jackknife5.png");
    if (t == d + 14) showPrefixed(o, "jackknife6.png");
    if (t == 30 && waterFall(o)) return false;
    if (t >= 4 && t < d + 8) {
        o->vy = 11;
        o->vx = f * 14;
    }
    // Comes after the rise has set vy to 11, so steps 12 and 13 move at 8 rather than falling
    // further. From step 14 nothing resets it and it runs 5, 2, -1 and so on; the last subtraction
    // takes -16 to -19.
    if (t >= 12 && o->vy > -17) o->vy -= 3;
    doMove(o);
    // During the rise vx is set afresh each step, so this slowing only shows from step 14, which
    // moves at 12.6 instead of 14.
    o->vx *= 0.9f;
    if (landsNow(o)) {
        setOnFooting(o);
        playSound(formatText("land%d.mp3", rndObj(o, 2)));
        return backToIdle(o);
    }
    // The answer is turned round: giveUpAirMove says true when the move is over, while a step
    // function says false.
    return !giveUpAirMove(o, t);
}

// ---- 1620: force punch ----

static bool forcePunch(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t >= 31) return backToIdle(o);
    if (t == 1) {
        o->invulnUntil = frameCount + 5;
        o->damage = o->baseDamage * (hasSkill(o, SKILL_TENSION) ? 1.8f : 1.3f);
        o->knockbackXDealt = 20;
        o->knockbackYDealt = 6;
    }
    setAnchor(o, 0.3f, 0.1f);
    // Pictures 0 to 4 last two steps each (0 only step 1), 4 is held to step 13, 5 to step 17 and
    // 6 to the end. The hit box of step 6 therefore appears with picture 3.
    showPrefixed(o, "firepunch%d.png", t < 10 ? t / 2 : t < 14 ? 4 : t < 18 ? 5 : 6);
    if (t == 6) addScaledBox(o, 80, 60, 70, 50, 15);
    return true;
}

// ---- 1621: phantom ----

static int shadowCloneCount(const Obj* o) {
    // Tested from the largest count down, so a hero with several of these skills gets the highest
    // count and not their sum.
    if (hasSkill(o, SKILL_FINAL_ECHO)) return 4;
    if (hasSkill(o, SKILL_SHADOW_VEIL)) return 3;
    if (hasSkill(o, SKILL_WANDERER)) return 2;
    return 1;
}

static bool phantom(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    castSpellBlast(o, t, "char3spell0.png", "char3skill2.mp3");
    if (t >= 21) {
        // Only the controlling peer makes clones, and clones replaying the cast make none.
        if (o->cloneIndex < 1 && isLocalPlayer(o)) {
            int n = shadowCloneCount(o);
            for (int i = 1; i <= n; ++i) {
                // Indexes start at 1 because the test above takes anything lower for the real
                // caster. Four clones get depths 29, 28, 27 and 26.
                Obj* clone = spawnObj("char3walk0.png", int(o->x), int(o->y), KIND_SHADOWCLONE, 0, getNextID());
                clone->cloneIndex = i;
                setDepth(clone, 30 - i);
            }
        }
        return backToIdle(o);
    }
    return true;
}

// ---- 1623: force blast, and 2162: its shield ring ----

// The opening both wave skills (force blast, drain life) share.
static void openWaveSkill(Obj* o, const char* sound, const char* picture, int invuln, float damageFactor) {
    playPrefixed(o, sound);
    showPrefixed(o, picture);
    o->invulnUntil = frameCount + invuln;
    o->damage = o->baseDamage * damageFactor;
    o->knockbackXDealt = 8;
    o->knockbackYDealt = 18;
}

// A wave that widens as the skill goes on: 7 t + 50 half wide, from the feet up to 2 reach.
static void widenWave(Obj* o, int t, int reach) {
    o->hitFreeze = 12;
    addPlainBox(o, 0, reach, 7 * t + 50, reach, 4);
    o->poiseDamage = 100;
}

static bool forceBlast(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int duration = hasSkill(o, SKILL_FOCUS) ? 40 : 30;
    if (t > duration) return backToIdle(o);
    if (t == 1) {
        openWaveSkill(o, "skill1.mp3", "force0.png", 10, 0.4f);
        setRotation(o, 10);
    }
    if (t == 3) showPrefixed(o, "force1.png");
    if (t == 5) {
        showPrefixed(o, "force2.png");
        Obj* ring = spawnObj("fxshield0.png", int(o->x), int(o->y + 100), KIND_FXSHIELD, 0, getNextID());
        // The ring gets its end frame now, since it never checks its caster. With a duration of 30
        // it stays for 40 frames from step 5, so it outlasts the cast, and it also stays if the
        // cast is cut short.
        ring->aiTimer = frameCount + duration + 10;
        ring->sprite->setScale(2.5f);
        // Set ahead of the first wave at step 8 and cleared at step 10, before the second at step
        // 15. The clearing does not depend on the skill.
        if (hasSkill(o, SKILL_MAGIC_WEDGIE)) o->critChance = 100;
        if (hasSkill(o, SKILL_DETENTION)) o->element = 1; // bright
    }
    if (t >= 7) showPrefixed(o, t % 4 < 2 ? "force3.png" : "force4.png");
    // Waves fall on steps 8, 15, 22 and 29, with half widths 106, 155, 204 and 253. The longer
    // blast adds one at step 36, 302 half wide.
    if (t >= 7 && t % 7 == 1) widenWave(o, t, 200);
    if (t == 10) o->critChance = 0; // only the first wave may be critical
    // Takes effect from the wave of step 22: the later waves push farther out and less high than
    // the 8 and 18 set at the opening.
    if (t >= 21) {
        o->knockbackXDealt = 14;
        o->knockbackYDealt = 10;
    }
    return true;
}

static bool shieldRing(BehaviourCall& c) {
    Obj* o = c.obj;
    // Ten pictures of two steps each, so the loop repeats every 20 steps.
    showPicture(o, formatText("fxshield%d.png", (c.t / 2) % 10));
    if (frameCount > o->aiTimer) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 1624: magic missiles ----

static void launchMissile(Obj* o) {
    float s = o->scale, f = o->facing;
    // The angle is a quarter turn toward the facing side. Facing 1 gives pi/2, whose sine is 1 and
    // cosine 0, so homingMissile first flies it level along +x; facing -1 mirrors that.
    Obj* m = spawnObj("fxflame2.png", int(o->x + f * s * 60), int(o->y + s * 50), KIND_FXFLAME2, f * halfPI, getNextID());
    m->side = o->side;
    m->isRemote = o->isRemote;
    // Must not be 0, which homingMissile takes as unset and replaces with 3 on its first step.
    m->speed = 6;
    m->baseDamage = m->damage = o->baseDamage * (hasSkill(o, SKILL_CHARGED) ? 0.6f : 0.4f);
    m->isMissile = true;
    m->hitFreeze = 9;
}

static bool magicMissiles(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int duration = hasSkill(o, SKILL_CHARGED) ? 30 : 40;
    if (t > duration) return backToIdle(o);
    if (t == 1) {
        showPrefixed(o, "homing0.png");
        playPrefixed(o, "skill0b.mp3");
    }
    if (t == 3) showPrefixed(o, "homing1.png");
    if (t == 5) showPrefixed(o, "homing2.png");
    if (t >= 7 && t % 4 == 0) showPrefixed(o, "homing3.png");
    if (t >= 7 && t % 4 == 2) showPrefixed(o, "homing4.png");
    // Both launch steps lie well inside the shorter cast of 30 steps, so the quicker cast loses no
    // missile.
    if (t == 5 || (t == 10 && hasSkill(o, SKILL_PATIENCE))) launchMissile(o);
    return true;
}

// ---- 1626 and 1731: homing missile ----

static Obj* missileTarget(Obj* o) {
    // Holds on to the target already chosen while it exists and has a sprite, so the missile does
    // not swing between foes as distances change. Otherwise the closest enemy is taken and
    // remembered; with none, the result is null and the caller flies straight on.
    Obj* target = objectMap.objectForKey(o->targetID);
    if (target && target->sprite) return target;
    target = getClosestEnemy(o);
    if (target) o->targetID = target->id;
    return target;
}

static bool homingMissile(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t == 1) {
        if (o->speed == 0) o->speed = 3;
        o->hp = 0.1f;
        setRotation(o, degrees(o->angle));
        o->isMissile = true;
        o->hitFreeze = 9;
        addProne(o, 0, 0, 50, 100);
        addPlainBox(o, 0, 0, 40, 40, -1);
        // Drops any target id set earlier, so the first turn looks for the closest enemy.
        o->targetID = "none";
    }
    // The three draws go x, y, then the size.
    float sx = o->x - 10 + float(rndObj(o, 20));
    // Each draw has its own statement because C++ does not fix the order in which function
    // arguments are evaluated; folding them into the calls below could swap the random numbers.
    float sy = o->y - 10 + float(rndObj(o, 20));
    float size = 0.3f + rndfObj(o, 0.2f);
    Obj* sparkle = spawnFade("fxsparkle.png", sx, sy);
    sparkle->scaleStep = 0.1f;
    sparkle->spin = 10;
    sparkle->sprite->setScale(size);

    // Turns happen only where t % 3 is 1, so a missile with first turn 14 really starts turning at
    // step 16, and the seeker at step 1. The last turn for both is step 88; after that the course
    // stays straight.
    int firstTurn = c.s == KIND_FXFLAME2SEEKER ? 1 : 14;
    if (t % 3 == 1 && t < 90 && t >= firstTurn) {
        if (Obj* target = missileTarget(o)) {
            // Angles run from the +y axis toward +x.
            o->heading = std::atan2(target->x - o->x, target->y - o->y);
            o->angle = turnTo(o->angle, o->heading, 0.3f);
            setRotation(o, degrees(o->angle));
        }
    }
    // Raised before the move: a missile launched at 6 covers 7 in its first step and reaches 20 at
    // step 14.
    if (o->speed < 20) o->speed += 1;
    o->x += std::sin(o->angle) * o->speed;
    o->y += std::cos(o->angle) * o->speed;
    // Missiles keep their place on screen while the camera moves.
    o->x += cameraVelX;
    o->y += cameraVelY;
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY - 100 ||
        o->y > cameraY + cameraHeight + 100) {
        // The step ends at once after the removal, so nothing below can touch o again.
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 1628: drain life ----

static bool drainLife(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    int duration = hasSkill(o, SKILL_SADISTIC) ? 50 : 40;
    if (t > duration) return backToIdle(o);
    if (t == 1) openWaveSkill(o, "skill0.mp3", "heal0.png", 20, 0.2f);
    if (t == 4) showPrefixed(o, "heal1.png");
    if (t == 7) showPrefixed(o, "heal2.png");
    if (t >= 17) showPrefixed(o, t % 4 < 2 ? "heal3.png" : "heal4.png");
    // Waves fall on steps 19, 28 and 37, with half widths 183, 246 and 309; the longer version
    // adds step 46 with 372.
    if (t >= 17 && t % 9 == 1) widenWave(o, t, 300);
    return true;
}

// ---- 1627: holy blast throw, and 1631: the ball of holy energy ----

static void throwHolyBall(Obj* o) {
    float s = o->scale, f = o->facing;
    Obj* b = spawnObj("fxwhitebomb0.png", int(o->x + s * f * 80), int(o->y + s * 70), KIND_FXWHITEBOMB, 0, getNextID());
    b->side = o->side;
    b->isRemote = o->isRemote;
    b->level = o->level;
    // holyBall takes its flight direction from the ball's own facing on its first step, so this
    // has to be filled in here.
    b->facing = o->facing;
    b->baseDamage = b->damage = o->baseDamage * 0.6f;
    b->isMissile = true;
    b->hitFreeze = 9;
}

static bool holyBlast(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    if (t >= 16) return backToIdle(o);
    if (t == 1) playPrefixed(o, "skill1.mp3");
    setAnchor(o, 0.4f, 0.2f);
    showPrefixed(o, "boomerang%d.png", t < 10 ? t / 2 : 4);
    // The ball leaves with picture 3, and the throw then holds picture 4 until it ends at step 16.
    if (t == 6) throwHolyBall(o);
    return true;
}

static bool holyBall(BehaviourCall& c) {
    Obj* o = c.obj;
    int t = c.t;
    // The ball's own level: a foe's ball carries none and stays small.
    bool large = levelHasSkill(o->level, SKILL_RADIANCE);
    if (t == 1) {
        o->vx = o->facing * 14;
        o->vy = 6;
        // The hit box is the same for both ball sizes; the larger ball differs in its picture and
        // in the burst it leaves.
        addPlainBox(o, 0, 0, 50, 90, -1);
        addProne(o, 0, 0, 50, 100);
        o->sprite->setScaleX(large ? 0.7f : 0.5f);
        o->sprite->setScaleY(large ? 1.0f : 0.7f);
    }
    showPicture(o, formatText("fxwhitebomb%d.png", (t / 2) % 8));
    o->x += o->vx;
    o->y += o->vy;
    o->angle = std::atan2(o->vx, o->vy);
    setRotation(o, degrees(o->angle));
    // Applied after the move, so the ball climbs 6, 4.8, 3.6, 2.4 and 1.2, about 18 in all, then
    // falls ever faster until vy is near -18.
    if (o->vy > -18) o->vy -= 1.2f;
    if (getPlatform(int(o->x), int(o->y))) {
        // The burst is filled from the ball, so all of this has to happen before removeObj.
        Obj* burst = spawnObj("fxcrit1.png", int(o->x), int(o->y), KIND_FXCRIT1, rndfObj(o, twoPI), getNextID());
        burst->level = o->level;
        burst->scale = large ? 1.8f : 1.0f;
        burst->sprite->setScale(burst->scale);
        burst->side = o->side;
        burst->prefix = o->prefix;
        setDepth(burst, 41);
        // Passes on the ball's reduced damage: a hero with base damage 10 throws a ball of 6, and
        // the burst also gets 6.
        burst->baseDamage = burst->damage = o->baseDamage;
        removeObj(o);
        return false;
    }
    // The top edge is left out on purpose of the arc: a ball above the view comes down again,
    // while one past the sides or bottom is removed.
    if (o->x < cameraX - 100 || o->x > cameraX + cameraWidth + 100 || o->y < cameraY - 100) {
        removeObj(o);
        return false;
    }
    return true;
}

// States of heroes and kinds of spawned objects share this one table. Both missile kinds use
// homingMissile, which tells them apart by the number in c.s.
static const StateEntry entries[] = {
    {OBJSTATE_FLASHKICK, flashKick},
    {OBJSTATE_FORCEPUNCH, forcePunch},
    {OBJSTATE_PHANTOM, phantom},
    {OBJSTATE_FORCEBLAST, forceBlast},
    {KIND_FXSHIELD, shieldRing},
    {OBJSTATE_MAGICMISSILES, magicMissiles},
    {KIND_FXFLAME2, homingMissile},
    {KIND_FXFLAME2SEEKER, homingMissile},
    {OBJSTATE_DRAINLIFE, drainLife},
    {OBJSTATE_HOLYBLAST, holyBlast},
    {KIND_FXWHITEBOMB, holyBall},
};

// The division counts the entries, so a new row needs no change here; it works only while entries
// is a true array and not a pointer.
const BehaviourFamily heroChars3to5States = {"heroes 3 to 5", entries, sizeof entries / sizeof entries[0]};
