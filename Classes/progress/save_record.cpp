// The save record: one JSON object of every lasting value, stored scrambled under
// "sharedObject" beside four plain entries, and handed to the cloud-save client.
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "screens/screens.h"

#include <algorithm>
#include <map>
#include <cstdio>

bool recordWasDamaged = false;

namespace {
// Fewer members than this is the reset's stub or a damaged record.
constexpr int kMinRecordMembers = 11;
// The older layout keeps these as plain entries; the current one never does.
const char* const kOlderLayoutMarks[] = {"isInitRecord", "myCharID", "myCoin", "charLevel1", "hasChar1"};

bool olderLayoutStored(eng::UserDefault* store) {
    for (const char* k : kOlderLayoutMarks)
        if (store->hasKey(k)) return true;
    return false;
}

// An unusable record is put aside, never overwritten by the profile that replaces it.
void keepDamagedRecord(eng::UserDefault* store, const std::string& text) {
    // The first name that reads back empty takes the text, so with sharedObjectDamaged and
    // sharedObjectDamaged1 filled it goes to sharedObjectDamaged2.
    std::string key = "sharedObjectDamaged";
    for (int n = 1; !UserEncryptionUtil::getStringForKey(store, key, storageKey()).empty(); ++n)
        key = "sharedObjectDamaged" + std::to_string(n);
    UserEncryptionUtil::setStringForKey(store, key, text, storageKey());
    eng::log("loadRecord: unusable record kept aside as %s", key.c_str());
}

// Writes one hero out of the flat tables. The indexes formed here have their twins in readHero, so
// a change to a name or a stride belongs in both: hero 3, difficulty 2, t 5 is isUnlocked[2 * 888
// + 3 * 111 + 5], entry 2114, stored as isUnlocked2_3_5.
void putHero(Json::Value& rec, int h) {
    rec[memberName("hasChar%d", h)] = hasChar[h];
    rec[memberName("charLevel%d", h)] = charLevel[h];
    rec[memberName("charXp%d", h)] = double(charXP[h]);
    rec[memberName("charAccumilatedXP%d", h)] = charAccumilatedXP[h];
    for (int s = 0; s < kSlotCount; ++s) {
        rec[memberName("addStat%d_%d", h, s)] = addStat[h * 10 + s];
        const Item* it = equipList[h * kSlotCount + s];
        // An empty slot gets no member at all, and "no_pet" is stored the same way; loading leaves
        // such a slot null, as loadRecord cleared it.
        if (it && it->itemKey != "no_pet") rec[memberName("equipList%d_%d", h, s)] = it->itemKey;
    }
    const ItemBag& bag = charItemList[h];
    for (size_t i = 0; i < bag.size(); ++i) {
        rec[memberName("charItem%d_%d", h, int(i))] = bag[i]->itemKey;
        rec[memberName("charItemListCount%d", h)] = Json::UInt(bag.size());
    }
    // Marks the end: a bag of two has keys at 0 and 1 and empty text at 2.
    rec[memberName("charItem%d_%d", h, int(bag.size()))] = "";
    for (int d = 1; d <= 3; ++d) {
        rec[memberName("mapPlayerX%d_%d", d, h)] = double(mapPlayerX[d * 8 + h]);
        std::string y = memberName("mapPlayerY%d_%d", d, h);
        rec[y] = double(mapPlayerY[d * 8 + h]);
        eng::log("tempText : %s", y.c_str());
        for (int t = 1; t <= 15; ++t)
            rec[memberName("isUnlocked%d_%d_%d", d, h, t)] = isUnlocked[d * 888 + h * 111 + t] != 0;
    }
}

// Each hero's bag members by position ("" for one that is not text), gathered in one pass
// over the record: reading each of the 108 positions of seven bags by name would look up
// over 750 names in every load.
using BagMembers = std::map<int, std::map<int, std::string>>;

// A decimal index as memberName writes it (no sign, no leading zero), then `end` or the
// end of the name.
bool indexAt(const std::string& name, size_t& pos, char end, int& out) {
    const size_t start = pos;
    // Nine digits at most keep v within an int; a tenth is left unread and fails the test for the
    // end below.
    int v = 0;
    while (pos < name.size() && pos - start < 9 && name[pos] >= '0' && name[pos] <= '9') v = v * 10 + (name[pos++] - '0');
    if (pos == start || (name[start] == '0' && pos - start > 1)) return false;
    if (end ? pos >= name.size() || name[pos] != end : pos != name.size()) return false;
    if (end) ++pos;
    out = v;
    return true;
}

BagMembers bagMembers(const Json::Value& rec) {
    static const std::string prefix = "charItem";
    BagMembers bags;
    // Names come in text order, where charItem3_10 precedes charItem3_2; the inner map puts the
    // positions back in number order.
    for (auto it = rec.begin(); it != rec.end(); ++it) {
        const std::string name = it.name();
        size_t pos = prefix.size();
        int h = 0, i = 0;
        // charItem3_12 gives hero 3, position 12. charItemListCount3 shares the prefix but has no
        // digit after it, so it is passed over.
        if (name.compare(0, pos, prefix) != 0 || !indexAt(name, pos, '_', h) || !indexAt(name, pos, 0, i)) continue;
        bags[h][i] = it->isString() ? it->asString() : std::string();
    }
    return bags;
}

// Needs the bag, slots and stat points emptied beforehand, as loadRecord does: addItem adds to
// whatever is there, and an absent equipment member leaves its slot alone. The numbers are taken
// as read; readRecord has them held to their ranges once all heroes are in.
void readHero(const Json::Value& rec, const BagMembers& bags, int h) {
    eng::log("charID: %d", h);
    hasChar[h] = readBool(rec, memberName("hasChar%d", h));
    charLevel[h] = readInt(rec, memberName("charLevel%d", h));
    charXP[h] = readFloat(rec, memberName("charXp%d", h));
    charAccumilatedXP[h] = readInt(rec, memberName("charAccumilatedXP%d", h));
    for (int s = 0; s < kSlotCount; ++s) {
        eng::log("i i: %d", s);
        addStat[h * 10 + s] = readInt(rec, memberName("addStat%d_%d", h, s));
        std::string key = readString(rec, memberName("equipList%d_%d", h, s));
        if (key.size() > 1) {
            eng::log("name.length > 1");
            equipDBItem(h, s, key);
        }
    }
    // The whole bag comes back in its stored order (newest first): every position the
    // record holds, through the "" terminator and past position 107.
    std::vector<std::string> keys;
    static const std::map<int, std::string> noBag;
    auto bag = bags.find(h);
    const std::map<int, std::string>& held = bag == bags.end() ? noBag : bag->second;
    int next = 108; // past 107 the positions count only while they run on unbroken
    for (const auto& [i, key] : held) {
        // With 108, 109 and 112 held, 108 and 109 are taken and 112 stops the loop, as next is
        // then 110. Gaps up to 107 are merely skipped.
        if (i > 107 && i != next++) break;
        if (key.size() > 1 && itemMap.objectForKey(key)) keys.push_back(key);
    }
    // addItem puts each item at the front, so the last key has to go in first: keys a, b, c are
    // added c, b, a and the bag reads a, b, c again.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) addItem(h, *it);
    for (int d = 1; d <= 3; ++d) {
        mapPlayerX[d * 8 + h] = readFloat(rec, memberName("mapPlayerX%d_%d", d, h));
        mapPlayerY[d * 8 + h] = readFloat(rec, memberName("mapPlayerY%d_%d", d, h));
        for (int t = 1; t <= 15; ++t)
            isUnlocked[d * 888 + h * 111 + t] = readBool(rec, memberName("isUnlocked%d_%d_%d", d, h, t));
    }
}

// Moves a parsed record into the globals. The order counts: defaults for absent members first,
// then the heroes, then the range checks, and doInitRecord last.
void readRecord(const Json::Value& rec) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    std::string name = clampOnlineName(readString(rec, "onlineName"));
    if (!name.empty()) {
        myPlayerName = name;
        store->setStringForKey("onlineName", name);
    }
    savedDifficulty = std::clamp(readInt(rec, "savedDifficulty"), 1, 3);
    // Unlike the reads around it, this one keeps the current value when the member is missing.
    readIntTo(rec, "InviteTime", inviteTime);
    invitedServerUserIds.clear();
    const Json::Value& ids = rec["InviteID"];
    if (ids.isArray())
        for (const Json::Value& id : ids)
            if (id.isString()) invitedServerUserIds.push_back(id.asString());
    isInviteEachDay = readBool(rec, "isInviteEachDay");
    inviteCount = readInt(rec, "InviteCount");
    dragRatioSaved = readFloat(rec, "dragRatioSaved");
    hasRated = readBool(rec, "hasRated");
    specialItemExpire = readInt(rec, "specialItemExpire");
    setSpecialItemName(readString(rec, "specialItemName"));
    for (const FlagGlobal& f : kModeFlags) *f.value = readBool(rec, f.name);
    for (int d = 1; d <= 3; ++d) unlockedStageCOOP[d] = readInt(rec, memberName("unlockedStageCOOP%d", d));
    btnScale = readFloat(rec, "btnScale");
    btnScaleX = readInt(rec, "btnScaleX");
    int region = readInt(rec, "svrID");
    // A missing or zero region becomes 2; anything else is held to 1..4, so 9 becomes 4.
    coopRegion() = region == 0 ? 2 : std::clamp(region, 1, 4);
    // Has to come before boundLoadedProgress, which would turn a missing scale's 0 into 0.6 even
    // on a wide screen.
    if (btnScale == 0.0f) btnScale = defaultButtonScale();
    if (btnScaleX == 0) btnScaleX = 1;

    myCharID = std::clamp(readInt(rec, "myCharID"), 1, kHeroCount);
    eng::log("loadRecord : %d", myCharID);
    myCoin = readInt(rec, "myCoin");
    myContinue = readInt(rec, "myContinue");
    coinRatio = readFloat(rec, "coinRatio");
    if (coinRatio < 1.0f) coinRatio = 1.0f;
    eng::log("load coinRatio %f", double(coinRatio));
    canSkipScene1 = readBool(rec, "canSkipScene1");
    eng::log("canSkipScene1");
    // Once true it stays true here: a later record without the flag cannot bring the doInitRecord
    // call below back.
    if (!isInitRecord) isInitRecord = readBool(rec, "isInitRecord");
    eng::log("isInitRecord");

    const BagMembers bags = bagMembers(rec);
    for (int h = 1; h <= kHeroCount; ++h) readHero(rec, bags, h);
    // A member the record lacks reads as its default; the plain entries sit beside it.
    boundLoadedProgress([&](const std::string& n) { return rec.isMember(n) || store->hasKey(n); });
    if (!isInitRecord) doInitRecord();
    eng::log("loadRecord end");
}
} // namespace

float defaultButtonScale() { return double(screenRatio) < 1.4 ? 0.6f : 1.0f; }

void setSpecialItemName(const std::string& key) {
    // The old string goes before key is read, so key must not refer to the text inside it.
    eng::safeRelease(specialItemName);
    specialItemName = new eng::String(key);
}

// onlineName and specialItemName are left out while unset, and readRecord then reads them as empty
// text. Member names must match those in readRecord and readHero, which treat an unknown spelling
// as missing.
Json::Value buildRecord() {
    Json::Value rec(Json::objectValue);
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : inviteIds) ids.append(id);
    rec["InviteID"] = ids;
    if (!myPlayerName.empty()) rec["onlineName"] = myPlayerName;
    rec["savedDifficulty"] = savedDifficulty;
    rec["InviteTime"] = inviteTime;
    rec["InviteCount"] = inviteCount;
    rec["isInviteEachDay"] = isInviteEachDay;
    rec["dragRatioSaved"] = double(dragRatioSaved);
    rec["hasRated"] = hasRated;
    rec["specialItemExpire"] = specialItemExpire;
    if (specialItemName) rec["specialItemName"] = specialItemName->value;
    for (const FlagGlobal& f : kModeFlags) rec[f.name] = *f.value;
    rec["myCharID"] = myCharID;
    rec["myCoin"] = myCoin;
    rec["myContinue"] = myContinue;
    rec["coinRatio"] = double(coinRatio);
    rec["canSkipScene1"] = canSkipScene1;
    rec["isInitRecord"] = isInitRecord;
    for (int d = 1; d <= 3; ++d) rec[memberName("unlockedStageCOOP%d", d)] = unlockedStageCOOP[d];
    rec["btnScale"] = double(btnScale);
    rec["btnScaleX"] = btnScaleX;
    rec["svrID"] = coopRegion();
    for (int h = 1; h <= kHeroCount; ++h) putHero(rec, h);
    return rec;
}

void saveRecord(bool localOnly) {
    eng::log("saveRecord start");
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey("isMusicOn", isMusicOn);
    store->setBoolForKey("isSoundOn", isSoundOn);
    store->setIntegerForKey("playCount", playCount);
    if (!myPlayerName.empty()) store->setStringForKey("onlineName", myPlayerName);
    Json::Value rec = buildRecord();
    UserEncryptionUtil::setStringForKey(store, "sharedObject", rec.toStyledString(), storageKey());
    store->flush();
    eng::log("saveRecord end");
    // The client gets the record as JSON, not the scrambled text, and only after the local copy
    // has been flushed.
    if (!localOnly && ZorvaComm::getInstance()) ZorvaComm::getInstance()->saveSharedObject(rec);
}

void loadRecord() {
    // What a record adds to or may omit is emptied first; otherwise a second load would stack the
    // bag on the old one and keep old equipment.
    for (int h = 1; h <= kHeroCount; ++h) {
        clearBag(h);
        for (int s = 0; s < kSlotCount; ++s) equipList[h * kSlotCount + s] = nullptr;
        for (int s = 0; s < 10; ++s) addStat[h * 10 + s] = 0;
    }
    eng::log("loadRecord start");
    eng::UserDefault* store = eng::UserDefault::getInstance();
    isMusicOn = store->getBoolForKey("isMusicOn");
    isSoundOn = store->getBoolForKey("isSoundOn");
    playCount = store->getIntegerForKey("playCount");

    std::string text = UserEncryptionUtil::getStringForKey(store, "sharedObject", storageKey());
    eng::log("sharedObjectStr : %s", text.c_str());
    Json::Value rec;
    // Size is asked last, of a value known to be an object. A record of 10 members falls through
    // to the fallbacks below, one of 11 is read.
    if (parseRecord(text, rec) && rec.isObject() && rec.size() >= kMinRecordMembers) {
        readRecord(rec);
        return;
    }

    // No text means there was no record to read, which is no damage; text that failed the test is
    // copied aside before a later save can replace it.
    if (!text.empty()) {
        keepDamagedRecord(store, text);
        recordWasDamaged = true;
    }
    playCount = store->getIntegerForKey("playCount");
    // A store whose record is missing or damaged reads the older layout only when that
    // layout's own entries are there; otherwise it would wipe a live profile.
    if (playCount >= 1 && olderLayoutStored(store)) {
        loadRecordUnencrypted();
        return;
    }
    coopRegion() = 2;
    btnScale = defaultButtonScale();
    btnScaleX = 1;
    coinRatio = 1.0f;
    // With no record in use, a value counts as stored only if the store itself has an entry of
    // that name; other corrections stay out of the log.
    boundLoadedProgress([store](const std::string& n) { return store->hasKey(n); });
    doInitRecord();
}
