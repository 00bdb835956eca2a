#include "desktop/campaign_map.h"
#include "core/frame.h"
#include "core/grid.h"
#include "desktop/host/host.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace campaignmap {
namespace {

enum { FINGER = 7 };
// The map's cells: both halves, west and east, and the sky above them.
const int kCell = 20, kCols = 212, kRows = 66;
// Where the finger goes down: on the left of the screen, on no button.
const float kPressX = 275, kPressY = 370, kWinW = 1100, kWinH = 740;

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
        host::touchDown(FINGER, kPressX, kPressY);
        down = true;
        heroAtPressX = heroX(), heroAtPressY = heroY();
        return;
    }
    float ratio = dragRatio > 0 ? dragRatio : 1;
    float fx = kPressX + (gx - heroAtPressX) / ratio, fy = kPressY - (gy - heroAtPressY) / ratio;
    bool clamped = fx < 1 || fx > kWinW - 1 || fy < 1 || fy > kWinH - 1;
    fx = std::clamp(fx, 1.0f, kWinW - 1), fy = std::clamp(fy, 1.0f, kWinH - 1);
    host::touchMove(FINGER, fx, fy);
    // Out of the finger's reach: lifted once the hero has come as far as it goes, and put
    // down afresh from there.
    if (clamped && stillSince > 0 && f - stillSince > 4) letGo();
}

} // namespace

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
