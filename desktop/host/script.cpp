/*
 * Turns script text into a checked, frame-ordered event list, then replays that list against a
 * running frame counter. parseScriptFile reads the file and hands its text to parseScript, which
 * splits each line into tokens, validates the numbers through toInt and toCoord, and stops at the
 * first bad line. The resulting events go into a ScriptPlayer, whose play keeps a cursor into them
 * and a queue of pending tap releases between calls, so it relies on frame numbers that do not go
 * down.
 */
#include "desktop/host/script.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace host {

namespace {

// Accepts a token only when strtol consumes all of it: "12a" is refused because end stops at the
// 'a'. Callers keep lo and hi within int, since the result is narrowed to one.
bool toInt(const std::string& s, long lo, long hi, int& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || errno || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// A coordinate: finite and no further outside [0, size] than size itself.
bool toCoord(const std::string& s, int size, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // NaN compares false against both bounds, so only the isfinite test keeps it out.
    if (*end || !std::isfinite(v) || v < -float(size) || v > 2.0f * float(size)) return false;
    out = v;
    return true;
}

// Spells out the range toCoord enforces, so the two must change together: a 1100x740 window gives
// X from -1100 to 2200 and Y from -740 to 1480.
std::string pointRule(const ScriptLimits& l) {
    return "X from " + std::to_string(-l.width) + " to " + std::to_string(2 * l.width) + " and Y from " +
           std::to_string(-l.height) + " to " + std::to_string(2 * l.height) + " (window " + std::to_string(l.width) +
           "x" + std::to_string(l.height) + ")";
}

} // namespace

bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& out, std::string& error,
                 const ScriptLimits& limits) {
    int lineNo = 0;
    // Events gather here and reach out only through the final swap, so a failed parse leaves the
    // caller's list as it was.
    std::vector<ScriptEvent> events;
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    bool sorted = true;
    std::vector<std::string> tok;
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        if (eol == std::string::npos) eol = text.size();
        // A '#' cuts the line wherever it stands, even inside a type text or a file name.
        size_t end = at;
        while (end < eol && text[end] != '#') ++end;
        ++lineNo;
        // Text after a NUL byte would be lost to the C calls that read a token.
        if (std::find(text.begin() + long(at), text.begin() + long(eol), '\0') != text.begin() + long(eol))
            return fail("holds a NUL byte");
        tok.clear();
        // isspace also takes '\r', so CRLF line ends parse alike. Trailing blanks leave j equal to
        // i and add no token.
        for (size_t i = at; i < end;) {
            while (i < end && std::isspace((unsigned char)text[i])) ++i;
            size_t j = i;
            while (j < end && !std::isspace((unsigned char)text[j])) ++j;
            if (j > i) tok.emplace_back(text, i, j - i);
            i = j;
        }
        at = eol + 1;
        if (tok.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!toInt(tok[0], 0, ScriptLimits::kMaxFrame, e.frame))
            return fail("display frame '" + tok[0] + "' is not a whole number from 0 to " +
                        std::to_string(ScriptLimits::kMaxFrame));
        if (e.frame > limits.lastFrame)
            return fail("display frame " + tok[0] + " is beyond the last frame of the run (" +
                        std::to_string(limits.lastFrame) + ")");
        if (tok.size() < 2) return fail("missing verb after the frame");
        e.verb = tok[1];
        size_t args = tok.size() - 2;
        auto wantArgs = [&](size_t n) { return args == n; };
        // Here at is the index of the X token and Y follows it, so the argument count must be
        // checked first or tok[at + 1] could run past the end.
        auto point = [&](size_t at) {
            if (!toCoord(tok[at], limits.width, e.x) || !toCoord(tok[at + 1], limits.height, e.y))
                return fail(e.verb + ": X and Y must be numbers, " + pointRule(limits));
            return true;
        };
        if (e.verb == "tap") {
            if (!wantArgs(2)) return fail("tap takes X Y");
            if (!point(2)) return false;
        } else if (e.verb == "down" || e.verb == "move" || e.verb == "up") {
            if (!wantArgs(3)) return fail(e.verb + " takes ID X Y");
            if (!toInt(tok[2], 0, 999, e.id)) return fail(e.verb + ": ID must be a whole number from 0 to 999");
            if (!point(3)) return false;
        } else if (e.verb == "background" || e.verb == "foreground" || e.verb == "quit" || e.verb == "settle") {
            if (!wantArgs(0)) return fail(e.verb + " takes no arguments");
        } else if (e.verb == "dump" || e.verb == "snapshot") {
            if (!wantArgs(1)) return fail(e.verb + " takes FILE");
            e.file = tok[2];
        } else if (e.verb == "type") {
            // The rest of the line, words joined by single spaces; the open text box takes it.
            for (size_t k = 2; k < tok.size(); ++k) e.file += (k > 2 ? " " : "") + tok[k];
            if (e.file.size() > kMaxTypedText) return fail("type: at most " + std::to_string(kMaxTypedText) + " characters");
        } else {
            return fail("unknown verb '" + e.verb + "'");
        }
        // Comparing neighbours is enough: with frames 5, 9, 7, the 7 after the 9 clears the flag.
        if (!events.empty() && e.frame < events.back().frame) sorted = false;
        events.push_back(std::move(e));
    }
    if (!sorted)
        std::stable_sort(events.begin(), events.end(),
                         [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out.swap(events);
    return true;
}

bool parseScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error,
                     const ScriptLimits& limits) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) { error = path + ": no such file"; return false; }
    // On Linux an ifstream may open a folder and fail only when read, so folders are caught
    // beforehand.
    if (S_ISDIR(st.st_mode)) { error = path + ": is a folder, not a script file"; return false; }
    std::ifstream f(path);
    if (!f) { error = path + ": cannot be read"; return false; }
    std::stringstream ss;
    ss << f.rdbuf();
    if (f.bad()) { error = path + ": cannot be read"; return false; }
    return parseScript(ss.str(), path, out, error, limits);
}

void ScriptPlayer::play(long f, const std::function<void(const ScriptEvent&)>& act) {
    while (!ups_.empty() && ups_.front().frame <= f) {
        ScriptEvent up = std::move(ups_.front());
        ups_.pop_front();
        act(up);
    }
    for (; next_ < events_.size() && events_[next_].frame <= f; ++next_) {
        // A copy, because a tap's verb, id and frame are rewritten below while the stored event
        // stays as parsed.
        ScriptEvent e = events_[next_];
        if (e.verb != "tap") { act(e); continue; }
        // Tap ids sit above the ids a script may name, wrapping long before int does.
        e.verb = "down";
        e.id = tapId_;
        tapId_ = tapId_ >= 1000000000 ? 1000 : tapId_ + 1;
        act(e);
        e.verb = "up";
        // Counted from f, not the event's own frame, so a tap for frame 10 first played at 12 is
        // released at 18 and still gets its full hold.
        e.frame = int(f) + kTapHoldFrames;
        ups_.push_back(std::move(e));
    }
}

} // namespace host
