#include "engine/log.h"
#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
std::vector<std::string>& lines() { static std::vector<std::string> l; return l; }
bool echo = false;
}

void log(const char* fmt, ...) {
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    lines().emplace_back(buf);
    if (echo) fprintf(stderr, "%s\n", buf);
}

void logAssert(const char* msg, const char* file, const char* function, int line) {
    if (msg && *msg) log("Assert failed: %s", msg);
    log("%s function:%s line:%d", file, function, line);
}

const std::vector<std::string>& logLines() { return lines(); }
void clearLog() { lines().clear(); }
bool logContains(const std::string& needle) {
    for (const auto& l : lines()) if (l.find(needle) != std::string::npos) return true;
    return false;
}
void setLogEcho(bool toStderr) { echo = toStderr; }

} // namespace eng
