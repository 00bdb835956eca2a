// The inventory's shop: its goods by difficulty and stage, the special offer, buying
// and selling for coins.
#include "progress/progress.h"
#include "progress/inventory_kit.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/text_format.h"
#include "core/obj.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/inventory_widgets.h"
#include "screens/screens.h"

// Points at a shared item record and does not own it. It can be null, so the functions here test
// it before reading it.
Item* currentSpecialItem;

namespace {
// Pools of the special-offer draw by shop pool (1..5): roll 0..49, 50..79, 80..99.
const int kSpecialPools[6][3] = {
    {0, 0, 0}, {2, 11, 6}, {3, 11, 7}, {4, 11, 8}, {5, 11, 9}, {10, 11, 10},
};

// Besides drawing the offer, this stores its key through setSpecialItemName, which is the name
// refreshSpecialOffer later restores the offer from.
void showSpecialOffer() {
    if (!currentSpecialItem) return;
    setTexture(imgSpecialBG, formatText("uislot%d.png", itemGrade(currentSpecialItem)));
    if (imgSpecialOffer) imgSpecialOffer = setTextureFull2(imgSpecialOffer, currentSpecialItem->itemSlotIcon);
    setSpecialItemName(currentSpecialItem->itemKey);
}

bool specialUsable() {
    return currentSpecialItem && canUse(curHero(), currentSpecialItem->itemAttackState);
}

// Draws until the current hero can use the offer, at most 100 times.
void shuffleUntilUsable() {
    // The limit ends the loop when the pools hold nothing for this hero; the last draw then stays
    // on offer although the hero can't use it.
    for (int i = 0; i < 100 && !specialUsable(); ++i) doSpecialShuffle();
}

// Matches by pointer, so of several entries for the same record the lowest index is returned, and
// -1 if there is none.
int bagIndexOf(int hero, const Item* item) {
    const ItemBag& bag = charItemList[hero];
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i] == item) return int(i);
    return -1;
}
}  // namespace

// Difficulty is held to 1..3, giving pools 1, 3 and 5; stages above 10 move the first two up by
// one. Difficulty 2 at stage 12 gives 2 * 2 - 1 + 1 = 4, while difficulty 3 stays at 5.
int shopPool() {
    int d = difficulty < 1 ? 1 : (difficulty > 3 ? 3 : difficulty);
    return 2 * d - 1 + (currentStageID > 10 && d <= 2 ? 1 : 0);
}

void doSpecialShuffle() {
    // Set before the pool is looked at, so an empty pool keeps the old offer but still gets a new
    // deadline.
    specialItemExpire = gameTimeInt + 120;
    int roll = rnd(100);
    int base = shopPool();
    // For example, shop pool 2 with a roll of 85 takes the third column of {3, 11, 7}, pool 7.
    int pool = kSpecialPools[base][roll < 50 ? 0 : (roll < 80 ? 1 : 2)];
    const std::vector<Item*>& records = poolList[pool];
    if (records.empty()) return;
    int index = rnd(int(records.size()));
    currentSpecialItem = records[size_t(index) < records.size() ? size_t(index) : 0];
    eng::log("new special item %s from pool %d", currentSpecialItem->itemKey.c_str(), pool);
    showSpecialOffer();
}

void refreshSpecialOffer() {
    bool named = specialItemName && !specialItemName->value.empty();
    if (named) currentSpecialItem = itemMap.objectForKey(specialItemName->value);
    // A new draw is made when the offer has run out, no name was saved, or the name leads to no
    // record.
    if (gameTimeInt >= specialItemExpire || !named || !currentSpecialItem) doSpecialShuffle();
    shuffleUntilUsable();
    // Needed when nothing was drawn above: a restored offer that is still valid has not been shown
    // yet.
    showSpecialOffer();
}

void doShop() {
    int hero = curHero();
    // The picture changes every 5 frames and repeats after 7: frame 23 gives 4, frame 35 gives 0
    // again.
    setTexture(imgInvFrank, formatText("bg6frank%d.png", frameCountAll / 5 % 7));
    int k = 0;
    for (Item* record : poolList[shopPool()]) {
        if (k == kShopSlots) break;
        // Skipped before k advances, so usable goods fill the slots without gaps.
        if (!canUse(hero, record->itemAttackState)) continue;
        setTexture(shopSlotBG[k], formatText("uislot%d.png", itemGrade(record)));
        if (btnShopSlot[k]) {
            btnShopSlot[k] = setTextureFull2(btnShopSlot[k], record->itemSlotIcon);
            btnShopSlot[k]->setScale(record == currentShopItem ? 2.2f : 2.0f);
        }
        if (invTap(shopSlotBG[k])) {
            currentShopItem = record;
            eng::log("select %s", record->itemKey.c_str());
        }
        ++k;
    }
    if (invTap(imgSpecialOffer)) currentShopItem = currentSpecialItem;
    // Slots beyond the last filled one are hidden, as they may still show goods from an earlier
    // pass.
    for (int i = 0; i < kShopSlots; ++i) setShown(btnShopSlot[i], i < k);
    if (!currentShopItem) {
        if (txtItemName) txtItemName->setString("no item");
        return;
    }
    int price = getPrice(currentShopItem);
    showItemDetails(currentShopItem, price);
    // Only asks the question; the coins are taken in buySelectedItem, which checks the price
    // again.
    if (invTap(btnBuyItem) && price <= myCoin) {
        msgBoxState = "buyItem";
        showMsgBoxYesNo("buy item " + currentShopItem->itemKey + formatText("\n%d gold", price));
    }
}

void doSellButton() {
    if (!invTap(btnSell) || !currentItem) return;
    // Refuses to sell a weapon when it is the last one; items of other categories skip the count.
    if (currentItem->itemCategory <= 13 && getWeaponCount() <= 1) {
        showMsgBox("you need to keep 1 weapon");
        return;
    }
    msgBoxState = "sellItem";
    showMsgBoxYesNo("sell item?");
}

void buySelectedItem() {
    int hero = curHero();
    eng::log("close msgBox buyItem %d", int(charItemList[hero].size()));
    // A stage built while the box was open took the selection away; and coins may have
    // changed since the question was asked.
    Item* item = currentShopItem;
    if (!item || myCoin < getPrice(item)) return;
    myCoin -= getPrice(item);
    playSound(formatText("frank%d.mp3", rnd(3) + 1));
    addItem(hero, item->itemKey);
    // The purchase is worn at once. The item it replaces in the slot is not taken out of the bag
    // here.
    heroSlot(equipSlotOf(item->itemCategory)) = item;
    // A bought offer is replaced immediately, with a fresh deadline, and redrawn for the current
    // hero.
    if (item == currentSpecialItem) {
        doSpecialShuffle();
        shuffleUntilUsable();
    }
    playSound("interfacecoins.mp3");
    // Saved at once, so spent coins and the bought item reach storage together.
    saveRecord();
}

void sellSelectedItem() {
    int hero = curHero();
    const ItemBag& bag = charItemList[hero];
    eng::log("close msgBox sellItem %d", int(bag.size()));
    int index = bagIndexOf(hero, currentItem);
    if (index < 0) return; // the selection is gone: nothing to sell
    // The price must be read before currentItem is cleared below. With the selection cleared, a
    // repeated call finds no index and pays nothing.
    addCoins(getSellPrice(currentItem));
    playSound("interfacecoins.mp3");
    currentItem = nullptr;
    removeBagItem(hero, index);
    eng::log("itemList count %d", int(bag.size()));
    // If the sale leaves the weapon slot empty, the first weapon in bag order fills it, before the
    // record is saved.
    if (!heroSlot(SLOT_WEAPON))
        for (Item* it : bag)
            if (it->itemCategory <= 13) {
                heroSlot(SLOT_WEAPON) = it;
                break;
            }
    saveRecord();
}
