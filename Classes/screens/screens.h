// Screens and scene construction: the widgets of every screen, the shared overlays
// (message box, loading overlay, talk bubble) and the per-step handlers of the screens
// outside a stage. Widgets are made once with the scene; a handle is null only when its
// picture or font is missing, so code that touches a handle tests it.
#pragma once
#include "engine/types.h"
#include <string>

namespace eng { class Node; class Sprite; class LabelBMFont; class String; }

// ---- widget makers: the media helpers, then the anchor and scale of a widget table ----
eng::Sprite* placeImg(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor,
                      float scaleX, float scaleY);
inline eng::Sprite* placeImg(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor,
                             float scale = 1) {
    return placeImg(layer, image, x, y, anchor, scale, scale);
}
eng::LabelBMFont* placeText(eng::Node* layer, const std::string& text, const std::string& font, float x, float y,
                            eng::Vec2 anchor, float scaleX, float scaleY);
inline eng::LabelBMFont* placeText(eng::Node* layer, const std::string& text, const std::string& font, float x,
                                   float y, eng::Vec2 anchor, float scale) {
    return placeText(layer, text, font, x, y, anchor, scale, scale);
}
// Null-safe setters for handles that may be empty.
void setShown(eng::Node* node, bool shown);
void setZ(eng::Node* node, int z);

// ---- shared values set by scene construction ----
extern float screenRatio; // window width / window height
extern eng::Sprite* btnInvite;

// Scales layerRoot so that the 1100 x 740 design fills a w x h window.
void scaleRootToWindow(float w, float h);

// ---- builders, in the order scene construction runs them ----
void buildTitle();              // title screen
void buildHelpSettings();       // help and settings
void buildGallery();
void buildCutscenePages();      // paged cutscenes and endings
void buildBettingPanel();       // boss-versus-boss betting and the fighter coins
void buildStageClearLabel();
void buildReplaceDataBox();     // hidden box over the title
void buildLoginPage();          // sign-in page and its error box
void buildControls();           // on-screen controls
void buildLvUpMarkers();        // hint markers on newly unlocked buttons
void buildTalkPrompt();
void buildBossBar();            // boss bar and running banner
void buildTalkBubble();
void buildMasksAndPanels();     // masks, stage title, continue panel, level and XP, fighter bars
void buildWorldMap();
// Keeps the world map's print readable in a window scaled by rootScaleY from the design.
void fitWorldMapToWindow(float rootScaleY);
void buildSelect();             // hero select
void buildInventory();
void buildMsgBox();
void buildLvUpIcons();
void buildLobby();              // room screen, name keyboard, lobby, co-op stage select
void buildLoadingOverlay();

// ---- stage names and descriptions, indexed by stage id ----
constexpr int kStageTextCount = 111;
// Null for an entry never filled; a filled entry may hold the empty text.
extern eng::String* mapName[kStageTextCount];
extern eng::String* mapNameShort[kStageTextCount];
extern eng::String* mapDescription[kStageTextCount];
extern eng::String* mapDescriptionShort[kStageTextCount];
void buildStageTexts();
// The entry of id, or null when it is unfilled or id lies outside the table.
const eng::String* stageText(eng::String* const table[], int id);

// ---- message box ----
extern eng::Sprite* msgBoxMask;
extern eng::Sprite* msgBoxImg;
extern eng::Sprite* btnMsgBox;
extern eng::Sprite* btnMsgBoxCancel;
extern eng::LabelBMFont* txtMsgBox;
extern std::string msgBoxState; // the question the open box asks; "" for none
extern eng::Sprite* errorMsgBoxRBD;
extern eng::Sprite* btnOKMsgRBD;
extern eng::Sprite* btnCancelRBD;
extern eng::LabelBMFont* errorMsgRBD;
void showMsgBox(const std::string& text);
void showMsgBoxNoBtn(const std::string& text);
void showMsgBoxYesNo(const std::string& text);
void showMsgBoxImg(const std::string& text);

// ---- loading overlay ----
extern eng::Sprite* loadingImg;
extern eng::Sprite* btnRetry;
extern eng::Sprite* btnRetryCancel;
extern eng::LabelBMFont* loadingTxt;
extern eng::LabelBMFont* retryTxt;
extern std::string loadingState; // the pending reason tags, in the order added
void showLoading(std::string tag);
void hideLoading(std::string tag);

// ---- on-screen controls ----
extern eng::Sprite* btnPause;
extern eng::Sprite* btnMoveBG;
extern eng::Sprite* btnMove;
extern eng::Sprite* btnC;
extern eng::Sprite* btnA;
extern eng::Sprite* btnB;
extern eng::Sprite* btnAB;
extern eng::Sprite* btnChargeC;
extern eng::Sprite* btnChargeA;
extern eng::Sprite* btnChargeB;
// Places the controls, the level-up markers and the settings preview from
// btnScale, btnScaleX and screenRatio.
void updateBtnScale();

// ---- in-stage HUD ----
extern eng::LabelBMFont* txtGuess;
extern eng::LabelBMFont* txtBettingStart;
extern eng::Sprite* btnBet[2];
extern eng::Sprite* bettingCoin[20];
extern eng::LabelBMFont* txtBettingName[2];
extern eng::LabelBMFont* txtOdds[2];
extern eng::LabelBMFont* txtBetResult;
extern eng::Sprite* imgBetResult;
extern eng::LabelBMFont* txtGameCoin;
extern eng::LabelBMFont* txtStageClear;
extern eng::Sprite* fxBtnB;
extern eng::Sprite* fxBtnC;
extern eng::Sprite* fxBtnAB;
extern eng::Sprite* fxBtnPlus;
extern eng::Sprite* imgBossBar[2];
extern eng::LabelBMFont* txtRunningMsg;
extern eng::LabelBMFont* txtBossBar;
extern eng::Sprite* imgMaskWhite;
extern eng::Sprite* imgMaskWhiteAll;
extern eng::LabelBMFont* txtStageBegin;
extern eng::LabelBMFont* txtStageBegin2;
extern eng::Sprite* imgContinue;
extern eng::Sprite* btnContinue;
extern eng::Sprite* btnVideoAd;
extern eng::Sprite* btnNoContinue;
extern eng::LabelBMFont* txtContinue;
extern eng::LabelBMFont* txtLv;
extern eng::Sprite* imgBarXP[2];
extern eng::Sprite* fighterBar[4];
extern eng::LabelBMFont* txtFighterBar[2];
extern eng::Sprite* imgBlack[2];
extern eng::Sprite* imgLvUp1;
extern eng::Sprite* imgLvUp2;
extern eng::LabelBMFont* txtLvUp;

// ---- talk bubble ----
extern eng::Sprite* btnNPCTalk;
extern eng::Sprite* imgTalkBG;
extern eng::Sprite* btnTalk[2];
extern eng::LabelBMFont* txtTalk[2];
void showTalk(const std::string& first, const std::string& second);
void hideTalk();

// ---- widgets of screens built by their own builders ----
// Title and sign-in.
extern eng::Sprite* btnOKTitle;
extern eng::LabelBMFont* errorMsgTitle;
extern eng::Sprite* btnOKMsg;
extern eng::LabelBMFont* errorMsg;
extern eng::Sprite* errorMsgBox;
extern eng::Sprite* btnLogin;
extern eng::Sprite* btnLogout;
// Settings preview of the controls.
extern eng::Sprite* btnSwap;
extern eng::Sprite* btnASettings;
extern eng::Sprite* btnBSettings;

// ---- what the screens share with the world core, the stage camera and sign-in ----
extern int currentStageID;  // stage to build, or the world-map area under the hero
extern float cameraWidth, cameraHeight;
extern int borderLeft, borderRight, borderBottom, borderTop;
extern int loginPage;       // sign-in form page: 0 sign-up, 1 e-mail login, 2 reset

// ---- progress of the current hero on the current difficulty ----
// Stored values are outside input: both come clamped to their tables.
int curDifficulty(); // 1..3
int curHeroID();     // 1..7
// The hero's slot in mapPlayerX / mapPlayerY.
int heroMapSlot();
// Byte of isUnlocked for the current difficulty and hero; stage 0..110.
unsigned char& unlockByte(int stage);
bool isStageCleared(int stage);

// ---- title ----
extern eng::Sprite* imgTitle;
extern eng::Sprite* btnSettings;
extern eng::Sprite* btnHelp;
extern eng::Sprite* btnGallery;
extern eng::Sprite* btnStart;
extern eng::Sprite* btnOnline;
extern eng::Sprite* imgTitleCredit;
extern eng::LabelBMFont* uuid;
extern eng::Sprite* btnDiff[4];
void doHackFix();

// ---- hero select ----
extern int selectCharID; // highlighted entry 1..8; 8 is hero 1 in skin 1
extern int mySkinID;
extern eng::Sprite* btnBackSelect;
extern eng::Sprite* btnHelpSelect;
extern eng::Sprite* btnBuySelect;
extern eng::Sprite* btnStartSelect;
extern eng::Sprite* imgCharSelect;
extern eng::Sprite* imgCoinSelect;
extern eng::LabelBMFont* txtCoinSelect;
extern eng::LabelBMFont* txtCostSelect;
extern eng::Sprite* imgHelpChar;
extern eng::Sprite* btnCharSelect[9];

// ---- world map ----
class Obj;
extern float mapDotX, mapDotY;
extern float mapAnchorX, mapAnchorY;
extern int unlockedStageID;
extern int gateY;
extern float worldMapX, worldMapY;
extern Obj* objMapBoat;
extern eng::Sprite* btnBackWorldmap;
extern eng::Sprite* btnStartWorldMap;
extern eng::Sprite* imgWorldMapDescription;
extern eng::Sprite* imgWorldMapThumb;
extern eng::Sprite* imgMapBoom;
extern eng::LabelBMFont* txtMapTitle;
extern eng::LabelBMFont* txtMapDescription;
extern eng::Sprite* btnBVB;
extern eng::Sprite* btnEnd;
extern eng::Sprite* imgTick[kStageTextCount];
extern eng::Sprite* imgGate[kStageTextCount];
extern eng::Sprite* imgMapShadow;
extern eng::Sprite* imgMapPlayer;
extern eng::Sprite* imgMapDot;
// The walkable map of this visit: grid, stage-15 rule, marks, gates and progress paints.
void setupWorldMapGrid();
// The marks and the gates, in their place among the world-map widgets.
void buildMapTicks();
void buildMapGates();
void doMapBoat();

// ---- settings and help ----
extern eng::Sprite* btnBackHelp;
extern eng::Sprite* btnBackSettings;
extern eng::Sprite* btnMoreGamesSettings;
extern eng::Sprite* btnBrenlow;
extern eng::Sprite* btnSlider;
extern eng::Sprite* btnSize;
extern eng::Sprite* btnBGM;
extern eng::Sprite* btnSFX;
extern bool isDragSense;

// ---- intro cutscene ----
extern int startCutsceneFrame;
extern eng::Sprite* imgScene1book;
extern eng::Sprite* imgScene1btnStart;
extern eng::Sprite* imgScene1bg[2];
extern eng::Sprite* imgScene1front[3];
extern eng::Sprite* imgScene1hero;
extern eng::Sprite* imgScene1band;
extern eng::LabelBMFont* txtScene1;
extern eng::Sprite* imgScene1crusaders;
extern eng::Sprite* imgScene1talisman;
extern eng::Sprite* imgScene1door;
extern eng::Sprite* imgScene1enemies1;
extern eng::Sprite* imgScene1enemies2;
extern eng::Sprite* imgScene1btnSkip;
extern eng::Sprite* imgScene1star;

// ---- paged cutscenes and endings ----
extern eng::Sprite* imgEnd;
extern eng::Sprite* btnBackEnd;
extern eng::Sprite* btnEndPrev;
extern eng::Sprite* btnEndNext;

// ---- gallery ----
extern eng::Sprite* btnBackGallery;
extern float pageX, pageOffsetX, pageVelX;

// ---- per-step handlers ----
void doTitle();
void doGallery();
void doHelp();
void doSettings();
void doCutscene1();
void doCutscene2(int page);
void doEnd();
void doWorldMap();
void doSelect();
