// Where code sets a body down by itself (a release from a hold, a throw, the end of a
// carry or of a move that gave up, a continue, a revive, a fighter taken back into its
// arena, a hero pulled to its partners, a pickup taken in): never inside rock.
#pragma once

class Obj;

// Every cell of a body's height over its feet at (x, y) is free of rock (a slab thinner
// than the walk's probes counts too).
bool bodyFreeAt(int x, int y);
// The body as it is held now (a crouching hero is half as high) is free of rock at (x, y).
bool fitsAt(const Obj* o, int x, int y);
// Puts the body whose feet code moves to (x, y) onto the floor under that point when it
// fits there: feet sunk into a floor stand on its top. Under a low ceiling, in a wall or
// over a gap it goes onto the nearest floor it fits on (beside the point, on the rock its
// feet are in or over it; in its own column above or below when there is none near),
// never into deep water. False, with the body left at (x, y), only when no such floor
// lies anywhere in its column.
bool placeBody(Obj* o, float x, float y);
