// The sea's small ground enemies: Wallace the merman who marches with the camera and
// leaps, the din dins that pop out of the ground and bite, Poliana who lunges and
// splits in two when killed, the jagabee that patrols its home and charges, and the
// turtler that hides under water and snaps.
#include "behaviours/behaviour_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/stats.h"
#include <algorithm>
#include <cmath>

namespace {

enum {
    KIND_ENEMYWALLACE = 1750,
    KIND_ENEMYPOLIANA = 1801,
    STATE_POLIANA_LUNGE = 1802,
    STATE_POLIANA_SPLIT = 1803,
    KIND_ENEMYDINDINS = 1810,
    STATE_DINDINS_BITE = 1811,
    STATE_DINDINS_EMERGE = 1812,
    KIND_ENEMYJAGABEE = 1945,
    STATE_JAGABEE_ALARM = 1946,
    KIND_ENEMYTURTLER = 1955,
    STATE_TURTLER_SNAP = 1956,
};

// False without a target, so a caller may use tg once this returns true.
bool near(const Obj* o, const Obj* tg, float dx, float dy) {
    return tg && std::fabs(o->x - tg->x) < dx && std::fabs(o->y - tg->y) < dy;
}

// The din dins and Poliana walk a slower frame set: int(x / 18 + 2000) mod 8.
void showSlowWalk(Obj* o) { showPrefixed(o, "walk%d.png", int(o->x / 18 + 2000) % 8); }

// Falls, drifts a little with the camera, walks on and turns round at walls.
void walkAndTurn(Obj* o) {
    o->y += o->vy;
    // Landing does not reset vy, so it goes on toward -18 and keeps pressing the walker down; the
    // wall test below takes back each fall that the ground blocks.
    if (o->vy > -18) o->vy -= 1;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    o->x += cameraVelX * 0.3f;
    o->x += o->facing * o->walkSpeed;
    // The snap comes before the wall test, so that test reads the column at the height the feet
    // end up at.
    if (getPlatformFeet(int(o->x), int(o->y))) o->y = snapGround(float(int(o->x)), float(int(o->y)));
    if (getWallChar(int(o->x), int(o->y))) {
        // This takes back the camera drift along with the stride, so neither can carry the walker
        // into the wall.
        o->x = o->prevX;
        o->facing = -o->facing;
    }
    mirrorFacing(o);
}

// ---- Wallace ----

bool wallace(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    // aiStep marks that he has chosen his side, so coming back to this state does not turn him
    // toward the target again.
    if (o->aiStep == 0) {
        o->aiStep = 1;
        faceToward(o, tg);
    }
    // Marches on with the camera; it does not turn at walls.
    o->x += cameraVelX * 0.5f;
    o->x += o->facing * o->walkSpeed;
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
    o->y += o->vy;
    if (getWallChar(int(o->x), int(o->y))) o->y = o->prevY;
    if (o->vy > -18) o->vy -= 1;
    mirrorFacing(o);
    showWalkFrame(o);
    // The height window is centred 150 above his feet: with his feet at 0, a target between -50
    // and 350 counts. A target behind him counts too, so he is turned before the leap. The 31
    // steps keep him marching for a while after each return to this state.
    if (c.t >= 31 && tg && std::fabs(o->x - tg->x) < 350 && std::fabs(o->y + 150 - tg->y) < 200) {
        faceToward(o, tg);
        setObjStateSend(o, OBJSTATE_HIGHJUMPATTACK);
        return false;
    }
    return true;
}

// ---- din dins ----

bool dinDinsEmerge(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        if (o->sprite) o->sprite->setVisible(true);
        setAnchor(o, 0.5f, 0.2f);
        showPicture(o, "enemydindinsspawn0.png");
    }
    if (c.t == 8) showPicture(o, "enemydindinsspawn1.png");
    if (c.t == 16) showPicture(o, "enemydindinsspawn2.png");
    if (c.t == 24) showPicture(o, "enemydindinsspawn3.png");
    if (c.t == 32) return backToIdle(o);
    return true;
}

bool dinDins(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) faceToward(o, tg);
    // The first box comes at step 30 and is renewed at 90, 150 and so on, so the first 29 steps of
    // a visit add none.
    if (c.t % 60 == 30) addScaledBox(o, 0, 60, 10, 40, 59);
    walkAndTurn(o);
    showSlowWalk(o);
    if (near(o, tg, 150, 100)) {
        faceToward(o, tg);
        mirrorFacing(o);
        setObjStateOwnerSend(o, STATE_DINDINS_BITE);
        return false;
    }
    return true;
}

bool dinDinsBite(BehaviourCall& c) {
    Obj* o = c.obj;
    // The wind-up stretches with aiWarningRatio but keeps a fixed part of 8. At a ratio of 1, w is
    // 20: the bite's box comes at step 20, the last picture at 30, and the return to idle at 51.
    int w = int(aiWarningRatio * 12 + 8);
    if (c.t == 1) {
        // The box added while walking may still be there; it goes before the wind-up adds its own.
        removeAttack(o);
        setAnchor(o, 0.4f, 0.07f);
        showPrefixed(o, "attack0.png");
        addScaledBox(o, 0, 20, 20, 20, w);
    }
    if (c.t == w) {
        showPrefixed(o, "attack1.png");
        addScaledBox(o, 40, 60, 40, 20, 0);
    }
    if (c.t == w + 10) showPrefixed(o, "attack2.png");
    if (c.t > w + 30) return backToIdle(o);
    return true;
}

// ---- Poliana ----

bool poliana(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    if (c.t == 1) faceToward(o, tg);
    showSlowWalk(o);
    // Falling and camera drift are part of walkAndTurn, so both stop as well while she waits.
    // Below this line tg is known to be set.
    if (!tg || std::fabs(tg->x - o->x) > 700 || std::fabs(tg->y - o->y) > 300) return true; // she waits
    walkAndTurn(o);
    // The roll comes before the height test, so it is drawn whenever she is close in x.
    if (isThinkStep(o, c.t) && std::fabs(o->x - tg->x) < o->scale * 200 && rndObj(o, 100) < 30 &&
        std::fabs(o->y - tg->y) < 100) {
        faceToward(o, tg);
        mirrorFacing(o);
        setObjStateOwnerSend(o, STATE_POLIANA_LUNGE);
        return false;
    }
    return true;
}

bool polianaLunge(BehaviourCall& c) {
    Obj* o = c.obj;
    int w = int(aiWarningRatio * 40);
    if (c.t == 1) {
        setAnchor(o, 0.3f, 0.2f);
        showPrefixed(o, "attack0.png");
        o->vx = o->vy = 0;
    }
    if (c.t == 5) showPrefixed(o, "attack1.png");
    if (c.t == w) {
        showPrefixed(o, "attack2.png");
        addScaledBox(o, 50, 30, 50, 20, 30);
        // The speed shrinks by 6 % a step, so the lunge covers about 262 over the rest of the
        // state when nothing stops it.
        o->vx = o->facing * 17;
    }
    // She does not lunge off ledges or into walls.
    o->x += o->vx;
    o->vx *= 0.94f;
    // Ground less than 100 below or 50 above her feet is followed. Anything else undoes the x move
    // but keeps vx, so she goes on trying, ever slower, until the state ends.
    float g = float(getGroundHeight(o->x, o->y + float(o->height)));
    if (o->y - 100 < g && g < o->y + 50) o->y = g;
    else o->x = o->prevX;
    if (c.t == w + 10) showPrefixed(o, "attack3.png");
    if (c.t == w + 20) showPrefixed(o, "attack4.png");
    if (c.t == w + 30) showPrefixed(o, "attack5.png");
    if (c.t > w + 40) return backToIdle(o);
    return true;
}

// A child's id is hers with the side it flies to, the same on every peer.
std::string childID(const Obj* o, int side) { return o->id + (side < 0 ? "l" : "r"); }

bool polianaSplit(BehaviourCall& c) {
    Obj* o = c.obj;
    for (int s : {-1, 1}) {
        std::string id = childID(o, s);
        // A child left under this id from before must go first, as the new one takes the same id.
        if (Obj* old = getObj(id)) removeObj(old);
        Obj* m = doSpawnEnemy("enemypolianawalk0.png", "enemypoliana", KIND_ENEMYPOLIANA, int(o->x + float(s) * 50),
                              int(o->y + 50), o->scale * 0.6f, 0, id, o->side);
        setEnemy(m);
        if (!m->sprite) continue;
        m->deathState = OBJSTATE_DIE; // the children die for good
        // Each child faces back toward the middle, away from the side it appears on.
        m->facing = float(-s);
        m->knockbackX = 20;
        m->maxHp *= 0.1f;
        // Copied after the cut, so a child starts full at a tenth: 200 becomes 20 of 20.
        m->hp = m->maxHp;
        setObjState(m, OBJSTATE_KNOCKDOWN);
    }
    // Her own death state is changed as well, so her death here does not lead back into the split.
    o->deathState = OBJSTATE_DIE;
    o->hp = 0;
    setObjStateSend(o, OBJSTATE_DIE);
    return false;
}

// ---- jagabee ----

void calmDown(Obj* o) {
    // For the jagabee nextActionFrame is the frame at which its present mood began, not a time
    // still to come. The patrol waits 90 frames from it before an alarm, the charge 40 before it
    // may give up.
    o->aiStep = 0;
    o->nextActionFrame = frameCount;
}

bool jagabee(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    float s = o->scale;
    if (c.t == 1) o->y = float(getGroundHeight(o->x, o->y + 50));
    showWalkFrame(o);
    if (o->aiStep == 0 && tg) {
        // With the 0.92 damping below, this push settles at 0.03 / 0.08 = 0.375 of walkSpeed; the
        // charge's 0.1 settles at 1.25 of it.
        o->vx += o->facing * o->walkSpeed * 0.03f;
        if (o->x > float(o->spawnX) + 500) o->facing = -1;
        if (o->x < float(o->spawnX) - 500) o->facing = 1;
        // The window is centred 300 ahead, so it sees only forward: at x 1000 and facing 1,
        // targets between 1000 and 1600.
        if (frameCount > o->nextActionFrame + 90 && std::fabs(o->y - tg->y) < 150 &&
            std::fabs(o->x + o->facing * 300 - tg->x) < 300) {
            showIntroMsg("Jagabee> you rebel scum...");
            setObjStateOwnerSend(o, STATE_JAGABEE_ALARM);
            return false;
        }
    } else if (o->aiStep == 1 && tg) {
        o->facing = tg->x > o->x ? 1.0f : -1.0f;
        o->vx += o->facing * o->walkSpeed * 0.1f;
        // Facing was just set toward the target, so the sideways limit is a distance of 1200. The
        // 40 frames keep a charge from ending as soon as it starts.
        if (frameCount > o->nextActionFrame + 40 &&
            (std::fabs(o->y - tg->y) > 200 || std::fabs(o->x + o->facing * 600 - tg->x) > 600))
            calmDown(o);
        // Counted from the start of the charge, so the first box comes one frame after the alarm.
        // If calmDown ran just above, the count is 0 and no box is added.
        if ((frameCount - o->nextActionFrame) % 60 == 1)
            addAttackUntil(o, int(o->facing * s * 40), int(s * 40), int(s * 40), int(s * 2), frameCount + 59);
    }
    o->x += o->vx;
    o->vx *= 0.92f;
    mirrorFacing(o);
    float g = float(getGroundHeight(o->x, o->y + 150));
    if (g >= o->y + 100 || g < o->y - 60) { // a wall or a drop: back and calm
        o->x = o->prevX;
        o->facing = -o->facing;
        o->vx = o->facing;
        // Calming also ends a charge, so it does not turn straight back to a target beyond the
        // wall or drop but patrols for at least 90 frames.
        calmDown(o);
    }
    if (o->y - 60 < g && g < o->y + 100) o->y = g;
    return true;
}

// Lasts a single step: it turns the patrol into a charge, starts the charge's clock and goes back
// to the main state, where t begins anew.
bool jagabeeAlarm(BehaviourCall& c) {
    Obj* o = c.obj;
    o->aiStep = 1;
    o->nextActionFrame = frameCount;
    setObjState(o, KIND_ENEMYJAGABEE);
    return false;
}

// ---- turtler ----

bool turtlerHidden(BehaviourCall& c) {
    Obj* o = c.obj;
    Obj* tg = c.target;
    setAnchor(o, 0.2f, 0.15f);
    // Hiding is repeated every step, so the turtler disappears again whichever state it came from.
    if (o->sprite) o->sprite->setVisible(false);
    // The target must be up to 400 ahead on the side it faces: at x 1000 and facing -1, between
    // 600 and 1000. It does not turn while hidden; the snap turns it.
    if (tg && o->nextActionFrame < frameCount && std::fabs(tg->y - o->y) < 200 &&
        std::fabs(tg->x - (o->x + o->facing * 200)) < 200) {
        setObjStateSend(o, STATE_TURTLER_SNAP);
        return false;
    }
    return true;
}

void splashBurst(Obj* o) {
    // The running sum in single precision, as every peer keeps it: 11 splashes.
    for (float a = -1.0f; a < 1.0f; a += 0.2f) {
        Obj* m = spawnObj("fxsplash.png", int(o->x), int(o->y + 20), KIND_FXSPLASH, a, getNextID());
        m->speed = float(rndObj(o, 7) + 7);
        m->sprite->setScale(rndfObj(o, 1) + 0.5f);
        // The angle is measured from straight up, so the splashes fan out to 1 radian on either
        // side, each at its own speed of 7 to 13.
        m->vx = std::sin(a) * m->speed;
        m->vy = std::cos(a) * m->speed;
        setMainZ(m->sprite, 40);
    }
}

bool turtlerSnap(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) splashBurst(o);
    faceToward(o, c.target);
    mirrorFacing(o);
    // Written on every step, so the wait of 240 frames counts from the end of the snap and not
    // from its start.
    o->nextActionFrame = frameCount + 240;
    if (o->sprite) o->sprite->setVisible(true);
    o->poiseDamage = 100; // the bite knocks down
    // Four steps a picture up to number 6, which is reached at step 24 and held through step 60;
    // the box at step 28 falls within it.
    showPrefixed(o, "%d.png", c.t >= 61 ? 7 : std::min(c.t / 4, 6));
    if (c.t == 28) addScaledBox(o, 55, 90, 55, 50, 9);
    if (c.t >= 71) return backToIdle(o);
    return true;
}

// A kind's number is also the number of its main state, which is how jagabeeAlarm returns to the
// patrol and charge code.
const StateEntry entries[] = {
    {KIND_ENEMYWALLACE, wallace},        {STATE_DINDINS_EMERGE, dinDinsEmerge}, {KIND_ENEMYDINDINS, dinDins},
    {STATE_DINDINS_BITE, dinDinsBite},   {KIND_ENEMYPOLIANA, poliana},          {STATE_POLIANA_LUNGE, polianaLunge},
    {STATE_POLIANA_SPLIT, polianaSplit}, {KIND_ENEMYJAGABEE, jagabee},          {STATE_JAGABEE_ALARM, jagabeeAlarm},
    {KIND_ENEMYTURTLER, turtlerHidden},  {STATE_TURTLER_SNAP, turtlerSnap},
};

} // namespace

const BehaviourFamily groundSkirmisherStates = {"ground skirmishers", entries, sizeof entries / sizeof entries[0]};
