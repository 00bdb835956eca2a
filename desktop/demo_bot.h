// The built-in demo's player: it looks at the screen state, the hero's place and the
// enemies' places, and plays through the host's touch calls as a person would; it
// never writes game state. It also tells what happens and sums it up at the end.
#pragma once

namespace demo {

// The hero to play, 1 to 7, picked on the hero select as a player would; 0 keeps the
// highlighted one. Call after the renderer is up.
void setHero(int hero);
// Touches for this display frame (before it runs) and the report of the last one.
void beforeFrame(long frame);
void afterFrame(long frame);
// The stage has been cleared and the world map reached again.
bool finished();
void printSummary(long frames);

} // namespace demo
