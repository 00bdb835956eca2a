// Moves that end only on landing, as a fighter other than a hero runs them, also end
// when they meet a wall or the arena's side, and after 600 steps in any case: a wedged
// or endless jump gives the object back to its brain.
#pragma once

class Obj;

enum { AIR_MOVE_MOST_STEPS = 600 };

// Call after the step's move. True when the move ended here: the object was put on the
// floor under it and sent to its idle state, and the step must end.
bool endStuckAirMove(Obj* o, int t);
