#include "desktop/stuck_watch.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "behaviours/shared.h"
#include "play/play.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "progress/progress.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace stuckwatch {
namespace {

// States that end only when their body lands (jumps, falls, leaps, throws, knock-downs,
// the heroes' airborne skills and air attacks). Flights, swims and hovers are not here.
const int kAirborne[] = {
    1115, 1104, 1572, 1105, 1935, 2115, 2084, 1597, // fall, the jump family, the vault
    212, 213, 233, 1116,                           // hurt, knock-down, thrown, the death fall
    1439, 1440, 1651, 1719,                        // jump attacks
    203, 204, 1847,                                // the hero's jump, fall and double jump
    225, 1676, 1619, 1616, 1636, 1637, 1639, 1640, // heroes' airborne skills
};
// The hero's own jump states carry its swim on the water stage.
const int kHeroJumps[] = {203, 204, 1847};

bool listed(const int* table, size_t n, int s) {
    for (size_t i = 0; i < n; ++i)
        if (table[i] == s) return true;
    return false;
}

bool airborne(const Obj* o) {
    if (!listed(kAirborne, std::size(kAirborne), o->state)) return false;
    // The hero's death fall leads on to the continue screen; others' bodies may fly off
    // the view for good on some stages, as they are meant to.
    if (o->state == OBJSTATE_DIE && !o->isPlayer) return false;
    return !(isWaterStage && o->isPlayer && listed(kHeroJumps, std::size(kHeroJumps), o->state));
}

// The hero's ways down: its death fall, the co-op ghost, hidden (drowned, or watching the bosses' fight).
bool downState(const Obj* o) { return o->state == o->deathState || o->state == OBJSTATE_DEAD || o->state == 1; }

int spentSince = -1, farSince = -1, rockSince = -1, goneSince = -1, lastStep = -1;
bool bossSeen = false;
std::string last;

std::string cellsUnder(const Obj* o) {
    int x = int(o->x), y = int(o->y);
    char buf[160];
    std::snprintf(buf, sizeof buf, "cells under it %d %d %d, ground at %d", getMap(x, y), getMap(x, y - CELL_SIZE),
                  getMap(x, y - 2 * CELL_SIZE), getGroundHeight(o->x, o->y));
    return buf;
}

bool report(const char* what, const Obj* o, int steps) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "stuck: %s: %s kind %d in state %d for %d steps at %d,%d hp %d; %s", what,
                  o->id.c_str(), o->kind, o->state, steps, int(o->x), int(o->y), int(o->hp), cellsUnder(o).c_str());
    last = buf;
    std::printf("%s\n", buf);
    std::fflush(stdout);
    return true;
}

// The boss the shown bar is for that stands nearest the hero in height, or null.
const Obj* barBoss() {
    const Obj* best = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if ((!o->isBoss && !o->isMiniboss) || o->hp <= 0 || !o->sprite || !o->side) return;
        if (!best || std::fabs(o->y - player->y) < std::fabs(best->y - player->y)) best = o;
    });
    return best;
}

// Counts the steps a condition has held: the step it began, or -1 once it does not.
void count(bool holds, int& since) {
    if (!holds) since = -1;
    else if (since < 0) since = frameCount;
}

bool lasted(int since, int steps) { return since >= 0 && frameCount - since >= steps; }

// Any body of the stage's boss, a corpse too: the clear counts it.
bool bossPresent() {
    bool found = false;
    objectMap.forEach([&](const std::string&, Obj* o) { found = found || (o->isBoss && o->sprite && o->side); });
    return found;
}

// Within a strike or a jump: the heights a brain measures its target by.
bool inReach(const Obj* boss) { return std::fabs(boss->y - player->y) < 300 && std::fabs(boss->x - player->x) < 1100; }

} // namespace

void reset() {
    spentSince = farSince = rockSince = goneSince = lastStep = -1;
    bossSeen = false;
}

const std::string& line() { return last; }

bool check() {
    if (!player || !player->sprite || frameCount == lastStep) return false;
    lastStep = frameCount;
    bool spent = player->hp <= 0 && !downState(player) && !isContinue && gameOverFrame <= 0;
    count(spent, spentSince);
    if (lasted(spentSince, SPENT_STEPS))
        return report("the hero has no hp outside its death", player, frameCount - spentSince);
    // Held by a foe, the holder puts the body where it likes; where the hold ends is what counts.
    bool stands = player->hp > 0 && !downState(player) && player->state != OBJSTATE_GRABBED;
    count(stands && getWallCrouch(int(player->x), int(player->y)), rockSince);
    if (lasted(rockSince, IN_ROCK_STEPS)) return report("the hero stands inside rock", player, frameCount - rockSince);

    // A boss that left no body behind can never fall, so its stage can never clear.
    bool present = bossPresent();
    bossSeen = bossSeen || present;
    count(bossSeen && !present && stageClearFrame <= 0 && !isBossVBoss && !isContinue && gameOverFrame <= 0, goneSince);
    if (lasted(goneSince, BOSS_GONE_STEPS))
        return report("the stage's boss was released but is gone and no clear came", player, frameCount - goneSince);

    const Obj* held = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!held && o->sprite && o->spawnFrame > 0 && airborne(o) && frameCount - o->stateFrame >= AIRBORNE_STEPS)
            held = o;
    });
    if (held) return report("held in a state that waits for landing", held, frameCount - held->stateFrame);

    // While the hero is down the count stands still; in the bosses' fight nobody reaches.
    if (!isBossBarShown() || isBossVBoss) {
        farSince = -1;
        return false;
    }
    if (player->hp <= 0) return false;
    const Obj* boss = barBoss();
    count(boss && !inReach(boss), farSince);
    if (boss && lasted(farSince, OUT_OF_REACH_STEPS))
        return report("the boss whose bar shows is out of the hero's reach", boss, frameCount - farSince);
    return false;
}

} // namespace stuckwatch
