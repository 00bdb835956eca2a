// Picture lookup. A real PNG under the search paths gives its size from its header;
// otherwise res/pictures.txt gives sizes by name pattern; anything else is missing.
// Sounds and fonts exist when res/files.txt lists a pattern that matches them.
// Answers are kept per name and forgotten when the search paths or the root change.
#pragma once
#include "engine/types.h"
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Size of the named picture; false when it is missing.
    bool lookup(const std::string& name, Size& out);
    bool fileExists(const std::string& name); // sounds, music, fonts
    // Size of a picture the game wrote into the writable folder, read from its file each
    // time (it may be written anew); false for anything else.
    bool lookupWritten(const std::string& fullPath, Size& out);
    // Re-reads the tables (after the resource root changes).
    void reload();

private:
    struct Rule { std::string pattern; Size size; };
    struct Answer { bool found; Size size; };
    void ensureLoaded();
    void forgetIfPathsChanged();
    bool findPicture(const std::string& name, Size& out);
    bool findFile(const std::string& name);
    bool loaded_ = false;
    std::vector<Rule> pictures_;
    std::vector<std::string> files_;
    std::unordered_map<std::string, Answer> pictureAnswers_;
    std::unordered_map<std::string, bool> fileAnswers_;
    unsigned pathsSeen_ = 0;
};

} // namespace eng
