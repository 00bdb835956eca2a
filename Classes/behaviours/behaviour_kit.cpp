/*
 * Helpers that act straight on an object's sprite, facing and attack boxes; those for pictures,
 * facing, scale and fading accept an object without a sprite.
 */
#include "behaviours/behaviour_kit.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include "play/play.h"
#include <algorithm>
#include <cmath>

void setPicture(Obj* o, const std::string& file) {
    if (o && o->sprite) o->sprite = setTextureFull2(o->sprite, file);
}

void setCachedPicture(Obj* o, const std::string& file) {
    if (o && o->sprite) setTexture(o->sprite, file);
}

// setAnchor: the shared toolkit's (behaviours/shared_toolkit.cpp).

void faceSprite(Obj* o) {
    if (o->sprite) o->sprite->setScaleX(o->facing * o->scale);
}

void faceToward(Obj* o, float x, float margin) {
    // Within the margin neither test holds and the old facing stays, so a body almost level with x
    // doesn't flip each step.
    if (x < o->x - margin) o->facing = -1;
    if (x > o->x + margin) o->facing = 1;
}

void setDepth(Obj* o, int z) { setMainZ(o->sprite, z); }

// The 2000 keeps the sum positive left of zero, where % would give a negative frame: v = -30, n =
// 4 gives 1998 % 4 = 2.
int distanceFrame(float v, int n) { return int(v / 15 + 2000) % n; }

int addScaledBox(Obj* o, float ox, float oy, float w, float h, int life) {
    int slot = addAttack(o, int(ox * o->facing * o->scale), int(oy * o->scale), int(w * o->scale), int(h * o->scale));
    // A slot of 0 or less is returned without touching attack[].
    if (slot > 0 && life >= 0) attack[slot].expiry = frameCount + life;
    return slot;
}

int addPlainBox(Obj* o, int ox, int oy, int w, int h, int life) {
    int slot = addAttack(o, ox, oy, w, h);
    if (slot > 0 && life >= 0) attack[slot].expiry = frameCount + life;
    return slot;
}

bool fadeOut(Obj* o, int n, int gone) {
    if (!o->sprite) return true;
    // Clamped before the cast to uint8_t, where 10 - 25 = -15 would wrap to 241, nearly opaque.
    int op = std::max(0, int(o->sprite->getOpacity()) - n);
    o->sprite->setOpacity(uint8_t(op));
    // Opacity stops at 0, so `gone` must be at least 1 for this to come true.
    return op < gone;
}

void setBurstHits(Obj* o) {
    o->unblockable = true;
    o->tileDamage = 1;
    o->hitFreeze = 0;
    o->poiseDamage = 0;
}

Obj* spawnEffect(const std::string& image, float x, float y, int kind, float angle) {
    return spawnObj(image, int(x), int(y), kind, angle, getNextID());
}

bool isLocalPlayer(const Obj* o) { return o && o == player; }

float degrees(float radians) { return float(radians * 180 / M_PI); }
