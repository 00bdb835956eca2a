// A new profile, the account reset, and the reader of the older one-entry-per-value layout.
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/user_default.h"
#include "screens/screens.h"

#include <algorithm>
#include <cstdint>

// Starter items per hero: the first stays in the bag, the second lands in front and is equipped.
const char* const kStarterItems[kHeroCount + 1][2] = {
    {nullptr, nullptr},
    {"wooden_sword", "worn_gloves"},
    {"nail_plank", "bronze_chain"},
    {"crude_bow", "rusty_daggers"},
    {"oak_rod", "wooden_sword"},
    {"bronze_chain", "rusty_daggers"},
    {"throwing_axe", "worn_gloves"},
    {"wooden_sword", "worn_gloves"},
};

std::string getRndName() { return "Guest"; }

// The cast to unsigned keeps the remainder in 0..999 even for a negative random number, giving
// names such as Guest417.
std::string newOnlineName() { return getRndName() + std::to_string(uint32_t(eng::sysRand()) % 1000u); }

// addItem inserts at the front, so the second starter item ends up first and front() equips it.
// Hero 4 thus starts with wooden_sword in hand and oak_rod behind it.
void giveStarterItems(int hero) {
    if (hero < 1 || hero > kHeroCount) return;
    addItem(hero, kStarterItems[hero][0]);
    addItem(hero, kStarterItems[hero][1]);
    if (!charItemList[hero].empty()) equipList[hero * kSlotCount + SLOT_WEAPON] = charItemList[hero].front();
}

// Sets the starting values and saves them. It adds starter items without emptying the bags, so on
// a used profile the bags have to be cleared first, as resetRecord does.
void doInitRecord() {
    isInitRecord = true;
    myContinue = 5;
    dragRatioSaved = double(screenRatio) < 1.4 ? 4.5f : 3.0f;
    savedDifficulty = 1;
    isMusicOn = true;
    isSoundOn = true;
    eng::log("isInitRecord");
    for (int h = 1; h <= kHeroCount; ++h) {
        for (int d = 1; d <= 3; ++d) {
            // The map position is kept per difficulty and hero at d * 8 + h, so hero 3 on
            // difficulty 2 uses entry 19.
            mapPlayerX[d * 8 + h] = 300.0f;
            mapPlayerY[d * 8 + h] = 370.0f;
        }
        giveStarterItems(h);
        charLevel[h] = 1;
        charXP[h] = 0.0f;
        charXPAccumilated[h] = 0.0f;
        // Clears the hero's whole block of ten entries, not just the four stats that can be
        // bought.
        for (int s = 0; s < 10; ++s) addStat[h * 10 + s] = 0;
    }
    saveRecord(true);
}

// Wipes the account in memory and in the store, then hands over to doInitRecord, which gives out
// the starter items and writes the new record.
void resetRecord() {
    eng::log("resetRecord");
    eng::UserDefault* store = eng::UserDefault::getInstance();
    UserEncryptionUtil::setStringForKey(store, "token", "", storageKey());
    inviteCount = 0;
    invitedServerUserIds.clear();
    inviteTime = 0;
    isInviteEachDay = false;
    store->setStringForKey("onlineName", "");
    myPlayerName = newOnlineName();
    myuuid = 0;
    UserEncryptionUtil::setIntegerForKey(store, "myuuid", 0, storageKey());
    // Replaces the stored record with a small one that holds just the two free heroes.
    Json::Value stub(Json::objectValue);
    stub["hasChar1"] = true;
    stub["hasChar2"] = true;
    UserEncryptionUtil::setStringForKey(store, "sharedObject", stub.toStyledString(), storageKey());
    hasChar[CHAR_DUBERRY] = true;
    hasChar[CHAR_BOLO] = true;
    myCoin = 0;
    myContinue = 5;
    coinRatio = 1.0f;
    playSound("bosslerattedeath.mp3");
    savedDifficulty = 1;
    difficulty = 1;
    for (int h = 1; h <= kHeroCount; ++h) {
        charLevel[h] = 1;
        if (h >= 3) hasChar[h] = false;
        // clearBag empties only the slots that point at bag copies; the loop after it also clears
        // those holding database records.
        clearBag(h);
        for (int s = 0; s < kSlotCount; ++s) equipList[h * kSlotCount + s] = nullptr;
        for (int s = 0; s < 10; ++s) addStat[h * 10 + s] = 0;
        for (int d = 1; d <= 3; ++d)
            for (int t = 1; t <= 15; ++t)
                if (t != 6) isUnlocked[d * 888 + h * 111 + t] = 0; // stage 6 keeps its flags
    }
    hasHardMode = hasGamerMode = hasGallery = hasBossVBoss = false;
    playCount = 0;
    gameTimeInt = 0;
    // Comes last because the starter items must go into bags that are already empty.
    doInitRecord();
}

// Reads each value under its own key into the globals, pulling those later used as an index into
// range.
int loadRecordUnencrypted() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    auto i = [store](const std::string& k) { return store->getIntegerForKey(k); };
    auto b = [store](const std::string& k) { return store->getBoolForKey(k); };
    savedDifficulty = std::clamp(i("savedDifficulty"), 1, 3);
    dragRatioSaved = store->getFloatForKey("dragRatioSaved");
    isMusicOn = b("isMusicOn");
    isSoundOn = b("isSoundOn");
    hasRated = b("hasRated");
    playCount = i("playCount");
    gameTimeInt = i("gameTimeInt");
    specialItemExpire = i("specialItemExpire");
    setSpecialItemName(store->getStringForKey("specialItemName"));
    for (const FlagGlobal& f : kModeFlags) *f.value = b(f.name);
    // Clamped because it selects rows in the hero tables.
    myCharID = std::clamp(i("myCharID"), 1, kHeroCount);
    myCoin = i("myCoin");
    myContinue = i("myContinue");
    coinRatio = store->getFloatForKey("coinRatio");
    // A ratio below 1, such as an unset 0, would shrink coin amounts scaled by it.
    if (coinRatio < 1.0f) coinRatio = 1.0f;
    eng::log("load coinRatio %f", double(coinRatio));
    canSkipScene1 = b("canSkipScene1");
    isInitRecord = b("isInitRecord");
    for (int h = 1; h <= kHeroCount; ++h) {
        charLevel[h] = i(memberName("charLevel%d", h));
        charXP[h] = float(i(memberName("charXP%d", h)));
        charAccumilatedXP[h] = i(memberName("charAccumilatedXP%d", h));
        for (int s = 0; s < kSlotCount; ++s) {
            addStat[h * 10 + s] = i(memberName("addStat%d_%d", h, s));
            std::string key = store->getStringForKey(memberName("equipList%d_%d", h, s));
            // Equips the database record, since the bag copies are read only further down. Keys
            // shorter than two characters count as an empty slot.
            if (key.size() > 1) equipDBItem(h, s, key);
        }
        // Stored oldest first; each entry goes to the front, so the last read leads the bag.
        // The whole bag is read, up to its first short entry.
        for (int p = 0;; ++p) {
            std::string key = store->getStringForKey(memberName("charItem%d_%d", h, p));
            // The first missing or short key ends the list, so entries behind a gap are not read.
            if (key.size() < 2) break;
            addItem(h, key);
        }
        // Unlock flags lie at d * 888 + h * 111 + t: difficulty 2, hero 3, stage 5 is entry 1776 +
        // 333 + 5 = 2114.
        for (int d = 1; d <= 3; ++d) {
            mapPlayerX[d * 8 + h] = float(i(memberName("mapPlayerX%d_%d", d, h)));
            mapPlayerY[d * 8 + h] = float(i(memberName("mapPlayerY%d_%d", d, h)));
            hasChar[h] = b(memberName("hasChar%d", h));
            for (int t = 1; t <= 15; ++t)
                isUnlocked[d * 888 + h * 111 + t] = b(memberName("isUnlocked%d_%d_%d", d, h, t));
        }
    }
    // Passes a test for whether a value was stored at all. The name is taken by value so it can be
    // rewritten before the lookup: charXp3 is looked up as charXP3, the key read above.
    boundLoadedProgress([store](std::string n) {
        if (n.compare(0, 6, "charXp") == 0) n.replace(0, 6, "charXP"); // this layout's spelling
        return store->hasKey(n);
    });
    return 1;
}
