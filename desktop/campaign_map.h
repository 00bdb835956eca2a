// The campaign's walk over the world map, by a dragging finger as a player steers: it finds
// a way along the map's roads to an area (over the boat landings and the owl's perches,
// which carry the hero on), walks it, and waits out the rides.
#pragma once
#include <functional>
#include <vector>

namespace campaignmap {

// The area kind that offers the stage now, or 0 (the pier's area gives stage 4 until the
// cave is cleared and stage 5 afterwards).
int areaOf(int stage);
// The first stage, in the order the map opens them, that is not done and whose area the
// hero can get to; 0 when there is none.
int nextStage(const std::function<bool(int stage)>& done);
// Every stage in that order.
const std::vector<int>& stageOrder();

// A new visit of the map: the finger is lifted and the walk planned afresh.
void begin();
// Whether the hero can get to a cell of that area kind from where it stands.
bool reachable(int areaKind);
enum Walk { ARRIVED, WALKING, NO_WAY };
// The touches of this frame toward the area; ARRIVED while the hero stands in it.
Walk walkTo(long frame, int areaKind);
// The finger off the screen.
void letGo();

} // namespace campaignmap
