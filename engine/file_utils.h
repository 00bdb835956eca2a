// File search paths, the writable path and full-path lookup.
#pragma once
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Longest file name the engine takes, in bytes.
    static constexpr size_t kMaxNameLength = 255;
    // A name that stays inside the search folders: not empty, not too long, no control
    // characters or backslash, not absolute, and no empty, "." or ".." folder step.
    static bool isSafeName(const std::string& name);

    // The folder that search paths are relative to (the game's resources).
    void setResourceRoot(const std::string& dir) { root_ = dir; ++version_; }
    const std::string& getResourceRoot() const { return root_; }

    // Earlier paths are searched first; the resource root itself is searched last.
    void addSearchPath(const std::string& path) { searchPaths_.push_back(path); ++version_; }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; ++version_; }
    // Changes whenever the root or the search paths do (so cached lookups can be dropped).
    unsigned searchPathsVersion() const { return version_; }

    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writable_; } // ends with '/'

    // Full path of a real file under the search paths, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    std::string getFileData(const std::string& path, bool* ok = nullptr) const;

private:
    std::string root_;
    std::string writable_;
    std::vector<std::string> searchPaths_;
    unsigned version_ = 1;
};

} // namespace eng
