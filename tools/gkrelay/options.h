// The command lines of the relay's tools: options that take a whole number in a range,
// and the words that say what a bad one should have been.
#pragma once
#include <cstdlib>
#include <functional>
#include <string>

namespace gkrelay {

struct WholeOption {
    const char* name;
    long lo, hi;
    std::function<void(long)> set;
};

inline bool wholeNumber(const char* s, long lo, long hi, long* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Takes argv[*i] when it is one of the options, with its value: 1 when taken, 0 when the
// option is none of them, -1 with *why filled when its value is missing or out of range.
inline int takeWhole(const WholeOption* options, size_t count, int argc, char** argv, int* i, std::string* why) {
    std::string a = argv[*i];
    for (size_t k = 0; k < count; ++k) {
        const WholeOption& o = options[k];
        if (a != o.name) continue;
        long v = 0;
        const char* value = *i + 1 < argc ? argv[++*i] : nullptr;
        if (!wholeNumber(value, o.lo, o.hi, &v)) {
            *why = a + " takes a whole number from " + std::to_string(o.lo) + " to " + std::to_string(o.hi) +
                   (value && *value ? ", not " + std::string(value) : "");
            return -1;
        }
        o.set(v);
        return 1;
    }
    return 0;
}

} // namespace gkrelay
