#include "coop/message_tokens.h"
#include "core/grid.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

Tokens split(std::string text, char delimiter) {
    Tokens out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool parseInt(const std::string& s, int* out) {
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    size_t digits = i;
    while (digits < s.size() && isDigit(s[digits])) ++digits;
    if (digits == i) return false;
    // "%f" where an integer is read: the integer part counts, as atoi would take it.
    size_t end = digits;
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && isDigit(s[end])) ++end;
    }
    if (end != s.size()) return false;
    errno = 0;
    long v = std::strtol(s.substr(0, digits).c_str(), nullptr, 10);
    if (errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L) return false;
    *out = int(v);
    return true;
}

bool parseFloat(const std::string& s, float* out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    float f = float(v);
    if (!std::isfinite(f)) return false;
    *out = f;
    return true;
}

bool tokenInt(const Tokens& t, size_t i, int* out) { return i < t.size() && parseInt(t[i], out); }

bool tokenFloat(const Tokens& t, size_t i, float* out) { return i < t.size() && parseFloat(t[i], out); }

bool tokenCoord(const Tokens& t, size_t i, int* out) {
    int v = 0;
    if (!tokenInt(t, i, &v) || v < -MAP_WIDTH || v > 2 * MAP_WIDTH) return false;
    *out = v;
    return true;
}
