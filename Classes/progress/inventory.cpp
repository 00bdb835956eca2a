// The inventory overlay: its tabs, the redraw of every value it shows, the bag and
// equipment taps, and the per-step input with closing and leaving.
#include "progress/progress.h"
#include "progress/inventory_kit.h"
#include "progress/hero_tables.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/text_format.h"
#include "core/obj.h"
#include "engine/audio.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "platform/flurry_interface.h"
#include "platform/tapjoy_integration.h"
#include "screens/inventory_widgets.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"
#include <algorithm>
#include <cmath>

// The item chosen in the bag, borrowed from charItemList, which owns the reference.
Item* currentItem;
Item* currentShopItem;
// Slot taps count only once frameCountAll is past this frame. doInvMsgBox keeps pushing it 10
// frames ahead, because updateInv still tests the slots while a message box is open and the
// answering tap could otherwise equip something beneath it.
int blockEquipFrame;
// The offerwall button stays blocked until frameCountAll has passed this frame.
int blockBuyFrame;
// The player's position, taken when the inventory closes.
int pauseX, pauseY;

namespace {
// Equip and unequip sounds by equipment slot.
struct SlotSounds { const char* equip; const char* unequip; };
const SlotSounds kSlotSounds[kSlotCount] = {
    {"interfaceequipweapon.mp3", "interfacemoveweapon.mp3"},
    {"interfaceequiparmor.mp3", "interfacemovearmor.mp3"},
    {"interfaceequiptrinket.mp3", "interfacemovetrinket.mp3"},
    {"interfaceequippet.mp3", "interfacemovepet.mp3"},
};

// Refilled on each call so the array follows the current layer pointers. Its order must match
// btnTab, since doInventory opens tabs[i] for button i.
eng::Layer* const* tabLayers() {
    static eng::Layer* tabs[kInvTabs];
    tabs[0] = layerInvBag;
    tabs[1] = layerInvSkills;
    tabs[2] = layerInvShop;
    tabs[3] = layerInvStore;
    return tabs;
}

// Looks at the node's own flag, not at its parents; invTap adds the check of the layers above.
bool shown(eng::Node* n) { return n && n->isVisible(); }

void setText(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

// The sword, whip and staff icons lie diagonally.
float iconRotation(const Item* item) {
    return item->itemCategory >= ITEMCAT_SWORD && item->itemCategory <= ITEMCAT_STAFF ? 45.0f : 0.0f;
}

// Compares pointers, not keys, so of two bag copies with the same key just the one in the slot
// counts as equipped.
bool isEquipped(const Item* item) {
    for (int s = 0; s < kSlotCount; ++s)
        if (heroSlot(s) == item) return true;
    return false;
}

Item* noPetRecord() { return itemMap.objectForKey("no_pet"); }

// Pads small amounts to five digits: 7 becomes 00007 and 42 becomes 00042. From 1000 on the number
// is shown as it is.
std::string coinText(int coins) {
    if (coins <= 9) return formatText("0000%d", coins);
    if (coins <= 99) return formatText("000%d", coins);
    if (coins <= 999) return formatText("00%d", coins);
    return formatText("%d", coins);
}

// The range check keeps a skill number outside 1..kSkillCount from indexing past the row; such a
// skill needs level 0.
int skillNeed(int hero, int skill) {
    return skill >= 1 && skill <= kSkillCount ? skillLv[hero][skill] : 0;
}

// Draws one page of the bag and handles its taps in the same pass. Slot i on page p shows bag
// entry p * kBagSlots + i; a slot past the end of the bag stays hidden over a grade 1 background.
void drawBagSlots(int hero, bool bagTab) {
    const ItemBag& bag = charItemList[hero];
    for (int i = 0; i < kBagSlots; ++i) {
        size_t index = size_t(std::max(currentPageID, 0)) * kBagSlots + size_t(i);
        setShown(btnBagSlot[i], false);
        int grade = 1;
        if (index < bag.size()) {
            Item* e = bag[index];
            grade = itemGrade(e);
            if (btnBagSlot[i]) {
                // The returned sprite replaces the stored one, so visibility, opacity and rotation
                // have to be set after this call.
                btnBagSlot[i] = setTextureFull2(btnBagSlot[i], e->itemSlotIcon);
                btnBagSlot[i]->setVisible(true);
                btnBagSlot[i]->setOpacity(isEquipped(e) ? 70 : 255);
                btnBagSlot[i]->setRotation(iconRotation(e));
            }
            if (invTap(btnBagSlot[i]) && frameCountAll > blockEquipFrame) {
                currentItem = e;
                // Dims the sell button when this is the hero's last weapon, as counted in the bag
                // by getWeaponCount.
                bool lastWeapon = e->itemCategory <= 13 && getWeaponCount() <= 1;
                if (btnSell) btnSell->setOpacity(lastWeapon ? 70 : 255);
                if (bagTab) {
                    int s = equipSlotOf(e->itemCategory);
                    // The slot borrows the bag's pointer without taking a reference; removeBagItem
                    // and clearBag therefore reset slots before they release an item.
                    heroSlot(s) = e;
                    playSound(kSlotSounds[s].equip);
                }
            }
        }
        setTexture(bagSlotBG[i], formatText("uislot%d.png", grade));
    }
}

void drawEquipSlots() {
    if (btnEquip[SLOT_PET]) btnEquip[SLOT_PET]->setOpacity(isMultiPlayer ? 90 : 255);
    for (int s = 0; s < kSlotCount; ++s) {
        Item* e = heroSlot(s);
        setShown(btnEquip[s], e != nullptr);
        int grade = 1;
        if (e) {
            if (btnEquip[s]) {
                btnEquip[s] = setTextureFull2(btnEquip[s], e->itemSlotIcon);
                btnEquip[s]->setRotation(iconRotation(e));
            }
            grade = itemGrade(e);
            // The weapon slot is never emptied; its tap only clicks.
            if (invTap(btnEquip[s]) && s > 0 && frameCountAll > blockEquipFrame) {
                playSound(kSlotSounds[equipSlotOf(e->itemCategory)].unequip);
                // Taking off an item just empties the slot; the bag still holds it.
                heroSlot(s) = nullptr;
            }
        }
        setTexture(equipBG[s], formatText("uislot%d.png", grade));
    }
    // The no_pet record stands for an empty pet slot, so its icon is hidden again after the loop
    // has shown it.
    Item* noPet = noPetRecord();
    if (noPet && heroSlot(SLOT_PET) == noPet) setShown(btnEquip[SLOT_PET], false);
}

// Resumes the game and rebuilds the player from the possibly changed equipment before position and
// respawn are dealt with.
void closeInventory() {
    isPaused = false;
    playSound("btnstart.mp3");
    if (isMusicOn) eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    setShown(layerInventory, false);
    // Undoes the swap made in doInventory, which keeps the slot null while the inventory is open.
    // It comes before reloadPlayer because that reads the pet slot.
    if (!heroSlot(SLOT_PET)) heroSlot(SLOT_PET) = noPetRecord();
    reloadPlayer(myPlayerID);
    if (player) {
        // Has to follow reloadPlayer, which puts the object into the standing state; a player
        // without health would otherwise stand up again.
        if (player->hp <= 0) setObjState(player, OBJSTATE_DEAD);
        pauseX = int(player->x);
        pauseY = int(player->y);
    }
    sendRespawnPlayer();
    doGameTick(0);
}

void leaveAnswered() {
    eng::log("close msgBox leavegame");
    if (!isSolo) {
        setState(SCREEN_LOBBY, layerLobby);
        return;
    }
    // unlockIndex can give a negative index, so it is checked before isUnlocked is read. Without
    // stage 1 unlocked the player goes to the title instead of the map.
    int stage1 = unlockIndex(myCharID, difficulty, 1);
    if (stage1 >= 0 && isUnlocked[stage1]) setState(SCREEN_WORLDMAP, layerWorldMap);
    else setState(SCREEN_TITLE, layerTitle);
}

// Runs instead of the normal input while the box is open. msgBoxState tells which question was
// asked, and so which action a yes triggers.
void doInvMsgBox() {
    blockEquipFrame = frameCountAll + 10;
    if (hitButton(btnMsgBoxCancel)) {
        // Clears the touch so that the same release does not count as a tap on a later step.
        releaseFrame = touchFrame = 0;
        setShown(layerMsgBox, false);
        return;
    }
    // Only a box showing both buttons is a question to act on.
    if (shown(btnMsgBox) && shown(btnMsgBoxCancel) && hitButton(btnMsgBox)) {
        setShown(layerMsgBox, false);
        if (msgBoxState == "leaveGame") {
            leaveAnswered();
            if (!isSolo) return; // the lobby owns msgBoxState from here
        } else if (msgBoxState == "buyItem") {
            buySelectedItem();
        } else if (msgBoxState == "sellItem") {
            sellSelectedItem();
        }
        // Cleared after the action so one answer cannot be applied to a later box.
        msgBoxState = "";
        return;
    }
    // A tap on the mask closes the box without running an action.
    if (shown(btnMsgBox) && hitButton(msgBoxMask)) setShown(layerMsgBox, false);
}

void doSkillIcons(int hero) {
    for (int i = 0; i < kSkillCount; ++i) {
        eng::Sprite*& icon = iconSkill[i];
        if (!icon) continue;
        setTexture(icon, formatText("uichar%dskill%d.png", hero, i + 1));
        // A skill above the hero's level is dimmed, yet it can still be selected to read its
        // description.
        icon->setOpacity(charLevel[hero] < skillNeed(hero, i + 1) ? 100 : 255);
        if (invTap(icon)) currentSkillID = i + 1;
    }
}

// Price and button vanish once the points bought reach the hero's cap. Points lie in addStat at
// hero * 10 + s, so hero 2's speed is entry 22.
void doStatUpgrades(int hero) {
    for (int s = 0; s < 4; ++s) {
        int bought = addStat[hero * 10 + s];
        bool open = bought < charStatMax[hero][s];
        setText(txtUpgradePrice[s], formatText("%d", getUpgradeCost(bought)));
        setShown(txtUpgradePrice[s], open);
        setShown(btnBuySkill[s], open);
        if (invTap(btnBuySkill[s])) buyStatUpgrade(s);
    }
}

void doOfferwall() {
    if (!invTap(btnOfferwall)) return;
    isOfferwallReward = true;
    // Blocks further taps for 120 frames while the offerwall opens.
    blockBuyFrame = frameCountAll + 120;
    showLoading("tapjoy");
    tapjoy::TJPlacement::showContent(shopPlacement);
    // Requests fresh content after showing the current one, so that a later tap can have something
    // to show.
    tapjoy::TJPlacement::requestContent(shopPlacement);
    FlurryInterface::logEvent("tapjoy");
}
}  // namespace

bool invTap(eng::Node* node) {
    if (!node) return false;
    eng::Node* layer = node->getParent();
    // A node without a parent never answers, while a layer without a parent needs just its own
    // visibility. Ancestors higher up are not checked.
    if (!shown(layer) || (layer->getParent() && !layer->getParent()->isVisible())) return false;
    return hitButton(node);
}

// Whatever is neither ring, armor nor above 99 falls to the weapon slot, so the result is a usable
// slot index for an unknown category too.
int equipSlotOf(int category) {
    if (category == ITEMCAT_RING) return SLOT_RING;
    if (category == ITEMCAT_ARMOR) return SLOT_ARMOR;
    if (category > 99) return SLOT_PET;
    return SLOT_WEAPON;
}

// Returns a reference into equipList, so assigning to the result changes the equipment. The entry
// depends on curHero() at the time of the call.
Item*& heroSlot(int slot) { return equipList[curHero() * kSlotCount + slot]; }

// Two item levels share a grade: 1 and 2 give 1, 3 and 4 give 2, and from 9 on it stays 5. A null
// item counts as grade 1, which is the empty slot's background.
int itemGrade(const Item* item) {
    return item ? std::clamp((item->itemLevel + 1) / 2, 1, 5) : 1;
}

void showItemDetails(const Item* item, int price) {
    // This only turns the element icon on; updateInv hides it beforehand, so an item without an
    // element shows none.
    if (item->itemElement > 0 && imgElement) {
        imgElement = setTextureFull2(imgElement, formatText("uielement%d.png", item->itemElement));
        imgElement->setVisible(true);
    }
    setTexture(imgInfoHead, formatText("uiinfohead%d.png", itemGrade(item)));
    setText(txtItemName, item->itemKey);
    setText(txtItemPrice, formatText("%d", price));
    const int bonus[4] = {item->itemAttack, item->itemDefense, item->itemSpeed, item->itemLuck};
    for (int k = 0; k < 4; ++k) {
        setText(txtItemStat[k], formatText("%d", bonus[k]));
        setTexture(iconStatArrow[k], formatText("uiinfoarrow%d.png", bonus[k] > 0 ? 1 : 2));
        setShown(iconStatArrow[k], bonus[k] != 0);
    }
}

void setInvLayer(eng::Layer* tab) {
    eng::Layer* const* tabs = tabLayers();
    for (int i = 0; i < kInvTabs; ++i) setShown(tabs[i], false);
    setShown(tab, true);
    for (int i = 0; i < kInvTabs; ++i)
        if (btnTab[i]) btnTab[i]->setScale(shown(tabs[i]) ? 1.0f : 0.7f);
    // The bag shows both the hero and the item panel, skills just the hero, the shop just the
    // item, and the store neither.
    bool heroPanel = shown(layerInvBag) || shown(layerInvSkills);
    bool itemPanel = shown(layerInvBag) || shown(layerInvShop);
    setShown(layerInvChar, heroPanel);
    setShown(layerInvItem, itemPanel);
    if (layerInvItemStats) layerInvItemStats->setPosition(eng::Vec2(-80, 0));
    setShown(layerInvItemStats, itemPanel);
    setShown(imgInvChar, heroPanel);
}

// Redraws from current state on every step. Since drawBagSlots and drawEquipSlots also take taps,
// calling this can change the equipment.
void updateInv() {
    int hero = curHero();
    const ItemBag& bag = charItemList[hero];
    bool bagTab = shown(layerInvBag), shopTab = shown(layerInvShop);

    // Rounds the page count up. The cast to int comes before the subtraction, so an empty bag
    // gives -1 instead of wrapping as size_t, and both paging controls stay hidden.
    int lastPage = int((bag.size() + kBagSlots - 1) / kBagSlots) - 1;
    setShown(btnPrevItem, currentPageID > 0);
    setShown(btnNextItem, currentPageID < lastPage);
    setShown(txtInvPage, lastPage > 0);

    bool priced = (bagTab && currentItem) || (shopTab && currentShopItem);
    setShown(iconCoinPrice, priced);
    setShown(txtItemPrice, priced);
    setShown(btnSell, bagTab && currentItem);
    setShown(btnBuyItem, shopTab && currentShopItem);
    setShown(invBarXP[0], bagTab);
    setShown(invBarXP[1], bagTab);
    setShown(txtInvLv, bagTab);

    bool chosen = bagTab ? currentItem != nullptr : currentShopItem != nullptr;
    for (int k = 0; k < 4; ++k) {
        setShown(txtItemStat[k], chosen);
        setShown(iconStatArrow[k], chosen);
        setShown(iconStat[k], chosen);
    }

    setShown(imgElement, false);
    if (bagTab && currentItem) showItemDetails(currentItem, getSellPrice(currentItem));
    else setText(txtItemName, "no item");

    if (shown(layerInvSkills)) setShown(imgInvCmd, (hero == 1 || hero > 5) && currentSkillID == 5);
    setText(txtSkillNeed, formatText("need Lv.%d", skillNeed(hero, currentSkillID)));
    std::string portrait = mySkinID > 0 ? formatText("uichar%d_%d.png", hero, mySkinID)
                                        : formatText("uichar%d.png", hero);
    setTexture(imgInvChar, portrait);
    doDescription(currentSkillID);

    // Each stat has a row of ten segments: those below the cap are visible and those below the
    // points bought are filled. With a cap of 9 and 3 points, nine show and three are filled.
    for (int r = 0; r < 4; ++r)
        for (int b = 0; b < 10; ++b) {
            eng::Sprite* seg = skillBar[r * 10 + b];
            setShown(seg, b < charStatMax[hero][r]);
            setTexture(seg, b < addStat[hero * 10 + r] ? "uistatbar2.png" : "uistatbar1.png");
        }

    setText(txtInvContinue, formatText("%d", myContinue));
    setText(txtInvCoin, coinText(myCoin));
    if (player) setText(txtInvHP, formatText("HP. %d", getMyMaxHP()));
    setText(txtInvLv, charLevel[hero] <= 24 ? formatText("LV. %d", charLevel[hero]) : "LV. MAX");
    const int stat[4] = {getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck()};
    for (int s = 0; s < 4; ++s) setText(txtInvStat[s], formatText("%d", stat[s]));

    int maxXP = getMAXXP();
    // getMAXXP returns the experience itself at the top level, which may be 0; the check avoids
    // dividing by it and shows a full bar.
    float r = maxXP == 0 ? 1.0f : std::min(charXP[hero] / float(maxXP), 1.0f);
    if (invBarXP[1]) invBarXP[1]->setScaleX(2 * r);
    setText(txtInvPage, formatText("%d", currentPageID + 1));

    // The bag comes first so that an item equipped by a tap shows up in its equipment slot on the
    // same step.
    drawBagSlots(hero, bagTab);
    drawEquipSlots();
}

// One step of the overlay: redraw, then either the open message box or the normal controls, never
// both.
void doInventory() {
    updateInv();
    Item* noPet = noPetRecord();
    if (noPet && heroSlot(SLOT_PET) == noPet) {
        // An empty slot while the inventory is open; closeInventory puts the record back.
        heroSlot(SLOT_PET) = nullptr;
        setShown(btnEquip[SLOT_PET], false);
    }
    if (shown(layerMsgBox)) {
        doInvMsgBox();
        return;
    }
    int hero = curHero();

    eng::Layer* const* tabs = tabLayers();
    setShown(btnTab[3], !isMultiPlayer);
    for (int i = 0; i < kInvTabs; ++i)
        if (invTap(btnTab[i])) setInvLayer(tabs[i]);

    if (invTap(btnPrevItem)) currentPageID -= 1;
    if (invTap(btnNextItem)) currentPageID += 1;
    if (invTap(btnOKInventory)) {
        closeInventory();
        return;
    }
    if (invTap(btnBackInventory)) {
        eng::log("leave game inv!");
        // Saved before the question, so the record is written whichever way it is answered.
        saveRecord();
        msgBoxState = "leaveGame";
        showMsgBoxYesNo("Leave the game now?");
    }
    doSkillIcons(hero);
    doStatUpgrades(hero);
    // The second check keeps the offerwall from opening when the leave button has just raised a
    // box on this same step.
    if (frameCountAll > blockBuyFrame && !shown(layerMsgBox)) doOfferwall();
    if (shown(layerInvShop)) doShop();
    doSellButton();
}
