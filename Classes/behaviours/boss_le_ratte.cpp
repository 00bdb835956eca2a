// Le Ratte: a fast rat boss that keeps its distance, kicks, leaps over its target and
// stomps it, dodges missiles by jumping, and once hurt teleports about, throws slow
// shadow balls and makes a flying charge.
#include "behaviours/air_moves.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/fighter_kit.h"
#include "behaviours/foe_kit.h"
#include "behaviours/hero_skills_kit.h"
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
#include "progress/stats.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <algorithm>
#include <cmath>

namespace {

// The entries table binds these ids to their handlers. The brain hands control to an attack, and
// attacks go back to the idle state when they end, except that a leap can pass into STATE_STOMP
// and a teleport ends in OBJSTATE_FALL. STATE_SHADOWBALL is run by the thrown ball, not by the
// boss.
enum {
    KIND_BOSSLERATTE = 2000,
    STATE_CHARGE = 2001,
    STATE_BICYCLE = 2002,
    STATE_TELEPORT = 2003,
    STATE_LEAP = 2004,
    STATE_THROW = 2005,
    STATE_SHADOWBALL = 2006,
    STATE_KICK = 2007,
    STATE_INTRO = 2008,
    STATE_STOMP = 2009,
};

// ---- brain ----

const BrainRule closeRules[] = {
    {1, 0, 300, 200, 0, 15, STATE_BICYCLE},
    {1, 0, 320, 300, 0, 9, STATE_KICK},
    {1, 0, 900, 300, 0, 8, STATE_LEAP},
};
// Below 60 % of its health.
const BrainRule hurtRules[] = {
    {1, 0, 0, 300, 0, 12, STATE_TELEPORT},
    {1, 0, 0, 300, 0, 12, STATE_THROW},
    {1, 0, 0, 300, 0, 6, STATE_CHARGE},
};
const BrainRule pounceRule[] = {{1, 0, 900, 300, 0, 7, OBJSTATE_POUNCE}};

bool choose(Obj* o, int state) {
    // Every peer that runs the rule teleports by itself.
    if (state == STATE_TELEPORT) setObjStateSend(o, state);
    else setObjStateOwnerSend(o, state);
    return false;
}

// One dodge among the jump attacks, the leap and the jump; later rolls are not drawn.
int dodgeChoice(Obj* o) {
    // With even rolls the shares are 20 %, then 40 % of the remaining 80 (32 %), then 60 % of the
    // remaining 48 (28.8 %), which leaves 19.2 % for the plain jump.
    if (rndObj(o, 100) < 20) return OBJSTATE_HIGHJUMPATTACK;
    if (rndObj(o, 100) < 40) return OBJSTATE_POUNCE;
    if (rndObj(o, 100) < 60) return STATE_LEAP;
    return OBJSTATE_JUMP;
}

// The choices are ranked: a missile dodge, then the close rules, the hurt rules and last the
// pounce. The first to yield a state ends the step.
bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    o->facing = o->x < tg->x ? 1.0f : -1.0f;
    // On steps 1, 31, 61 and so on a new resting place is drawn on the boss's own side of the
    // target. With the boss at 400, the target at 1000 and a roll of 200, destX is 1000 - 300 =
    // 700.
    if (c.t % 30 == 1) {
        o->guarding = true;
        o->destX = tg->x - o->facing * float(rndObj(o, 600) + 100);
    }
    o->x += stepTowardDest(o);
    mirrorFacing(o);
    followGround(o);
    float dx = std::fabs(tg->x - o->x), dy = std::fabs(tg->y - o->y);
    if (dy > 300 || dx > 0.8f * cameraWidth) return false;
    Obj* m = getClosestFireBall(o);
    bool think = isThinkStep(o, c.t);
    // m is checked before it is read, and the roll is drawn only on a think step with a missile in
    // range. The height window is centred 50 above y, so at y = 200 it takes missiles between 100
    // and 400.
    if (think && m && std::fabs(m->x - o->x) < 500 && std::fabs(m->y - (o->y + 50)) < 150 && rndObj(o, 100) < 50) {
        int s = dodgeChoice(o);
        if (s == OBJSTATE_JUMP) setObjStateSend(o, s);
        else setObjStateOwnerSend(o, s);
        return false;
    }
    const BrainRule* r = pickRule(o, c.t, tg, closeRules);
    if (!r && o->hp < 0.6f * o->maxHp) r = pickRule(o, c.t, tg, hurtRules);
    if (!r) r = pickRule(o, c.t, tg, pounceRule);
    if (r) return choose(o, r->state);
    return true;
}

// ---- 2008: intro ----

bool intro(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 10;
    if (c.t == 1) {
        playSound("bossleratteintro.mp3");
        showPrefixed(o, "intro0.png");
    }
    if (c.t >= 181) return backToIdle(o);
    return true;
}

// ---- 2007: kick ----

bool kick(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playPrefixed(o, "kick.mp3");
        showPrefixed(o, "kick0.png");
        setAnchor(o, 0.4f, 0.05f);
    }
    if (c.t == 5) {
        showPrefixed(o, "kick1.png");
        addScaledBox(o, 70, 0, 70, 100, 6);
    }
    if (c.t == 15) showPrefixed(o, "kick2.png");
    if (c.t >= 26) return backToIdle(o);
    return true;
}

// ---- 2002 and 2004: the airborne moves ----

struct AirMove {
    float gravity;
    float landReach; // lands on ground up to this far below its feet
    bool drag;       // the kick's forward speed dies away
    int landFrom;    // earlier touches only set y
};
// On flat ground a start of 6 with gravity 0.8 brings the kick down again near step 15, before its
// second hit box at step 20. landFrom 30 lets it slide on along the ground until both boxes are
// out.
const AirMove bicycleMove = {0.8f, 100, true, 30};
const AirMove leapMove = {2.3f, 50, false, 0};

// One step of the move; false when it landed (the state is left).
bool airStep(Obj* o, int t, const AirMove& m) {
    o->x += o->vx;
    o->y += o->vy;
    if (o->vy > -18) o->vy -= m.gravity;
    if (m.drag) o->vx *= 0.9f;
    float h = float(o->height);
    float g = float(getGroundHeight(o->x, o->y + h));
    // Ground more than 30 above the feet counts as a wall. After x goes back, g must be read
    // again, or the landing test below would use the ground of the refused column.
    if (float(getGroundHeightSolid(o->x, o->y + h)) > o->y + 30) {
        o->x = o->prevX;
        g = float(getGroundHeight(o->x, o->y + h));
    }
    if (getWall(int(o->x), int(o->y + h)) && o->vy > 0) {
        o->y = o->prevY;
        return true;
    }
    // It lands only while falling, with the feet less than 10 above the ground or less than
    // landReach beneath it. For the leap over ground at 200, that is y between 150 and 210.
    if (o->y < g + 10 && o->vy < 0 && g < o->y + m.landReach) {
        o->y = g;
        if (t >= m.landFrom) {
            playSound(formatText("land%d.mp3", rndObj(o, 2)));
            // The state is already changed here, so callers must return at once on false and run
            // nothing more of their move.
            setObjStateSend(o, o->idleState);
            return false;
        }
    }
    return true;
}

void smokeArc(Obj* o, int t) {
    // The angle runs from about -1.8 at step 1 through 0 near step 8 to 2 at step 17, so the puffs
    // start behind the boss, pass over it and come down in front.
    float a = float(t) / 17 * 4 - 2;
    Obj* p = spawnFade("fxsmokebrown.png", float(int(o->x + o->facing * std::sin(a) * 120)),
                       float(int(o->y + 80 + std::cos(a) * 120)));
    p->sprite->setScale(rndfObj(o, 1) + 1);
    setRotation(p, float(rndObj(o, 360)));
    p->fadeStep = 10;
    p->scaleStep = 0.02f;
    p->spin = 10;
}

bool bicycleKick(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        showPrefixed(o, "bicyclekick0.png");
        // Worked out from baseDamage, not from damage, so repeated kicks do not shrink it further.
        o->damage = o->baseDamage * 0.6f;
        setAnchor(o, 0.6f, 0.07f);
        o->vx = 0;
        o->vy = 6;
        o->hitFreeze = 15;
        o->knockbackXDealt = 18;
        o->knockbackYDealt = 9;
        setOwnHurtBand(o, int(100 * s), int(50 * s));
    }
    if (c.t == 5) showPrefixed(o, "bicyclekick1.png");
    if (c.t == 9) {
        showPrefixed(o, "bicyclekick2.png");
        addScaledBox(o, 0, 20, 50, 20, 14);
    }
    if (c.t == 14) showPrefixed(o, "bicyclekick3.png");
    if (c.t == 20) {
        showPrefixed(o, "bicyclekick4.png");
        addScaledBox(o, 0, 60, 80, 60, 14);
    }
    // Set before airStep, which damps vx after moving: the push stays at 14 through step 16 and
    // then dies away as 12.6, 11.3 and so on.
    if (c.t >= 3 && c.t <= 16) o->vx = o->facing * 14;
    if (!airStep(o, c.t, bicycleMove)) return false;
    if (c.t <= 20) smokeArc(o, c.t);
    return !endStuckAirMove(o, c.t);
}

// Passing over an enemy's head from t = 15, it drops onto it.
bool stompCheck(Obj* o, int t) {
    Obj* e = getClosestEnemy(o);
    if (!e || e->isMissile || t < 15) return false;
    float head = e->y + float(e->height);
    if (std::fabs(o->x - e->x) >= 80 || std::fabs(o->y - head) >= 180) return false;
    float y0 = float(int(o->y));
    // Aims for 50 above the head but shifts y by at most 50 at once: from 300 with the head at 400
    // it goes to 350, not 450.
    o->y = std::max(y0 - 50, std::min(head + 50, y0 + 50));
    // Turned towards its spawn point, because the stomp's rebound moves along facing.
    o->facing = o->x < float(o->spawnX) ? 1.0f : -1.0f;
    setObjStateSend(o, STATE_STOMP);
    return true;
}

bool leap(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showPrefixed(o, "jump.png");
        o->damage = o->baseDamage * 0.8f;
        setAnchor(o, 0.7f, 0.2f);
        mirrorFacing(o);
        // The speed is fixed, not aimed at the target. Starting at 35 with gravity 2.3, the leap
        // peaks around step 16, some 284 up and 304 along in open air, about when stompCheck
        // begins to accept a target.
        o->vx = o->facing * 19;
        o->vy = 35;
        o->hitFreeze = 15;
        setOwnHurtBand(o, int(100 * o->scale), int(50 * o->scale));
    }
    if (!airStep(o, c.t, leapMove)) return false;
    Obj* img = spawnFade(prefixed(o, "jump.png"), float(int(o->x)), float(int(o->y)));
    img->sprite->setScaleX(o->sprite->getScaleX());
    img->sprite->setScaleY(o->sprite->getScaleY());
    setAnchor(img, 0.6f, 0.2f);
    img->fadeStep = 30;
    if (stompCheck(o, c.t)) return false;
    return !endStuckAirMove(o, c.t);
}

// ---- 2009: stomp ----

bool stomp(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        showPrefixed(o, "stomp.png");
        o->vx = o->vy = 0;
        o->hitFreeze = 15;
        addScaledBox(o, 0, 0, 100, 100, 5);
    }
    if (c.t == 2) {
        // The blow on step 1 is struck at a standstill; from here the boss bounces off along
        // facing, and vy loses 2 a step from 8 down to -18.
        o->vx = o->facing * 10;
        o->vy = 8;
        showPrefixed(o, "jump.png");
    }
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y))) o->x -= o->vx;
    if (c.t >= 41) o->vx *= 0.9f;
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 2;
    float g = float(getGroundHeight(o->x, o->y + 100));
    if (o->y - 20 < g && g < o->y + 100 && o->vy < 0) {
        o->y = g;
        return backToIdle(o);
    }
    return !endStuckAirMove(o, c.t);
}

// ---- 2003: teleport ----

// Up to 100 tries for a free spot behind (or, one time in five, before) the target,
// inside the view, at the height of the ground under the boss.
void jumpNearTarget(Obj* o, const Obj* tg) {
    for (int i = 0; i < 100 && tg; ++i) {
        float g = float(getGroundHeight(o->x, o->y + 100));
        // With the target at 1000 facing right and a roll of 150, nx is 750. If no try fits, or
        // there is no target, the boss reappears where it vanished.
        int nx = int(tg->x + tg->facing * float(-100 - rndObj(o, 400)));
        if (rndObj(o, 100) < 20) nx = int(tg->x + tg->facing * float(rndObj(o, 400) + 100));
        if (cameraX < nx && nx < cameraX + cameraWidth && !getPlatform(nx, int(g)) && g <= o->y + 100) {
            o->x = float(nx);
            o->y = g;
            return;
        }
    }
}

// aiStep splits the move in two: 0 fades the boss out, 1 shows it again. The end of the fade and
// the start of the return fall on the same step.
bool teleport(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 2;
    if (c.t == 1) {
        playPrefixed(o, "teleport.mp3");
        // Without the reset a leftover value would skip the fade.
        o->aiStep = 0;
        showPrefixed(o, "teleport0.png");
    }
    if (c.t == 3) showPrefixed(o, "teleport1.png");
    if (c.t == 5) showPrefixed(o, "teleport2.png");
    if (c.t >= 5 && o->aiStep == 0) {
        // From full opacity the fade goes 225, 195 and on down to 15 on its eighth step, the first
        // value under 40.
        int op = (o->sprite->getOpacity() - 30) & 255;
        o->sprite->setOpacity(uint8_t(op));
        if (op < 40) {
            o->aiStep = 1;
            // Marks the frame of the return; the second phase counts its own time from it.
            o->nextActionFrame = frameCount;
            jumpNearTarget(o, c.target);
        }
    }
    if (o->aiStep == 1) {
        o->sprite->setOpacity(255);
        int k = frameCount - o->nextActionFrame;
        if (k == 5) showPrefixed(o, "teleport1.png");
        if (k == 10) showPrefixed(o, "teleport2.png");
        if (k == 15) {
            o->vy = -10;
            setObjStateSend(o, OBJSTATE_FALL);
            return false;
        }
    }
    return true;
}

// ---- 2005: throw, and 2006: the shadow ball ----

bool throwBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float f = o->facing;
    if (c.t == 1) {
        playSound("bosslerattechuck.mp3");
        showPrefixed(o, "chuck0.png");
    }
    if (c.t == 4) {
        showPrefixed(o, "chuck1.png");
        float a = f * (rndfObj(o, 0.5f) + 1.3f);
        throwShadowBall(o, int(o->x + 80 * f), int(o->y + 70 * o->scale), STATE_SHADOWBALL, a, 2, 0.1f);
    }
    if (c.t == 9) showPrefixed(o, "chuck2.png");
    if (c.t >= 17) return backToIdle(o);
    return true;
}

bool shadowBall(BehaviourCall& c) {
    Obj* o = c.obj;
    float s = o->scale;
    if (c.t == 1) {
        // The width follows the height scale: a vertical scale of 2 gives a horizontal one of 1.6.
        o->sprite->setScaleX(o->sprite->getScaleY() * 0.8f);
        launchShadowBall(o, 4);
        addScaledBox(o, 0, -10, 20, 30, -1);
        addProne(o, 0, int(50 * s), int(50 * s), int(80 * s));
    }
    return shadowBallFlies(o, c.t);
}

// ---- 2001: flying charge ----

bool flyingCharge(BehaviourCall& c) {
    Obj* o = c.obj;
    // With a ratio of 1, w is 10: the pause comes at step 7 and the run lasts from step 10 to 91.
    // That is 82 steps of 18, or 1476 if nothing blocks it. A larger ratio lengthens the warning,
    // not the run.
    int w = int(aiWarningRatio * 10);
    if (c.t == 1) {
        playPrefixed(o, "superman0.mp3");
        o->invulnUntil = frameCount + w + 5;
        showPrefixed(o, "superman0.png");
    }
    if (c.t == w - 3) superPause(o);
    if (c.t == w) playPrefixed(o, "superman1.mp3");
    if (c.t >= w) {
        o->x += o->facing * 18;
        float g = float(getGroundHeight(o->x, o->y + 100));
        // A rise of more than 50 holds it in place, a smaller one is climbed, and a drop leaves y
        // alone, so it flies straight across gaps.
        if (g > o->y + 50) o->x = o->prevX;
        if (o->y < g && g < o->y + 50) o->y = g;
        if (c.t % 10 == 1) addScaledBox(o, 40, 30, 60, 20, 9);
        showPrefixed(o, "superman%d.png", (c.t / 4) % 4 + 1);
    }
    if (c.t > w + 80) return backToIdle(o);
    return true;
}

const StateEntry entries[] = {
    {KIND_BOSSLERATTE, brain}, {STATE_CHARGE, flyingCharge}, {STATE_BICYCLE, bicycleKick},
    {STATE_TELEPORT, teleport}, {STATE_LEAP, leap},           {STATE_THROW, throwBall},
    {STATE_SHADOWBALL, shadowBall}, {STATE_KICK, kick},       {STATE_INTRO, intro},
    {STATE_STOMP, stomp},
};

} // namespace

const BehaviourFamily leRatteStates = {"Le Ratte", entries, sizeof entries / sizeof entries[0]};
