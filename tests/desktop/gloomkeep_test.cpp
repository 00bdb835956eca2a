// The desktop program as a user runs it: flags, scripts, the data folder, the dump.
#include "desktop_run.h"
#include <gtest/gtest.h>
#include <json/json.h>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Json::Value readJson(const std::string& path) {
    Json::Value v;
    std::ifstream f(path);
    Json::CharReaderBuilder b;
    std::string errs;
    EXPECT_TRUE(Json::parseFromStream(b, f, &v, &errs)) << errs;
    return v;
}

} // namespace

TEST(Desktop, FramesAndDumpOnAFreshDataFolder) {
    Folder tmp;
    RunResult r = gloomkeep("--frames 120 --seed 3 --data " + (tmp / "data") + " --dump " + (tmp / "out.json") +
                                " --snapshot " + (tmp / "title.png"), tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(tmp / "title.png").substr(1, 3), "PNG");
    Json::Value d = readJson(tmp / "out.json");
    EXPECT_EQ(d["currentState"].asInt(), 3);
    EXPECT_EQ(d["myPlayerID"].asString(), "0");
    EXPECT_GT(d["frameCount"].asInt(), 0);
    for (const char* k : {"prevState", "frameCountAll", "actionFrame", "tickCount"}) EXPECT_TRUE(d.isMember(k)) << k;
    EXPECT_NE(r.out.find("screen 0 -> 3 (title)"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("TapjoyIntegration INIT"), std::string::npos) << "the log goes to standard error";
    EXPECT_NE(r.err.find("sharedObjectStr : \n"), std::string::npos) << "a fresh folder has no record";
    EXPECT_TRUE(std::ifstream(tmp / "data/UserDefault.store").good());

    // The second run finds the store the first one flushed.
    RunResult again = gloomkeep("--frames 30 --data " + (tmp / "data") + " --dump " + (tmp / "again.json"), tmp);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("sharedObjectStr : {"), std::string::npos);
    Json::Value d2 = readJson(tmp / "again.json");
    EXPECT_EQ(d2["progress"], d["progress"]);
}

TEST(Desktop, BadScriptLineStopsBeforeTheFirstFrame) {
    struct Case { std::string text; std::string what; };
    const Case cases[] = {
        {"10 tap 100 100\nbanana\n", ":2: "},
        {"# comment\n5 fly 1 2\n", "unknown verb 'fly'"},
        {"5 tap 100\n", "tap takes X Y"},
        {"-1 quit\n", "not a whole number"},
        {"3 down x 1 2\n", "ID must be"},
        {"3 move 1 nan 2\n", "must be numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Folder tmp;
        { std::ofstream(tmp / "s.txt") << c.text; }
        RunResult r = gloomkeep("--script " + (tmp / "s.txt") + " --data " + (tmp / "data"), tmp);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(tmp / "s.txt"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("screen"), std::string::npos) << "no frame ran";
    }
}

TEST(Desktop, ScriptDrivesFramesDumpsAndQuits) {
    Folder tmp;
    std::ofstream(tmp / "s.txt") << "# taps and host events\n"
                                 << "5 tap 900 100\n"
                                 << "10 background\n"
                                 << "20 foreground\n"
                                 << "30 dump " << (tmp / "mid.json") << "\n"
                                 << "40 quit\n"
                                 << "50 dump " << (tmp / "late.json") << "\n";
    RunResult r = gloomkeep("--script " + (tmp / "s.txt") + " --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    Json::Value mid = readJson(tmp / "mid.json");
    EXPECT_EQ(mid["currentState"].asInt(), 3);
    // Ten display frames were in the background: fewer steps than frames allow.
    EXPECT_LT(mid["tickCount"].asInt(), 30);
    EXPECT_NE(r.err.find("enterBackground"), std::string::npos);
    EXPECT_FALSE(std::ifstream(tmp / "late.json").good()) << "quit ends the run";
}

TEST(Desktop, UnreadableStoreIsMovedAsideAndNeverOverwritten) {
    Folder tmp;
    (void)!system(("mkdir -p '" + (tmp / "data") + "'").c_str());
    const std::string junk = "this is not a store\x01\x02";
    { std::ofstream(tmp / "data/UserDefault.store", std::ios::binary) << junk; }
    RunResult r = gloomkeep("--frames 30 --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("unreadable, moved aside"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(tmp / "data/UserDefault.store.unreadable"), junk);
}

TEST(Desktop, DemoPlaysFromTheTitleThroughStageOneToTheWorldMap) {
    Folder tmp;
    RunResult r = gloomkeep("--seed 5 --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    for (const char* line : {"screen 3 -> 13 (hero select)", "screen 13 -> 14 (intro cutscene)",
                             "screen 14 -> 4 (stage)", "stage 1 cleared", "screen 4 -> 1 (world map)",
                             "back on the world map"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // The bound: the program gives up after 60000 display frames; this seed needs far fewer.
    size_t at = r.out.find("demo summary: ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::atoi(r.out.c_str() + at + 14), 20000);
}

// 64-bit FNV-1a, as hex.
static std::string digest(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char out[20];
    std::snprintf(out, sizeof out, "%016" PRIx64, h);
    return out;
}

// The demo's results on a fixed seed, pinned: speed and memory work leaves its dump,
// snapshot and output byte-identical. A change that alters the game's results on
// purpose updates these digests and says why.
TEST(Desktop, FixedSeedDemoGivesTheSameDumpSnapshotAndOutput) {
    Folder tmp;
    RunResult r = gloomkeep("--seed 7 --data " + (tmp / "data") + " --dump " + (tmp / "dump.json") + " --snapshot " +
                                (tmp / "snap.png"),
                            tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string dump = slurp(tmp / "dump.json"), snap = slurp(tmp / "snap.png");
    EXPECT_EQ(dump.size(), 40301u);
    EXPECT_EQ(digest(dump), "a25fefc8c5a3cb4a");
    EXPECT_EQ(snap.size(), 6133u);
    EXPECT_EQ(digest(snap), "eeacfccf9352cbe5");
    EXPECT_EQ(r.out.size(), 3546u);
    EXPECT_EQ(digest(r.out), "5e938039006fc91a") << r.out;
}
