// Three game processes and a relay on loopback play stage 1 together, clean and over a
// poor link; one leaves mid-stage; a relay that is not there is reported, not waited on.
#include "scenario/relay_run.h"
#include "harness/game_harness.h"
#include "progress/progress.h"
#include <memory>
#include <set>
#include <sstream>

namespace {
using namespace child;

class CoopRelay : public RelayRun {
protected:
    // The creator first, until its room exists; the other two join it.
    void playThree(std::vector<std::string> creatorExtra, std::vector<std::unique_ptr<Process>>& ps) {
        std::vector<std::string> three = {"--players", "3"};
        std::vector<std::string> first = three;
        first.insert(first.end(), creatorExtra.begin(), creatorExtra.end());
        // One bound for the whole run, inside the suite's time limit for a test.
        auto end = Clock::now() + std::chrono::seconds(105);
        ps.push_back(game(1, "keep", first));
        ASSERT_TRUE(ps[0]->awaitText("coop: host 1", 30)) << ps[0]->output();
        ps.push_back(game(2, "keep", three));
        ps.push_back(game(3, "keep", three));
        for (auto& p : ps)
            EXPECT_TRUE(p->wait(std::chrono::duration<double>(end - Clock::now()).count()))
                << "still running: " << p->output() << "\nlog ends:\n" << p->logTail();
    }
    void expectSameSync(std::vector<std::unique_ptr<Process>>& ps, size_t from) {
        std::vector<std::string> first = linesStarting(ps[from]->output(), "sync ");
        ASSERT_EQ(first.size(), 2u) << ps[from]->output();
        EXPECT_EQ(first[0].rfind("sync start stage 1 players 1:keep,2:", 0), 0u) << first[0];
        EXPECT_EQ(first[1].rfind("sync cleared stage 1 ", 0), 0u) << first[1];
        EXPECT_NE(first[1].find(" bosses a"), std::string::npos) << "the boss is in the line: " << first[1];
        for (size_t i = from + 1; i < ps.size(); ++i) EXPECT_EQ(linesStarting(ps[i]->output(), "sync "), first) << i;
    }
    // Every text a game of the room sent passed every receiver, its own included.
    static void expectNoneDropped(std::vector<std::unique_ptr<Process>>& ps) {
        for (auto& p : ps) {
            std::string log = slurp(p->err);
            size_t at = log.find("message dropped");
            EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : at, 600);
        }
    }
};

} // namespace

TEST_F(CoopRelay, ThreePlayersClearStageOneInStep) {
    startRelay({});
    std::vector<std::unique_ptr<Process>> ps;
    ASSERT_NO_FATAL_FAILURE(playThree({}, ps));
    for (auto& p : ps) EXPECT_EQ(p->status, 0) << p->output() << slurp(p->err).substr(0, 2000);
    expectSameSync(ps, 0);
    // Each tells the actor number the relay's answer gave it, once, and the three differ.
    std::set<std::string> actors;
    for (auto& p : ps) {
        std::vector<std::string> said = linesStarting(p->output(), "coop: actor ");
        ASSERT_EQ(said.size(), 1u) << p->output();
        actors.insert(said[0]);
    }
    EXPECT_EQ(actors, (std::set<std::string>{"coop: actor 1", "coop: actor 2", "coop: actor 3"}));
    expectNoneDropped(ps);
    // Each screen line names a change, from the screen the line before went to; the bot's
    // own line on the room comes before the joining screen it leads to.
    for (size_t i = 0; i < ps.size(); ++i) {
        std::string out = ps[i]->output(), to = "0";
        for (const std::string& line : linesStarting(out, "screen ")) {
            std::istringstream words(line.substr(7));
            std::string from, arrow, next;
            words >> from >> arrow >> next;
            EXPECT_NE(from, next) << line;
            EXPECT_EQ(from, to) << line;
            to = next;
        }
        size_t said = out.find(i == 0 ? "coop: creating keep_room1 on stage 1" : "coop: joining keep_room1");
        ASSERT_NE(said, std::string::npos) << out;
        EXPECT_LT(said, out.find("(joining)")) << out;
        EXPECT_NE(out.find(i == 0 ? "coop: left stage 1 after its clear, for stage 2" : "coop: left stage 1 after its clear"),
                  std::string::npos) << out;
    }
}

// The bot plays the hero asked for and opens its room on the stage asked, one the lobby
// offers on the profile: here a profile whose co-op play has reached stage 2.
TEST_F(CoopRelay, TheBotPlaysTheHeroAskedAndOpensTheRoomOnTheStageAsked) {
    {
        GameHarness h;
        h.boot();
        unlockedStageCOOP[1] = 2;
        saveRecord();
        std::string copy = "mkdir -p '" + (tmp / "p1-data") + "' && cp '" + h.dataDir() + "/UserDefault.store' '" +
                           (tmp / "p1-data") + "/'";
        ASSERT_EQ(system(copy.c_str()), 0);
    }
    startRelay({});
    std::unique_ptr<Process> p = game(1, "solo", {"--players", "1", "--hero", "3", "--stage", "2", "--leave-after", "120"});
    ASSERT_TRUE(p->wait(60)) << p->output() << p->logTail();
    EXPECT_EQ(p->status, 0) << p->output() << p->logTail();
    std::string out = p->output();
    for (const char* line : {"coop: creating solo_room1 on stage 2", "coop: hero 3", "sync start stage 2 players 1:solo ",
                             "coop: leaving the room"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    EXPECT_NE(slurp(p->err).find("buy char 3"), std::string::npos) << "hero 3 is for sale on a new profile";
}

// Co-op progress as a player's play makes it: a run that clears stage 1 goes on into
// stage 2, which raises the profile's co-op progress, so the next run on that profile
// opens its room there. The lobby asks for that progress only of the room's opener: a
// profile new to co-op cannot open stage 2, and joins a room on it all the same.
TEST_F(CoopRelay, ARunThatClearsAStageOpensTheNextOnItsProfile) {
    startRelay({});
    std::unique_ptr<Process> early = game(2, "early", {"--players", "1", "--stage", "2"});
    ASSERT_TRUE(early->wait(60)) << early->output();
    EXPECT_EQ(early->status, 2) << early->output();
    EXPECT_NE(early->output().find("opens stage 2 once co-op play on difficulty 1 has reached it; on this profile it "
                                   "has reached stage 1"),
              std::string::npos)
        << early->output();

    std::unique_ptr<Process> first = game(1, "solo", {"--players", "1"});
    ASSERT_TRUE(first->wait(90)) << first->output() << first->logTail();
    ASSERT_EQ(first->status, 0) << first->output() << first->logTail();
    EXPECT_NE(first->output().find("coop: left stage 1 after its clear, for stage 2"), std::string::npos)
        << first->output();

    std::vector<std::string> two = {"--players", "2", "--stage", "2", "--leave-after", "120"};
    // The same command again: the first run left its room as it ended, so this one opens
    // it anew. It writes over the first one's output: its own room line, then the host.
    std::unique_ptr<Process> again = game(1, "solo", two);
    ASSERT_TRUE(again->awaitText("coop: creating solo_room1 on stage 2", 30)) << again->output() << again->logTail();
    ASSERT_TRUE(again->awaitText("coop: host 1", 30)) << again->output() << again->logTail();
    std::unique_ptr<Process> joiner = game(2, "solo", two);
    for (Process* p : {again.get(), joiner.get()}) {
        ASSERT_TRUE(p->wait(60)) << p->output() << p->logTail();
        EXPECT_EQ(p->status, 0) << p->output() << p->logTail();
        EXPECT_NE(p->output().find("sync start stage 2 players 1:solo,2:"), std::string::npos) << p->output();
    }
    EXPECT_NE(joiner->output().find("coop: joining solo_room1"), std::string::npos) << joiner->output();
}

// A run that its frames end in the stage says where it stood, as the one-player runs do.
TEST_F(CoopRelay, ARunOutOfFramesSaysWhereTheHeroesStood) {
    startRelay({});
    std::unique_ptr<Process> p = game(1, "short", {"--players", "1", "--frames", "6000"});
    ASSERT_TRUE(p->wait(60)) << p->output() << p->logTail();
    EXPECT_EQ(p->status, 1) << p->output();
    std::vector<std::string> said = linesStarting(p->output(), "out of frames: stage 1 at display frame 6000 (step ");
    ASSERT_EQ(said.size(), 1u) << p->output();
    EXPECT_NE(said[0].find(" in the stage), heroes 1@"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(", alive "), std::string::npos) << said[0];
}

TEST_F(CoopRelay, ThreePlayersClearStageOneOverADelayedLossyLink) {
    startRelay({"--delay", "100", "--jitter", "30", "--drop", "5"});
    std::vector<std::unique_ptr<Process>> ps;
    ASSERT_NO_FATAL_FAILURE(playThree({}, ps));
    for (auto& p : ps) EXPECT_EQ(p->status, 0) << p->output();
    expectSameSync(ps, 0);
    expectNoneDropped(ps);
}

TEST_F(CoopRelay, TheHostLeavesMidStageAndTheOthersClearWithoutIt) {
    startRelay({});
    std::vector<std::unique_ptr<Process>> ps;
    ASSERT_NO_FATAL_FAILURE(playThree({"--leave-after", "900"}, ps));
    EXPECT_EQ(ps[0]->status, 0);
    EXPECT_NE(ps[0]->output().find("coop: leaving the room"), std::string::npos);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(ps[i]->status, 0) << ps[i]->output();
        EXPECT_NE(ps[i]->output().find("coop: host 2"), std::string::npos) << "the lowest remaining actor hosts";
        std::vector<std::string> sync = linesStarting(ps[i]->output(), "sync ");
        ASSERT_EQ(sync.size(), 2u) << ps[i]->output();
        EXPECT_NE(sync[1].find(" players 2:"), std::string::npos) << sync[1];
        EXPECT_EQ(sync[1].find("1:keep"), std::string::npos) << "the leaver is off the roster: " << sync[1];
    }
    EXPECT_EQ(linesStarting(ps[1]->output(), "sync "), linesStarting(ps[2]->output(), "sync "));
}

TEST_F(CoopRelay, APlayerCutOffByTheRelayLosesItsConnectionAndTheOthersGoOn) {
    startRelay({"--drop-client", "3@6000"});
    std::vector<std::unique_ptr<Process>> ps;
    ASSERT_NO_FATAL_FAILURE(playThree({}, ps));
    // The two joiners race for actors 2 and 3.
    size_t cut = ps[1]->output().find("coop: actor 3") != std::string::npos ? 1 : 2;
    ASSERT_NE(ps[cut]->output().find("coop: actor 3"), std::string::npos) << ps[cut]->output();
    EXPECT_EQ(ps[cut]->status, 1) << ps[cut]->output();
    EXPECT_NE(ps[cut]->output().find("coop: lost connection"), std::string::npos) << ps[cut]->output();
    std::vector<size_t> others = {0, cut == 1 ? size_t(2) : size_t(1)};
    for (size_t i : others) {
        EXPECT_EQ(ps[i]->status, 0) << ps[i]->output();
        std::vector<std::string> sync = linesStarting(ps[i]->output(), "sync ");
        ASSERT_EQ(sync.size(), 2u) << ps[i]->output();
        EXPECT_EQ(sync[1].find(",3:"), std::string::npos) << "the cut-off player is off the roster: " << sync[1];
    }
    EXPECT_EQ(linesStarting(ps[0]->output(), "sync "), linesStarting(ps[others[1]]->output(), "sync "));
}

TEST_F(CoopRelay, ARelayThatIsNotThereIsReportedNotWaitedOn) {
    // A port with nothing on it: take one from a relay, then stop the relay.
    startRelay({});
    relay->stop();
    auto start = Clock::now();
    std::unique_ptr<Process> p = game(1, "keep");
    ASSERT_TRUE(p->wait(60));
    EXPECT_EQ(p->status, 1);
    EXPECT_NE(p->output().find("can't connect to server"), std::string::npos) << p->output();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 30.0);
}

TEST_F(CoopRelay, ARefusingRelayIsAlsoCantConnect) {
    startRelay({"--refuse-connects"});
    std::unique_ptr<Process> p = game(1, "keep");
    ASSERT_TRUE(p->wait(60));
    EXPECT_EQ(p->status, 1);
    EXPECT_NE(p->output().find("can't connect to server"), std::string::npos) << p->output();
}
