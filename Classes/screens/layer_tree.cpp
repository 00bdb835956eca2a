#include "screens/layers.h"
#include "engine/node.h"
#include <climits>

eng::Layer* layerRoot;
eng::Layer* layerWorldMap;
eng::Layer* layerWorldMapMain;
eng::Layer* layerTitle;
eng::Layer* layerLogin;
eng::Layer* layerLobby;
eng::Layer* layerMapSelect;
eng::Layer* layerKeyboard;
eng::Layer* layerTitleNew;
eng::Layer* layerGameNew;
eng::Layer* layerGallery;
eng::Layer* layerSettings;
eng::Layer* layerHelp;
eng::Layer* layerGalleryContent;
eng::Layer* layerEquip;
eng::Layer* layerShop;
eng::Layer* layerGame;
eng::Layer* layerCutScene;
eng::Layer* layerEnd;
eng::Layer* layerErrorMsg;
eng::Layer* layerSky;
eng::Layer* layerBG;
eng::Layer* layerMain;
eng::Layer* layerFront;
eng::Layer* layerGameUI;
eng::Layer* layerBetting;
eng::Layer* layerReady;
eng::Layer* layerRules;
eng::Layer* layerFailed;
eng::Layer* layerSelect;
eng::Layer* layerPause;
eng::Layer* layerMsgBox;
eng::Layer* layerLoading;
eng::LayerColor* layerInvite;
eng::Layer* layerInventory;
eng::Layer* layerInvBag;
eng::Layer* layerInvSkills;
eng::Layer* layerInvShop;
eng::Layer* layerInvChar;
eng::Layer* layerInvItem;
eng::Layer* layerInvItemStats;
eng::Layer* layerLvUp;

namespace {
// A plain layer: no size of its own, at the parent's origin, visible.
eng::Layer* plain(eng::Node* parent, bool visible, int z = 0) {
    eng::Layer* l = eng::Layer::create();
    l->setContentSize(eng::Size(0, 0));
    l->setVisible(visible);
    parent->addChild(l, z);
    return l;
}
}

void buildLayerTree(eng::Node* parent) {
    layerRoot = plain(parent, true);
    layerWorldMap = plain(layerRoot, false);
    layerWorldMapMain = plain(layerWorldMap, true, 2);
    layerTitle = plain(layerRoot, true);
    layerLogin = plain(layerRoot, false);
    layerLobby = plain(layerRoot, false);
    layerMapSelect = plain(layerLobby, false);
    layerKeyboard = plain(layerLobby, true);
    layerTitleNew = plain(layerRoot, false);
    layerGameNew = plain(layerRoot, false);
    layerGallery = plain(layerRoot, false);
    layerSettings = plain(layerRoot, false);
    layerHelp = plain(layerRoot, false);
    layerGalleryContent = plain(layerGallery, true, 20);
    layerEquip = plain(layerRoot, false);
    layerShop = plain(layerRoot, false);
    layerGame = plain(layerRoot, false);
    layerCutScene = plain(layerRoot, false);
    layerEnd = plain(layerRoot, false);
    layerErrorMsg = plain(layerRoot, false);
    layerSky = plain(layerGame, true);
    layerBG = plain(layerGame, true);
    layerMain = plain(layerGame, true);
    layerFront = plain(layerGame, true);
    layerGameUI = plain(layerGame, true);
    layerBetting = plain(layerGame, true);
    layerReady = plain(layerGame, false);
    layerRules = plain(layerRoot, false);
    layerFailed = plain(layerRoot, false);
    layerSelect = plain(layerRoot, false);
    layerPause = plain(layerRoot, false);
    layerMsgBox = plain(layerRoot, false);
    layerMsgBox->setZOrder(51);
    layerLoading = plain(layerRoot, false);
    layerLoading->setZOrder(INT_MAX);
    layerInvite = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), 2000, 2000);
    layerInvite->setVisible(false);
    layerRoot->addChild(layerInvite, 0);
    layerInventory = plain(layerGame, false, 20);
    layerInvBag = plain(layerInventory, true);
    layerInvSkills = plain(layerInventory, true);
    layerInvShop = plain(layerInventory, true);
    layerInvChar = plain(layerInventory, true);
    layerInvItem = plain(layerInventory, true);
    layerInvItemStats = plain(layerInventory, true);
    layerLvUp = plain(layerGame, true, 10);
    // These take their z after the level-up panel is added.
    layerInvBag->setZOrder(20);
    layerInvSkills->setZOrder(20);
    layerInvShop->setZOrder(20);
    layerInvChar->setZOrder(21);
    layerInvItem->setZOrder(21);
    layerInvItemStats->setZOrder(22);
    layerMapSelect->setZOrder(60);
    layerKeyboard->setZOrder(61);
}
