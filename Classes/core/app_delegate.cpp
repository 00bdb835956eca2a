#include "core/app_delegate.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "platform/flurry_interface.h"
#include "platform/tapjoy_integration.h"
#include "progress/progress.h"

bool AppDelegate::applicationDidFinishLaunching() {
    FlurryInterface::logEvent("Start Game");
    eng::FileUtils::getInstance()->addSearchPath("gloomkeepgameres");
    eng::FileUtils::getInstance()->addSearchPath("gloomkeepres");
    ZorvaComm::initialize();
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::sharedOpenGLView());
    director->setAnimationInterval(1.0 / 60);
    eng::log("TapjoyIntegration INIT");
    TapjoyIntegration::init();
    TapjoyIntegration::startSession();
    director->runWithScene(HelloWorld::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (HelloWorld* hw = HelloWorld::m_instance) hw->onResignActive();
    // The system may end a background app without a word: what was picked up since the
    // last save (the coins after a stage's clear, on the map) is kept, as a pause keeps it,
    // and what waits for the server goes now, since no timer runs in the background.
    if (!isMultiPlayer && (currentState == SCREEN_GAME || currentState == SCREEN_WORLDMAP)) saveRecord();
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->sendQueuedNow();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    eng::AudioEngine::getInstance()->pauseAllEffects();
    eng::Director::getInstance()->stopAnimation();
    eng::log("enterBackground");
    TapjoyIntegration::endSession();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    bool music = store->getBoolForKey("isMusicOn");
    bool sound = store->getBoolForKey("isSoundOn");
    eng::Director::getInstance()->startAnimation();
    if (music) eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    if (sound) eng::AudioEngine::getInstance()->resumeAllEffects();
    if (ZorvaComm::getInstance()) ZorvaComm::getInstance()->resetState();
    TapjoyIntegration::startSession();
    if (HelloWorld* hw = HelloWorld::m_instance) hw->hideLoading("tapjoy");
}

void AppDelegate::applicationNotification(const char* message, const char* data) {
    eng::log("notification %s %s", message ? message : "", data ? data : "");
}
