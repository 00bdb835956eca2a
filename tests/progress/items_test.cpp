/*
 * Checks the item database and what becomes of its records in a hero's bag. itemMap finds a record
 * by its exact key, and poolList groups the same records by level. addItem puts a copy at the
 * front of a bag, and that copy carries fewer fields than the record it came from. Equip slots are
 * plain pointers, so removeBagItem has to settle the slots along with the bag.
 */
#include "progress_fixture.h"
#include "engine/dictionary.h"

#include <set>

using ItemDBTest = ProgressTest;

TEST_F(ItemDBTest, DatabaseKeysPoolsAndOrder) {
    EXPECT_EQ(itemMap.count(), 187u);
    std::vector<std::string> keys = itemMap.allKeys();
    // A set drops duplicates, so an equal size proves that the keys are distinct.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 187u);
    // The keys come back in the order in which they were added, so moving a row at either end
    // shows here.
    EXPECT_EQ(keys.front(), "worn_gloves");
    EXPECT_EQ(keys.back(), "no_pet");
    // The sizes add up to 187, the number of records. The last two pools are empty, so code that
    // draws from a pool has to expect that.
    const size_t poolSizes[kPoolCount] = {9, 21, 12, 21, 12, 14, 16, 16, 16, 16, 16, 9, 9, 0, 0};
    for (int p = 0; p < kPoolCount; ++p) {
        EXPECT_EQ(poolList[p].size(), poolSizes[p]) << "pool " << p;
        // The pool number is the item's level, so a new level moves a record to another pool.
        for (const Item* it : poolList[p]) EXPECT_EQ(it->itemLevel, p);
    }
    // The placeholder has level 0 and therefore sits in a pool with real items.
    EXPECT_EQ(poolList[0].back()->itemKey, "no_pet");
    const char* pool1[] = {"studded_gloves", "plated_gloves", "sturdy_bow", "gold_bow"};
    const char* pool7[] = {"dark_thornskin_gloves", "glove_of_power", "toxic_thornbow", "phoenix_bow"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(poolList[1][i]->itemKey, pool1[i]);
        EXPECT_EQ(poolList[7][i]->itemKey, pool7[i]);
    }
    // The space after the number matters: without it the lines of pools 10 to 12 would be counted
    // too.
    EXPECT_EQ(countLog("pool 1 "), 21);
    EXPECT_TRUE(eng::logContains("pool 1 studded_gloves"));
    const char* tops[] = {"dark_sword_of_omens", "black_ancient_gloves", "shadow_slayers_bow", "unholy_cross",
                          "unholy_whip", "black_magic_lollipop", "white_spirit_blades"};
    // The compared entries start at 2, so with nine records in the pool these seven are its last
    // ones, 2 to 8.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(poolList[12][2 + i]->itemKey, tops[i]);
}

TEST_F(ItemDBTest, RecordsCarryTheirRows) {
    // After the category come attack, defense, speed, luck, element, level and attack state.
    // Bonuses may be negative, as the speed of steel_chain shows. The rings, armor and pets listed
    // have attack state 0.
    const struct { const char* key; const char* image; int cat, a, d, s, l, el, lv, attackState; } rows[] = {
        {"worn_gloves", "item_weaponfist1", ITEMCAT_FIST, 0, 0, 1, 0, 0, 0, 1470},
        {"steel_chain", "item_weaponwhip2", ITEMCAT_WHIP, 1, 1, -1, 0, 0, 1, 1482},
        {"toxic_thornbow", "item_weaponbow4", ITEMCAT_BOW, 1, 0, 1, 1, ELEMENT_TOXIC, 7, 1488},
        {"dark_sword_of_omens", "item_weaponsword9", ITEMCAT_SWORD, 1, 2, 1, 1, ELEMENT_CHARGED, 12, 1473},
        {"lightsaber_XL", "item_weaponstaff10", ITEMCAT_STAFF, 1, 4, 1, 1, ELEMENT_FIERY, 9, 1479},
        {"heaven\u2019s_wrath", "item_weaponwand9", ITEMCAT_WAND, 4, 2, 3, 1, ELEMENT_CHARGED, 10, 1485},
        {"twin_lightsabers", "item_weapondagger11", ITEMCAT_DAGGER, 1, 1, 3, 5, ELEMENT_BRIGHT, 10, 1476},
        {"maelstrom", "item_weaponcross9", ITEMCAT_CROSS, 4, 1, 3, 2, ELEMENT_CHARGED, 10, 1491},
        {"polar_circle", "item_ring8", ITEMCAT_RING, 1, 6, -1, -1, 0, 5, 0},
        {"the_black_death", "item_armor14", ITEMCAT_ARMOR, 3, 3, 1, -1, 0, 5, 0},
        {"scratch", "item_peticon11", ITEMCAT_PET + 11, 0, 0, 0, 0, 0, 12, 0},
        {"no_pet", "item_peticon11", ITEMCAT_NONE, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        const Item* it = itemMap.objectForKey(r.key);
        // Stops at a missing key, because the checks below read through the pointer.
        ASSERT_TRUE(it) << r.key;
        EXPECT_EQ(it->itemImage, r.image) << r.key;
        EXPECT_EQ(it->itemCategory, r.cat) << r.key;
        EXPECT_EQ(it->itemAttack, r.a) << r.key;
        EXPECT_EQ(it->itemDefense, r.d) << r.key;
        EXPECT_EQ(it->itemSpeed, r.s) << r.key;
        EXPECT_EQ(it->itemLuck, r.l) << r.key;
        EXPECT_EQ(it->itemElement, r.el) << r.key;
        EXPECT_EQ(it->itemLevel, r.lv) << r.key;
        EXPECT_EQ(it->itemAttackState, r.attackState) << r.key;
    }
    // A whip's icon is the first picture of a series, so its name gets _0 before the ending. A
    // sword's icon is the image name with just .png added.
    EXPECT_EQ(itemMap.objectForKey("bronze_chain")->itemIcon, "item_weaponwhip1_0.png");
    EXPECT_EQ(itemMap.objectForKey("bronze_chain")->itemSlotIcon, "item_weaponwhip1_0.png");
    EXPECT_EQ(itemMap.objectForKey("wooden_sword")->itemIcon, "item_weaponsword1.png");
    EXPECT_EQ(itemMap.objectForKey("wooden_sword")->itemSlotIcon, "item_weaponsword1.png");
}

// Keys are compared byte by byte. The apostrophe in them is U+2019, which takes three bytes in
// UTF-8, so a key typed with the plain one finds nothing. Upper and lower case differ as well.
TEST_F(ItemDBTest, KeysAreExactBytes) {
    for (const char* k : {"slayer\u2019s_bow", "dark_slayer\u2019s_bow", "heaven\u2019s_fury", "heaven\u2019s_wrath"})
        EXPECT_TRUE(itemMap.objectForKey(k)) << k;
    for (const char* k : {"slayer's_bow", "heaven's_fury", "lightsaber_xl", "Worn_gloves"})
        EXPECT_FALSE(itemMap.objectForKey(k)) << k;
}

// Each bonus point is worth 2000. For toxic_thornbow the bonuses 1, 0, 1 and 1 give 6000, and
// element and level add 5000 each, which makes 16000. An item without bonuses, such as
// wooden_sword, still costs 1000.
TEST_F(ItemDBTest, PricesFollowBonusesElementRingLevelAndPets) {
    const struct { const char* key; int price; } cases[] = {
        {"studded_gloves", 4000},   // 2000 * 2
        {"plated_gloves", 6000},    // 2000 * 3
        {"wooden_sword", 1000},     // floor of 1000
        {"worn_gloves", 2000},
        {"seal_of_fate", 9000},     // ring lv 3: 6000 + 2000 + 1000
        {"venomband", 9000},        // ring lv 3: 6000 + 2000 + 1000
        {"toxic_thornbow", 16000},  // 6000 + 5000 + 5000
        {"franks_big_axe", 33000},  // 20000 + 5000 + 8000
        {"sturdy_bow", 2000},
        {"clucker", 20000},
        {"scratch", 20000},
        {"no_pet", 1000},
    };
    for (const auto& c : cases) {
        const Item* it = itemMap.objectForKey(c.key);
        ASSERT_TRUE(it) << c.key;
        EXPECT_EQ(getPrice(it), c.price) << c.key;
        // Selling pays half the price, so buying and selling the same item loses coins.
        EXPECT_EQ(getSellPrice(it), c.price / 2) << c.key;
    }
    // The one bonus point gives 2000, and the 2000 and 1000 of the level 3 rings above bring it to
    // 5000.
    Item ring; // level 3, bonuses adding to 1, no element
    ring.itemCategory = ITEMCAT_RING;
    ring.itemLevel = 3;
    ring.itemLuck = 1;
    EXPECT_EQ(getPrice(&ring), 5000);
}

TEST_F(ItemDBTest, BagCopiesAndUnknownKeys) {
    addItem(CHAR_TOBY, "steel_chain");
    addItem(CHAR_TOBY, "steel_chain");
    // The plain apostrophe makes this an unknown key. It and the empty key add nothing, yet both
    // calls are logged, which is why the log holds four lines for two items.
    addItem(CHAR_TOBY, "slayer's_bow");
    addItem(CHAR_TOBY, "");
    ASSERT_EQ(charItemList[CHAR_TOBY].size(), 2u);
    const Item* db = itemMap.objectForKey("steel_chain");
    const Item* copy = charItemList[CHAR_TOBY][0];
    // Two copies of one key are separate objects, so one can be equipped or sold without the
    // other.
    EXPECT_NE(copy, charItemList[CHAR_TOBY][1]);
    EXPECT_NE(copy, db);
    EXPECT_EQ(copy->itemKey, db->itemKey);
    EXPECT_EQ(copy->itemIcon, db->itemIcon);
    EXPECT_EQ(copy->itemSlotIcon, db->itemSlotIcon);
    EXPECT_EQ(copy->itemLevel, db->itemLevel);
    EXPECT_EQ(copy->itemSpeed, -1);
    // The copy leaves the image name and the attack state at their defaults. Code that needs them
    // has to look the record up in itemMap by the copy's key.
    EXPECT_EQ(copy->itemImage, "");
    EXPECT_EQ(copy->itemAttackState, 0);
    // The price rests on fields that the copy does carry, so the bag and the shop agree on it.
    EXPECT_EQ(getPrice(copy), getPrice(db));
    EXPECT_EQ(countLog("addItem "), 4);
}

// Each addition goes to the front, so the bag reads platemail, gold_ring, gold_ring. A slot keeps
// its item while the bag still holds another copy with the same key, and is emptied when the last
// one goes.
TEST_F(ItemDBTest, RemovingTheLastEquippedCopyEmptiesItsSlot) {
    addItem(CHAR_BOLO, "gold_ring");
    addItem(CHAR_BOLO, "gold_ring");
    addItem(CHAR_BOLO, "platemail");
    equipList[CHAR_BOLO * kSlotCount + SLOT_RING] = charItemList[CHAR_BOLO][1];
    equipList[CHAR_BOLO * kSlotCount + SLOT_ARMOR] = charItemList[CHAR_BOLO][0];
    removeBagItem(CHAR_BOLO, 1); // the equipped ring; another copy remains
    ASSERT_TRUE(equipList[CHAR_BOLO * kSlotCount + SLOT_RING]);
    EXPECT_EQ(equipList[CHAR_BOLO * kSlotCount + SLOT_RING]->itemKey, "gold_ring");
    // The same index again, because the bag closed up after the first removal.
    removeBagItem(CHAR_BOLO, 1); // the last ring
    EXPECT_EQ(equipList[CHAR_BOLO * kSlotCount + SLOT_RING], nullptr);
    EXPECT_TRUE(equipList[CHAR_BOLO * kSlotCount + SLOT_ARMOR]);
    // An index past the end is ignored.
    removeBagItem(CHAR_BOLO, 5); // no such entry
    removeBagItem(CHAR_BOLO, 0);
    EXPECT_EQ(equipList[CHAR_BOLO * kSlotCount + SLOT_ARMOR], nullptr);
    EXPECT_TRUE(charItemList[CHAR_BOLO].empty());
}
