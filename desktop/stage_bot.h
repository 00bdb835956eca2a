// The stage bot: plays any stage through the host's touch calls only, as a player would.
// It reads what a player sees (the hero's and the enemies' places, the ground, the
// buttons shown) and never writes game state. Where a stage needs it, it follows a route
// of waypoints kept with it, one file a stage (desktop/routes/stageN.txt).
#pragma once
#include "engine/types.h"

namespace eng { class Node; }

namespace stagebot {

// A new stage run: the route of the stage is read again.
void start(int stage);
// The touches of this display frame, before it runs.
void play(long frame);
// The touches that walk the hero toward a point of the stage, fighting nothing (a pick-up
// after the clear).
void walkToward(long frame, float x, float y);
// The campaign's: in water a stuck hero's jump pressed afresh in pulses, with no strike meanwhile.
void pressJumpsAfresh(bool on);
// Every finger off the screen.
void letGo();

} // namespace stagebot
