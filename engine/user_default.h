// The key-value store: typed entries in one file under the writable path.
// A missing entry is distinct from an empty one; values are binary-safe.
#pragma once
#include <map>
#include <string>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the in-memory store so the next getInstance() reads the file again.
    static void purge();
    static const char* fileName() { return "UserDefault.store"; }

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;
    double getDoubleForKey(const std::string& key, double def = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);

    bool hasKey(const std::string& key) const { return entries_.count(key) != 0; }
    void eraseKey(const std::string& key) { entries_.erase(key); }
    size_t size() const { return entries_.size(); }

    // Writes a new file, syncs it, renames it over the old one and syncs the folder.
    bool flush();
    std::string filePath() const;

private:
    enum Type : char { TBool = 'b', TInt = 'i', TFloat = 'f', TDouble = 'd', TString = 's' };
    struct Entry { Type type; std::string value; };
    void load();
    const Entry* find(const std::string& key) const;

    std::map<std::string, Entry> entries_;
    bool keepOff_ = false;
};

} // namespace eng
