// `gloomkeep --campaign` as a new player plays it: from the title of a fresh profile through
// hero select, the intro and the world map to each stage in the map's order, with the
// inventory and the shop between stages; run again on the same folder it goes on from
// what was saved. Bad options stop it before the first frame.
#include "harness/program_run.h"
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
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
    RunResult first = gloomkeep("--campaign --hero 2 --seed 7 --campaign-until 5" + data, tmp);
    ASSERT_EQ(first.status, 0) << tail(first.out);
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
    std::vector<std::string> equipped = linesStarting(first.out, "inventory: equipped ");
    std::vector<std::string> bought = linesStarting(first.out, "inventory: bought ");
    ASSERT_FALSE(equipped.empty()) << "something found was put on";
    ASSERT_FALSE(bought.empty()) << "something was bought";
    std::string item = bought.back().substr(std::string("inventory: bought ").size());
    item = item.substr(0, item.find(' '));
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
    bool inBag = false, worn = false;
    for (const Json::Value& key : progress["bag"]) inBag = inBag || key.asString() == item;
    for (const Json::Value& key : progress["slots"]) worn = worn || (key.isString() && key.asString() == item);
    EXPECT_TRUE(inBag) << item << " kept in the bag";
    EXPECT_TRUE(worn) << item << " still worn";
}

// Hero 1 on one seed from the title to the arena: past the sea into the forest, the prison
// run, the owl flight and the mountain, which it loses three times, leaves for the map to
// play the owl flight again for levels, and then climbs; the arena after it.
TEST(CampaignRun, NewPlayerGoesOnThroughTheLaterStagesPlayingALostOneAgain) {
    Folder tmp;
    RunResult r = gloomkeep("--campaign --hero 1 --seed 2 --campaign-until 13 --frames 1500000 --data '" +
                                (tmp / "data") + "'",
                            tmp);
    ASSERT_EQ(r.status, 0) << tail(r.out);
    struct Clears { const char* line; size_t times; };
    for (const Clears& c : {Clears{"stage 9: cleared", 1}, Clears{"stage 10: cleared", 1}, Clears{"stage 11: cleared", 2},
                            Clears{"stage 12: cleared", 1}, Clears{"stage 13: cleared", 1}})
        EXPECT_EQ(linesStarting(r.out, c.line).size(), c.times) << c.line;
    EXPECT_EQ(linesStarting(r.out, "stage 12: try ").size(), 2u) << "two more tries after the first";
    EXPECT_EQ(linesStarting(r.out, "stage 12: left for the map to play stage 11 again").size(), 1u) << tail(r.out);
    std::vector<std::string> summary = linesStarting(r.out, "campaign summary: hero 1");
    ASSERT_EQ(summary.size(), 1u) << tail(r.out);
    EXPECT_NE(summary[0].find("stages played 1 2 4 3 5 6 7 8 9 10 11 11 12 13 (11 cleared)"), std::string::npos)
        << summary[0];
}

// Hero 2 on one seed through the whole story: the castle, which runs out of frames on its
// first try and is left for the map to play the arena again, then falls, and its ending;
// the campaign is done back on the world map.
TEST(CampaignRun, NewPlayerClearsTheCastleAndSeesTheEnding) {
    Folder tmp;
    RunResult r = gloomkeep("--campaign --hero 2 --seed 2 --frames 3000000 --data '" + (tmp / "data") + "'", tmp);
    ASSERT_EQ(r.status, 0) << tail(r.out);
    EXPECT_EQ(linesStarting(r.out, "stage 14: left for the map to play stage 13 again").size(), 1u) << tail(r.out);
    EXPECT_EQ(linesStarting(r.out, "stage 14: cleared").size(), 1u) << tail(r.out);
    EXPECT_EQ(linesStarting(r.out, "ending: seen").size(), 1u) << tail(r.out);
    EXPECT_NE(r.out.find("screen 4 -> 20 (ending)"), std::string::npos);
    std::vector<std::string> summary = linesStarting(r.out, "campaign summary: hero 2");
    ASSERT_EQ(summary.size(), 1u) << tail(r.out);
    EXPECT_NE(summary[0].find("stages played 1 2 4 3 5 6 7 8 9 10 11 11 12 13 13 14 (12 cleared); ending seen"),
              std::string::npos)
        << summary[0];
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
