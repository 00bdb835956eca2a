// Where a partner's commands enter a mirror: the state and position they carry are
// checked before the mirror takes them.
#pragma once

class Obj;

extern int sendFrame;
extern int sentX, sentY;

// The state a partner's player takes for a received state number: any state a
// behaviour runs, else its idle state (the walking mirror).
int acceptRemoteState(const Obj* mirror, int state);
// Takes a received position unless either value is not finite or lies outside the
// world's bounds; false when refused.
bool acceptRemotePosition(Obj* obj, float x, float y);
// Player objects with hit points left.
int getPlayerCountAlive();
