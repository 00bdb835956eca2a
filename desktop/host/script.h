// Scripted host events, one per line: "<display frame> <verb> <args>"; '#' starts a comment.
// Verbs: tap X Y | down ID X Y | move ID X Y | up ID X Y | background | foreground |
//        dump FILE | snapshot FILE | quit. Points are window pixels, y from the top.
#pragma once
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    int frame = 0;
    std::string verb;
    int id = 0;
    float x = 0, y = 0;
    std::string file;
    int line = 0;
};

// Parses a script text; on a bad line returns false with "NAME:LINE: what was wrong".
bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& out, std::string& error);
bool parseScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

} // namespace host
