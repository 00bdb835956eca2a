// The movement patterns the common enemies share: facing the target, the walk frame
// that follows the ground covered, the ledge-guarded patrol step and the carried walk.
#pragma once

class Obj;

// Every brain asks its think question on the steps with t mod thinkInterval = 1; an
// interval of 0 never thinks.
bool isThinkStep(const Obj* o, int t);
// "%swalk%d.png" with the walk frame of the object's x; a still object keeps its frame.
void showWalkFrame(Obj* o, int frames = 8);
// The sprite mirrors the object's facing at its scale.
void mirrorFacing(Obj* o);
// One patrol step: it turns at walls and before ledges, looking ahead by its facing.
void patrolStep(Obj* o);
// One step straight ahead, dragged along by the camera, falling and stepping down at
// most 100 at once; a rise of 40 or more turns it round.
void carriedWalk(Obj* o);
