// What a stage run sums up while the bot plays: the enemies that came and fell, the hero's
// hp lost and the continues taken; and the enemies still standing, for a run that ends
// short of the clear.
#pragma once
#include <set>
#include <string>

struct Obj;

namespace stagerun {

struct StageTally {
    // `continues`: those taken, not the downs: the last down of a lost run has none to take.
    int released = 0, defeated = 0, continues = 0, downs = 0;
    float hpLost = 0;
    // Reads the stage after a frame; prints the fall of a boss.
    void count();
    void reset() { *this = StageTally(); }

private:
    std::set<std::string> seen, dead;
    float lastHp = -1;
    int lastContinues = -1;
    bool wasDown = false;
};

// "N: id@x,y ..." for the enemies alive (at most 12 named).
std::string foesAlive();
// "x,y" of a hero, or "nowhere".
std::string placeOf(const Obj* hero);

} // namespace stagerun
