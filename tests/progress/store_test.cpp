/*
 * Checks what the key-value store keeps through a reopen, a damaged file and a killed process. The
 * file is read when the store is first used after a purge, so each damaged file is put in place
 * before the next call that loads it.
 */
#include "progress_fixture.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>

using StoreFileTest = StoreTest;

TEST_F(StoreFileTest, TypedEntriesSurviveAReopen) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    // After all 256 byte values, zero included, come a newline, colons and a digit, so a value's
    // end can't be found by looking for a separator.
    bytes += "\n:9:";
    store()->setBoolForKey("flag", true);
    store()->setIntegerForKey("count", -12);
    store()->setFloatForKey("ratio", 2.1f);
    store()->setStringForKey("bytes", bytes);
    store()->setStringForKey("empty", "");
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("flag"));
    EXPECT_EQ(store()->getIntegerForKey("count"), -12);
    EXPECT_EQ(store()->getFloatForKey("ratio"), 2.1f);
    EXPECT_EQ(store()->getStringForKey("bytes"), bytes);
    EXPECT_TRUE(store()->hasKey("empty"));
    EXPECT_FALSE(store()->hasKey("absent"));
    EXPECT_EQ(store()->getStringForKey("absent", "dflt"), "dflt");
    EXPECT_EQ(store()->getStringForKey("empty", "dflt"), "");
}

TEST_F(StoreFileTest, UnreadableFileIsMovedAsideNotOverwritten) {
    { std::ofstream(path(eng::UserDefault::fileName())) << "garbage that is not a store"; }
    store()->setIntegerForKey("a", 1);
    store()->flush();
    std::ifstream aside(path(std::string(eng::UserDefault::fileName()) + ".unreadable"));
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, "garbage that is not a store");
    EXPECT_TRUE(eng::logContains("unreadable, moved aside"));
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("a"), 1);
}

TEST_F(StoreFileTest, TruncatedFileIsMovedAside) {
    store()->setStringForKey("k", std::string(100, 'x'));
    store()->flush();
    // Dropped before the cut, so that hasKey has to load the remaining 40 bytes instead of
    // answering from memory.
    eng::UserDefault::purge();
    std::filesystem::resize_file(path(eng::UserDefault::fileName()), 40);
    EXPECT_FALSE(store()->hasKey("k"));
    EXPECT_TRUE(std::filesystem::exists(path(std::string(eng::UserDefault::fileName()) + ".unreadable")));
}

class KilledSaveTest : public ProgressTest {};

TEST_F(KilledSaveTest, ProcessKilledBetweenSavesKeepsTheLastGoodFlush) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        loadRecord();      // new profile
        myCoin = 123;
        saveRecord(true);
        myCoin = 456;      // changed, never saved: a half-written next flush is left behind
        std::ofstream(path(std::string(eng::UserDefault::fileName()) + ".new")) << "GKSTORE1\ns5:";
        // SIGKILL can't be caught, so no destructor or exit handler gets to save the 456, and the
        // child doesn't run on into the parent's checks.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent drops its own copy, so loadRecord reads what the child left on disk.
    eng::UserDefault::purge();
    loadRecord();
    EXPECT_EQ(myCoin, 123);
    EXPECT_FALSE(eng::logContains("unreadable"));
}
