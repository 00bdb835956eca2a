// Probes of a stage's climb on the grid its build painted: where the player stands, how
// far a walk takes it and whether a jump reaches the next floor.
#pragma once
#include "core/grid.h"
#include "core/text_format.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include <algorithm>
#include <string>

// One jump of the player from standing rises this far (28 up, 1.5 less each step).
constexpr int JUMP_RISE = 275;

inline bool standsAt(int x, int y) { return getPlatform(x, y - 10) && !getWallChar(x, y); }

// Top of the first solid cell at or below (x, y); 0 when none.
inline int solidTopUnder(int x, int y) {
    for (int cy = y / CELL_SIZE * CELL_SIZE; cy >= 0; cy -= CELL_SIZE)
        if (getWall(x, cy)) return cy + CELL_SIZE;
    return 0;
}

// Walks the grid as the player's stand state does (steps up to 40, falls off edges)
// from (x, y) to x1; false with the place when a wall or a pit stops the walk.
inline bool walkProbe(int x, int& y, int x1, std::string& why) {
    int dir = x1 > x ? 1 : -1;
    for (; x != x1; x += dir) {
        int ny = int(snapGround(float(x + dir), float(y)));
        if (getWallChar(x + dir, ny)) {
            why = formatText("a wall at (%d, %d)", x + dir, ny);
            return false;
        }
        if (!getPlatform(x + dir, ny - 10)) ny = getGroundHeight(float(x + dir), float(ny));
        if (ny <= 0) {
            why = formatText("no ground under x %d", x + dir);
            return false;
        }
        y = ny;
    }
    return true;
}

// A jump from (x, y) straight up to the height of the floor at (x1, top), then across to
// it: the rise is within a jump and the body has room on the way up and across. A one-way
// platform also catches feet that only reach into its top cell.
inline bool jumpProbe(int x, int y, int x1, int top, std::string& why) {
    int reach = y + JUMP_RISE;
    bool oneWay = !getWall(x1, top - 10);
    if (top > reach && !(oneWay && top - CELL_SIZE < reach)) {
        why = formatText("a rise of %d from (%d, %d)", top - y, x, y);
        return false;
    }
    int apex = std::min(std::max(top, y) + 5, reach);
    for (int h = y; h <= apex; h += 10)
        if (getWallChar(x, h)) {
            why = formatText("a ceiling over (%d, %d)", x, h);
            return false;
        }
    for (int step = x; step != x1; step += x1 > x ? 1 : -1)
        if (getWallChar(step, apex)) {
            why = formatText("a wall at (%d, %d) across the jump", step, apex);
            return false;
        }
    if (!standsAt(x1, top)) {
        why = formatText("no footing at (%d, %d)", x1, top);
        return false;
    }
    return true;
}
