/*
 * Cuts a peer's text into tokens and turns single tokens into numbers or recognised id forms. The
 * token readers check that the index exists, parse, then test the range, and the coordinate
 * readers add the world's bounds. The parsers and range readers return false on bad input and
 * write their result only on success, so a caller's default survives a refusal.
 */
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
        // Steps over the delimiter; at the text's end this lands one past size(), which ends the
        // loop.
        start = end + 1;
    }
    return out;
}

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool parseInt(const std::string& s, int* out) {
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    size_t digits = i;
    while (digits < s.size() && isDigit(s[digits])) ++digits;
    // Refuses the empty token, a lone sign and ".5", since a digit must come before any point.
    if (digits == i) return false;
    // "%f" where an integer is read: the integer part counts, as atoi would take it.
    size_t end = digits;
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && isDigit(s[end])) ++end;
    }
    if (end != s.size()) return false;
    // strtol sets errno on overflow but never clears it. The explicit bounds matter where long is
    // wider than int.
    errno = 0;
    long v = std::strtol(s.substr(0, digits).c_str(), nullptr, 10);
    if (errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L) return false;
    *out = int(v);
    return true;
}

bool parseFloat(const std::string& s, float* out) {
    // strtod would skip leading blanks, so they are refused first.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    float f = float(v);
    if (!std::isfinite(f)) return false;
    *out = f;
    return true;
}

bool tokenInt(const Tokens& t, size_t i, int lo, int hi, int* out) {
    int v = 0;
    if (i >= t.size() || !parseInt(t[i], &v) || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool tokenFloat(const Tokens& t, size_t i, float lo, float hi, float* out) {
    float v = 0;
    if (i >= t.size() || !parseFloat(t[i], &v) || !(v >= lo && v <= hi)) return false;
    *out = v;
    return true;
}

bool tokenCoord(const Tokens& t, size_t i, int* out) { return tokenInt(t, i, kWorldMin, kWorldMax, out); }

bool tokenCoord(const Tokens& t, size_t i, float* out) {
    return tokenFloat(t, i, float(kWorldMin), float(kWorldMax), out);
}

// Digits only, no leading zero but "0" itself, and within int.
static bool isCanonicalNumber(const std::string& s, size_t from) {
    // At most ten digits reach strtoll, so it cannot overflow; "2147483648" passes here and fails
    // the last comparison.
    if (s.size() <= from || s.size() - from > 10 || (s[from] == '0' && s.size() - from > 1)) return false;
    for (size_t i = from; i < s.size(); ++i)
        if (!isDigit(s[i])) return false;
    return std::strtoll(s.c_str() + from, nullptr, 10) <= 2147483647LL;
}

bool isPlayerIDToken(const std::string& s) { return isCanonicalNumber(s, 0); }

bool isLocalObjectID(const std::string& id) {
    // A bare "i" is no id; "i12" is.
    if (id.size() < 2 || id[0] != 'i') return false;
    for (size_t i = 1; i < id.size(); ++i)
        if (!isDigit(id[i])) return false;
    return true;
}
