// `gloomkeep --campaign`: a new player's whole game from the title of a fresh profile. The
// bot picks the hero, watches the intro, walks the world map to every stage it opens in
// turn, plays each, visits the inventory and its shop between stages, pages through the
// cutscenes and the ending and comes back to the world map; touches only, never game state.
#pragma once

namespace campaign {

// Where a run stands: going, or how it ended (UNTIL: done up to the stage asked, or for
// the demo back on the map after a clear).
enum Outcome { RUNNING, DONE, UNTIL, LOST, OUT_OF_FRAMES, NO_DATA, NO_WAY };

// Takes a campaign option at argv[i] (moving i past its value): 1 taken, 0 not one of
// ours, -1 (message printed) a bad value.
int takeOption(int argc, char** argv, int& i);
bool requested();
void setHero(int hero);
// Its lines for --help.
const char* helpText();
// The range checks; false (message printed) stops the run with status 2.
bool validate();
// After the renderer is up, before the first frame.
void setUp();
void beforeFrame(long frame);
void afterFrame(long frame);
bool finished();
Outcome result();
// The demo on a saved profile makes its way as the campaign does: from the world map it is
// on, the campaign's play (the map's walk, the stages with their continue videos, tries and
// stages played again for levels, the inventory and the shop) until it is back on the map
// after a clear (UNTIL), or the map opens no stage left after the ending (DONE). The title
// is not visited. The demo then calls beforeFrame and afterFrame as the campaign's own run.
void playOnFromMap();
// The screen changes (called before its line is printed): a stage left is told first.
void screenChanging(int from, int to);
// The summary and the exit status: 0 the campaign done (or done up to the stage asked),
// 1 a stage lost, out of frames or no way on over the map, 3 a stage without data.
int finish(long frames);

} // namespace campaign
