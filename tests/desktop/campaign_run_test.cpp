// `gloomkeep --campaign` as a new player plays it: from the title of a fresh profile through
// hero select, the intro and the world map to each stage in the map's order, with the
// inventory and the shop between stages; run again on the same folder it goes on from
// what was saved. Bad options stop it before the first frame.
#include "harness/png_picture.h"
#include "harness/program_run.h"
#include "play/stage_fixture.h"
#include "core/hello_world.h"
#include "desktop/campaign_run.h"
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesStarting(const std::string& out, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, start.size(), start) == 0) found.push_back(line);
    return found;
}

// The whole number after `word` in the line, or -1.
int numberAfter(const std::string& line, const std::string& word) {
    size_t at = line.find(word);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + word.size());
}

// The whole number just before `word` in the line, or -1.
int numberBefore(const std::string& line, const std::string& word) {
    size_t at = line.find(word);
    if (at == std::string::npos) return -1;
    size_t from = line.find_last_not_of("0123456789", at - 1);
    return std::atoi(line.c_str() + (from == std::string::npos ? 0 : from + 1));
}

std::string tail(const std::string& out) { return out.substr(out.size() > 3000 ? out.size() - 3000 : 0); }

} // namespace

// Hero 2 on one seed up to the ship: the stages come in the map's order, the pier before the
// cave; the bag and the shop are used; the second run starts from the saved progress.
TEST(CampaignRun, NewPlayerPlaysTheMapsStagesInOrderAndGoesOnFromTheSave) {
    Folder tmp;
    std::string data = " --data '" + (tmp / "data") + "'";
    RunResult first = gloomkeep("--campaign --hero 2 --seed 7 --campaign-until 5 --dump '" + (tmp / "first.json") +
                                    "' --snapshot '" + (tmp / "title.png") + "'" + data,
                                tmp);
    ASSERT_EQ(first.status, 0) << tail(first.out);
    // It ends back on the title, which saves, and its last picture is the title, its
    // entry's white fade done.
    expectShown(tmp / "title.png", {"title2.png", "btnstart.png"});
    for (const char* screen : {"(hero select)", "(intro cutscene)", "(world map)"})
        EXPECT_NE(first.out.find(screen), std::string::npos) << screen;

    std::vector<std::string> stages = linesStarting(first.out, "stage ");
    const char* order[] = {"stage 1: cleared", "stage 2: cleared", "stage 4: left by its exit", "stage 3: cleared",
                           "stage 5: cleared"};
    ASSERT_EQ(stages.size(), 5u) << tail(first.out);
    for (size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].rfind(order[i], 0), 0u) << stages[i];
        EXPECT_GE(numberAfter(stages[i], "leaving at level "), 1) << stages[i];
    }
    // What the stages drop and what the coins buy by stage 5 is chance; the whole game's
    // test sees the bag and the shop used. Here: what the first run ended with is kept.
    std::vector<std::string> summary = linesStarting(first.out, "campaign summary: hero 2");
    ASSERT_EQ(summary.size(), 1u) << tail(first.out);
    EXPECT_NE(summary[0].find("stages played 1 2 4 3 5 (4 cleared)"), std::string::npos) << summary[0];
    EXPECT_NE(summary[0].find("stopped after stage 5 as asked"), std::string::npos) << summary[0];
    int level = numberAfter(stages.back(), "leaving at level "), coins = numberAfter(stages.back(), " with ");
    int items = numberBefore(summary[0], " items in the bag");

    RunResult second =
        gloomkeep("--campaign --hero 2 --seed 2 --campaign-until 6 --dump '" + (tmp / "dump.json") + "'" + data, tmp);
    ASSERT_EQ(second.status, 0) << tail(second.out);
    EXPECT_EQ(second.out.find("(intro cutscene)"), std::string::npos) << "a hero past stage 1 goes to the map";
    std::vector<std::string> profile = linesStarting(second.out, "profile: hero 2");
    ASSERT_EQ(profile.size(), 1u) << tail(second.out);
    EXPECT_EQ(profile[0], "profile: hero 2 at level " + std::to_string(level) + " with " + std::to_string(coins) +
                              " coins, " + std::to_string(items) + " items in the bag, stages cleared 1 2 3 5")
        << "what the first run ended with";
    std::vector<std::string> again = linesStarting(second.out, "stage ");
    ASSERT_EQ(again.size(), 1u) << tail(second.out);
    EXPECT_EQ(again[0].rfind("stage 6: left by its exit", 0), 0u) << again[0];

    Json::Value dump;
    std::istringstream in(slurp(tmp / "dump.json"));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &dump, nullptr));
    const Json::Value& progress = dump["progress"];
    EXPECT_EQ(progress["hero"].asInt(), 2);
    EXPECT_GE(progress["levels"][1].asInt(), level);
    Json::Value before;
    std::istringstream firstIn(slurp(tmp / "first.json"));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), firstIn, &before, nullptr));
    auto holds = [](const Json::Value& list, const Json::Value& key) {
        for (const Json::Value& k : list)
            if (k == key) return true;
        return false;
    };
    for (const Json::Value& key : before["progress"]["bag"]) EXPECT_TRUE(holds(progress["bag"], key)) << key.asString() << " kept in the bag";
    for (const Json::Value& key : before["progress"]["slots"])
        // An empty slot ("no_pet" and the like) may be filled since.
        if (key.isString() && key.asString().rfind("no_", 0) != 0) {
            EXPECT_TRUE(holds(progress["slots"], key)) << key.asString() << " still worn";
        }
}

// A run stopped after stage 7 and started again on its folder goes on as the first would
// have: on to stage 8, not back to the quiet stage 6 the story has passed.
TEST(CampaignRun, ARunStartedOnASavedProfileGoesOnAsTheFirstWould) {
    Folder tmp;
    std::string data = " --data '" + (tmp / "data") + "'";
    RunResult first = gloomkeep("--campaign --hero 2 --seed 7 --campaign-until 7" + data, tmp);
    ASSERT_EQ(first.status, 0) << tail(first.out);
    ASSERT_EQ(linesStarting(first.out, "stage 6: left by its exit").size(), 1u) << tail(first.out);
    RunResult second = gloomkeep("--campaign --hero 2 --seed 3 --campaign-until 8" + data, tmp);
    ASSERT_EQ(second.status, 0) << tail(second.out);
    std::vector<std::string> stages = linesStarting(second.out, "stage ");
    ASSERT_EQ(stages.size(), 1u) << tail(second.out);
    EXPECT_EQ(stages[0].rfind("stage 8: cleared", 0), 0u) << stages[0];
    std::vector<std::string> summary = linesStarting(second.out, "campaign summary: hero 2");
    ASSERT_EQ(summary.size(), 1u) << tail(second.out);
    EXPECT_NE(summary[0].find("stages played 8 (1 cleared)"), std::string::npos) << summary[0];
}

// Hero 1 on one seed through every stage the map opens: the ship runs out of frames on its
// first try and is left for the map to play the cave again, then cleared; the castle falls
// and brings the ending; back on the map the raven and Lord Straxarr are worn down over
// many continues, each bought with a video, and the bosses' fight is bet on. The record
// keeps what the run earned, and a second run on the same folder starts from it.
TEST(CampaignRun, NewPlayerPlaysEveryStageTheMapOpensAndTheEnding) {
    Folder tmp;
    std::string data = " --data '" + (tmp / "data") + "'";
    RunResult r = gloomkeep("--campaign --hero 1 --seed 4 --frames 3000000" + data, tmp);
    ASSERT_EQ(r.status, 0) << tail(r.out);
    // A stage left for the map to play an earlier one again is played again and cleared.
    for (const std::string& left : linesStarting(r.out, "stage ")) {
        if (left.find(": left for the map to play stage ") == std::string::npos) continue;
        std::string stage = left.substr(0, left.find(':'));
        EXPECT_NE(r.out.find(stage + ": cleared", r.out.find(left)), std::string::npos) << left;
    }
    EXPECT_NE(r.out.find("screen 4 -> 20 (ending)"), std::string::npos);
    // Every picture of the whole game exists: the stages' drops and pickups among them.
    EXPECT_EQ(missingPictures(r), "");
    std::vector<std::string> ending = linesStarting(r.out, "ending: seen");
    ASSERT_EQ(ending.size(), 1u) << tail(r.out);
    for (const char* arena : {"stage 16: cleared", "stage 17: cleared"}) {
        std::vector<std::string> clear = linesStarting(r.out, arena);
        ASSERT_EQ(clear.size(), 1u) << arena << tail(r.out);
        EXPECT_GT(numberBefore(clear[0], " by video"), 10) << clear[0];
        EXPECT_GT(r.out.find(arena), r.out.find("ending: seen")) << "the arenas come after the ending";
    }
    // The bet: two coins of 500 gold staked, or the one the gold left after the shop allows,
    // and twice the stake paid on a win.
    std::vector<std::string> bet = linesStarting(r.out, "bet result: ");
    ASSERT_EQ(bet.size(), 1u) << tail(r.out);
    int before = numberAfter(bet[0], "gold "), after = numberAfter(bet[0], "before, ");
    int staked = numberAfter(bet[0], "bet result: ");
    ASSERT_GE(before, 500) << "the campaign reaches the bet with a coin's worth of gold: " << bet[0];
    EXPECT_EQ(staked, std::min(2, before / 500)) << bet[0];
    bool won = bet[0].find("win ") != std::string::npos;
    EXPECT_EQ(after, before - 500 * staked + (won ? 1000 * staked : 0)) << bet[0];
    std::vector<std::string> summary = linesStarting(r.out, "campaign summary: hero 1");
    ASSERT_EQ(summary.size(), 1u) << tail(r.out);
    // The map's order, with a stage played again wherever a try was lost or ran out of frames.
    std::string played = summary[0].substr(summary[0].find("stages played ") + 14);
    played = " " + played.substr(0, played.find(" (")) + " ";
    size_t at = 0;
    for (int stage : {1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 20}) {
        size_t next = played.find(" " + std::to_string(stage) + " ", at);
        ASSERT_NE(next, std::string::npos) << stage << " in order in" << played;
        at = next + 1;
    }
    EXPECT_EQ(played.substr(played.size() - 13), " 14 16 17 20 ") << "the arenas and the bet come after the castle";
    EXPECT_NE(summary[0].find("(15 cleared); ending seen"), std::string::npos) << summary[0];
    EXPECT_GE(numberAfter(summary[0], "bag; equipped "), 1) << "something found was put on";
    EXPECT_NE(summary[0].find("every stage it opens played"), std::string::npos) << summary[0];
    int level = numberAfter(summary[0], "level "), coins = numberAfter(summary[0], "coins ");
    int bag = numberBefore(summary[0], " items in the bag");

    // The story's unlocks, the level, the coins and the bag were kept; the arenas, which the
    // record does not keep as cleared, are open to play again.
    RunResult again = gloomkeep("--campaign --hero 1 --seed 4 --frames 200000" + data, tmp);
    ASSERT_EQ(again.status, 0) << tail(again.out);
    EXPECT_EQ(again.out.find("(intro cutscene)"), std::string::npos);
    std::vector<std::string> profile = linesStarting(again.out, "profile: ");
    ASSERT_EQ(profile.size(), 1u) << tail(again.out);
    EXPECT_EQ(profile[0], "profile: hero 1 at level " + std::to_string(level) + " with " + std::to_string(coins) +
                              " coins, " + std::to_string(bag) +
                              " items in the bag, stages cleared 1 2 3 5 7 8 9 10 11 12 13 14 15");
    EXPECT_EQ(linesStarting(again.out, "stage 14: ").size(), 0u) << "the castle is not played again";
    EXPECT_EQ(linesStarting(again.out, "stage 16: cleared").size(), 1u) << tail(again.out);
}

// A run that runs out of its frames in a stage ends with status 1 and says where: the
// stage, the frame, the hero's place and the enemies still alive.
TEST(CampaignRun, OutOfFramesInAStageSaysWhereItStopped) {
    Folder tmp;
    RunResult r = gloomkeep("--campaign --hero 2 --seed 2 --frames 15000 --data '" + (tmp / "data") + "'", tmp);
    EXPECT_EQ(r.status, 1) << tail(r.out);
    std::vector<std::string> stopped = linesStarting(r.out, "out of frames: stage 2 at display frame 15000 (step ");
    ASSERT_EQ(stopped.size(), 1u) << tail(r.out);
    EXPECT_NE(stopped[0].find(", hero at "), std::string::npos) << stopped[0];
    EXPECT_GT(numberAfter(stopped[0], "alive "), 0) << stopped[0];
    std::vector<std::string> summary = linesStarting(r.out, "campaign summary: hero 2");
    ASSERT_EQ(summary.size(), 1u) << tail(r.out);
    EXPECT_NE(summary[0].find("out of frames on stage 2"), std::string::npos) << summary[0];
}

TEST(CampaignRun, BadOptionsStopBeforeTheFirstFrame) {
    struct Case { const char* args; const char* says; };
    const Case cases[] = {
        {"--campaign --campaign-until 0", "--campaign-until takes a stage from 1 to 20"},
        {"--campaign --campaign-until 21", "--campaign-until takes a stage from 1 to 20"},
        {"--campaign --campaign-until six", "--campaign-until takes a stage from 1 to 20"},
        {"--campaign --campaign-until", "--campaign-until takes a stage from 1 to 20"},
        {"--campaign-until 3", "--campaign-until goes with --campaign"},
        {"--campaign --stage 2", "--campaign plays the whole game by itself"},
        {"--campaign --hero 9", "--hero takes a hero number from 1 to 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Folder tmp;
        RunResult r = gloomkeep(std::string(c.args) + " --data '" + (tmp / "data") + "'", tmp);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("screen"), std::string::npos) << "no frame ran";
    }
}

// The campaign's own play in a stage of the harness world, through the host's touches alone.
class CampaignStage : public StageTest {
protected:
    long f = 0;
    void frame() {
        campaign::beforeFrame(f);
        game.frame();
        campaign::afterFrame(f++);
    }
};

// The hero went down with no continue left, the campaign asked the continue screen's video
// for one, and the boss fell a step later while it played: the continue it gave waited on
// its box's OK, which holds the stage, under a clear the campaign took for done, and the
// stage stood still to the run's bound.
TEST_F(CampaignStage, AnswersTheBoxOfAContinueAVideoGaveAsTheBossFell) {
    enterStage();
    frame(); // the campaign takes the stage in
    myContinue = 0;
    player->hp = 0;
    setObjState(player, player->deathState);
    stageClearFrame = frameCount; // the boss's fall
    continueVideoAsked = true;    // the video the continue screen offers, watched to its end
    HelloWorld::rewardedVideoCallBack();
    ASSERT_TRUE(layerMsgBox->isVisible());
    for (int i = 0; i < 3000 && currentState == SCREEN_GAME; ++i) frame();
    EXPECT_EQ(currentState, SCREEN_WORLDMAP) << "the stage stood still, its box " << (layerMsgBox->isVisible() ? "open" : "shut");
}

