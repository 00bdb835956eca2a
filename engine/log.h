// One log sink. The desktop program writes it to standard error; tests read the lines.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "Assert failed: %s" (when msg is not empty), then "%s function:%s line:%d".
void logAssert(const char* msg, const char* file, const char* function, int line);

// Lines kept in memory: the most recent ones, oldest first.
const size_t kLogKeep = 20000;
const std::deque<std::string>& logLines();
// Lines written since the start or the last clearLog(), those no longer kept included.
size_t logWritten();
// The kept lines written after logWritten() returned mark.
std::vector<std::string> logSince(size_t mark);
void clearLog();
bool logContains(const std::string& needle);
void setLogEcho(bool toStderr);

} // namespace eng

#define GK_ASSERT(cond, msg) \
    do { if (!(cond)) ::eng::logAssert((msg), __FILE__, __func__, __LINE__); } while (0)
