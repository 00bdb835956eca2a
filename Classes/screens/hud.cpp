// In-stage HUD widgets besides the controls: betting panel, stage-clear label,
// level-up markers and icons, boss bar and banner, masks, stage title, continue
// panel, level and XP, fighter bars and the super-move overlays.
#include "screens/screens.h"
#include "engine/sprite.h"
#include "screens/layers.h"

eng::LabelBMFont* txtGuess;
eng::LabelBMFont* txtBettingStart;
eng::Sprite* btnBet[2];
eng::Sprite* bettingCoin[20];
eng::LabelBMFont* txtBettingName[2];
eng::LabelBMFont* txtOdds[2];
eng::LabelBMFont* txtBetResult;
eng::Sprite* imgBetResult;
eng::LabelBMFont* txtGameCoin;
eng::LabelBMFont* txtStageClear;
eng::Sprite* fxBtnB;
eng::Sprite* fxBtnC;
eng::Sprite* fxBtnAB;
eng::Sprite* fxBtnPlus;
eng::Sprite* imgBossBar[2];
eng::LabelBMFont* txtRunningMsg;
eng::LabelBMFont* txtBossBar;
eng::Sprite* imgMaskWhite;
eng::Sprite* imgMaskWhiteAll;
eng::LabelBMFont* txtStageBegin;
eng::LabelBMFont* txtStageBegin2;
eng::Sprite* imgContinue;
eng::Sprite* btnContinue;
eng::Sprite* btnVideoAd;
eng::Sprite* btnNoContinue;
eng::LabelBMFont* txtContinue;
eng::LabelBMFont* txtLv;
eng::Sprite* imgBarXP[2];
eng::Sprite* fighterBar[4];
eng::LabelBMFont* txtFighterBar[2];
eng::Sprite* imgBlack[2];
eng::Sprite* imgLvUp1;
eng::Sprite* imgLvUp2;
eng::LabelBMFont* txtLvUp;

namespace {
const eng::Vec2 kCentre(0.5f, 0.5f), kTopLeft(0, 1), kBottomLeft(0, 0);
}

void buildBettingPanel() {
    txtGuess = placeText(layerBetting, "GUESS THE WINNER", "obelix0.fnt", 550, 90, kCentre, 0.6f);
    txtBettingStart = placeText(layerBetting, "05", "obelix0.fnt", 800, 55, kTopLeft, 1.0f);
    btnBet[0] = placeImg(layerBetting, "btnbet1.png", 120, 140, kTopLeft, 2.0f);
    btnBet[1] = placeImg(layerBetting, "btnbet2.png", 620, 140, kTopLeft, 2.0f);
    // Left coin i, then right coin i: the stacks meet in the middle.
    for (int i = 0; i < 10; ++i) {
        for (int side = 0; side < 2; ++side) {
            float x = side == 0 ? float(230 + 35 * i) : float(870 - 35 * i);
            eng::Sprite* coin = placeImg(layerBetting, "coin500.png", x, 260, kTopLeft, 0.8f);
            if (coin) coin->setAnchorPoint(kCentre);
            bettingCoin[side * 10 + i] = coin;
        }
    }
    // The arena's stage build writes the drawn fighters' names.
    txtBettingName[0] = placeText(layerBetting, "FIGHTER 1", "obelix0.fnt", 300, 160, eng::Vec2(0.5f, 1), 0.45f);
    txtBettingName[1] = placeText(layerBetting, "FIGHTER 2", "obelix0.fnt", 800, 160, eng::Vec2(0.5f, 1), 0.45f);
    txtOdds[0] = placeText(layerBetting, "x0.5", "miniwaku0.fnt", 125, 180, kTopLeft, 0.33f, 0.4f);
    txtOdds[1] = placeText(layerBetting, "x0.5", "miniwaku0.fnt", 975, 180, eng::Vec2(1, 1), 0.33f, 0.4f);
    txtBetResult = placeText(layerGameUI, "win 1500 gold!", "miniwaku1.fnt", 550, 430, kCentre, 0.7f);
    imgBetResult = placeImg(layerGameUI, "coin.png", 550, 500, kCentre, 1.6f);
    placeImg(layerBetting, "coin.png", 10, 640, kTopLeft, 1.1f);
    txtGameCoin = placeText(layerBetting, "0000", "obelix0.fnt", 65, 650, kTopLeft, 0.5f);
}

void buildStageClearLabel() {
    txtStageClear = placeText(layerGameUI, "STAGE CLEAR!", "obelix0.fnt", 550, 370, kCentre, 1.45f);
}

// Placed and sized by updateBtnScale.
void buildLvUpMarkers() {
    fxBtnB = placeImg(layerLvUp, "fxbtn1.png", 0, 0, kCentre);
    fxBtnC = placeImg(layerLvUp, "fxbtn1.png", 0, 0, kCentre);
    fxBtnAB = placeImg(layerLvUp, "fxbtn2.png", 0, 0, kCentre);
    fxBtnPlus = placeImg(layerGameUI, "fxbtn3.png", 0, 0, kCentre);
}

void buildBossBar() {
    imgBossBar[0] = placeImg(layerGameUI, "uibossbar1.png", 300, 40, kTopLeft, 2.0f);
    imgBossBar[1] = placeImg(layerGameUI, "uibossbar2.png", 304, 44, kTopLeft, 2.0f);
    txtRunningMsg = placeText(layerGameUI, "RUNNING MSG", "miniwaku0.fnt", 340, 51, kTopLeft, 0.4f);
    txtBossBar = placeText(layerGameUI, "BOSSNAME", "miniwaku0.fnt", 340, 51, kTopLeft, 0.4f);
    // A shown frame means a boss fight is on.
    setShown(imgBossBar[0], false);
    setShown(imgBossBar[1], false);
    setShown(txtBossBar, false);
}

void buildMasksAndPanels() {
    imgMaskWhite = placeImg(layerGame, "maskwhite.png", 0, 170, kBottomLeft, 5.0f, 1.1f);
    setZ(imgMaskWhite, 60);
    imgMaskWhiteAll = placeImg(layerRoot, "maskwhite.png", 0, 0, kTopLeft, 5.0f);
    setZ(imgMaskWhiteAll, 50);
    // The message box stays above the white fade.
    if (layerRoot && layerMsgBox) layerRoot->reorderChild(layerMsgBox, 51);

    txtStageBegin = placeText(layerGame, "STAGE NAME", "obelix0.fnt", 550, 110, eng::Vec2(0.5f, 0.1f), 1.0f);
    setZ(txtStageBegin, 61);
    txtStageBegin2 = placeText(layerGame, "STAGE DESCRIPTION", "obelix1.fnt", 550, 135, eng::Vec2(0.5f, 0.9f), 0.4f);
    setZ(txtStageBegin2, 61);
    imgContinue = placeImg(layerGame, "char1cry0.png", 550, 570, kCentre, 1.7f);
    setZ(imgContinue, 20);
    btnContinue = placeImg(layerGame, "btncontinue.png", 550, 230, kCentre);
    setZ(btnContinue, 20);
    btnVideoAd = placeImg(layerGame, "btnearncontinue.png", 550, 100, kCentre);
    setZ(btnVideoAd, 20);
    btnNoContinue = placeImg(layerGame, "btnnothanks.png", 550, 360, kCentre);
    setZ(btnNoContinue, 21);
    txtContinue = placeText(layerGame, "CONTINUE x 0", "miniwaku1.fnt", 570, 230, kCentre, 0.8f);
    setZ(txtContinue, 20);

    txtLv = placeText(layerGameUI, "Lv.1", "miniwaku0.fnt", 17, 128, kTopLeft, 0.3f);
    imgBarXP[0] = placeImg(layerGameUI, "uixpbar3.png", 15, 160, kTopLeft);
    imgBarXP[1] = placeImg(layerGameUI, "uixpbar4.png", 18, 163, kTopLeft);

    // The left fighter's bars are mirrored and grow leftward.
    for (int i = 0; i < 2; ++i) {
        float d = i == 0 ? -1.0f : 1.0f;
        fighterBar[2 * i] = placeImg(layerGameUI, "uibossbar1.png", float(int(550 + 50 * d)), 50, kTopLeft, 1.6f * d, 2.0f);
        fighterBar[2 * i + 1] = placeImg(layerGameUI, "uibossbar2.png", float(int(550 + 54 * d)), 54, kTopLeft, 1.6f * d, 2.0f);
        txtFighterBar[i] = placeText(layerGameUI, "BOSSNAME", "obelix0.fnt", float(int(550 + 410 * d)), 61,
                                     eng::Vec2(0.5f * d + 0.5f, 1), 0.32f, 0.35f);
    }

    // Parked off-screen until a super move; the stage reset gives them their opacities,
    // which start at the reset's values so a freeze before the first stage looks the same.
    for (int i = 0; i < 2; ++i) {
        imgBlack[i] = placeImg(layerMain, "fxcrit5.png", -1000, 0, kCentre);
        setZ(imgBlack[i], 18 + i);
    }
    if (imgBlack[0]) imgBlack[0]->setOpacity(0);
    if (imgBlack[1]) imgBlack[1]->setOpacity(200);
}

// Placeholders: the level-up overlay sets both icons before it shows them.
void buildLvUpIcons() {
    imgLvUp1 = placeImg(layerLvUp, "uichar1skill1.png", 490, 160, kCentre, 2.0f);
    imgLvUp2 = placeImg(layerLvUp, "uistaticon1skill.png", 610, 160, kCentre, 2.0f);
    txtLvUp = placeText(layerLvUp, "no skill", "obelix0.fnt", 550, 240, kCentre, 0.6f);
}
