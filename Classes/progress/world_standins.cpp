// Stand-ins for the progress calls the world model makes, until the progress code
// defines them.
#include "progress/progress.h"
#include "core/obj.h"
#include "engine/log.h"

void addXP(int amount) { eng::log("addXP %d", amount); }

// The real one also returns the luck-based chance; the draw is kept so the count of
// system draws matches.
int getCriticalChance() {
    rnd(100);
    return 0;
}
