// The scene's side of the online account: what it does on each server event, its entry
// as the client's listener, and the account it asks the cloud save of.
#include "core/frame.h"
#include "core/hello_world.h"
#include "coop/coop.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "online/online_screens.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "platform/flurry_interface.h"
#include "platform/zorva_native.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/login_widgets.h"
#include "screens/screens.h"

// Goes through UserEncryptionUtil with storageKey(), so the id must also be written under that key
// to be read back here. Both login outcomes in notify refresh myuuid from it.
static int storedUserId() {
    return UserEncryptionUtil::getIntegerForKey(eng::UserDefault::getInstance(), "myuuid", storageKey());
}

// Reached through the listener entry that enterAccount adds and leaveAccount takes away. The event
// is read from the comm object itself, so a null comm is ignored, and event types without a case
// do nothing.
void HelloWorld::notify(ZorvaComm* comm) {
    if (!comm) return;
    switch (comm->getEventType()) {
    case EVENT_SHAREDOBJECT_SAVED:
        hideRetryBox();
        eng::log("shared object save record");
        break;
    case EVENT_SHAREDOBJECT_LOADED:
        // The record is loaded while the loading notice is still up. The label must match the one
        // loadServerData passes to showLoading.
        loadRecord();
        hideLoading("LOADSERVERDATA-");
        eng::log("shared object load record");
        break;
    case EVENT_RESPONSE_OK:
        hideRetryBox();
        hideLoading("CONNECTING-");
        break;
    case EVENT_LOGIN_STARTED:
        // The token, login-required and login-done cases each take this notice down again, so a
        // new way for a login to end needs the same hideLoading call.
        showLoading("LOGIN-");
        break;
    case EVENT_LOGIN_TOKEN:
        hideRetryBox();
        hideLoading("LOGIN-");
        break;
    case EVENT_LOGIN_REQUIRED:
        // myuuid is refreshed before the page changes, and the box is opened after setState so
        // that it comes up over the login page.
        myuuid = storedUserId();
        hideLoading("LOGIN-");
        setState(SCREEN_LOGIN, layerLogin);
        showLoginBox();
        break;
    case EVENT_LOGIN_DONE:
        myuuid = storedUserId();
        hideLoading("LOGIN-");
        setState(SCREEN_TITLE, layerTitle);
        break;
    case EVENT_HAS_SHAREDOBJECT:
        loadServerData();
        break;
    case EVENT_RESET_RECORD:
        resetRecord();
        break;
    // The braces give name its own scope; without them the jump to default would cross its
    // initialisation and not compile. An empty stored name leaves myPlayerName as it was.
    case EVENT_ONLINE_NAME: {
        std::string name = eng::UserDefault::getInstance()->getStringForKey("onlineName");
        if (!name.empty()) myPlayerName = name;
        break;
    }
    default:
        break;
    }
}

void HelloWorld::enterAccount() {
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->addZorvaCommListener(this);
    setVisibleForBox(btnFacebook, true);
    if (isSaveFacebookLogin()) {
        // Passes true when Facebook is not signed in yet and false when it already is. Runs only
        // if the saved flag says that Facebook login was used.
        AndroidNative::FacebookLogin(!AndroidNative::isLogin());
        FlurryInterface::logEvent("Facebook Login");
    }
}

void HelloWorld::leaveAccount() {
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->removeZorvaCommListener(this);
}

// Picks one identity in a fixed order: Facebook first, then Google, then the id held by ZorvaComm.
// The id and the platform word are set together in each branch and must stay paired, since the
// request sends both.
void loadServerData() {
    showLoading("LOADSERVERDATA-");
    std::string id, platform;
    if (AndroidNative::isLogin()) {
        id = AndroidNative::getAndroidFacebookUserID();
        platform = "facebook";
    } else if (AndroidNative::isGoogleLogin()) {
        id = AndroidNative::getAndroidGoogleUserID();
        platform = "googlePlus";
    } else {
        ZorvaComm* zc = ZorvaComm::getInstance();
        id = zc ? zc->getJestlyID() : std::string();
        platform = "jestly";
    }
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->loadSeverData(id, platform);
}

// Reads the stored flag, not the live session; AndroidNative::isLogin() answers for that.
bool HelloWorld::isSaveFacebookLogin() {
    return UserEncryptionUtil::getBoolForKey(eng::UserDefault::getInstance(), "isLoginFacebook", storageKey());
}

bool HelloWorld::isGoogleLoginnend() {
    return UserEncryptionUtil::getBoolForKey(eng::UserDefault::getInstance(), "GoogleLogin", storageKey());
}

void HelloWorld::openFacebookPage() { ZORVANative::openZorvaFacebookPage(); }

void HelloWorld::pauseGame() { eng::log("HelloWorld::pauseGame()"); }
