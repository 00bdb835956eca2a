// The log keeps a bounded ring of recent lines while its sink gets every line.
#include "engine/log.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

// Checks both ends of the log: the lines kept in memory, with the running count that marks refer
// to, and the echo to stderr, which is caught by pointing descriptor 2 at a temporary file.
TEST(Log, KeepsTheRecentLinesAndCountsEveryOne) {
    eng::clearLog();
    // Wraps the ring three times and stops 7 lines into the next turn, so the oldest line kept is
    // number 2 * kLogKeep + 7.
    const size_t n = eng::kLogKeep * 3 + 7;
    for (size_t i = 0; i < n; ++i) eng::log("line %zu", i);
    EXPECT_EQ(eng::logWritten(), n);
    ASSERT_EQ(eng::logLines().size(), eng::kLogKeep);
    EXPECT_EQ(eng::logLines().front(), "line " + std::to_string(n - eng::kLogKeep));
    EXPECT_EQ(eng::logLines().back(), "line " + std::to_string(n - 1));
    EXPECT_FALSE(eng::logContains("line 0\n"));

    // What a step logged, read back by its mark, even when the ring has wrapped.
    size_t mark = eng::logWritten();
    eng::log("after %d", 1);
    eng::log("after %d", 2);
    EXPECT_EQ(eng::logSince(mark), (std::vector<std::string>{"after 1", "after 2"}));
    EXPECT_TRUE(eng::logSince(eng::logWritten()).empty());
    eng::clearLog();
    EXPECT_EQ(eng::logWritten(), 0u);
    EXPECT_TRUE(eng::logLines().empty());
}

TEST(Log, TheSinkGetsEveryLineAsWritten) {
    char path[] = "/tmp/gk-log-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    fflush(stderr);
    int saved = dup(2);
    dup2(fd, 2);
    eng::setLogEcho(true);
    const size_t n = eng::kLogKeep + 500;
    for (size_t i = 0; i < n; ++i) eng::log("sink %zu", i);
    eng::setLogEcho(false);
    // Anything still buffered must reach the file before descriptor 2 goes back to the real
    // stderr.
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fd);
    std::ifstream in(path);
    size_t count = 0;
    bool inOrder = true;
    // count is also the number expected next, so one lost or swapped line clears inOrder for good.
    for (std::string line; std::getline(in, line); ++count) inOrder = inOrder && line == "sink " + std::to_string(count);
    std::remove(path);
    EXPECT_EQ(count, n);
    EXPECT_TRUE(inOrder);
    eng::clearLog();
}
