/*
 * Checks the numbers derived from a hero's base stats, bought points, level and equipment, and the
 * limits on buying and on stored progress. Tests write the shared arrays and globals directly,
 * then call a getter or updateStats, which copies the results into the player object and the
 * charge and dot globals. The expected values are worked out by hand from the same sums the
 * getters make, so a change of balance has to be made here too.
 */
#include "hero_fixture.h"
#include <climits>
#include <cmath>

TEST_F(Hero, NewHeroOneHasItsBaseNumbers) {
    Obj* p = makePlayer();
    updateStats();
    EXPECT_EQ(getMyAttack(), 1);
    EXPECT_EQ(getMyDefense(), 1);
    EXPECT_EQ(getMySpeed(), 2);
    EXPECT_EQ(getMyLuck(), 1);
    // Seven for each point of defense on top of 80: 7 * 1 + 80.
    EXPECT_EQ(getMyMaxHP(), 87);
    EXPECT_EQ(getCriticalChance(), 3);
    EXPECT_EQ(p->level, 1);
    EXPECT_FLOAT_EQ(p->walkSpeed, 11);
    EXPECT_EQ(p->hurtFrames, 14);
    // 0.7 for each point of attack on top of 7: 1 * 0.7 + 7.
    EXPECT_FLOAT_EQ(p->baseDamage, 7.7f);
    EXPECT_FLOAT_EQ(p->maxHp, 87);
    EXPECT_FLOAT_EQ(p->knockbackDealtFactor, 1);
    EXPECT_FLOAT_EQ(chargeSpeedA, 50);
    EXPECT_FLOAT_EQ(chargeSpeedAB, 5);
    EXPECT_FLOAT_EQ(chargeSpeedC, 70);
    EXPECT_EQ(secondWeapon, "wooden_sword");
    EXPECT_EQ(dotHeight, 180);
    EXPECT_EQ(dotCrouchHeight, -30);
    EXPECT_TRUE(eng::logContains("chargeRatio 1.000000 1.000000 1.000000"));
}

TEST_F(Hero, FullyUpgradedHeroAtTopLevel) {
    // Hero 2 with every point bought, level 25, a weapon and an armour on.
    myCharID = CHAR_BOLO;
    charLevel[CHAR_BOLO] = 25;
    // addStat is one flat array with ten places a hero, the first four being the stats, so hero
    // 2's points are at 20 to 23.
    for (int s = 0; s < 4; ++s) addStat[CHAR_BOLO * 10 + s] = charStatMax[CHAR_BOLO][s];
    equipDBItem(CHAR_BOLO, SLOT_WEAPON, "super_glove_of_power"); // 5 3 1 3
    equipDBItem(CHAR_BOLO, SLOT_ARMOR, "plated_gloves");         // 1 3 -1 0
    // The terms are base, bought points, level points, hero bonus, weapon and armour, here 26 in
    // all. Speed and luck below have no hero bonus.
    EXPECT_EQ(getMyAttack(), 2 + 10 + 7 + 1 + 5 + 1);
    EXPECT_EQ(getMyDefense(), 1 + 8 + 5 + 1 + 3 + 3);
    EXPECT_EQ(getMySpeed(), 0 + 6 + 6 + 1 - 1);
    EXPECT_EQ(getMyLuck(), 1 + 7 + 6 + 3);
    EXPECT_EQ(getMyMaxHP(), 7 * 21 + 80);
    EXPECT_EQ(getCriticalChance(), 56); // 17 * 100 / 30
    Obj* p = makePlayer(CHAR_BOLO);
    // Any value but 120 will do: it shows that at this level the refresh sets the poise itself and
    // not just its maximum.
    p->poise = 40;
    updateStats();
    EXPECT_FLOAT_EQ(p->scale, 1.5f);
    EXPECT_FLOAT_EQ(p->sprite->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(p->knockbackDealtFactor, 0.8f);
    EXPECT_EQ(p->poise, 120);
    EXPECT_EQ(p->maxPoise, 120);
    EXPECT_FLOAT_EQ(p->baseDamage, float(26 * 0.7 + 7));
    EXPECT_FLOAT_EQ(p->walkSpeed, 15);
    EXPECT_EQ(p->hurtFrames, 13);
}

TEST_F(Hero, LevelPointsAndHeroBonuses) {
    // gain is what the level adds to attack, defense, speed and luck with nothing bought or worn.
    // At level 11 heroes 1, 6 and 7 get 3 2 2 1, and each other hero has one point more in two
    // stats: hero 2 gets 4 3 2 1, more attack and defense.
    struct { int hero, level; int gain[4]; } cases[] = {
        {1, 1, {0, 0, 0, 0}},  {1, 2, {1, 0, 0, 0}},  {1, 25, {7, 5, 6, 6}}, {1, 11, {3, 2, 2, 1}},
        {2, 11, {4, 3, 2, 1}}, {3, 11, {3, 2, 3, 2}}, {4, 11, {4, 3, 2, 1}}, {5, 11, {3, 3, 3, 1}},
        {6, 11, {3, 2, 2, 1}}, {7, 11, {3, 2, 2, 1}}, {2, 10, {3, 2, 1, 1}},
    };
    for (const auto& c : cases) {
        myCharID = c.hero;
        charLevel[c.hero] = c.level;
        const int got[4] = {getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck()};
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(got[s] - charStat[c.hero][s], c.gain[s]) << "hero " << c.hero << " level " << c.level << " stat " << s;
    }
}

TEST_F(Hero, CriticalChanceAndCoinRatio) {
    // The chance is luck * 100 / 30 cut to a whole number: 1 gives 3, and 31 gives 103, so it
    // isn't capped at 100.
    struct { int luck, chance; } crit[] = {{1, 3}, {3, 10}, {9, 30}, {15, 50}, {30, 100}, {31, 103}};
    for (const auto& c : crit) {
        // The hero's base luck is 1, so one point less is added to reach the luck of the row.
        addStat[CHAR_DUBERRY * 10 + STAT_LUCK] = c.luck - 1;
        EXPECT_EQ(getCriticalChance(), c.chance) << c.luck;
    }
    coinRatio = 1;
    myCharID = CHAR_TOBY;
    // The bonus follows myLevel, not charLevel, which stays unchanged here. It is there at 9 and
    // not at 8.
    myLevel = 9;
    EXPECT_FLOAT_EQ(getMyCoinRatio(), 1.1f);
    myLevel = 8;
    EXPECT_FLOAT_EQ(getMyCoinRatio(), 1.0f);
    myCharID = CHAR_DUBERRY;
    myLevel = 20;
    EXPECT_FLOAT_EQ(getMyCoinRatio(), 1.0f);
}

TEST_F(Hero, WeaponClassesPerHero) {
    const int all[] = {OBJSTATE_ATTACK_FIST, OBJSTATE_ATTACK_SWORD, OBJSTATE_ATTACK_DAGGER, OBJSTATE_ATTACK_STAFF,
                       OBJSTATE_ATTACK_WHIP, OBJSTATE_ATTACK_WAND, OBJSTATE_ATTACK_BOW, OBJSTATE_ATTACK_CROSS};
    struct { int hero; int a, b; } cases[] = {
        {1, 1470, 1473}, {2, 1482, 1479}, {3, 1488, 1476}, {4, 1473, 1485},
        {5, 1476, 1482}, {6, 1470, 1491}, {7, 1470, 1473}, {0, 1470, 1473}, {9, 1470, 1473},
    };
    for (const auto& c : cases) {
        // Class 0 is open to every id in the table. Ids 0 and 9 are no heroes and get hero 1's
        // pair.
        EXPECT_TRUE(canUse(c.hero, 0));
        for (int base : all) EXPECT_EQ(canUse(c.hero, base), base == c.a || base == c.b) << c.hero << " " << base;
    }
}

TEST_F(Hero, RefreshEquipsTheNewestWeaponOfTheBag) {
    for (const char* key : {"plated_gloves", "crude_bow", "clucker"}) addItem(CHAR_DUBERRY, key);
    // Newest first: a pet, a bow, gloves. Pets are not weapons.
    updateStats();
    EXPECT_EQ(equipList[CHAR_DUBERRY * kSlotCount]->itemKey, "crude_bow");
    // The slot holds the same pointer as the bag, not a copy. Index 1 is the bow, behind the newer
    // pet at 0.
    EXPECT_EQ(equipList[CHAR_DUBERRY * kSlotCount], charItemList[CHAR_DUBERRY][1]);
    EXPECT_EQ(logCount("itemList "), 2);
    eng::clearLog();
    updateStats();
    EXPECT_EQ(logCount("itemList "), 0);
    clearBag(CHAR_DUBERRY);
    // Emptied together with the bag, whose item it points to. With nothing to choose from, the
    // refresh must leave it null.
    equipList[CHAR_DUBERRY * kSlotCount] = nullptr;
    updateStats();
    EXPECT_EQ(equipList[CHAR_DUBERRY * kSlotCount], nullptr);
}

TEST_F(Hero, RefreshFollowsSpeedAndKeepsHealthBelowTheMaximum) {
    Obj* p = makePlayer(CHAR_BOLO); // base speed 0
    // The points go far past the 6 this hero can buy, to reach the ends of the curves. Walk speed
    // stops at 15, and the charge values stop at half their start: 50 to 25, 7 to 3.5, 70 to 35.
    struct { int points; int hurt; float walk; float a, ab, c; } cases[] = {
        {0, 14, 9, 50, 7, 70},
        {12, 13, 15, 50 * 0.55f, 7 * 0.85f, 70},
        {25, 11, 15, 25, 3.5f, 35},
        {40, 10, 15, 25, 3.5f, 35},
    };
    for (const auto& c : cases) {
        addStat[CHAR_BOLO * 10 + STAT_SPEED] = c.points;
        updateStats();
        EXPECT_EQ(p->hurtFrames, c.hurt) << c.points;
        EXPECT_FLOAT_EQ(p->walkSpeed, c.walk) << c.points;
        EXPECT_FLOAT_EQ(chargeSpeedA, c.a) << c.points;
        EXPECT_FLOAT_EQ(chargeSpeedAB, c.ab) << c.points;
        EXPECT_FLOAT_EQ(chargeSpeedC, c.c) << c.points;
    }
    addStat[CHAR_BOLO * 10 + STAT_SPEED] = 0;
    addStat[CHAR_BOLO * 10 + STAT_DEFENSE] = 2; // maximum 101
    p->hp = 50;
    updateStats();
    EXPECT_FLOAT_EQ(p->maxHp, 101);
    EXPECT_FLOAT_EQ(p->hp, 50);
    p->hp = 120;
    updateStats();
    EXPECT_FLOAT_EQ(p->hp, 101);
}

TEST_F(Hero, BoloGrowsAtNineButAimsLowOnlyFromTheNextRefresh) {
    Obj* p = makePlayer(CHAR_BOLO);
    charLevel[CHAR_BOLO] = 8;
    updateStats();
    EXPECT_EQ(dotHeight, 210);
    EXPECT_FLOAT_EQ(p->scale, 1);
    charLevel[CHAR_BOLO] = 9;
    updateStats();
    EXPECT_FLOAT_EQ(p->scale, 1.5f);
    // The refresh that enlarges the hero still leaves the dot offsets for scale 1. The next one,
    // with nothing else changed, moves them to 180 and -30.
    EXPECT_EQ(dotHeight, 210);
    EXPECT_EQ(dotCrouchHeight, 0);
    updateStats();
    EXPECT_EQ(dotHeight, 180);
    EXPECT_EQ(dotCrouchHeight, -30);
    // Below level 10 the current poise is copied.
    p->poise = 40;
    updateStats();
    EXPECT_EQ(p->maxPoise, 40);
}

TEST_F(Hero, UpgradeCostsAndBuying) {
    // The index is the number of points already bought, so the first point costs 1000 and the
    // tenth 42500.
    const int costs[] = {1000, 3000, 5500, 8500, 12500, 17000, 22000, 28000, 35000, 42500};
    for (int bought = 0; bought < 10; ++bought) EXPECT_EQ(getUpgradeCost(bought), costs[bought]) << bought;
    // Out-of-range counts price as the nearest real one.
    EXPECT_EQ(getUpgradeCost(-7), 1000);
    EXPECT_EQ(getUpgradeCost(INT_MAX), getUpgradeCost(10));

    myCoin = 999;
    EXPECT_FALSE(buyStatUpgrade(STAT_ATTACK));
    EXPECT_EQ(addStat[CHAR_DUBERRY * 10], 0);
    myCoin = 1000;
    EXPECT_TRUE(buyStatUpgrade(STAT_ATTACK));
    EXPECT_EQ(myCoin, 0);
    EXPECT_EQ(addStat[CHAR_DUBERRY * 10], 1);
    EXPECT_EQ(sounds("interfaceskillup.mp3"), 1);
    EXPECT_EQ(sounds("interfacecoins.mp3"), 1);
    // A stat at its maximum and a stat index past the last one, 3, are both refused without taking
    // coins.
    addStat[CHAR_DUBERRY * 10 + STAT_LUCK] = charStatMax[CHAR_DUBERRY][STAT_LUCK];
    myCoin = 1000000;
    EXPECT_FALSE(buyStatUpgrade(STAT_LUCK));
    EXPECT_FALSE(buyStatUpgrade(4));
    EXPECT_EQ(myCoin, 1000000);
}

TEST_F(Hero, StoredProgressIsClampedWhereItEnters) {
    // Levels are held to 1..25, experience to 0..1e9 and these points to 0..10. NAN has to become
    // 0, though it would pass a check such as x < 0 || x > 1e9, since both comparisons are false
    // for it.
    struct { int level; float xp; int points; int level2; float xp2; int points2; } cases[] = {
        {0, -5, -1, 1, 0, 0},
        {99, NAN, 50, 25, 0, 10},
        {-40, 1e30f, 7, 1, 1e9f, 7},
        {12, 350.5f, 10, 12, 350.5f, 10},
    };
    for (const auto& c : cases) {
        charLevel[CHAR_RAVEN] = c.level;
        charXP[CHAR_RAVEN] = c.xp;
        addStat[CHAR_RAVEN * 10 + STAT_SPEED] = c.points;
        clampHeroProgress();
        EXPECT_EQ(charLevel[CHAR_RAVEN], c.level2);
        EXPECT_FLOAT_EQ(charXP[CHAR_RAVEN], c.xp2);
        EXPECT_EQ(addStat[CHAR_RAVEN * 10 + STAT_SPEED], c.points2);
    }
    // A stored hero id outside 1..7 reads as no hero rather than past the tables.
    myCharID = 12;
    EXPECT_EQ(getMyAttack(), 0);
    // Defense counts as 0 without a hero, which leaves the bare 80.
    EXPECT_EQ(getMyMaxHP(), 80);
}
