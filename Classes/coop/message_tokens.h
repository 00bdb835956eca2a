// The co-op message text: tokens cut at single spaces, and the readers of their numbers.
// A peer's text is outside input, so the readers refuse what the game could not use.
#pragma once
#include "core/grid.h"
#include <string>
#include <vector>

using Tokens = std::vector<std::string>;

// Cut at every delimiter; two in a row keep an empty token between them, a trailing one
// adds none, and the empty text gives no tokens.
Tokens split(std::string text, char delimiter);

// A decimal integer ("%d"), or the integer part of a "%f" number; false for anything
// else, and for values outside int.
bool parseInt(const std::string& s, int* out);
// A finite number that stays finite as a float; the whole token must be the number.
bool parseFloat(const std::string& s, float* out);

// What a peer may say of a number; a message with any value outside is dropped.
// Coordinates reach a map's width beyond the map at most, either way; the object pass
// keeps every object in that range.
constexpr int kWorldMin = -MAP_WIDTH, kWorldMax = 2 * MAP_WIDTH;
constexpr int kMaxHealth = 10000000;   // health and maximum health, either sign for health
// Velocities, knock-back and a step's motion. The game's own reach the world's span: a
// dead player's ghost is carried along with a camera that jumps across the stage.
constexpr int kMaxSpeed = kWorldMax - kWorldMin;
constexpr float kMaxAngle = 100000.0f; // radians; stays inside int once turned to degrees
constexpr int kMaxObjState = 9999;     // every object state number is below this
// A state's clock: a whole day of steps, far more than a stage holds, and never negative.
constexpr int kMaxStateTime = 60 * 60 * 60 * 24;

// Token i of t within [lo, hi]; false when it is missing, malformed or outside.
bool tokenInt(const Tokens& t, size_t i, int lo, int hi, int* out);
bool tokenFloat(const Tokens& t, size_t i, float lo, float hi, float* out);
// A world coordinate, as an integer or as a float.
bool tokenCoord(const Tokens& t, size_t i, int* out);
bool tokenCoord(const Tokens& t, size_t i, float* out);

// A player id as peers write it: the decimal actor number of a room member, in its one
// canonical form (no sign, no leading zero), within int.
bool isPlayerIDToken(const std::string& s);
// An id this peer gave its own copy of an object ("i" and digits, from getNextID):
// every peer runs its own copy from the shared draws, so no message may name one.
bool isLocalObjectID(const std::string& id);
