// Scrambled entries of the key-value store: the scrambling primitives and the
// typed reads and writes over the store.
#pragma once
#include <string>

namespace eng { class UserDefault; }

// Byte strings are changed in place; key is a zero-terminated text.
class EncrytionUtil {
public:
    // Raw (legacy) form of bytes begin..end: XOR with the key, a zero result keeps the byte.
    static int XORM(std::string& text, int begin, int end, const char* key);
    static int Encryt(std::string& text, int begin, int end, const char* key) { return XORM(text, begin, end, key); }
    static int Decrpt(std::string& text, int begin, int end, const char* key) { return XORM(text, begin, end, key); }
    static int Encryt_v1(std::string& text, const char* key) { return XORM(text, 0, int(text.size()) - 1, key); }
    static int Decrpt_v1(std::string& text, const char* key) { return XORM(text, 0, int(text.size()) - 1, key); }
    // Letter form: each XORed byte as two letters 'a'..'p'.
    static int XORM_ENCRYPT_SP(std::string& text, const char* key);
    static int XORM_DECRYPT_SP(std::string& text, const char* key);
    static int Encryt(std::string& text, const char* key) { return XORM_ENCRYPT_SP(text, key); }
    static int Decrpt(std::string& text, const char* key) { return XORM_DECRYPT_SP(text, key); }
};

class UserEncryptionUtil {
public:
    static std::string getStringForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    static int getIntegerForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    // Non-zero means true.
    static int getBoolForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey);
    static void setStringForKey(eng::UserDefault* store, const std::string& key, const std::string& value, const std::string& storageKey);
    static void setIntegerForKey(eng::UserDefault* store, const std::string& key, int value, const std::string& storageKey);
    static void setBoolForKey(eng::UserDefault* store, const std::string& key, bool value, const std::string& storageKey);
};

// The storage key of this build.
const std::string& storageKey();
