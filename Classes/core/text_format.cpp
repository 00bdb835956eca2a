#include "core/text_format.h"
#include <cstdarg>
#include <cstdio>

std::string formatText(const char* fmt, ...) {
    // Nearly every text fits the buffer, so it is formatted once.
    char buf[256];
    va_list ap, ap2;
    va_start(ap, fmt);
    va_copy(ap2, ap);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::string s;
    if (n > 0 && size_t(n) < sizeof buf) {
        s.assign(buf, size_t(n));
    } else if (n > 0) {
        s.resize(size_t(n));
        std::vsnprintf(&s[0], s.size() + 1, fmt, ap2);
    }
    va_end(ap2);
    return s;
}
