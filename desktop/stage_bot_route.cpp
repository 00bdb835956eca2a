#include "desktop/stage_bot_kit.h"
#include "progress/progress.h"
#include "core/grid.h"
#include "core/frame.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef GK_ROUTE_DIR
#define GK_ROUTE_DIR "desktop/routes"
#endif

namespace stagebot {

// The route's "avoid STATE ..." lines: a foe in one of these states is kept away from.
std::vector<int> avoidStates;
// How far each is kept off ("avoid STATE:DIST"; 300 where the route gives none).
std::map<int, float> avoidDistance;
// The route's "jumpat KIND ..." lines: foes of these kinds are struck from a jump.
std::vector<int> jumpAtKinds;
// The route's "standoff KIND[:SHARE] ..." lines: foes of these kinds are struck from the
// edge of the hero's reach, never walked into nearer than that share of it (0.6 where the
// route gives none).
std::vector<int> standOffKinds;
std::map<int, float> standOffShare;
// The route's "duck STATE ..." lines: a boss in one of these states close by is met
// crouching, where the hero's guard takes the blows.
std::vector<int> duckStates;
// The route's "open KIND STATE ..." lines: a boss of that kind is struck only in these
// states, the turns it is open in; out of them it is waited out close by, crouching.
std::map<int, std::vector<int>> openings;
// Set by a route line "seek bosses": while a boss bar holds the room shut, the bot goes
// after the room's bosses instead of pressing on to the next waypoint.
bool seekBosses = false;
// Kinds named on a route line "ignore KIND ...": foes the bot never stops to fight (the
// castle's ghosts cannot be struck down and only cost time under them).
std::vector<int> ignoredKinds;

namespace {

// A waypoint: walk (and jump) to it; "climb" goes up a ladder to its y; "drop" goes down
// through the floor under it; "hunt" ends the route and seeks the enemies out.
struct Waypoint { float x, y; std::string how; };
std::vector<Waypoint> route;
size_t leg = 0;
// The route's "arenas" line: in an arena that holds the view, its foe comes before the route.
bool arenasFirst = false;
// The route's "arenaboss" line: shut in an arena across the route, its boss comes first.
bool arenaBossFirst = false;
// A route line "trap X0 Y0 X1 Y1 X Y": a hollow the hero can fall into and not climb out
// of (the box), left by going down to the point (into the sludge, which puts the hero back
// on land).
struct Trap { float x0, y0, x1, y1, x, y; };
std::vector<Trap> traps;

// The frames the bot has headed for the point of this leg since the hero last came closer
// to it, and how close that was.
const long kNoHeadway = 600;
// How far to a side a point may lie and still be straight over or under the hero.
const float kBeside = 80;
size_t nearLeg = size_t(-1);
float nearest = 0;
long headedFor = 0;

// Where the hero stood when the bot last played, to tell the game's placing of the hero
// (a co-op stage built again at its checkpoint, a hero put onto a team mate after a fall
// or its revival) from its own way along the route: further than this at once.
const float kPlacedFar = 1000;
// How much nearer another stretch of the route must lie than the one the hero was on.
const float kSameStretch = 300;
bool placeSeen = false;
float lastX = 0, lastY = 0;

// Shut in a boss arena, with its boss or miniboss alive, while the route leads out through
// its walls: that fight comes first, as the walls open only when it falls.
Obj* arenaFoe() {
    if (!arenaBossFirst || currentBossBorder < 0 || currentBossBorder >= MAX_BOSS_BORDERS || leg >= route.size()) return nullptr;
    const BossArena& a = bossBorder[currentBossBorder];
    if (route[leg].x >= a.x && route[leg].x <= a.x + a.width) return nullptr;
    Obj* found = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!found && (o->isBoss || o->isMiniboss) && foeCounts(o) && o->x >= a.x && o->x <= a.x + a.width) found = o;
    });
    return found;
}

// The hero stands at the point, as its kind of leg counts it.
bool at(const Waypoint& w) {
    if (w.how == "climb") return player->y >= w.y - 20 && std::fabs(player->x - w.x) < 90;
    if (w.how == "drop") return player->y <= w.y + 20 && std::fabs(player->x - w.x) < 80;
    if (w.how == "swim") return std::fabs(player->x - w.x) < 80 && std::fabs(player->y - w.y) < 100;
    return std::fabs(player->x - w.x) < 50 && player->y - w.y > -50 && player->y - w.y < 250 &&
           (onGround(player) || player->state == OBJSTATE_CLIMB);
}

// Headed for long at a point straight over or under the hero that it comes no closer to
// (one past a ceiling, or in the air over a stair): the bot has no way sideways to look
// for, so it cannot be reached from here, and the route goes on without it, from the
// furthest of the next points the hero already stands at, if any. A point off to a side
// is walked to however long it takes; being stuck on the way has its own moves.
bool outOfReach(const Waypoint& w) {
    float d = std::fabs(w.x - player->x) + std::fabs(w.y - player->y);
    if (leg != nearLeg || d < nearest - 30 || std::fabs(w.x - player->x) >= kBeside) {
        nearLeg = leg, nearest = d, headedFor = 0;
        return false;
    }
    // A fight's walls or a ride's scrolling view hold the hero: no frames of its own.
    if (isBossBarShown() || isAutoScroll || ++headedFor < kNoHeadway) return false;
    size_t from = leg;
    for (size_t k = std::min(route.size() - 1, leg + 3); k > leg && from == leg; --k)
        if (route[k].how != "hunt" && at(route[k])) from = k;
    printf("step %d: bot cannot reach waypoint %zu from %d,%d; on after waypoint %zu\n", frameCount, leg + 1,
           int(player->x), int(player->y), from + 1);
    leg = from + 1;
    return true;
}

// The hero stands along the way down from the last point reached to point k, or past its
// end however far (a dive kick off the ledge at its head carries a hero 700 past its foot),
// not back behind where it began.
bool alongTheWayDown(size_t k) {
    float from = route[leg > 0 ? leg - 1 : leg].x, to = route[k].x;
    float dir = to >= from ? 1.0f : -1.0f;
    return (player->x - from) * dir > -100;
}

// How far the hero stands off the stretch of the route that ends at point k (the first
// point alone for k 0); whether it stands on past the stretch's end.
float offStretch(size_t k, bool* beyond = nullptr) {
    float bx = route[k].x, by = route[k].y;
    float ax = k > 0 ? route[k - 1].x : bx, ay = k > 0 ? route[k - 1].y : by;
    float ux = bx - ax, uy = by - ay, len = ux * ux + uy * uy;
    float t = len > 0 ? ((player->x - ax) * ux + (player->y - ay) * uy) / len : 0.0f;
    if (beyond) *beyond = t > 1;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(player->x - (ax + t * ux), player->y - (ay + t * uy));
}

} // namespace

void followPlacement() {
    bool moved = placeSeen && std::fabs(player->x - lastX) + std::fabs(player->y - lastY) > kPlacedFar;
    // Built again with a checkpoint lit: the hero starts there, not at the route's start.
    bool restarted = !placeSeen && (checkPointX != 0 || checkPointY != 0);
    placeSeen = true;
    lastX = player->x, lastY = player->y;
    if (!moved && !restarted) return;
    // On along the stretch of the route the new place lies nearest, toward its end; the
    // stretch the hero was on while it lies about as near (a body that floated up in the
    // sea before its continue still has that way to go).
    // Past the end of the route's last stretch (a checkpoint beyond it), the route is done.
    size_t best = route.size(), end = 0;
    float bestApart = 0;
    bool beyond = false;
    for (; end < route.size() && route[end].how != "hunt"; ++end) {
        bool past;
        float d = offStretch(end, &past);
        if (best == route.size() || d < bestApart) best = end, bestApart = d, beyond = past;
    }
    if (best == route.size()) return;
    if (best + 1 == end && beyond) best = end;
    if (best == leg) return;
    if (leg < route.size() && route[leg].how != "hunt" && offStretch(leg) < bestApart + kSameStretch) return;
    leg = best;
    if (leg == end)
        printf("step %d: bot placed at %d,%d, past its route\n", frameCount, int(player->x), int(player->y));
    else
        printf("step %d: bot placed at %d,%d, on from waypoint %zu\n", frameCount, int(player->x), int(player->y), leg + 1);
}

size_t readRoute(int stage) {
    route.clear();
    leg = 0;
    placeSeen = false;
    nearLeg = size_t(-1);
    arenasFirst = false;
    arenaBossFirst = false;
    avoidStates.clear();
    avoidDistance.clear();
    jumpAtKinds.clear();
    standOffKinds.clear();
    standOffShare.clear();
    duckStates.clear();
    seekBosses = false;
    ignoredKinds.clear();
    openings.clear();
    traps.clear();
    char path[512];
    snprintf(path, sizeof path, "%s/stage%d.txt", GK_ROUTE_DIR, stage);
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        // "hero H ...: WORDS": the words are this hero's tactics alone.
        if (line.compare(0, 5, "hero ") == 0) {
            size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::istringstream heroes(line.substr(5, colon - 5));
            bool mine = false;
            for (int h; heroes >> h;) mine = mine || h == myCharID;
            if (!mine) continue;
            line.erase(0, colon + 1);
        }
        std::istringstream ss(line);
        std::string word;
        if (ss >> word && (word == "arenas" || word == "arenaboss")) {
            (word == "arenas" ? arenasFirst : arenaBossFirst) = true;
            continue;
        }
        if (word == "avoid" || word == "jumpat" || word == "duck" || word == "standoff") {
            for (int n; ss >> n;) {
                (word == "avoid"      ? avoidStates
                 : word == "duck"     ? duckStates
                 : word == "standoff" ? standOffKinds
                                      : jumpAtKinds)
                    .push_back(n);
                if (word == "avoid") avoidDistance[n] = ss.peek() == ':' && ss.get() && ss >> avoidDistance[n] ? avoidDistance[n] : 300;
                if (word == "standoff") standOffShare[n] = ss.peek() == ':' && ss.get() && ss >> standOffShare[n] ? standOffShare[n] : 0.6f;
            }
            continue;
        }
        int kind;
        if (word == "open" && ss >> kind) {
            std::vector<int>& states = openings[kind];
            for (int n; ss >> n;) states.push_back(n);
            continue;
        }
        if (word == "seek" && ss >> word && word == "bosses") {
            seekBosses = true;
            continue;
        }
        Trap t;
        if (word == "trap" && ss >> t.x0 >> t.y0 >> t.x1 >> t.y1 >> t.x >> t.y) {
            traps.push_back(t);
            continue;
        }
        if (word == "ignore") {
            for (int kind; ss >> kind;) ignoredKinds.push_back(kind);
            continue;
        }
        ss.clear();
        ss.seekg(0);
        Waypoint w;
        if (!(ss >> w.x >> w.y)) continue;
        if (!(ss >> w.how)) w.how = "walk";
        route.push_back(w);
    }
    return route.size();
}

bool goal(float& gx, float& gy, std::string& how) {
    for (const Trap& t : traps)
        if (player->x > t.x0 && player->x < t.x1 && player->y > t.y0 && player->y < t.y1) {
            gx = t.x, gy = t.y, how = "drop";
            return true;
        }
    if (Obj* boss = arenaFoe()) {
        gx = boss->x, gy = boss->y, how = "walk";
        return true;
    }
    // An arena that holds the view is left only past its fight: the foe in it first. Only
    // one inside its sides: stepping in and out of its box, the hero would otherwise turn
    // back for a foe behind it again and again.
    float d;
    if (arenasFirst && currentBossBorder >= 0 && currentBossBorder < MAX_BOSS_BORDERS)
        if (Obj* foe = nearestFoe(d, false, &bossBorder[currentBossBorder])) {
            gx = foe->x, gy = foe->y, how = "walk";
            return true;
        }
    // Dropped past the points of a way down: on to the first of them at the hero's height,
    // not back up to where the way down began. Only from along that way, or past its end:
    // a hero knocked back off the ledge before it (a point at its height across a cliff)
    // goes back up instead.
    if (leg < route.size() && onGround(player) && route[leg].how == "walk" && route[leg].y - player->y > 270)
        for (size_t k = leg + 1; k < route.size() && route[k].how == "walk" && route[k].y < route[k - 1].y; ++k)
            if (std::fabs(route[k].y - player->y) < 150 && alongTheWayDown(k)) {
                leg = k;
                printf("step %d: bot on to waypoint %zu from %d,%d\n", frameCount, leg + 1, int(player->x), int(player->y));
                break;
            }
    // Fallen far below the point ahead (a hit, a drop through a floor): back along the
    // route to a point a jump can reach again.
    while (leg > 0 && leg < route.size() && onGround(player) && route[leg].how == "walk" &&
           route[leg].y - player->y > 270) {
        --leg;
        printf("step %d: bot back to waypoint %zu from %d,%d\n", frameCount, leg + 1, int(player->x), int(player->y));
    }
    float bossDist;
    if (seekBosses && isBossBarShown())
        if (Obj* boss = nearestFoe(bossDist, true)) {
            gx = boss->x, gy = boss->y, how = "walk";
            return true;
        }
    while (leg < route.size()) {
        const Waypoint& w = route[leg];
        if (w.how == "hunt") break;
        // Already above a point on the way up (a throw or a jump took the hero past it).
        bool past = w.how == "walk" && onGround(player) && player->y - w.y > 200 && leg + 1 < route.size() &&
                    route[leg + 1].y > w.y;
        if (at(w) || past) {
            ++leg;
            printf("step %d: bot reached waypoint %zu at %d,%d\n", frameCount, leg, int(player->x), int(player->y));
            continue;
        }
        if (outOfReach(w)) continue;
        gx = w.x, gy = w.y, how = w.how;
        return true;
    }
    // A fight walls the room in while its bar shows: the foes in it come before the way on.
    if (isBossBarShown())
        if (Obj* foe = nearestFoe(d)) {
            gx = foe->x, gy = foe->y, how = "walk";
            return true;
        }
    // The boss's spawner while it waits: the stage's way forward.
    for (const Spawner& sp : spawner)
        if (sp.count > 0 && sp.isBoss) {
            // One released by the view's place wants the view there, the hero in its middle.
            gx = sp.cameraOffsetX ? float(sp.x - sp.cameraOffsetX) + cameraWidth / 2 : float(sp.x);
            gy = float(sp.y), how = "walk";
            return true;
        }
    if (Obj* foe = nearestFoe(d)) {
        gx = foe->x, gy = foe->y, how = "walk";
        return true;
    }
    // Nothing left to fight: the way out, where the stage has one.
    for (const StageTile& t : tile)
        if (t.kind == TILEKIND_EXIT) {
            gx = t.posX, gy = player->y, how = "walk";
            return true;
        }
    return false;
}

} // namespace stagebot
