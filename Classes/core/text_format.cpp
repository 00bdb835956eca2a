/*
 * Builds strings from printf formats, with a fast path that writes a lone integer by hand.
 */
#include "core/text_format.h"
#include <cstdarg>
#include <cstdio>

std::string formatText(const char* fmt, ...) {
    // Nearly every text fits the buffer, so it is formatted once.
    char buf[256];
    va_list ap, ap2;
    va_start(ap, fmt);
    // The first vsnprintf uses up ap, so a second pass needs its own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::string s;
    if (n > 0 && size_t(n) < sizeof buf) {
        s.assign(buf, size_t(n));
    } else if (n > 0) {
        // For n = 300 the string gets 300 characters, and the size of 301 passed next leaves room
        // for the terminator.
        s.resize(size_t(n));
        std::vsnprintf(&s[0], s.size() + 1, fmt, ap2);
    }
    va_end(ap2);
    return s;
}

bool appendIntFormat(std::string& out, const char* fmt, int n) {
    const char* conv = nullptr;
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (conv || p[1] != 'd') return false;
        conv = p++;
    }
    if (!conv) {
        out.append(fmt);
        return true;
    }
    char digits[12];
    char* end = digits + sizeof digits;
    char* d = end;
    // Negating as unsigned keeps the lowest int from overflowing; its 11 characters fit in digits.
    unsigned long long v = n < 0 ? 0ull - (unsigned long long)(long long)n : (unsigned long long)n;
    do *--d = char('0' + v % 10); while (v /= 10);
    if (n < 0) *--d = '-';
    out.append(fmt, size_t(conv - fmt)).append(d, size_t(end - d)).append(conv + 2);
    return true;
}
