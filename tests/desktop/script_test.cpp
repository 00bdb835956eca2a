// The script player: events in frame order, taps held like a finger, no quadratic work.
#include "desktop/host/host.h"
#include "desktop/host/script.h"
#include "engine/director.h"
#include "engine/log.h"
#include <gtest/gtest.h>
#include <chrono>
#include <string>

namespace {

std::vector<host::ScriptEvent> parsed(const std::string& text) {
    std::vector<host::ScriptEvent> ev;
    std::string err;
    EXPECT_TRUE(host::parseScript(text, "s", ev, err)) << err;
    return ev;
}

// "frame verb id" for every event the player hands out over frames [0, last].
std::vector<std::string> played(std::vector<host::ScriptEvent> ev, long last) {
    host::ScriptPlayer p(std::move(ev));
    std::vector<std::string> out;
    for (long f = 0; f <= last; ++f)
        p.play(f, [&](const host::ScriptEvent& e) { out.push_back(std::to_string(f) + " " + e.verb + " " + std::to_string(e.id)); });
    EXPECT_TRUE(p.done());
    return out;
}

} // namespace

TEST(Script, LinesPlayInFrameOrderAndATapIsHeldSixFrames) {
    auto ev = parsed("9 quit\n3 down 4 10 10\n2 tap 5 5\n3 up 4 10 10\n8 tap 1 1\n8 background\n");
    const std::vector<std::string> want = {
        "2 down 1000", "3 down 4", "3 up 4", "8 up 1000", "8 down 1001", "8 background 0", "9 quit 0", "14 up 1001",
    };
    EXPECT_EQ(played(ev, 20), want);
}

TEST(Script, AMillionTapsParseAndPlayInLinearTime) {
    const int n = 1000000;
    std::string text;
    text.reserve(size_t(n) * 16);
    for (int i = 0; i < n; ++i) text += std::to_string(i / 3) + " tap 10 20\n";
    auto start = std::chrono::steady_clock::now();
    std::vector<host::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(host::parseScript(text, "s", ev, err)) << err;
    ASSERT_EQ(ev.size(), size_t(n));
    host::ScriptPlayer p(std::move(ev));
    long downs = 0, ups = 0, late = 0;
    std::vector<long> downAt(size_t(n) + 1000, -1);
    for (long f = 0; !p.done(); ++f)
        p.play(f, [&](const host::ScriptEvent& e) {
            if (e.verb == "down") ++downs, downAt[e.id] = f;
            if (e.verb == "up") {
                ++ups;
                if (f - downAt[e.id] != host::kTapHoldFrames) ++late;

            }
        });
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(downs, n);
    EXPECT_EQ(ups, n);
    EXPECT_EQ(late, 0);
    // Quadratic work on a million lines takes hours; linear work takes seconds even sanitized.
    EXPECT_LT(secs, 30.0);
    RecordProperty("seconds", std::to_string(secs));
}

TEST(Host, ARendererThatRefusesTheWindowIsReported) {
    // Only a process whose renderer has not started can see the refusal.
    if (eng::Director::getInstance()->getOpenGLView()) GTEST_SKIP() << "the renderer is already up in this process";
    EXPECT_FALSE(host::initRenderer(0, 0));
    EXPECT_FALSE(host::initRenderer(-3, 740));
    EXPECT_TRUE(eng::logContains("renderer init refused: window 0 x 0"));
}
