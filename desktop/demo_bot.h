// The built-in demo's player: it looks at the screen state, the hero's place and the
// enemies' places, and plays through the host's touch calls as a person would; it
// never writes game state. It also tells what happens and sums it up at the end.
#pragma once

namespace eng { class Node; }

namespace demo {

// The hero to play, 1 to 7, picked on the hero select as a player would; 0 keeps the
// highlighted one. Call after the renderer is up.
void setHero(int hero);
// Touches for this display frame (before it runs) and the report of the last one.
void beforeFrame(long frame);
void afterFrame(long frame);
// One frame of the stage's play alone (touches only), for runs that reach the stage
// their own way: the pub by the demo's route, any other stage by the stage bot; anything
// else on screen is left alone.
void playStageStep(long frame);
// Taps the window point of a node's centre, as a finger would.
void tapNode(long frame, const eng::Node* node);
// The demo is over: back on the world map after a clear, every stage the map opens
// played, the stage lost, no way on over the map, or a new profile's run out of frames.
// From a saved profile the campaign's code plays on from the world map (campaign_run.h).
bool finished();
// It ended back on the world map after a clear, or with nothing left to play.
bool succeeded();
void printSummary(long frames);

} // namespace demo
