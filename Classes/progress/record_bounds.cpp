// The ranges of the numbers a load takes in. A stored or downloaded record is outside
// input: each number that later meets a float-to-int conversion, an index or a sum is
// held here to a range the game itself can produce. A change to a stored value is logged;
// a value the load found no entry for takes the range's end silently, as a missing entry
// is no fault (a fresh profile has none).
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/stats.h"
#include "core/frame.h"
#include "core/grid.h"
#include "engine/log.h"

#include <algorithm>
#include <cmath>

namespace {
// Counters far past anything a player earns, with room left for the sums made on them.
constexpr int kCountLimit = 1000000000;
// Highest stage number the co-op unlock can name (the peer-only rooms end at 34).
constexpr int kTopStageID = 34;

// Values outside a load (no test given) count as stored.
struct Bounds {
    const StoredEntry* stored;

    bool wasStored(const std::string& name) const { return !stored || (*stored)(name); }

    void real(const std::string& name, float& v, float lo, float hi, float fallback) const {
        float was = v;
        v = std::isnan(v) ? fallback : std::clamp(v, lo, hi);
        if (!(was == v) && wasStored(name))
            eng::log("loaded %s %g is out of range, %g used", name.c_str(), double(was), double(v));
    }

    void whole(const std::string& name, int& v, int lo, int hi) const {
        int was = v;
        v = std::clamp(v, lo, hi);
        if (was != v && wasStored(name)) eng::log("loaded %s %d is out of range, %d used", name.c_str(), was, v);
    }

    void heroes() const;
};

void Bounds::heroes() const {
    for (int h = 1; h <= kHeroCount; ++h) {
        whole(memberName("charLevel%d", h), charLevel[h], 1, kTopLevel);
        // Far beyond any threshold, and small enough to stay exact as an int.
        real(memberName("charXp%d", h), charXP[h], 0.0f, 1.0e9f, 0.0f);
        whole(memberName("charAccumilatedXP%d", h), charAccumilatedXP[h], 0, kCountLimit);
        // No stat takes more than the ten points its bar shows.
        for (int s = 0; s < 4; ++s) whole(memberName("addStat%d_%d", h, s), addStat[h * 10 + s], 0, 10);
        for (int d = 1; d <= 3; ++d) {
            // The world map lies inside the largest world; a point past it is no place.
            real(memberName("mapPlayerX%d_%d", d, h), mapPlayerX[d * 8 + h], -float(MAP_WIDTH), float(MAP_WIDTH),
                 300.0f);
            real(memberName("mapPlayerY%d_%d", d, h), mapPlayerY[d * 8 + h], -float(MAP_HEIGHT), float(MAP_HEIGHT),
                 370.0f);
        }
    }
}
} // namespace

void clampHeroProgress() { Bounds{nullptr}.heroes(); }

void boundLoadedProgress(const StoredEntry& stored) {
    const Bounds b{&stored};
    // The settings screen's joystick slider runs from 1 to 5.
    b.real("dragRatioSaved", dragRatioSaved, 1.0f, 5.0f, 3.0f);
    // Nothing in the game raises the coin multiplier past a few tenths over 1.
    b.real("coinRatio", coinRatio, 1.0f, 10.0f, 1.0f);
    // The settings screen's button sizes: 1.0, 0.8 and 0.6.
    b.real("btnScale", btnScale, 0.6f, 1.0f, 1.0f);
    // Only the sign is used; a far value would not survive the settings screen's flip.
    if (btnScaleX != 1 && btnScaleX != -1) {
        int was = btnScaleX;
        btnScaleX = btnScaleX < 0 ? -1 : 1;
        if (b.wasStored("btnScaleX")) eng::log("loaded btnScaleX %d is out of range, %d used", was, btnScaleX);
    }
    b.whole("myCoin", myCoin, 0, kCoinLimit);
    b.whole("myContinue", myContinue, 0, kCountLimit);
    b.whole("playCount", playCount, 0, kCountLimit);
    b.whole("gameTimeInt", gameTimeInt, 0, kCountLimit);
    for (int d = 1; d <= 3; ++d) b.whole(memberName("unlockedStageCOOP%d", d), unlockedStageCOOP[d], 0, kTopStageID);
    b.heroes();
}
