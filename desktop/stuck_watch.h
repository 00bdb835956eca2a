// The stage run's and the campaign's watchdog over traps no player could get out of: the
// hero standing at no hp outside its death or inside rock, an object held in a state that
// waits for a landing, the boss whose bar shows kept out of the hero's reach, a stage whose
// boss came and went with no clear. It only reads the game.
#pragma once
#include <string>

namespace stuckwatch {

enum {
    SPENT_STEPS = 120,    // the hero at hp 0 outside a death state
    AIRBORNE_STEPS = 1200, // one object in one state that waits for landing
    OUT_OF_REACH_STEPS = 3000, // the shown bar's boss beyond the hero's reach
    IN_ROCK_STEPS = 120,  // the hero where not even a crouching body fits
    BOSS_GONE_STEPS = 600, // the stage's boss was released, none is left, no clear came
};

// A new stage: what was counted goes.
void reset();
// Reads the game after a display frame in a stage. The first trap that holds is
// printed as a line beginning "stuck:" and true is returned; false otherwise.
bool check();
// The last "stuck:" line, or "".
const std::string& line();

} // namespace stuckwatch
