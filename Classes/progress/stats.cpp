// The current hero's stats, the values that follow from them, the weapon classes, the
// refresh of the player object and the stat upgrades bought with coins.
#include "progress/stats.h"
#include "core/media.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"

#include <algorithm>
#include <cmath>

int myLevel;
int dotHeight, dotCrouchHeight;
float chargeSpeedA, chargeSpeedAB, chargeSpeedC;
std::string secondWeapon;

namespace {

// Per stat: the levels the hero must exceed for a point each (0 ends the list), the
// heroes with a bonus point above level 10, and the item field that adds to it.
struct StatRule {
    int thresholds[8];
    int bonusHeroes[4];
    int Item::*itemField;
};
const StatRule kStatRules[4] = {
    {{1, 4, 8, 12, 16, 20, 24}, {2, 4}, &Item::itemAttack},
    {{5, 9, 13, 17, 21}, {2, 4, 5}, &Item::itemDefense},
    {{6, 10, 14, 18, 22, 24}, {3, 5}, &Item::itemSpeed},
    {{7, 11, 15, 19, 23, 24}, {3}, &Item::itemLuck},
};

int getStat(int stat) {
    int h = curHero();
    int level = charLevel[h];
    const StatRule& rule = kStatRules[stat];
    int sum = charStat[h][stat] + addStat[h * 10 + stat];
    for (int t : rule.thresholds)
        if (t > 0 && level > t) ++sum;
    if (level > 10 && h > 0 && std::find(std::begin(rule.bonusHeroes), std::end(rule.bonusHeroes), h) !=
                                    std::end(rule.bonusHeroes))
        ++sum;
    for (int s = 0; s < kSlotCount; ++s)
        if (const Item* item = equipList[h * kSlotCount + s]) sum += item->*rule.itemField;
    return sum;
}

struct HeroCharge {
    float a, ab, c;
    const char* secondWeapon;
};
const HeroCharge kHeroCharge[8] = {
    {50, 7, 70, ""},
    {50, 5, 70, "wooden_sword"},
    {50, 7, 70, "nail_plank"},
    {50, 7, 80, "rusty_daggers"},
    {70, 8, 70, "oak_rod"},
    {50, 13, 80, "bronze_chain"},
    {50, 6, 50, "throwing_axe"},
    {50, 7, 35, "wooden_sword"},
};

// The two weapon classes of each hero; any other id fights like hero 7.
const int kWeaponClasses[8][2] = {
    {OBJSTATE_ATTACK_FIST, OBJSTATE_ATTACK_SWORD},
    {OBJSTATE_ATTACK_FIST, OBJSTATE_ATTACK_SWORD},
    {OBJSTATE_ATTACK_WHIP, OBJSTATE_ATTACK_STAFF},
    {OBJSTATE_ATTACK_BOW, OBJSTATE_ATTACK_DAGGER},
    {OBJSTATE_ATTACK_SWORD, OBJSTATE_ATTACK_WAND},
    {OBJSTATE_ATTACK_DAGGER, OBJSTATE_ATTACK_WHIP},
    {OBJSTATE_ATTACK_FIST, OBJSTATE_ATTACK_CROSS},
    {OBJSTATE_ATTACK_FIST, OBJSTATE_ATTACK_SWORD},
};

float chargeRatio(int speed, int offset) {
    float r = float(1 - (speed - offset) * 0.05);
    return std::clamp(r, 0.5f, 1.0f);
}

// The weapon slot takes the newest weapon of the bag when it is empty.
void equipFallbackWeapon(int h) {
    Item*& slot = equipList[h * kSlotCount + SLOT_WEAPON];
    if (slot) return;
    for (Item* item : charItemList[h]) {
        if (!item) break;
        eng::log("itemList %s", item->itemKey.c_str());
        if (isWeapon(item)) {
            slot = item;
            break;
        }
    }
}

void applyStatsToPlayer(Obj* obj) {
    obj->level = short(charLevel[curHero()]);
    obj->attackStat = short(getMyAttack());
    obj->defenseStat = short(getMyDefense());
    obj->speedStat = short(getMySpeed());
    obj->luckStat = short(getMyLuck());
    if (obj->kind == CHAR_BOLO && obj->level > 8) {
        obj->scale = 1.5f;
        if (obj->sprite) {
            obj->sprite->setScaleX(obj->facing * 1.5f);
            obj->sprite->setScaleY(1.5f);
        }
    }
    obj->knockbackDealtFactor = obj->level > 15 ? 0.8f : 1.0f;
    int hurt = int(float(14 - (obj->speedStat - 10) * 0.2));
    hurt = std::min(hurt, 14);
    obj->hurtFrames = hurt <= 9 ? 10 : hurt;
    if (obj->kind == CHAR_BOLO && obj->level > 9) obj->poise = 120;
    obj->maxPoise = obj->poise;
    obj->baseDamage = float(obj->attackStat * 0.7 + 7);
    obj->damage = obj->baseDamage;
    obj->maxHp = float(getMyMaxHP());
    if (obj->hp > obj->maxHp) obj->hp = obj->maxHp;
    obj->walkSpeed = float(std::min(obj->speedStat + 9, 15));
}

}  // namespace

// Row 0 is empty in every table, so an id outside 1..7 reads as a hero with nothing.
int curHero() { return myCharID >= 1 && myCharID <= kHeroCount ? myCharID : 0; }

int getMyAttack() { return getStat(STAT_ATTACK); }
int getMyDefense() { return getStat(STAT_DEFENSE); }
int getMySpeed() { return getStat(STAT_SPEED); }
int getMyLuck() { return getStat(STAT_LUCK); }

int getMyMaxHP() { return 7 * getMyDefense() + 80; }

int getCriticalChance() { return int(float(getMyLuck() * 100 / 30.0)); }

float getMyCoinRatio() {
    if (myCharID == CHAR_TOBY && myLevel > 8) return float(coinRatio + 0.1);
    return coinRatio;
}

bool canUse(int hero, int attackStateBase) {
    if (attackStateBase == 0) return true;
    const int* classes = kWeaponClasses[hero >= 1 && hero <= kHeroCount ? hero : CHAR_NAMELESS];
    return attackStateBase == classes[0] || attackStateBase == classes[1];
}

bool isWeapon(const Item* item) {
    return item && item->itemCategory >= ITEMCAT_FIST && item->itemCategory <= ITEMCAT_CROSS;
}

void updateStats() {
    int h = curHero();
    dotHeight = 180;
    dotCrouchHeight = -30;
    // Bolo is short until his growth at level 9; myLevel still holds the last refresh's level.
    if (h == CHAR_BOLO && myLevel <= 8) {
        dotHeight += 30;
        dotCrouchHeight += 30;
    }
    equipFallbackWeapon(h);
    myLevel = charLevel[h];

    const HeroCharge& charge = kHeroCharge[h];
    chargeSpeedA = charge.a;
    chargeSpeedAB = charge.ab;
    chargeSpeedC = charge.c;
    secondWeapon = charge.secondWeapon;

    if (player) applyStatsToPlayer(player);

    int speed = getMySpeed();
    float rA = chargeRatio(speed, 3), rAB = chargeRatio(speed, 9), rC = chargeRatio(speed, 15);
    eng::log("chargeRatio %f %f %f", double(rA), double(rAB), double(rC));
    chargeSpeedA *= rA;
    chargeSpeedAB *= rAB;
    chargeSpeedC *= rC;
}

int getUpgradeCost(int bought) {
    int n = std::clamp(bought, 0, 10) + 1;
    int cost = int(n * (0.6 * n + 1) * 600 + 500);
    return cost / 500 * 500;
}

bool buyStatUpgrade(int stat) {
    int h = curHero();
    if (h == 0 || stat < 0 || stat > 3) return false;
    int& bought = addStat[h * 10 + stat];
    int cost = getUpgradeCost(bought);
    if (bought >= charStatMax[h][stat] || myCoin < cost) return false;
    myCoin -= cost;
    playSound("interfaceskillup.mp3");
    playSound("interfacecoins.mp3");
    bought += 1;
    saveRecord();
    return true;
}
