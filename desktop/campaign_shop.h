// The campaign's visit to the inventory between stages, by touches only: it puts on the
// best of what the hero found, buys from the shop what betters the loadout and it can
// pay for, then stat points with what is left, and closes the overlay.
#pragma once

namespace campaignshop {

struct Totals { int equipped = 0, bought = 0, statPoints = 0, coinsSpent = 0; };

// A new visit of the overlay begins (the stage opened it, or the bot did).
void begin();
// The touches of this frame while the overlay is up. False once the bot has tapped OK
// (and OK is tapped again should the overlay stay up).
bool step(long frame);
// The tapping finger lifted in its time, while the overlay is closed.
void lift(long frame);
const Totals& totals();

} // namespace campaignshop
