// Hero select: buying, the start's starter items, the stored-record patch and the next state.
#include "screen_fixture.h"
#include "progress/hero_tables.h"

// Every test starts on hero select with at least one game step run, as two frames make 1.4 steps.
// The tests then tap the real buttons and read the result from three places: the globals, the
// shared message box and the stored record. Those that start a hero leave this screen, so they
// call setState again before the next tap on it.
struct Select : Screens {
    void SetUp() override {
        Screens::SetUp();
        setState(SCREEN_SELECT, layerSelect);
        game.frames(2);
    }
};

TEST_F(Select, BuyingWithEnoughAndWithTooFewCoins) {
    struct Case { int coinsOverPrice; bool bought; };
    // Hero 3 costs 15000, so the rounds have exactly 15000 and then 14999 coins. The exact price
    // must be enough.
    for (Case c : {Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.coinsOverPrice);
        // Reset in each round, because the first one ends with hero 3 bought and chosen.
        hasChar[3] = false;
        myCharID = 1;
        myCoin = charCost[3] + c.coinsOverPrice;
        tap(btnCharSelect[3]);
        EXPECT_EQ(selectCharID, 3);
        EXPECT_EQ(myCharID, 1) << "an unowned hero is only highlighted";
        EXPECT_TRUE(btnBuySelect->isVisible());
        EXPECT_FALSE(btnStartSelect->isVisible());
        EXPECT_TRUE(txtCostSelect->isVisible());
        EXPECT_EQ(txtCostSelect->getString(), std::to_string(charCost[3]));
        tap(btnBuySelect);
        ASSERT_TRUE(layerMsgBox->isVisible());
        if (!c.bought) {
            EXPECT_EQ(txtMsgBox->getString(), "not enough gold");
            tap(btnMsgBox);
            EXPECT_FALSE(layerMsgBox->isVisible());
            EXPECT_EQ(myCoin, charCost[3] - 1);
            EXPECT_FALSE(hasChar[3]);
            continue;
        }
        EXPECT_EQ(txtMsgBox->getString(), "buy toby for\n" + std::to_string(charCost[3]) + " gold?");
        // Hero 5's button lies under the box. The tap must close the box without reaching the
        // button, so the highlight stays on 3 and no coins are spent.
        tap(btnCharSelect[5]); // under the open box a tap anywhere declines, and only that
        EXPECT_EQ(selectCharID, 3);
        EXPECT_FALSE(layerMsgBox->isVisible());
        EXPECT_EQ(myCoin, charCost[3]);
        // The question was declined above, so the purchase has to be asked for again before it can
        // be confirmed.
        tap(btnBuySelect);
        tap(btnMsgBox);
        EXPECT_EQ(txtMsgBox->getString(), "character aquired");
        EXPECT_EQ(myCoin, 0);
        EXPECT_TRUE(hasChar[3]);
        EXPECT_EQ(myCharID, 3);
        EXPECT_TRUE(storedRecord()["hasChar3"].asBool());
        tap(btnMsgBox);
        EXPECT_FALSE(layerMsgBox->isVisible());
    }
}

TEST_F(Select, StartGivesStarterItemsOnceAndChoosesTheNextScreen) {
    struct Case { bool coop; bool clearedStage1; int next; };
    const Case cases[] = {
        {false, false, SCREEN_CUTSCENE1},
        {true, false, SCREEN_LOBBY},
        {false, true, SCREEN_WORLDMAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        setState(SCREEN_SELECT, layerSelect);
        game.frames(2);
        const int hero = 6;
        hasChar[hero] = true;
        // Starter items depend on an empty weapon slot, so bag and slot are both cleared;
        // otherwise the first round's items would remain and the count of two would prove nothing.
        clearBag(hero);
        equipList[hero * kSlotCount + SLOT_WEAPON] = nullptr;
        isMultiPlayer = c.coop;
        difficulty = 2;
        // The flags lie flat: 888 per difficulty, 111 per hero, then the stage. Here that is 1776
        // + 666 + 1 = 2443, stage 1 for hero 6 on difficulty 2.
        isUnlocked[2 * 888 + hero * 111 + 1] = c.clearedStage1;
        tap(btnCharSelect[hero]);
        tap(btnStartSelect);
        EXPECT_EQ(currentState, c.next);
        EXPECT_EQ(myCharID, hero);
        EXPECT_EQ(mySkinID, 0);
        ASSERT_EQ(charItemList[hero].size(), 2u);
        EXPECT_EQ(charItemList[hero][0]->itemKey, "worn_gloves");
        EXPECT_EQ(charItemList[hero][1]->itemKey, "throwing_axe");
        // The slot holds the same pointer as the bag entry, not a second item, so equipping does
        // not take the weapon out of the bag.
        EXPECT_EQ(equipList[hero * kSlotCount + SLOT_WEAPON], charItemList[hero][0]);
        Json::Value rec = storedRecord();
        EXPECT_EQ(rec["myCharID"].asInt(), hero);
        EXPECT_TRUE(rec["hasChar1"].asBool());
        EXPECT_GT(rec.size(), 10u) << "only three members are patched";
        if (c.next == SCREEN_CUTSCENE1) { EXPECT_EQ(currentStageID, 1); }
        // The first start moved to another screen. Coming back and starting again with the weapon
        // still equipped must leave the bag at two items.
        setState(SCREEN_SELECT, layerSelect);
        game.frames(2);
        tap(btnStartSelect);
        EXPECT_EQ(charItemList[hero].size(), 2u) << "a hero with a weapon gets nothing more";
    }
}

TEST_F(Select, StartsTheHighlightedHeroAndTheSkin) {
    // Hero 2 tapped on an earlier visit but never started: the stored hero is still 1.
    tap(btnCharSelect[2]);
    // An owned hero becomes current on the tap itself, while the record is written only on start.
    // That gap is what the second visit below tests.
    EXPECT_EQ(myCharID, 2);
    tap(btnBackSelect);
    setState(SCREEN_SELECT, layerSelect);
    game.frames(2);
    EXPECT_EQ(selectCharID, 2);
    tap(btnStartSelect);
    EXPECT_EQ(myCharID, 2) << "the highlighted hero starts";
    EXPECT_EQ(storedRecord()["myCharID"].asInt(), 2);

    setState(SCREEN_SELECT, layerSelect);
    game.frames(2);
    tap(btnCharSelect[1]);
    ASSERT_TRUE(btnCharSelect[8]->isVisible());
    // Button 8 is a skin and not a hero: the hero stays 1 and the skin becomes 1.
    tap(btnCharSelect[8]);
    tap(btnStartSelect);
    EXPECT_EQ(myCharID, 1);
    EXPECT_EQ(mySkinID, 1);
    EXPECT_EQ(storedRecord()["myCharID"].asInt(), 1);
}

// A record that fails to parse must not be replaced by a patched one, since that would lose
// whatever it still holds. The start goes on to the intro all the same.
TEST_F(Select, UnreadableRecordIsLeftAsItIs) {
    UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "sharedObject", "{broken", storageKey());
    setState(SCREEN_SELECT, layerSelect);
    game.frames(2);
    EXPECT_TRUE(eng::logContains("Assert failed: err"));
    tap(btnStartSelect);
    EXPECT_EQ(storedRecordText(), "{broken");
    EXPECT_EQ(currentState, SCREEN_CUTSCENE1);
}

TEST_F(Select, StoredHeroOutsideTheTableIsHeroOne) {
    // One id for the empty row 0, one past the table and one negative. Record and global are both
    // set, so neither can bring the bad id back in.
    for (int stored : {0, 9, -3}) {
        Json::Value rec = storedRecord();
        rec["myCharID"] = stored;
        UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "sharedObject", rec.toStyledString(), storageKey());
        myCharID = stored;
        setState(SCREEN_SELECT, layerSelect);
        game.frames(2);
        EXPECT_EQ(myCharID, 1) << stored;
        EXPECT_EQ(selectCharID, 1) << stored;
    }
}
