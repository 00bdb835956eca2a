// The local hero's numbers: stats and what follows from them, the difficulty ratios,
// experience and the level-up overlay, the skill texts and the loadout on the player
// object. Each getter computes afresh from the progress tables.
#pragma once
#include <string>

class Obj;
class Item;

constexpr int kTopLevel = 25;
constexpr int kSkillCount = 15;

// ---- stats (stats.cpp) ----
extern int myLevel;            // charLevel of myCharID as the last updateStats saw it
extern int dotHeight, dotCrouchHeight;
extern float chargeSpeedA, chargeSpeedAB, chargeSpeedC;
extern std::string secondWeapon;

// myCharID when it names a hero, else 0 (the empty row of every table).
int curHero();
int getMyAttack();
int getMyDefense();
int getMySpeed();
int getMyLuck();
int getMyMaxHP();
int getCriticalChance();
float getMyCoinRatio();
bool canUse(int hero, int attackStateBase);
bool isWeapon(const Item* item);
void updateStats();
// Brings stored levels, experience, bought points and map points into their ranges
// (record_bounds.cpp); the loads call it.
void clampHeroProgress();

// Stat upgrades: the price of the next point after `bought` points, and buying it for
// the current hero (false when capped or short of coins).
int getUpgradeCost(int bought);
bool buyStatUpgrade(int stat);

// ---- difficulty (difficulty.cpp) ----
extern float aiHPRatio, aiDamageRatio, aiThinkRatio, aiWarningRatio, aiWalkSpeedRatio;
extern float bossHPRatio, bossDamageRatio;
void updateDiff();
// An enemy's decision interval scaled by aiThinkRatio; never below 2, so that
// "t mod interval = 1" still comes round.
int getThinkInterval(int base);

// ---- experience and level-up (experience.cpp) ----
enum { KIND_LEVELUP = 2130, KIND_LEVELUPTXT = 2131 };
extern int LvUpFrame;
extern int prevStat[4];
int getMAXXP();
int getStageBonus(int stage);
void addXP(float xp);
void doLvUp();

// ---- skill texts (skills.cpp) ----
extern int currentSkillID;
extern const char* const skillName[8][16];
extern const char* const skillDescription[8][16];
void doDescription(int skill);
// The newest skill the current hero has at its level, 0 for none.
int newestSkill();

// ---- loadout on the player object (loadout.cpp) ----
extern int myPetID;
void removePlayersStuff(const std::string& playerId);
void reloadPlayer(const std::string& playerId);
int getWeaponCount();
