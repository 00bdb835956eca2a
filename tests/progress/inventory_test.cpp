// The inventory overlay as the player uses it inside a stage: opened as the stage
// begins, the bag and equipment, the shop, selling and stat upgrades, closing by OK.
#include "../play/stage_fixture.h"
#include "engine/dictionary.h"
#include "engine/user_default.h"
#include "progress/hero_tables.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include "screens/inventory_widgets.h"
#include "platform/tapjoy_integration.h"

// Drives the overlay through taps and frames, then checks the globals, the widgets and the stored
// record. bag() and slot() follow myCharID, so they refer to the current hero at the moment of the
// call.
class InventoryTest : public StageTest {
protected:
    // Comes from the world map with stage 3 cleared, so the stage opens the overlay.
    void enterFromMap() {
        // The map has to be the current screen before the stage is entered, because the overlay
        // opens for a player who comes from there.
        setState(SCREEN_WORLDMAP, layerWorldMap);
        game.frame();
        isUnlocked[unlockIndex(myCharID, difficulty, 3)] = 1;
        enterStage();
        // ASSERT macros return without a value, which is why this helper and answerYes are void.
        ASSERT_TRUE(layerInventory->isVisible());
    }
    ItemBag& bag() { return charItemList[myCharID]; }
    // Returns a reference to the pointer, so a test can assign a slot as well as read it. The list
    // is flat, with kSlotCount entries for each hero.
    Item*& slot(int s) { return equipList[myCharID * kSlotCount + s]; }
    // Matches any part of a log line, so the start of a message is enough.
    bool logged(const std::string& line) {
        for (const std::string& l : eng::logLines())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    // Reads the record back from the encrypted store, so a check on it proves that a save took
    // place and not just that a global changed.
    Json::Value storedRecord() {
        Json::Value rec;
        parseRecord(UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey()), rec);
        return rec;
    }
    // Puts a new item at the front of the bag and taps it, which selects and equips it.
    void equipFromBag(const std::string& key) {
        addItem(myCharID, key);
        // Gives the overlay a frame to show the changed bag before its first slot is tapped.
        game.frame();
        game.tapNode(btnBagSlot[0]);
    }
    void answerYes() {
        // A tap on a hidden box would answer nothing, so the box has to be up first.
        ASSERT_TRUE(layerMsgBox->isVisible());
        game.tapNode(btnMsgBox);
    }
};

TEST_F(InventoryTest, StageEntryOpensItAndOKResumesTheWorldWithTheNewWeapon) {
    enterFromMap();
    // frameCount advances with the world, so an unchanged value after ten frames means that the
    // world is held.
    int held = frameCount;
    game.frames(10);
    EXPECT_EQ(frameCount, held) << "the world stands still under the overlay";

    equipFromBag("studded_gloves");
    EXPECT_EQ(currentItem, bag()[0]);
    EXPECT_EQ(slot(SLOT_WEAPON), bag()[0]) << "a tap on a bag weapon equips it";
    EXPECT_NE(player->weaponKey, "studded_gloves") << "the player takes the loadout only on closing";

    // Set by hand, so that the check below shows that OK clears it.
    isPaused = true;
    game.tapNode(btnOKInventory);
    EXPECT_FALSE(layerInventory->isVisible());
    EXPECT_FALSE(isPaused);
    EXPECT_EQ(player->weaponKey, "studded_gloves");
    EXPECT_TRUE(logged("reload player"));
    // pauseX takes the player's position cut to a whole number.
    EXPECT_EQ(pauseX, int(player->x));
    held = frameCount;
    game.frames(5);
    EXPECT_GT(frameCount, held) << "the world runs again";
}

// The two slots differ on a tap: armor can be taken off, while a weapon has to be replaced by
// another one.
TEST_F(InventoryTest, ArmorSlotEmptiesOnATapWhileTheWeaponSlotStays) {
    enterFromMap();
    equipFromBag("leather_armor");
    ASSERT_EQ(slot(SLOT_ARMOR), bag()[0]);
    // Kept as a pointer, so the check below asks for the very same item and not just an equal one.
    Item* weapon = slot(SLOT_WEAPON);
    game.frame();
    game.tapNode(btnEquip[SLOT_WEAPON]);
    EXPECT_EQ(slot(SLOT_WEAPON), weapon);
    game.tapNode(btnEquip[SLOT_ARMOR]);
    EXPECT_EQ(slot(SLOT_ARMOR), nullptr);
}

// Tries one coin less than the price and then the exact price. For a price of 4000 that means
// 3999, which opens no box, and 4000, which buys and leaves 0.
TEST_F(InventoryTest, BuyingNeedsCoinsAtLeastThePrice) {
    enterFromMap();
    game.tapNode(btnTab[2]);
    game.tapNode(shopSlotBG[0]);
    ASSERT_NE(currentShopItem, nullptr);
    // Keeps the record that was on sale, because the checks after the purchase compare against it.
    Item* record = currentShopItem;
    const int price = getPrice(record);
    struct Case { int coins; bool boxOpens; };
    const Case cases[] = {{price - 1, false}, {price, true}};
    // The refused case runs first and must leave coins and bag as they were, so the second case
    // starts from an untouched state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        myCoin = c.coins;
        size_t before = bag().size();
        game.tapNode(btnBuyItem);
        ASSERT_EQ(layerMsgBox->isVisible(), c.boxOpens);
        if (!c.boxOpens) {
            EXPECT_EQ(myCoin, price - 1);
            EXPECT_EQ(bag().size(), before);
            continue;
        }
        EXPECT_EQ(msgBoxState, "buyItem");
        answerYes();
        EXPECT_EQ(myCoin, 0);
        ASSERT_EQ(bag().size(), before + 1);
        // The bag entry is compared by key, but the slot further down by pointer: equipping after
        // a purchase points the slot at the shop's record.
        EXPECT_EQ(bag()[0]->itemKey, record->itemKey);
        // Works out the slot from the category. Rings and armor have their own, categories above
        // 99 are pets, and what is left counts as a weapon.
        int s = record->itemCategory == ITEMCAT_RING    ? SLOT_RING
                : record->itemCategory == ITEMCAT_ARMOR ? SLOT_ARMOR
                : record->itemCategory > 99             ? SLOT_PET
                                                        : SLOT_WEAPON;
        EXPECT_EQ(slot(s), record) << "the bought record is equipped";
        // An answered question clears its state, so the same answer cannot be carried out twice.
        EXPECT_EQ(msgBoxState, "");
        EXPECT_EQ(storedRecord()["myCoin"].asInt(), 0);
    }
}

TEST_F(InventoryTest, SellingTheLastEquippedCopyEmptiesTheSlotAndSaves) {
    enterFromMap();
    equipFromBag("leather_armor");
    ASSERT_EQ(slot(SLOT_ARMOR), bag()[0]);
    // Both values are read before the sale, because the item leaves the bag with it.
    int coins = myCoin, gain = getSellPrice(bag()[0]);
    size_t before = bag().size();
    game.tapNode(btnSell);
    EXPECT_EQ(msgBoxState, "sellItem");
    answerYes();
    EXPECT_EQ(bag().size(), before - 1);
    // The slot would otherwise still name an item that the hero no longer has. The selection is
    // dropped for the same reason.
    EXPECT_EQ(slot(SLOT_ARMOR), nullptr);
    EXPECT_EQ(currentItem, nullptr);
    EXPECT_EQ(myCoin, coins + gain);
    Json::Value rec = storedRecord();
    EXPECT_EQ(rec["myCoin"].asInt(), myCoin);
    // An empty slot has no member in the record at all. For hero 2 the name looked up is
    // equipList2_1.
    EXPECT_FALSE(rec.isMember(std::string("equipList") + std::to_string(myCharID) + "_1"));
}

TEST_F(InventoryTest, TheBagsOnlyWeaponIsNotSold) {
    enterFromMap();
    // Removes one weapon per pass and then counts again. The break is needed because a removal
    // shifts the entries behind it, which makes the running index stale. Categories up to 13 are
    // the weapons.
    while (getWeaponCount() > 1)
        for (size_t i = 0; i < bag().size(); ++i)
            if (bag()[i]->itemCategory <= 13) { removeBagItem(myCharID, int(i)); break; }
    ASSERT_EQ(getWeaponCount(), 1);
    size_t w = 0;
    while (bag()[w]->itemCategory > 13) ++w;
    // The index is used for a slot button next, so it has to lie within the slots on screen.
    ASSERT_LT(w, size_t(kBagSlots));
    game.frame();
    game.tapNode(btnBagSlot[w]);
    // The sell button is faded but still takes the tap, and answers with a notice instead of a
    // question.
    EXPECT_EQ(btnSell->getOpacity(), 70);
    game.tapNode(btnSell);
    EXPECT_EQ(txtMsgBox->getString(), "you need to keep 1 weapon");
    // A notice has nothing to decide, so it shows a single button.
    EXPECT_FALSE(btnMsgBoxCancel->isVisible());
    game.tapNode(btnMsgBox);
    EXPECT_EQ(getWeaponCount(), 1);
}

// The price of a point rises with the points already bought: with 2 the next one costs 5500, with
// 3 it costs 8500. One coin less than the price changes neither the points nor the coins.
TEST_F(InventoryTest, AStatPointCostsItsPriceAndIsRefusedWhenCoinsAreShort) {
    enterFromMap();
    game.tapNode(btnTab[1]);
    const int hero = myCharID;
    // The cap has to be above 3, or the stat would be full after the purchase and show no next
    // price.
    ASSERT_GT(charStatMax[hero][STAT_DEFENSE], 3);
    addStat[hero * 10 + STAT_DEFENSE] = 2;
    // The price label follows addStat when a frame runs, so a value written by hand needs one
    // before the label is read.
    game.frame();
    EXPECT_EQ(txtUpgradePrice[STAT_DEFENSE]->getString(), "5500");
    myCoin = 5499;
    game.tapNode(btnBuySkill[STAT_DEFENSE]);
    EXPECT_EQ(addStat[hero * 10 + STAT_DEFENSE], 2);
    EXPECT_EQ(myCoin, 5499);
    myCoin = 5500;
    game.tapNode(btnBuySkill[STAT_DEFENSE]);
    EXPECT_EQ(addStat[hero * 10 + STAT_DEFENSE], 3);
    EXPECT_EQ(myCoin, 0);
    EXPECT_EQ(txtUpgradePrice[STAT_DEFENSE]->getString(), "8500");
    EXPECT_EQ(storedRecord()["myCoin"].asInt(), 0);

    // At the cap both the button and its price disappear, so no tap can push the stat past
    // charStatMax.
    addStat[hero * 10 + STAT_DEFENSE] = charStatMax[hero][STAT_DEFENSE];
    game.frame();
    EXPECT_FALSE(btnBuySkill[STAT_DEFENSE]->isVisible()) << "a capped stat sells no more";
    EXPECT_FALSE(txtUpgradePrice[STAT_DEFENSE]->isVisible());
}

// New items go to the front, so the bag starts with the gloves and then the bow. Once the gloves
// are sold the bow is entry 0, and the slot takes that bag entry itself.
TEST_F(InventoryTest, SellingTheEquippedWeaponEquipsTheNewestWeaponLeft) {
    enterFromMap();
    addItem(myCharID, "crude_bow");
    equipFromBag("studded_gloves");
    ASSERT_EQ(slot(SLOT_WEAPON), bag()[0]);
    game.tapNode(btnSell);
    answerYes();
    ASSERT_NE(slot(SLOT_WEAPON), nullptr);
    EXPECT_EQ(slot(SLOT_WEAPON), bag()[0]);
    EXPECT_EQ(slot(SLOT_WEAPON)->itemKey, "crude_bow");
}

// Below 1000 the number is filled with zeros to five digits, and from 1000 on it is written
// plainly. So 999 reads 00999, while 1000 reads with just four digits.
TEST_F(InventoryTest, CoinCounterReadsFiveDigitsBelowAThousand) {
    enterFromMap();
    const struct { int coins; const char* text; } cases[] = {
        {0, "00000"}, {7, "00007"}, {42, "00042"}, {999, "00999"}, {1000, "1000"}, {123456, "123456"},
    };
    for (const auto& c : cases) {
        myCoin = c.coins;
        // The counter is refreshed by a frame, not by the change to myCoin.
        game.frame();
        EXPECT_EQ(txtInvCoin->getString(), c.text) << c.coins;
    }
}

// An empty pet slot has two forms. While the overlay is open it is null, which hides the button;
// closing by OK puts the no_pet record back. Code that asks whether a hero has a pet must expect
// both.
TEST_F(InventoryTest, AnEmptyPetSlotHoldsTheNoPetRecordOnlyWhileClosed) {
    enterFromMap();
    Item* noPet = itemMap.objectForKey("no_pet");
    ASSERT_NE(noPet, nullptr);
    slot(SLOT_PET) = noPet;
    game.frames(3);
    EXPECT_EQ(slot(SLOT_PET), nullptr);
    EXPECT_FALSE(btnEquip[SLOT_PET]->isVisible());
    game.tapNode(btnOKInventory);
    EXPECT_EQ(slot(SLOT_PET), noPet);
    // Accepts zero as well as negative numbers, since neither stands for a pet.
    EXPECT_LE(myPetID, 0) << "no pet is spawned for the placeholder";
}

// The box lies over the bag slots, so the tap that answers it must not also reach the slot below.
// Taps on the slots are ignored for a while after the answer and work again once ten frames have
// run.
TEST_F(InventoryTest, AnsweringABoxBlocksTheSlotsUnderItForTenIterations) {
    enterFromMap();
    addItem(myCharID, "leather_armor");
    game.frame();
    game.tapNode(btnBackInventory);
    ASSERT_EQ(msgBoxState, "leaveGame");
    game.tapNode(btnMsgBoxCancel);
    EXPECT_FALSE(layerMsgBox->isVisible());
    // Since the state survives a cancel, it does not tell whether a box is open; the layer's
    // visibility does.
    EXPECT_EQ(msgBoxState, "leaveGame") << "cancel keeps the question";
    game.tapNode(btnBagSlot[0]);
    EXPECT_EQ(currentItem, nullptr) << "the slot under the box stays blocked";
    game.frames(10);
    game.tapNode(btnBagSlot[0]);
    EXPECT_EQ(currentItem, bag()[0]);
}

TEST_F(InventoryTest, LeavingFromTheOverlayGoesToTheMapOnceStageOneIsCleared) {
    enterFromMap();
    // enterFromMap sets the flag for stage 3, and the way back to the map depends on the one for
    // stage 1.
    isUnlocked[unlockIndex(myCharID, difficulty, 1)] = 1;
    game.tapNode(btnBackInventory);
    answerYes();
    EXPECT_EQ(currentState, SCREEN_WORLDMAP);
    EXPECT_FALSE(layerInventory->isVisible());
    // Yes clears the question, unlike cancel, which keeps it.
    EXPECT_EQ(msgBoxState, "");
}

TEST_F(InventoryTest, SkillIconsChooseTheSkillShownAndFadeWhileLocked) {
    enterFromMap();
    game.tapNode(btnTab[1]);
    ASSERT_TRUE(layerInvSkills->isVisible());
    EXPECT_FALSE(layerInvItem->isVisible());
    // The chosen tab stands at full size and the one left behind shrinks to 0.7.
    EXPECT_EQ(btnTab[1]->getScaleX(), 1.0f);
    EXPECT_EQ(btnTab[0]->getScaleX(), 0.7f);
    // Fixes the level, so the expected fading depends on the skill's needed level alone.
    charLevel[myCharID] = 1;
    game.tapNode(iconSkill[14]);
    // Icons count from 0 and skills from 1, so icon 14 selects skill 15.
    EXPECT_EQ(currentSkillID, 15);
    EXPECT_EQ(txtSkillNeed->getString(), "need Lv." + std::to_string(skillLv[myCharID][15]));
    EXPECT_EQ(txtSkillName->getString(), skillName[myCharID][15]);
    // A skill that needs more than level 1 is drawn at opacity 100, and one already open at 255.
    EXPECT_EQ(iconSkill[14]->getOpacity(), skillLv[myCharID][15] > 1 ? 100 : 255);
}

TEST_F(InventoryTest, BuyingTheSpecialOfferDrawsANewOne) {
    // A key that the database does not know stands in for a saved offer, and it has to be set
    // before the stage is built.
    setSpecialItemName("no_such_item");
    specialItemExpire = 1000;
    enterFromMap();
    ASSERT_NE(currentSpecialItem, nullptr) << "an unknown saved offer is replaced at the stage build";
    EXPECT_EQ(specialItemName->value, currentSpecialItem->itemKey);
    // An offer has to suit the current hero, which canUse decides from the item's attack state.
    EXPECT_TRUE(canUse(myCharID, currentSpecialItem->itemAttackState));
    game.tapNode(btnTab[2]);
    game.tapNode(imgSpecialOffer);
    ASSERT_EQ(currentShopItem, currentSpecialItem);
    // The purchase replaces currentSpecialItem, so the bought offer is kept here for the check on
    // the bag.
    Item* offer = currentSpecialItem;
    myCoin = getPrice(offer);
    // Starting from 0 makes the later value proof of a new draw, which sets the expiry 120 past
    // gameTimeInt.
    specialItemExpire = 0;
    game.tapNode(btnBuyItem);
    answerYes();
    EXPECT_EQ(bag()[0]->itemKey, offer->itemKey);
    EXPECT_EQ(specialItemExpire, gameTimeInt + 120) << "a new draw was made";
    EXPECT_EQ(specialItemName->value, currentSpecialItem->itemKey);
}

TEST_F(InventoryTest, OfferwallTabShowsInSinglePlayAndOpensTheOfferwall) {
    enterFromMap();
    game.frame();
    ASSERT_TRUE(btnTab[3]->isVisible());
    game.tapNode(btnTab[3]);
    // Cleared first, so that the tap must be what sets it.
    isOfferwallReward = false;
    game.tapNode(btnOfferwall);
    EXPECT_TRUE(isOfferwallReward);
    // The block ends at a later frame than the current one, so it is still running after the tap.
    EXPECT_GT(blockBuyFrame, frameCountAll);
    EXPECT_NE(loadingState.find("tapjoy"), std::string::npos);
}

TEST_F(InventoryTest, EveryWidgetIsBuiltAtItsLayoutPoint) {
    // The points count y downward from the top, while nodes count it upward. The check turns one
    // into the other with 740 - y, so btnOKInventory at 610 is expected at 130.
    const struct { const char* name; const eng::Node* node; const eng::Node* layer; float x, y; } cases[] = {
        {"btnOKInventory", btnOKInventory, layerInventory, 890, 610},
        {"btnTab[2]", btnTab[2], layerInventory, 875, 95},
        {"txtInvCoin", txtInvCoin, layerInventory, 390, 65},
        {"invBarXP[1]", invBarXP[1], layerInvChar, 236, 270},
        {"btnSell", btnSell, layerInvItem, 345, 570},
        {"txtItemStat[3]", txtItemStat[3], layerInvItemStats, 382, 622},
        {"bagSlotBG[11]", bagSlotBG[11], layerInvBag, 940, 426},
        {"btnEquip[3]", btnEquip[3], layerInvBag, 467, 397},
        {"skillBar[39]", skillBar[39], layerInvSkills, 905, 380},
        {"txtUpgradePrice[3]", txtUpgradePrice[3], layerInvSkills, 1008, 398},
        {"iconSkill[0]", iconSkill[0], layerInvSkills, 185, 274},
        {"iconSkill[14]", iconSkill[14], layerInvSkills, 395, 583},
        {"imgSpecialOffer", imgSpecialOffer, layerInvShop, 815, 502},
        {"shopSlotBG[7]", shopSlotBG[7], layerInvShop, 410, 378},
        {"btnOfferwall", btnOfferwall, layerInvStore, 600, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        // Positions are relative to the parent, so the same numbers under another layer would be a
        // different place.
        EXPECT_EQ(c.node->getParent(), c.layer);
        EXPECT_FLOAT_EQ(c.node->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(c.node->getPosition().y, 740 - c.y);
    }
    // The icons fill entries 0 to 14, and the entry after them stays null.
    EXPECT_EQ(iconSkill[15], nullptr);
    // A negative x scale mirrors the sprite without changing its size.
    EXPECT_FLOAT_EQ(imgInvFrank->getScaleX(), -1.33f) << "the shopkeeper faces left";
}

// Does not enter a stage, so the widgets must already exist once the fixture is set up.
TEST_F(InventoryTest, TheFourthTabIsTheOfferwallButtonBesideABlossom) {
    ASSERT_TRUE(btnOfferwall);
    EXPECT_EQ(btnOfferwall->getTextureName(), "uishopbtn6.png");
    // The anchor (0, 1) is the top left corner, so the button's position names that corner. The
    // blossom is placed by its middle.
    EXPECT_FLOAT_EQ(btnOfferwall->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(btnOfferwall->getAnchorPoint().y, 1);
    const eng::Sprite* blossom = nullptr;
    // The blossom is looked up by texture among the layer's children, because no global is used
    // for it here.
    for (const eng::Node* n : layerInvStore->getChildren())
        if (auto* s = dynamic_cast<const eng::Sprite*>(n); s && s->getTextureName() == "uishopblossom.png") blossom = s;
    ASSERT_TRUE(blossom);
    EXPECT_FLOAT_EQ(blossom->getPositionX(), 820);
    EXPECT_FLOAT_EQ(blossom->getPositionY(), 740 - 450);
    EXPECT_FLOAT_EQ(blossom->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(blossom->getAnchorPoint().y, 0.5f);
    EXPECT_FLOAT_EQ(blossom->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(blossom->getScaleY(), 1.5f);
    EXPECT_EQ(blossom->getOpacity(), 200);
    // Counts the children too, so another widget added to this tab has to change the number here.
    EXPECT_EQ(layerInvStore->getChildrenCount(), 2u) << "the button is the tab's only one";
}
