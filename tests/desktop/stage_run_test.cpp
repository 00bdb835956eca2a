// `gloomkeep --stage N` as a player practising a stage runs it: the bot plays the stage
// from a fresh profile to its clear, a short bound ends the run as out of frames, and
// bad numbers stop the program before its first frame.
#include "harness/program_run.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The end of a run's output, where a failed run says why.
std::string tail(const RunResult& r) { return outputTail(r); }

struct ClearCase { int stage, hero, seed; const char* extra; const char* says; };

// Each stage run on its hero and seed ends in its clear, and its output says `says`.
void expectClears(const std::vector<ClearCase>& cases) {
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " with hero " + std::to_string(c.hero));
        RunResult r = stageRun("--stage " + std::to_string(c.stage) + " --hero " + std::to_string(c.hero) + " " +
                               c.extra + " --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << tail(r);
        EXPECT_NE(lineStarting(r.out, "clear: stage " + std::to_string(c.stage)), "") << "a cleared run says so";
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.says;
    }
}

} // namespace

// Hero 1 at level 25 on difficulty 1, one fixed seed: each stage cleared within its
// bound, and the run stops at the first that is not.
TEST(StageRun, BotClearsStagesTwoToSix) {
    for (int stage : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(stage);
        RunResult r = stageRun("--stage " + std::to_string(stage) + " --hero 1 --level 25 --difficulty 1 --seed 3");
        std::string clear = lineStarting(r.out, "clear");
        ASSERT_EQ(r.status, 0) << tail(r);
        ASSERT_NE(clear, "") << "a cleared run says so";
        EXPECT_NE(clear.find("stage " + std::to_string(stage)), std::string::npos) << clear;
        EXPECT_NE(r.out.find("(hero select)"), std::string::npos) << "it came through hero select";
    }
}

// Stage 1 is entered by the intro, as the world map's start enters it.
TEST(StageRun, TavernEnteredByTheIntroAndCleared) {
    RunResult r = stageRun("--stage 1 --seed 1");
    ASSERT_EQ(r.status, 0) << tail(r);
    EXPECT_NE(r.out.find("(intro cutscene)"), std::string::npos);
    EXPECT_NE(lineStarting(r.out, "clear: stage 1"), "");
}

// The cave with hero 2 as a new profile has it: level 1, difficulty 1, the bot playing.
TEST(StageRun, CavePlayedToItsClearWithHeroTwo) {
    RunResult r = stageRun("--stage 3 --hero 2 --seed 4");
    std::string clear = lineStarting(r.out, "clear");
    ASSERT_EQ(r.status, 0) << tail(r);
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

// The bound is counted in game steps, and difficulty 1 runs 0.7 of them a display frame:
// the castle played through there at level 8, which takes the bot over 100,000 display
// frames, ends in its clear.
TEST(StageRun, CastleOnTheFirstDifficultyIsClearedWithinTheDefaultBound) {
    expectClears({{14, 1, 56, "--level 8 --difficulty 1 --continues 99", "boss a19_1 defeated"}});
}

// A lost run counts the continues it took, not its downs: the last down had none to take.
TEST(StageRun, LostRunCountsTheContinuesItTook) {
    struct Case { const char* args; int used; };
    for (const Case& c : {Case{"--stage 13 --hero 2 --level 1 --continues 0 --seed 3", 0},
                          Case{"--stage 13 --hero 2 --level 1 --continues 1 --seed 3", 1},
                          Case{"--stage 14 --hero 1 --level 1 --continues 2 --seed 3", 2}}) {
        SCOPED_TRACE(c.args);
        RunResult r = stageRun(c.args);
        EXPECT_EQ(r.status, 1) << tail(r);
        std::string line = lineStarting(r.out, "lost: ");
        ASSERT_NE(line, "") << tail(r);
        EXPECT_NE(line.find(", continues used " + std::to_string(c.used) + ","), std::string::npos) << line;
    }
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
        {"--stage 20 --coins -1", "--coins takes 0 to 2147483647, not -1"},
        {"--stage 20 --coins lots", "--coins takes a whole number"},
        {"--stage 16 --continues 100", "--continues takes 0 to 99, not 100"},
        {"--stage 16 --continues -1", "--continues takes 0 to 99, not -1"},
        // Nothing clears these: no boss, no exit.
        {"--stage 18", "stage 18 has nothing that clears it"},
        {"--stage 19 --hero 2", "stage 19 has nothing that clears it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = stageRun(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("screen"), std::string::npos) << "no frame ran";
    }
}

// The touches scale with the window: the lighthouse at 1920x1080 and the pub at 800x600
// are cleared as at the usual size.
TEST(StageRun, BotClearsAtOtherWindowSizes) {
    expectClears({{7, 1, 3, "--level 25 --difficulty 1 --window 1920x1080", "boss a19_1 defeated"},
                  {1, 1, 1, "--window 800x600", "(intro cutscene)"}});
}

// A script plays the stage in the bot's place, and the run ends after its last event, even
// on a stage nothing clears.
TEST(StageRun, AScriptPlaysTheStageToItsLastEvent) {
    Folder tmp;
    std::ofstream(tmp / "s.txt") << "400 dump " << (tmp / "d.json") << "\n";
    RunResult r = gloomkeep("--stage 18 --script " + (tmp / "s.txt") + " --data " + (tmp / "data"), tmp);
    ASSERT_EQ(r.status, 0) << tail(r);
    EXPECT_NE(lineStarting(r.out, "script done: stage 18 at display frame 402 "), "") << tail(r);
    EXPECT_EQ(lineStarting(r.out, "bot: "), "") << "the bot left the stage to the script";
    std::string dump = slurp(tmp / "d.json");
    EXPECT_NE(dump.find("\"currentState\" : 4,"), std::string::npos) << "in the stage: " << dump.substr(0, 400);
    EXPECT_NE(dump.find("\"currentStageID\" : 18"), std::string::npos);
}

// The lighthouse climbed floor by floor to its top and the sea swum down to its den, by
// two heroes, on fixed seeds: each run ends on its boss's fall and the clear.
TEST(StageRun, BotClearsTheLighthouseAndTheSeaWithTwoHeroes) {
    const char* level = "--level 25 --difficulty 1";
    expectClears({{7, 1, 3, level, "boss a19_1 defeated"}, {7, 2, 1, level, "boss a19_1 defeated"},
                  {8, 1, 3, level, "boss a15_1 defeated"}, {8, 2, 1, level, "boss a15_1 defeated"}});
}

// The prison run from the camp to EG 209K as a new profile plays it (level 1), by two
// heroes on fixed seeds: the camera scrolls the hero along, and the run ends on the
// boss's fall and the clear.
TEST(StageRun, BotRidesThePrisonRunToEG209KWithTwoHeroes) {
    struct Case { int hero, seed; };
    for (const Case& c : {Case{1, 5}, Case{2, 3}}) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        RunResult r = stageRun("--stage 10 --hero " + std::to_string(c.hero) + " --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << tail(r);
        EXPECT_NE(r.out.find("stage 10: hero " + std::to_string(c.hero) + " at level 1 on difficulty 1"), std::string::npos);
        EXPECT_NE(lineStarting(r.out, "clear: stage 10"), "") << "a cleared run says so";
        EXPECT_NE(r.out.find("boss a39_1 defeated"), std::string::npos) << "EG 209K fell";
    }
}

// The owl flight to Buldur's fall and the moor village left by its arrow, by two heroes.
TEST(StageRun, BotClearsTheOwlFlightAndTheVillageWithTwoHeroes) {
    expectClears({{11, 1, 1, "--level 25", "boss a5_1 defeated"},
                  {11, 2, 1, "--level 25", "boss a5_1 defeated"},
                  {15, 1, 1, "", "screen 4 -> 1 (world map)"},
                  {15, 2, 1, "", "screen 4 -> 1 (world map)"}});
}

// The raven's and Lord Straxarr's arenas, by two heroes. Their bosses play at the top
// difficulty whatever is chosen: the profile brings more continues there.
TEST(StageRun, BotClearsTheRavenAndStraxarrArenasWithTwoHeroes) {
    expectClears({{16, 4, 1, "--level 25 --continues 20", "boss a1_1 defeated"},
                  {16, 5, 1, "--level 25 --continues 20", "boss a1_1 defeated"},
                  {17, 4, 4, "--level 25 --continues 20", "boss a1_1 defeated"},
                  {17, 5, 2, "--level 25 --continues 20", "boss a1_1 defeated"}});
}

// Where the route would hold the hero, it goes on: in the pub the point after the second
// ladder is one the hero stands on, whichever side of it the hero ends on; in the sea the
// shaft is swum down to the clear (a hero that ends under the rock beside it, where the
// point above cannot be swum to, goes on without that point); in the castle a hero fallen
// through the gap before the lift onto the ledge over the sludge goes into the sludge,
// which puts it back on land.
TEST(StageRun, BotGoesOnWhereItsRouteWouldHoldIt) {
    const char* setting = "--level 12 --difficulty 2 --continues 99";
    expectClears({{1, 3, 51, setting, "bot reached waypoint 5 at "},
                  {8, 6, 1, setting, "boss a"},
                  {14, 7, 1, setting, "boss a18_1 defeated"}});
}

// The boss-versus-boss arena from a profile with gold: the bot bets by the panel's button,
// lets the fight run and is paid as the odds say, on a seed whose pick wins and one whose
// pick loses.
TEST(StageRun, ArenaBetIsPaidAsTheOddsSay) {
    struct Case { int seed; bool wins; };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.seed);
        RunResult r = stageRun("--stage 20 --coins 3000 --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << tail(r);
        EXPECT_NE(r.out.find("on difficulty 1, 3000 gold"), std::string::npos);
        std::string line = lineStarting(r.out, "bet result: ");
        ASSERT_NE(line, "") << r.out;
        // "bet result: 2 coins on NAME at x2; WINNER WINS; RESULT; gold B before, A after"
        int coins = 0, before = 0, after = 0;
        float odds = 0;
        char winner[64] = "";
        size_t on = line.find(" coins on "), at = line.find(" at x");
        ASSERT_TRUE(on != std::string::npos && at != std::string::npos) << line;
        ASSERT_EQ(sscanf(line.c_str(), "bet result: %d", &coins), 1) << line;
        std::string name = line.substr(on + 10, at - on - 10);
        ASSERT_EQ(sscanf(line.c_str() + at, " at x%f; %63[^;]", &odds, winner), 2) << line;
        ASSERT_EQ(sscanf(line.c_str() + line.find("; gold "), "; gold %d before, %d after", &before, &after), 2) << line;
        EXPECT_EQ(coins, 2) << "two coins of 500 were bet";
        EXPECT_EQ(before, 3000);
        EXPECT_EQ(std::string(winner) == name + " WINS", c.wins) << line;
        int paid = c.wins ? int(coins * odds * 500) : 0;
        EXPECT_EQ(after, before - coins * 500 + paid) << line;
        EXPECT_NE(line.find(c.wins ? "win " + std::to_string(paid) + " gold!" : "you lose"), std::string::npos) << line;
    }
}

// The arena fought room by room by two heroes on fixed seeds: the werebear and the
// messenger, EG 209K and Don Portabello, then Le Ratte, whose fall clears the stage.
TEST(StageRun, BotClearsTheArenaWithTwoHeroes) {
    // Le Ratte's fall.
    expectClears({{13, 4, 1, "--level 25 --difficulty 1", "boss a1_1 defeated"},
                  {13, 5, 1, "--level 25 --difficulty 1", "boss a1_1 defeated"}});
}

// The forest walked to its end by two heroes on fixed seeds: the werebear and the
// bvulcrux fall in their arenas on the way, and the envoy of death's fall clears it. The
// duels that end the forest, the mountain and the castle take the bot three to twelve
// continues at level 25, seed by seed: the profile brings more than a new one's five.
TEST(StageRun, BotClearsTheForestWithTwoHeroes) {
    struct Case { int hero, seed; };
    for (const Case& c : {Case{1, 7}, Case{2, 1}}) {
        SCOPED_TRACE(c.hero);
        RunResult r = stageRun("--stage 9 --hero " + std::to_string(c.hero) +
                               " --level 25 --difficulty 1 --continues 20 --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << tail(r);
        EXPECT_NE(lineStarting(r.out, "clear: stage 9"), "");
        for (const char* fell : {"miniboss a5_1 defeated", "miniboss a100_1 defeated", ": boss a4_1 defeated"})
            EXPECT_NE(r.out.find(fell), std::string::npos) << fell;
    }
}

// The mountain climbed from its foot to Don Portabello by two heroes, on fixed seeds: the
// Saberwuuf's floor on the way, the run ending on the boss's fall and the clear.
TEST(StageRun, BotClimbsTheMountainWithTwoHeroes) {
    // Don Portabello's fall.
    expectClears({{12, 4, 4, "--level 25 --difficulty 1 --continues 20", "boss a2_1 defeated"},
                  {12, 6, 9, "--level 25 --difficulty 1 --continues 20", "boss a2_1 defeated"}});
}

// The castle from the hill to the throne room by two heroes on fixed seeds, the lift ride
// included: the ride ends ("finished") and the run ends on the final boss's fall.
TEST(StageRun, BotClearsTheCastleWithTwoHeroes) {
    struct Case { int hero, seed; };
    const Case cases[] = {{4, 1}, {2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        RunResult r = stageRun("--stage 14 --hero " + std::to_string(c.hero) +
                               " --level 25 --difficulty 1 --continues 20 --seed " + std::to_string(c.seed));
        ASSERT_EQ(r.status, 0) << tail(r);
        EXPECT_NE(lineStarting(r.out, "clear: stage 14"), "") << "a cleared run says so";
        EXPECT_NE(r.err.find("\nfinished\n"), std::string::npos) << "the lift was ridden to its end";
        EXPECT_NE(r.out.find("boss a19_1 defeated"), std::string::npos) << "the nameless boss fell";
    }
}
