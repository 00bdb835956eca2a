// The inventory overlay's widgets: built once with the scene, driven by the inventory
// code in progress/. A handle is null only when its picture or font is missing.
#pragma once

namespace eng { class Layer; class Sprite; class LabelBMFont; }

constexpr int kBagSlots = 12;
constexpr int kShopSlots = 8;
constexpr int kInvTabs = 4;

// The fourth tab: the offerwall (single play only).
extern eng::Layer* layerInvStore;

extern eng::Sprite* btnOKInventory;
extern eng::Sprite* btnBackInventory;
extern eng::Sprite* btnTab[kInvTabs];
extern eng::LabelBMFont* txtInvCoin;
extern eng::LabelBMFont* txtInvContinue;
extern eng::Sprite* imgInvChar;

// Hero panel.
extern eng::LabelBMFont* txtInvStat[4];
extern eng::Sprite* invBarHP[2];
extern eng::Sprite* invBarXP[2];
extern eng::LabelBMFont* txtInvHP;
extern eng::LabelBMFont* txtInvLv;

// Selected item panel and its stat row.
extern eng::Sprite* imgInfoHead;
extern eng::Sprite* imgElement;
extern eng::Sprite* iconCoinPrice;
extern eng::LabelBMFont* txtItemName;
extern eng::LabelBMFont* txtItemPrice;
extern eng::Sprite* btnSell;
extern eng::Sprite* btnBuyItem;
extern eng::Sprite* iconStat[4];
extern eng::Sprite* iconStatArrow[4];
extern eng::LabelBMFont* txtItemStat[4];

// Bag page.
extern eng::Sprite* btnPrevItem;
extern eng::Sprite* btnNextItem;
extern eng::LabelBMFont* txtInvPage;
extern eng::Sprite* bagSlotBG[kBagSlots];
extern eng::Sprite* btnBagSlot[kBagSlots];
extern eng::Sprite* equipBG[4];
extern eng::Sprite* btnEquip[4];

// Skills page.
extern eng::Sprite* imgInvCmd;
extern eng::LabelBMFont* txtSkillName;        // filled by the skill texts
extern eng::LabelBMFont* txtSkillNeed;
extern eng::LabelBMFont* txtSkillDescription;
extern eng::Sprite* skillBar[40];
extern eng::Sprite* btnBuySkill[4];
extern eng::LabelBMFont* txtUpgradePrice[4];
extern eng::Sprite* iconSkill[16];

// Shop page.
extern eng::Sprite* imgInvFrank;
extern eng::Sprite* imgSpecialBG;
extern eng::Sprite* imgSpecialOffer;
extern eng::Sprite* shopSlotBG[12];
extern eng::Sprite* btnShopSlot[12];

// Fourth tab.
extern eng::Sprite* btnOfferwall;
