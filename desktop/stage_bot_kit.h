// What the stage bot's concerns share: its fingers on the screen, what it reads of the
// hero and the ground, the route's tactics, the foes it goes for and the blows it meets.
// Each is kept in one file: stage_bot.cpp (the fingers and the frame's order),
// stage_bot_route.cpp, stage_bot_walk.cpp, stage_bot_fight.cpp, stage_bot_guard.cpp.
#pragma once
#include "core/obj.h"
#include <map>
#include <string>
#include <vector>

namespace eng { class Node; }
struct BossArena;

namespace stagebot {

// ---- the fingers (stage_bot.cpp) ----

enum { JOY = 1, ATTACK = 2, JUMP = 4, MAGIC = 5, MENU = 6 };
extern bool joyDown, attackDown, jumpDown, magicDown;
// The display frame being played, and the last one a jump was pressed from the ground.
extern long nowFrame, jumpFrame;
bool shown(const eng::Node* n);
// The joystick rests at its centre; the finger pushes toward (dx, dy), dy upward.
void steer(float dx, float dy);
void hold(int id, bool& down, const eng::Node* button, bool want);

// ---- the hero's pose ----

bool onGround(const Obj* p);
bool inAir(const Obj* p);

// ---- the route and its tactics (stage_bot_route.cpp) ----

// The route's "avoid STATE[:DIST] ...", "jumpat KIND ...", "standoff KIND[:SHARE] ...",
// "duck STATE ..." and "seek bosses" lines.
extern std::vector<int> avoidStates;
extern std::map<int, float> avoidDistance;
extern std::vector<int> jumpAtKinds;
extern std::vector<int> standOffKinds;
extern std::map<int, float> standOffShare;
extern std::vector<int> duckStates;
extern bool seekBosses;
// The route's "open KIND STATE ..." lines.
extern std::map<int, std::vector<int>> openings;
// The route's "ignore KIND ..." line.
extern std::vector<int> ignoredKinds;
// The route of the stage read afresh; the number of its waypoints.
size_t readRoute(int stage);
// The hero put elsewhere by the game (a stage built again at its checkpoint, a move onto
// a team mate): the route goes on from the point nearest its new place.
void followPlacement();
// Where to go: the route's leg, or after it the nearest enemy left.
bool goal(float& gx, float& gy, std::string& how);

// ---- the ground and the way there (stage_bot_walk.cpp) ----

bool groundBelow(float x, float y, int depth);
bool waterBelow(float x, float y);
bool wallAhead(const Obj* p, float dir);
bool thornsBelow(const Obj* p);
bool thornsAhead(const Obj* p, float dir);
void startWalking();
void pressFreshJumps(bool on);
void walkTo(long f, float gx, float gy, const std::string& how);
void watchProgress(long f);

// ---- foes, food and the fight (stage_bot_fight.cpp) ----

// A rolling rock is jumped, not fought: another comes every few seconds.
const int kRollingRock = 1941;
bool foeCounts(const Obj* o);
// The nearest foe left, or only the nearest boss or miniboss that can be struck; or only
// those inside an arena's sides.
Obj* nearestFoe(float& dist, bool bossesOnly = false, const BossArena* within = nullptr);
Obj* nearFood();
void startFighting();
void watchReach();
// The hero's skill rings are full, with a foe dx away in their reach: the magic on what
// stands close, the charged special on what stands at the fist.
bool magicReady(float dx);
bool specialReady(float dx);
// Against this foe the hero holds its attack for the charged blow.
bool chargesAt(const Obj* foe);
void fight(long f, Obj* foe);

// ---- dodging and guarding (stage_bot_guard.cpp) ----

bool foeOverhead();
bool incoming();
void startGuarding();
bool guards();
// Crouched on the spot, guarding, nothing else pressed.
void crouchOnTheSpot();
// The route's duck and avoid lines met: true where the frame's touches are given.
bool ducksUnder(const Obj* foe);
bool keepsAway(const Obj* foe);
// A boss out of the turns it is open in: waited out close by, crouching.
bool waitsForOpening(const Obj* foe);
// An unfought glider going on ahead along the way to gx: let go on, the hero standing.
bool letsGliderOn(float gx);

} // namespace stagebot
