/*
 * Supplies the single steps from which enemy behaviours are built: walking on the ground, flying
 * on a heading, and making and moving shots. What one call leaves for the next sits on the object,
 * as its position, velocity, angle and speed. A flight is opened with aimHeading, and then each
 * step calls steerHeading before moveOnHeading. The ground steps undo a blocked move by restoring
 * prevX, so prevX must still hold the place from before the move.
 */
#include "behaviours/air_moves.h"
#include "behaviours/foe_kit.h"
#include "behaviours/behaviour_kit.h"
#include "behaviours/hazard_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <cmath>

int aiShootFrame = 20;
int aiBulletSpeed = 6;

enum { STATE_FLUFF = 1416 };

bool targetGone(const Obj* target) { return !target || target->hp <= 0; }

void rollWalkDirection(Obj* o, float leftBound, float rightBound) {
    o->vx = o->facing * o->walkSpeed;
    if (rndObj(o, 100) < 35) o->vx = -o->vx;
    // The bounds are tested after the roll and overrule it, so an object out of bounds heads back
    // whatever was drawn.
    if (o->x < leftBound) o->vx = o->walkSpeed;
    if (o->x > rightBound) o->vx = -o->walkSpeed;
}

// Expects x to be moved already. With the feet at 100 the probe starts at 300: ground at 300 or
// higher undoes the x move and leaves y alone, while anything lower becomes the new y.
void followGround(Obj* o) {
    float g = float(getGroundHeight(o->x, o->y + 200));
    if (g >= o->y + 200) o->x = o->prevX;
    else o->y = g;
}

void slideOnGround(Obj* o, float probeUp) {
    o->x += o->vx;
    float g = float(getGroundHeight(o->x, o->y + probeUp));
    if (g >= o->y + 100) {
        o->x = o->prevX;
        // The first probe read the blocked column, so the ground is read again where the object
        // now stands.
        g = float(getGroundHeight(o->x, o->y + probeUp));
    }
    if (o->y - 100 < g && g < o->y + 100) o->y = g;
}

bool keepDistance(Obj* o, int t, const Obj* target, int spread) {
    faceToward(o, target);
    mirrorFacing(o);
    if (!isThinkStep(o, t) || !(std::fabs(o->y + 100 - target->y) < 400)) return false;
    // Facing was just set toward the target, so the spot lies on the object's own side. Facing 1,
    // target at 500 and a roll of 30 give 500 - 80 = 420.
    if (t % 20 == 1) o->destX = target->x - o->facing * float(rndObj(o, spread) + 50);
    return true;
}

void walkToDest(Obj* o) {
    // Closer than one walkSpeed to destX neither test passes, so the walker rests there and does
    // not jitter. At speed 4 and destX 100, it steps from 95 to 99 and stays.
    if (o->x + o->walkSpeed < o->destX) o->x += o->walkSpeed;
    if (o->x - o->walkSpeed > o->destX) o->x -= o->walkSpeed;
    snapOrFall(o);
    if (getWallChar(int(o->x), int(o->y))) o->x = o->prevX;
}

void aimHeading(Obj* o, const Obj* target) {
    if (target) o->angle = std::atan2(target->x - o->x, target->y - o->y);
    o->angle += rndfObj(o, 4) - 2;
    // moveOnHeading reads the speed before it renews it, so the first velocity needs this starting
    // value.
    o->speed = 1;
}

void steerHeading(Obj* o, const Obj* target, int t, float lift) {
    if (!target || t % 20 != 0 || t >= 600) return;
    // The scatter of up to 1 is added before the turn is capped, so 0.7 still limits the whole
    // turn.
    float wanted = std::atan2(target->x - o->x, target->y + lift - o->y) + rndfObj(o, 2) - 1;
    o->angle = turnTo(o->angle, wanted, 0.7f);
}

void moveOnHeading(Obj* o, int t, float swing, float base, float drag) {
    // The position takes the velocity of the step before, and that velocity took a still older
    // speed. A new angle therefore shows in the position one step later, a new speed two steps
    // later.
    o->x += o->vx + cameraVelX * drag;
    o->y += o->vy;
    o->vx = std::sin(o->angle) * o->speed;
    o->vy = std::cos(o->angle) * o->speed;
    o->speed = std::sin(float(t) / 20) * swing + base; // t / 20 read as real
}

void flyOnHeading(Obj* o, const Obj* target, int t, float swing, float base, float drag) {
    moveOnHeading(o, t, swing, base, drag);
    faceToward(o, target);
    mirrorFacing(o);
}

void showFlapFrame(Obj* o) { showPrefixed(o, "walk%d.png", (frameCount / 3) % 8); }

// The slot under proneIndex in the table of the object's side, when it is still its own.
static HitBox* sideHurtBox(Obj* o) {
    int size = o->side ? MAX_PRONE_AI : MAX_PRONE;
    if (o->proneIndex <= 0 || o->proneIndex >= size) return nullptr;
    HitBox& b = (o->side ? proneAI : prone)[o->proneIndex];
    // An index can outlive its box; the owner test keeps the callers from resizing a box that now
    // belongs to another object.
    return b.owner == o ? &b : nullptr;
}

// The changes add up over repeated calls, and the sizes are halves: a dw of 20 widens the box by
// 40. setOwnHurtBand overwrites instead and can be repeated freely.
void growOwnHurtBox(Obj* o, int dw, int dh, int dy) {
    HitBox* b = sideHurtBox(o);
    if (!b) return;
    b->halfWidth += dw;
    b->halfHeight += dh;
    b->offsetY += dy;
}

void setOwnHurtBand(Obj* o, int oy, int hh) {
    HitBox* b = sideHurtBox(o);
    if (!b) return;
    b->offsetY = oy;
    b->halfHeight = hh;
}

bool moveOverdue(int t, bool blocked) { return blocked || airMoveOverdue(t); }

void armBouncingShot(Obj* o, float speed) {
    o->isMissile = true;
    o->hitFreeze = 9;
    o->tileDamage = 1;
    // Taken from the height scale, so arming a shot twice does not narrow it twice.
    o->sprite->setScaleX(0.8f * o->sprite->getScaleY());
    o->facing = o->angle >= 0 ? 1.0f : -1.0f;
    if (o->speed == 0) o->speed = speed;
}

void bounceOffViewSides(Obj* o) {
    if (o->x < cameraX) {
        o->x = cameraX;
        // The sign is set, not flipped, so a shot that the moving camera overtakes again is still
        // sent inward.
        o->vx = std::fabs(o->vx);
    }
    if (o->x > cameraX + cameraWidth) {
        o->x = cameraX + cameraWidth;
        o->vx = -std::fabs(o->vx);
    }
}

void bounceUnderViewTop(Obj* o) {
    float top = cameraY + cameraHeight - 50;
    if (o->y > top) {
        o->y = top;
        o->vy = -std::fabs(o->vy);
    }
}

Obj* shootFireball(int x, int y, float angle) {
    Obj* b = spawnBullet("fxskullgrinfire0.png", x, y, angle, float(aiBulletSpeed * 2));
    b->sprite->setScale(2);
    return b;
}

Obj* shootArrow(Obj* o, float speed, float lift) {
    std::string id = o->id + "arrow";
    // The id is the same for each arrow of this shooter, so the old arrow must go before the new
    // one takes it.
    if (Obj* old = getObj(id)) removeObj(old);
    Obj* a = spawnBullet("enemybollerksarrow.png", int(o->x + o->facing * 100), int(o->y + o->scale * 60 + lift),
                         o->facing * halfPI, speed, o->side, id);
    a->damage = o->baseDamage * 0.5f;
    a->side = o->side;
    a->facing = o->facing;
    a->sprite->setScale(2);
    setMainZ(a->sprite, 35);
    a->hurtState = a->deathState = OBJSTATE_SHIELDBREAK;
    a->proneIndex = addProne(a, 0, 0, 30, 30);
    return a;
}

void scatterFluff(Obj* o, const std::string& image, int n) {
    for (int i = 0; i < n; ++i) {
        // Drawn in this order on every peer: x, y, angle.
        int dx = rndObj(o, 80);
        int dy = rndObj(o, 80);
        int a = rndObj(o, 6);
        // The draws are held in locals because C++ leaves the order of evaluating arguments open;
        // drawn inside this call, they could come in a different order from one compiler to
        // another.
        spawnObj(image, int(o->x - 40 + float(dx)), int(o->y + 20 + float(dy)), STATE_FLUFF, float(a), getNextID());
    }
}

Obj* throwShadowBall(const Obj* o, int x, int y, int kind, float angle, float scale, float anchorY) {
    Obj* b = spawnObj("fxshadowball0.png", x, y, kind, angle, getNextID());
    setAnchor(b, 0.5f, anchorY);
    b->scale = scale;
    b->sprite->setScale(scale);
    b->facing = o->facing;
    b->side = o->side;
    b->isAlly = o->isAlly;
    b->replicated = o->replicated;
    b->isMissile = true;
    b->baseDamage = b->damage = o->baseDamage * 0.3f;
    return b;
}

void launchShadowBall(Obj* o, float speed) {
    o->isMissile = true;
    o->hitFreeze = 9;
    o->tileDamage = 1;
    o->facing = o->angle >= 0 ? 1.0f : -1.0f;
    if (o->speed == 0) o->speed = speed;
    o->vx = std::sin(o->angle) * o->speed;
    o->vy = std::cos(o->angle) * o->speed;
    setRotation(o, degrees(o->angle));
}

bool shadowBallFlies(Obj* o, int t, void (*trail)(Obj*)) {
    o->x += o->vx;
    o->y += o->vy;
    showPicture(o, formatText("fxshadowball%d.png", t % 4));
    if (trail) trail(o);
    if (!outsideCamera(o, 100, 0, 0)) return true;
    removeObj(o);
    return false;
}
