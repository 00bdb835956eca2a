// What the run's report lines count, and how they say it.
#pragma once
#include <string>

namespace report {

// The game's step counter as the first display frame begins: the game's own start steps it
// before any frame runs, and a report counts the steps of the run's frames alone.
inline int stepsBeforeFrames = 0;

// "1 game step", "3 game steps": the noun in the plural unless the count is one.
inline std::string counted(long n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

} // namespace report
