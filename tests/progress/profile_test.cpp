/*
 * Checks how a profile is started, reset and read from the older layout, and how coins are added.
 * doInitRecord and resetRecord change the globals and save them, so their results are read from
 * the globals as well as from the stored record. loadRecord goes the other way and fills the
 * globals from the store without saving. The older layout keeps each value under its own key
 * instead of in one record.
 */
#include "progress_fixture.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/dictionary.h"
#include "progress/record_json.h"

#include <regex>

using ProfileTest = ProgressTest;

TEST_F(ProfileTest, NewProfileStarterItemsGoInFrontOfTheBag) {
    // An item owned beforehand must survive the start of the profile, both in the bag and in its
    // slot.
    addItem(CHAR_BOLO, "gold_ring");
    equipList[CHAR_BOLO * kSlotCount + SLOT_RING] = charItemList[CHAR_BOLO][0];
    doInitRecord();
    // Row 0 is blank because heroes count from 1. The first key of a row is the starter that ends
    // up in front and in the weapon slot.
    const char* starters[8][2] = {{}, {"worn_gloves", "wooden_sword"}, {"bronze_chain", "nail_plank"},
                                  {"rusty_daggers", "crude_bow"}, {"wooden_sword", "oak_rod"},
                                  {"rusty_daggers", "bronze_chain"}, {"worn_gloves", "throwing_axe"},
                                  {"worn_gloves", "wooden_sword"}};
    for (int h = 1; h <= kHeroCount; ++h) {
        std::vector<std::string> bag = bagKeys(h);
        ASSERT_GE(bag.size(), 2u);
        EXPECT_EQ(bag[0], starters[h][0]) << h;
        EXPECT_EQ(bag[1], starters[h][1]) << h;
        EXPECT_EQ(equipList[h * kSlotCount + SLOT_WEAPON], charItemList[h][0]) << h;
        EXPECT_EQ(charLevel[h], 1);
    }
    EXPECT_EQ(bagKeys(CHAR_BOLO).back(), "gold_ring");
    EXPECT_EQ(equipList[CHAR_BOLO * kSlotCount + SLOT_RING]->itemKey, "gold_ring");
    EXPECT_EQ(myContinue, 5);
    // Compares the raw text, so the spaces around the colon belong to the stored form.
    EXPECT_TRUE(storedRecord().find("\"isInitRecord\" : true") != std::string::npos);
}

TEST_F(ProfileTest, ResetWipesProgressButKeepsStageSix) {
    loadRecord();
    // Fills each hero with progress first, so that what is left afterwards comes from the reset.
    for (int h = 1; h <= kHeroCount; ++h) {
        hasChar[h] = true;
        charLevel[h] = 20;
        addItem(h, "risen");
        for (int d = 1; d <= 3; ++d)
            for (int t = 1; t <= 15; ++t) isUnlocked[d * 888 + h * 111 + t] = 1;
    }
    // These values differ from the ones expected after the reset, so a value that was skipped
    // would show.
    myCoin = 5000; coinRatio = 2.0f; hasHardMode = true; difficulty = 3; playCount = 8; myuuid = 42;
    UserEncryptionUtil::setStringForKey(store(), "token", "tok", storageKey());
    isSoundOn = false;
    resetRecord();

    Json::Value rec;
    ASSERT_TRUE(parseRecord(storedRecord(), rec));
    // Heroes 1 and 2 are owned from the start, the others are not.
    EXPECT_TRUE(rec["hasChar1"].asBool());
    EXPECT_TRUE(rec["hasChar2"].asBool());
    for (int h = 3; h <= kHeroCount; ++h) EXPECT_FALSE(rec[memberName("hasChar%d", h)].asBool());
    EXPECT_EQ(rec["myCoin"].asInt(), 0);
    EXPECT_EQ(rec["myContinue"].asInt(), 5);
    EXPECT_EQ(rec["coinRatio"].asDouble(), 1.0);
    EXPECT_EQ(rec["savedDifficulty"].asInt(), 1);
    EXPECT_FALSE(rec["hasHardMode"].asBool());
    EXPECT_EQ(difficulty, 1);
    for (int h = 1; h <= kHeroCount; ++h) {
        EXPECT_EQ(rec[memberName("charLevel%d", h)].asInt(), 1);
        // Just the two starters are left, so the item added above is gone.
        EXPECT_EQ(charItemList[h].size(), 2u);
        // Stage 6 ends up unlocked for each hero and difficulty, and the other fourteen stages
        // locked.
        for (int d = 1; d <= 3; ++d)
            for (int t = 1; t <= 15; ++t)
                EXPECT_EQ(rec[memberName("isUnlocked%d_%d_%d", d, h, t)].asBool(), t == 6);
    }
    // The name ends in a number from 0 to 999 without leading zeros.
    EXPECT_TRUE(std::regex_match(myPlayerName, std::regex("Guest(0|[1-9][0-9]{0,2})")));
    // The token and myuuid are stored beside the record, so the reset has to clear them
    // separately.
    EXPECT_EQ(UserEncryptionUtil::getStringForKey(store(), "token", storageKey()), "");
    EXPECT_EQ(UserEncryptionUtil::getIntegerForKey(store(), "myuuid", storageKey()), 0);
    EXPECT_EQ(store()->getStringForKey("onlineName"), myPlayerName); // the new profile's save wrote it
    EXPECT_TRUE(isSoundOn);
}

TEST_F(ProfileTest, OlderLayoutIsReadInItsOrder) {
    eng::UserDefault* s = store();
    s->setIntegerForKey("playCount", 4);
    s->setIntegerForKey("savedDifficulty", 2);
    s->setFloatForKey("dragRatioSaved", 2.5f);
    s->setBoolForKey("isInitRecord", true);
    s->setIntegerForKey("myCharID", 3);
    s->setIntegerForKey("myCoin", 777);
    // A ratio of 0.5 is stored, but 1 is what comes out of the load.
    s->setFloatForKey("coinRatio", 0.5f);
    s->setIntegerForKey("gameTimeInt", 99);
    s->setIntegerForKey("charXP2", 250);
    s->setIntegerForKey("charXp3", 250); // the record's spelling is not this layout's
    s->setStringForKey("equipList3_0", "crude_bow");
    // An x stands for an empty slot, and the slot loads as null.
    s->setStringForKey("equipList3_1", "x");
    const char* bag[] = {"crude_bow", "gold_bow", "sturdy_bow", "platemail", "gold_ring"};
    for (int p = 0; p < 5; ++p) s->setStringForKey(memberName("charItem%d_%d", 3, p), bag[p]);
    s->setStringForKey("charItem2_0", "gold_ring");
    // In a bag the x ends the reading, so the platemail behind it is not loaded.
    s->setStringForKey("charItem2_1", "x"); // ends hero 2's bag
    s->setStringForKey("charItem2_2", "platemail");
    for (int p = 0; p < 120; ++p) s->setStringForKey(memberName("charItem%d_%d", 5, p), "gold_bow");
    s->setIntegerForKey("mapPlayerX2_3", 640);
    s->setBoolForKey("hasChar3", true);
    s->setBoolForKey("isUnlocked2_3_7", true);
    // Set before the load, to show that values absent from this layout keep what they had.
    coopRegion() = 4;
    btnScale = 0.7f;
    loadRecord();

    EXPECT_EQ(savedDifficulty, 2);
    EXPECT_EQ(dragRatioSaved, 2.5f);
    EXPECT_EQ(myCharID, 3);
    EXPECT_EQ(myCoin, 777);
    EXPECT_EQ(coinRatio, 1.0f);
    EXPECT_TRUE(eng::logContains("load coinRatio 1.000000"));
    EXPECT_EQ(gameTimeInt, 99);
    EXPECT_EQ(charXP[2], 250.0f);
    EXPECT_EQ(charXP[3], 0.0f);
    // A loaded slot points at the database record and not at the entry in the bag.
    EXPECT_EQ(equipList[3 * kSlotCount + 0], itemMap.objectForKey("crude_bow"));
    EXPECT_EQ(equipList[3 * kSlotCount + 1], nullptr);
    // Each item read goes to the front, so the bag comes out in the reverse of the stored order.
    EXPECT_EQ(bagKeys(3), (std::vector<std::string>{"gold_ring", "platemail", "sturdy_bow", "gold_bow", "crude_bow"}));
    EXPECT_EQ(bagKeys(2), (std::vector<std::string>{"gold_ring"}));
    EXPECT_EQ(charItemList[5].size(), 120u); // the whole bag, not the first 108
    // Eight entries per difficulty: difficulty 2 and hero 3 give index 2 * 8 + 3 = 19.
    EXPECT_EQ(mapPlayerX[2 * 8 + 3], 640.0f);
    EXPECT_TRUE(hasChar[3]);
    // Each difficulty takes 888 entries and each hero 111, so stage 7 of hero 3 on difficulty 2 is
    // 1776 + 333 + 7 = 2116.
    EXPECT_TRUE(isUnlocked[2 * 888 + 3 * 111 + 7]);
    EXPECT_EQ(coopRegion(), 4); // the older layout has no region or button scale
    EXPECT_EQ(btnScale, 0.7f);
    EXPECT_EQ(countLog("saveRecord start"), 0);
}

// Without the flag the stored values are still read, and no starter profile is saved over them.
TEST_F(ProfileTest, OlderLayoutWithoutInitFlagStartsNoNewProfile) {
    store()->setIntegerForKey("playCount", 1);
    store()->setIntegerForKey("myCoin", 10);
    loadRecord();
    EXPECT_FALSE(isInitRecord);
    EXPECT_EQ(myCoin, 10);
    EXPECT_EQ(countLog("saveRecord start"), 0);
}

// The gain is a long long, because 100 + 2147483647 no longer fits an int; the sum has to be held
// at the limit before it goes into myCoin. A gain of zero or less changes nothing, so coins cannot
// be taken away through addCoins.
TEST(Coins, EveryGainStopsAtTheCoinLimit) {
    struct { int start; long long gain; int after; } cases[] = {
        {0, 5, 5},
        {100, 2147483647LL, kCoinLimit},
        {kCoinLimit - 1, 1, kCoinLimit},
        {kCoinLimit, 1, kCoinLimit},
        {kCoinLimit - 50, 9000000000LL, kCoinLimit},
        {10, 0, 10},
        {10, -5, 10},
    };
    // This test has no fixture, so it puts the global back itself.
    const int saved = myCoin;
    for (const auto& c : cases) {
        myCoin = c.start;
        addCoins(c.gain);
        EXPECT_EQ(myCoin, c.after) << c.start << " + " << c.gain;
    }
    myCoin = saved;
}
