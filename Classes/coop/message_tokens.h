// The co-op message text: tokens cut at single spaces, and the readers of their numbers.
// A peer's text is outside input, so the readers refuse what the game could not use.
#pragma once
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

// Token i of t read as above; false when it is missing or malformed.
bool tokenInt(const Tokens& t, size_t i, int* out);
bool tokenFloat(const Tokens& t, size_t i, float* out);
// A world coordinate: a map's width or height outside it at most.
bool tokenCoord(const Tokens& t, size_t i, int* out);
