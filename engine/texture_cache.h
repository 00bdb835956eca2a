// Picture lookup. A real PNG under the search paths gives its size from its header;
// otherwise res/pictures.txt gives sizes by name pattern; anything else is missing.
// Sounds and fonts exist when res/files.txt lists a pattern that matches them.
#pragma once
#include "engine/types.h"
#include <string>
#include <vector>

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Size of the named picture; false when it is missing.
    bool lookup(const std::string& name, Size& out);
    bool fileExists(const std::string& name); // sounds, music, fonts
    // Re-reads the tables (after the resource root changes).
    void reload();

private:
    struct Rule { std::string pattern; Size size; };
    void ensureLoaded();
    bool loaded_ = false;
    std::vector<Rule> pictures_;
    std::vector<std::string> files_;
};

} // namespace eng
