// A behaviour world for enemies and bosses that read the camera and the stage: a clean
// grid (restored afterwards with every global it sets), a 1100 x 740 view at the
// origin, and helpers that steer the shared random draws.
//
//   o->rndCursor = cursorFor({60, -10});  // first roll below 60, second 10 or above
#pragma once
#include "behaviour_world.h"
#include "coop/coop.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "stages/stage_state.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <algorithm>
#include <vector>

// The k-th (from 0) draw rndObj(o, x) would give from this cursor.
inline int drawFrom(int cursor, int k, int x) {
    Obj probe;
    probe.rndCursor = cursor;
    int v = 0;
    for (int i = 0; i <= k; ++i) v = rndObj(&probe, x);
    return v;
}

// A cursor whose next rolls of 100 match: n > 0 asks for a roll below n, n < 0 for a
// roll of -n or above. Fails the test when the table holds no such run.
inline int cursorFor(std::initializer_list<int> rolls) {
    for (int c = 0; c < 100; ++c) {
        bool ok = true;
        int k = 0;
        for (int n : rolls) {
            int v = drawFrom(c, k++, 100);
            if ((n > 0 && v >= n) || (n < 0 && v < -n)) ok = false;
        }
        if (ok) return c;
    }
    ADD_FAILURE() << "no run of draws in the shared table fits";
    return 0;
}

// The live objects of a kind, in spawn order.
inline std::vector<Obj*> objectsOfKind(int kind) {
    std::vector<Obj*> found;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->kind == kind && o->sprite) found.push_back(o);
    });
    return found;
}

class HazardWorld : public BehaviourWorld {
protected:
    void SetUp() override {
        grid.assign(colMap, colMap + MAP_COLS * MAP_ROWS);
        eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
        saved = {cameraX,     cameraY,        cameraWidth,   cameraHeight, cameraMidX, cameraMidY,
                 screenShakeY, bossHPRatio,   currentStageID, stopBetFrame, stageClearFrame,
                 currentBossBorder, isMultiPlayer, isBossVBoss};
        BehaviourWorld::SetUp();
        cameraX = 0, cameraY = 0, cameraWidth = 1100, cameraHeight = 740, cameraMidX = 550, cameraMidY = 370;
        currentStageID = 2;
        isMultiPlayer = false;
        isBossVBoss = false;
        stopBetFrame = 0;
        stageClearFrame = 0;
        bossHPRatio = 1;
    }
    void TearDown() override {
        BehaviourWorld::TearDown();
        cameraX = saved.cx, cameraY = saved.cy, cameraWidth = saved.cw, cameraHeight = saved.ch;
        cameraMidX = saved.midX, cameraMidY = saved.midY;
        screenShakeY = saved.shake;
        bossHPRatio = saved.hpRatio;
        currentStageID = saved.stage;
        stopBetFrame = saved.stopBet;
        stageClearFrame = saved.clear;
        currentBossBorder = saved.border;
        isMultiPlayer = saved.multi;
        isBossVBoss = saved.bvb;
        std::copy(grid.begin(), grid.end(), colMap);
    }

private:
    struct Saved {
        float cx, cy, cw, ch, midX, midY, shake, hpRatio;
        int stage, stopBet, clear, border;
        bool multi, bvb;
    } saved{};
    std::vector<MapCell> grid;
};
