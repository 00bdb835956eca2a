// The tunnelling terrivor: a giant worm whose head swims through ground and air, seven
// segments that follow the path its head has logged, and a rider hanging from the top
// of the screen throwing blobs. Broken segments pass half their damage to the head.
#include "behaviours/behaviour_kit.h"
#include "behaviours/grunts.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/shared.h"
#include "coop/coop.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

namespace {

// Moves a worm boss built from separate objects that share state through object fields. The intro
// creates the rider and seven pieces, then the head's brain swims by angle and speed, with aiStep
// 1 for roaming and 2 for diving. A finished roam goes to a choice step that starts burrow leaps
// or a dive, and either one leads back to roaming. While moving, the head logs points in its
// partMap; the pieces find the head by id, read those points and subtract their damage from its
// hit points. The log must therefore be kept up in any state that moves the head.
enum {
    KIND_HEAD = 1534,
    KIND_SEGMENT = 1535,
    STATE_INTRO = 1536,
    STATE_HURT = 1538,
    STATE_BROKEN = 1539,
    STATE_BURROW = 1540,
    STATE_BACKTOROAM = 1541,
    STATE_CHOICE = 1542,
    STATE_CHIP = 1543,
    KIND_RIDER = 1555,
    KIND_SMOKE = 1108,
    PATH_POINTS = 100,
    SEGMENTS = 7, // six body pieces, then the tail
};

const float PI = 3.14159265f;

// The tail is treated apart from the body pieces: it gets neither a hurt box nor a contact box.
bool isTail(int n) { return n == SEGMENTS; }

// ---- the path log: a ring of the head's last 100 points ----

std::string pathKey(const char* name, int i) { return formatText("%s%d", name, i); }

// In the head, aiStep2 is the slot of the newest point. It moves on before the write, so after
// slot 99 comes slot 0 and the oldest point is overwritten.
void recordPathPoint(Obj* head) {
    head->aiStep2 = (head->aiStep2 + 1) % PATH_POINTS;
    head->partMap[pathKey("x", head->aiStep2)] = head->x;
    head->partMap[pathKey("y", head->aiStep2)] = head->y;
    head->partMap[pathKey("rot", head->aiStep2)] = head->angle;
}

// A point each time the head has moved more than 7 from the last one.
void recordWhenMoved(Obj* head) {
    // spawnX and spawnY serve here as the last logged position. The spacing makes the pieces keep
    // their distance along the path whatever the head's speed while swimming.
    if (getDist(int(head->x) - head->spawnX, int(head->y) - head->spawnY) <= 7) return;
    head->spawnX = int(head->x);
    head->spawnY = int(head->y);
    recordPathPoint(head);
}

// Frames 0 to 4 and back, 6 steps each.
void showHeadFrame(Obj* head, int t) {
    int k = (t / 6) % 8;
    // Slots 5 to 7 fold back to 3, 2 and 1: t = 30 gives 5 and shows 3, t = 42 gives 7 and shows
    // 1. A full cycle takes 48 steps.
    if (k >= 5) k = 8 - k;
    showPrefixed(head, "%d.png", k);
}

// ---- intro: the head rises slowly, its rider and segments are made ----

void spawnRider(Obj* head) {
    Obj* r = spawnObj("bossterrivorboy0.png", int(head->x), int(cameraY + cameraHeight), KIND_RIDER, 0,
                      head->id + "boy");
    // The stretch goes on the sprite alone, because width and height differ and the object has a
    // single scale.
    if (r->sprite) {
        r->sprite->setScaleX(2.5f);
        r->sprite->setScaleY(3);
    }
    r->side = head->side;
    r->isAlly = head->isAlly;
    r->replicated = head->replicated;
}

void addSegmentHurtBox(Obj* s) { addProne(s, 0, 0, int(s->scale * 60), int(s->scale * 45)); }

// Makes the pieces below the screen, where they wait until the path log reaches far enough back
// for them. Pieces count from 1, so entry 0 of the size table is not read.
void spawnSegments(Obj* head) {
    static const float sizeOf[SEGMENTS + 1] = {0, 1.2f, 1.4f, 1.55f, 1.4f, 1.2f, 1.0f, 1.2f};
    for (int n = SEGMENTS; n >= 1; --n) {
        std::string id = formatText("%stail%d", head->id.c_str(), n);
        eng::log("tailID %s", id.c_str());
        // The ids are built from the head's id, so a second intro would meet its own earlier
        // pieces; the old one goes before its id is used again.
        if (getObj(id)) {
            eng::log("remove existing tail %s", id.c_str());
            removeById(id);
        }
        Obj* s = spawnObj(isTail(n) ? "bossterrivortail0.png" : "bossterrivorbody0.png", int(head->x),
                          int(cameraY - 200), KIND_SEGMENT, 0, id);
        s->hitInvuln = 120;
        s->scale = head->scale * sizeOf[n];
        setAnchor(s, 0.5f, 0.5f);
        s->spriteAnchorY = 0.5f;
        s->despawnMargin = s->despawnMarginY = 2000;
        // In a piece, aiStep2 is its number along the body, not a log slot as in the head.
        s->aiStep2 = n;
        s->resetPose = false;
        s->damage = s->baseDamage = head->baseDamage;
        // The head is kept by id and looked up again in each segment step, so no pointer to it is
        // held between steps.
        s->partID[0] = head->id;
        s->side = true;
        if (!isTail(n)) addSegmentHurtBox(s);
        s->deathState = STATE_BROKEN;
        s->hurtState = 0;
        s->knockdownState = 0;
        // Hit points double as a mark: above 1 the piece is whole, at 1 it is broken and waits to
        // regrow.
        s->hp = 2;
        if (s->sprite) s->sprite->setScale(s->scale);
    }
}

bool intro(BehaviourCall& c) {
    Obj* o = c.obj;
    if (c.t == 1) {
        removeProne(o);
        o->proneIndex = addProne(o, 0, 0, int(o->scale * 60), int(o->scale * 53));
        playSound("bossterrivorintro.mp3");
        setAnchor(o, 0.5f, 0.4f);
        o->spriteAnchorY = 0.4f;
        o->hitInvuln = 120;
        setDepth(o, 21);
        spawnRider(o);
        spawnSegments(o);
    }
    o->y += 1;
    // Renewed in each intro step, so the protection lasts 30 frames into the brain.
    o->invulnUntil = frameCount + 30;
    if (c.t >= 241) setObjStateSend(o, o->idleState);
    // At 1 up per step a point is logged about every 8 steps. Piece 7 needs a point 42 slots back,
    // so it may still be waiting when the intro ends.
    recordWhenMoved(o);
    showHeadFrame(o, c.t);
    return true;
}

// ---- brain: roaming the screen, or diving at the target ----

float waveSpeed(float base) { return std::sin(float(frameCount / 40)) * 3 + base; }

// Angles are measured from straight up, with x before y in atan2: a goal directly to the right
// gives half of PI. Movement must match, with sin for x and cos for y.
void steer(Obj* o, float rate) { o->angle = turnTo(o->angle, std::atan2(o->destX - o->x, o->destY - o->y), rate); }

// False when the phase is over and the head took its next state.
bool roam(Obj* o) {
    // nextActionFrame holds the frame on which the phase began. Both goals are picked on exact
    // frames counted from it.
    int n = o->nextActionFrame;
    if (frameCount == n + 1) {
        o->destX = cameraX + 200 + float(rndObj(o, int(cameraWidth - 400)));
        o->destY = cameraY + cameraMidY;
    }
    if (frameCount == n + 300) {
        o->destX = cameraX + 400 + float(rndObj(o, int(cameraWidth - 800)));
        o->destY = cameraY + cameraMidY + 400;
    }
    // Alone, the speed swings between 10 and 16 and changes once in 40 frames, as waveSpeed
    // divides whole numbers; in multiplayer it stays at 13.
    o->speed = isMultiPlayer ? 13 : waveSpeed(13);
    steer(o, 0.04f);
    if (frameCount > n + 420) {
        setObjStateOwnerSend(o, STATE_CHOICE);
        return false;
    }
    return true;
}

bool dive(Obj* o, const Obj* tg) {
    int n = o->nextActionFrame;
    o->speed = waveSpeed(18);
    // The goal follows the target's x for the first 90 frames only. After that it stays put, so a
    // target that moves late can get out of the way.
    if (frameCount < n + 90) {
        if (tg) o->destX = tg->x;
        o->destY = cameraY; // the bottom edge of the screen
    }
    steer(o, 0.05f);
    // The start frame is set in choice. Burrow leaps last over 300 frames, so a head that comes
    // back from them has passed this limit and goes to roaming at once.
    if (frameCount > n + 240) {
        setObjStateOwnerSend(o, STATE_BACKTOROAM);
        return false;
    }
    return true;
}

bool brain(BehaviourCall& c) {
    Obj* o = c.obj;
    o->idleState = KIND_HEAD;
    // Segments drain its hit points outside the hit rules.
    if (o->hp <= 0) {
        setObjStateSend(o, o->deathState);
        return false;
    }
    renewContactBox(o, c.t, 120, int(o->scale * 40), int(o->scale * 40));
    if (o->aiStep == 0) {
        o->aiStep = 1;
        // One frame back, so that roam sees its first frame, n + 1, in this same step and picks a
        // goal.
        o->nextActionFrame = frameCount - 1;
    }
    if (o->aiStep == 1 && !roam(o)) return false;
    if (o->aiStep == 2 && !dive(o, c.target)) return false;
    // vx and vy carry only leftover push from a hit or a leap; the swimming itself is done by
    // moveAlong below.
    o->x += o->vx;
    o->y += o->vy;
    o->vx *= 0.8f; // knock-back fades
    o->vy *= 0.8f;
    moveAlong(o, o->angle, o->speed);
    showAngle(o, o->angle);
    if (o->sprite) o->sprite->setScaleX(std::sin(o->angle) > 0 ? o->scale : -o->scale);
    recordWhenMoved(o);
    showHeadFrame(o, c.t);
    return true;
}

// After roaming: burrow leaps (always in co-op) or a dive.
bool choice(BehaviourCall& c) {
    Obj* o = c.obj;
    // Set before the roll is used, so the head's brain resumes in the dive phase whichever way the
    // choice falls.
    o->aiStep = 2;
    o->nextActionFrame = frameCount;
    int r = rndObj(o, 100);
    if (r < 60 || isMultiPlayer) {
        setObjState(o, STATE_BURROW);
        // Burrowing moves by vx and vy, so the swimming angle and speed are turned into them and
        // the path has no jolt.
        o->vx = std::sin(o->angle) * o->speed;
        o->vy = std::cos(o->angle) * o->speed;
        return false;
    }
    setObjState(o, KIND_HEAD);
    return false;
}

bool backToRoaming(BehaviourCall& c) {
    Obj* o = c.obj;
    o->aiStep = 1;
    o->nextActionFrame = frameCount;
    setObjState(o, KIND_HEAD);
    return false;
}

// ---- burrow leaps: in and out of the ground below the screen ----

bool burrow(BehaviourCall& c) {
    Obj* o = c.obj;
    // idleState marks that the leaps have begun. The brain sets it back to KIND_HEAD, which lets a
    // later burrow start with a fresh timer.
    if (o->idleState != STATE_BURROW) {
        o->idleState = STATE_BURROW;
        o->aiTimer = frameCount + 300 + rndObj(o, 240);
        playSound("bossterrivorburrow.mp3");
    }
    if (std::fabs(o->vx) > 8) o->vx *= 0.95f;
    o->x += o->vx;
    o->y += o->vy;
    o->vy -= 0.4f;
    o->angle = std::atan2(o->vx, o->vy);
    showAngle(o, o->angle);
    // A new leap starts once the head has sunk 150 below the screen. From 30 up with 0.4 lost per
    // step it rises for 75 steps, about 1140 in height.
    if (o->y < cameraY - 150 && o->vy < 0) {
        if (c.target) o->facing = o->x < c.target->x ? 1 : -1;
        o->vx = o->facing * 8;
        o->vy = 30;
        playSound("bossterrivorburrow.mp3");
    }
    // Logged on each step without the distance test, so during fast leaps the points lie further
    // apart and the body stretches.
    recordPathPoint(o);
    // Leaves only from below the screen, so the switch back to swimming is out of view.
    if (frameCount > o->aiTimer && o->y < cameraY) {
        setObjStateOwnerSend(o, KIND_HEAD);
        return false;
    }
    return true;
}

bool hurt(BehaviourCall& c) {
    Obj* o = c.obj;
    playSound(formatText("bossterrivorhurt%d.mp3", rndObj(o, 3)));
    if (!isMultiPlayer) {
        // The brain moves by this push and keeps 0.8 of it per step, so a push of 10 carries the
        // head about 50 in all.
        o->vx = o->facing * -o->knockbackX;
        o->vy = std::cos(o->angle) * 10;
    }
    setObjState(o, KIND_HEAD);
    o->invulnUntil = frameCount + 5;
    return false;
}

// ---- segments ----

// Segment n sits 6n points behind the newest, eased halfway there each step.
void followPath(Obj* s, const Obj* head) {
    // Adding the ring size keeps the slot from going negative: piece 1 with the newest point in
    // slot 3 reads (100 - 6 + 3) % 100 = 97, six points back.
    int k = (PATH_POINTS - 6 * s->aiStep2 + head->aiStep2) % PATH_POINTS;
    auto x = head->partMap.find(pathKey("x", k));
    // That far back nothing has been logged yet, so the piece stays where it is.
    if (x == head->partMap.end()) return;
    auto y = head->partMap.find(pathKey("y", k));
    auto rot = head->partMap.find(pathKey("rot", k));
    s->x += (x->second - s->x) * 0.5f;
    if (y != head->partMap.end()) s->y += (y->second - s->y) * 0.5f;
    if (rot != head->partMap.end()) s->angle = rot->second;
}

bool segment(BehaviourCall& c) {
    Obj* o = c.obj;
    int n = o->aiStep2;
    if (o->y < cameraY && o->hp <= 1) {
        // A broken piece regrows out of sight below the screen.
        o->hp = 2;
        if (!isTail(n)) addSegmentHurtBox(o);
        showPicture(o, "bossterrivorbody0.png");
    }
    if (!isTail(n) && o->hp > 1) renewContactBox(o, c.t, 120, int(o->scale * 30), int(o->scale * 30));
    if (Obj* head = getObj(o->partID[0])) {
        // Half of a hit goes to the head, 8 becoming 4, and the amount is cleared so it counts
        // once.
        if (o->lastDamage > 0) {
            head->hp -= o->lastDamage * 0.5f;
            o->lastDamage = 0;
            if (head->isBoss) updateBossBar();
        }
        // The pieces watch the head's hit points themselves, so its death makes them explode
        // without a message from it.
        if (head->hp <= 0) {
            head->hp = 0;
            setDepth(o, 30);
            setObjStateSend(o, OBJSTATE_EXPLODE_LONG);
            return false;
        }
        followPath(o, head);
    }
    showAngle(o, o->angle);
    return true;
}

bool broken(BehaviourCall& c) {
    Obj* o = c.obj;
    removeProne(o);
    removeAttack(o);
    showPicture(o, "bossterrivorbone0.png");
    spawnWoodDebris(o, 2);
    setObjStateSend(o, KIND_SEGMENT);
    // At 1 the piece lives on as bare bone: it trails the head without boxes until it passes below
    // the screen.
    o->hp = 1;
    return false;
}

// ---- rider ----

void throwBlobs(Obj* o) {
    // Gives three angles, PI - 0.5, PI and PI + 0.5, a fan around straight down. The 0.6 leaves
    // room for rounding so the third is not lost.
    for (float a = 2.6415927f; a <= PI + 0.6f; a += 0.5f) {
        Obj* b = spawnBullet("fxblob.png", int(o->x), int(o->y - 100), a, aiBulletSpeed, true);
        if (!b) continue;
        b->speed = 30; // its spin per step
        b->damage = o->baseDamage;
        b->side = o->side;
        b->hitInvuln = 120;
    }
}

bool rider(BehaviourCall& c) {
    Obj* o = c.obj;
    o->y = cameraY + cameraHeight;
    o->angle = PI;
    setRotation(o, 180);
    o->x += o->facing * 3;
    if (o->x > cameraX + cameraWidth) o->facing = -1;
    if (o->x < cameraX) o->facing = 1;
    setAnchor(o, 0.5f, 0.1f);
    int p = c.t % 160;
    // The first throw comes at t = 319, as t = 280 is still too early; then 440, 479, 600 and so
    // on.
    if (c.t > 300 && c.target && (p == 120 || p == 159)) throwBlobs(o);
    showPicture(o, formatText("bossterrivorboy%d.png", (c.t / 8) % 6));
    if (stageClearFrame >= 1) {
        setObjStateSend(o, OBJSTATE_EXPLODE_DEATH);
        return false;
    }
    return true;
}

// A falling, spinning chip that puffs where it lands.
bool chip(BehaviourCall& c) {
    Obj* o = c.obj;
    o->x += o->vx;
    o->y += o->vy;
    if (o->vy > -18) o->vy -= 0.1f;
    setRotation(o, float(c.t * 20));
    o->vx *= 0.99f;
    o->vy *= 0.99f;
    if (getPlatform(int(o->x), int(o->y))) {
        spawnEffect("fxsmokeyellow.png", o->x, o->y, KIND_SMOKE, 0);
        removeObj(o);
        return false;
    }
    // The top edge is left out, so a chip thrown above the view can fall back into it.
    if (o->x < cameraX || o->x > cameraX + cameraWidth || o->y < cameraY) {
        removeObj(o);
        return false;
    }
    return true;
}

// Kind numbers double as state numbers, which is why setting state KIND_HEAD or KIND_SEGMENT puts
// an object back into its main step.
const StateEntry entries[] = {
    {STATE_INTRO, intro},    {KIND_HEAD, brain},     {STATE_CHOICE, choice},       {STATE_BACKTOROAM, backToRoaming},
    {STATE_BURROW, burrow},  {STATE_HURT, hurt},     {KIND_SEGMENT, segment},      {STATE_BROKEN, broken},
    {KIND_RIDER, rider},     {STATE_CHIP, chip},
};

} // namespace

const BehaviourFamily terrivorStates = {"tunnelling terrivor", entries, sizeof entries / sizeof entries[0]};
