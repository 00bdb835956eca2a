// The layer tree under layerRoot, built once with the scene and kept for the run.
#pragma once

namespace eng { class Layer; class LayerColor; class Node; }

// Null until buildLayerTree has run, so code that can be reached earlier has to test the handle
// first.
extern eng::Layer* layerRoot;
extern eng::Layer* layerWorldMap;
extern eng::Layer* layerWorldMapMain;
extern eng::Layer* layerTitle;
extern eng::Layer* layerLogin;
extern eng::Layer* layerLobby;
// This layer and layerKeyboard are children of layerLobby, not of the root, and so go wherever the
// lobby goes.
extern eng::Layer* layerMapSelect;
extern eng::Layer* layerKeyboard;
extern eng::Layer* layerTitleNew;
extern eng::Layer* layerGameNew;
extern eng::Layer* layerGallery;
extern eng::Layer* layerSettings;
extern eng::Layer* layerHelp;
extern eng::Layer* layerGalleryContent;
extern eng::Layer* layerEquip;
extern eng::Layer* layerShop;
extern eng::Layer* layerGame;
extern eng::Layer* layerCutScene;
extern eng::Layer* layerEnd;
extern eng::Layer* layerErrorMsg;
// From here to layerReady the layers hang under layerGame.
extern eng::Layer* layerSky;
extern eng::Layer* layerBG;
extern eng::Layer* layerMain;
extern eng::Layer* layerFront;
extern eng::Layer* layerGameUI;
extern eng::Layer* layerBetting;
extern eng::Layer* layerReady;
extern eng::Layer* layerRules;
extern eng::Layer* layerFailed;
extern eng::Layer* layerSelect;
extern eng::Layer* layerPause;
extern eng::Layer* layerMsgBox;
extern eng::Layer* layerLoading;
// The one layer here with a colour and size of its own.
extern eng::LayerColor* layerInvite;
// Also under layerGame; the layerInv* pages and panels are its children, while layerLvUp is its
// sibling.
extern eng::Layer* layerInventory;
extern eng::Layer* layerInvBag;
extern eng::Layer* layerInvSkills;
extern eng::Layer* layerInvShop;
extern eng::Layer* layerInvChar;
extern eng::Layer* layerInvItem;
extern eng::Layer* layerInvItemStats;
extern eng::Layer* layerLvUp;

// Creates every layer in its order under parent (the scene layer).
void buildLayerTree(eng::Node* parent);
