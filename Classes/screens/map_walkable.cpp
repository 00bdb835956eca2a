// The world map's walkable grid: painted afresh on every visit from a fixed list of
// walls and areas, then opened or closed by the current hero's progress on the current
// difficulty (gates, landing, owl, ending, boss-versus-boss), with the stage-15 rule.
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <algorithm>

// Indexed by stage id. Just the stages listed in kTicks and kGates get a picture; other entries
// stay null, which is why setupWorldMapGrid tests each one.
eng::Sprite* imgTick[kStageTextCount];
eng::Sprite* imgGate[kStageTextCount];
// The stage whose opening is still to be shown: its gate stays visible although the stage counts
// as cleared. Nothing in the grid setup resets it.
int unlockedStageID;

// The clamps here and in curHeroID keep the index sums below within their rows even when the
// globals hold 0 or another value out of range.
int curDifficulty() { return std::clamp(difficulty, 1, 3); }
int curHeroID() { return std::clamp(myCharID, 1, kHeroCount); }
// Eight slots per difficulty: difficulty 2 with hero 3 gives 19. Both numbers start at 1, so the
// lowest slot used is 9.
int heroMapSlot() { return curDifficulty() * 8 + curHeroID(); }

// Each hero has 111 bytes and each difficulty 888, which is 8 x 111. Difficulty 2, hero 3, stage
// 15 is 1776 + 333 + 15 = 2124. The result is a reference, so assigning to it changes the stored
// progress. A stage outside 0 to 110 lands on the nearest end's byte.
unsigned char& unlockByte(int stage) {
    return isUnlocked[curDifficulty() * 888 + curHeroID() * 111 + std::clamp(stage, 0, 110)];
}

// Just the value 1 counts as cleared; any other non-zero value does not.
bool isStageCleared(int stage) { return unlockByte(stage) == 1; }

namespace {
// x, y, w, h, kind, in painting order: later records overwrite earlier ones.
const int kMapPaint[135][5] = {
    {2000, 1100, 80, 20, 1303}, {1700, 560, 160, 120, 1206}, {1980, 380, 260, 60, 1208}, {1300, 780, 160, 120, 1207},
    {200, 200, 500, 140, 3}, {280, 500, 800, 20, 3},
    {180, 300, 20, 160, 3}, {500, 460, 80, 40, 3}, {620, 400, 160, 60, 3}, {520, 300, 200, 80, 3},
    {420, 340, 100, 20, 3}, {1060, 380, 100, 120, 3},
    {1160, 320, 20, 80, 3}, {1040, 240, 120, 100, 3}, {780, 140, 100, 80, 3}, {880, 200, 160, 60, 3},
    {600, 140, 180, 20, 3}, {520, 160, 120, 40, 3},
    {200, 380, 100, 120, 3}, {640, 160, 140, 40, 1203}, {960, 340, 180, 40, 1204}, {200, 340, 160, 40, 1201},
    {580, 460, 200, 40, 1202}, {600, 380, 140, 60, 3},
    {1420, 360, 40, 420, 3}, {1460, 360, 720, 20, 3}, {1560, 380, 120, 20, 3}, {1580, 400, 80, 20, 3},
    {1760, 380, 60, 60, 3}, {1880, 460, 80, 60, 3},
    {1820, 380, 160, 80, 3}, {1460, 420, 60, 220, 3}, {1460, 800, 220, 140, 3}, {1520, 760, 200, 100, 3},
    {1280, 760, 140, 20, 3}, {1680, 580, 60, 160, 3},
    {1740, 640, 40, 80, 3}, {1140, 340, 20, 40, 1301}, {1460, 380, 20, 40, 1302}, {1800, 520, 60, 80, 3},
    {1740, 600, 20, 40, 3}, {1800, 620, 120, 100, 3},
    {1820, 880, 120, 80, 3}, {1940, 940, 140, 80, 3}, {1880, 960, 60, 20, 3}, {1780, 760, 160, 120, 3},
    {1940, 800, 220, 60, 3}, {2020, 740, 140, 60, 1210},
    {2000, 500, 120, 80, 3}, {2240, 560, 120, 80, 3}, {2120, 500, 240, 60, 3}, {2240, 440, 60, 60, 3},
    {2220, 380, 60, 60, 3}, {2180, 360, 60, 60, 3},
    {2060, 380, 120, 20, 3}, {1740, 1000, 100, 60, 3}, {1340, 1180, 440, 60, 3}, {1240, 840, 100, 360, 3},
    {1280, 780, 20, 60, 3}, {1340, 900, 100, 60, 3},
    {1400, 880, 40, 20, 3}, {1440, 860, 20, 100, 3}, {1780, 1160, 100, 60, 3}, {1860, 1100, 140, 60, 3},
    {2080, 1060, 180, 60, 3}, {2240, 1020, 140, 40, 3},
    {2000, 1120, 100, 60, 3}, {2080, 940, 120, 20, 3}, {2140, 960, 220, 20, 3}, {2300, 980, 80, 40, 3},
    {1340, 960, 400, 220, 1209}, {2120, 780, 40, 20, 3},
    {2120, 440, 120, 60, 1208}, {1620, 560, 100, 80, 3}, {3020, 560, 160, 100, 1216}, {2700, 300, 180, 100, 1212},
    {2780, 600, 80, 120, 1215}, {2620, 160, 260, 20, 3},
    {2640, 240, 20, 60, 3}, {2660, 260, 20, 120, 3}, {2680, 300, 20, 100, 3}, {2700, 340, 80, 60, 3},
    {2780, 360, 20, 40, 3}, {2640, 400, 220, 80, 3},
    {2760, 180, 120, 120, 3}, {2880, 260, 380, 120, 3}, {2900, 380, 260, 20, 3}, {2920, 400, 140, 20, 3},
    {2960, 420, 100, 20, 3}, {3260, 180, 220, 120, 3},
    {3480, 140, 60, 100, 3}, {3600, 200, 160, 140, 3}, {3660, 140, 60, 60, 3}, {3540, 140, 120, 20, 3},
    {3660, 340, 100, 20, 3}, {3760, 300, 120, 120, 3},
    {3840, 420, 120, 140, 3}, {3900, 560, 100, 80, 3}, {3960, 640, 40, 80, 3}, {3820, 720, 160, 160, 3},
    {3380, 780, 280, 40, 3}, {3220, 440, 160, 380, 3},
    {3380, 420, 280, 240, 3}, {3420, 660, 180, 20, 3}, {2560, 440, 80, 180, 3}, {2400, 660, 40, 240, 3},
    {2160, 640, 200, 180, 3}, {2440, 620, 140, 60, 3},
    {2440, 860, 220, 40, 3}, {2660, 800, 240, 80, 3}, {2860, 600, 120, 200, 3}, {2680, 600, 100, 120, 3},
    {2780, 640, 40, 100, 3}, {2820, 680, 20, 60, 3},
    {2980, 620, 60, 120, 3}, {3040, 660, 180, 40, 3}, {3040, 620, 180, 40, 3}, {3660, 740, 100, 140, 3},
    {2980, 440, 60, 20, 3}, {3440, 300, 160, 120, 1213},
    {3540, 160, 120, 40, 1308}, {3380, 680, 280, 100, 1309}, {2440, 740, 220, 120, 1217}, {3880, 700, 80, 20, 1214},
    {1920, 1040, 160, 60, 1211}, {2820, 760, 40, 40, 1305},
    {2620, 180, 80, 20, 1304}, {2620, 220, 20, 60, 3}, {2600, 160, 20, 80, 3}, {3740, 880, 100, 20, 3},
    {3680, 660, 100, 80, 1306}, {360, 440, 40, 60, 3},
    {860, 320, 60, 80, 3}, {1680, 400, 80, 40, 1307}, {1680, 380, 80, 20, 1220},
};

struct TickPlace { int stage; float x, y; };
const TickPlace kTicks[12] = {
    {1, 230, 460}, {2, 680, 560}, {3, 610, 270}, {5, 1110, 420}, {7, 1280, 910}, {8, 2200, 430},
    {9, 1650, 1100}, {10, 2140, 850}, {11, 1980, 1150}, {12, 2720, 440}, {13, 3560, 480}, {14, 3920, 830},
};

// Gate 2 stands unmirrored; the other three are mirrored about their right edge.
struct GatePlace { int stage; float x, y; bool mirrored; };
const GatePlace kGates[4] = {
    {2, 780, 440, false}, {15, 2000, 1080, true}, {12, 2840, 380, true}, {13, 3880, 680, true},
};

// Moves the hero of the current slot alone; other heroes and difficulties keep their places on the
// map.
void placeHero(float x, float y) {
    mapPlayerX[heroMapSlot()] = x;
    mapPlayerY[heroMapSlot()] = y;
}
} // namespace

// Run this and buildMapGates after the layer tree exists and before setupWorldMapGrid, which can
// only update pictures that are already there.
void buildMapTicks() {
    for (const TickPlace& t : kTicks)
        imgTick[t.stage] = loadImg(layerWorldMapMain, "worldmaptick.png", t.x, t.y, eng::Vec2(0.5f, 0.5f));
}

void buildMapGates() {
    for (const GatePlace& g : kGates) {
        // Anchored at its right edge and flipped by the -1 scale, a mirrored gate extends to the
        // right of x, just as an unmirrored one does from its left edge.
        eng::Sprite* s = loadImg(layerWorldMapMain, "worldmaplock.png", g.x, g.y, eng::Vec2(g.mirrored ? 1.0f : 0.0f, 0));
        if (s && g.mirrored) s->setScaleX(-1);
        imgGate[g.stage] = s;
    }
}

// The order matters, because later paint overwrites earlier paint: wipe, fixed list, gates, then
// single areas by progress. The difficulty, hero and progress have to be current before the call.
void setupWorldMapGrid() {
    eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
    for (const auto& r : kMapPaint) paintMap(r[0], r[1], r[2], r[3], r[4], 0);

    // Stage 15 opens once 7, 8, 9 and 10 are cleared. Setting its byte here makes the rule fire
    // once per hero and difficulty, so later visits do not move the hero again. It comes before
    // the gates and areas below because they read that byte.
    if (!isStageCleared(15) && isStageCleared(7) && isStageCleared(8) && isStageCleared(9) && isStageCleared(10)) {
        unlockedStageID = 15;
        unlockByte(15) = 1;
        placeHero(1980, 1030);
    }
    if (unlockedStageID == 13) placeHero(3790, 640);

    for (int s = 1; s < kStageTextCount; ++s) {
        bool cleared = isStageCleared(s);
        if (imgTick[s]) {
            imgTick[s]->setScale(0.6f);
            // The handle is taken back from the call's return value; keep that assignment so
            // imgTick refers to the sprite the call hands over.
            imgTick[s] = setTextureFull2(imgTick[s], cleared ? "worldmaptick.png" : "worldmapexclaimation.png");
            setZ(imgTick[s], 30);
        }
        if (eng::Sprite* g = imgGate[s]) {
            g->setVisible(true);
            // Three outcomes: a cleared stage loses its gate, a cleared stage equal to
            // unlockedStageID keeps the picture but gets no wall, and an uncleared one has both.
            if (cleared && s != unlockedStageID) g->setVisible(false);
            // The wall starts 20 left of the gate: a gate node at (2840, 380) blocks x 2820 to
            // 2920 and y 380 to 440.
            if (!cleared && g->isVisible())
                paintMap(int(g->getPositionX() - 20), int(g->getPositionY()), 100, 60, CELL_SOLID, 0);
        }
    }

    // Covers the area that the fixed list painted as kind 1306 until stage 14 is cleared.
    if (!isStageCleared(14)) paintMap(3680, 660, 100, 80, CELL_SOLID);
    // A wall strip that ends at x 1140, exactly where the kind 1301 area begins.
    if (!isStageCleared(5)) paintMap(1120, 340, 20, 40, CELL_SOLID);
    // Wipes the kind 1211 area instead of walling it, so the ground stays open but carries no kind
    // until stage 15 is cleared.
    if (!isStageCleared(15)) paintMap(1920, 1040, 160, 60, CELL_EMPTY);
    // Between clearing 15 and clearing 11 the kind 1303 area is solid; before and after that it
    // keeps its kind.
    if (isStageCleared(15) && !isStageCleared(11)) paintMap(2000, 1100, 80, 20, CELL_SOLID);
    // With the flag set, the kind 1307 area and the 20 points beyond it are emptied and the kind
    // 1220 strip stays; without it, that strip becomes a wall.
    if (hasBossVBoss) paintMap(1680, 400, 80, 60, CELL_EMPTY);
    else paintMap(1680, 380, 80, 20, CELL_SOLID);
}
