// The sweep's own command line: its help, and a wrong or missing value said as such before
// any run starts.
#include "harness/program_run.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {
const std::string kSweep = std::string(GK_SOURCE_DIR) + "/tools/sweep/sweep";
}

TEST(SweepProgram, HelpListsEveryOption) {
    Folder tmp;
    RunResult r = runProgram(kSweep, "--help", tmp);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: tools/sweep/sweep", 0), 0u) << r.out;
    for (const char* option : {"--jobs N", "--out DIR", "--stages", "--heroes", "--seeds", "--settings", "--campaign-seeds",
                               "--no-stages", "--no-campaigns", "--help"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos) << option;
}

TEST(SweepProgram, AMissingOrWrongValueStopsItBeforeAnyRun) {
    Folder tmp;
    // Nothing to play and a folder of the case's own, so that a sweep that did go on
    // would write nowhere else.
    const std::string quiet = "--no-stages --no-campaigns --out '" + (tmp / "out") + "' ";
    struct Case { std::string args, why; };
    const Case cases[] = {
        {quiet + "--jobs", "sweep: --jobs needs a value\n"},
        {quiet + "--stages", "sweep: --stages needs a value\n"},
        {quiet + "--settings ''", "sweep: --settings needs a value\n"},
        {"--no-stages --no-campaigns --out", "sweep: --out needs a value\n"},
        {quiet + "--jobs many", "sweep: --jobs takes a whole number from 1 to 9999, not many\n"},
        {quiet + "--jobs 0", "sweep: --jobs takes a whole number from 1 to 9999, not 0\n"},
        {quiet + "--jobs 1 --jobs 2", "sweep: --jobs is given twice\n"},
        {quiet + "--bogus", "sweep: unknown option --bogus\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = runProgram(kSweep, c.args, tmp);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, c.why.size()), c.why) << r.err;
        EXPECT_NE(r.err.find("usage: tools/sweep/sweep"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(tmp / "out"));
    }
}
