/*
 * Tells whether a picture or other file exists, and a picture's size, without decoding pixels.
 * lookup() and fileExists() use answers kept per name, misses included; for a new name they turn
 * to findPicture() or findFile(), which try a real file first and then the pattern tables that
 * ensureLoaded() reads on first need. A change of search paths drops the answers but keeps the
 * tables, while reload() drops both. lookupWritten() goes past both and reads the file each time.
 */
#include "engine/texture_cache.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include <fnmatch.h>
#include <fstream>
#include <sstream>

namespace eng {

TextureCache* TextureCache::getInstance() { static TextureCache t; return &t; }

void TextureCache::reload() {
    loaded_ = false;
    pictures_.clear();
    files_.clear();
    pictureAnswers_.clear();
    fileAnswers_.clear();
}

void TextureCache::forgetIfPathsChanged() {
    unsigned now = FileUtils::getInstance()->searchPathsVersion();
    if (now == pathsSeen_) return;
    pathsSeen_ = now;
    pictureAnswers_.clear();
    fileAnswers_.clear();
}

void TextureCache::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing table is not tried again until reload().
    loaded_ = true;
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    std::ifstream pics(root + "/pictures.txt");
    std::string line;
    while (std::getline(pics, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Rule r;
        // A line without a pattern and two numbers is skipped; "hero*.png 64 32" gives 64 by 32.
        if (ls >> r.pattern >> r.size.width >> r.size.height) pictures_.push_back(r);
    }
    std::ifstream files(root + "/files.txt");
    while (std::getline(files, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string p;
        if (ls >> p) files_.push_back(p);
    }
}

static bool pngSize(const std::string& data, Size& out) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes cover the signature, the first chunk's length and type, and the width and
    // height at offsets 16 and 20.
    if (data.size() < 24 || data.compare(0, 8, std::string((const char*)sig, 8)) != 0) return false;
    auto be32 = [&](size_t o) {
        // The uint8_t casts keep bytes of 0x80 and above from being sign-extended. Bytes 0, 0, 1,
        // 64 give 320.
        return (unsigned(uint8_t(data[o])) << 24) | (unsigned(uint8_t(data[o + 1])) << 16) |
               (unsigned(uint8_t(data[o + 2])) << 8) | unsigned(uint8_t(data[o + 3]));
    };
    out = Size(float(be32(16)), float(be32(20)));
    return true;
}

// Game code names a few hundred files; the bound only keeps made-up names from piling up.
static constexpr size_t kMaxAnswers = 4096;

// Only safe names are ever kept, so a name found in the cache needs no check.
bool TextureCache::lookup(const std::string& name, Size& out) {
    forgetIfPathsChanged();
    auto it = pictureAnswers_.find(name);
    if (it == pictureAnswers_.end()) {
        if (!FileUtils::isSafeName(name)) return false;
        // Dropping every answer costs only repeated searches.
        if (pictureAnswers_.size() >= kMaxAnswers) pictureAnswers_.clear();
        Answer a{false, Size()};
        a.found = findPicture(name, a.size);
        it = pictureAnswers_.emplace(name, a).first;
    }
    // On a miss, out keeps the caller's value.
    if (it->second.found) out = it->second.size;
    return it->second.found;
}

bool TextureCache::fileExists(const std::string& name) {
    forgetIfPathsChanged();
    auto it = fileAnswers_.find(name);
    if (it == fileAnswers_.end()) {
        if (!FileUtils::isSafeName(name)) return false;
        if (fileAnswers_.size() >= kMaxAnswers) fileAnswers_.clear();
        it = fileAnswers_.emplace(name, findFile(name)).first;
    }
    return it->second;
}

bool TextureCache::lookupWritten(const std::string& fullPath, Size& out) {
    const std::string& folder = FileUtils::getInstance()->getWritablePath();
    // An empty folder would be a prefix of any path, so it is refused first.
    if (folder.empty() || fullPath.compare(0, folder.size(), folder) != 0) return false;
    if (!FileUtils::isSafeName(fullPath.substr(folder.size()))) return false;
    bool ok = false;
    std::string data = FileUtils::getInstance()->getFileData(fullPath, &ok);
    return ok && pngSize(data, out);
}

bool TextureCache::findPicture(const std::string& name, Size& out) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (!full.empty()) {
        bool ok = false;
        std::string data = FileUtils::getInstance()->getFileData(full, &ok);
        // A file without a readable PNG header falls through to the pattern table.
        if (ok && pngSize(data, out)) return true;
    }
    ensureLoaded();
    // The first match wins, so a narrow pattern must stand above a broad one. With no flags set, *
    // also matches slashes.
    for (const auto& r : pictures_)
        if (fnmatch(r.pattern.c_str(), name.c_str(), 0) == 0) { out = r.size; return true; }
    return false;
}

bool TextureCache::findFile(const std::string& name) {
    if (!FileUtils::getInstance()->fullPathForFilename(name).empty()) return true;
    ensureLoaded();
    for (const auto& p : files_)
        if (fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
    return false;
}

} // namespace eng
