// Jon Jacob: a whip fighter that keeps far off and lashes from afar, leaps back with an
// overhead lash, dives spear-first, throws fast shadow balls, sends a wave over the whole
// screen, and grabs whoever comes close to throw them into their own side. Its charge
// and grab walk serves the boss Raven too.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hero_skills_kit.h"
#include "behaviours/hold_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/combat.h"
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
#include "progress/stats.h"
#include "screens/layers.h"
#include <cmath>

namespace {

// Runs a fighter whose brain picks one move at a time and whose moves are states timed by c.t.
// Each brain step turns to the target, may start a grab, walks, and then asks decide, which tries
// the missile dodges first and the rule tables after. The grab begins in brain or at the end of
// chargeGrab, and grabThrow then carries the victim through fixed poses until throwHeld lets go.
// The thrown ball is an object of its own, run by fastBall. The back leap keeps its strike time in
// aiTimer, drawn on its first step.
enum {
    KIND_BOSSJACOB = 2030,
    KIND_CHAR6 = 2110,
    STATE_WHIP = 2031,
    STATE_BACKLEAP = 2032,
    STATE_THROW = 2033,
    STATE_GRABTHROW = 2034,
    STATE_FORCE = 2035,
    STATE_SPEAR = 2036,
    STATE_CHARGEGRAB = 2037,
    STATE_FASTBALL = 2038,
    STATE_RAVEN_SWEEP = 2119,
    STATE_RAVEN_GRAB = 2120,
};

// ---- brain ----

const BrainRule midRules[] = {
    {1, 0, 700, 200, 0, 8, STATE_WHIP},
    {1, 0, 450, 300, 0, 10, STATE_SPEAR},
    {0, 10, 900, 300, 0, 8, STATE_THROW},
};
// Below half its health.
const BrainRule hurtRules[] = {
    {1, 0, 0, 300, 0, 8, STATE_THROW},
    {1, 0, 500, 300, 0, 13, STATE_CHARGEGRAB},
    {1, 0, 0, 300, 0, 5, OBJSTATE_FLIP},
    {1, 0, 350, 300, 0, 6, STATE_FORCE},
};

// A target this peer may take hold of: the local player, or no player at all.
bool grabbable(const Obj* tg) { return !tg->isPlayer || isLocalPlayer(tg); }

// Both limits must lie in the past: if either is frame 500, the target can be grabbed from frame
// 501.
bool grabFree(const Obj* tg) { return tg->invulnUntil < frameCount && tg->grabImmuneUntil < frameCount; }

// Gives back false, so a caller can change the state and end its step in one line.
bool choose(Obj* o, int state) {
    setObjStateSend(o, state);
    return false;
}

// The missile dodges: far off it mostly answers with a shot, near it leaps, dives or
// shoots. One state, and no roll after the one that chose.
int dodge(Obj* o, int t) {
    Obj* m = getClosestFireBall(o);
    if (!m || !isThinkStep(o, t)) return 0;
    // Height is measured from 50 above the feet, not from the feet.
    float mx = std::fabs(m->x - o->x), my = std::fabs(m->y - (o->y + 50));
    // Of all think steps with a missile in this range, about 15 percent end in a throw, 5 in a
    // back leap and 1 in a flip.
    if (mx < 700 && my < 150 && rndObj(o, 100) < 22) {
        if (rndObj(o, 100) < 70) return STATE_THROW;
        return rndObj(o, 100) < 20 ? int(OBJSTATE_FLIP) : int(STATE_BACKLEAP);
    }
    // A missile within 400 is also within 700, so it gets this second roll when the first has
    // failed: together they answer on 1 - 0.78 * 0.82, about 36 percent of think steps.
    if (mx < 400 && my < 150 && rndObj(o, 100) < 18) {
        if (rndObj(o, 100) < 20) return STATE_BACKLEAP;
        if (rndObj(o, 100) < 40) return STATE_SPEAR;
        return rndObj(o, 100) < 70 ? int(STATE_THROW) : int(OBJSTATE_JUMP);
    }
    return 0;
}

// Returns 0 when nothing is chosen. The order is the priority: a missile, then a target overhead,
// then the tables.
int decide(Obj* o, int t, const Obj* tg) {
    if (int s = dodge(o, t)) return s;
    bool think = isThinkStep(o, t);
    // Overhead means between 100 and 500 above its own y.
    if (think && std::fabs(tg->x - o->x) < 600 && std::fabs(tg->y - (o->y + 300)) < 200 && rndObj(o, 100) < 13)
        return STATE_BACKLEAP;
    const BrainRule* r = pickRule(o, t, tg, midRules);
    // The second table adds to the first and does not replace it: it is asked only when midRules
    // gave nothing and health is under half.
    if (!r && o->hp < 0.5f * o->maxHp) r = pickRule(o, t, tg, hurtRules);
    return r ? r->state : 0;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    // Set outright on each step, with no dead band; at equal x it faces -1.
    o->facing = o->x < tg->x ? 1.0f : -1.0f;
    if (c.t % 30 == 1) {
        o->guarding = true;
        // The goal lies 200 or more from the target, on the side where the boss already stands. At
        // x 1000 with the target at 1400, a roll of 300 gives 1400 - 500 = 900, so it backs away.
        o->destX = tg->x - o->facing * float(rndObj(o, 600) + 200);
        int chance = isBossVBoss ? 80 : 40;
        // The roll comes after the reach tests and before grabFree, so a target in reach uses up a
        // roll even while it is immune.
        if (grabbable(tg) && std::fabs(tg->x - o->x) < 150 && std::fabs(tg->y - o->y) < 30 &&
            rndObj(o, 100) < chance && grabFree(tg)) {
            setObjStateGrappleSend(o, STATE_GRABTHROW);
            return false;
        }
    }
    settleAndWalk(o);
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    // Out of this range no move is chosen, but the walk above has already been done.
    if (dy > 300 || dx > 2 * cameraWidth) return false;
    if (int s = decide(o, c.t, tg)) return choose(o, s);
    return true;
}

// ---- 2031: whip lash ----

bool whipLash(BehaviourCall& c) {
    Obj* o = c.obj;
    // At a warning ratio of 1 the lash along the ground comes on step 18, or on step 12 when
    // bosses fight each other. The later steps count from w, so the order of the boxes holds at
    // any ratio.
    int w = int(aiWarningRatio * (isBossVBoss ? 12 : 18));
    if (c.t == 1) {
        playPrefixed(o, "attack%d.mp3", rndObj(o, 3));
        o->knockbackXDealt = 20;
        showPrefixed(o, "whip0.png");
        setAnchor(o, 0.2f, 0.15f);
    }
    if (c.t == 3) showPrefixed(o, "whip1.png");
    if (c.t == 5) showPrefixed(o, "whip2.png");
    if (c.t == w) {
        showPrefixed(o, "whip3.png");
        addScaledBox(o, 150, 30, 150, 20, 9); // along the ground
    }
    // The tip can be hit one step before it can strike, as its attack box opens at w + 3.
    if (c.t == w + 2) {
        showPrefixed(o, "whip4.png");
        addScaledHurtBox(o, 300, 100, 100, 50, 10); // the tip can be hit
    }
    if (c.t == w + 3) {
        o->damage = o->baseDamage * 0.6f;
        addScaledBox(o, 300, 100, 100, 50, 9);
    }
    if (c.t == w + 13) showPrefixed(o, "whip5.png");
    if (c.t > w + 30) return backToIdle(o);
    return true;
}

// ---- 2032: back-leap lash ----

// A box whose x offset goes by the facing only, the rest by the scale.
void addLashBox(Obj* o, bool hurt, float ox, float oy, int life) {
    float s = o->scale;
    // With facing -1 and scale 1.5, offsets 450 and -50 give x -450 and y -75, in a box of 150 by
    // 75.
    int x = int(ox * o->facing), y = int(oy * s), w = int(100 * s), h = int(50 * s);
    if (hurt) addHurtUntil(o, x, y, w, h, frameCount + life);
    else addAttackUntil(o, x, y, w, h, frameCount + life);
}

bool backLeap(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // The wind-up starts 10 to 24 steps into the leap, or 0 to 9 for a higher target; the
        // second draw replaces the first. It is kept on the object because the later steps count
        // from it.
        o->aiTimer = rndObj(o, 15) + 10;
        if (c.target && c.target->y > o->y) o->aiTimer = rndObj(o, 10); // sooner at a target above
        playPrefixed(o, "jump.mp3");
        showPrefixed(o, "jump.png");
        o->vx = -3 * o->facing;
        // It stays within 400 of its home.
        if (o->x < float(o->spawnX) - 400) o->vx = 3;
        if (o->x > float(o->spawnX) + 400) o->vx = -3;
        // With 0.9 taken off per step, the leap peaks on step 25, about 280 above the start.
        o->vy = 22;
        o->knockbackXDealt = 20;
        o->invulnUntil = frameCount + 10;
    }
    int k = o->aiTimer;
    if (c.t == k) {
        setAnchor(o, 0.2f, 0.3f);
        playSound(formatText("swoosh%d.mp3", rndObj(o, 3) + 1));
        showPrefixed(o, "jumpwhip0.png");
    }
    // The difference is 2, 4 or 6, which gives pictures 1, 2 and 3.
    if (c.t == k + 2 || c.t == k + 4 || c.t == k + 6) showPrefixed(o, "jumpwhip%d.png", (c.t - k) / 2);
    // The hurt boxes open a step ahead of the attack boxes, and both run out at k + 13, when the
    // last picture comes.
    if (c.t == k + 8) {
        showPrefixed(o, "jumpwhip4.png");
        addLashBox(o, true, 200, 30, 5);
        addLashBox(o, true, 450, -10, 5);
    }
    if (c.t == k + 9) {
        addLashBox(o, false, 200, 30, 4);
        addLashBox(o, false, 450, -50, 4);
    }
    if (c.t == k + 13) showPrefixed(o, "jumpwhip5.png");
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) o->x -= o->vx;
    o->y += o->vy;
    // The ground is looked up from 100 above the feet, so a fast fall that ends a little below the
    // surface still finds it. Falling at y 290 over ground at 300, the boss is set on 300. The vy
    // test keeps it from landing on a platform it is rising through.
    float g = float(getGroundHeight(o->x, o->y + 100));
    bool landed = o->y - 20 < g && g < o->y + 100 && o->vy < 0;
    if (landed) {
        o->y = g;
        setObjStateSend(o, o->idleState);
    }
    // The check comes before the subtraction, so the fall levels out at -18.5, not at -18.
    if (o->vy > -18) o->vy -= 0.9f;
    // The landing has already changed the state, so the stuck test is not asked as well.
    if (landed) return true;
    return !endStuckAirMove(o, c.t);
}

// ---- 2033: throw, and 2038: the fast shadow ball ----

bool throwBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    if (c.t == 1) {
        playPrefixed(o, "chuck.mp3");
        showPrefixed(o, "chuck0.png");
    }
    if (c.t == 4) {
        showPrefixed(o, "chuck1.png");
        // A quarter turn from straight up, signed by the facing, sends the ball level to the side
        // he faces.
        throwShadowBall(o, int(o->x + 80 * f), int(o->y + 85 * o->scale), STATE_FASTBALL, f * halfPI, 1.5f, 0.5f);
    }
    if (c.t == 9) showPrefixed(o, "chuck2.png");
    if (c.t >= 29) return backToIdle(o);
    return true;
}

void yellowSmoke(Obj* o) {
    // Drawn on the ball in this order on every peer: x, y, rotation, scale.
    int px = int(o->x - 40 + rndfObj(o, 80));
    // Each roll has a statement of its own: as arguments of one call, C++ would leave their order
    // open and the peers could draw them differently.
    int py = int(o->y - 40 + rndfObj(o, 80));
    Obj* p = spawnFade("fxsmokeyellow.png", float(px), float(py));
    setRotation(p, float(rndObj(o, 360)));
    p->sprite->setScale(rndfObj(o, 1.8f) + 1.8f);
    p->fadeStep = 10;
    p->scaleStep = 0.02f;
    p->spin = 10;
    setDepth(p, 20);
}

bool fastBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    // Launch, box and prone area are set up once; every step, this one included, then goes to
    // shadowBallFlies, which gets yellowSmoke as a function to call.
    if (c.t == 1) {
        o->sprite->setScaleX(s * 0.8f);
        launchShadowBall(o, 14);
        addScaledBox(o, 0, 0, 30, 20, -1);
        addProne(o, 0, 0, int(80 * s), int(90 * s));
    }
    return shadowBallFlies(o, c.t, yellowSmoke);
}

// ---- 2036: spear dive ----

bool spearDive(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    if (c.t == 1) {
        playPrefixed(o, "spear.mp3");
        setRotation(o, -30 * f);
        showPrefixed(o, "jump.png");
        o->vy = 30;
        o->vx = 6 * f;
    }
    o->x += o->vx;
    o->y += o->vy;
    // By now he has risen about 292 and gone 90 forward. From the next step he comes down at 45
    // degrees, 12 each way.
    if (c.t == 15) {
        o->vx = 12 * f;
        o->vy = -12;
    }
    // While he rises the step ends here, ahead of the platform test, so a platform passed on the
    // way up does not end the move.
    if (c.t < 15) {
        o->vy -= 1.5f;
        return !endStuckAirMove(o, c.t);
    }
    showPrefixed(o, "spear%d.png", (c.t / 2) % 6);
    // The rising steps have returned by now, so the first box opens on step 21 and the next on
    // step 41.
    if (c.t % 20 == 1) addScaledBox(o, 20, 40, 20, 40, 19);
    if (getPlatformFeet(int(o->x), int(o->y))) return backToIdle(o);
    return !endStuckAirMove(o, c.t);
}

// ---- 2035: force wave ----

bool forceWave(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playPrefixed(o, "force.mp3");
        showPrefixed(o, "force0.png");
        o->invulnUntil = frameCount + 20;
        o->damage = o->baseDamage * 0.5f;
        o->knockbackXDealt = 6;
        o->knockbackYDealt = 18;
    }
    if (c.t == 3) showPrefixed(o, "force1.png");
    if (c.t == 5) {
        showPrefixed(o, "force2.png");
        superPause(o);
    }
    if (c.t >= 7) {
        showPrefixed(o, c.t % 4 < 2 ? "force3.png" : "force4.png");
        // Boxes open on steps 7, 13 and so on up to 49, and the width grows from 285 to 495. Each
        // lasts 4 and is followed by a short gap.
        if (c.t % 6 == 1) {
            o->hitFreeze = 12;
            addPlainBox(o, 0, 300, 5 * c.t + 250, 300, 4); // a wave that widens, not scaled
            o->poiseDamage = 100;
        }
    }
    // The late waves push sideways more than up, 14 against 10; until here it was 6 against 18.
    if (c.t >= 31) {
        o->knockbackXDealt = 14;
        o->knockbackYDealt = 10;
    }
    if (c.t >= 51) return backToIdle(o);
    return true;
}

// ---- 2034: grab and throw ----

struct CarryPose {
    // The step on which the pose is taken. It is matched exactly, so between entries the last pose
    // stays.
    int at;
    const char* image;
    float dx, dy;
    float rotation; // times the facing where `byFacing`
    bool byFacing;
    // False leaves the victim's rotation as it is; it does not set it to 0.
    bool turns;
};
// The victim passes from dx -100 to 100 and is highest, at 130, on the two middle poses.
const CarryPose carryPoses[] = {
    {1, "grab0.png", -100, 50, 0, false, false},
    {10, "grab1.png", -50, 130, 45, true, true},
    {20, "grab2.png", 0, 130, 135, false, true},
    {30, "grab3.png", 100, 100, 180, false, true},
};

// Thrown into its own side; a victim the throw kills dies where it lands.
bool throwHeld(Obj* o, Obj* v) {
    comboCountAll[o->side ? 1 : 0] += 1;
    // A victim held inside a wall is first moved to the thrower's x, so that the fling does not
    // start in the wall.
    if (getWallChar(int(v->x), int(v->y))) v->x = o->x;
    bool died = hurtHeldVictim(o, v, o->baseDamage, false);
    // Into the throw before the fling: a state change resets the body's poise damage.
    if (!died) setObjState(v, OBJSTATE_THROWN);
    flingVictim(o, v);
    // Set after flingVictim, so these values are the ones that stand.
    v->knockbackX = v->knockbackY = 15;
    // False tells grabThrow that the victim died, and it ends its step there.
    return !died;
}

bool grabThrow(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 5;
    // The hold is checked anew on each step, before anything touches the victim; without one there
    // is nobody to carry.
    Obj* v = keepHold(o);
    if (!v) return false;
    dropHeldInput(v);
    float f = o->facing;
    // Tested on the first step only, 200 ahead and 100 up. The facing and the local f flip
    // together, because the rest of the step places and turns the victim by f.
    if (c.t == 1 && getWallChar(int(o->x + 200 * f), int(o->y + 100))) o->facing = f = -f; // throw away from the wall
    v->facing = f;
    setAnchor(v, 0.5f, 0.5f);
    mirrorFacing(o);
    for (const CarryPose& p : carryPoses) {
        if (c.t != p.at) continue;
        showPrefixed(o, p.image);
        holdVictimAt(o, v, p.dx, p.dy);
        if (p.turns) setRotation(v, p.byFacing ? p.rotation * f : p.rotation);
        if (p.at == 1) {
            playPrefixed(o, "grab.mp3");
            setDepth(o, 32);
        }
    }
    // The poses can put the victim up to 100 to either side, so the wall test is repeated on each
    // step.
    if (getWallChar(int(v->x), int(v->y))) v->x = o->x;
    if (c.t >= 32) v->facing = -f;
    mirrorFacing(v);
    // The throw follows two steps after the last pose; the thrower then stays in the state until
    // step 50.
    if (c.t == 32 && !throwHeld(o, v)) return false;
    if (c.t == 50) return backToIdle(o);
    return true;
}

// ---- 2037: charge and grab ----

bool chargeGrab(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    o->guarding = true;
    o->x += o->facing * o->walkSpeed;
    o->y = snapGround(o->x, o->y);
    if (getWallChar(int(o->x), int(o->y))) {
        o->x = o->prevX;
        return backToIdle(o);
    }
    // The turning distance of 180 is wider than the grab reach of 130, so he can run through the
    // target and out of reach before he turns.
    if (tg) faceToward(o, tg->x, 180); // it turns only once it has overshot
    mirrorFacing(o);
    bool raven = o->kind == KIND_CHAR6;
    if (tg && std::fabs(tg->x - o->x) < 130 && grabbable(tg)) {
        // Raven answers a target that is still immune to grabs with a sweep, even one too high or
        // low to hold; Jacob just runs on.
        if (frameCount < tg->grabImmuneUntil && raven) {
            setObjStateOwnerSend(o, STATE_RAVEN_SWEEP);
            return false;
        }
        if (std::fabs(tg->y - o->y) < 30 && grabFree(tg)) {
            // Jacob enters the same throw state that his brain uses at close range.
            setObjStateGrappleSend(o, raven ? STATE_RAVEN_GRAB : STATE_GRABTHROW);
            return false;
        }
    }
    showWalkFrame(o);
    // Ends a charge that has caught nobody and met no wall.
    if (c.t >= 121) return backToIdle(o);
    return true;
}

// A state number meets its function only in this table, so a new move needs a row here besides its
// enum value.
const StateEntry entries[] = {
    {KIND_BOSSJACOB, brain},        {STATE_WHIP, whipLash},    {STATE_BACKLEAP, backLeap},
    {STATE_THROW, throwBall},       {STATE_GRABTHROW, grabThrow}, {STATE_FORCE, forceWave},
    {STATE_SPEAR, spearDive},       {STATE_CHARGEGRAB, chargeGrab}, {STATE_FASTBALL, fastBall},
};

} // namespace

const BehaviourFamily jonJacobStates = {"Jon Jacob", entries, sizeof entries / sizeof entries[0]};
