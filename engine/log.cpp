/*
 * Formats messages into a bounded in-memory list, with an optional copy to standard error. A
 * running count of written lines lets a caller take a mark and later fetch what followed it.
 * Nothing here locks, so calls belong on one thread.
 */
#include "engine/log.h"
#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
std::deque<std::string>& lines() { static std::deque<std::string> l; return l; }
size_t written = 0;
bool echo = false;
}

void log(const char* fmt, ...) {
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    // Longer messages are cut to 4095 bytes.
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // The sink gets every line; memory keeps only the recent ones, so a long run stays flat.
    if (echo) fprintf(stderr, "%s\n", buf);
    std::deque<std::string>& l = lines();
    if (l.size() >= kLogKeep) l.pop_front();
    l.emplace_back(buf);
    ++written;
}

// Only records the failure; the caller carries on.
void logAssert(const char* msg, const char* file, const char* function, int line) {
    if (msg && *msg) log("Assert failed: %s", msg);
    log("%s function:%s line:%d", file, function, line);
}

const std::deque<std::string>& logLines() { return lines(); }
size_t logWritten() { return written; }
std::vector<std::string> logSince(size_t mark) {
    const std::deque<std::string>& l = lines();
    // With mark 20 and 25 written, the last 5 lines are fresh. A count below the mark means the
    // log was cleared since, so everything written after that is fresh.
    size_t fresh = written >= mark ? written - mark : written;
    size_t from = l.size() - std::min(fresh, l.size());
    return std::vector<std::string>(l.begin() + long(from), l.end());
}
void clearLog() {
    lines().clear();
    written = 0;
}
bool logContains(const std::string& needle) {
    for (const auto& l : lines()) if (l.find(needle) != std::string::npos) return true;
    return false;
}
void setLogEcho(bool toStderr) { echo = toStderr; }

} // namespace eng
