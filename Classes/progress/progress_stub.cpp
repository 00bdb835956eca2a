// Stand-ins until the saved-progress code lands: no scrambling, an empty database.
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "engine/user_default.h"
#include "settings.h"
#include <cstdlib>

int myCharID = 1;
int myCoin;
int myContinue;
int myuuid;
float btnScale = 1.0f;
int btnScaleX = 1;

void initItemDB() {}
void loadRecord() {}
// Writes none of the globals; it only flushes what the store already holds.
void saveRecord(bool) { eng::UserDefault::getInstance()->flush(); }
void doInventory() {}

// Built on the first call and shared by reference afterwards.
const std::string& storageKey() { static const std::string k = GK_SETTING_STORAGE_KEY; return k; }

// Ignores the storage key, as the setter below does; a missing entry reads as empty text.
std::string UserEncryptionUtil::getStringForKey(eng::UserDefault* store, const std::string& key, const std::string&) {
    return store->getStringForKey(key, "");
}
int UserEncryptionUtil::getIntegerForKey(eng::UserDefault* store, const std::string& key, const std::string& k) {
    // Text without a leading number, or a missing entry, gives 0, and "12abc" gives 12.
    return std::atoi(getStringForKey(store, key, k).c_str());
}
bool UserEncryptionUtil::getBoolForKey(eng::UserDefault* store, const std::string& key, const std::string&) {
    return store->getBoolForKey(key, false);
}
void UserEncryptionUtil::setStringForKey(eng::UserDefault* store, const std::string& key, const std::string& value, const std::string&) {
    store->setStringForKey(key, value);
    // Flushed at once, so a value set here does not wait for the next saveRecord.
    store->flush();
}
void UserEncryptionUtil::setBoolForKey(eng::UserDefault* store, const std::string& key, bool value, const std::string&) {
    store->setBoolForKey(key, value);
    store->flush();
}
