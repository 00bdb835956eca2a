#include "desktop/stage_bot.h"
#include "desktop/stage_bot_bets.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "behaviours/object_kinds.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "behaviours/behaviours.h"
#include "desktop/host/host.h"
#include "desktop/touch_point.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef GK_ROUTE_DIR
#define GK_ROUTE_DIR "desktop/routes"
#endif

namespace stagebot {
namespace {

enum { JOY = 1, ATTACK = 2, JUMP = 4, MAGIC = 5, MENU = 6 };
const float kJoyX = 200, kJoyY = 540;

// A waypoint: walk (and jump) to it; "climb" goes up a ladder to its y; "drop" goes down
// through the floor under it; "hunt" ends the route and seeks the enemies out.
struct Waypoint { float x, y; std::string how; };
std::vector<Waypoint> route;
size_t leg = 0;
// The route's "arenas" line: in an arena that holds the view, its foe comes before the route.
bool arenasFirst = false;
// The route's "arenaboss" line: shut in an arena across the route, its boss comes first.
bool arenaBossFirst = false;
// The route's "avoid STATE ..." lines: a foe in one of these states is kept away from.
std::vector<int> avoidStates;
// How far each is kept off ("avoid STATE:DIST"; 300 where the route gives none).
std::map<int, float> avoidDistance;
// The route's "jumpat KIND ..." lines: foes of these kinds are struck from a jump.
std::vector<int> jumpAtKinds;
// The route's "duck STATE ..." lines: a boss in one of these states close by is met
// crouching, where the hero's guard takes the blows.
std::vector<int> duckStates;
// Set by a route line "seek bosses": while a boss bar holds the room shut, the bot goes
// after the room's bosses instead of pressing on to the next waypoint.
bool seekBosses = false;
// Kinds named on a route line "ignore KIND ...": foes the bot never stops to fight (the
// castle's ghosts cannot be struck down and only cost time under them).
std::vector<int> ignoredKinds;
// A route line "trap X0 Y0 X1 Y1 X Y": a hollow the hero can fall into and not climb out
// of (the box), left by going down to the point (into the sludge, which puts the hero back
// on land).
struct Trap { float x0, y0, x1, y1, x, y; };
std::vector<Trap> traps;

bool joyDown = false, attackDown = false, jumpDown = false, magicDown = false;
long joyLiftedFrame = -1, nowFrame = 0;
float joyGain = 0; // the drag gain when the thumb went down
long menuFrame = -100;
long jumpFrame = -100;
// Stuck: the frame and the place the hero last made headway from.
long progressFrame = 0;
float progressX = 0, progressY = 0;
int unstick = 0;
// Off for the stage runs: in water a stuck hero's jump is pressed afresh, in pulses, and no
// strike is thrown meanwhile, since a stroke pressed while a strike plays is lost and held on.
bool freshJumps = false;
long unstickUntil = 0;

bool shown(const eng::Node* n) { return n && n->isShown(); }

void tap(long f, const eng::Node* n) {
    if (!shown(n) || f - menuFrame < 30) return;
    menuFrame = f;
    eng::Vec2 p = touchpoint::ofNode(n);
    host::touchDown(MENU, p.x, p.y);
}

// The joystick rests at its centre; the finger pushes toward (dx, dy), dy upward.
void steer(float dx, float dy) {
    if (!joyDown && joyLiftedFrame == nowFrame) return;
    if (!joyDown) {
        eng::Vec2 p = touchpoint::fromLayout(kJoyX, kJoyY);
        host::touchDown(JOY, p.x, p.y);
        joyDown = true;
        joyGain = dragRatio;
        return;
    }
    eng::Vec2 p = touchpoint::fromLayout(kJoyX + dx, kJoyY - dy);
    host::touchMove(JOY, p.x, p.y);
}

void hold(int id, bool& down, const eng::Node* button, bool want) {
    if (want && !down && shown(button)) {
        eng::Vec2 p = touchpoint::ofNode(button);
        host::touchDown(id, p.x, p.y);
        down = true;
    } else if (!want && down) {
        host::touchUp(id, 0, 0);
        down = false;
    }
}

void readRoute(int stage) {
    route.clear();
    leg = 0;
    arenasFirst = false;
    arenaBossFirst = false;
    avoidStates.clear();
    avoidDistance.clear();
    jumpAtKinds.clear();
    duckStates.clear();
    seekBosses = false;
    ignoredKinds.clear();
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
        if (word == "avoid" || word == "jumpat" || word == "duck") {
            for (int n; ss >> n;) {
                (word == "avoid" ? avoidStates : word == "duck" ? duckStates : jumpAtKinds).push_back(n);
                if (word == "avoid") avoidDistance[n] = ss.peek() == ':' && ss.get() && ss >> avoidDistance[n] ? avoidDistance[n] : 300;
            }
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
}

bool onGround(const Obj* p) { return p->state == OBJSTATE_STAND || p->state == OBJSTATE_CROUCH; }
bool inAir(const Obj* p) {
    return p->state == OBJSTATE_PLAYERJUMP || p->state == OBJSTATE_PLAYERFALL || p->state == OBJSTATE_DOUBLEJUMP;
}

// Ground (a platform cell) within `depth` below the point.
bool groundBelow(float x, float y, int depth) {
    for (int d = 0; d <= depth; d += 10)
        if (getPlatform(int(x), int(y) - d)) return true;
    return false;
}

// A fall from here would end in deep water: the first cell below that holds is water.
bool waterBelow(float x, float y) {
    for (int d = 0; d <= 600; d += 10) {
        if (getMap(int(x), int(y) - d) == CELL_DEEPWATER) return true;
        if (getPlatform(int(x), int(y) - d) || getWall(int(x), int(y) - d)) return false;
    }
    return false;
}

bool wallAhead(const Obj* p, float dir) {
    for (int h = 20; h <= 100; h += 20)
        if (getWallChar(int(p->x + dir * 30), int(p->y) + h)) return true;
    return false;
}

// Thorns (hazard cells) just ahead at the hero's feet, middle or head: in the water a
// stroke carries the hero into them, so it holds off at their edge.
bool thornsAhead(const Obj* p, float dir) {
    for (int ahead = 20; ahead <= 60; ahead += 20)
        for (int h : {0, p->height / 2, p->height})
            if (getMap(int(p->x + dir * ahead), int(p->y) + h) == CELL_HAZARD) return true;
    return false;
}

// Thorns under the hero's feet or just below them.
bool thornsBelow(const Obj* p) {
    for (int d = 0; d <= 60; d += 20)
        if (getMap(int(p->x), int(p->y) - d) == CELL_HAZARD) return true;
    return false;
}

// A breakable prop (a barrel, a crate, a door) stands right ahead.
bool propAhead(const Obj* p, float dir) {
    for (int ahead = 20; ahead <= 80; ahead += 20)
        for (int h = 20; h <= 100; h += 20) {
            // Lanterns and the like do not stand in the way; only solid props do.
            if (getMap(int(p->x + dir * ahead), int(p->y) + h) == CELL_BREAKABLE) return true;
        }
    return false;
}

// The sea's urchin has no hurt box and circles its rock: it is never fought. A rolling
// rock is jumped, not fought: another comes every few seconds.
const int kUrchin = 1740, kRollingRock = 1941;

// A foe faded out of sight (a reserve fighter waiting its turn) is not there to a player.
bool foeCounts(const Obj* o) {
    for (int kind : ignoredKinds)
        if (o->kind == kind) return false;
    return o->kind != kUrchin && o->kind != kRollingRock && o->side && o->hp > 0 && o->hp < 999999 && o->sprite &&
           !o->isBullet && o->maxHp > 0 && o->sprite->isVisible() && o->sprite->getOpacity() > 0;
}

// Something the hero goes after that does not give: a measure of it (its hp, the way to
// it) that has not fallen by more than a margin for a while.
struct Headway {
    std::string id;
    float best = 0;
    long since = 0;
    // The frames since the measure last fell by more than the margin, or since `of` became
    // the one watched.
    long stalledFor(const std::string& of, float measure, float margin, long now) {
        if (of != id || measure < best - margin) {
            id = of, best = measure, since = now;
            return 0;
        }
        return now - since;
    }
};

// A foe the hero has struck at for long without hurting it is passed by for a while.
std::map<std::string, long> passedBy;
Headway targetWatch;

bool passed(const std::string& id, long f) {
    auto it = passedBy.find(id);
    return it != passedBy.end() && f < it->second;
}

void watchTarget(long f, const Obj* foe) {
    if (targetWatch.stalledFor(foe->id, foe->hp, 0, f) > 240 && !foe->isBoss) {
        passedBy[foe->id] = f + 900;
        targetWatch.id.clear();
    }
}

// The step each boss was last open to a blow; one shut for long (a statue that has not
// woken yet) is not sought out.
std::map<std::string, int> bossOpenStep;

bool shutForLong(const std::string& id, const Obj* o) {
    if (o->invulnUntil <= frameCount || !bossOpenStep.count(id)) bossOpenStep[id] = frameCount;
    return frameCount - bossOpenStep[id] > 60;
}

// The nearest foe left, or only the nearest boss or miniboss that can be struck; or only
// those inside an arena's sides.
Obj* nearestFoe(float& dist, bool bossesOnly = false, const BossArena* within = nullptr) {
    Obj* best = nullptr;
    dist = 1e9f;
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (!foeCounts(o) || passed(id, nowFrame)) return;
        if (within && (o->x < within->x || o->x > within->x + within->width)) return;
        if (bossesOnly && ((!o->isBoss && !o->isMiniboss) || shutForLong(id, o))) return;
        float d = std::fabs(o->x - player->x) + std::fabs(o->y - player->y) * 2;
        if (d < dist) dist = d, best = o;
    });
    return best;
}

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

// The frames the bot has headed for the point of this leg since the hero last came closer
// to it, and how close that was.
const long kNoHeadway = 600;
// How far to a side a point may lie and still be straight over or under the hero.
const float kBeside = 80;
size_t nearLeg = size_t(-1);
float nearest = 0;
long headedFor = 0;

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
// end, not back behind where it began.
bool alongTheWayDown(size_t k) {
    float from = route[leg > 0 ? leg - 1 : leg].x, to = route[k].x;
    float dir = to >= from ? 1.0f : -1.0f;
    float along = (player->x - from) * dir;
    return along > -100 && along < std::fabs(to - from) + 600;
}

// Where to go: the route's leg, or after it the nearest enemy left.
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

// A foe in the air a jump's height above the hero, close ahead or behind.
bool foeOverhead() {
    bool any = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!foeCounts(o) || any || getPlatform(int(o->x), int(o->y) - 10)) return;
        float up = o->y - player->y;
        if (up > 100 && up < 500 && std::fabs(o->x - player->x) < 250) any = true;
    });
    return any;
}

// Food walked toward for long without coming nearer (across a gap, behind a wall) is
// passed by for a while, like a foe that cannot be hurt.
Headway foodWatch;

void watchFood(const Obj* o) {
    float d = std::fabs(o->x - player->x) + std::fabs(o->y - player->y);
    if (foodWatch.stalledFor(o->id, d, 30, nowFrame) > 300) {
        passedBy[o->id] = nowFrame + 1800;
        foodWatch.id.clear();
    }
}

// Food and hearts close by, while the hero is hurt.
Obj* nearFood() {
    if (player->hp >= player->maxHp * 0.85f) return nullptr;
    Obj* best = nullptr;
    float bestD = 600;
    objectMap.forEach([&](const std::string&, Obj* o) {
        bool food = o->kind == KIND_LOOT_SMALLCHICKEN || o->kind == KIND_LOOT_APPLE || o->kind == KIND_LOOT_HEART;
        if (!food || !o->sprite || std::fabs(o->y - player->y) > 200 || passed(o->id, nowFrame)) return;
        float d = std::fabs(o->x - player->x);
        if (d < bestD) bestD = d, best = o;
    });
    if (best) watchFood(best);
    return best;
}

// Something rolling or sliding at the hero along the ground, about to reach it.
bool incoming() {
    bool any = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (any || !o->side || !o->sprite || o == player || o->hp <= 0) return;
        float dx = o->x - player->x, vx = o->x - o->prevX;
        bool coming = std::fabs(vx) > 3 && (dx > 0) == (vx < 0);
        // Down a slope the hero climbs it comes from above, higher the farther it is.
        bool uphill = getGroundHeight(player->x + (dx > 0 ? 60.0f : -60.0f), player->y + 100) > player->y + 10;
        float band = uphill ? 90 + std::fabs(dx) * 0.5f : 90;
        if (coming && std::fabs(dx) < 60 + std::fabs(vx) * 14 && std::fabs(o->y - player->y) < band) any = true;
    });
    return any;
}

// A blow about to land: a swing of the other side within a short step of the hero's body,
// or a shot flying at it, which the hero sees coming.
bool blowComing() {
    float top = player->y + float(player->height > 0 ? player->height : 150);
    for (int i = 1; i < MAX_ATTACK; ++i) {
        const HitBox& b = attack[i];
        Obj* a = b.owner;
        if (!a || b.hitsEnemySide || a == player || !a->sprite || !a->sprite->isVisible() || a->kind == kRollingRock) continue;
        float vx = a->x - a->prevX;
        // A shot: a missile, or a body of no hit points of its own on the move.
        bool flying = a->isMissile || a->isBullet || (a->maxHp <= 0 && std::fabs(vx) > 3);
        // A box that never expires on a foe standing still is its body, not a blow; and so
        // is one a foe keeps about it while it goes about its idle moves.
        if ((b.expiry == 0 || a->state == a->idleState) && !flying) continue;
        float ax = a->x + float(b.offsetX), ay = a->y + float(b.offsetY);
        float dx = player->x - ax;
        // A shot is seen a few steps ahead of where it flies; one flying away is no blow.
        float lead = flying && (dx > 0) == (vx > 0) ? std::fabs(vx) * 8 : 0;
        if (flying && lead == 0 && std::fabs(dx) > float(b.halfWidth) + 30) continue;
        if (std::fabs(dx) > float(b.halfWidth) + 70 + lead) continue;
        if (ay - float(b.halfHeight) > top + 40 || ay + float(b.halfHeight) < player->y - 20) continue;
        return true;
    }
    return false;
}

// How far ahead of the hero its own strikes have reached this run, and how far a foe's
// body reaches out from its middle: a hand-to-hand hero strikes only what it can reach.
float heroReach = 100;

void watchReach() {
    for (int i = 1; i < MAX_ATTACK; ++i)
        if (attack[i].owner == player && attack[i].hitsEnemySide)
            heroReach = std::max(heroReach, float(std::abs(attack[i].offsetX) + attack[i].halfWidth));
}

float bodyReach(const Obj* foe) {
    float reach = 0;
    for (int i = 1; i < MAX_PRONE_AI; ++i)
        if (proneAI[i].owner == foe) reach = std::max(reach, float(std::abs(proneAI[i].offsetX) + proneAI[i].halfWidth));
    return reach > 0 ? reach : 50;
}

bool shoots() { return player->attackState >= OBJSTATE_ATTACK_WAND; }

// How far off the foe's middle the hero's strikes land on it.
float strikingReach(const Obj* foe) { return heroReach + bodyReach(foe); }

bool outOfStrikingReach(const Obj* foe) { return !shoots() && std::fabs(foe->x - player->x) > strikingReach(foe); }

// Against a boss the hero holds the attack till its charge shows and lets it go with the
// boss in the charged move's reach: each hero's hardest blow, and the uppercut and the
// head stomp's bounce keep the hero untouchable while they land. Only from level ten,
// where all the uppercut's blows land and the stomp has its follow-up; not Clementine,
// whose charge throws one ball weaker than her plain blows; nor in deep water, where the
// uppercut ends in a fall and the stomp's leap carries the hero off into the rock.
const int kHeadStompLeap = 1636;

bool chargesAt(const Obj* foe) {
    return !isWaterStage && myCharID != CHAR_CLEMENTINE && (foe->isBoss || foe->isMiniboss) && myLevel >= 10;
}

bool chargedStrikeReaches(const Obj* foe) {
    float reach = (myCharID == CHAR_NAMELESS ? 250.0f : 100.0f) + bodyReach(foe);
    return objCharge && std::fabs(foe->x - player->x) < reach && std::fabs(foe->y - player->y) < 150;
}

// A held: let go to loose the charge; during the stomp's leap a press bounces on the spot,
// so A stays up until the bounce, then is held for its follow-up.
bool holdsCharge(const Obj* foe) {
    return !chargedStrikeReaches(foe) && player->state != kHeadStompLeap;
}

void fight(long f, Obj* foe) {
    watchTarget(f, foe);
    float dx = foe->x - player->x;
    if (!isWaterStage && onGround(player) && outOfStrikingReach(foe)) {
        // Nearer first, at a run, with nothing pressed that would hold the hero on the spot;
        // a skill that reaches farther is still thrown as its ring fills.
        bool pool = waterBelow(player->x + (dx > 0 ? 40.0f : -40.0f), player->y);
        steer(pool ? 0.0f : dx > 0 ? 150.0f : -150.0f, 0);
        hold(ATTACK, attackDown, btnA, chargesAt(foe) && objCharge && holdsCharge(foe));
        bool skillReady = shown(btnC) && chargeRatioC >= 0.95 && std::fabs(dx) < 350;
        if (!magicDown && !skillReady) {
            hold(JUMP, jumpDown, btnB, false);
            return;
        }
    }
    // Close in to striking distance, then face it and strike.
    float push = std::fabs(dx) > 90 ? 60.0f : 35.0f;
    // Off the water stage a foe in a pool is struck at from its bank, never followed in.
    if (!isWaterStage && waterBelow(player->x + (dx > 0 ? 40.0f : -40.0f), player->y)) push = 1;
    steer(dx > 0 ? push : -push, 0);
    // The hero's skills as their rings fill: the magic on what stands close, the charged
    // special on what stands at the fist; plain strikes between.
    bool magic = shown(btnC) && chargeRatioC >= 0.95 && std::fabs(dx) < 350;
    // The special carries the hero along: never where it could end in the water, nor off
    // the floor it stands on (from a pillar or a ledge it ends in the gap below).
    // A wall ends the rush: what lies past it does not count.
    bool footing = true;
    for (float dir : {-1.0f, 1.0f})
        for (int off = 0; off <= 300; off += 10) {
            float x = player->x + dir * float(off);
            if (getWallChar(int(x), int(player->y) + 20)) break;
            if (off % 50 == 0)
                footing = footing && !waterBelow(x, player->y) && (isWaterStage || !onGround(player) || groundBelow(x, player->y, 120));
        }
    bool special = footing && !magic && shown(btnAB) && chargeRatioAB >= 0.95 && std::fabs(dx) < 200;
    if (magic || special || magicDown) {
        hold(ATTACK, attackDown, btnA, false);
        hold(MAGIC, magicDown, magic ? btnC : btnAB, (magic || special) && !magicDown);
        return;
    }
    // A charge is held from a run-up away, not from across the room: charging, the hero
    // stands where it is, under the shots of a boss that keeps its distance.
    bool farOff = !shoots() && std::fabs(dx) > strikingReach(foe) + 250;
    bool strike = chargesAt(foe) ? holdsCharge(foe) && !farOff : f % 6 < 3;
    hold(ATTACK, attackDown, btnA, strike);
    // In deep water the foe is met at its depth: a stroke up to it, the stick down to sink.
    // A foe rooted behind thorns is struck from their edge, and the hero strokes up off a
    // thorn bed rather than sinking onto it.
    if (isWaterStage) {
        float dy = foe->y - player->y;
        float dir = dx > 0 ? 1.0f : -1.0f;
        bool thorns = thornsBelow(player);
        steer(thornsAhead(player, dir) ? 0.0f : dir * push, dy < -40 && !thorns ? -150.0f : 0.0f);
        hold(JUMP, jumpDown, btnB, (dy > 40 || thorns) && f % 20 < 10);
        return;
    }
    // Jump at what flies over the hero's head, and at what the route says to strike from a jump.
    bool jumpAt = std::find(jumpAtKinds.begin(), jumpAtKinds.end(), foe->kind) != jumpAtKinds.end();
    if (jumpAt && inAir(player) && jumpDown && player->vy > 0) return;
    float overhead = seekBosses && foe->isBoss ? 450.0f : 220.0f;
    bool above = ((foe->y - player->y > 120 && foe->y - player->y < overhead) || jumpAt) && std::fabs(dx) < 120 && onGround(player);
    hold(JUMP, jumpDown, btnB, above && f - jumpFrame > 40);
    if (above && jumpDown) jumpFrame = f;
}

// A blow on its way is met crouching, where the hero's guard takes the most of it; held a
// few steps past the last sign of it, as a swing's box comes and goes between its strokes.
// A foe that keeps the hero guarding for long is struck at for a while all the same.
long guardUntil = 0, guardSince = -1, strikeUntil = 0;

// Crouched on the spot, guarding, nothing else pressed.
void crouchOnTheSpot() {
    steer(0, -150);
    hold(ATTACK, attackDown, btnA, false);
    hold(JUMP, jumpDown, btnB, false);
    hold(MAGIC, magicDown, btnC, false);
}

bool guards() {
    if (isWaterStage) return false;
    if (blowComing() && frameCount >= strikeUntil) guardUntil = frameCount + 6;
    if (frameCount >= guardUntil || !onGround(player)) {
        guardSince = -1;
        return false;
    }
    if (guardSince < 0) guardSince = frameCount;
    if (frameCount - guardSince > 150) {
        strikeUntil = frameCount + 45;
        guardUntil = 0;
        return false;
    }
    crouchOnTheSpot();
    return true;
}

// The way off the ledge the hero stands on: the side whose edge (ground gone within a
// short drop) comes first, with no wall before it; 0 where neither side has one near.
float wayOffLedge() {
    float best = 0, bestOff = 1e9f;
    for (float dir : {-1.0f, 1.0f})
        for (float off = 20; off <= 600 && off < bestOff; off += 20) {
            float x = player->x + dir * off;
            if (getWallChar(int(x), int(player->y) + 20)) break;
            if (!groundBelow(x, player->y, 40)) {
                best = dir, bestOff = off;
                break;
            }
        }
    return best;
}

// Stepped off a ledge toward a goal far below: the way it went, held through the fall,
// or the hero steering for the goal falls back onto the ledge's corner.
float ledgeDir = 0;
long ledgeUntil = 0;

void walkTo(long f, float gx, float gy, const std::string& how) {
    float dx = gx - player->x, dy = gy - player->y;
    float dir = dx > 0 ? 1.0f : -1.0f;
    bool wantJump = false, offLedge = false;
    float sx = std::fabs(dx) > 20 ? dir * 150.0f : 0.0f, sy = 0;
    if (how == "climb") {
        // Close to the ladder's point but not yet before its rungs: on, a little at a time.
        bool rungs = getMap(int(player->x), int(player->y) + 10) == CELL_SOFTFLOOR ||
                     getMap(int(player->x), int(player->y) + 60) == CELL_SOFTFLOOR;
        sx = std::fabs(dx) > 15 ? dir * 60.0f : rungs || std::fabs(dx) < 1 ? 0.0f : dir * 40.0f;
        sy = 150;
        // Off the ladder's foot: jump onto it.
        if (onGround(player) && std::fabs(dx) < 30 && f - progressFrame > 40) wantJump = true;
    } else if (how == "swim") {
        // Through open water: strokes up, the stick down to sink, across toward the point.
        sx = std::fabs(dx) > 20 ? dir * 150.0f : 0.0f;
        if (dy < -60) sy = -150;
    } else if (how == "drop") {
        sx = std::fabs(dx) > 30 ? dir * 100.0f : 0.0f;
        if (std::fabs(dx) <= 30) sy = -150;
    } else if (onGround(player)) {
        // A drop onto ground not far below is walked off; only a pit is jumped.
        bool pit = std::fabs(dx) > 60 && (!groundBelow(player->x + dir * 50, player->y, 300) ||
                                          (!isWaterStage && waterBelow(player->x + dir * 50, player->y)));
        if (pit) wantJump = true;
        // Up a wall or a ledge, unless something flies just overhead.
        // A ledge across a gap is jumped for from the floor's edge, not from as far off as
        // the jump could reach it at best: a slow hero falls short from there.
        bool gap = false;
        for (float ahead = 40; ahead < std::fabs(dx) && !gap; ahead += 20) gap = !groundBelow(player->x + dir * ahead, player->y, 40);
        bool edge = !groundBelow(player->x + dir * 40, player->y, 40);
        bool climbUp = (std::fabs(dx) > 20 && wallAhead(player, dir)) || (dy > 60 && std::fabs(dx) < 260 && (!gap || edge));
        if (climbUp && !foeOverhead() && !propAhead(player, dir)) wantJump = true;
        // Far below and close by, straight under the hero or past a wall: off the ledge by
        // its nearer edge, as a player steps down to a foe under a block it stands on.
        if (dy < -250 && (std::fabs(dx) <= 20 || (std::fabs(dx) < 150 && wallAhead(player, dir))))
            if (float off = wayOffLedge()) sx = off * 150.0f, wantJump = false, offLedge = true, ledgeDir = off, ledgeUntil = f + 30;
    } else if (inAir(player) && f < ledgeUntil) {
        sx = ledgeDir * 150.0f;
    }
    // In deep water every press of jump is a stroke: up toward the point, over what is ahead.
    // Never over a wall while the point lies below: the way on is under it.
    if (isWaterStage && (dy > 40 || (std::fabs(dx) > 20 && wallAhead(player, dir) && dy > -60 && how != "swim"))) wantJump = true;
    // Never walked along a thorn bed: up off it.
    if (isWaterStage && onGround(player) && thornsBelow(player)) wantJump = true;
    // Held from the ground until the top of the jump, for its full height.
    // Not in water: there a held button strokes again and again, up to the surface.
    if (inAir(player) && jumpDown && player->vy > 0 && !isWaterStage) wantJump = true;
    // Past the top over a pit: a second jump, a fresh press once the first is let go.
    if (player->state == OBJSTATE_PLAYERJUMP && player->vy <= 0 && !jumpDown && myLevel >= 6 && !isWaterStage &&
        !groundBelow(player->x, player->y, 400) && !groundBelow(player->x + dir * 60, player->y, 400))
        wantJump = true, jumpFrame = -100;
    if (player->state == OBJSTATE_CLIMB) {
        sy = how == "climb" ? 150.0f : (dy > 0 ? 150.0f : -150.0f);
        if (how != "climb" && std::fabs(dy) < 40) sx = dir * 150.0f, sy = 0, wantJump = true;
    }
    // Stuck: first a jump, then a few steps back and a jump again.
    if (unstick && f < unstickUntil) {
        if (unstick % 2 == 0) sx = -sx;
        else wantJump = !(freshJumps && isWaterStage) || f % 6 < 3;
    }
    steer(sx, sy);
    if (wantJump && !jumpDown && f - jumpFrame < 12) wantJump = false;
    hold(JUMP, jumpDown, btnB, wantJump);
    if (wantJump && onGround(player)) jumpFrame = f;
    hold(ATTACK, attackDown, btnA, false);
    // In the water a skill pressed as a fight broke off is let go: a finger left on it
    // holds one of the two touches the buttons' half of the screen keeps, so a strike
    // pressed next takes the stroke's and, let go, takes the stroke with it. On land it
    // stays down until the next fight, where the hero uses it as soon as it can.
    if (isWaterStage) hold(MAGIC, magicDown, btnC, false);
    // Props in the way are smashed.
    bool freeing = freshJumps && isWaterStage && unstick % 2 == 1 && f < unstickUntil;
    if ((std::fabs(player->x - player->prevX) < 0.5f || propAhead(player, dir)) && onGround(player) && !freeing && !offLedge)
        hold(ATTACK, attackDown, btnA, f % 8 < 4);
}

void watchProgress(long f) {
    if (std::fabs(player->x - progressX) > 60 || std::fabs(player->y - progressY) > 60) {
        progressX = player->x, progressY = player->y, progressFrame = f;
        unstick = 0;
        return;
    }
    if (f - progressFrame > 90 && f >= unstickUntil) {
        ++unstick;
        unstickUntil = f + 30;
        progressFrame = f - 60;
    }
}

} // namespace

void start(int stage) {
    readRoute(stage);
    bets::start();
    progressFrame = 0;
    unstick = 0;
    nearLeg = size_t(-1);
    guardUntil = 0, guardSince = -1, strikeUntil = 0;
    ledgeUntil = 0;
    heroReach = 100;
    if (!route.empty()) printf("bot: stage %d route of %zu waypoints\n", stage, route.size());
}

void pressJumpsAfresh(bool on) { freshJumps = on; }

void letGo() {
    if (joyDown) host::touchUp(JOY, kJoyX, kJoyY);
    if (attackDown) host::touchUp(ATTACK, 0, 0);
    if (jumpDown) host::touchUp(JUMP, 0, 0);
    if (magicDown) host::touchUp(MAGIC, 0, 0);
    joyDown = attackDown = jumpDown = magicDown = false;
}

void walkToward(long f, float x, float y) {
    if (!player || player->hp <= 0 || player->state == OBJSTATE_SCRIPTED) return letGo();
    watchProgress(f);
    walkTo(f, x, y, "walk");
}

void play(long f) {
    if (f - menuFrame == 3) host::touchUp(MENU, 0, 0);
    // In the water, while a menu tap's finger is still down (the continue just taken),
    // nothing else is pressed: the buttons' half of the screen keeps two touches, and a
    // stroke and a strike pressed beside it would share one, the stroke lost when the
    // strike is let go, and the hero left on the sea floor.
    if (f - menuFrame <= 3 && isWaterStage) return;
    // The boss-versus-boss arena is watched, not played: a bet and hands off.
    if (isBossVBoss) {
        letGo();
        bets::play(f);
        return;
    }
    // Boxes and talk are closed with their own buttons, as a player would.
    if (shown(layerMsgBox)) {
        letGo();
        tap(f, shown(btnMsgBox) ? btnMsgBox : msgBoxMask);
        return;
    }
    // Down: a continue, while there are any, as a player would take one.
    if (shown(btnContinue)) {
        letGo();
        if (myContinue > 0) tap(f, btnContinue);
        return;
    }
    if (!player || player->hp <= 0 || player->state == OBJSTATE_SCRIPTED) {
        letGo();
        return;
    }
    // The stick's drag gain follows the view's zoom: a thumb held across a change would
    // push from a centre that has moved, so it is lifted and put down again.
    if (joyDown && std::fabs(dragRatio - joyGain) > joyGain * 0.1f) {
        host::touchUp(JOY, kJoyX, kJoyY);
        joyDown = false;
        joyLiftedFrame = f;
    }
    watchProgress(f);
    nowFrame = f;
    float dist;
    Obj* foe = nearestFoe(dist);
    watchReach();
    if (guards()) return;
    // Over what rolls at the hero, still heading on.
    if (onGround(player) && incoming() && f - jumpFrame > 20) {
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, true);
        jumpFrame = f;
        return;
    }
    // Under what the route says to duck (a boss's blows): crouched on the spot, guarding.
    if (foe && (foe->isBoss || foe->isMiniboss) && std::find(duckStates.begin(), duckStates.end(), foe->state) != duckStates.end() &&
        std::fabs(foe->x - player->x) < 700 && std::fabs(foe->y - player->y) < 200) {
        crouchOnTheSpot();
        return;
    }
    // Out of reach of what the route says to keep away from, facing it.
    if (foe && std::find(avoidStates.begin(), avoidStates.end(), foe->state) != avoidStates.end() &&
        std::fabs(foe->x - player->x) < avoidDistance[foe->state] + 30 && std::fabs(foe->y - player->y) < 200) {
        float away = foe->x > player->x ? -150.0f : 150.0f;
        steer(std::fabs(foe->x - player->x) < avoidDistance[foe->state] ? away : -away * 0.1f, 0);
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, wallAhead(player, away > 0 ? 1.0f : -1.0f) && onGround(player));
        return;
    }
    // A guarding foe is only open where its long attacks reach: strike at it from there.
    float reach = foe && foe->guarding ? 800 : 230;
    // A boss sought out is also struck at from under it, by a jump.
    float depth = isWaterStage ? 250 : foe && seekBosses && foe->isBoss ? 450 : 140;
    if (foe && std::fabs(foe->x - player->x) < reach && std::fabs(foe->y - player->y) < depth) {
        fight(f, foe);
        return;
    }
    if (Obj* food = nearFood()) {
        walkTo(f, food->x, food->y, "walk");
        return;
    }
    float gx, gy;
    std::string how;
    // Nothing to go for (a boss hidden for a while): the hero waits, in the water off the
    // thorn bed it would sink onto.
    if (!goal(gx, gy, how)) {
        steer(0, 0);
        hold(ATTACK, attackDown, btnA, false);
        hold(JUMP, jumpDown, btnB, isWaterStage && thornsBelow(player) && f % 20 < 10);
        return;
    }
    walkTo(f, gx, gy, how);
}

} // namespace stagebot
