// loadRecord on any stored record: the first byte picks how it is stored and whether
// the profile is already initialised; the rest is the record.
#include "fuzz_common.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzUseScratchStore();
    static bool built = false;
    if (!built) { initItemDB(); built = true; }
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzzFreshStore();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (mode & 1) {
        UserEncryptionUtil::setStringForKey(store, "sharedObject", text, storageKey());
    } else {
        std::string name = "sharedObject";
        EncrytionUtil::XORM_ENCRYPT_SP(name, storageKey().c_str());
        store->setStringForKey(name, text); // damaged letters as they lie in the store
    }
    store->setIntegerForKey("playCount", (mode & 2) ? 3 : 0);
    if (mode & 4) store->setStringForKey("charItem1_0", "gold_ring");
    isInitRecord = (mode & 8) != 0;
    loadRecord();
    saveRecord(true);
    eng::clearLog();
    return 0;
}
