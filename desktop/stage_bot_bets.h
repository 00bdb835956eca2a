// The stage bot in the boss-versus-boss arena: it reads the odds and the fighters over the
// panel, bets by tapping a fighter's button and then keeps its fingers off the screen, so
// the betting closes and the fight runs; at the end it says what it bet and what it got.
#pragma once
#include <string>

namespace stagebot {
namespace bets {

// A new arena visit.
void start();
// The touches of this display frame while the arena runs.
void play(long frame);
// After every frame of the arena: the result the panel shows.
void watch();
// The bet, the odds, the winner and the gold before and after, once the payout was shown.
std::string report();

} // namespace bets
} // namespace stagebot
