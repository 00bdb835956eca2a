// A bare world for the core tests: the layer tree, the shared table, a fixed system
// seed and the step clock, without booting the whole game.
#pragma once
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "harness/fresh_process.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include <gtest/gtest.h>
#include <algorithm>

class World : public ::testing::Test {
protected:
    void SetUp() override {
        startAsNewProcess();
        scene = eng::Layer::create();
        scene->retain();
        buildLayerTree(scene);
        fillRndList();
        myPlayerID = "0";
        eng::sysSrand(7);
        frameCount = 1;
        eng::clearLog();
    }
    void TearDown() override {
        for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
        releaseRemovedObjs();
        // The fixtures' own bars, made with a retain.
        safeRelease(imgBossBar[0]);
        safeRelease(imgBossBar[1]);
        scene->release();
        eng::AutoreleasePool::drain();
        // The layers went with the scene; the grid and the clocks are put back too.
        resetGameGlobals();
    }
    // One game step of the world clock.
    void step(int n = 1) { frameCount += n; }
    void showBossBar(int arenaX, int arenaWidth) {
        if (!imgBossBar[0]) {
            imgBossBar[0] = eng::Sprite::create();
            imgBossBar[0]->retain();
        }
        imgBossBar[0]->setVisible(true);
        currentBossBorder = 0;
        bossBorder[0].x = arenaX;
        bossBorder[0].width = arenaWidth;
    }
    Obj* enemy(const std::string& id, int x = 300, int y = 200, int kind = 1001) {
        Obj* o = spawnObj("char1walk0.png", x, y, kind, 0, id);
        o->side = true;
        o->hp = o->maxHp = 50;
        return o;
    }
    static int logCount(const std::string& needle) {
        const auto& lines = eng::logLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }
    eng::Layer* scene = nullptr;
};
