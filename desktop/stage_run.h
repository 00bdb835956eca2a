// `gloomkeep --stage N`: one stage played straight from a fresh profile. The run walks the
// title and hero select as a player would, enters the stage as the world map's start
// does, lets the stage bot play it (unless a script does) and ends by itself on the
// clear, the loss or the frame bound.
#pragma once
#include <string>

namespace stagerun {

bool owns(const std::string& flag);
// --stage, --level, --difficulty (the program reads --hero and hands it over). Returns 1 when the flag was one of these and
// its value read, 0 when the flag is not ours, -1 (message printed) on a bad value.
int takeOption(const std::string& flag, const char* value);
bool requested();
// The stage --stage named, and the first of its profile's options given ("" for none).
int requestedStage();
const std::string& profileOption();
void setHero(int hero);
// Its lines for --help.
std::string helpText();
// The range and catalogue checks, and that the stage's own options came with --stage;
// false (message printed) stops the run with status 2. `scripted`: a script plays the stage.
bool validate(bool scripted);
// A new folder for the fresh profile, removed when the program ends.
std::string freshDataFolder();
// Game steps a stage may take before a run counts it out of frames: the forest and the
// castle, which end in a long duel, and the lone boss arenas, won over many continues,
// take longer. Steps, not display frames: the easier difficulties run fewer steps a frame.
long stepBound(int stage);
// Those steps in display frames at the stage's step rate on that difficulty.
long frameBound(int stage, int difficulty);
// A frame bound for the run when none was given: the stage's on its difficulty.
long defaultFrames();
// After the library loaded and before the first frame: the fresh profile's hero, level
// and difficulty, written through the profile's own functions.
void setUpProfile();
// The bot plays unless a script drives the run.
void setBotPlays(bool on);
void beforeFrame(long frame);
void afterFrame(long frame);
bool finished();
// The closing lines and the exit status: 0 cleared (or a script's run over with the hero
// not lost), 1 lost or out of frames.
int finish(long frames);

} // namespace stagerun
