// A hero's weapon sprite(s) laid over the body pictures of its attacks.
#pragma once
#include <string>

class Obj;

// The local player's hold-to-attack rhythm.
extern int strikeRate;
extern int strikeFrame;

void setTransform1(Obj* obj, float dx, float dy, float rotation, float sx, float sy);
void setTransform1(Obj* obj, float dx, float dy, float rotation, float sx, float sy, const std::string& picture);
void setTransform2(Obj* obj, float dx, float dy, float rotation, float sx, float sy);
void setWeaponPos(Obj* obj, int poseState, int frame);
void setWeapon(Obj* obj, const std::string& key);
