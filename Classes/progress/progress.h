// Characters, items and saved progress: the save record, the item database,
// bags and equipment, and what the rest of the game calls.
#pragma once
#include "engine/ref.h"
#include <json/value.h>
#include <functional>
#include <string>
#include <vector>

namespace eng { class Layer; class String; template <class T> class Dictionary; }

// Heroes 1..7; every per-hero table keeps row 0 empty.
enum CharID {
    CHAR_DUBERRY = 1, CHAR_BOLO, CHAR_TOBY, CHAR_SCARLETT, CHAR_CLEMENTINE, CHAR_RAVEN, CHAR_NAMELESS,
};
constexpr int kHeroCount = 7;

enum StatID { STAT_ATTACK = 0, STAT_DEFENSE, STAT_SPEED, STAT_LUCK };

enum EquipSlot { SLOT_WEAPON = 0, SLOT_ARMOR, SLOT_RING, SLOT_PET };
constexpr int kSlotCount = 4;

enum ItemCategory {
    ITEMCAT_NONE = 0,
    ITEMCAT_FIST = 6, ITEMCAT_SWORD, ITEMCAT_WHIP, ITEMCAT_STAFF, ITEMCAT_DAGGER, ITEMCAT_BOW, ITEMCAT_WAND, ITEMCAT_CROSS,
    ITEMCAT_ARMOR = 14, ITEMCAT_RING = 15,
    ITEMCAT_PET = 100, // pet n is ITEMCAT_PET + n
};

enum Element { ELEMENT_NONE = 0, ELEMENT_BRIGHT, ELEMENT_FIERY, ELEMENT_CHARGED, ELEMENT_TOXIC, ELEMENT_DARK };

// Attack-state bases of the weapon classes.
enum {
    OBJSTATE_ATTACK_FIST = 1470, OBJSTATE_ATTACK_SWORD = 1473, OBJSTATE_ATTACK_DAGGER = 1476,
    OBJSTATE_ATTACK_STAFF = 1479, OBJSTATE_ATTACK_WHIP = 1482, OBJSTATE_ATTACK_WAND = 1485,
    OBJSTATE_ATTACK_BOW = 1488, OBJSTATE_ATTACK_CROSS = 1491,
};

// One item: a database record (lives for the run) or a bag copy (owned by its bag,
// without itemImage and itemAttackState).
class Item : public eng::Ref {
public:
    std::string itemIcon;
    std::string itemSlotIcon;
    std::string itemKey;
    std::string itemImage;
    int itemAttack = 0;
    int itemDefense = 0;
    int itemSpeed = 0;
    int itemLuck = 0;
    int itemElement = 0;
    int itemCategory = 0;
    int itemAttackState = 0;
    int itemLevel = 0;
};

// ---- item database, pools, bags and equipment (item_db.cpp) ----
constexpr int kItemCount = 187;
constexpr int kPoolCount = 15;
extern eng::Dictionary<Item> itemMap;
extern std::vector<Item*> poolList[kPoolCount];  // database records, not owned
// A hero's bag: bag copies, newest first (index 0); the bag holds one reference to each.
struct ItemBag : std::vector<Item*> { ~ItemBag(); };
extern ItemBag charItemList[8];
extern Item* equipList[8 * kSlotCount];          // hero * 4 + slot; not owned, null when empty

Item* addDBItem(const std::string& key, const std::string& image);
void initItemDB();
// Puts a copy of the database record at the front of the hero's bag; unknown keys add nothing.
void addItem(int hero, const std::string& key);
// Takes bag entry i out of the hero's bag. A slot that showed that item keeps it only
// while the bag still holds another copy of the key (it then shows the database record).
void removeBagItem(int hero, int index);
void clearBag(int hero);
// Puts the database record of the key into the slot; an unknown key leaves the slot.
void equipDBItem(int hero, int slot, const std::string& key);
int getPrice(const Item* item);
int getSellPrice(const Item* item);

// ---- the save record's globals (progress_state.cpp, unless noted) ----
extern int myCharID;
extern int myCoin;
// The most coins a player can hold: every gain stops there rather than wrapping.
const int kCoinLimit = 2147483647;
// Adds a gain (an earning, a pick-up, a sale, a win, a refund) to myCoin, held at kCoinLimit;
// a gain below 1 adds nothing.
void addCoins(long long gain);
extern int myContinue;
extern int playCount;
extern int savedDifficulty;
extern bool hasRated;
extern int specialItemExpire;
extern eng::String* specialItemName;   // null until the first load
extern bool hasGallery, hasBossVBoss, hasSurvival, hasHardMode, hasGamerMode, hasWankerMode;
// Those six, by the names they are stored under, in record order.
struct FlagGlobal { const char* name; bool* value; };
extern const FlagGlobal kModeFlags[6];
extern float coinRatio;
extern bool canSkipScene1;
extern bool isInitRecord;
extern int unlockedStageCOOP[4];
extern float btnScale;
extern int btnScaleX;
extern bool hasChar[9];
extern int charLevel[8];
extern float charXP[8];
extern float charXPAccumilated[8];
extern int charAccumilatedXP[8];
extern int addStat[8 * 10];
extern float mapPlayerX[4 * 8];
extern float mapPlayerY[4 * 8];
extern unsigned char isUnlocked[4 * 888];
extern int myuuid;
extern int inviteTime;
extern int inviteCount;
extern bool isInviteEachDay;
extern std::vector<std::string> inviteIds;
extern std::vector<std::string> invitedServerUserIds;
// Elsewhere: isMusicOn, isSoundOn (core/media.h), dragRatioSaved, difficulty,
// gameTimeInt (core/frame.h), myPlayerName (coop/coop.h; empty means none yet),
// screenRatio (screens/screens.h), the scene's region (coop/network_logic.h).

// The co-op region of the scene's session wrapper (a detached value while no scene exists).
int& coopRegion();

// ---- the save record (save_record.cpp) ----
void saveRecord(bool localOnly = false);
void loadRecord();
// Holds every number a load took in to its range (record_bounds.cpp), logging each change
// to a value `stored` says the load found an entry for (by the record's member name).
using StoredEntry = std::function<bool(const std::string& name)>;
void boundLoadedProgress(const StoredEntry& stored);
// The stored record could not be read and the profile started afresh: until the account's
// cloud copy has been fetched and merged, nothing is uploaded over it.
extern bool recordWasDamaged;
// The record as saveRecord() stores it.
Json::Value buildRecord();
// 1.0, or 0.6 on screens narrower than 1.4 : 1.
float defaultButtonScale();
void setSpecialItemName(const std::string& key);

// ---- new profile, reset and the older layout (profile.cpp) ----
void doInitRecord();
void resetRecord();
int loadRecordUnencrypted();

// ---- self-test (self_test.cpp) ----
void testSaveLoad(bool checkOnly);

// ---- for `gloomkeep --dump` (progress_dump.cpp) ----
Json::Value dumpProgress();

void doInventory();

// The hero's numbers: stats, difficulty, experience, skills and the loadout.
#include "progress/stats.h"

// The two starter items of each hero, in the order they are added.
extern const char* const kStarterItems[kHeroCount + 1][2];
// Adds the hero's starter items to its bag and equips the newest (the second) as its weapon.
void giveStarterItems(int hero);
// "Guest", the base of a generated online name.
std::string getRndName();
// getRndName followed by a system draw of 0..999.
std::string newOnlineName();

// The skin chosen on hero select, and the stage the world map still has to celebrate
// (both owned by the screens).
extern int mySkinID;
extern int unlockedStageID;
// ---- the inventory overlay (inventory.cpp, shop.cpp) ----
// The bag item and the shop item chosen in the overlay; null: none.
extern Item* currentItem;
extern Item* currentShopItem;
extern Item* currentSpecialItem;   // the special offer, a database record
extern int blockEquipFrame;        // bag and equipment taps count only after this loop iteration
extern int blockBuyFrame;          // the offerwall button waits until after this one
extern int pauseX, pauseY;         // where the pause left the camera focus
// Shows that tab of the inventory overlay and hides the others.
void setInvLayer(eng::Layer* tab);
// Redraws the overlay from the game state; serves the bag and equipment taps.
void updateInv();
// Keeps or renews the shop's special offer; the stage build calls it once per build.
void refreshSpecialOffer();
void doSpecialShuffle();
// The shop's pool for the current difficulty and stage.
int shopPool();
// 1..5: picks the "uislot%d.png" frame and the "uiinfohead%d.png" header.
int itemGrade(const Item* item);
