// The small toolkit the player, weapon, effect and prop behaviours share: pictures,
// facing, scaled hit boxes, fades and the walking frame.
#pragma once
#include <string>

class Obj;

// The object's body picture by file name (a new sprite in the same place).
void setPicture(Obj* o, const std::string& file);
// The same picture swap on the object's own sprite, for looping frame sets.
void setCachedPicture(Obj* o, const std::string& file);
void setAnchor(Obj* o, float ax, float ay);
// Sprite scale x follows the facing.
void faceSprite(Obj* o);
// Facing toward x when it lies more than `margin` away.
void faceToward(Obj* o, float x, float margin);
void setDepth(Obj* o, int z);
// The frame of a picture set that follows the ground covered: int(v / 15 + 2000) mod n.
int distanceFrame(float v, int n);

// An attack box at (ox, oy) from the feet with half sizes w, h, all times scale and the
// x offset times facing. life >= 0 sets its expiry to frameCount + life; -1 keeps it.
int addScaledBox(Obj* o, float ox, float oy, float w, float h, int life);
// The same without the scale and facing.
int addPlainBox(Obj* o, int ox, int oy, int w, int h, int life);

// Lowers the sprite's opacity by n (not below 0); true when it is now below `gone`.
bool fadeOut(Obj* o, int n, int gone);
// A burst's hits: unblockable, they break tiles and neither freeze nor wear down poise.
void setBurstHits(Obj* o);
// A local effect that belongs to nobody.
Obj* spawnEffect(const std::string& image, float x, float y, int kind, float angle);
// This peer's own player object (clones and mirrors are not).
bool isLocalPlayer(const Obj* o);
// Radians to degrees, as sprite rotations take them.
float degrees(float radians);
