// The envoy of death: a fast swordsman boss. It keeps its distance and kicks, sweeps
// low, throws a bouncing bomb, spins in a whirlwind, stabs with a screen-freezing charge
// and dashes away, which is also how it answers a blocked hit.
#include "behaviours/behaviour_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <cmath>
#include <initializer_list>

namespace {

// Runs the boss as numbered states, each a function that works by its step count in c.t. Between
// moves, brain asks decide for a state number and walks on when it gets 0. A chosen move times its
// pictures, boxes and speed by c.t and ends through backToIdle, or through the fall state after a
// dash. The moves that slide share groundMove, which spends the vx they have set. The bomb is an
// object of its own: bombThrow spawns it, and it then flies by its own state.
enum {
    KIND_BOSSENVOY = 1835,
    STATE_KICK = 1836,
    STATE_SWEEPS = 1837,
    STATE_BOMBTHROW = 1839,
    STATE_STAB = 1841,
    STATE_WHIRLWIND = 1842,
    STATE_DASH = 1843,
    KIND_BOMB = 1845,
};

// ---- brain ----

const BrainRule rules[] = {
    {1, 0, 320, 0, 0, 15, STATE_SWEEPS},    {1, 0, 400, 0, 0, 8, STATE_KICK},      {1, 0, 200, 0, 0, 11, STATE_WHIRLWIND},
    {1, 0, 600, 0, 0, 5, STATE_DASH},       {1, 0, 500, 0, 0, 7, OBJSTATE_HIGHJUMPATTACK},
    {1, 0, 900, 0, 0, 9, STATE_BOMBTHROW},  {1, 0, 700, 0, 500, 3, STATE_STAB},
};

bool near(float a, float b, float range) { return std::fabs(a - b) < range; }

// Tried in turn, each roll drawn only when the ones before it failed; the last is sure.
int firstOf(Obj* o, std::initializer_list<int> chances, std::initializer_list<int> states) {
    // There must be one more state than chances, since each failed roll steps the pointer on. With
    // chances 40, 40, 40 the four states come up 40, 24, 14.4 and 21.6 percent of the time.
    const int* st = states.begin();
    for (int chance : chances) {
        if (rndObj(o, 100) < chance) return *st;
        ++st;
    }
    return *st;
}

// Returns the state to enter, or 0 to keep walking. The target must exist, which brain checks
// first. Each roll stands last in its condition, so it is drawn only when the tests before it
// hold; moving one forward changes how many rolls a step draws.
int decide(Obj* o, int t, Obj* tg) {
    bool think = isThinkStep(o, t);
    Obj* m = getClosestFireBall(o);
    // With the 25 percent roll, a near missile brings the whirlwind on 10 percent of think steps
    // (0.25 * 0.40).
    if (think && m && near(m->x, o->x, 300) && near(m->y, o->y, 150) && rndObj(o, 100) < 25)
        return firstOf(o, {40, 40, 40}, {STATE_WHIRLWIND, STATE_DASH, OBJSTATE_HIGHJUMPATTACK, STATE_BOMBTHROW});
    // A false here ends the decision, so neither the answer to a target overhead nor the rule
    // table is tried on that step.
    if (!keepDistance(o, t, tg, 400)) return 0;
    float dx = std::fabs(o->x - tg->x);
    // The target has to be between 50 and 550 above the envoy's own y.
    if (dx < 350 && near(o->y + 300, tg->y, 250) && rndObj(o, 100) < 20)
        return firstOf(o, {40, 50}, {STATE_WHIRLWIND, STATE_DASH, OBJSTATE_POUNCE});
    const BrainRule* r = pickRule(o, t, tg, rules);
    return r ? r->state : 0;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    showWalkFrame(o);
    if (targetGone(tg)) return true;
    // A new state ends the step at once, so the envoy does not also walk on the step that starts a
    // move.
    if (int s = decide(o, c.t, tg)) {
        setObjStateOwnerSend(o, s);
        return false;
    }
    walkToDest(o);
    return true;
}

// The ground-bound moves: along the ground, stopped by walls, slowed by `damping`.
void groundMove(Obj* o, float damping) {
    // Damping comes after the move, so the first step covers the full speed: the kick's 13 at 0.85
    // adds up to about 86 units in 30 steps. A wall puts back x only and leaves vx running down as
    // usual.
    o->x += o->vx;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    o->vx *= damping;
}

// A picture kept by name, for the after-images.
void showNamed(Obj* o, const char* suffix) {
    o->imageName = prefixed(o, suffix);
    showPicture(o, o->imageName);
}

// ---- 1836: lunging kick ----

bool kick(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        playSound("swoosh1.mp3");
        showPrefixed(o, "kick0.png");
        o->vx = o->facing * 13;
        setAnchor(o, 0.4f, 0.15f);
    }
    // The blow comes late in the slide: by now the speed has dropped from 13 to about 4.9. The
    // box's forward offset goes by the facing alone, its height and size by the scale.
    if (c.t == 7) {
        showPrefixed(o, "kick1.png");
        addAttackUntil(o, int(o->facing * 90), int(s * 110), int(s * 90), int(s * 80), frameCount + 3);
    }
    if (c.t == 20) showPrefixed(o, "kick2.png");
    groundMove(o, 0.85f);
    if (c.t >= 30) return backToIdle(o);
    return true;
}

// ---- 1837: low sweeps, until a roll stops them ----

bool sweeps(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t % 5 == 1) {
        o->damage = o->baseDamage * 0.25f;
        playSound("swoosh1.mp3");
        showPrefixed(o, "lowattack0.png");
        setAnchor(o, 0.2f, 0.12f);
    }
    if (c.t % 5 == 2) {
        showPrefixed(o, "lowattack1.png");
        addAttackUntil(o, int(o->facing * 120), int(s * 30), int(s * 120), int(s * 20), frameCount + 1);
    }
    // Rolled after every second sweep, on steps 9, 19, 29 and so on. No step limit applies: the
    // chance of going on past step 29 is 0.65 cubed, about 27 percent.
    if (c.t % 10 == 9 && rndObj(o, 100) < 35) return backToIdle(o);
    return true;
}

// ---- 1839: bomb throw, and 1845: the bomb ----

void throwBomb(const Obj* o) {
    // The angle counts from straight up, so 2.2 radians points forward and down: x gets sin, about
    // 0.81 of the speed, and y gets cos, about -0.59. The facing flips the sign of x only.
    Obj* b = spawnObj("fxwhitebomb0.png", int(o->x + o->facing * 100), int(o->y + o->scale * 42), KIND_BOMB,
                      o->facing * 2.2f, getNextID());
    b->speed = float(aiBulletSpeed + 13);
    b->damage = o->baseDamage * 0.4f;
    b->side = o->side;
    b->scale = 1.2f;
    b->sprite->setScale(1.2f);
    b->facing = o->facing;
}

bool bombThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("swoosh1.mp3");
        showPrefixed(o, "chuck0.png");
    }
    if (c.t == 3) {
        showPrefixed(o, "chuck1.png");
        throwBomb(o);
    }
    if (c.t == 5) showPrefixed(o, "chuck2.png");
    if (c.t == 10) showPrefixed(o, "crawl0.png");
    if (c.t == 18) return backToIdle(o);
    return true;
}

bool bomb(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        // The velocity is taken from the angle on this step only; from then on the bounces change
        // the velocity and the angle follows it.
        armBouncingShot(o, 15);
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        setRotation(o, degrees(o->angle));
        addPlainBox(o, 0, 0, int(s * 20), int(s * 40), -1);
        o->proneIndex = addProne(o, 0, int(s * 50), int(s * 50), int(s * 80));
    }
    // It bounces about inside the view: off its sides and top, and off walls.
    o->x += o->vx;
    bounceOffViewSides(o);
    o->y += o->vy;
    // Tested after both axes have moved and answered on y alone: y goes back and vy flips, while
    // the sideways speed is kept.
    if (getWall(int(o->x), int(o->y))) {
        o->y = o->prevY;
        o->vy = -o->vy;
    }
    bounceUnderViewTop(o);
    // Worked out after all the bounces of the step, so the picture points along the new course.
    // The x part goes first because the angle counts from straight up: vx 0 with a rising vy gives
    // 0.
    o->angle = std::atan2(o->vx, o->vy);
    setRotation(o, degrees(o->angle));
    setCachedPicture(o, formatText("fxwhitebomb%d.png", c.t % 8));
    if (c.t >= 541) {
        removeObj(o);
        return false;
    }
    return true;
}

// ---- 1841: charged stab ----

bool stab(BehaviourCall& c) {
    Obj* o = c.obj;
    // The wind-up stretches with the warning ratio: 10 steps at 1, 15 at 1.5.
    int wu = int(aiWarningRatio * 10);
    float s = o->scale;
    if (c.t == 1) {
        setAnchor(o, 0.4f, 0.07f);
        showPrefixed(o, "stab0.png");
        o->hitFreeze = 3;
        o->knockbackXDealt = 5;
        o->knockbackYDealt = 3;
        // Taken from baseDamage each time, so one stab after another does not keep doubling it.
        o->damage = o->baseDamage * (isBossVBoss ? 1 : 2);
        o->invulnUntil = frameCount + 20;
    }
    if (c.t == 5) {
        // The freeze just below is timed on frameCountAll, while the box and invulnerability
        // limits run on frameCount.
        showNamed(o, "stab1.png");
        // The stage freezes under the spotlight, whatever the difficulty.
        superPauseFrame = frameCountAll + 40;
        superX = int(o->x - o->facing * 100);
        superY = int(o->y + 300);
        playSound("supercharge.mp3");
    }
    // From here the lunge covers about 427 units: 30 a step, damped by 0.94 over 31 moves.
    if (c.t == wu) {
        playSound("bossenvoystab.mp3");
        o->vx = o->facing * 30;
        showPrefixed(o, "stab2.png");
    }
    // At a warning ratio of 1 a new box opens on steps 10, 20, 30 and 40, so one stab can strike
    // again along its way.
    if (c.t % 10 == 0)
        addAttackUntil(o, int(o->facing * 150), int(s * 30), int(s * 150), int(s * 30), frameCount + 9);
    // The after-images wait for step 5, when showNamed has stored the picture's name.
    if (c.t >= 5 && c.t % 3 == 0) spawnClone(o);
    groundMove(o, 0.94f);
    // Counted from wu, so a longer wind-up does not shorten the lunge.
    if (c.t >= wu + 30) return backToIdle(o);
    return true;
}

// ---- 1842: whirlwind ----

bool whirlwind(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        playSound("bossenvoywhirlwind.mp3");
        // The ground is looked up from 50 above the feet. At y 380 over ground at 300 the envoy is
        // put down at once; at 420 the next line leaves it where it is.
        float g = float(getGroundHeight(o->x, o->y + 50));
        if (o->y < g + 100) o->y = g; // it drops onto the ground below
        setAnchor(o, 0.5f, 0.05f);
        showPrefixed(o, "spin0.png");
        o->hitFreeze = 16;
        o->knockbackXDealt = 8;
        o->knockbackYDealt = 16;
        addAttackUntil(o, 0, int(s * 150), int(s * 100), int(s * 100), frameCount + 3);
        o->damage = o->baseDamage;
        o->poiseDamage = 90;
        // Only a flat band at the spin's height can be hit, from now on.
        setOwnHurtBand(o, int(s * 110), 10);
        o->vx = o->facing * 30;
    }
    // After the opening blow the spin hurts half as much and pushes harder sideways, 20 instead of
    // 8. The upward push and the hit freeze stay as step 1 set them.
    if (c.t >= 4) {
        o->knockbackXDealt = 20;
        o->damage = o->baseDamage * 0.5f;
        // Each picture lasts two steps and spin0 is left to the start: step 4 shows spin3, step 16
        // shows spin1.
        showPrefixed(o, "spin%d.png", (c.t / 2) % 8 + 1);
        if (c.t % 5 == 0) addAttackUntil(o, 0, int(s * 100), int(s * 140), int(s * 50), frameCount + 4);
    }
    if (c.t % 18 == 1) playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
    groundMove(o, 0.94f);
    if (c.t >= 31) return backToIdle(o);
    return true;
}

// ---- 1843: dash, also its answer to a blocked hit ----

bool dash(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 5;
    if (c.t == 1) {
        // It turns to the target before the speed is taken from the facing, so the dash runs
        // toward the target, for about 507 units in 30 steps.
        faceToward(o, c.target);
        mirrorFacing(o);
        showNamed(o, "jump.png");
        setAnchor(o, 0.33f, 0.2f);
        o->vx = o->facing * 40;
    }
    if (c.t % 3 == 0) spawnClone(o);
    groundMove(o, 0.93f);
    if (c.t >= 30) {
        setObjStateSend(o, OBJSTATE_FALL);
        return false;
    }
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSENVOY, brain}, {STATE_KICK, kick},           {STATE_SWEEPS, sweeps}, {STATE_BOMBTHROW, bombThrow},
    {KIND_BOMB, bomb},       {STATE_STAB, stab},           {STATE_WHIRLWIND, whirlwind}, {STATE_DASH, dash},
};

} // namespace

// The count comes from the array itself, so a new row needs no change here.
const BehaviourFamily envoyOfDeathStates = {"envoy of death", entries, sizeof entries / sizeof entries[0]};
