/*
 * Defines the global layer handles, fills them in one pass and fits the whole tree to the window.
 * buildLayerTree has to come first: until it has run the handles are null and scaleRootToWindow
 * returns without doing anything. Screens are laid out in a design space of 1100 x 740, and the
 * scale and offset set on layerRoot carry it to the window.
 */
#include "screens/layers.h"
#include "engine/node.h"
#include "screens/screens.h"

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
// A plain layer: no size of its own, at the parent's origin, visible. The screen
// layers are hidden by the first screen switch.
eng::Layer* plain(eng::Node* parent, int z = 0) {
    eng::Layer* l = eng::Layer::create();
    l->setContentSize(eng::Size(0, 0));
    parent->addChild(l, z);
    return l;
}
}

// Each parent is made before its children, because plain() adds to it at once.
void buildLayerTree(eng::Node* parent) {
    layerRoot = plain(parent);
    layerWorldMap = plain(layerRoot);
    layerWorldMapMain = plain(layerWorldMap, 2);
    layerTitle = plain(layerRoot);
    layerLogin = plain(layerRoot);
    layerLobby = plain(layerRoot);
    layerMapSelect = plain(layerLobby);
    layerKeyboard = plain(layerLobby);
    layerTitleNew = plain(layerRoot);
    layerGameNew = plain(layerRoot);
    layerGallery = plain(layerRoot);
    layerSettings = plain(layerRoot);
    layerHelp = plain(layerRoot);
    layerGalleryContent = plain(layerGallery, 20);
    layerEquip = plain(layerRoot);
    layerShop = plain(layerRoot);
    layerGame = plain(layerRoot);
    layerCutScene = plain(layerRoot);
    layerEnd = plain(layerRoot);
    layerErrorMsg = plain(layerRoot);
    layerSky = plain(layerGame);
    layerBG = plain(layerGame);
    layerMain = plain(layerGame);
    layerFront = plain(layerGame);
    layerGameUI = plain(layerGame);
    layerBetting = plain(layerGame);
    layerReady = plain(layerGame);
    layerRules = plain(layerRoot);
    layerFailed = plain(layerRoot);
    layerSelect = plain(layerRoot);
    layerPause = plain(layerRoot);
    layerMsgBox = plain(layerRoot);
    layerLoading = plain(layerRoot);
    // Bypasses plain() because it needs a colour and a size: black at 128 of 255, about half
    // opaque, and larger than the design.
    layerInvite = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), 2000, 2000);
    layerRoot->addChild(layerInvite, 0);
    // z 20 ranks the inventory over the level-up panel's 10, although that panel is created later.
    layerInventory = plain(layerGame, 20);
    layerInvBag = plain(layerInventory);
    layerInvSkills = plain(layerInventory);
    layerInvShop = plain(layerInventory);
    layerInvChar = plain(layerInventory);
    layerInvItem = plain(layerInventory);
    layerInvItemStats = plain(layerInventory);
    layerLvUp = plain(layerGame, 10);
    // These take their z after the level-up panel is added.
    layerInvBag->setZOrder(20);
    layerInvSkills->setZOrder(20);
    layerInvShop->setZOrder(20);
    layerInvChar->setZOrder(21);
    layerInvItem->setZOrder(21);
    layerInvItemStats->setZOrder(22);
    // These two are ranked inside layerLobby, so 60 and 61 compete with the lobby's own widgets,
    // such as the name label at 50.
    layerMapSelect->setZOrder(60);
    layerKeyboard->setZOrder(61);
}

// About 1.486, just under the 1.5 limit below, so this starting value takes the uncropped path.
float screenRatio = 1100.0f / 740.0f;

void scaleRootToWindow(float w, float h) {
    if (!layerRoot || w <= 0 || h <= 0) return;
    float sx = w / 1100;
    float sy = h / 740;
    float y = 0;
    // A wide screen crops the design: 40 points below and a little above stay outside.
    if (screenRatio > 1.5f) {
        // The test reads screenRatio, not w / h, so that must be current first. For 1280 x 720, sy
        // goes from 0.973 to 1.08 and y is -43.2; about 667 of the 740 design points stay visible.
        sy = float(double(sy) * 1.11);
        y = sy * -40;
    }
    layerRoot->setScaleX(sx);
    layerRoot->setScaleY(sy);
    layerRoot->setPosition(0, y);
    fitWorldMapToWindow(sy);
}
