// AI geometry and motion: distances, angles, target searches, moves against the grid.
// Angles are radians from +y toward +x: a velocity is (sin a, cos a) x speed.
#pragma once

class Obj;

extern const float halfPI;
extern const float twoPI;
// The last velocity reported to co-op peers for the local player.
extern float sentVelX, sentVelY;

float getDist(int dx, int dy);
float angleDiff(float a, float b);
float turnTo(float current, float target, float step);
Obj* getClosestFireBall(Obj* obj);
Obj* getClosestEnemy(Obj* obj, float wx = 1, float wy = 1);
void doMove(Obj* obj);
void doMoveGround(Obj* obj);
void doJumpControl(Obj* obj, bool steer, float speed);
void doJumpControl(Obj* obj, bool steer);
