// Characters, items and saved progress: what the rest of the game calls.
#pragma once
#include <string>

class Obj;

extern int myCharID;
extern int myCoin;
extern int myContinue;

void initItemDB();
void loadRecord();
void saveRecord(bool isNewProfile = false);
void doInventory();

// Experience for the current character (nothing in boss-versus-boss).
void addXP(int amount);
// The local character's critical-hit chance in percent.
int getCriticalChance();

// ---- what combat and creation read (stand-ins in progress/combat_standins.cpp) ----
#include "engine/ref.h"
namespace eng { template <class T> class Dictionary; }

enum EquipSlot { SLOT_WEAPON = 0, SLOT_ARMOR, SLOT_RING, SLOT_PET };
constexpr int kSlotCount = 4;

enum Element { ELEMENT_NONE = 0, ELEMENT_BRIGHT, ELEMENT_FIERY, ELEMENT_CHARGED, ELEMENT_TOXIC, ELEMENT_DARK };

// Attack-state bases of the weapon classes.
enum {
    OBJSTATE_ATTACK_FIST = 1470, OBJSTATE_ATTACK_SWORD = 1473, OBJSTATE_ATTACK_DAGGER = 1476,
    OBJSTATE_ATTACK_STAFF = 1479, OBJSTATE_ATTACK_WHIP = 1482, OBJSTATE_ATTACK_WAND = 1485,
    OBJSTATE_ATTACK_BOW = 1488, OBJSTATE_ATTACK_CROSS = 1491,
};

// One record of the item database.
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

extern eng::Dictionary<Item> itemMap;
extern Item* equipList[8 * kSlotCount]; // hero * 4 + slot; null when empty
extern int myPetID;

// Difficulty ratios set by updateDiff.
extern float aiHPRatio, aiDamageRatio, aiThinkRatio, aiWarningRatio, aiWalkSpeedRatio;
extern float bossHPRatio, bossDamageRatio;

int getMyAttack();
int getMyDefense();
int getMyLuck();
int getMyMaxHP();
float getMyCoinRatio();
int getStageBonus(int stage);
// Recomputes the local player object from the current character.
void updateStats();
// Before a player object is rebuilt: its clones, trail and pets go.
void removePlayersStuff(const std::string& id);
