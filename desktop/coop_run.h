// A co-op run of the desktop program: the bot takes the online road from the title,
// meets the others in a room of a relay and plays the stage with them.
#pragma once

namespace coop_run {

// Takes a co-op option at argv[i] (moving i past its value): 1 taken, 0 not a co-op
// option, -1 (message printed) a co-op option with a bad value.
int takeOption(int argc, char** argv, int& i);
// The options that need --relay or --room came with them; false (message printed) stops
// the run with status 2.
bool validate();
// The stage the room opens on (--stage with --room).
void setStage(int stage);
// That stage is one the lobby opens a room on for the loaded profile; false (message
// printed) stops the run with status 2.
bool stageOffered();
// The options asked for a co-op run.
bool active();
// A relay was given: every region is the relay and frames are paced, for a bot's run or
// a scripted one (a script drives the lobby with its own touches).
bool relayGiven();
// The relay set on the first frame, then the bot's step when active().
void beforeFrame(long frame);
// Waits out the rest of the frame's share of wall time, so peers play at one pace.
void afterFrame(long frame);
// The run is over; its exit status.
bool finished(int* status);
// The exit status once the frames are over; a run not over by then is out of frames, and
// says where it stood.
int finish(long frames);
// The display frames a run takes at most when --frames gives none: the way into a room
// and the longest stage's bound on difficulty 1, where a stage takes the most frames.
long defaultFrames();
// The co-op options for the usage line, and their lines for --help.
const char* usageText();
const char* helpText();

} // namespace coop_run
