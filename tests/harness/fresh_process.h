// A test's game state as a new process has it. The game's start-up takes much of its
// state as it finds it, and the tests of one process share it: a fixture that boots a
// game, or builds a bare world, first ends what an earlier test left running.
#pragma once

// Ends a game still running from an earlier test, as the process would end, and puts the
// process-wide game state back to its start values.
void startAsNewProcess();
// The start values alone (the layer pointers included), for a fixture's teardown.
void resetGameGlobals();
// Every plain global of the game (numbers, flags, texts, pointers) back to its start value.
void resetGameScalars();

#include <string>
// The engine reads pictures from another folder for the scope; the game's own come back after.
struct ScopedResourceRoot {
    explicit ScopedResourceRoot(const std::string& dir);
    ~ScopedResourceRoot();
    std::string saved;
};
