// `gloomkeep --stage N` as a player practising a stage runs it: the bot plays the stage
// from a fresh profile to its clear, a short bound ends the run as out of frames, and
// bad numbers stop the program before its first frame.
#include "harness/program_run.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

RunResult stageRun(const std::string& args) {
    Folder tmp;
    return gloomkeep(args + " --data '" + (tmp / "data") + "'", tmp);
}

// The line of the output that begins with `start`, or "".
std::string lineStarting(const std::string& out, const std::string& start) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, start.size(), start) == 0) return line;
    return "";
}

} // namespace

// Hero 1 at level 25 on difficulty 1, one fixed seed: each stage cleared within its
// bound, and the run stops at the first that is not.
TEST(StageRun, BotClearsStagesTwoToSix) {
    for (int stage : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(stage);
        RunResult r = stageRun("--stage " + std::to_string(stage) + " --hero 1 --level 25 --difficulty 1 --seed 3");
        std::string clear = lineStarting(r.out, "clear");
        ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        ASSERT_NE(clear, "") << "a cleared run says so";
        EXPECT_NE(clear.find("stage " + std::to_string(stage)), std::string::npos) << clear;
        EXPECT_NE(r.out.find("(hero select)"), std::string::npos) << "it came through hero select";
    }
}

// Stage 1 is entered by the intro, as the world map's start enters it.
TEST(StageRun, TavernEnteredByTheIntroAndCleared) {
    RunResult r = stageRun("--stage 1 --seed 1");
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    EXPECT_NE(r.out.find("(intro cutscene)"), std::string::npos);
    EXPECT_NE(lineStarting(r.out, "clear: stage 1"), "");
}

// The cave with hero 2 as a new profile has it: level 1, difficulty 1, the bot playing.
TEST(StageRun, CavePlayedToItsClearWithHeroTwo) {
    RunResult r = stageRun("--stage 3 --hero 2 --seed 4");
    std::string clear = lineStarting(r.out, "clear");
    ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    EXPECT_NE(r.out.find("stage 3: hero 2 at level 1 on difficulty 1"), std::string::npos);
    for (const char* part : {"clear: stage 3 in ", " game steps; enemies released ", ", defeated ", "; hp lost ",
                             "; continues used ", "; coins gained "})
        EXPECT_NE(clear.find(part), std::string::npos) << part << " in " << clear;
    EXPECT_NE(r.out.find("boss a2_1 defeated"), std::string::npos) << "the terrivor fell";
}

TEST(StageRun, BoundReachedSaysWhereTheHeroStood) {
    RunResult r = stageRun("--stage 2 --frames 400 --seed 1");
    EXPECT_EQ(r.status, 1);
    std::string line = lineStarting(r.out, "out of frames");
    ASSERT_NE(line, "") << r.out;
    EXPECT_NE(line.find("stage 2"), std::string::npos) << line;
    EXPECT_NE(line.find("display frame 400"), std::string::npos) << line;
    EXPECT_NE(line.find("hero at "), std::string::npos) << line;
    EXPECT_NE(line.find("alive "), std::string::npos) << line;
    EXPECT_EQ(lineStarting(r.out, "clear"), "");
}

TEST(StageRun, ChosenHeroLevelAndDifficultyArePlayed) {
    // The exit stage is short: what matters is the profile the run played with.
    RunResult r = stageRun("--stage 6 --hero 4 --level 9 --difficulty 3 --seed 2");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("stage 6: hero 4 at level 9 on difficulty 3"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("createPlayer 0 char4"), std::string::npos) << "hero 4 walked in";
}

TEST(StageRun, BadNumbersStopBeforeTheFirstFrame) {
    struct Case { const char* args; const char* says; };
    const Case cases[] = {
        {"--stage 99", "there is no stage 99"},
        {"--stage 0", "there is no stage 0"},
        {"--stage -2", "there is no stage -2"},
        {"--stage two", "--stage takes a whole number"},
        {"--stage", "--stage takes a whole number"},
        {"--stage 2 --hero 0", "--hero takes a hero number from 1 to 7"},
        {"--stage 2 --hero 8", "--hero takes a hero number from 1 to 7"},
        {"--stage 2 --level 0", "--level takes 1 to 25, not 0"},
        {"--stage 2 --level 26", "--level takes 1 to 25, not 26"},
        {"--stage 2 --difficulty 0", "--difficulty takes 1 to 3, not 0"},
        {"--stage 2 --difficulty 4", "--difficulty takes 1 to 3, not 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = stageRun(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("screen"), std::string::npos) << "no frame ran";
    }
}

// The lighthouse climbed floor by floor to its top and the sea swum down to its den, by
// two heroes, on fixed seeds: each run ends on its boss's fall and the clear.
TEST(StageRun, BotClearsTheLighthouseAndTheSeaWithTwoHeroes) {
    struct Case { int stage, hero, seed; const char* boss; };
    const Case cases[] = {{7, 1, 3, "boss a19_1 defeated"}, {7, 2, 1, "boss a19_1 defeated"},
                          {8, 1, 3, "boss a15_1 defeated"}, {8, 2, 1, "boss a15_1 defeated"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " with hero " + std::to_string(c.hero));
        RunResult r = stageRun("--stage " + std::to_string(c.stage) + " --hero " + std::to_string(c.hero) +
                               " --level 25 --difficulty 1 --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        EXPECT_NE(lineStarting(r.out, "clear: stage " + std::to_string(c.stage)), "") << "a cleared run says so";
        EXPECT_NE(r.out.find(c.boss), std::string::npos) << "the stage's boss fell";
    }
}

// The castle from the hill to the throne room by two heroes on fixed seeds, the lift ride
// included: the ride ends ("finished") and the run ends on the final boss's fall.
TEST(StageRun, BotClearsTheCastleWithTwoHeroes) {
    struct Case { int hero, seed; };
    const Case cases[] = {{4, 1}, {5, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        RunResult r = stageRun("--stage 14 --hero " + std::to_string(c.hero) + " --level 25 --difficulty 1 --seed " +
                               std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        EXPECT_NE(lineStarting(r.out, "clear: stage 14"), "") << "a cleared run says so";
        EXPECT_NE(r.err.find("\nfinished\n"), std::string::npos) << "the lift was ridden to its end";
        EXPECT_NE(r.out.find("boss a19_1 defeated"), std::string::npos) << "the nameless boss fell";
    }
}
