// Scrambled entries of the key-value store.
#pragma once
#include <string>

namespace eng { class UserDefault; }

class UserEncryptionUtil {
public:
    static std::string getStringForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    static int getIntegerForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    static bool getBoolForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    static void setStringForKey(eng::UserDefault* store, const std::string& key, const std::string& value, const std::string& storageKey);
    static void setBoolForKey(eng::UserDefault* store, const std::string& key, bool value, const std::string& storageKey);
};

// The storage key of this build.
const std::string& storageKey();
