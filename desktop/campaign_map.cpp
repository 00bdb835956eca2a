#include "desktop/campaign_map.h"
#include "core/frame.h"
#include "core/grid.h"
#include "desktop/host/host.h"
#include "desktop/touch_point.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <iterator>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace campaignmap {
namespace {

enum { FINGER = 7 };
// The map's cells: both halves, west and east, and the sky above them.
const int kCell = 20, kCols = 212, kRows = 66;
// Where the finger goes down, in layout points: on the left of the screen, on no button.
const float kPressX = 275, kPressY = 370;

bool down = false;
float heroAtPressX = 0, heroAtPressY = 0;
long stillSince = 0;
float lastX = -1, lastY = -1;

float heroX() { return mapPlayerX[heroMapSlot()]; }
float heroY() { return mapPlayerY[heroMapSlot()]; }

int cellKind(int c, int r) { return getMap(c * kCell + kCell / 2, r * kCell + kCell / 2); }
bool open(int c, int r) {
    return c >= 0 && r >= 0 && c < kCols && r < kRows && !getWall(c * kCell + kCell / 2, r * kCell + kCell / 2);
}

// The boat landings and the owl's perches put the hero down elsewhere.
bool carriedTo(int kind, int& c, int& r) {
    float x, y;
    switch (kind - CELL_MAPSTAGE) {
    case 101: x = 1520, y = 405; break;
    case 102: x = 1105, y = 355; break;
    case 103: x = 2690, y = 220; break;
    case 104: x = 1980, y = 1030; break;
    default: return false;
    }
    c = int(x) / kCell, r = int(y) / kCell;
    return true;
}

bool riding() { return currentStageID == 101 || currentStageID == 102; }

// The cells from the hero's to the nearest of the area, shortest first; empty when no
// way leads there. A carrying cell leads only to where it carries the hero.
std::vector<int> plan(int areaKind) {
    int start = int(heroY()) / kCell * kCols + int(heroX()) / kCell;
    if (start < 0 || start >= kCols * kRows) return {};
    std::vector<int> from(size_t(kCols * kRows), -1);
    std::deque<int> queue{start};
    from[size_t(start)] = start;
    int goal = -1;
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    while (!queue.empty() && goal < 0) {
        int at = queue.front();
        queue.pop_front();
        int c = at % kCols, r = at / kCols;
        int kind = cellKind(c, r);
        if (kind == areaKind) {
            goal = at;
            break;
        }
        auto reach = [&](int nc, int nr) {
            int n = nr * kCols + nc;
            if (from[size_t(n)] >= 0) return;
            from[size_t(n)] = at;
            queue.push_back(n);
        };
        int lc, lr;
        if (at != start && carriedTo(kind, lc, lr)) {
            if (open(lc, lr)) reach(lc, lr);
            continue;
        }
        for (int k = 0; k < 4; ++k)
            if (open(c + dc[k], r + dr[k])) reach(c + dc[k], r + dr[k]);
    }
    if (goal < 0) return {};
    std::vector<int> path{goal};
    while (path.back() != start) path.push_back(from[size_t(path.back())]);
    std::reverse(path.begin(), path.end());
    return path;
}

bool adjacent(int a, int b) { return std::abs(a % kCols - b % kCols) + std::abs(a / kCols - b / kCols) == 1; }

// The finger held where it drags the walk target to the point.
void aim(long f, float gx, float gy) {
    if (!down) {
        eng::Vec2 p = touchpoint::fromLayout(kPressX, kPressY);
        host::touchDown(FINGER, p.x, p.y);
        down = true;
        heroAtPressX = heroX(), heroAtPressY = heroY();
        return;
    }
    float ratio = dragRatio > 0 ? dragRatio : 1;
    eng::Vec2 p = touchpoint::fromLayout(kPressX + (gx - heroAtPressX) / ratio, kPressY - (gy - heroAtPressY) / ratio);
    // The finger stays on the window.
    eng::Size win = touchpoint::window();
    bool clamped = p.x < 1 || p.x > win.width - 1 || p.y < 1 || p.y > win.height - 1;
    p.x = std::max(1.0f, std::min(p.x, win.width - 1)), p.y = std::max(1.0f, std::min(p.y, win.height - 1));
    host::touchMove(FINGER, p.x, p.y);
    // Out of the finger's reach: lifted once the hero has come as far as it goes, and put
    // down afresh from there.
    if (clamped && stillSince > 0 && f - stillSince > 4) letGo();
}

// Stages as the map opens them: the pier of stage 4 before the cave, as the pier's area
// serves stage 5 once the cave is cleared; the castle as soon as the arena past it is
// cleared, since its clear brings the ending; the boss arenas after it, and the arena of
// the bosses' fight, which the map opens after the ending. The map has no area for 18
// and 19.
const int kOrder[] = {1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20};

} // namespace

int areaOf(int s) {
    if (s == 4) return isStageCleared(3) ? 0 : CELL_MAPSTAGE + 4;
    if (s == 5) return isStageCleared(3) ? CELL_MAPSTAGE + 4 : 0;
    return CELL_MAPSTAGE + s;
}

const std::vector<int>& stageOrder() {
    static const std::vector<int> order(std::begin(kOrder), std::end(kOrder));
    return order;
}

int nextStage(const std::function<bool(int)>& done) {
    for (int s : kOrder)
        if (!done(s) && areaOf(s) && reachable(areaOf(s))) return s;
    return 0;
}

void letGo() {
    if (down) host::touchUp(FINGER, kPressX, kPressY);
    down = false;
}

void begin() {
    letGo();
    stillSince = 0;
}

bool reachable(int areaKind) { return !plan(areaKind).empty(); }

Walk walkTo(long f, int areaKind) {
    // Rides, flights and the first steps of a visit are waited out.
    if (riding()) {
        letGo();
        return WALKING;
    }
    if (heroX() == lastX && heroY() == lastY) {
        if (!stillSince) stillSince = f;
    } else {
        stillSince = 0;
    }
    lastX = heroX(), lastY = heroY();
    if (getMap(int(heroX()), int(heroY())) == areaKind) {
        letGo();
        return ARRIVED;
    }
    std::vector<int> path = plan(areaKind);
    if (path.empty()) {
        letGo();
        return NO_WAY;
    }
    // On a landing or a perch: the finger off until the hero is carried.
    if (path.size() > 1 && !adjacent(path[0], path[1])) {
        letGo();
        return WALKING;
    }
    // The end of the first straight run of the way.
    size_t end = path.size() > 1 ? 1 : 0;
    while (end + 1 < path.size() && adjacent(path[end], path[end + 1]) &&
           path[end + 1] - path[end] == path[1] - path[0])
        ++end;
    float gx = float(path[end] % kCols * kCell + kCell / 2), gy = float(path[end] / kCols * kCell + kCell / 2);
    // Stuck against a corner a while: the finger lifted and put down again.
    if (down && stillSince > 0 && f - stillSince > 60) {
        letGo();
        stillSince = 0;
        return WALKING;
    }
    aim(f, gx, gy);
    return WALKING;
}

} // namespace campaignmap
