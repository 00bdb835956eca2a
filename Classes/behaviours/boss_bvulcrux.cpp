// The bvulcrux: a fire-breathing boss that shuffles, kicks, dodges missiles and every
// few seconds breathes fire high or low or spins through the air raining fire drops.
#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include <cmath>

namespace {

// Moves the boss between a brain that shuffles and chooses, and attack states that count their own
// steps and return to idle. Near its target or a missile the brain may kick or jump on think
// steps, while nextActionFrame brings on a breath or the fire jump. Flames and fire drops are
// spawned as separate objects that take their side from the boss. The high breath also puts an
// extra box into the shared proneAI table, and the breath, the brain and the death each take it
// out again, so no way of ending a breath leaves it behind.
enum {
    KIND_BOSSBVULCRUX = 1021,
    STATE_HIGHBREATH = 1166,
    STATE_LOWBREATH = 1167,
    STATE_FIREJUMP = 1168,
    STATE_DEATH = 1169,
    STATE_FLAME = 1170,
    STATE_KICK = 1171,
    STATE_INTRO = 1172,
};

const float PI = 3.14159265f;

// ---- the high breath's own hurt box ----
// The breath opens the chest to hits while it lasts: one extra box, dropped when the
// breath ends however it ends, so a long fight never fills the table.

struct BoxShape { int offsetX, offsetY, halfWidth, halfHeight; };

// The box is recognised later by these exact whole numbers, so opening and closing must compute
// them alike, from an unchanged scale.
BoxShape chestBox(const Obj* o) { return {0, int(o->scale * 50), int(o->scale * 50), int(o->scale * 70)}; }

int findChestBox(const Obj* o) {
    BoxShape b = chestBox(o);
    // Slot 0 is never searched, which lets 0 stand for "not found". The boss's regular box is
    // passed over by its index, so it survives even if it has the same shape.
    for (int i = 1; i < MAX_PRONE_AI; ++i) {
        const HitBox& h = proneAI[i];
        if (h.owner == o && i != o->proneIndex && h.offsetX == b.offsetX && h.offsetY == b.offsetY &&
            h.halfWidth == b.halfWidth && h.halfHeight == b.halfHeight)
            return i;
    }
    return 0;
}

void openChest(Obj* o) {
    if (findChestBox(o)) return;
    BoxShape b = chestBox(o);
    addProne(o, b.offsetX, b.offsetY, b.halfWidth, b.halfHeight);
}

void closeChest(Obj* o) {
    // Does nothing when no chest box is open, so it can be called at any time.
    if (int slot = findChestBox(o)) proneAI[slot] = HitBox{};
}

// ---- brain ----

bool near(float a, float b, float range) { return std::fabs(a - b) < range; }

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    faceToward(o, tg);
    showWalkFrame(o);
    if (!tg || tg->hp <= 0) return true;
    if (c.t == 1) {
        closeChest(o); // a breath cut short by a hit ends here
        o->hurtState = OBJSTATE_HURT;
        if (o->nextActionFrame == 0) o->nextActionFrame = frameCount + 120;
        rollWalkDirection(o, cameraX, cameraX + cameraWidth);
    }
    // It shuffles only for the first 40 steps after each return to the brain, then stands until
    // something makes it act.
    if (c.t < 40) o->x += o->vx;
    followGround(o);
    int kickChance = isBossVBoss ? 80 : 30;
    mirrorFacing(o);
    bool think = isThinkStep(o, c.t);
    // The order is the priority: kick the target, answer a missile, jump, and last the timer,
    // which does not wait for a think step.
    if (think && near(tg->x, o->x, 270) && near(tg->y, o->y, 100) && rndObj(o, 100) < kickChance) {
        setObjStateOwnerSend(o, STATE_KICK);
        return false;
    }
    Obj* m = getClosestFireBall(o);
    // Of the think steps with a missile in reach, 45 in 100 react: 27 with a kick and 18 with a
    // jump.
    if (think && m && near(m->x, o->x, 500) && near(m->y, o->y + 50, 150) && rndObj(o, 100) < 45) {
        // Every peer that sees the missile kicks it away at once.
        if (rndObj(o, 100) < 60) setObjStateSend(o, STATE_KICK);
        else setObjStateOwnerSend(o, OBJSTATE_JUMP);
        return false;
    }
    if (think && near(tg->x, o->x, 500) && rndObj(o, 100) < 20) {
        setObjStateOwnerSend(o, OBJSTATE_JUMP);
        return false;
    }
    if (o->nextActionFrame < frameCount) {
        // The wait includes the move itself. At a warning ratio of 1 a breath takes 80 of the 180
        // frames, leaving about 100 for the brain.
        o->nextActionFrame = frameCount + (isBossVBoss ? 120 : 180);
        int r = rndObj(o, 100);
        setObjStateOwnerSend(o, r < 30 ? STATE_FIREJUMP : r < 65 ? STATE_LOWBREATH : STATE_HIGHBREATH);
    }
    return true;
}

// ---- intro: 150 still steps, the roar, the stretch, then the fight ----

bool intro(BehaviourCall& c) {
    Obj* o = c.obj;
    o->invulnUntil = frameCount + 2;
    if (c.t == 1) showPrefixed(o, "intro0.png");
    if (c.t == 151) {
        playPrefixed(o, "intro.mp3");
        // Counted from step 151 this reaches step 391, just past the end of the intro.
        blockSoundFrame = frameCount + 240;
        if (!o->isMiniboss && !isBossVBoss) showIntroMsg("BVULCRUX> Come on little boy");
    }
    // Entry i is the step that shows picture i + 1: 165 brings intro1 and 360 brings intro9. The
    // loop's 9 must match the length of this list.
    static const int frameAt[] = {165, 180, 195, 210, 220, 230, 240, 330, 360};
    for (int i = 0; i < 9; ++i)
        if (c.t == frameAt[i]) showPrefixed(o, "intro%d.png", i + 1);
    if (c.t == 390) return backToIdle(o);
    return true;
}

// ---- stomp kick ----

void kickBox(Obj* o) {
    float s = o->scale;
    addAttackUntil(o, int(s * o->facing * 60), int(s * 40), int(s * 60), int(s * 40), frameCount + 4);
}

bool kick(BehaviourCall& c) {
    Obj* o = c.obj;
    // At a warning ratio of 1 the boxes open at steps 40 and 45 and the kick ends at 55; between
    // bosses that is 13, 18 and 28. Each box lasts 4 frames, so the first is gone before the
    // second opens.
    int wu = int(aiWarningRatio * (isBossVBoss ? 8 : 35));
    if (c.t == 1) {
        o->damage = o->baseDamage * 0.5f;
        o->hitFreeze = 12;
        o->poiseDamage = 45;
        playSound("bossbvulcruxstomp.mp3");
        o->invulnUntil = frameCount + wu + 10;
        showPrefixed(o, "kick0.png");
    }
    if (c.t == wu) showPrefixed(o, "kick1.png");
    if (c.t == wu + 5) {
        showPrefixed(o, "kick2.png");
        kickBox(o);
    }
    if (c.t == wu + 10) {
        screenShakeY = 10;
        showPrefixed(o, "kick3.png");
        kickBox(o);
    }
    if (c.t == wu + 20) return backToIdle(o);
    return true;
}

// ---- fire breaths ----

struct Breath {
    const char* pictures; // "%sattack%d.png" or "%slowattack%d.png"
    // The height is multiplied by the boss's scale, but the flame's box below is used as it
    // stands.
    int flameHeight;
    BoxShape flameBox;
    // Decides two things: whether the chest opens, and whether the flames count as missiles or
    // instead get half the base damage.
    bool high;
};

const Breath highBreath = {"attack%d.png", 80, {0, -10, 20, 30}, true};
const Breath lowBreath = {"lowattack%d.png", 28, {0, 0, 20, 20}, false};

bool breathe(BehaviourCall& c, const Breath& b) {
    Obj* o = c.obj;
    int wu = int(aiWarningRatio * (isBossVBoss ? 5 : 20));
    float s = o->scale;
    if (c.t == 1) {
        playSound("bossbvulcruxfirebreath.mp3");
        showPrefixed(o, b.pictures, 0);
    }
    if (c.t == wu) showPrefixed(o, b.pictures, 1);
    if (c.t == wu + 5) {
        showPrefixed(o, b.pictures, 2);
        addAttackUntil(o, 0, int(s * 50), int(s * 50), int(s * 50), frameCount);
        if (b.high) openChest(o);
    }
    // One flame a step, 16 in all, but only those on every fifth step can hit. With wu at 20 the
    // flames run from step 25 to 40 and the boxes go to 26, 31 and 36.
    if (c.t >= wu + 5 && c.t <= wu + 20) {
        Obj* f = spawnObj("fxsmokeyellow.png", int(o->x + s * o->facing * 80), int(o->y + s * float(b.flameHeight)),
                          STATE_FLAME, o->facing * halfPI, getNextID());
        f->side = o->side;
        f->hitFreeze = 9;
        f->hitInvuln = 60;
        if (b.high) f->isMissile = true;
        else f->damage = o->baseDamage * 0.5f;
        if (c.t % 5 == 1) addAttack(f, b.flameBox.offsetX, b.flameBox.offsetY, b.flameBox.halfWidth, b.flameBox.halfHeight);
    }
    if (c.t == wu + 60) {
        if (b.high) closeChest(o);
        return backToIdle(o);
    }
    return true;
}

bool breatheHigh(BehaviourCall& c) { return breathe(c, highBreath); }
bool breatheLow(BehaviourCall& c) { return breathe(c, lowBreath); }

// A flame flies straight out, swells, slows and rises as smoke, and fades away.
bool flame(BehaviourCall& c) {
    Obj* o = c.obj;
    eng::Sprite* sp = o->sprite;
    if (c.t == 1) {
        setMainZ(sp, 30);
        o->speed = 7 + rndfObj(o, 5);
        // Angles here put the sine on x and the cosine on y, so the quarter turn given by the
        // breath flies level, forward for either facing.
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        sp->setRotation(float(rndObj(o, 360)));
        sp->setScale(0.7f + rndfObj(o, 0.7f));
        // Cosmetic scatter, different on each peer.
        o->x += float(rnd(20) - 10);
        o->y += float(rnd(20) - 10);
    }
    sp->setRotation(sp->getRotation() + 30);
    o->x += o->vx;
    o->y += o->vy;
    if (c.t < 10) sp->setScale(sp->getScaleX() + 0.1f);
    if (c.t >= 81) {
        o->vx *= 0.95f;
        o->vy += 0.1f;
        sp->setScale(sp->getScaleX() + 0.1f);
        // Worked out as an int, since a byte would wrap round below zero. From full opacity, 255,
        // the flame loses 10 a step from step 81 and is removed at step 104.
        int opacity = int(sp->getOpacity()) - 10;
        if (opacity < 20) {
            removeObj(o);
            return false;
        }
        sp->setOpacity(uint8_t(opacity));
    }
    return true;
}

// ---- fire jump ----

void dropFire(Obj* o) {
    playSound("boss1firejumpfire.mp3");
    for (int i = 0; i < 3; ++i) {
        // The three puffs sit at 70, 40 and 10 above the position and grow from 0.7 to 1.7 in
        // scale. Only the top one carries a box, so the other two are there for looks.
        Obj* d = spawnObj("fxsmokeyellow.png", int(o->x), int(o->y + 70 - 30 * i), KIND_BULLET, PI, getNextID());
        d->sprite->setScale(0.7f + 0.5f * float(i));
        d->damage = o->baseDamage * 0.5f;
        d->speed = 30;
        d->side = o->side;
        if (i == 0) addAttack(d, 0, 0, 10, 10);
    }
}

bool fireJump(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        playSound("boss1firejump.mp3");
        showPicture(o, "bossbvulcruxflip.png");
        o->vx = o->facing * 15;
        o->vy = 18;
        // The lift goes with the anchor below: the picture now hangs from its middle instead of
        // its feet, and without it the flip would start sunk in the ground.
        o->y += 80;
        setAnchor(o, 0.5f, 0.5f);
        o->invulnUntil = frameCount + 10;
    }
    setRotation(o, o->sprite->getRotation() + o->facing * 25);
    o->x += o->vx;
    if (getWall(int(o->x), int(o->y - 50))) {
        o->x -= o->vx;
        // Unlike the barker's slam, a wall ends the flight forward for good, and the rest of the
        // jump goes straight up and down.
        o->vx = 0;
    }
    o->y += o->vy;
    float g = float(getGroundHeight(o->x, o->y + 100));
    // Lands while the position is still up to 100 above the ground, because it marks the middle of
    // the picture. On flat ground that is about step 90, after fire at steps 17, 35, 53, 71 and
    // 89.
    if (o->y - 100 < g && g < o->y && o->vy < 0) {
        o->y = g;
        // Landed upright on its feet again.
        setRotation(o, 0);
        setAnchor(o, o->spriteAnchorX, o->spriteAnchorY);
        setObjStateSend(o, o->idleState);
    }
    if (o->vy > -18) o->vy -= 0.4f;
    if (c.t % 18 == 17) dropFire(o);
    return true;
}

// ---- death: a shudder, then a body that twitches and spills its coins ----

bool death(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        // Death can cut into any move, so boxes still open from a kick or a breath are dropped
        // first.
        removeAttack(o);
        closeChest(o);
        o->facing = o->x < cameraX + cameraMidX ? 1.0f : -1.0f;
        mirrorFacing(o);
        setAnchor(o, 0.2f, 0.15f);
        playPrefixed(o, "death.mp3");
        showPicture(o, "bossbvulcruxdie0.png");
    }
    // Steps 1 to 49 hold one more rise than falls, leaving the body 4 too high; the ground snap at
    // step 52 takes that back.
    if (c.t < 50) o->y += c.t % 2 == 1 ? 4.0f : -4.0f;
    // Repeats every 60 steps: the second picture at 52, 112 and so on, the first again 7 steps
    // later, which makes the twitch.
    if (c.t % 60 == 52) {
        o->y = float(getGroundHeight(o->x, o->y + 100));
        showPicture(o, "bossbvulcruxdie2.png");
    }
    if (c.t % 60 == 59) showPicture(o, "bossbvulcruxdie1.png");
    if (c.t >= 61 && c.t % 3 == 0 && o->coins > 0) spawnCoinObj(o, o->x, o->y);
    return true;
}

// Both breaths need their own entry function here, since the table passes a step only its
// BehaviourCall and not which Breath to use.
const StateEntry entries[] = {
    {KIND_BOSSBVULCRUX, brain}, {STATE_INTRO, intro},         {STATE_KICK, kick},
    {STATE_HIGHBREATH, breatheHigh}, {STATE_LOWBREATH, breatheLow}, {STATE_FLAME, flame},
    {STATE_FIREJUMP, fireJump},  {STATE_DEATH, death},
};

} // namespace

const BehaviourFamily bvulcruxStates = {"Bvulcrux", entries, sizeof entries / sizeof entries[0]};
