// Start-up from the renderer initialisation, and the background and foreground hooks.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "coop/coop.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "sdk/adkit/adkit.h"
#include "sdk/jni/host_methods.h"
#include <gtest/gtest.h>

// The second half boots the same process again, so the test covers both the first start and a
// repeated renderer initialisation.
TEST(Startup, RendererInitialisationBootsIntoTheTitle) {
    GameHarness game;
    game.boot();

    // The recorded host calls are read in order. The ASSERT on emptiness has to come first,
    // because front() on an empty list is undefined.
    const auto& calls = jni::HostMethods::getInstance()->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().method, "flurryLogEvent");
    ASSERT_EQ(calls.front().args.size(), 1u);
    EXPECT_EQ(calls.front().args[0], "Start Game");

    std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(paths, (std::vector<std::string>{"gloomkeepgameres", "gloomkeepres"}));
    EXPECT_NE(ZorvaComm::getInstance(), nullptr);
    EXPECT_DOUBLE_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(eng::logContains("TapjoyIntegration INIT"));

    const auto& kit = adkit::Kit::getInstance()->calls();
    // With at least three calls, the last one is a different entry from the two checked by index,
    // so "startSession" really follows both.
    ASSERT_GE(kit.size(), 3u);
    EXPECT_EQ(kit[0], "setJavaVM");
    // rfind with position 0 can match only at the very start, which makes this a prefix test:
    // whatever follows "connect" in the recorded call is left open.
    EXPECT_EQ(kit[1].rfind("connect", 0), 0u);
    EXPECT_EQ(kit.back(), "startSession") << "the session starts after init";

    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_NE(HelloWorld::m_instance, nullptr);
    EXPECT_EQ(HelloWorld::m_instance->getParent(), running);
    EXPECT_EQ(myPlayerID, "0");
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(game.screensEntered(), std::vector<int>{SCREEN_TITLE});

    // A GL context re-creation changes nothing.
    game.frames(5);
    // These values are taken before the second boot. Equal pointers afterwards mean that neither
    // the application nor the scene was built anew, and an equal frameCount means that booting
    // runs no game step itself.
    eng::Application* app = eng::Application::getInstance();
    int steps = frameCount;
    size_t hostCalls = jni::HostMethods::getInstance()->count("flurryLogEvent");
    game.boot();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), running);
    EXPECT_EQ(eng::Application::getInstance(), app);
    EXPECT_EQ(frameCount, steps);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(jni::HostMethods::getInstance()->count("flurryLogEvent"), hostCalls);
}

TEST(Startup, ZeroSizedWindowIsRefused) {
    // One zero dimension is enough for the refusal, and no scene may be running afterwards.
    GameHarness game(0, 740);
    game.boot();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(eng::logContains("renderer init refused"));
}

TEST(Startup, BackgroundStopsTheLoopAndForegroundHonoursTheSettings) {
    struct Case { bool music, sound; };
    // All four combinations run in one game. Each round ends in the foreground with the loop
    // running, which is the state the next round starts from.
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    GameHarness game;
    game.boot();
    game.frames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        eng::UserDefault::getInstance()->setBoolForKey("isMusicOn", c.music);
        eng::UserDefault::getInstance()->setBoolForKey("isSoundOn", c.sound);
        eng::AudioEngine* audio = eng::AudioEngine::getInstance();
        // The counts below are exact, so calls from the previous round must be dropped first.
        audio->clearCalls();

        game.answers();
        host::background();
        EXPECT_EQ(audio->count("pauseMusic"), 1u);
        EXPECT_EQ(audio->count("pauseEffects"), 1u);
        EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
        EXPECT_FALSE(adkit::Kit::getInstance()->isSessionOn());
        EXPECT_TRUE(eng::logContains("enterBackground"));
        // Taken once the loop has stopped, this count serves twice: ten frames must not move it in
        // the background, and ten more must pass it after the return.
        int steps = frameCount;
        game.frames(10);
        EXPECT_EQ(frameCount, steps) << "no frame runs in the background";

        host::foreground();
        EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
        // Pausing happens whatever the settings are, but resuming depends on them. With music off
        // and sound on, both are paused once, then resumeMusic counts 0 and resumeEffects 1.
        EXPECT_EQ(audio->count("resumeMusic"), c.music ? 1u : 0u);
        EXPECT_EQ(audio->count("resumeEffects"), c.sound ? 1u : 0u);
        EXPECT_TRUE(adkit::Kit::getInstance()->isSessionOn());
        EXPECT_TRUE(ZorvaComm::getInstance()->isReadyToSend());
        game.frames(10);
        EXPECT_GT(frameCount, steps);
    }
}
