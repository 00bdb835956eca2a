// The stage-data generator turns a faulty data file into a build failure that names
// the file and line.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {
const std::string stagegen = GK_BINARY_DIR "/tools/stagegen/stagegen";

struct GenRun {
    int status;
    std::string output;
};

GenRun runGenerator(const std::string& stageText, const std::string& indexLine = "7 \"Tower\" none none records=3 tiles=2 spawners=1") {
    // Tests run side by side: each takes its own files.
    const std::string dir = testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    const std::string index = dir + "stagegen_index.txt", stage = dir + "stage07.txt", out = dir + "stagegen_out.cpp";
    std::ofstream(index) << indexLine << "\n";
    std::ofstream(stage) << stageText;
    std::string cmd = stagegen + " --out " + out + " --index " + index + " " + stage + " 2>&1";
    GenRun r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    r.status = WEXITSTATUS(pclose(p));
    return r;
}

const std::string header = "stage 7 plain=2 spawner=1\n";
const std::string good = header +
    "plain layerMain \"bg1barrel.png\" 10 20 0,1 0 1,1 @0\n"
    "plain layerMain \"bg1barrel.png\" 30 20 0,1 0 1,1 @1\n"
    "spawner \"enemytookwalk0.png\" \"enemytook\" 100 200 KIND_ENEMYTOOK 0 1 0 2 @1\n";
} // namespace

TEST(StageGen, AcceptsAGoodFile) {
    GenRun r = runGenerator(good);
    EXPECT_EQ(r.status, 0) << r.output;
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
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
    }
}
