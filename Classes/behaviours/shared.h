// The shared states many kinds borrow, and the small toolkit every behaviour file
// uses for pictures, sounds, facing, landing and hit boxes.
#pragma once
#include "behaviours/behaviours.h"
#include "core/creators.h"
#include <string>

class Obj;

// Shared state numbers (OBJSTATE_HURT, _KNOCKDOWN, _DIE, _CORPSE, _GRABBED: core/obj.h;
// OBJSTATE_FALL, _SCRIPTED: play/play.h).
enum {
    OBJSTATE_HURT_ALT1 = 215,
    OBJSTATE_HURT_ALT2 = 216,
    OBJSTATE_THROWN = 233,
    OBJSTATE_WATERHURT = 204,
    OBJSTATE_HURT_SPARKLE = 2137,
    OBJSTATE_BLOCK = 1501,
    OBJSTATE_SHIELDBREAK = 1443,
    OBJSTATE_POISERESET = 1449,
    OBJSTATE_DIE2 = 1524,
    OBJSTATE_EXPLODE_SHORT = 1545,
    OBJSTATE_EXPLODE_DEATH = 1546,
    OBJSTATE_EXPLODE_LONG = 1547,
    OBJSTATE_BOOM = 1548,
    OBJSTATE_WALK = 1101,
    OBJSTATE_JUMP = 1104,
    OBJSTATE_FLIPJUMP = 1105,
    OBJSTATE_FLIP = 1444,
    OBJSTATE_VAULT = 1597,
    OBJSTATE_CRAWL = 1525,
    OBJSTATE_CLIMBIN = 1122,
    OBJSTATE_APPEAR = 1729,
    OBJSTATE_BOSSINTRO = 1450,
    OBJSTATE_GENERICATTACK = 1121,
    OBJSTATE_GENERICATTACK2 = 1523,
    OBJSTATE_LOWATTACK = 1502,
    OBJSTATE_JUMPATTACK = 1439,
    OBJSTATE_LUNGE = 1440,
    OBJSTATE_HIGHJUMPATTACK = 1651,
    OBJSTATE_POUNCE = 1719,
};

enum { KIND_BOOM = 1548 };

// Explosion sounds stay quiet while frameCount <= it.
extern int blockBoomSoundFrame;

// ---- pictures and sounds, named from the object's prefix ----
// "%s<suffix>" of the prefix, suffix formatted with n when it holds "%d".
std::string prefixed(const Obj* o, const char* suffix, int n = 0);
// Replaces the body picture and keeps the new sprite.
void showPicture(Obj* o, const std::string& file);
void showPrefixed(Obj* o, const char* suffix, int n = 0);
void playPrefixed(const Obj* o, const char* suffix, int n = 0);
void setAnchor(Obj* o, float ax, float ay);
void setRotation(Obj* o, float degrees);
// The walking frame that follows the ground covered: int(x / 15 + 2000) mod frames.
int walkFrame(const Obj* o, int frames = 8);

// ---- facing and ground ----
void faceToward(Obj* o, const Obj* target);
bool standsOnPlatform(const Obj* o);
// Below the world's bottom border: a state that ends on landing ends here too.
bool fellOutOfWorld(const Obj* o);

// ---- hit boxes ----
// addAttack with its expiry frame; returns the slot.
int addAttackUntil(Obj* o, int offsetX, int offsetY, int halfWidth, int halfHeight, int expiry);

// The low flurry's twelve light kicks, one box on each even step below 25, then the
// crouch.
void lowKicks(Obj* o, int t);

// The usual end of a move: the idle state; false, so the common tail is skipped.
bool backToIdle(Obj* o);

// The hero a pet, the companion or an undead knight serves (its controllerID), or null
// once that hero has left.
Obj* followedHero(const Obj* o);
// The same, removing the follower when its hero has left.
Obj* heroOrRemove(Obj* o);
// One step of a follower's easing flight toward (px, py): faster while the distance
// to (dx, dy) exceeds `near`, carried along by the camera. Returns the heading.
float flyToward(Obj* o, float px, float py, float dx, float dy, float near);
// On a think step with e inside the trigger window (aiParam2 by aiParam3), the roll
// against the trigger chance aiParam1, drawn only when the rest holds.
bool rollsTrigger(Obj* o, const Obj* e, int t);

// ---- parts ----
// Shows or hides the object's first two parts (its partID 0 and 1).
void setPartsVisible(const Obj* o, bool shown);
// Buldur's fist on its chain, one step of the swing: the radius breathes over `period`
// steps of sin, the fist turns by `spin` a step; the fist hurts for 59 of every 60 steps.
void swingChainAndFist(Obj* o, int t, float period, float spin, float anchorY);

// The attacker of this step: the object under lastAttackerID, or null.
Obj* lastAttacker(const Obj* o);
