// The ranges of the numbers a load takes in. A stored or downloaded record is outside
// input: each number that later meets a float-to-int conversion, an index or a sum is
// held here to a range the game itself can produce, and every change is logged.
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

void boundFloat(const std::string& name, float& v, float lo, float hi, float fallback) {
    float was = v;
    v = std::isnan(v) ? fallback : std::clamp(v, lo, hi);
    if (!(was == v)) eng::log("loaded %s %g is out of range, %g used", name.c_str(), double(was), double(v));
}

void boundInt(const std::string& name, int& v, int lo, int hi) {
    int was = v;
    v = std::clamp(v, lo, hi);
    if (was != v) eng::log("loaded %s %d is out of range, %d used", name.c_str(), was, v);
}
} // namespace

void clampHeroProgress() {
    for (int h = 1; h <= kHeroCount; ++h) {
        boundInt(memberName("charLevel%d", h), charLevel[h], 1, kTopLevel);
        // Far beyond any threshold, and small enough to stay exact as an int.
        boundFloat(memberName("charXp%d", h), charXP[h], 0.0f, 1.0e9f, 0.0f);
        boundInt(memberName("charAccumilatedXP%d", h), charAccumilatedXP[h], 0, kCountLimit);
        // No stat takes more than the ten points its bar shows.
        for (int s = 0; s < 4; ++s) boundInt(memberName("addStat%d_%d", h, s), addStat[h * 10 + s], 0, 10);
        for (int d = 1; d <= 3; ++d) {
            // The world map lies inside the largest world; a point past it is no place.
            boundFloat(memberName("mapPlayerX%d_%d", d, h), mapPlayerX[d * 8 + h], -float(MAP_WIDTH),
                       float(MAP_WIDTH), 300.0f);
            boundFloat(memberName("mapPlayerY%d_%d", d, h), mapPlayerY[d * 8 + h], -float(MAP_HEIGHT),
                       float(MAP_HEIGHT), 370.0f);
        }
    }
}

void boundLoadedProgress() {
    // The settings screen's joystick slider runs from 1 to 5.
    boundFloat("dragRatioSaved", dragRatioSaved, 1.0f, 5.0f, 3.0f);
    // Nothing in the game raises the coin multiplier past a few tenths over 1.
    boundFloat("coinRatio", coinRatio, 1.0f, 10.0f, 1.0f);
    // The settings screen's button sizes: 1.0, 0.8 and 0.6.
    boundFloat("btnScale", btnScale, 0.6f, 1.0f, 1.0f);
    // Only the sign is used; a far value would not survive the settings screen's flip.
    if (btnScaleX != 1 && btnScaleX != -1) {
        int was = btnScaleX;
        btnScaleX = btnScaleX < 0 ? -1 : 1;
        eng::log("loaded btnScaleX %d is out of range, %d used", was, btnScaleX);
    }
    boundInt("myCoin", myCoin, 0, kCoinLimit);
    boundInt("myContinue", myContinue, 0, kCountLimit);
    boundInt("playCount", playCount, 0, kCountLimit);
    boundInt("gameTimeInt", gameTimeInt, 0, kCountLimit);
    for (int d = 1; d <= 3; ++d)
        boundInt(memberName("unlockedStageCOOP%d", d), unlockedStageCOOP[d], 0, kTopStageID);
    clampHeroProgress();
}
