// A booted game on a fresh profile, driven by taps held long enough for a game step to
// see them (a display frame runs 0.7 steps, so one frame may run none).
#pragma once
#include "play/stage_fixture.h"
#include "core/frame.h"
#include "coop/coop.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/jni/host_methods.h"
#include <gtest/gtest.h>
#include <json/json.h>

// Boots like the stage tests, and releases what a stage entered from a screen made.
struct Screens : StageTest {
    void tap(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        eng::Vec2 p = game.windowPointOf(node);
        host::touchDown(7, p.x, p.y);
        game.frames(3);
        host::touchUp(7, p.x, p.y);
        game.frames(1);
    }
    void tapAt(float layoutX, float layoutY) {
        game.touchDownLayout(7, layoutX, layoutY);
        game.frames(3);
        game.touchUpLayout(7, layoutX, layoutY);
        game.frames(1);
    }
    // Runs display frames until the current screen has run `step` steps.
    void untilStep(int step) {
        for (int guard = 0; frameCount - startStateFrame < step && guard < 100000; ++guard) game.frame();
    }
    static std::string storedRecordText() {
        return UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey());
    }
    static Json::Value storedRecord() {
        Json::Value v;
        Json::Reader().parse(storedRecordText(), v);
        return v;
    }
    static size_t hostCalls(const std::string& method, const std::string& arg) {
        size_t n = 0;
        for (const auto& c : jni::HostMethods::getInstance()->calls())
            n += c.method == method && !c.args.empty() && c.args[0] == arg;
        return n;
    }
    static void clearStage(int stage) { unlockByte(stage) = 1; }
};
