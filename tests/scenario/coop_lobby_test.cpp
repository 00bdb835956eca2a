// The co-op lobby played by scripted taps and typing in four game processes on a relay:
// the first names itself, picks a region and a stage and opens a room; the second and
// third see it in their list and join it by a tap on its cell; the fourth finds it full.
#include "scenario/child_process.h"
#include <json/json.h>
#include <memory>

namespace {
using namespace child;

// Window points at 1100x740 of the widgets the scripts tap.
const char* kOnline = "830 577";    // the title's co-op entry
const char* kStart = "724 646";     // the hero select's start
const char* kRegion3 = "1010 368";  // the third region's button
const char* kName = "940 200";      // the online name's button
const char* kNewGame = "915 540";   // opens the stage select
const char* kStage1 = "350 85";     // stage 1 in the stage select
const char* kFirstRoom = "250 142"; // the room list's first cell

// Twice real time: the lobby's connect and refresh cadence is counted in steps.
const char* kFps = "120";

Json::Value readJson(const std::string& path) {
    Json::Value v;
    std::ifstream in(path);
    Json::CharReaderBuilder b;
    std::string err;
    if (!Json::parseFromStream(b, in, &v, &err)) return Json::Value();
    return v;
}

// The dump a process writes at a scripted frame; null when it did not come in time.
Json::Value awaitJson(const std::string& path, double seconds) {
    auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    Json::Value v = readJson(path);
    while (v.isNull() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        v = readJson(path);
    }
    return v;
}

class CoopLobby : public ::testing::Test {
protected:
    Folder tmp;
    std::unique_ptr<Process> relay;
    int port = 0;

    void SetUp() override {
        relay.reset(new Process({GK_RELAY, "--port", "0", "--max-seconds", "200"}, tmp / "relay.out", tmp / "relay.err"));
        ASSERT_TRUE(relay->awaitText("listening on port", 10)) << slurp(tmp / "relay.err");
        port = std::atoi(relay->output().substr(relay->output().find("port ") + 5).c_str());
        ASSERT_GT(port, 0);
    }
    // A player from the title into the lobby's third region, then the lines of `rest`.
    int players = 0;
    std::unique_ptr<Process> player(const std::string& name, const std::string& rest, int frames) {
        // Each its own seed, so each gets its own guest name.
        std::string seed = std::to_string(++players);
        std::ofstream(tmp / (name + ".script")) << "30 tap " << kOnline << "\n"
                                                << "70 tap " << kStart << "\n"
                                                << "250 tap " << kRegion3 << "\n"
                                                << rest;
        return std::unique_ptr<Process>(new Process(
            {GK_GLOOMKEEP, "--seed", seed, "--data", tmp / (name + "-data"), "--relay", "127.0.0.1:" + std::to_string(port),
             "--fps", kFps, "--frames", std::to_string(frames), "--script", tmp / (name + ".script")},
            tmp / (name + ".out"), tmp / (name + ".err")));
    }
    // A player that sees the room in its list, snapshots the lobby and taps the room's cell.
    std::unique_ptr<Process> joiner(const std::string& name, int frames) {
        return player(name,
                      "700 snapshot " + tmp / (name + "-lobby.png") + "\n720 tap " + kFirstRoom + "\n" + "900 snapshot " +
                          tmp / (name + "-after.png") + "\n1200 dump " + tmp / (name + ".json") + "\n",
                      frames);
    }
};

const char* kInStage = "screen 7 -> 4 (stage)";

} // namespace

TEST_F(CoopLobby, ARoomOpenedFromTheListIsJoinedByItsCellUntilItIsFull) {
    // The first stays in its room while the others come; it types its name with a space.
    std::unique_ptr<Process> first =
        player("first", std::string("600 tap ") + kName + "\n620 type my name\n700 snapshot " + tmp / "first-lobby.png" +
                            "\n720 tap " + kNewGame + "\n760 tap " + kStage1 + "\n",
               20000);
    ASSERT_TRUE(first->awaitText(kInStage, 40)) << first->output() << slurp(first->err).substr(0, 3000);
    EXPECT_NE(first->output().find("screen 2 -> 7 (joining)"), std::string::npos) << first->output();

    std::unique_ptr<Process> second = joiner("second", 20000);
    ASSERT_TRUE(second->awaitText(kInStage, 40)) << second->output() << slurp(second->err).substr(0, 3000);
    Json::Value seen = awaitJson(tmp / "second.json", 30);
    EXPECT_EQ(seen["players"]["1"].asString(), "my_name") << "the name the first typed, as the second sees it: "
                                                         << seen["players"].toStyledString();
    EXPECT_EQ(seen["players"].size(), 2u) << seen["players"].toStyledString();

    std::unique_ptr<Process> third = joiner("third", 20000);
    ASSERT_TRUE(third->awaitText(kInStage, 40)) << third->output() << slurp(third->err).substr(0, 3000);

    // Three are in: the fourth's tap on the room's cell only shows the box.
    std::unique_ptr<Process> fourth = joiner("fourth", 1300);
    ASSERT_TRUE(fourth->wait(60)) << fourth->output();
    EXPECT_EQ(fourth->status, 0) << slurp(fourth->err).substr(0, 3000);
    EXPECT_EQ(fourth->output().find("(joining)"), std::string::npos) << fourth->output();
    Json::Value full = readJson(tmp / "fourth.json");
    EXPECT_TRUE(full["msgBox"]["shown"].asBool()) << full["msgBox"].toStyledString();
    EXPECT_EQ(full["msgBox"]["text"].asString(), "Full room");
    EXPECT_EQ(full["msgBox"]["state"].asString(), "fullRoom");
    EXPECT_EQ(full["currentState"].asInt(), 2) << "still in the lobby";

    // The typed name was saved at once.
    EXPECT_NE(slurp(tmp / "first-data/UserDefault.store").find("my_name"), std::string::npos);
    for (const char* shot : {"first-lobby", "second-lobby", "fourth-lobby", "fourth-after"})
        EXPECT_EQ(slurp(tmp / (std::string(shot) + ".png")).substr(1, 3), "PNG") << shot;
    // The relay still holds the three; none of them was turned away.
    for (Process* p : {first.get(), second.get(), third.get()}) EXPECT_TRUE(p->running()) << p->output();
}
