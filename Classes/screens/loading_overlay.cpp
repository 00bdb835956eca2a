// The loading overlay: a veil, a walking figure and "Loading" over everything while
// the game waits for something outside it. Waits overlap, so the overlay is kept by
// reason tags and hides only when the last one is gone. While it shows the frame loop
// runs no game step (core/frame_loop.cpp).
#include "screens/screens.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/sprite.h"
#include "online/zorva_comm.h"
#include "play/play.h"
#include "screens/layers.h"
#include <climits>

eng::Sprite* loadingImg;
eng::Sprite* btnRetry;
eng::Sprite* btnRetryCancel;
eng::LabelBMFont* loadingTxt;
eng::LabelBMFont* retryTxt;
std::string loadingState;

void buildLoadingOverlay() {
    const eng::Vec2 centre(0.5f, 0.5f), topCentre(0.5f, 1);
    eng::Sprite* veil = placeImg(layerLoading, "maskblack.png", 550, 370, centre, 5.0f);
    if (veil) veil->setOpacity(128);
    loadingImg = placeImg(layerLoading, "char1walk0.png", 550, 370, centre);
    btnRetry = placeImg(layerLoading, "btnok.png", 660, 450, topCentre);
    btnRetryCancel = placeImg(layerLoading, "btncancel.png", 440, 450, topCentre);
    setShown(btnRetry, false);
    setShown(btnRetryCancel, false);
    loadingTxt = placeText(layerLoading, "Loading", "obelix0.fnt", 550, 470, centre, 0.6f);
    retryTxt = placeText(layerLoading, "Connection Failed. RETRY ?", "obelix0.fnt", 550, 270, centre, 0.6f);
    setShown(retryTxt, false);
    if (layerRoot && layerLoading) layerRoot->reorderChild(layerLoading, INT_MAX);
    setShown(layerLoading, false);
}

void showLoading(std::string tag) {
    if (loadingState.find(tag) == std::string::npos) loadingState += tag;
    if (!layerLoading) return;
    if (currentState != SCREEN_GAME && !layerLoading->isVisible()) {
        layerLoading->setVisible(true);
        return;
    }
    // In a running stage the tag is only recorded; a paused stage, or a send time-out
    // being reported, shows the overlay.
    ZorvaComm* zc = ZorvaComm::getInstance();
    bool timeout = zc && zc->getEventType() == EVENT_SEND_TIMEOUT;
    if (timeout || (currentState == SCREEN_GAME && isPaused)) layerLoading->setVisible(true);
}

void hideLoading(std::string tag) {
    if (HelloWorld* hw = HelloWorld::getInstance()) hw->hideLoading(tag);
}

void HelloWorld::hideLoading(const std::string& tag) {
    size_t at = loadingState.find(tag);
    if (at != std::string::npos) loadingState.erase(at, tag.size());
    // A login in flight keeps the overlay up; its outcome hides it.
    ZorvaComm* zc = ZorvaComm::getInstance();
    if (zc && zc->getAuthState() == AUTH_LOGGING_IN) return;
    if (!loadingState.empty()) return;
    if (layerLoading && layerLoading->isVisible()) {
        releaseFrame = 0;
        touchFrame = 0;
        layerLoading->setVisible(false);
    }
}
