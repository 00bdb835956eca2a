#include "behaviours/foe_kit.h"
#include "behaviours/movement_patterns.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/obj.h"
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
    if (o->x < leftBound) o->vx = o->walkSpeed;
    if (o->x > rightBound) o->vx = -o->walkSpeed;
}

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
        g = float(getGroundHeight(o->x, o->y + probeUp));
    }
    if (o->y - 100 < g && g < o->y + 100) o->y = g;
}

void aimHeading(Obj* o, const Obj* target) {
    if (target) o->angle = std::atan2(target->x - o->x, target->y - o->y);
    o->angle += rndfObj(o, 4) - 2;
    o->speed = 1;
}

void steerHeading(Obj* o, const Obj* target, int t, float lift) {
    if (!target || t % 20 != 0 || t >= 600) return;
    float wanted = std::atan2(target->x - o->x, target->y + lift - o->y) + rndfObj(o, 2) - 1;
    o->angle = turnTo(o->angle, wanted, 0.7f);
}

void moveOnHeading(Obj* o, int t, float swing, float base, float drag) {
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

void growOwnHurtBox(Obj* o, int dw, int dh, int dy) {
    int size = o->side ? MAX_PRONE_AI : MAX_PRONE;
    if (o->proneIndex <= 0 || o->proneIndex >= size) return;
    HitBox& b = (o->side ? proneAI : prone)[o->proneIndex];
    if (b.owner != o) return;
    b.halfWidth += dw;
    b.halfHeight += dh;
    b.offsetY += dy;
}

Obj* shootFireball(int x, int y, float angle) {
    Obj* b = spawnBullet("fxskullgrinfire0.png", x, y, angle, float(aiBulletSpeed * 2));
    b->sprite->setScale(2);
    return b;
}

Obj* shootArrow(Obj* o, float speed, float lift) {
    std::string id = o->id + "arrow";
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
        spawnObj(image, int(o->x - 40 + float(dx)), int(o->y + 20 + float(dy)), STATE_FLUFF, float(a), getNextID());
    }
}
