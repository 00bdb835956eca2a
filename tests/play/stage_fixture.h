// A booted game inside a stage: the stage step runs on display frames as the host
// drives them; the test lays out its own small stage after the build step.
#pragma once
#include "harness/game_harness.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>

class StageTest : public ::testing::Test {
protected:
    StageTest() = default;
    StageTest(int windowW, int windowH) : game(windowW, windowH) {}
    GameHarness game;
    void SetUp() override {
        game.boot();
        game.frames(2);
    }
    void TearDown() override {
        for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
        // The records are freed next: nothing may keep pointing at them.
        player = nullptr;
        dot = nullptr;
        releaseRemovedObjs();
        eng::AutoreleasePool::drain();
    }
    // A stage number the catalogue has no list for.
    static constexpr int kEmptyStage = 29;
    // Enters the stage and runs until its build step has made the player. The default
    // stage has no records of its own, so the test's layout is all there is.
    void enterStage(int stage = kEmptyStage) {
        currentStageID = stage;
        setState(SCREEN_GAME, layerGame);
        while (!player || actionFrame < 1) game.frame();
        ASSERT_TRUE(player && dot);
        // No NPC is near: the talk button is down, so the controls show.
        btnNPCTalk->setVisible(false);
        // The HUD waits for the stage title to run out; the tests use it at once.
        layerGameUI->setVisible(true);
        // A floor under the whole test stage.
        paintMap(0, 0, 20000, 200, CELL_SOLID);
    }
    // Runs display frames until n more game steps have passed.
    void steps(int n) {
        int end = frameCount + n;
        while (frameCount < end) game.frame();
    }
    // Walks the player toward x at up to 15 a step, as the held view allows.
    void walkTo(float x) {
        while (std::fabs(player->x - x) > 0.5f) {
            float d = x - player->x;
            player->x += std::fabs(d) < 15 ? d : (d > 0 ? 15.0f : -15.0f);
            steps(1);
        }
    }
    // Layout point (y from the top) of a point given with y upward.
    void touchDown(int id, float x, float yUp) { game.touchDownLayout(id, x, 740 - yUp); }
    void touchMove(int id, float x, float yUp) { game.touchMoveLayout(id, x, 740 - yUp); }
    void touchUp(int id, float x, float yUp) { game.touchUpLayout(id, x, 740 - yUp); }
    // Holds a finger on a node's centre.
    void press(int id, const eng::Node* node) {
        eng::Vec2 p = game.windowPointOf(node);
        host::touchDown(id, p.x, p.y);
    }
    void release(int id, const eng::Node* node) {
        eng::Vec2 p = game.windowPointOf(node);
        host::touchUp(id, p.x, p.y);
    }
};
