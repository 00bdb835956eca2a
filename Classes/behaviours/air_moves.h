// Moves that end only on landing or on reaching a point. Every such move, for heroes,
// pets, companions, knights and foes alike, lands on any cell a body can rest on and
// gives up once it can no longer move or has run too long; a fighter's move also gives
// up at a wall or the arena's side. A wedged or endless move gives the object back to
// its idle state on the floor under it.
#pragma once

class Obj;

enum { AIR_MOVE_MOST_STEPS = 600 };

// What a body's feet meet, the one question every landing asks: a floor (a platform or rock
// in the cell of its feet or the one under them, where the walk stands), a ladder (its cell
// holds the feet, or they stand exactly on its top), or nothing. Deep water holds nothing
// up: a body falls into it, and the object pass takes it there.
enum Footing { FOOTING_NONE, FOOTING_FLOOR, FOOTING_LADDER };
Footing footingOf(const Obj* o);
// A floor or a ladder under the feet.
bool restsOnCell(const Obj* o);
// A body that came to rest is set on the top of what holds it: that of the ladder cell its
// feet are in, else the ground within the snap's reach.
void setOnFooting(Obj* o);
// A hero in the air takes hold of a ladder where its feet meet one, or one 10 over them that
// it reaches up to (lifted there), and climbs. True when it did; the step must end.
bool catchLadder(Obj* o);
// The landing of a move that waits for one: falling onto a cell it rests on, or at the
// world's bottom.
bool landsNow(const Obj* o);
// The ground follow of a brain that keeps to the floor: onto the ground within the snap's
// reach. A body in its idle state with no ground there and nothing to rest on falls (unless
// its brain already pulls it down), and its fall lands it back in its brain.
void snapOrFall(Obj* o);
// Such a move has run past its bound.
bool airMoveOverdue(int t);
// Call after the step's move. True when the move ended here: it cannot move any more
// while falling (a wall through its body holds it up), or it has run past its bound. The
// object was put on the floor under it and sent to its idle state; the step must end.
bool giveUpAirMove(Obj* o, int t);
// The same for a fighter's own moves, which also end at a wall or the arena's side.
bool endStuckAirMove(Obj* o, int t);
