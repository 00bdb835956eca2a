/*
 * Keeps typed key-value entries in a map and stores them as one file of length-prefixed records.
 * The first getInstance() loads the file; getters and setters then work in memory, and changes
 * reach the disk only through flush(), so a purge() before it loses them. Values are held as text
 * with a type byte, which the getters do not check. A file that load() cannot parse is renamed
 * aside, and if that fails keepOff_ makes flush() refuse to write.
 */
#include "engine/user_default.h"
#include "engine/file_utils.h"
#include "engine/log.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace eng {

namespace {
std::unique_ptr<UserDefault>& instance() { static std::unique_ptr<UserDefault> p; return p; }
const char kMagic[] = "GKSTORE1\n";

// Entry layout: type byte, key length, ':', key, value length, ':', value, '\n'.
bool readLength(const std::string& s, size_t& pos, size_t& out) {
    size_t colon = s.find(':', pos);
    // One to ten digits must stand before the colon; the bound keeps n from overflowing a 64-bit
    // size_t.
    if (colon == std::string::npos || colon == pos || colon - pos > 10) return false;
    size_t n = 0;
    for (size_t i = pos; i < colon; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + size_t(s[i] - '0');
    }
    pos = colon + 1;
    // Compared with the bytes left, because pos + n could wrap around.
    if (n > s.size() - pos) return false;
    out = n;
    return true;
}
} // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance()) {
        instance().reset(new UserDefault());
        instance()->load();
    }
    return instance().get();
}

// Pointers from earlier getInstance() calls dangle after this.
void UserDefault::purge() { instance().reset(); }

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + fileName(); }

void UserDefault::load() {
    std::string path = filePath();
    std::ifstream in(path, std::ios::binary);
    std::string s;
    bool ok = false;
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        ok = !in.bad();
        s = ss.str();
        in.close();
    } else {
        std::error_code ec;
        // A file that is absent is a normal first run; one that exists but cannot be opened goes
        // on to be moved aside.
        if (!std::filesystem::exists(path, ec)) return; // no store yet
    }

    // Filled apart from entries_, so a fault late in the file leaves nothing half loaded.
    std::map<std::string, Entry> parsed;
    // An empty file fails here as well and counts as unreadable. sizeof includes the closing zero,
    // hence the minus 1.
    ok = ok && s.compare(0, sizeof kMagic - 1, kMagic) == 0;
    size_t pos = sizeof kMagic - 1;
    while (ok && pos < s.size()) {
        // The record "i5:score2:42\n" reads as type i, key "score" and value "42".
        char t = s[pos++];
        if (t != TBool && t != TInt && t != TFloat && t != TDouble && t != TString) { ok = false; break; }
        size_t kl, vl;
        if (!readLength(s, pos, kl)) { ok = false; break; }
        std::string key = s.substr(pos, kl);
        pos += kl;
        if (!readLength(s, pos, vl)) { ok = false; break; }
        std::string value = s.substr(pos, vl);
        pos += vl;
        // Catches lengths that do not match the record, which would otherwise shift the reading of
        // all that follows.
        if (pos >= s.size() || s[pos] != '\n') { ok = false; break; }
        ++pos;
        // If a key occurs twice, the later record wins.
        parsed[key] = Entry{Type(t), value};
    }
    if (!ok) {
        // Never overwrite what we cannot read: move it aside and start empty.
        std::string aside = path + ".unreadable";
        // Looks for a free name so that files set aside earlier are kept.
        for (int i = 1; FileUtils::getInstance()->isFileExist(aside); ++i)
            aside = path + ".unreadable." + std::to_string(i);
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            log("key-value store %s unreadable, moved aside to %s", path.c_str(), aside.c_str());
        else {
            log("key-value store %s unreadable and could not be moved aside: %s", path.c_str(), strerror(errno));
            keepOff_ = true; // flushes would overwrite it
        }
        entries_.clear();
        return;
    }
    entries_.swap(parsed);
}

const UserDefault::Entry* UserDefault::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    const Entry* e = find(key);
    if (!e) return def;
    // Any other stored text gives false, not def; an integer stored as 2 reads as false.
    return e->value == "true" || e->value == "1";
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    const Entry* e = find(key);
    if (!e) return def;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(e->value.c_str(), &end, 10);
    // Text without a leading number or outside the int range gives def. Text after the number is
    // ignored, so "3.7" reads as 3.
    if (end == e->value.c_str() || errno || v < INT32_MIN || v > INT32_MAX) return def;
    return int(v);
}

double UserDefault::getDoubleForKey(const std::string& key, double def) const {
    const Entry* e = find(key);
    if (!e) return def;
    char* end = nullptr;
    double v = std::strtod(e->value.c_str(), &end);
    // Overflow comes back as infinity, so the finite check covers it too.
    if (end == e->value.c_str() || !std::isfinite(v)) return def;
    return v;
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    const Entry* e = find(key);
    if (!e) return def;
    char* end = nullptr;
    // Parsed straight to float, as going through double could round twice.
    float v = std::strtof(e->value.c_str(), &end);
    if (end == e->value.c_str() || !std::isfinite(v)) return def;
    return v;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    const Entry* e = find(key);
    return e ? e->value : def;
}

void UserDefault::setBoolForKey(const std::string& key, bool v) { entries_[key] = Entry{TBool, v ? "true" : "false"}; }
void UserDefault::setIntegerForKey(const std::string& key, int v) { entries_[key] = Entry{TInt, std::to_string(v)}; }
void UserDefault::setFloatForKey(const std::string& key, float v) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.9g", double(v)); // 9 digits give the float back bit-exact
    entries_[key] = Entry{TFloat, buf};
}
void UserDefault::setDoubleForKey(const std::string& key, double v) {
    char buf[64];
    // 17 digits give any finite double back exactly. A NaN or infinity is stored as text that the
    // getter turns into def.
    snprintf(buf, sizeof buf, "%.17g", v);
    entries_[key] = Entry{TDouble, buf};
}
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { entries_[key] = Entry{TString, v}; }

bool UserDefault::flush() {
    std::string path = filePath();
    if (keepOff_) { log("key-value store: %s left untouched (unreadable)", path.c_str()); return false; }
    // In the same folder as the store, so the rename stays on one file system and replaces the old
    // file in one step.
    std::string tmp = path + ".new";
    std::string out(kMagic);
    for (const auto& [k, e] : entries_) {
        out += char(e.type);
        // Lengths come first, so keys and values may hold colons, newlines or zero bytes.
        out += std::to_string(k.size()) + ":" + k;
        out += std::to_string(e.value.size()) + ":" + e.value;
        out += '\n';
    }
    // The new file reaches the disk before it replaces the old one, and the rename reaches
    // it after: a power cut leaves the old record or the new one, never a torn or empty file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) { log("key-value store: cannot write %s: %s", tmp.c_str(), strerror(errno)); return false; }
    bool ok = true;
    // write() may take only part of the data, so each round goes on from done. An interrupted call
    // is repeated; a write of zero bytes counts as failure.
    for (size_t done = 0; ok && done < out.size();) {
        ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close() comes first in the expression so that it runs even after a failed write, and its own
    // error counts as well.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        log("key-value store: flush of %s failed: %s", path.c_str(), strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    std::string folder = FileUtils::getInstance()->getWritablePath();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a failed folder sync is logged and the flush still
    // answers true.
    if (dir < 0 || ::fsync(dir) != 0) log("key-value store: cannot sync the folder of %s: %s", path.c_str(), strerror(errno));
    if (dir >= 0) ::close(dir);
    return true;
}

} // namespace eng
