// The black barker: a huge beast that carries bandits on its back. It paces before
// its target, bites, and every 360 steps at most summons riders, belly-flops or
// charges; dead, it bursts into eight pieces and keeps dropping coins.
#include "behaviours/bandits.h"
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/rule_table.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <cmath>

namespace {

// Runs the beast as a chain of states, tied to step functions by one table at the end. The brain
// paces and picks a move; the move counts its own steps in c.t and hands back to the idle state
// when it is over. nextActionFrame and aiStep stay on the object, so the timer and the turn of the
// timed moves carry on across bites and charges. Riders and death pieces are objects of their own,
// and riders hang on to the barker through linkedObj, which is also how they are counted.
enum {
    KIND_BOSSBLACKBARKER = 1421,
    STATE_BITE = 1445,
    STATE_CHARGE = 1446,
    STATE_JUMPSLAM = 1447,
    STATE_SUMMON = 1448,
    STATE_DEATH = 1442,
    STATE_PIECE = 1441,
    STATE_RIDER_ARRIVE = 1452,
    STATE_RICKY_ARRIVE = 1453,
};

// ---- brain ----

const BrainRule biteRule[] = {{1, 0, 300, 200, 0, 15, STATE_BITE}};

// The bite rule is asked before the timer and leaves the timer alone. A deadline that passes
// during a bite is therefore met later, on a brain step where no new bite is picked.
bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    faceToward(o, tg);
    showWalkFrame(o);
    if (targetGone(tg)) return false;
    if (c.t == 1) {
        o->hurtState = OBJSTATE_HURT;
        // Zero means the timer was never set. Without this test every return from a move would
        // push the next timed one back to 120 frames from now.
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
    }
    if (c.t % 120 == 1) rollWalkDirection(o, cameraX, cameraX + cameraWidth);
    o->x += o->vx;
    followGround(o);
    mirrorFacing(o);
    if (const BrainRule* r = pickRule(o, c.t, tg, biteRule)) {
        setObjStateOwnerSend(o, r->state);
        return false;
    }
    if (o->nextActionFrame < frameCount) {
        o->nextActionFrame = frameCount + 360;
        // aiStep goes 1, 2, 0 and round again, and only 1 summons. Starting from 0, the first
        // timed move is a summon; the next two are each a slam on a draw of 0 to 39 and a charge
        // on 40 to 99.
        o->aiStep = (o->aiStep + 1) % 3;
        eng::log("phaseID %d", o->aiStep);
        int r = rndObj(o, 100);
        setObjStateOwnerSend(o, o->aiStep == 1 ? STATE_SUMMON : r < 40 ? STATE_JUMPSLAM : STATE_CHARGE);
        return false;
    }
    return true;
}

// ---- bite ----

void biteBox(Obj* o, float halfWidth) {
    float s = o->scale;
    // With the offset 70 forward, a half width of 110 reaches from 40 behind to 180 ahead, and 170
    // from 100 behind to 240 ahead, all times the scale.
    addAttackUntil(o, int(s * o->facing * 70), int(s * 100), int(s * halfWidth), int(s * 80), frameCount + 5);
}

bool bite(BehaviourCall& c) {
    Obj* o = c.obj;
    // Only the wind-up stretches with the warning ratio. At a ratio of 1 the first box opens at
    // step 35, the wider one at step 40 as the first runs out, and the bite ends at step 65.
    int wu = int(aiWarningRatio * 35);
    if (c.t == 1) {
        o->damage = o->baseDamage * 0.4f;
        playSound("bossblackbarkerattack.mp3");
        showPicture(o, "bossblackbarkerattack0.png");
        setAnchor(o, 0.5f, 0.14f);
        o->invulnUntil = frameCount + wu;
    }
    if (c.t == 6) showPicture(o, "bossblackbarkerattack1.png");
    if (c.t == wu) {
        showPicture(o, "bossblackbarkerattack2.png");
        biteBox(o, 110);
    }
    if (c.t == wu + 5) {
        showPicture(o, "bossblackbarkerattack3.png");
        o->poiseDamage = 100;
        biteBox(o, 170);
    }
    if (c.t == wu + 30) return backToIdle(o);
    return true;
}

// ---- charge ----

bool charge(BehaviourCall& c) {
    Obj* o = c.obj;
    int wu = int(aiWarningRatio * 50);
    float s = o->scale;
    if (c.t == 1) {
        o->damage = o->baseDamage * 0.5f;
        playSound("bossblackbarkercharge.mp3");
        showPicture(o, "bossblackbarkercharge0.png");
        setAnchor(o, 0.5f, 0.25f);
        // slideOnGround runs from the first step, so walking speed left over from the brain would
        // drag the barker along during its wind-up.
        o->vx = 0;
    }
    o->invulnUntil = frameCount + 10;
    if (c.t == wu) o->vx = o->facing * 22;
    // With wu at 50 the pairs come at steps 61 and 81 and last 20 frames each, so the second takes
    // over as the first expires.
    if (c.t > wu && c.t % 20 == 1) {
        // Head and rump: the horizontal offsets are not scaled.
        int oy = int(s * 45), hw = int(s * 40), hh = int(s * 45);
        addAttackUntil(o, int(o->facing * 220), oy, hw, hh, frameCount + 20);
        addAttackUntil(o, int(-o->facing * 200), oy, hw, hh, frameCount + 20);
    }
    if (c.t >= wu) showPrefixed(o, "charge%d.png", (c.t / 3) % 4);
    // With wu at 50 the braking starts at step 91, and eleven cuts bring 22 down to about 3.7 by
    // step 101, where the charge ends.
    if (c.t > wu + 40) o->vx *= 0.85f;
    slideOnGround(o, 100);
    if (c.t > wu + 50) {
        // The boxes run on a frame clock, not on the state, so they must be dropped here or they
        // would go on hurting around an idle barker.
        removeAttack(o);
        return backToIdle(o);
    }
    return true;
}

// ---- jump slam ----

bool jumpSlam(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playPrefixed(o, "jump.mp3");
        showPrefixed(o, "jump.png");
        o->vx = o->facing * 7;
        o->vy = 30;
        o->invulnUntil = frameCount + 30;
    }
    // A flat box under the belly from the top of the jump down.
    if (isThinkStep(o, c.t) && o->vy < 3)
        addAttackUntil(o, int(o->facing * 30), int(o->scale * 30), int(o->scale * 140), int(o->scale * 10),
                       frameCount + 10);
    setRotation(o, o->vy * -0.5f * o->facing);
    o->x += o->vx;
    // Only the sideways step is undone and vx is kept, so a barker pressed against a wall still
    // moves on once it has risen above it.
    if (getWall(int(o->x), int(o->y))) o->x -= o->vx;
    o->y += o->vy;
    float g = float(getGroundHeightSolid(o->x, o->y + 100));
    // Landing counts only while falling, or the take-off itself would end the jump. The window
    // reaches 20 below the feet, more than the fall of about 18 a step, so the ground cannot slip
    // past between two steps.
    if (o->y - 20 < g && g < o->y + 100 && o->vy < 0) {
        o->y = g;
        setObjStateSend(o, o->idleState);
    }
    if (o->vy > -18) o->vy -= 0.8f;
    return true;
}

// ---- summon ----

int ridersOf(const Obj* boss) {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* m) {
        if (m->linkedObj == boss) ++n;
    });
    return n;
}

// A bandit that appears on the barker's back, named after it so every peer makes the
// same one; it arrives in `arrival` on its spawn clock.
Obj* summonRider(Obj* o, const char* suffix, const char* who, int kind, float sx, float sy, int arrival) {
    std::string id = o->id + suffix;
    // The id is the same at every summon, so a rider left from the last one has to go before its
    // successor takes the name.
    if (Obj* old = getObj(id)) removeObj(old);
    float s = o->scale;
    Obj* m = doSpawnEnemy(formatText("%sappear.png", who), who, kind, int(o->x + o->facing * s * sx), int(o->y + s * sy),
                          1.7f, 0, id, o->side);
    setEnemy(m);
    // Callers must expect null: without a sprite the enemy gets neither its arrival state nor its
    // link to the barker.
    if (!m->sprite) return nullptr;
    m->state = arrival;
    m->linkedObj = o;
    setMainZ(m->sprite, 29);
    return m;
}

void summonRidingBandit(Obj* o, const char* suffix, const char* who, int kind, float sx) {
    if (Obj* m = summonRider(o, suffix, who, kind, sx, 170, STATE_RIDER_ARRIVE)) {
        // The station is kept without the facing, which riderArrive applies anew each step, so the
        // rider changes sides when the barker turns.
        m->stationX = int(o->scale * sx);
        m->stationY = int(o->scale * 110);
    }
}

void summonRickies(Obj* o) {
    for (int i = 0; i < 3; ++i) {
        // Gives -70, -30 and 10, a row from the rump to just past the middle.
        float sx = float(40 * i - 70);
        float sy = float(rndObj(o, 30) + 50);
        Obj* m = summonRider(o, formatText("ricky%d", i).c_str(), "enemyricky", KIND_ENEMYRICKY, sx, sy,
                             STATE_RICKY_ARRIVE);
        if (!m) continue;
        m->stationX = int(sx * o->scale);
        m->stationY = int(sy * o->scale);
    }
}

bool summon(BehaviourCall& c) {
    Obj* o = c.obj;
    // Counted afresh each step, so step 20 already sees a Tom made at step 1: from an empty back,
    // 0 lets Tom in and 1 lets Dick in. With two aboard neither is made, but the Rickies come
    // regardless.
    int n = ridersOf(o);
    o->invulnUntil = frameCount + 10;
    if (c.t == 25) {
        static const char* const calls[3] = {"enemytomappear.mp3", "enemyrickyappear.mp3", "enemydickappear.mp3"};
        playSound(calls[rndObj(o, 3)]);
    }
    if (c.t == 1 && n < 1) summonRidingBandit(o, "tom", "enemytom", KIND_ENEMYTOM, 60);
    if (c.t == 20 && n < 2) summonRidingBandit(o, "dick", "enemydick", KIND_ENEMYDICK, -20);
    if (c.t == 30) summonRickies(o);
    if (c.t >= 41) return backToIdle(o);
    return true;
}

// ---- the riders' arrival ----

bool riderArrive(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* boss = o->linkedObj;
    if (c.t == 1) {
        scatterFluff(o, "bossblackbarkerfluff.png", 6);
        setAnchor(o, 0.5f, 0.4f);
    }
    if (boss) {
        // On the back, not twice the barker's height above the ground.
        o->x = boss->x + boss->facing * float(o->stationX);
        o->y = boss->y + float(o->stationY);
        o->facing = boss->facing;
        mirrorFacing(o);
    }
    if (c.t == 50 && c.s == STATE_RICKY_ARRIVE) {
        setAnchor(o, 0.5f, 0.1f);
        showPrefixed(o, "jump.png");
        // Carried beside a wall, the station can lie inside the rock, and a leap from
        // there would fall through the ground: Ricky leaps from over the barker instead.
        if (boss && getWallChar(int(o->x), int(o->y))) {
            // The previous position moves too, so that nothing stepping back to it puts Ricky into
            // the rock again.
            o->x = o->prevX = boss->x;
            if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY = boss->y;
        }
        // Clearing the link frees Ricky from the barker's position and takes him out of ridersOf.
        // Tom and Dick keep theirs when they go idle and so still count as riders.
        o->linkedObj = nullptr;
        setObjStateSend(o, OBJSTATE_FALL);
        // Ricky leaps off at the target.
        if (c.target) o->vx = o->x < c.target->x ? 20.0f : -20.0f;
        return false;
    }
    if (c.t == 50) return backToIdle(o);
    return true;
}

// ---- death ----

struct Piece {
    const char* image;
    // dx and dy are offsets from the barker that ignore its scale, a is the starting angle, and sx
    // and sy multiply the scale. dx and a flip with the facing.
    float dx, dy, a, sx, sy;
    int z;
};

// The row order matters: burstApart picks out the third row by its index.
const Piece pieces[8] = {
    {"bossblackbarkerdie0.png", 186, 433, 3, 0.85f, 0.85f, 32},
    {"bossblackbarkerdie1.png", 214, 232, 46, 0.85f, 0.85f, 31},
    {"bossblackbarkerdie2.png", -70, 278, -10, 0.9f, 0.8f, 30},
    {"bossblackbarkerdie3.png", -344, 164, -44, 0.85f, 0.85f, 29},
    {"bossblackbarkerdie4.png", -162, 80, 49, 0.9f, 1.15f, 30},
    {"bossblackbarkerdie4.png", -64, 104, 58, 0.8f, 1, 28},
    {"bossblackbarkerdie4.png", 94, 164, 93, 1.2f, 1, 28},
    {"bossblackbarkerdie4.png", 214, 124, 86, 0.8f, 1, 30},
};

void burstApart(Obj* o) {
    for (int i = 0; i < 8; ++i) {
        const Piece& p = pieces[i];
        Obj* b = spawnObj(p.image, int(o->x + o->facing * p.dx), int(o->y + p.dy), STATE_PIECE, o->facing * p.a,
                          getNextID());
        // The third piece is drawn the same way round whichever way the barker faced.
        float mirror = i == 2 ? 1.0f : o->facing;
        b->sprite->setScaleX(o->scale * mirror * p.sx);
        b->sprite->setScaleY(o->scale * p.sy);
        setMainZ(b->sprite, p.z);
    }
}

bool death(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("bossblackbarkerdeath.mp3");
        burstApart(o);
    }
    if (c.t >= 61 && c.t % 3 == 0) spawnCoinObj(o, o->x, o->y + o->scale * 100);
    // The barker itself stays on, unseen, because its steps are what drop the coins.
    o->sprite->setVisible(false);
    return true;
}

// A piece shudders for three seconds, then flies off, tumbles and settles flat.
bool piece(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t < 180) o->y += c.t % 2 == 1 ? -4.0f : 4.0f;
    if (c.t == 180) {
        o->vx = 2 + rndfObj(o, 5);
        if (rndObj(o, 100) < 50) o->vx = -o->vx;
        o->vy = 4 + rndfObj(o, 3);
        // The spin follows the sideways speed: 2 to 7 across gives 0.6 to 2.1 degrees a step,
        // turning the way the piece flies.
        o->speed = o->vx * 0.3f;
    }
    if (c.t >= 181) {
        o->x += o->vx;
        o->y += o->vy;
        o->vy -= 0.15f;
        o->vx *= 0.97f;
        o->angle += o->speed;
        float g = float(getGroundHeightSolid(o->x, o->y + 100));
        if (o->y <= g) {
            o->vy *= -0.5f;
            o->vx *= 0.5f;
            // Aims for the nearest half turn. At 100 degrees that is 180: the angle moves a tenth
            // of the way to 108, and the spin becomes 72 / 60 = 1.2 a step.
            float flat = std::round(o->angle / 180) * 180;
            o->angle += (flat - o->angle) * 0.1f;
            o->speed = (flat - o->angle) / 60;
        }
    }
    if (rndObj(o, 100) < 20) {
        eng::Size size = o->sprite->getContentSize();
        int hw = int(size.width * 0.5f * o->scale), hh = int(size.height * 0.5f * o->scale);
        // Drawn one after the other into variables because C++ leaves the order of evaluating call
        // arguments open, and inside the call the two draws could swap.
        int px = rndObj(o, 2 * hw);
        int py = rndObj(o, 2 * hh);
        Obj* puff = spawnObj("fxboom4_0.png", int(o->x - float(hw) + float(px)), int(o->y - float(hh) + float(py)),
                             OBJSTATE_BOOM, 0, getNextID());
        puff->sprite->setScale(0.5f + rndfObj(o, 1));
        setMainZ(puff->sprite, 32);
    }
    setRotation(o, o->angle);
    return true;
}

// Both arrival states share riderArrive, which tells them apart by c.s at step 50.
const StateEntry entries[] = {
    {KIND_BOSSBLACKBARKER, brain}, {STATE_BITE, bite},       {STATE_CHARGE, charge},
    {STATE_JUMPSLAM, jumpSlam},    {STATE_SUMMON, summon},   {STATE_DEATH, death},
    {STATE_PIECE, piece},          {STATE_RIDER_ARRIVE, riderArrive}, {STATE_RICKY_ARRIVE, riderArrive},
};

} // namespace

const BehaviourFamily blackBarkerStates = {"black barker", entries, sizeof entries / sizeof entries[0]};
