// The kit of the enemies that steer by an angle, hurt by touch or make their own
// followers: motion along an angle, rotation pictures, contact boxes renewed on a
// period, objects made under a derived id, and state changes that never name a local
// object to the peers.
#pragma once
#include "behaviours/foe_kit.h"
#include <string>

class Obj;

// Moves the object by speed along angle a (radians from +y toward +x).
void moveAlong(Obj* o, float a, float speed);
// The point d along angle a from the object, as the grid is probed with it.
int alongX(const Obj* o, float a, float d);
int alongY(const Obj* o, float a, float d);
// The sprite turned to the angle, in degrees.
void showAngle(Obj* o, float radians);

// A touch box at the feet renewed on the steps with t mod period = 1 and living
// period - 1 steps, so exactly one is always there. True on the steps it is renewed.
bool renewContactBox(Obj* o, int t, int period, int halfWidth, int halfHeight);
// The object's only attack box: any earlier one goes first. It lives until replaced
// or until the object goes.
int holdOnlyBox(Obj* o, int halfWidth, int halfHeight);

// An older object under this id is removed first, so a respawn replaces it.
void removeById(const std::string& id);
// Ids handed out by getNextID exist on this peer only.
bool isLocalID(const std::string& id);
// setObjStateSend for objects every peer knows by the same id; a local object
// changes by itself, since each peer runs its own copy.
void setObjStateShared(Obj* o, int state);

// Outside the camera's rectangle grown by the margins.
bool outsideCamera(const Obj* o, float marginX, float marginBottom, float marginTop);
