// The stage-data generator turns a faulty data file into a build failure that names
// the file and line.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {
const std::string stagegen = GK_BINARY_DIR "/tools/stagegen/stagegen";

struct GenRun {
    int status;
    // Standard output and standard error together, in the order they reached the pipe.
    std::string output;
    std::string generated; // the tables written, on success
};

// The default index line agrees with the text in good: two plain records and one spawner make
// records=3, tiles=2, spawners=1. A test whose text holds other counts must pass its own line, or
// the count check fails it first.
GenRun runGenerator(const std::string& stageText, const std::string& indexLine = "7 \"Tower\" none none records=3 tiles=2 spawners=1") {
    // Tests run side by side, and so may other checkouts' suites: each run takes its own files.
    const std::string dir = testing::TempDir() + "gk-stagegen-" + std::to_string(getpid()) + "-" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    // These names are the same for each run within one test, so such runs must follow one another.
    const std::string index = dir + "stagegen_index.txt", stage = dir + "stage07.txt", out = dir + "stagegen_out.cpp";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // generator starts.
    std::ofstream(index) << indexLine << "\n";
    std::ofstream(stage) << stageText;
    // popen reads standard output alone; 2>&1 brings the error messages into the same pipe.
    std::string cmd = stagegen + " --out " + out + " --index " + index + " " + stage + " 2>&1";
    GenRun r{0, "", ""};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    // pclose waits for the program to end, so the tables are read below only after it has finished
    // with them.
    r.status = WEXITSTATUS(pclose(p));
    std::ifstream gen(out);
    // If no tables were written the stream does not open, and the text comes out empty.
    r.generated.assign(std::istreambuf_iterator<char>(gen), std::istreambuf_iterator<char>());
    // Removing the output too keeps a later run in the same test from reading this run's tables as
    // its own.
    for (const std::string& f : {index, stage, out}) std::remove(f.c_str());
    return r;
}

const std::string header = "stage 7 plain=2 spawner=1\n";
// The @N at a record's end states the slot it expects to take. Tile slots count from 0 and spawner
// slots from 1, so the two tiles are @0 and @1 and the lone spawner is @1. The mark may be left
// out.
const std::string good = header +
    "plain layerMain \"bg1barrel.png\" 10 20 0,1 0 1,1 @0\n"
    "plain layerMain \"bg1barrel.png\" 30 20 0,1 0 1,1 @1\n"
    "spawner \"enemytookwalk0.png\" \"enemytook\" 100 200 KIND_ENEMYTOOK 0 1 0 2 @1\n";
} // namespace

TEST(StageGen, AcceptsAGoodFile) {
    GenRun r = runGenerator(good);
    EXPECT_EQ(r.status, 0) << r.output;
}

// A record that ends in "ours" is level data of our own; the catalogue counts them apart
// from the given ones.
TEST(StageGen, CountsOurRecordsApartFromTheGiven) {
    const std::string marked = header +
        "plain layerMain \"bg1barrel.png\" 10 20 0,1 0 1,1 @0\n"
        "plain layerMain \"bg1barrel.png\" 30 20 0,1 0 1,1 @1 ours # a comment after the mark\n"
        "spawner \"enemytookwalk0.png\" \"enemytook\" 100 200 KIND_ENEMYTOOK 0 1 0 2 @1\n";
    GenRun r = runGenerator(marked);
    ASSERT_EQ(r.status, 0) << r.output;
    // The closing brace is part of the match, so a count of 10 or more could not pass for 1.
    EXPECT_NE(r.generated.find("stage7, 3, 1}"), std::string::npos) << "3 records, 1 of them ours";
    r = runGenerator(good);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.generated.find("stage7, 3, 0}"), std::string::npos) << "all given";
}

TEST(StageGen, RejectsFaultsWithFileAndLine) {
    struct { std::string text, where, what; std::string index; } cases[] = {
        {header + "plain layerMain \"bg1barrel.png\" 10 20 0,1 0 1,1 @0\n"
                  "plain layerMain \"bg1barrel.png\" 30 20 0,1 0 1,1 @2\n",
         "stage07.txt:3:", "tile slot is 1, the record says 2", ""},
        {header + "plain layerMain \"bg1barrel.png\" 10 20 0,1 0 1,1\n"
                  "spawner \"enemytookwalk0.png\" \"enemytook\" 100 200 KIND_ENEMYTOOK 0 1 0 2 @0\n",
         "stage07.txt:3:", "spawner slot is 1, the record says 0", ""},
        {header + "plain layerMain \"bg1barrel.png\" 1O 20 0,1 0 1,1\n", "stage07.txt:2:", "x is not a number", ""},
        {header + "reorder 9\n", "stage07.txt:2:", "must follow the tile record", ""},
        {header + "ours\n", "stage07.txt:2:", "\"ours\" marks a record, and this line has none", ""},
        {header + "paint 0 0 20 20 CELL_LAVA\n", "stage07.txt:2:", "unknown cell kind", ""},
        {header + "spawner \"enemytookwalk0.png\" \"took\" 1 2 KIND_ENEMYTOOK 0 1 0 2\n", "stage07.txt:2:",
         "AI name of KIND_ENEMYTOOK is \"enemytook\"", ""},
        {header + "set zoom[20].x 5\n", "stage07.txt:2:", "out of 0..19", ""},
        {header + "plain layerTop \"a.png\" 0 0 0,1 0 1,1\n", "stage07.txt:2:", "unknown layer", ""},
        {good + "paint 0 0 20 20 CELL_SOLID\n", "stage07.txt:1:", "1 'paint' records, the stage has 0", ""},
        {good, "stage07.txt:1:", "3 records, the index gives 4", "7 none none none records=4 tiles=2 spawners=1"},
        {good, "stage07.txt:1:", "2 tile slots held, the index gives 3", "7 none none none records=3 tiles=3 spawners=1"},
    };
    for (const auto& c : cases) {
        GenRun r = c.index.empty() ? runGenerator(c.text) : runGenerator(c.text, c.index);
        // Exactly 1, not just any failure: a shell that cannot find the program gives 127, which
        // must not pass for a rejected file.
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
    }
}

// The sea's paints must leave the grid's cell totals the index gives; one cell off either
// way fails the build at the stage's first line.
TEST(StageGen, ChecksTheSeaCellTotals) {
    // This is the game's real stage 8 data, so a change to it that alters its records, tiles,
    // spawners or painted cells needs the numbers below changed as well.
    std::ifstream in(GK_SOURCE_DIR "/Classes/stages/data/stage08.txt");
    ASSERT_TRUE(in);
    const std::string sea((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string entry = "8 \"Sea of Greyguild\" \"Sea\" \"Rescue Prince Timmy!\" records=1899 tiles=770 spawners=78 ";
    struct { std::string totals; int status; std::string what; } cases[] = {
        {"solid=80560 hazard=4515", 0, ""},
        {"solid=80561 hazard=4515", 1, "80560 solid cells painted, the index gives 80561"},
        {"solid=80559 hazard=4515", 1, "80560 solid cells painted, the index gives 80559"},
        {"solid=80560 hazard=4516", 1, "4515 hazard cells painted, the index gives 4516"},
        {"solid=80560 hazard=7063", 1, "4515 hazard cells painted, the index gives 7063"},
        {"solid=80560", 1, "give both solid=C and hazard=C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totals);
        GenRun r = runGenerator(sea, entry + c.totals);
        EXPECT_EQ(r.status, c.status) << r.output;
        if (c.what.empty()) continue;
        // The message's first letter picks the file: "give both..." faults the index line itself,
        // while the cell total messages start with a digit and point to the stage. A new case must
        // keep to this.
        const char* where = c.what[0] == 'g' ? "stagegen_index.txt:1:" : "stage07.txt:1:";
        EXPECT_NE(r.output.find(where), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
    }
}

TEST(StageGen, PathStepsAreCheckedOneByOne) {
    const std::string head = "stage 7 spawner=1 spawnerset=1\n"
                             "spawner \"enemyvivisect0.png\" \"enemyvivisect\" 1 2 KIND_ENEMYVIVISECT 0 1 90 1.5\n";
    const std::string index = "7 none none none records=2 tiles=0 spawners=1";
    // The last index allowed together with the lowest step; the cases below go just past the
    // bounds.
    EXPECT_EQ(runGenerator(head + "spawnerset pathStep 19 -1\n", index).status, 0);
    struct { std::string line, what; } cases[] = {
        {"spawnerset pathStep 20 1\n", "path index out of 0..19"},
        {"spawnerset pathStep -1 1\n", "path index out of 0..19"},
        {"spawnerset pathStep 3 2\n", "path steps are -1, 0 or 1"},
        {"spawnerset pathStep 3\n", "spawnerset pathStep INDEX -1|0|1"},
    };
    for (const auto& c : cases) {
        GenRun r = runGenerator(head + c.line, index);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.output.find("stage07.txt:3:"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
    }
}

// The castle's camera rides a lift drawn by its front and back parts: a stage 14 without
// them fails the build at its first line, naming the parts it lacks.
TEST(StageGen, TheCastleNeedsItsLiftParts) {
    const std::string front = "ai layerMain \"bg14liftfront.png\" \"\" 29423 3508.4 0,0 0 2,2 TILEKIND_LIFTFRONT\n";
    const std::string back = "ai layerMain \"bg14liftback.png\" \"\" 29578 4571.7 0,0 0 2,2 TILEKIND_LIFTBACK\n";
    const std::string floor = "plain layerMain \"bg14lift.png\" 29640 2840 0,1 0 1.33,1.33\n";
    // ai must equal the number of ai lines in body, since the header and index counts are made
    // from it.
    struct { std::string body; int ai, status; std::string what; } cases[] = {
        {front + back, 2, 0, ""},
        {back, 1, 1, "the data has none of its front parts (TILEKIND_LIFTFRONT)"},
        {front, 1, 1, "the data has none of its back parts (TILEKIND_LIFTBACK)"},
        {"", 0, 1, "none of its front and back parts (TILEKIND_LIFTFRONT, TILEKIND_LIFTBACK)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "stage 14 plain=1 ai=" + std::to_string(c.ai) + "\n" + floor + c.body;
        // An ai record takes a tile slot as a plain one does: with both parts, 1 + 2 gives
        // records=3 and tiles=3. The counts being right, the missing part is the only fault left
        // to report.
        const std::string index = "14 none none none records=" + std::to_string(1 + c.ai) + " tiles=" +
                                  std::to_string(1 + c.ai) + " spawners=0";
        GenRun r = runGenerator(text, index);
        EXPECT_EQ(r.status, c.status) << r.output;
        if (c.what.empty()) continue;
        EXPECT_NE(r.output.find("stage07.txt:1: stage 14 rides a lift"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
    }
    // Other stages draw no lift and need none.
    GenRun other = runGenerator("stage 7 plain=1\n" + floor, "7 none none none records=1 tiles=1 spawners=0");
    EXPECT_EQ(other.status, 0) << other.output;
}
