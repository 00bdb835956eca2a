#include "desktop/campaign_shop.h"
#include "desktop/touch_point.h"
#include "core/frame.h"
#include "desktop/host/host.h"
#include "desktop/stage_bot.h"
#include "engine/dictionary.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/inventory_kit.h"
#include "progress/progress.h"
#include "screens/inventory_widgets.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace campaignshop {
namespace {

enum { FINGER = 9 };
enum Phase { BAG, SHOP, STATS, CLOSE, DONE };

Phase phase = BAG;
Totals sums;
// A visit that has not got its business done by then closes: nothing on the overlay can
// hold the run.
const long kVisitBound = 1200;
long visitFrame = -1;
long tapFrame = -100;
// The purchase the bot is part-way through: the record chosen, then the buy question.
const Item* buying = nullptr;
int coinsBeforeBuy = 0;
size_t bagBeforeBuy = 0;
int statTapped = -1, statCost = 0, statBefore = 0;
int bagEquipTaps = 0;
const Item* equipping = nullptr;

bool shown(const eng::Node* n) { return n && n->isShown(); }

// One finger tap at a time: down now, up three frames later, then a pause.
bool tap(long f, const eng::Node* n) {
    if (!shown(n) || f - tapFrame < 8) return false;
    tapFrame = f;
    eng::Vec2 p = touchpoint::ofNode(n);
    host::touchDown(FINGER, p.x, p.y);
    return true;
}

// What an item adds, as its panel shows it: the four bonuses, an element counts for two.
float worth(const Item* item) {
    if (!item || item->itemKey == "no_pet") return -100;
    float w = float(item->itemAttack + item->itemDefense + item->itemSpeed + item->itemLuck);
    if (item->itemElement > 0) w += 2;
    return w + 0.01f * float(item->itemLevel);
}

const Item* record(const Item* item) { return item ? itemMap.objectForKey(item->itemKey) : nullptr; }

// A weapon the hero cannot wield is no use to it, whatever its numbers; and the bot keeps
// to the kind of weapon the hero fights with (its moves are that kind's).
bool fits(const Item* item) {
    const Item* rec = record(item);
    if (!rec) return false;
    if (equipSlotOf(rec->itemCategory) != SLOT_WEAPON) return true;
    const Item* held = equipList[myCharID * kSlotCount + SLOT_WEAPON];
    return canUse(myCharID, rec->itemAttackState) && (!held || held->itemCategory == rec->itemCategory);
}

float slotWorth(int slot) { return worth(equipList[myCharID * kSlotCount + slot]); }

// The bag entry that betters its slot the most, or -1.
int bestBagEntry() {
    const ItemBag& bag = charItemList[myCharID];
    int best = -1;
    float gain = 0.001f;
    for (size_t i = 0; i < bag.size(); ++i) {
        const Item* e = bag[i];
        if (!fits(e)) continue;
        float g = worth(e) - slotWorth(equipSlotOf(e->itemCategory));
        if (g > gain) gain = g, best = int(i);
    }
    return best;
}

// The shop's goods as it lays them out: the pool's records the hero can use, eight at most.
std::vector<const Item*> shopGoods() {
    std::vector<const Item*> goods;
    for (const Item* rec : poolList[shopPool()]) {
        if (goods.size() == size_t(kShopSlots)) break;
        if (canUse(myCharID, rec->itemAttackState)) goods.push_back(rec);
    }
    return goods;
}

float gainOf(const Item* rec) { return rec ? worth(rec) - slotWorth(equipSlotOf(rec->itemCategory)) : 0; }

// The shop slot (-1: the special offer) of the best buy the coins cover; -2 when none.
// `cheapest` gets the lowest price of anything that would better the loadout.
int bestBuy(int& cheapest) {
    std::vector<const Item*> goods = shopGoods();
    int best = -2;
    float gain = 0.001f;
    cheapest = 0;
    auto consider = [&](const Item* rec, int slot) {
        if (!rec || !fits(rec) || gainOf(rec) <= 0.001f) return;
        int price = getPrice(rec);
        if (!cheapest || price < cheapest) cheapest = price;
        if (price <= myCoin && gainOf(rec) > gain) gain = gainOf(rec), best = slot;
    };
    for (size_t k = 0; k < goods.size(); ++k) consider(goods[k], int(k));
    if (currentSpecialItem && canUse(myCharID, currentSpecialItem->itemAttackState)) consider(currentSpecialItem, -1);
    return best;
}

void bagStep(long f) {
    if (!shown(layerInvBag)) return (void)tap(f, btnTab[0]);
    if (equipping) {
        if (equipList[myCharID * kSlotCount + equipSlotOf(equipping->itemCategory)] == equipping) {
            ++sums.equipped;
            printf("inventory: equipped %s from the bag\n", equipping->itemKey.c_str());
        } else if (f - tapFrame < 8) {
            return;
        }
        equipping = nullptr;
    }
    int entry = bestBagEntry();
    if (entry < 0 || bagEquipTaps > 20) {
        phase = SHOP;
        return;
    }
    int page = entry / kBagSlots;
    if (page > currentPageID) return (void)tap(f, btnNextItem);
    if (page < currentPageID) return (void)tap(f, btnPrevItem);
    const Item* e = charItemList[myCharID][size_t(entry)];
    if (tap(f, btnBagSlot[entry % kBagSlots])) {
        ++bagEquipTaps;
        equipping = e;
    }
}

void shopStep(long f) {
    if (!shown(layerInvShop)) return (void)tap(f, btnTab[2]);
    if (buying) {
        // The buy button asks; the box's OK pays.
        if (myCoin < coinsBeforeBuy || charItemList[myCharID].size() > bagBeforeBuy) {
            ++sums.bought;
            sums.coinsSpent += coinsBeforeBuy - myCoin;
            printf("inventory: bought %s for %d coins, %d left\n", buying->itemKey.c_str(), coinsBeforeBuy - myCoin,
                   myCoin);
            buying = nullptr;
            return;
        }
        if (currentShopItem != buying) return (void)(buying = nullptr);
        tap(f, btnBuyItem);
        return;
    }
    int cheapest;
    int slot = bestBuy(cheapest);
    if (slot == -2) {
        phase = STATS;
        return;
    }
    const Item* rec = slot >= 0 ? shopGoods()[size_t(slot)] : currentSpecialItem;
    if (currentShopItem == rec) {
        buying = rec;
        coinsBeforeBuy = myCoin;
        bagBeforeBuy = charItemList[myCharID].size();
        return;
    }
    tap(f, slot >= 0 ? static_cast<eng::Node*>(shopSlotBG[slot]) : imgSpecialOffer);
}

// Stat points with the coins the shop leaves, kept back while a better item is in reach.
void statsStep(long f) {
    if (!shown(layerInvSkills)) return (void)tap(f, btnTab[1]);
    if (statTapped >= 0) {
        int now = addStat[myCharID * 10 + statTapped];
        if (now > statBefore) {
            ++sums.statPoints;
            sums.coinsSpent += statCost;
            printf("inventory: stat %d raised to %d for %d coins, %d left\n", statTapped, now, statCost, myCoin);
        }
        if (f - tapFrame < 8 && now == statBefore) return;
        statTapped = -1;
    }
    int cheapest;
    bestBuy(cheapest);
    int pick = -1, cost = 0;
    for (int s = 0; s < 4; ++s) {
        if (!shown(btnBuySkill[s]) || !txtUpgradePrice[s]) continue;
        int c = std::atoi(txtUpgradePrice[s]->getString().c_str());
        if (c > 0 && c <= myCoin && myCoin - c >= cheapest && (pick < 0 || c < cost)) pick = s, cost = c;
    }
    if (pick < 0) {
        phase = CLOSE;
        return;
    }
    if (tap(f, btnBuySkill[pick])) {
        statTapped = pick;
        statCost = cost;
        statBefore = addStat[myCharID * 10 + pick];
    }
}

} // namespace

void begin() {
    phase = BAG;
    visitFrame = -1;
    buying = nullptr;
    statTapped = -1;
    bagEquipTaps = 0;
    equipping = nullptr;
}

void lift(long f) {
    if (f - tapFrame == 3) host::touchUp(FINGER, 0, 0);
}

bool step(long f) {
    lift(f);
    // Still up a while after OK: the tap went astray, and OK is tapped again.
    if (phase == DONE && f - tapFrame <= 30) return false;
    if (phase == DONE) phase = CLOSE;
    if (visitFrame < 0) visitFrame = f;
    if (f - visitFrame > kVisitBound && phase != CLOSE) {
        printf("inventory: still busy after %ld frames, closing\n", kVisitBound);
        phase = CLOSE;
        buying = nullptr;
    }
    stagebot::letGo();
    if (shown(layerMsgBox)) {
        // The purchase's question is answered yes; any other box is tapped away.
        if (buying && shown(btnMsgBox) && shown(btnMsgBoxCancel)) tap(f, btnMsgBox);
        else if (tap(f, msgBoxMask)) buying = nullptr;
        return true;
    }
    switch (phase) {
    case BAG: bagStep(f); break;
    case SHOP: shopStep(f); break;
    case STATS: statsStep(f); break;
    case CLOSE:
        if (tap(f, btnOKInventory)) phase = DONE;
        break;
    case DONE: break;
    }
    return true;
}

const Totals& totals() { return sums; }

} // namespace campaignshop
