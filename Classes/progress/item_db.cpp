// The item database, level pools, bags and equipment slots, and item prices.
#include "progress/item_data.h"
#include "progress/progress.h"
#include "engine/dictionary.h"
#include "engine/log.h"

// Owns one record per item key; the bags hold separate copies.
eng::Dictionary<Item> itemMap;
// Records by item level, as plain pointers that stay valid as long as itemMap holds them.
std::vector<Item*> poolList[kPoolCount];
ItemBag charItemList[8];
// Indexed by hero * kSlotCount + slot. An entry points either at a bag copy or at a database
// record and owns neither.
Item* equipList[8 * kSlotCount];

// Releases the one reference the bag has held on each item since addItem.
ItemBag::~ItemBag() {
    for (Item* it : *this) it->release();
}

namespace {
int attackStateOf(int category) {
    switch (category) {
    case ITEMCAT_FIST: return OBJSTATE_ATTACK_FIST;
    case ITEMCAT_SWORD: return OBJSTATE_ATTACK_SWORD;
    case ITEMCAT_WHIP: return OBJSTATE_ATTACK_WHIP;
    case ITEMCAT_STAFF: return OBJSTATE_ATTACK_STAFF;
    case ITEMCAT_DAGGER: return OBJSTATE_ATTACK_DAGGER;
    case ITEMCAT_BOW: return OBJSTATE_ATTACK_BOW;
    case ITEMCAT_WAND: return OBJSTATE_ATTACK_WAND;
    case ITEMCAT_CROSS: return OBJSTATE_ATTACK_CROSS;
    default: return 0;
    }
}

bool isHero(int hero) { return hero >= 1 && hero <= kHeroCount; }
} // namespace

Item* addDBItem(const std::string& key, const std::string& image) {
    Item* item = new Item();
    item->itemKey = key;
    item->itemIcon = image + ".png";
    item->itemImage = image;
    item->itemSlotIcon = item->itemIcon;
    // Stored before the release below: the other way round, the count would drop to zero and free
    // the item. The returned pointer is thus borrowed from the map.
    itemMap.setObject(item, key);
    item->release(); // the database holds it from here on
    return item;
}

void initItemDB() {
    // A second run would also push the records into poolList again.
    if (itemMap.count() != 0) return; // built once per run
    for (const ItemRow& row : kItemRows) {
        Item* item = addDBItem(row.key, row.image);
        item->itemCategory = row.category;
        item->itemAttack = row.attack;
        item->itemDefense = row.defense;
        item->itemSpeed = row.speed;
        item->itemLuck = row.luck;
        item->itemElement = row.element;
        item->itemLevel = row.level;
    }
    // A second pass, because category and level are set only after addDBItem has returned.
    itemMap.forEach([](const std::string&, Item* item) {
        item->itemAttackState = attackStateOf(item->itemCategory);
        // Whip images are numbered frames, so the icon is the first one, with _0 in its name.
        if (item->itemCategory == ITEMCAT_WHIP) {
            item->itemIcon = item->itemImage + "_0.png";
            item->itemSlotIcon = item->itemIcon;
        }
        if (item->itemLevel >= 0 && item->itemLevel < kPoolCount) poolList[item->itemLevel].push_back(item);
        if (item->itemLevel == 1) eng::log("pool 1 %s", item->itemKey.c_str());
    });
}

// Puts a separate copy at the front of the bag, so it can be freed without touching the database.
// An unknown key or hero number changes nothing.
void addItem(int hero, const std::string& key) {
    Item* db = itemMap.objectForKey(key);
    eng::log("addItem %s", key.c_str());
    if (!db || !isHero(hero)) return;
    Item* copy = new Item(); // the bag owns this reference
    copy->itemElement = db->itemElement;
    copy->itemKey = db->itemKey;
    copy->itemIcon = db->itemIcon;
    copy->itemSlotIcon = db->itemSlotIcon;
    copy->itemCategory = db->itemCategory;
    copy->itemAttack = db->itemAttack;
    copy->itemDefense = db->itemDefense;
    copy->itemSpeed = db->itemSpeed;
    copy->itemLuck = db->itemLuck;
    copy->itemLevel = db->itemLevel;
    charItemList[hero].insert(charItemList[hero].begin(), copy);
}

// Erases first, so the search for another copy does not count the one leaving, and releases last,
// after the slots have been compared with it. With two wooden_sword copies, selling the equipped
// one leaves the slot on the database record; with one, the slot becomes null.
void removeBagItem(int hero, int index) {
    if (!isHero(hero) || index < 0 || size_t(index) >= charItemList[hero].size()) return;
    ItemBag& bag = charItemList[hero];
    Item* gone = bag[size_t(index)];
    bag.erase(bag.begin() + index);
    const std::string key = gone->itemKey;
    bool anotherCopy = false;
    for (Item* it : bag) anotherCopy = anotherCopy || it->itemKey == key;
    // No slot may keep pointing at the copy being freed; a slot of the same key stays
    // equipped (as the database record) only while the hero still owns that item.
    for (int s = 0; s < kSlotCount; ++s) {
        Item*& slot = equipList[hero * kSlotCount + s];
        if (slot && (slot == gone || slot->itemKey == key))
            slot = anotherCopy ? itemMap.objectForKey(key) : nullptr;
    }
    gone->release();
}

void equipDBItem(int hero, int slot, const std::string& key) {
    if (!isHero(hero) || slot < 0 || slot >= kSlotCount) return;
    if (Item* db = itemMap.objectForKey(key)) equipList[hero * kSlotCount + slot] = db;
}

// Empties slots that point at a bag copy before freeing it; slots holding a database record keep
// it.
void clearBag(int hero) {
    if (hero < 0 || hero > kHeroCount) return;
    for (Item* it : charItemList[hero]) {
        for (int s = 0; s < kSlotCount; ++s)
            if (equipList[hero * kSlotCount + s] == it) equipList[hero * kSlotCount + s] = nullptr;
        it->release();
    }
    charItemList[hero].clear();
}

// Attack 2, an element and level 3 give 4000 + 5000 + 1000 = 10000. Pets cost a flat 20000
// whatever their stats, and the floor of 1000 also covers negative bonuses.
int getPrice(const Item* item) {
    if (!item) return 0;
    int price = 2000 * (item->itemAttack + item->itemDefense + item->itemSpeed + item->itemLuck);
    if (item->itemElement > 0) price += 5000;
    if (item->itemCategory == ITEMCAT_RING) price += 2000;
    if (item->itemLevel > 2) price += 1000 * item->itemLevel - 2000;
    if (item->itemCategory >= ITEMCAT_PET) price = 20000;
    if (price < 1000) price = 1000;
    return price;
}

// Half the price, so at least 500 for an item and 0 for null.
int getSellPrice(const Item* item) { return getPrice(item) / 2; }
