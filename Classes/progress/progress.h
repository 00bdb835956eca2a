// Characters, items and saved progress: what the rest of the game calls.
#pragma once
#include "engine/dictionary.h"
#include "engine/ref.h"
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

// ---- still to come with the progress code (stand-ins in play/play_standins.cpp) ----
class Item : public eng::Ref {
public:
    std::string itemKey;
    std::string itemImage;
    int itemCategory = 0;
};
extern eng::Dictionary<Item> itemMap;
extern Item* equipList[8 * 4]; // hero * 4 + slot (weapon, armor, ring, pet)
extern int myLevel, mySkinID, myPetID;
extern unsigned char isUnlocked[4 * 888];
extern int unlockedStageCOOP[4];
extern int unlockedStageID;
extern bool hasHardMode;
extern std::string secondWeapon;
extern int LvUpFrame;
extern float mapPlayerX[4 * 8], mapPlayerY[4 * 8]; // difficulty * 8 + hero
extern int prevStat[4];
extern float chargeSpeedAB, chargeSpeedC, chargeSpeedA;
extern int dotHeight, dotCrouchHeight;
extern float aiDamageRatio, aiWarningRatio;
int getMyAttack();
int getMyDefense();
int getMySpeed();
int getMyLuck();
void doLvUp();
int getStageBonus(int stage);
void updateInv();
