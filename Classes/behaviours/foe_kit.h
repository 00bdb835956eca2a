// What the enemy families of the woods, the cave and the pier share: the walking
// decision and the ground follow of the walking brains, the flight heading of the
// flyers, fireballs and named arrows, and the drifting fluff of feathers and fur.
#pragma once
#include <string>

class Obj;

// Shooters' fixed tuning: the shot window opens after aiShootFrame steps of a period,
// and shots fly at multiples of aiBulletSpeed.
extern int aiShootFrame;
extern int aiBulletSpeed;

// No target, or a target already beaten: a walking brain stops for this step.
bool targetGone(const Obj* target);
// The walking decision: toward the facing, backing off on rndObj(100) < 35, and back
// toward the view when beyond leftBound or rightBound.
void rollWalkDirection(Obj* o, float leftBound, float rightBound);
// Steps up or down to the ground below y + 200; a wall taller than that stops it.
void followGround(Obj* o);
// A fast move along the ground probed from y + probeUp: a wall (ground 100 or more
// above the probe's floor) stops it, and it follows ground within 100 up or down.
void slideOnGround(Obj* o, float probeUp);

// ---- bosses that keep their distance ----
// Faces the target; on a think step with the target within 400 of y + 100 it may decide,
// and every 20 steps it first picks its spot 50 + rndObj(spread) short of the target.
// True when the step may decide.
bool keepDistance(Obj* o, int t, const Obj* target, int spread);
// One step toward destX at walkSpeed along the ground; a wall stops it.
void walkToDest(Obj* o);

// ---- flight on a heading (angle from +y toward +x) ----
// Aims at the target when there is one, then scatters the heading by up to 2 either way.
void aimHeading(Obj* o, const Obj* target);
// Every 20 steps before t = 600, turns by at most 0.7 toward a point `lift` above the target.
void steerHeading(Obj* o, const Obj* target, int t, float lift);
// Moves by the velocity (dragged by the camera's velocity times `drag`), then takes
// the velocity from the heading and the new speed sin(t / 20) x swing + base.
void moveOnHeading(Obj* o, int t, float swing, float base, float drag);
// The same move, facing the target.
void flyOnHeading(Obj* o, const Obj* target, int t, float swing, float base, float drag = 0.3f);
// "%swalk%d.png" that cycles with time, three steps a frame.
void showFlapFrame(Obj* o);
// The object's own hurt box moved up by dy and grown by dw, dh.
void growOwnHurtBox(Obj* o, int dw, int dh, int dy);
// The object's own hurt box set to a band of half height hh at oy above its feet.
void setOwnHurtBand(Obj* o, int oy, int hh);
// A move that ends only on landing or at its point gives up when it runs into a wall or
// its arena's side, and after 600 steps whatever happens.
bool moveOverdue(int t, bool blocked);

// ---- projectiles ----
// A missile that breaks tiles and holds its victim 9 steps, drawn narrower, facing the
// side of its angle, at `speed` when it was given none.
void armBouncingShot(Obj* o, float speed);
// Kept inside the view: off its left and right edges, and under a ceiling 50 below its top.
void bounceOffViewSides(Obj* o);
void bounceUnderViewTop(Obj* o);
// An enemy-side fireball of twice the bullet speed, drawn twice as big.
Obj* shootFireball(int x, int y, float angle);
// The shooter's one live arrow, "%sarrow" of its id: half its base damage, knocked
// away by a hit, flying level toward its facing from `lift` above its feet.
Obj* shootArrow(Obj* o, float speed, float lift);

// A shadow ball of `kind` thrown from (x, y) at the angle: the thrower's side, facing
// and replication, a missile of 0.3 of its base damage, drawn at `scale`.
Obj* throwShadowBall(const Obj* o, int x, int y, int kind, float angle, float scale, float anchorY);
// A shadow ball's flight: its velocity from the angle at `speed` (when it has none),
// its facing and rotation. Every step after: the move and the frame, and it goes once
// it leaves the view by 100 sideways or at all up or down; false then. A trail, when
// given, is left after the move.
void launchShadowBall(Obj* o, float speed);
bool shadowBallFlies(Obj* o, int t, void (*trail)(Obj*) = nullptr);

// ---- fluff ----
// n drifting pieces (state 1416) scattered over the body, drawn x, y, angle in turn.
void scatterFluff(Obj* o, const std::string& image, int n);
