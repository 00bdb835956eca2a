/*
 * Turns file names into full paths, trying the search folders under the resource root in order and
 * then the root itself, and reads whole files into strings. One shared instance holds the root,
 * the search list and the writable folder.
 */
#include "engine/file_utils.h"
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {

FileUtils* FileUtils::getInstance() {
    static FileUtils f;
    static bool init = false;
    if (!init) {
        init = true;
#ifdef GK_RES_DIR
        f.root_ = GK_RES_DIR;
#endif
        f.writable_ = "./";
    }
    return &f;
}

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '/') return false;
    size_t stepStart = 0;
    // Runs one past the last byte so that the final step is checked too: "a/" fails on its empty
    // last step, "a/../b" on its second.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size()) {
            unsigned char c = (unsigned char)name[i];
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
            if (c != '/') continue;
        }
        size_t len = i - stepStart;
        if (len == 0 || (len == 1 && name[stepStart] == '.') || (len == 2 && name.compare(stepStart, 2, "..") == 0))
            return false;
        stepStart = i + 1;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    if (writable_.empty() || writable_.back() != '/') writable_ += '/';
}

bool FileUtils::isFileExist(const std::string& path) const {
    struct stat st;
    // Only regular files count; a folder of the same name does not end the search.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isFileExist(name) ? name : "";
    for (const auto& sp : searchPaths_) {
        std::string p = root_ + "/" + sp + "/" + name;
        if (isFileExist(p)) return p;
    }
    std::string p = root_ + "/" + name;
    return isFileExist(p) ? p : "";
}

std::string FileUtils::getFileData(const std::string& path, bool* ok) const {
    std::ifstream in(path, std::ios::binary);
    // Tells an empty file from one that could not be opened, as both return an empty string.
    if (ok) *ok = bool(in);
    if (!in) return "";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace eng
