/*
 * Stores settings as pairs whose name and value are both XORed with a repeating key and spelled
 * out in letters. The setters turn integers and flags into text and pass it through one string
 * writer; the getters decode the text and parse it back. Because the name is transformed too, an
 * entry is found again only with the storage key it was written with. Entries in the older raw
 * form are converted when they are first read.
 */
#include "progress/user_encryption.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// Asked of the store as the default, so a missing entry is told from an empty one.
const char kNoData[] = "No data can pair with this key";

// Decimal text as the store's readers take it: leading space, sign, digits; else 0.
// Values beyond int are held at its ends rather than wrapping.
int decimalValue(const std::string& s) {
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// Takes the text by value, so the caller's string stays as it was. With an empty key the text
// comes back unchanged.
std::string letterForm(std::string text, const std::string& key) {
    EncrytionUtil::XORM_ENCRYPT_SP(text, key.c_str());
    return text;
}
} // namespace

// Built on the first call, so it is ready even if another file's static initialiser asks for it.
const std::string& storageKey() { static const std::string k = GK_SETTING_STORAGE_KEY; return k; }

// Works in place on begin to end, both included, with the key starting afresh at begin. A bad
// range or empty key returns -1 and leaves the text alone.
int EncrytionUtil::XORM(std::string& text, int begin, int end, const char* key) {
    size_t keyLen = key ? std::strlen(key) : 0;
    if (begin < 0 || end < 0 || size_t(end) >= text.size() || begin > end || keyLen == 0) return -1;
    size_t k = 0;
    for (int i = begin; i <= end; ++i) {
        if (k >= keyLen) k = 0;
        unsigned char b = (unsigned char)text[i] ^ (unsigned char)key[k];
        // A byte equal to its key byte would become zero and end a C string, so it is left as it
        // is. A second pass still restores any text without zero bytes.
        text[i] = b ? char(b) : key[k];
        ++k;
    }
    return 0;
}

int EncrytionUtil::XORM_ENCRYPT_SP(std::string& text, const char* key) {
    size_t keyLen = key ? std::strlen(key) : 0;
    if (keyLen == 0) return -1;
    std::string out(text.size() * 2, 'a');
    size_t k = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (k >= keyLen) k = 0;
        unsigned x = (unsigned char)text[i] ^ (unsigned char)key[k];
        // High half first, each half as a letter from a to p: 'A' (0x41) with key byte '1' (0x31)
        // gives 0x70, written "ha".
        out[2 * i] = char('a' + (x >> 4));
        out[2 * i + 1] = char('a' + (x & 15));
        ++k;
    }
    text.swap(out);
    return 0;
}

int EncrytionUtil::XORM_DECRYPT_SP(std::string& text, const char* key) {
    size_t keyLen = key ? std::strlen(key) : 0;
    if (text.empty() || text.size() % 2 != 0 || keyLen == 0) return 1;
    std::string out(text.size() / 2, '\0');
    size_t k = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (k >= keyLen) k = 0;
        unsigned char h = (unsigned char)(text[2 * i] - 'a');
        unsigned char l = (unsigned char)(text[2 * i + 1] - 'a');
        // The subtraction is cut to an unsigned byte, so characters below 'a' wrap to large values
        // and fail this test too: '0' becomes 207.
        if (h > 15 || l > 15) {
            eng::log("Unable to convert string to object data: format problem");
            return 1;
        }
        out[i] = char(((h << 4) | l) ^ (unsigned char)key[k]);
        ++k;
    }
    // Text after a zero byte is dropped. The caller's string is replaced only here at the end, so
    // a failed decode leaves it untouched.
    size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    text.swap(out);
    return 0;
}

void UserEncryptionUtil::setStringForKey(eng::UserDefault* store, const std::string& key, const std::string& value,
                                         const std::string& storageKey) {
    if (!store) return;
    store->setStringForKey(letterForm(key, storageKey), letterForm(value, storageKey));
    // Flushed on every call, so each single value costs a write of the store.
    store->flush();
}

void UserEncryptionUtil::setIntegerForKey(eng::UserDefault* store, const std::string& key, int value,
                                          const std::string& storageKey) {
    setStringForKey(store, key, std::to_string(value), storageKey);
}

void UserEncryptionUtil::setBoolForKey(eng::UserDefault* store, const std::string& key, bool value,
                                       const std::string& storageKey) {
    setStringForKey(store, key, value ? "1" : "0", storageKey);
}

std::string UserEncryptionUtil::getStringForKey(eng::UserDefault* store, const std::string& key,
                                                const std::string& storageKey) {
    if (!store) return "";
    std::string value = store->getStringForKey(letterForm(key, storageKey), kNoData);
    // Letter form holds only a to p, so an encoded value can't be mistaken for the marker with its
    // spaces.
    if (value == kNoData) {
        // Legacy raw form: decode it, store it again in letter form, leave the old entry.
        std::string rawName = key;
        EncrytionUtil::Encryt_v1(rawName, storageKey.c_str());
        value = store->getStringForKey(rawName, kNoData);
        if (value == kNoData) return "";
        EncrytionUtil::Decrpt_v1(value, storageKey.c_str());
        setStringForKey(store, key, value, storageKey);
        return value;
    }
    // A value that does not decode comes back as stored.
    EncrytionUtil::XORM_DECRYPT_SP(value, storageKey.c_str());
    return value;
}

int UserEncryptionUtil::getIntegerForKey(eng::UserDefault* store, const std::string& key,
                                         const std::string& storageKey) {
    // A missing entry gives 0, "12abc" gives 12 and "3000000000" gives INT_MAX.
    return decimalValue(getStringForKey(store, key, storageKey));
}

int UserEncryptionUtil::getBoolForKey(eng::UserDefault* store, const std::string& key, const std::string& storageKey) {
    // Returns the stored number itself, so an entry holding "5" gives 5 and not 1.
    return decimalValue(getStringForKey(store, key, storageKey));
}
