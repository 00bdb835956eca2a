// Solid cells an object paints into the grid while it lives (a resting falling block):
// it paints only the cells that are empty, remembers them, and erases only those, so
// the stage's own terrain under it is never erased.
#pragma once

class Obj;

// Paints the empty cells of the rectangle (the grid's cell rounding) with kind and
// records them as the object's own. Cells already holding terrain are left alone.
void paintOwnCells(const Obj* owner, int x, int y, int w, int h, int kind);
// Erases the object's own cells that still hold what it painted, and forgets them.
void eraseOwnCells(const Obj* owner);
// True when the object holds painted cells.
bool ownsCells(const Obj* owner);
