// The desktop program as a user runs it: flags, scripts, the data folder, the dump.
#include "harness/png_picture.h"
#include "harness/program_run.h"
#include <gtest/gtest.h>
#include <json/json.h>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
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

// A script of no events: the run stays where the game starts, touched by no bot.
std::string untouched(const Folder& tmp) {
    std::ofstream(tmp / "none.txt") << "";
    return " --script " + (tmp / "none.txt");
}

} // namespace

TEST(Desktop, FramesAndDumpOnAFreshDataFolder) {
    Folder tmp;
    RunResult r = gloomkeep("--frames 120 --seed 3 --data " + (tmp / "data") + " --dump " + (tmp / "out.json") +
                                " --snapshot " + (tmp / "title.png") + untouched(tmp), tmp);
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
    RunResult again = gloomkeep("--frames 30 --data " + (tmp / "data") + " --dump " + (tmp / "again.json") + untouched(tmp), tmp);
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
        {std::string("\0 quit\n", 7), ":1: holds a NUL byte"},
        {std::string("5\0 tap 1 1\n", 11), ":1: holds a NUL byte"},
        {std::string("4 quit\n5 dump a\0b\n", 18), ":2: holds a NUL byte"},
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
    RunResult r = gloomkeep("--frames 30 --data " + (tmp / "data") + untouched(tmp), tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("unreadable, moved aside"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(tmp / "data/UserDefault.store.unreadable"), junk);
}

TEST(Desktop, DemoPlaysFromTheTitleThroughStageOneToTheWorldMap) {
    Folder tmp;
    RunResult r = gloomkeep("--seed 5 --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << outputTail(r);
    for (const char* line : {"screen 3 -> 13 (hero select)", "screen 13 -> 14 (intro cutscene)",
                             "screen 14 -> 4 (stage)", "stage 1 cleared", "screen 4 -> 1 (world map)",
                             "back on the world map"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // The bound: the program gives up after 60000 display frames; this seed needs far fewer.
    size_t at = r.out.find("demo summary: ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::atoi(r.out.c_str() + at + 14), 20000);
    // Standard output is the program's report; the co-op wrapper's trace is in the log.
    EXPECT_EQ(r.out.find("NetworkLogic()"), std::string::npos);
    EXPECT_NE(r.err.find("NetworkLogic()"), std::string::npos);
}

// --frames bounds the demo, never turns it off: a bound too short for it ends the demo where
// it got to, with status 1.
TEST(Desktop, ADemoCutShortByFramesSaysSo) {
    Folder tmp;
    RunResult r = gloomkeep("--seed 5 --frames 300 --data " + (tmp / "data"), tmp);
    EXPECT_EQ(r.status, 1) << outputTail(r);
    EXPECT_NE(r.out.find("screen 3 -> 13 (hero select)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("demo summary: 300 display frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("did not reach the world map"), std::string::npos) << r.out;
}

// The reports count what the run did: no frame is no game step (the game's own start steps
// once before any frame), and one of a thing is one thing.
TEST(Desktop, ReportsCountTheRunsOwnFramesAndSteps) {
    struct Case { const char* args; std::vector<std::string> lines; };
    const Case cases[] = {
        {"--frames 0", {"demo: 1 screen entered, now on the title\n", "demo summary: 0 display frames, 0 game steps;"}},
        {"--frames 1", {"demo: 2 screens entered, now on the hero select\n", "demo summary: 1 display frame, "}},
        {"--frames 0 --stage 1 --continues 1", {"stage 1: hero 1 at level 1 on difficulty 1, 1 continue\n",
                                                 "out of frames: stage 1 at display frame 0 (step "}},
        {"--frames 1 --campaign", {"; ending not seen; 1 display frame; "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Folder tmp;
        RunResult r = gloomkeep(std::string(c.args) + " --data " + (tmp / "data"), tmp);
        EXPECT_EQ(r.status, 1);
        for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    }
}

// The bots touch layout points scaled to the window, as the game reads a touch back: at
// any size the demo gets from the title through stage 1 to the world map, and its last
// picture is the map itself, its entry's white fade done.
TEST(Desktop, DemoClearsStageOneAtOtherWindowSizes) {
    for (const char* window : {"1920x1080", "800x600"}) {
        SCOPED_TRACE(window);
        Folder tmp;
        RunResult r = gloomkeep("--seed 5 --window " + std::string(window) + " --data " + (tmp / "data") +
                                    " --snapshot " + (tmp / "map.png"),
                                tmp);
        ASSERT_EQ(r.status, 0) << outputTail(r);
        for (const char* line : {"screen 13 -> 14 (intro cutscene)", "stage 1 cleared", "screen 4 -> 1 (world map)",
                                 "back on the world map"})
            EXPECT_NE(r.out.find(line), std::string::npos) << line;
        // The thumbnail on the map's description panel, and the way back.
        expectShown(tmp / "map.png", {"worldmapthumb1.png", "btnprevious.png"});
    }
}

// Run again on its saved profile, the demo walks the world map to the next stage it opens,
// plays it and is back on the map after the clear.
TEST(Desktop, DemoRunAgainPlaysOnFromTheSavedProfile) {
    Folder tmp;
    const std::string args = "--seed 5 --data " + (tmp / "data");
    RunResult first = gloomkeep(args, tmp);
    ASSERT_EQ(first.status, 0) << outputTail(first);
    RunResult again = gloomkeep(args, tmp);
    ASSERT_EQ(again.status, 0) << outputTail(again);
    for (const char* line : {"screen 13 -> 1 (world map)", "map: walking to stage 2", "screen 1 -> 4 (stage)",
                             "stage 2 cleared", "screen 4 -> 1 (world map)", "stage 2 cleared; ", "back on the world map"})
        EXPECT_NE(again.out.find(line), std::string::npos) << line;
    EXPECT_EQ(again.out.find("intro cutscene"), std::string::npos) << "the intro was seen on the first run";
    // Every picture the two runs showed, the stage 2 weapon pickup's among them, exists.
    EXPECT_EQ(missingPictures(first) + missingPictures(again), "");
}

// The demo run after run on one profile makes its way as the campaign does: on this seed
// the third run, which used to lose the cave and leave the profile with no continue, clears
// it, and the fourth clears the ship. Each run
// starts with the coins the last one ended with, and a stage left by its exit is told before
// the screen it leads to.
TEST(Desktop, DemoRunAfterRunOnOneProfileGoesOnAndKeepsEveryCoin) {
    Folder tmp;
    const char* clears[] = {"stage 1 cleared", "stage 2 cleared", "stage 3 cleared", "stage 5 cleared"};
    int coinsBefore = -1;
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::string dump = tmp / ("run" + std::to_string(run) + ".json");
        RunResult r = gloomkeep("--seed 5 --data " + (tmp / "data") + " --dump " + dump, tmp);
        ASSERT_EQ(r.status, 0) << outputTail(r);
        EXPECT_NE(r.out.find(clears[run - 1]), std::string::npos) << outputTail(r);
        EXPECT_NE(r.out.find("; back on the world map\n"), std::string::npos) << outputTail(r);
        if (coinsBefore >= 0) {
            size_t at = r.out.find("profile: hero 1 at level ");
            EXPECT_NE(at, std::string::npos) << r.out.substr(0, 600);
            if (at != std::string::npos)
                EXPECT_EQ(std::atoi(r.out.c_str() + r.out.find(" with ", at) + 6), coinsBefore)
                    << "the coins the last run ended with";
        }
        coinsBefore = readJson(dump)["progress"]["coins"].asInt();
        size_t exit = r.out.find("stage 4: left by its exit");
        if (run == 3) {
            ASSERT_NE(exit, std::string::npos) << outputTail(r);
            EXPECT_EQ(r.out.find("screen 4 -> 1 (world map)"), r.out.find('\n', exit) + 1) << r.out.substr(exit, 300);
        }
    }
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
    // The dump gained the online name, the room's players and the message box; a coin that
    // used to fall through the ground for ever now rests and is picked up (10 coins more).
    // The run ends once the world map's white entry fade is done, some 37 display frames
    // later than its first frame: the dump holds those steps and the snapshot the map, not
    // the white box over it.
    EXPECT_EQ(dump.size(), 40299u);
    EXPECT_EQ(digest(dump), "4aace02aed77ee4c");
    EXPECT_EQ(snap.size(), 24749u);
    EXPECT_EQ(digest(snap), "42bdfb1a2376806f");
    // The co-op session wrapper's "NetworkLogic()" trace went from the output to the log;
    // the summary counts the coin picked up, and the display frames of the fade; its game
    // steps leave out the one the game's start takes before the first frame.
    EXPECT_EQ(r.out.size(), 3546u);
    EXPECT_EQ(digest(r.out), "3720017a112a0600") << r.out;
}

// --help lists every option the usage line names, each with its range, and the usage line
// a bad command line prints is the same.
TEST(Desktop, HelpNamesEveryOptionWithItsRange) {
    struct Option { const char* name; const char* range; };
    const Option options[] = {
        {"--help", ""},
        {"--frames N", "0 to 100000000"},
        {"--script FILE", "<display frame> <verb> <args>"},
        {"--data DIR", "$XDG_DATA_HOME/gloomkeep"},
        {"--seed N", "0 to 4294967295"},
        {"--dump FILE", "JSON"},
        {"--snapshot FILE.png", "picture"},
        {"--window WxH", "1 to 8192 (default 1100x740)"},
        {"--hero N", "1 to 7"},
        {"--server URL", "https://HOST:PORT"},
        {"--ca-file PEM", "certificate authorities"},
        {"--stage N", "1 to 17 or 20"},
        {"--level L", "1 to 25"},
        {"--difficulty D", "1 to 3"},
        {"--coins C", "0 to 2147483647"},
        {"--continues N", "0 to 99"},
        {"--campaign", "whole game"},
        {"--campaign-until N", "1 to 20"},
        {"--relay HOST:PORT", "PORT 1 to 65535"},
        {"--fps N", "1 to 10000"},
        {"--room NAME", "1 to 12 characters"},
        {"--players N", "1 to 3"},
        {"--leave-after STEPS", "0 to 100000000"},
    };
    Folder tmp;
    RunResult r = gloomkeep("--help", tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string usage = r.out.substr(0, r.out.find('\n'));
    ASSERT_EQ(usage.rfind("usage: gloomkeep ", 0), 0u) << r.out;
    std::set<std::string> named, listed;
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2))
        named.insert(usage.substr(at, usage.find_first_of(" []", at) - at));
    for (const Option& o : options) {
        SCOPED_TRACE(o.name);
        std::string flag = std::string(o.name).substr(0, std::string(o.name).find(' '));
        listed.insert(flag);
        EXPECT_NE(usage.find(std::string("[") + o.name), std::string::npos) << usage;
        // The option's entry: its line and the lines that carry it on, up to the next option.
        size_t at = r.out.find(std::string("\n  ") + o.name + " ");
        ASSERT_NE(at, std::string::npos) << r.out;
        std::string entry = r.out.substr(at + 1, r.out.find("\n  --", at + 1) - at - 1);
        EXPECT_NE(entry.find(o.range), std::string::npos) << entry;
    }
    EXPECT_EQ(named, listed) << "the usage line names exactly the options listed";
    EXPECT_EQ(r.out.find("screen 0 -> "), std::string::npos) << "no frame ran";

    RunResult bad = gloomkeep("--frames 10 --bogus", tmp);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(usage + "\n"), std::string::npos) << bad.err;
}

namespace {
// "{tmp}" in a command line names the case's own folder.
std::string inFolder(std::string s, const Folder& tmp) {
    for (size_t at; (at = s.find("{tmp}")) != std::string::npos;) s.replace(at, 5, tmp.path);
    return s;
}
} // namespace

TEST(Desktop, BadCommandLinesAndScriptsGiveAMessageAndStatusTwo) {
    struct Case { const char* args; const char* script; int status; const char* message; };
    const Case cases[] = {
        // The window: 1x1 to 8192x8192, nothing after the height.
        {"--window 0x0", nullptr, 2, "--window takes WxH, each a whole number from 1 to 8192"},
        {"--window 100x100junk", nullptr, 2, "--window takes WxH"},
        {"--window 100000x100000 --snapshot {tmp}/big.png", nullptr, 2, "--window takes WxH"},
        {"--window 8193x740", nullptr, 2, "--window takes WxH"},
        {"--window -5x740", nullptr, 2, "--window takes WxH"},
        {"--window 1100x", nullptr, 2, "--window takes WxH"},
        {"--window 1x1 --frames 3 --script {tmp}/s.txt", "", 0, ""},
        // Numbers.
        {"--frames -1", nullptr, 2, "--frames takes a whole number from 0 to 100000000"},
        {"--frames 100000001", nullptr, 2, "--frames takes a whole number"},
        {"--frames 99999999999999999999", nullptr, 2, "--frames takes a whole number"},
        {"--frames 12abc", nullptr, 2, "--frames takes a whole number"},
        {"--frames", nullptr, 2, "--frames takes a whole number"},
        {"--seed 4294967296", nullptr, 2, "--seed takes a whole number"},
        {"--seed +-3", nullptr, 2, "--seed takes a whole number"},
        {"--hero 0", nullptr, 2, "--hero takes a hero number from 1 to 7"},
        {"--hero 8", nullptr, 2, "--hero takes a hero number from 1 to 7"},
        {"--hero two", nullptr, 2, "--hero takes a hero number from 1 to 7"},
        {"--hero 3 --script {tmp}/s.txt", "5 quit\n", 2, "--hero picks the demo's hero"},
        {"--bogus", nullptr, 2, "unknown argument --bogus"},
        // An option without the mode it belongs to.
        {"--level 5 --frames 10", nullptr, 2, "--level goes with --stage"},
        {"--frames 10 --difficulty 2", nullptr, 2, "--difficulty goes with --stage"},
        {"--coins 100", nullptr, 2, "--coins goes with --stage"},
        {"--continues 3 --campaign", nullptr, 2, "--continues goes with --stage"},
        {"--fps 30 --frames 10", nullptr, 2, "--fps goes with --relay"},
        {"--room keep", nullptr, 2, "--room goes with --relay"},
        {"--relay 127.0.0.1:9 --players 2", nullptr, 2, "--players goes with --room"},
        {"--relay 127.0.0.1:9 --leave-after 10", nullptr, 2, "--leave-after goes with --room"},
        {"--campaign-until 3", nullptr, 2, "--campaign-until goes with --campaign"},
        {"--relay 127.0.0.1:9 --fps 0", nullptr, 2, "--fps takes a whole number from 1 to 10000"},
        {"--relay 127.0.0.1:9 --room keep --players 4", nullptr, 2, "--players takes a whole number from 1 to 3"},
        {"--relay nowhere", nullptr, 2, "--relay takes the relay's address, HOST:PORT"},
        // A relay address that cannot be reached is found before the title, not after the lobby's wait.
        {"--relay 127.0.0.1:99999 --room r", nullptr, 2, "--relay 127.0.0.1:99999: the port must be a whole number from 1 to 65535"},
        {"--relay 127.0.0.1:0", nullptr, 2, "--relay 127.0.0.1:0: the port must be a whole number from 1 to 65535"},
        {"--relay :abc", nullptr, 2, "--relay :abc: the port must be a whole number from 1 to 65535"},
        {"--relay 127.0.0.1: --room r", nullptr, 2, "--relay 127.0.0.1:: the port must be a whole number from 1 to 65535"},
        {"--relay 127.0.0.1:+5055", nullptr, 2, "the port must be a whole number from 1 to 65535"},
        {"--relay :5055 --room r", nullptr, 2, "--relay :5055: no host before the port"},
        {"--relay 999.1.1.1:5055 --room r", nullptr, 2, "--relay 999.1.1.1:5055: the host 999.1.1.1 is no address and cannot be looked up"},
        // Files and folders.
        {"--script {tmp}", nullptr, 2, "is a folder, not a script file"},
        {"--script {tmp}/none.txt", nullptr, 2, "none.txt: no such file"},
        {"--dump {tmp} --frames 3", nullptr, 2, "--dump {tmp}: is a folder, not a file"},
        {"--snapshot {tmp} --frames 3", nullptr, 2, "is a folder, not a file"},
        {"--data {tmp}/s.txt --frames 3", "", 2, "not a folder that can be made"},
        // Files the run would write, found unwritable before the first frame.
        {"--snapshot {tmp}/none/map.png", nullptr, 2, "--snapshot {tmp}/none/map.png: cannot be written (No such file or directory)"},
        {"--dump {tmp}/s.txt/d.json --frames 3", "", 2, "--dump {tmp}/s.txt/d.json: cannot be written (Not a directory)"},
        {"--script {tmp}/s.txt", "5 dump {tmp}/none/d.json\n", 2, "s.txt:1: dump {tmp}/none/d.json: cannot be written"},
        {"--script {tmp}/s.txt", "5 tap 1 1\n9 snapshot {tmp}/none/p.png\n", 2, "s.txt:2: snapshot {tmp}/none/p.png: cannot be written"},
        // A picture is PNG data, so its name says so.
        {"--snapshot {tmp}/map.jpg", nullptr, 2, "--snapshot {tmp}/map.jpg: the picture is PNG, so its name ends in .png"},
        {"--snapshot {tmp}/map --frames 3", nullptr, 2, "--snapshot {tmp}/map: the picture is PNG"},
        {"--script {tmp}/s.txt", "5 snapshot {tmp}/p.png.txt\n", 2, "s.txt:1: snapshot {tmp}/p.png.txt: the picture is PNG"},
        {"--snapshot {tmp}/map.PNG --frames 3", nullptr, 1, ""},
        // Each option once: which of two counts would hang on the order of the words.
        {"--frames 3 --seed 1 --frames 4", nullptr, 2, "--frames is given twice"},
        {"--stage 1 --level 2 --level 3", nullptr, 2, "--level is given twice"},
        {"--campaign --campaign", nullptr, 2, "--campaign is given twice"},
        {"--relay 127.0.0.1:9 --room a --room b", nullptr, 2, "--room is given twice"},
        // Co-op: the stage the room opens on is one the lobby offers on this profile.
        {"--relay 127.0.0.1:9 --room r --stage 4", nullptr, 2, "the co-op lobby opens no room on stage 4; it offers stages 1, 2, 3, 5, 7,"},
        {"--relay 127.0.0.1:9 --room r --stage 18", nullptr, 2, "the co-op lobby opens no room on stage 18"},
        {"--relay 127.0.0.1:9 --room r --stage 2", nullptr, 2, "opens stage 2 once co-op play on difficulty 1 has reached it; on this profile it has reached stage 1"},
        {"--relay 127.0.0.1:9 --room r --stage 2 --level 3", nullptr, 2, "--level goes with a stage played alone, not with --room"},
        // Script frames: whole numbers within the run and within int.
        {"--script {tmp}/s.txt", "2147483647 quit\n", 2, ":1: display frame '2147483647' is not a whole number from 0 to 100000000"},
        {"--script {tmp}/s.txt", "99999999999999999999 quit\n", 2, "is not a whole number"},
        {"--script {tmp}/s.txt --frames 10", "9 quit\n10 quit\n", 2, ":2: display frame 10 is beyond the last frame of the run (9)"},
        {"--script {tmp}/s.txt --frames 10", "9 quit\n", 0, ""},
        // Points: no further outside the window than its own size, never huge or not a number.
        {"--script {tmp}/s.txt", "5 tap 1e30 100\n", 2, "tap: X and Y must be numbers, X from -1100 to 2200 and Y from -740 to 1480"},
        {"--script {tmp}/s.txt", "5 tap 100 -741\n", 2, "tap: X and Y must be numbers"},
        {"--script {tmp}/s.txt", "5 down 1 inf 3\n", 2, "down: X and Y must be numbers"},
        {"--script {tmp}/s.txt --window 100x50", "5 move 1 201 0\n", 2, "(window 100x50)"},
        {"--script {tmp}/s.txt", "5 tap -1100 1480\n5 tap 2200 -740\n", 0, ""},
        {"--script {tmp}/s.txt", "5 down 1000 1 2\n", 2, "down: ID must be a whole number from 0 to 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Folder tmp;
        if (c.script) std::ofstream(tmp / "s.txt") << inFolder(c.script, tmp);
        RunResult r = gloomkeep(inFolder(c.args, tmp), tmp);
        EXPECT_EQ(r.status, c.status) << r.err.substr(0, 400);
        if (c.status == 2) {
            EXPECT_NE(r.err.find(inFolder(c.message, tmp)), std::string::npos) << r.err;
            // The profile a co-op room's stage is checked against loads with the title.
            bool room = std::string(c.args).find("--room") != std::string::npos;
            EXPECT_EQ(r.out.find(room ? "screen 3 -> " : "screen"), std::string::npos) << "no frame ran";
            EXPECT_EQ(r.out.find("coop:"), std::string::npos) << r.out;
        }
    }
}

TEST(Desktop, SavesLiveInTheUsersDataFolderUnlessDataNamesOne) {
    Folder tmp;
    const std::string idle = "--frames 30" + untouched(tmp);
    ASSERT_EQ(gloomkeep(idle, tmp).status, 0);
    EXPECT_TRUE(std::ifstream(tmp / "xdg/gloomkeep/UserDefault.store").good()) << "$XDG_DATA_HOME/gloomkeep";

    // No XDG_DATA_HOME (or a relative one, which the convention ignores): ~/.local/share.
    RunResult r = gloomkeep(idle, tmp, "env -u XDG_DATA_HOME HOME='" + (tmp / "home") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::ifstream(tmp / "home/.local/share/gloomkeep/UserDefault.store").good());
    r = gloomkeep(idle, tmp, "XDG_DATA_HOME=relative HOME='" + (tmp / "home2") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::ifstream(tmp / "home2/.local/share/gloomkeep/UserDefault.store").good());

    r = gloomkeep(idle + " --data " + (tmp / "mine"), tmp);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::ifstream(tmp / "mine/UserDefault.store").good());
    EXPECT_FALSE(std::ifstream("UserDefault.store").good()) << "nothing lands in the folder the program runs from";

    r = gloomkeep(idle, tmp, "env -u XDG_DATA_HOME -u HOME");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no data folder: set HOME or XDG_DATA_HOME, or give --data"), std::string::npos) << r.err;
}

TEST(Desktop, ATapHoldsItsTouchForSixDisplayFrames) {
    // The title's start button, tapped on frames where the game may take no step: every
    // tap must still land, as a finger held down for a tenth of a second does.
    for (int frame = 30; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        Folder tmp;
        std::ofstream(tmp / "s.txt") << frame << " tap 800 455\n" << frame + 60 << " dump " << (tmp / "d.json") << "\n";
        RunResult r = gloomkeep("--script " + (tmp / "s.txt") + " --data " + (tmp / "data") + " --seed 2", tmp);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("screen 3 -> 13 (hero select)"), std::string::npos) << r.out;
    }
}

// Each hero, picked on the hero select by the demo's own touches (bought with offerwall
// coins when it is for sale), clears stage 1 on a fixed seed with plain attacks.
class DemoHero : public ::testing::TestWithParam<int> {};

TEST_P(DemoHero, ClearsStageOne) {
    const int hero = GetParam();
    Folder tmp;
    RunResult r = gloomkeep("--seed 5 --hero " + std::to_string(hero) + " --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << outputTail(r);
    EXPECT_NE(r.out.find("playing hero " + std::to_string(hero) + "\n"), std::string::npos) << r.out.substr(0, 600);
    for (const char* line : {"screen 3 -> 13 (hero select)", "stage 1 cleared", "back on the world map"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // Every picture the run asks for has its size in res/pictures.txt.
    size_t missing = r.err.find("fail!! ");
    EXPECT_EQ(missing, std::string::npos) << r.err.substr(missing == std::string::npos ? 0 : missing, 200);
    if (hero >= 3) {
        EXPECT_NE(r.err.find("buy char " + std::to_string(hero)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, DemoHero, ::testing::Range(1, 8));

TEST(Desktop, TestsWriteNothingIntoTheFolderTheyRunFrom) {
    // The upgrade test saves the record; run from a folder of its own, it leaves it empty.
    Folder tmp;
    std::string cmd = "cd '" + tmp.path + "' && '" + std::string(GK_BINARY_DIR) +
                      "/tests/gk_tests' --gtest_filter=Hero.UpgradeCostsAndBuying >out.txt 2>&1";
    ASSERT_EQ(system(cmd.c_str()), 0) << slurp(tmp / "out.txt");
    EXPECT_NE(slurp(tmp / "out.txt").find("[  PASSED  ] 1 test"), std::string::npos);
    Folder listing;
    (void)!system(("cd '" + tmp.path + "' && ls -A | grep -v '^out.txt$' > '" + (listing / "list.txt") + "'").c_str());
    EXPECT_EQ(slurp(listing / "list.txt"), "") << "written where the tests ran";
}
