// One log sink. The desktop program writes it to standard error; tests read the lines.
#pragma once
#include <string>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "Assert failed: %s" (when msg is not empty), then "%s function:%s line:%d".
void logAssert(const char* msg, const char* file, const char* function, int line);

const std::vector<std::string>& logLines();
void clearLog();
bool logContains(const std::string& needle);
void setLogEcho(bool toStderr);

} // namespace eng

#define GK_ASSERT(cond, msg) \
    do { if (!(cond)) ::eng::logAssert((msg), __FILE__, __func__, __LINE__); } while (0)
