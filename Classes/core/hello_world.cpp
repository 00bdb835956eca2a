/*
 * Builds the game's single scene layer and drives it frame by frame. getInstance creates the layer
 * on demand, init fills the tables, loads the record and builds the screens in a fixed order, and
 * scene moves the same layer into each new scene. Every update runs the game step first and then
 * polls the platform and the server client for sign-in results, which arrive as flags rather than
 * calls. The sign-in globals carry that progress from one frame to the next.
 */
#include "core/hello_world.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/screens.h"

HelloWorld* HelloWorld::m_instance = nullptr;
HelloWorld* helloWorld;
eng::Dictionary<eng::String> tempMap;
eng::Dictionary<eng::String> playerMap;

bool _isClickFacebook;
bool _isClickGoogle;
// While true, update ignores the permission-return path into Google sign-in and waits for
// _isClickGoogle.
bool _isClickGoogleForNoPer;
// Set once the Google token has been handed to the server client, so update does not send it again
// on each frame; an error clears it.
bool isCall;

// m_instance is set here, before init runs, so a getInstance call made while the screens are being
// built finds this object instead of creating a second one.
HelloWorld::HelloWorld() : NetworkLogic(ExitGames::LoadBalancing::AuthenticationValues(std::vector<uint8_t>())) {
    myPlayerID = "0";
    isConnected = false;
    m_instance = this;
}

HelloWorld::~HelloWorld() = default;

HelloWorld* HelloWorld::create() {
    auto* hw = new HelloWorld();
    if (hw->init()) {
        hw->autorelease();
        return hw;
    }
    // The constructor and init may already have published this object, so both pointers are
    // cleared before the delete to keep them from dangling.
    if (m_instance == hw) m_instance = nullptr;
    if (helloWorld == hw) helloWorld = nullptr;
    delete hw;
    return nullptr;
}

void HelloWorld::initialize() {
    if (!m_instance) m_instance = create();
}

// Returns null when init fails; the next call then tries to create the layer again.
HelloWorld* HelloWorld::getInstance() {
    if (!m_instance) initialize();
    return m_instance;
}

void HelloWorld::destroyInstance() {
    if (!m_instance) return;
    HelloWorld* hw = m_instance;
    // Both globals are cleared before the removal, so code that runs while the layer leaves its
    // parent no longer finds it through them.
    m_instance = nullptr;
    if (helloWorld == hw) helloWorld = nullptr;
    hw->removeFromParent();
}

eng::Scene* HelloWorld::scene() {
    eng::Scene* s = eng::Scene::create();
    HelloWorld* hw = getInstance();
    if (!hw) {
        // A failed layer still yields an empty scene, and the static flag keeps repeated calls
        // from filling the log.
        static bool logged = false;
        if (!logged) { eng::log("HelloWorld::init failed: the scene has no game layer"); logged = true; }
        return s;
    }
    // The one scene layer moves into the new scene.
    hw->retain();
    hw->removeFromParent();
    s->addChild(hw);
    hw->release();
    if (hw->updateScheduled) hw->scheduleUpdate();
    return s;
}

bool HelloWorld::init() {
    if (!eng::Layer::init()) return false;
    // Set ahead of the builders, so code they call can already use the global.
    helloWorld = this;

    // The drawing surface in pixels; no design resolution is set on the engine.
    eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::log("screen %d %d", int(win.width), int(win.height));
    // An empty window leaves the earlier ratio in place and avoids a division by zero; 1920 x 1080
    // gives about 1.78.
    if (win.width > 0 && win.height > 0) screenRatio = win.width / win.height;
    tempMap.removeAll();

    if (!initWithColor(eng::Color4B(255, 255, 255, 150), win.width, win.height)) return false;
    registerForStateUpdates(this);
    scheduleUpdate();
    updateScheduled = true;
    // Registered with the touch dispatcher (all touches of an event together) once the
    // scene enters; the engine keeps a single registration.
    setTouchEnabled(true);
    isInRoom = false;
    rescheduleOnJoin = true;
    msgBoxState = "";
    fillRndList();
    buildStageTexts();

    // The object, corpse, item and pool containers are the world's and the progress
    // code's own and start empty; the scene's own are emptied here.
    playerMap.removeAll();
    fillHeroTables();
    initItemDB();
    // Needs screenRatio, the empty bags and the item database.
    loadRecord();
    fillHeroNames();

    buildLayerTree(this);
    buildTitle();
    buildHelpSettings();
    buildGallery();
    buildCutscenePages();
    buildBettingPanel();
    buildStageClearLabel();
    buildReplaceDataBox();
    buildLoginPage();
    buildControls();
    buildLvUpMarkers();
    updateBtnScale();
    buildTalkPrompt();
    buildBossBar();
    buildTalkBubble();
    buildMasksAndPanels();
    buildWorldMap();
    buildSelect();
    buildInventory();
    buildMsgBox();
    buildLvUpIcons();

    scaleRootToWindow(win.width, win.height);
    buildLobby();
    buildLoadingOverlay();
    // Runs the title's first step at once, before the title layer shows.
    setState(SCREEN_TITLE, layerTitle);

    eng::UserDefault* store = eng::UserDefault::getInstance();
    // A stored token restores the signed-in state and the user id without a new login call.
    std::string token = UserEncryptionUtil::getStringForKey(store, "token", storageKey());
    if (!token.empty()) {
        if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->setAuthState(AUTH_LOGGED_IN);
        myuuid = UserEncryptionUtil::getIntegerForKey(store, "myuuid", storageKey());
    }

    // Never shown again, so the invite screen is never entered.
    btnInvite = loadImg(layerTitle, "title/btnsharefb.png", 220, 46, eng::Vec2(0, 1));
    setShown(btnInvite, false);
    return true;
}

// The account is entered after the base class and left before it in onExit, so the two calls nest.
void HelloWorld::onEnter() {
    eng::LayerColor::onEnter();
    enterAccount();
}

void HelloWorld::onExit() {
    leaveAccount();
    eng::LayerColor::onExit();
}

void HelloWorld::touchesBegan(const std::vector<eng::Touch*>& t) { onTouchesBegan(t); }
void HelloWorld::touchesMoved(const std::vector<eng::Touch*>& t) { onTouchesMoved(t); }
void HelloWorld::touchesEnded(const std::vector<eng::Touch*>& t) { onTouchesEnded(t); }
// A cancelled touch frees its slot like an ended one.
void HelloWorld::touchesCancelled(const std::vector<eng::Touch*>& t) { onTouchesEnded(t); }

void HelloWorld::tick(float dt) {
    // The network runs before the game step, so what it delivers is seen in the same frame.
    if (isMultiPlayer) run();
    doGameTick(dt);
}

void HelloWorld::update(float dt) {
    tick(dt);
    eng::UserDefault* store = eng::UserDefault::getInstance();
    ZorvaComm* zc = ZorvaComm::getInstance();

    if (AndroidNative::isLogin() && _isClickFacebook) {
        // Cleared at once so one click is handled once; isLogin may still be true on the next
        // frame. An empty token starts no login but still returns to the title.
        _isClickFacebook = false;
        std::string uid = AndroidNative::getAndroidFacebookUserID();
        std::string token = AndroidNative::getAndroidFacebookToken();
        // Only a login really started is remembered.
        if (!token.empty()) {
            UserEncryptionUtil::setBoolForKey(store, "isLoginFacebook", true, storageKey());
            if (zc) zc->login(uid, token, "facebook");
        }
        setState(SCREEN_TITLE, layerTitle);
    }

    // This branch repeats on later frames until the server client reports an error or a
    // connection, since its answer is polled below.
    if ((AndroidNative::isGoogleLogin() || AndroidNative::isGetGoogleAccess()) &&
        (_isClickGoogle ||
         (!_isClickGoogleForNoPer && AndroidNative::isDeletePermission() && AndroidNative::isReturnDelete()))) {
        std::string uid = AndroidNative::getAndroidGoogleUserID();
        std::string token = AndroidNative::getAndroidGoogleToken();
        if (!token.empty() && zc) {
            if (!isCall) {
                isCall = true;
                zc->login(uid, token, "googlePlus");
                eng::log("google user id android %s", uid.c_str());
            }
            if (zc->getIsErrorGoogle()) {
                Json::Value err = zc->getErrorGoogleValue();
                // isObject comes first because isMember needs an object, and the value is reset
                // below to the plain number 0.
                bool hasMessage = err.isObject() && err.isMember("message") && !err["message"].isNull();
                if (hasMessage) {
                    if (currentState == SCREEN_LOGIN) {
                        if (btnOKMsg) btnOKMsg->setVisible(true);
                        if (errorMsg) { errorMsg->setVisible(true); errorMsg->setString("Login Failed! Please try again"); }
                        if (errorMsgBox) errorMsgBox->setVisible(true);
                    } else if (currentState == SCREEN_TITLE) {
                        if (layerErrorMsg) layerErrorMsg->setVisible(true);
                        if (errorMsgTitle) errorMsgTitle->setString("Login Failed! Please try again");
                    }
                }
                // Cleared with or without a message, so a later sign-in can be tried again.
                zc->setErrorGoogleValue(Json::Value(0));
                eng::log("Error Value is not null");
                isCall = false;
                // These two assignments close both ways into the branch, so the failed account is
                // not retried on the next frame; a flag has to be set anew first.
                _isClickGoogle = false;
                _isClickGoogleForNoPer = true;
                zc->setIsErrorGoogle(false);
                AndroidNative::googleSignOut();
            }
            if (zc->getIsConnectLogin()) {
                // Success closes the branch in the same way, so the return to the title happens
                // once.
                _isClickGoogle = false;
                _isClickGoogleForNoPer = true;
                LogoutImage();
                setState(SCREEN_TITLE, layerTitle);
                eng::log("Error Value is null");
            }
        }
    }

    // Read again on each frame, so the button follows any change to the stored account. A guest
    // has a token too but still gets the login button.
    std::string token = UserEncryptionUtil::getStringForKey(store, "token", storageKey());
    if (token.empty() || UserEncryptionUtil::getBoolForKey(store, "isGuest", storageKey())) LoginImage();
    else LogoutImage();

    if (currentState == SCREEN_TITLE && hitButton(btnOKTitle)) {
        eng::log("hit ok button");
        if (layerErrorMsg) layerErrorMsg->setVisible(false);
    }
}

// Shows one button and hides the other, as LogoutImage does in reverse, so the two are never both
// visible after either call.
void HelloWorld::LoginImage() {
    if (btnLogin) btnLogin->setVisible(true);
    if (btnLogout) btnLogout->setVisible(false);
}

void HelloWorld::LogoutImage() {
    if (btnLogin) btnLogin->setVisible(false);
    if (btnLogout) btnLogout->setVisible(true);
}

// The text is passed on as a C string, so the receiver sees it only up to the first zero byte.
void HelloWorld::processMessage(const std::string& text) { receiveMessage(text.c_str()); }

