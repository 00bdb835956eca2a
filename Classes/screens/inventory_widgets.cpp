// The inventory overlay: background, tabs, hero panel, item panel, bag, skills, shop
// and the offerwall tab. Behaviour lives in progress/inventory.cpp and shop.cpp.
#include "screens/inventory_widgets.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "coop/coop.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <string>

// Lays out the whole inventory once: buildInventory calls one builder per panel or page, and each
// puts its sprites and labels on that page's own layer, so that a page can be shown or hidden as a
// unit. Pieces that change later are kept in the globals, while fixed decoration is placed and not
// remembered. Nothing here reads the player's data; the pictures, names and numbers are starting
// values for the code that runs the overlay.
eng::Layer* layerInvStore;
eng::Sprite* btnOKInventory;
eng::Sprite* btnBackInventory;
eng::Sprite* btnTab[kInvTabs];
eng::LabelBMFont* txtInvCoin;
eng::LabelBMFont* txtInvContinue;
eng::Sprite* imgInvChar;
eng::LabelBMFont* txtInvStat[4];
eng::Sprite* invBarHP[2];
eng::Sprite* invBarXP[2];
eng::LabelBMFont* txtInvHP;
eng::LabelBMFont* txtInvLv;
eng::Sprite* imgInfoHead;
eng::Sprite* imgElement;
eng::Sprite* iconCoinPrice;
eng::LabelBMFont* txtItemName;
eng::LabelBMFont* txtItemPrice;
eng::Sprite* btnSell;
eng::Sprite* btnBuyItem;
eng::Sprite* iconStat[4];
eng::Sprite* iconStatArrow[4];
eng::LabelBMFont* txtItemStat[4];
eng::Sprite* btnPrevItem;
eng::Sprite* btnNextItem;
eng::LabelBMFont* txtInvPage;
eng::Sprite* bagSlotBG[kBagSlots];
eng::Sprite* btnBagSlot[kBagSlots];
eng::Sprite* equipBG[4];
eng::Sprite* btnEquip[4];
eng::Sprite* imgInvCmd;
eng::LabelBMFont* txtSkillName;
eng::LabelBMFont* txtSkillNeed;
eng::LabelBMFont* txtSkillDescription;
eng::Sprite* skillBar[40];
eng::Sprite* btnBuySkill[4];
eng::LabelBMFont* txtUpgradePrice[4];
eng::Sprite* iconSkill[16];
eng::Sprite* imgInvFrank;
eng::Sprite* imgSpecialBG;
eng::Sprite* imgSpecialOffer;
eng::Sprite* shopSlotBG[12];
eng::Sprite* btnShopSlot[12];
eng::Sprite* btnOfferwall;

namespace {
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kCentre(0.5f, 0.5f);
const char* const kFont = "obelix0.fnt";
const char* const kFont1 = "obelix1.fnt";

void buildOverlay() {
    // The background goes in first so that the rest of this layer is drawn over it.
    placeImg(layerInventory, "layoutinvbg.png", 0, 0, kTopLeft, 2.0f);
    btnOKInventory = placeImg(layerInventory, "btnok.png", 890, 610, kTopLeft);
    btnBackInventory = placeImg(layerInventory, "btnback.png", 10, 40, kTopLeft);
    for (int i = 0; i < kInvTabs; ++i)
        btnTab[i] = placeImg(layerInventory, formatText("uiicon%d.png", i + 1), 665 + 105.0f * i, 95, kCentre);
    txtInvCoin = placeText(layerInventory, "00000", kFont, 390, 65, kTopLeft, 0.4f);
    placeImg(layerInventory, "coin.png", 340, 60, kTopLeft);
    placeImg(layerInventory, "loot_heart.png", 240, 60, kTopLeft);
    txtInvContinue = placeText(layerInventory, "0", kFont, 290, 65, kTopLeft, 0.4f);
    imgInvChar = placeImg(layerInventory, "uichar1.png", 60, 110, kTopLeft, 1.33f);
}

void buildHeroPanel() {
    const char* const initial[4] = {"12", "30", "27", "15"};
    // Positions run left to right, then down: statistics 0 and 1 share the upper row, 2 and 3 the
    // lower.
    const float at[4][2] = {{312, 125}, {422, 125}, {312, 175}, {422, 175}};
    for (int s = 0; s < 4; ++s) txtInvStat[s] = placeText(layerInvChar, initial[s], kFont, at[s][0], at[s][1], kTopLeft, 0.4f);
    placeImg(layerInvChar, "uistatbox.png", 235, 110, kTopLeft, 2.0f);
    invBarHP[0] = placeImg(layerInvChar, "uihpbar.png", 236, 230, kTopLeft, 2.0f);
    invBarXP[0] = placeImg(layerInvChar, "uixpbar1.png", 236, 270, kTopLeft, 2.0f);
    invBarXP[1] = placeImg(layerInvChar, "uixpbar2.png", 236, 270, kTopLeft, 2.0f);
    txtInvHP = placeText(layerInvChar, "HP. 0", kFont, 245, 234, kTopLeft, 0.4f);
    txtInvLv = placeText(layerInvChar, "LV. 0", kFont, 245, 274, kTopLeft, 0.4f);
}

void buildItemPanel() {
    placeImg(layerInvItem, "uiinfobox.png", 55, 530, kTopLeft, 2.0f);
    imgInfoHead = placeImg(layerInvItem, "uiinfohead1.png", 40, 515, kTopLeft, 2.0f);
    imgElement = placeImg(layerInvItem, "uielement1.png", 70, 540, kCentre, 0.7f);
    iconCoinPrice = placeImg(layerInvItem, "coin.png", 415, 525, kTopLeft, 0.7f);
    txtItemName = placeText(layerInvItem, "no item", kFont, 92, 525, kTopLeft, 0.4f);
    txtItemPrice = placeText(layerInvItem, "5000", kFont, 450, 530, kTopLeft, 0.3f);
    btnSell = placeImg(layerInvItem, "btnsell.png", 345, 570, kTopLeft);
    btnBuyItem = placeImg(layerInvItem, "btnbuyitem.png", 350, 598, kTopLeft, 0.93f);
    // Icon, arrow and number of statistic s share a column 70 wide, so the step must stay equal in
    // both loops. For s = 3 they start at 375, 365 and 382. Their separate layer lets them be
    // hidden without the rest of the item panel.
    for (int s = 0; s < 4; ++s)
        iconStat[s] = placeImg(layerInvItemStats, formatText("uistaticon%d.png", s + 1), 165 + 70.0f * s, 570, kTopLeft);
    for (int s = 0; s < 4; ++s) {
        iconStatArrow[s] = placeImg(layerInvItemStats, "uiinfoarrow1.png", 155 + 70.0f * s, 610, kTopLeft, 1.5f);
        txtItemStat[s] = placeText(layerInvItemStats, "1", kFont, 172 + 70.0f * s, 622, kTopLeft, 0.4f);
    }
}

void buildBagPage() {
    btnPrevItem = placeImg(layerInvBag, "btnprevious.png", 580, 585, kTopLeft);
    btnNextItem = placeImg(layerInvBag, "btnnext.png", 755, 585, kTopLeft);
    txtInvPage = placeText(layerInvBag, "1", kFont, 685, 600, kTopLeft, 0.6f);
    for (int i = 0; i < kBagSlots; ++i) {
        // The division is done on integers to give whole rows. Slot 6 is column 2, row 1: its
        // background has its corner at 820, 293 and its item is centred at 875, 353.
        float col = float(i % 4), row = float(i / 4);
        bagSlotBG[i] = placeImg(layerInvBag, "uislot1.png", 580 + 120 * col, 160 + 133 * row, kTopLeft, 2.0f);
        // Centred, unlike the background, so item pictures of different sizes keep to the middle
        // of the slot. The picture named here just fills the sprite until another is set.
        btnBagSlot[i] = placeImg(layerInvBag, "item_weapon_6_0.png", 635 + 120 * col, 220 + 133 * row, kCentre, 2.0f);
    }
    // The icon numbers are not consecutive, so they are listed instead of being worked out from s.
    const int captionIcon[4] = {1, 2, 5, 6};
    for (int s = 0; s < 4; ++s)
        placeImg(layerInvBag, formatText("uistaticon%d.png", captionIcon[s]), 85 + 120.0f * s, 465, kTopLeft);
    for (int s = 0; s < 4; ++s) {
        // Slot s and its item are 120 apart from the next pair; the caption icons above use the
        // same step, which keeps each one under its slot.
        equipBG[s] = placeImg(layerInvBag, "uislot1.png", 50 + 120.0f * s, 340, kTopLeft, 2.0f);
        btnEquip[s] = placeImg(layerInvBag, "item_weapon_0_icon.png", 107 + 120.0f * s, 397, kCentre, 2.0f);
    }
}

void buildSkillsPage() {
    placeImg(layerInvSkills, "uiinfobox.png", 580, 455, kTopLeft, 2.0f);
    imgInvCmd = placeImg(layerInvSkills, "uicmd1.png", 810, 565, kCentre, 1.33f);
    // Raised so that the command picture stays above the info box and whatever is added to this
    // layer later at the default order.
    setZ(imgInvCmd, 20);
    txtSkillName = placeText(layerInvSkills, "FLURRY", kFont, 595, 467, kTopLeft, 0.4f);
    // Anchored at its right edge, so a longer text grows to the left and keeps its end at 1035.
    txtSkillNeed = placeText(layerInvSkills, "need Lv.4", kFont, 1035, 468, eng::Vec2(1, 1), 0.3f);
    txtSkillDescription = placeText(layerInvSkills, "Combo attack (A+B) perform \na series of finishing strikes", kFont1,
                                    595, 505, kTopLeft, 0.4f);
    placeText(layerInvSkills, "BUY", kFont1, 985, 135, kTopLeft, 0.36f);
    // Each row owns ten neighbouring cells of skillBar, row r starting at 10 x r: row 2, cell 3 is
    // entry 23, at 725, 305. Code that fills a bar has to use the same numbering, and four rows
    // use up all 40 entries.
    for (int r = 0; r < 4; ++r) {
        placeImg(layerInvSkills, formatText("uistaticon%d.png", r + 1), 585, 170 + 75.0f * r, kTopLeft);
        for (int j = 0; j < 10; ++j)
            skillBar[10 * r + j] = placeImg(layerInvSkills, "uistatbar2.png", 635 + 30.0f * j, 155 + 75.0f * r, kTopLeft, 2.0f);
        btnBuySkill[r] = placeImg(layerInvSkills, "btnbuybg.png", 950, 160 + 75.0f * r, kTopLeft, 2.0f);
        // The anchor at half width keeps a price centred on its button however many digits it has.
        txtUpgradePrice[r] = placeText(layerInvSkills, "500", kFont, 1008, 173 + 75.0f * r, eng::Vec2(0.5f, 1), 0.4f);
    }
}

void buildShopPage() {
    placeImg(layerInvShop, "uiarmorytitle.png", 120, 100, kTopLeft);
    placeImg(layerInvShop, "uiarmoryshadow.png", 670, 300, kTopLeft, 2.0f);
    // The negative width scale mirrors the figure. With the anchor at the middle of its bottom
    // edge, it turns in place and stands on the given point.
    imgInvFrank = placeImg(layerInvShop, "bg6frank0.png", 815, 410, eng::Vec2(0.5f, 0), -1.33f, 1.33f);
    imgSpecialBG = placeImg(layerInvShop, "uislot5.png", 760, 445, kTopLeft, 2.0f);
    imgSpecialOffer = placeImg(layerInvShop, "item_weapon_6_0.png", 815, 502, kCentre, 1.8f);
    // Turns about the picture's centre, which is its anchor, so the item stays in the middle of
    // its slot.
    if (imgSpecialOffer) imgSpecialOffer->setRotation(45);
    placeText(layerInvShop, "SPECIAL\nOFFER", kFont1, 763, 564, kTopLeft, 0.36f);
    // kShopSlots must not exceed 12, the size of both arrays. The grid follows the bag's rule with
    // its own origin: slot 6 has its corner at 290, 378 and its item at 347, 433.
    for (int i = 0; i < kShopSlots; ++i) {
        float col = float(i % 4), row = float(i / 4);
        shopSlotBG[i] = placeImg(layerInvShop, "uislot1.png", 50 + 120 * col, 245 + 133 * row, kTopLeft, 2.0f);
        btnShopSlot[i] = placeImg(layerInvShop, "item_weapon_6_0.png", 107 + 120 * col, 300 + 133 * row, kCentre, 2.0f);
    }
}

void buildStoreTab() {
    // Unlike the layers of the other pages, this one is created here, so it has to exist before
    // the two pictures below are placed on it. Order 20 puts it above children of layerInventory
    // that have a lower order.
    layerInvStore = eng::Layer::create();
    if (layerInventory) layerInventory->addChild(layerInvStore, 20);
    // The decoration first, so that it lies under the button wherever the two meet.
    if (eng::Sprite* blossom = placeImg(layerInvStore, "uishopblossom.png", 820, 450, kCentre, 1.5f))
        blossom->setOpacity(200);
    btnOfferwall = placeImg(layerInvStore, "uishopbtn6.png", 600, 130, kTopLeft);
}

// Skill k sits in a four-column grid whose top-left cell stays empty.
void buildSkillIcons() {
    // Counting from 1 is what leaves the first cell free: skill 1 lands at 185, 274, skill 4 opens
    // the second row at 80, 377, and skill 15 ends at 395, 583. Storage is shifted by one, so
    // skill k is entry k - 1 and the sixteenth entry stays null.
    for (int k = 1; k <= 15; ++k)
        iconSkill[k - 1] = placeImg(layerInvSkills, formatText("uichar1skill%d.png", k), 80 + 105.0f * (k % 4),
                                    274 + 103.0f * (k / 4), kTopLeft, 2.0f);
}
}  // namespace

// Call it once, after the layers are made: a second call would place another set of sprites and
// point the globals at that one. The skill icons come after the skills page, which puts them later
// in the same layer.
void buildInventory() {
    buildOverlay();
    buildHeroPanel();
    buildItemPanel();
    buildBagPage();
    buildSkillsPage();
    buildShopPage();
    buildStoreTab();
    buildSkillIcons();
}
