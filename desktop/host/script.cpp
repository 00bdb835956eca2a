#include "desktop/host/script.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || errno || v < -2147483647L || v > 2147483647L) return false;
    out = int(v);
    return true;
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<ScriptEvent> events;
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::vector<std::string> tok;
        for (std::string t; ls >> t;) tok.push_back(t);
        if (tok.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!toInt(tok[0], e.frame) || e.frame < 0) return fail("display frame '" + tok[0] + "' is not a whole number >= 0");
        if (tok.size() < 2) return fail("missing verb after the frame");
        e.verb = tok[1];
        size_t args = tok.size() - 2;
        auto wantArgs = [&](size_t n) { return args == n; };
        if (e.verb == "tap") {
            if (!wantArgs(2)) return fail("tap takes X Y");
            if (!toFloat(tok[2], e.x) || !toFloat(tok[3], e.y)) return fail("tap: X and Y must be numbers");
        } else if (e.verb == "down" || e.verb == "move" || e.verb == "up") {
            if (!wantArgs(3)) return fail(e.verb + " takes ID X Y");
            if (!toInt(tok[2], e.id) || e.id < 0) return fail(e.verb + ": ID must be a whole number >= 0");
            if (!toFloat(tok[3], e.x) || !toFloat(tok[4], e.y)) return fail(e.verb + ": X and Y must be numbers");
        } else if (e.verb == "background" || e.verb == "foreground" || e.verb == "quit") {
            if (!wantArgs(0)) return fail(e.verb + " takes no arguments");
        } else if (e.verb == "dump" || e.verb == "snapshot") {
            if (!wantArgs(1)) return fail(e.verb + " takes FILE");
            e.file = tok[2];
        } else {
            return fail("unknown verb '" + e.verb + "'");
        }
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out.swap(events);
    return true;
}

bool parseScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    std::ifstream f(path);
    if (!f) { error = path + ": cannot be read"; return false; }
    std::stringstream ss;
    ss << f.rdbuf();
    return parseScript(ss.str(), path, out, error);
}

} // namespace host
