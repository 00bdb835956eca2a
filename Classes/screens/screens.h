// Screens outside a stage: per-step handlers and the widgets the frame loop touches.
#pragma once
#include <string>

namespace eng { class Sprite; class LabelBMFont; }

// Frame-loop widgets.
extern eng::Sprite* imgMaskWhiteAll;
extern eng::Sprite* imgBlack[2];
extern eng::Sprite* loadingImg;
extern eng::Sprite* btnRetry;
extern eng::Sprite* btnRetryCancel;
// Title and sign-in page widgets.
extern eng::Sprite* btnOKTitle;
extern eng::LabelBMFont* errorMsgTitle;
extern eng::Sprite* btnOKMsg;
extern eng::LabelBMFont* errorMsg;
extern eng::Sprite* errorMsgBox;
extern eng::Sprite* btnLogin;
extern eng::Sprite* btnLogout;

extern std::string loadingState; // reason tags of the loading overlay
extern std::string msgBoxState;
extern float screenRatio;

// Builds the widgets the frame loop and the sign-in polling use.
void buildFrameWidgets();

void doTitle();
void doGallery();
void doHelp();
void doSettings();
void doCutscene1();
void doCutscene2(int page);
void doEnd();
void doWorldMap();
void doSelect();

// ---- still to come with scene construction (stand-ins in play/play_standins.cpp) ----
extern eng::Sprite* btnMoveBG;
extern eng::Sprite* btnMove;
extern eng::Sprite* btnA;
extern eng::Sprite* btnB;
extern eng::Sprite* btnC;
extern eng::Sprite* btnAB;
extern eng::Sprite* btnChargeA;
extern eng::Sprite* btnChargeB;
extern eng::Sprite* btnChargeC;
extern eng::Sprite* btnPause;
extern eng::Sprite* btnNPCTalk;
extern eng::Sprite* fxBtnPlus;
extern eng::LabelBMFont* txtBossBar;
extern eng::LabelBMFont* txtStageBegin;
extern eng::LabelBMFont* txtStageBegin2;
extern eng::Sprite* imgMaskWhite;
void showMsgBox(const std::string& text);
void showMsgBoxNoBtn(const std::string& text);
