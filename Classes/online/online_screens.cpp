// The sign-in page: the e-mail sign-up and login form, the Facebook button, and the small
// account boxes other screens open.
#include "online/online_screens.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "play/play.h"
#include "screens/layers.h"
#include "screens/login_widgets.h"
#include "screens/screens.h"

// Accepts null, so callers can pass page widgets that were never created.
void setVisibleForBox(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A missing box reads as empty text, which the e-mail login test in doLoginPage then refuses.
static std::string textOf(const eng::EditBox* box) { return box ? box->getText() : std::string(); }

static void empty(eng::EditBox* box) {
    if (box) box->setText("");
}

// loginPage is 0 for sign-up, 1 for login and 2 for reset; any other value leaves the widgets as
// they are. Called on every unblocked or blocked step once the message box is gone, so a page
// switch only has to change loginPage and the next step shows the result.
static void showPage() {
    if (loginPage < 0 || loginPage > 2) return;
    bool signUp = loginPage == 0, login = loginPage == 1, reset = loginPage == 2;
    for (eng::Node* n : {(eng::Node*)emailSignBox, (eng::Node*)userSignBox, (eng::Node*)passwordSignBox,
                         (eng::Node*)btnSignUp, (eng::Node*)emailSignTxt})
        setVisibleForBox(n, signUp);
    for (eng::Node* n : {(eng::Node*)emailLoginBox, (eng::Node*)passwordLoginBox, (eng::Node*)btnLoginEmail,
                         (eng::Node*)emailLoginTxt})
        setVisibleForBox(n, login);
    for (eng::Node* n : {(eng::Node*)resetBox, (eng::Node*)btnReset, (eng::Node*)forgotTxt}) setVisibleForBox(n, reset);
    setVisibleForBox(btnForgot, false);
    // A page's own hints keep what editing made of them; the other pages' are hidden.
    if (!signUp)
        for (eng::Node* n : {uSTxt, eSTxt, pSTxt}) setVisibleForBox(n, false);
    if (!login)
        for (eng::Node* n : {eLTxt, pLTxt}) setVisibleForBox(n, false);
    if (!reset) setVisibleForBox(rTxt, false);
}

static void setLoginBoxesTouchable(bool on) {
    for (eng::EditBox* b : {emailLoginBox, passwordLoginBox})
        if (b) b->setEnabled(on);
}

// Works in layers: the message box comes first, then the error box or loading layer, and only then
// the page's own buttons. Each upper layer returns early while it is up, so the buttons below are
// not tested.
void doLoginPage() {
    if (layerMsgBox && layerMsgBox->isVisible()) {
        if (hitButton(btnMsgBox)) {
            // Once the box is closed the same step goes on to the page's buttons, so the touch
            // counters are zeroed before those are tested.
            touchFrame = 0;
            releaseFrame = 0;
            layerMsgBox->setVisible(false);
        }
        if (layerMsgBox->isVisible()) return;
    }
    showPage();
    // Worked out before the OK button is handled. The step that closes the error box therefore
    // still returns below, and the page reacts again from the next step at the earliest.
    bool blocked = (errorMsgBox && errorMsgBox->isVisible()) || (layerLoading && layerLoading->isVisible());
    if (blocked) {
        // The page's error box is closed by its OK button; nothing else reacts meanwhile.
        if (errorMsgBox && errorMsgBox->isVisible() && hitButton(btnOKMsg))
            for (eng::Node* n : {(eng::Node*)errorMsgBox, (eng::Node*)btnOKMsg, (eng::Node*)errorMsg}) setVisibleForBox(n, false);
        setLoginBoxesTouchable(false);
        return;
    }
    ZorvaComm* zc = ZorvaComm::getInstance();
    if (hitButton(btnGooglePlus)) {
        eng::log("AndroidNative::googleLogin()");
        AndroidNative::googleLogin();
        _isClickGoogle = true;
        _isClickGoogleForNoPer = true;
    }
    // The last argument is 1 for sign-up and 0 for the login call further down, which also passes
    // an empty user name.
    if (hitButton(btnSignUp) && zc) zc->jestlylogin(textOf(emailSignBox), textOf(passwordSignBox), textOf(userSignBox), 1);
    if (loginPage != 0 && hitButton(btnEmail)) {
        loginPage = 0;
        // Hints are turned on once, when the page is entered. showPage leaves the current page's
        // hints alone, so turning them on every step would bring them back over text being typed.
        for (eng::Node* n : {uSTxt, eSTxt, pSTxt}) setVisibleForBox(n, true);
        for (eng::EditBox* b : {userSignBox, emailSignBox, passwordSignBox}) empty(b);
    }
    if (hitButton(btnForgot)) {
        loginPage = 2;
        setVisibleForBox(rTxt, true);
        empty(resetBox);
    }
    // Both fields must hold text before a request is sent.
    if (hitButton(btnLoginEmail) && !textOf(emailLoginBox).empty() && !textOf(passwordLoginBox).empty() && zc)
        zc->jestlylogin(textOf(emailLoginBox), textOf(passwordLoginBox), "", 0);
    if (hitButton(btnFacebook)) {
        AndroidNative::FacebookLogin(true);
        _isClickFacebook = true;
    }
    if (hitButton(btnBackSelect)) {
        // Back leaves for the title only from the login page; from sign-up or reset it returns to
        // login. The test has to come before loginPage is set to 1, or every press would go to the
        // title.
        if (loginPage == 1) setState(SCREEN_TITLE, layerTitle);
        loginPage = 1;
        empty(emailLoginBox);
        empty(passwordLoginBox);
        setVisibleForBox(eLTxt, true);
        setVisibleForBox(pLTxt, true);
    }
    // Undoes the disabling done on blocked steps.
    setLoginBoxesTouchable(true);
}

// Shows the comm's pending error if there is one, otherwise a plain prompt.
void showLoginBox() {
    ZorvaComm* zc = ZorvaComm::getInstance();
    std::string message = zc ? zc->getErrorMessage() : std::string();
    if (!message.empty()) {
        showMsgBox(message);
        // Clearing the text makes the error show once. zc is not null here, because a non-empty
        // message can only have come from it.
        zc->setErrorMessage("");
    } else {
        showMsgBox("Please Login");
    }
}

void showRetryBox() {
    setVisibleForBox(retryTxt, true);
    setVisibleForBox(loadingTxt, false);
    setVisibleForBox(btnRetry, true);
    setVisibleForBox(btnRetryCancel, true);
}

// Exact reverse of showRetryBox: the loading text is visible when the retry widgets are not.
// notify calls this when the server answers, whether or not the box was open.
void hideRetryBox() {
    setVisibleForBox(retryTxt, false);
    setVisibleForBox(loadingTxt, true);
    setVisibleForBox(btnRetry, false);
    setVisibleForBox(btnRetryCancel, false);
}

void showReplaceDataBox() {
    for (eng::Node* n : {(eng::Node*)btnCancelRBD, (eng::Node*)btnOKMsgRBD, (eng::Node*)errorMsgRBD, (eng::Node*)errorMsgBoxRBD})
        setVisibleForBox(n, true);
    if (btnOKMsgRBD) btnOKMsgRBD->setPosition(672, 290);
    if (btnCancelRBD) btnCancelRBD->setPosition(430, 290);
    if (errorMsgRBD) errorMsgRBD->setString("Do you want to overwrite local data ?");
}

// Besides hiding the widgets, this clears the comm's error-email flag and its returned message, so
// calling it has an effect even when the box is already hidden.
void hideReplace() {
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->setIsErrorEmail(false);
    for (eng::Node* n : {(eng::Node*)btnCancelRBD, (eng::Node*)btnOKMsgRBD, (eng::Node*)errorMsgRBD, (eng::Node*)errorMsgBoxRBD})
        setVisibleForBox(n, false);
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->setReturnErrorMsg("");
}
