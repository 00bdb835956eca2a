/*
 * Creates the widgets that lie outside any one screen, such as the white and black overlays, the
 * loading picture with its retry buttons and the title's message and login buttons, and holds them
 * in globals for other code to show or hide. The layers must exist before buildFrameWidgets runs.
 */
#include "screens/screens.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "screens/layers.h"

eng::Sprite* imgMaskWhiteAll;
eng::Sprite* imgBlack[2];
eng::Sprite* loadingImg;
eng::Sprite* btnRetry;
eng::Sprite* btnRetryCancel;
eng::Sprite* btnOKTitle;
eng::LabelBMFont* errorMsgTitle;
eng::Sprite* btnOKMsg;
eng::LabelBMFont* errorMsg;
eng::Sprite* errorMsgBox;
eng::Sprite* btnLogin;
eng::Sprite* btnLogout;
std::string loadingState;
std::string msgBoxState;
// About 1.486, above the 1.4 limit in updateBtnScale, so the wide layout applies unless this is
// changed.
float screenRatio = 1100.0f / 740.0f;

void buildFrameWidgets() {
    const eng::Vec2 centre(0.5f, 0.5f);
    imgMaskWhiteAll = loadImg(layerRoot, "maskwhite.png", 550, 370, centre);
    if (imgMaskWhiteAll) {
        imgMaskWhiteAll->setScale(20);
        // Fully transparent at first, though large and high in the order, so it covers nothing
        // until its opacity is raised.
        imgMaskWhiteAll->setOpacity(0);
        layerRoot->reorderChild(imgMaskWhiteAll, 50);
    }
    for (int i = 0; i < 2; ++i) {
        imgBlack[i] = loadImg(layerMain, "fxcrit5.png", -1000, 740, centre);
        if (imgBlack[i]) {
            imgBlack[i]->setPosition(-1000, 0);
            imgBlack[i]->setOpacity(0);
            // Orders 18 and 19 keep the second picture above the first.
            layerMain->reorderChild(imgBlack[i], 18 + i);
        }
    }
    if (imgBlack[0]) imgBlack[0]->setScale(2);
    loadingImg = loadImg(layerLoading, "char1walk0.png", 550, 370, centre);
    btnRetry = loadImg(layerLoading, "btnretry.png", 450, 500, centre);
    btnRetryCancel = loadImg(layerLoading, "btncancel.png", 650, 500, centre);
    if (btnRetry) btnRetry->setVisible(false);
    if (btnRetryCancel) btnRetryCancel->setVisible(false);
    btnOKTitle = loadImg(layerErrorMsg, "btnok.png", 550, 450, centre);
    errorMsgTitle = createTextBMP(layerErrorMsg, "", "miniwaku0.fnt", 350, 330);
    btnLogin = loadImg(layerTitle, "btnlogin.png", 1000, 680, centre);
    btnLogout = loadImg(layerTitle, "btnlogout.png", 1000, 680, centre);
    // Login and logout share one spot, so just one of them starts visible.
    if (btnLogout) btnLogout->setVisible(false);
}
