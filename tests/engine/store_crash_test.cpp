// The store survives a save cut short: a child killed at any moment of its flush leaves
// the old record or the new one, never a torn, empty or unreadable store.
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct StoreFolder {
    std::string path, before;
    StoreFolder() {
        char t[] = "/tmp/gk-store-XXXXXX";
        path = mkdtemp(t);
        before = eng::FileUtils::getInstance()->getWritablePath();
        eng::FileUtils::getInstance()->setWritablePath(path);
        eng::UserDefault::purge();
    }
    ~StoreFolder() {
        eng::UserDefault::purge();
        eng::FileUtils::getInstance()->setWritablePath(before);
        (void)!system(("rm -rf '" + path + "'").c_str());
    }
};

// A record big enough that writing it takes a while, told apart by its round.
std::string record(int round) { return "round " + std::to_string(round) + " " + std::string(64 * 1024, char('a' + round % 26)); }

std::string storedRecord() {
    eng::UserDefault::purge();
    return eng::UserDefault::getInstance()->getStringForKey("record", "<missing>");
}

} // namespace

TEST(Store, AKilledSaveLeavesTheOldOrTheNewRecord) {
    StoreFolder folder;
    eng::UserDefault::getInstance()->setStringForKey("record", record(0));
    ASSERT_TRUE(eng::UserDefault::getInstance()->flush());

    // The kill lands anywhere from before the flush to after it.
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(eng::UserDefault::getInstance()->flush());
    long flushMicros = long(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    std::mt19937 rng(17);
    std::uniform_int_distribution<long> delay(0, flushMicros * 3 / 2 + 100);

    int current = 0, kept = 0, replaced = 0;
    eng::clearLog();
    for (int round = 1; round <= 200; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            eng::UserDefault* s = eng::UserDefault::getInstance();
            s->setStringForKey("record", record(round));
            (void)!write(ready[1], "x", 1);
            s->flush();
            _exit(0);
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(useconds_t(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::string got = storedRecord();
        if (got == record(round)) {
            ++replaced;
            current = round;
        } else {
            ASSERT_EQ(got.substr(0, 12), record(current).substr(0, 12)) << "round " << round;
            ASSERT_EQ(got, record(current)) << "round " << round;
            ++kept;
        }
    }
    EXPECT_FALSE(eng::logContains("unreadable"));
    // Both ends of the window were reached, so the kills fell inside saves too.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
    RecordProperty("flush_us", std::to_string(flushMicros));
    RecordProperty("kept", std::to_string(kept));
    RecordProperty("replaced", std::to_string(replaced));
    std::printf("flush %ld us; 200 kills: old record kept %d times, new record in %d\n", flushMicros, kept, replaced);
}
