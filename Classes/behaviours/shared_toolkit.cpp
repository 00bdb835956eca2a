// The toolkit of the behaviour files: pictures and sounds from prefixes, facing,
// landing tests and timed hit boxes.
#include "behaviours/shared.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/play.h"

int blockBoomSoundFrame;

std::string prefixed(const Obj* o, const char* suffix, int n) {
    return o->prefix + formatText(suffix, n);
}

void showPicture(Obj* o, const std::string& file) {
    if (o->sprite) o->sprite = setTextureFull2(o->sprite, file);
}

void showPrefixed(Obj* o, const char* suffix, int n) {
    // Called for most objects every step: the name is built in a buffer that keeps its
    // room, not in a new string each time.
    static std::string name;
    name.assign(o->prefix);
    if (!appendIntFormat(name, suffix, n)) name = prefixed(o, suffix, n);
    showPicture(o, name);
}

void playPrefixed(const Obj* o, const char* suffix, int n) { playSound(prefixed(o, suffix, n)); }

void setAnchor(Obj* o, float ax, float ay) {
    if (o->sprite) o->sprite->setAnchorPoint(eng::Vec2(ax, ay));
}

void setRotation(Obj* o, float degrees) {
    if (o->sprite) o->sprite->setRotation(degrees);
}

int walkFrame(const Obj* o, int frames) {
    int n = int(o->x / 15 + 2000) % frames;
    return n < 0 ? n + frames : n;
}

void faceToward(Obj* o, const Obj* target) {
    if (target) o->facing = o->x < target->x ? 1.0f : -1.0f;
}

bool standsOnPlatform(const Obj* o) { return getPlatformFeet(int(o->x), int(o->y)); }

// The grid holds bodies back at its bottom edge, so an object that reached the lowest
// row with nothing to stand on has nowhere left to fall.
bool fellOutOfWorld(const Obj* o) { return o->y < float(borderBottom + CELL_SIZE) && !standsOnPlatform(o); }

int addAttackUntil(Obj* o, int offsetX, int offsetY, int halfWidth, int halfHeight, int expiry) {
    int slot = addAttack(o, offsetX, offsetY, halfWidth, halfHeight);
    if (slot > 0) attack[slot].expiry = expiry;
    return slot;
}

Obj* lastAttacker(const Obj* o) { return o->lastAttackerID.empty() ? nullptr : getObj(o->lastAttackerID); }

bool backToIdle(Obj* o) {
    setObjStateSend(o, o->idleState);
    return false;
}
