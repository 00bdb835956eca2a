// The letter-form and raw-form decoders, and the scrambled read of a damaged entry.
#include "fuzz_common.h"
#include "progress/user_encryption.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzUseScratchStore();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* key = "QWERTYUIOPASDFGHJ";

    std::string s = input;
    // A return of 0 means the text was decoded. Two letters make one byte, so 10 letters may give
    // at most 5 bytes.
    if (EncrytionUtil::XORM_DECRYPT_SP(s, key) == 0 && s.size() * 2 > input.size()) abort();
    s = input;
    EncrytionUtil::XORM_ENCRYPT_SP(s, key);
    // Only empty input may be refused on the way back.
    if (EncrytionUtil::XORM_DECRYPT_SP(s, key) != 0 && !input.empty()) abort();
    // The letter form ends at the first zero byte: "ab", a zero, then "cd" comes back as "ab".
    if (s != input.substr(0, input.find('\0'))) abort();
    s = input;
    EncrytionUtil::Decrpt_v1(s, key);
    if (s.size() != input.size()) abort();

    eng::UserDefault* store = eng::UserDefault::getInstance();
    std::string name = "sharedObject";
    EncrytionUtil::XORM_ENCRYPT_SP(name, key);
    // Written straight to the store, so both reads below meet unscrambled text under a scrambled
    // name.
    store->setStringForKey(name, input);
    UserEncryptionUtil::getStringForKey(store, "sharedObject", key);
    UserEncryptionUtil::getIntegerForKey(store, "sharedObject", key);
    eng::clearLog();
    return 0;
}
