/*
 * Keeps a per-object record of the grid cells an object painted, so that they can be taken back
 * without touching other terrain. Painting fills only wholly empty cells and notes each one;
 * erasing walks those notes and drops them. The map is keyed by the object's address, so
 * eraseOwnCells has to run before that address is reused.
 */
#include "core/owned_cells.h"
#include "core/grid.h"
#include <unordered_map>
#include <vector>

namespace {

struct OwnCell {
    int x, y, kind;
};

std::unordered_map<const Obj*, std::vector<OwnCell>>& owned() {
    static std::unordered_map<const Obj*, std::vector<OwnCell>> cells;
    return cells;
}

// Cells lie column by column, MAP_ROWS to a column. There is no range check; paintOwnCells tests
// the bounds before calling.
MapCell& cellAt(int x, int y) { return colMap[(x / CELL_SIZE) * MAP_ROWS + y / CELL_SIZE]; }

} // namespace

void paintOwnCells(const Obj* owner, int x, int y, int w, int h, int kind) {
    if (!owner || w <= 0 || h <= 0) return;
    // The same cells paintMap would visit: origin truncated to the cell, rows by h.
    int x0 = (x / CELL_SIZE) * CELL_SIZE, y0 = (y / CELL_SIZE) * CELL_SIZE;
    int rows = h / CELL_SIZE;
    std::vector<OwnCell>& mine = owned()[owner];
    for (int cx = x0; cx < x0 + w; cx += CELL_SIZE)
        for (int r = 0; r < rows; ++r) {
            int cy = y0 + r * CELL_SIZE;
            if (cx < 0 || cx >= MAP_WIDTH || cy < 0 || cy >= MAP_HEIGHT) continue;
            const MapCell& cell = cellAt(cx, cy);
            if (cell.kind != CELL_EMPTY || cell.solid || cell.platform || cell.value) continue;
            paintMap(cx, cy, CELL_SIZE, CELL_SIZE, kind);
            mine.push_back({cx, cy, kind});
        }
}

void eraseOwnCells(const Obj* owner) {
    auto it = owned().find(owner);
    if (it == owned().end()) return;
    // A cell that has since been given another kind is left as it is.
    for (const OwnCell& c : it->second)
        if (cellAt(c.x, c.y).kind == c.kind) eraseMap(c.x, c.y, CELL_SIZE, CELL_SIZE);
    owned().erase(it);
}

bool ownsCells(const Obj* owner) { return owned().count(owner) > 0; }
