// Title screen: the hub. Each entry goes back to single play; each step animates the
// heroes, grants the gallery once stage 14 is cleared, serves the rating question and
// leads to every other screen.
#include "screens/screens.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/edit_box.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "engine/user_default.h"
#include "online/invites.h"
#include "online/zorva_comm.h"
#include "platform/android_native.h"
#include "platform/zorva_native.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/login_widgets.h"
#include "settings.h"
#include <cstdio>

// Builds the title widgets once and then serves them step by step. On its first step doTitle puts
// the session back to defaults through enterTitle; on later steps it animates, checks the gallery
// unlock and reads the buttons. An open message box takes over the step, and msgBoxState tells
// serveMsgBox what OK stands for. The mode flags set here are what the select screen is entered
// with, so they have to be set before setState.
eng::Sprite* imgTitle;
eng::Sprite* btnSettings;
eng::Sprite* btnHelp;
eng::Sprite* btnGallery;
eng::Sprite* btnLogin;
eng::Sprite* btnLogout;
eng::Sprite* btnStart;
eng::Sprite* btnOnline;
eng::Sprite* imgTitleCredit;
eng::Sprite* btnInvite;
eng::LabelBMFont* uuid;
// Entry 0 is the picture beside the choices; entries 1 to 3 match the values of difficulty, so the
// index can be stored as the setting.
eng::Sprite* btnDiff[4];

extern bool _isClickFacebook, _isClickGoogle, _isClickGoogleForNoPer, isCall;

static const char* const kRateQuestion = "Perhaps sir would care to\ngive a fair rating?";

void buildTitle() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f);
    placeImg(layerTitle, "title1.png", 0, 0, topLeft, 2.0f);
    imgTitle = placeImg(layerTitle, "titleheroes0.png", 20, 200, topLeft, 1.33f);
    btnSettings = placeImg(layerTitle, "btnsettings.png", 16, 46, topLeft);
    btnHelp = placeImg(layerTitle, "btnhelp.png", 120, 46, topLeft);
    btnGallery = placeImg(layerTitle, "btngallery.png", 220, 46, topLeft);
    btnLogin = placeImg(layerTitle, "login/btnlogin.png", 922, 46, topLeft);
    btnLogout = placeImg(layerTitle, "title/btnlogout.png", 922, 46, topLeft);
    // Login and logout sit on the same spot, so both start hidden, and code that shows one has to
    // hide the other.
    setShown(btnLogin, false);
    setShown(btnLogout, false);
    btnStart = placeImg(layerTitle, "btnstart.png", 680, 410, topLeft);
    btnOnline = placeImg(layerTitle, "btnonline.png", 710, 532, topLeft);
    placeImg(layerTitle, "title2.png", 580, 235, topLeft);
    imgTitleCredit = placeImg(layerTitle, "titlecredit.png", 830, 640, topLeft);
    // Stays empty until doTitle sees a positive myuuid and writes the player id into it.
    uuid = placeText(layerTitle, "", "obelix0.fnt", 550, 660, topLeft, 0.2f);
    const char* diffImages[4] = {"btndifficulty.png", "btnnormal.png", "btnhard.png", "btngamer.png"};
    // Only entry 0 keeps the x given here; layOutDifficulties moves the other three whenever it
    // runs.
    const float diffX[4] = {220, 80, 220, 360};
    for (int i = 0; i < 4; ++i) {
        btnDiff[i] = placeImg(layerTitle, diffImages[i], diffX[i], 640, centre);
        setShown(btnDiff[i], false);
    }
}

// Leaves the box laid out for a yes/no question, and closed.
void doHackFix() {
    // Left at "rate" on return, so a caller that is not asking the question has to clear it, as
    // enterTitle does.
    msgBoxState = "rate";
    showMsgBoxYesNo(kRateQuestion);
    setShown(layerMsgBox, false);
}

static void enterTitle() {
    doHackFix();
    // A lobby left without its own way out (the app sent to the background) leaves
    // its room list behind; it goes with the handle.
    if (helloWorld && helloWorld->roomTable) {
        // Detached from its parent before the pointer is dropped, since nothing here could reach
        // the table afterwards.
        helloWorld->roomTable->removeFromParent();
        helloWorld->roomTable = nullptr;
    }
    // These three flags describe one mode and change together. The online button in doTitle sets
    // the opposite of each.
    isMultiPlayer = false;
    isSolo = true;
    isCOOP = false;
    // difficulty is the value in play and savedDifficulty the player's choice; a tap in
    // layOutDifficulties writes both.
    difficulty = savedDifficulty;
    // Has to follow doHackFix, which leaves "rate" behind.
    msgBoxState = "";
    std::string stored = eng::UserDefault::getInstance()->getStringForKey("onlineName");
    myPlayerName = stored.empty() ? newOnlineName() : stored;
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    playMusic("bgm14.mp3");
}

// The message box of the title: OK of the rating question, or any tap on the mask.
static void serveMsgBox() {
    // A visible cancel button marks a yes/no question. A box without it is closed by the mask
    // alone.
    if (btnMsgBoxCancel && btnMsgBoxCancel->isVisible() && hitButton(btnMsgBox)) {
        if (msgBoxState == "rate") {
            eng::log("rate");
            // Stored before the page opens, so the question does not return even if the player
            // comes back without rating.
            hasRated = true;
            saveRecord();
            ZORVANative::openURL(GK_SETTING_LINK_RATE);
        }
        setShown(layerMsgBox, false);
    }
    if (hitButton(msgBoxMask)) setShown(layerMsgBox, false);
}

static void openSignIn() {
    eng::log("btnLogin");
    setState(SCREEN_LOGIN, layerLogin);
    loginPage = 1;
    // Text from an earlier attempt is wiped from both the login and the sign-up fields. Any box
    // may be null.
    for (eng::EditBox* box : {emailLoginBox, passwordLoginBox, userSignBox, emailSignBox, passwordSignBox})
        if (box) box->setText("");
    setShown(eLTxt, true);
    setShown(pLTxt, true);
    setShown(errorMsgBox, false);
    setShown(btnOKMsg, false);
    setShown(errorMsg, false);
}

// Works in three layers: the encrypted store loses its login flag and token, each provider that
// reports a session is signed out, and the flags in memory are reset. Leaving one out would let
// the others still look signed in.
static void signOut() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    UserEncryptionUtil::setBoolForKey(store, "isLoginFacebook", false, storageKey());
    eng::log("press logout btn");
    if (AndroidNative::isLogin()) AndroidNative::FacebookLogout();
    if (AndroidNative::isGoogleLogin()) {
        eng::log("google plus logout android");
        AndroidNative::googleSignOut();
    }
    UserEncryptionUtil::setStringForKey(store, "token", "", storageKey());
    _isClickFacebook = false;
    _isClickGoogle = false;
    isCall = false;
    if (ZorvaComm* zc = ZorvaComm::getInstance()) zc->setIsConnectLogin(false);
    _isClickGoogleForNoPer = true;
    selectIndex.clear();
}

// False when the rating question took the press instead.
static bool pressStart() {
    // Counts the press even when the question takes it. Press 10 asks and returns false; press 11
    // goes through whether or not the player rated, and the next question comes at press 20.
    playCount += 1;
    saveRecord();
    if (!hasRated && playCount % 10 == 0) {
        msgBoxState = "rate";
        showMsgBoxYesNo(kRateQuestion);
        return false;
    }
    playSound("btnstart.mp3");
    setState(SCREEN_SELECT, layerSelect);
    return true;
}

static void layOutDifficulties() {
    bool anyMode = hasHardMode || hasGamerMode;
    // Three choices start at 80 and stand at 80, 220 and 360. Two start at 140 and stand at 140
    // and 280, which keeps the row centred on 220, the x of entry 0.
    float base = hasGamerMode ? 80.0f : 140.0f;
    for (int i = 0; i < 3; ++i) setShown(btnDiff[i], anyMode);
    setShown(btnDiff[3], hasGamerMode);
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* b = btnDiff[i + 1];
        if (!b) continue;
        // The three choices are dimmed and shrunk first, then the current one is restored below,
        // so a change of choice needs no clean-up of the old one.
        b->setPosition(base + 140.0f * float(i), 100.0f);
        b->setScale(0.8f);
        b->setOpacity(130);
    }
    if (btnDiff[0]) btnDiff[0]->setScaleX(hasGamerMode ? 1.2f : 0.85f);
    // Values outside 1 to 3 still find a button: 0 or less lights normal, 4 or more lights the
    // last.
    eng::Sprite* current = difficulty <= 1 ? btnDiff[1] : difficulty == 2 ? btnDiff[2] : btnDiff[3];
    if (current) {
        current->setScale(1.0f);
        current->setOpacity(255);
    }
    // Read after the highlight is set, so a new choice lights up on the next step.
    for (int d = 1; d <= 3; ++d)
        if (hitButton(btnDiff[d])) difficulty = savedDifficulty = d;
}

void doTitle() {
    if (myuuid > 0 && uuid) {
        char text[48];
        snprintf(text, sizeof text, "Player id: %d", myuuid);
        uuid->setString(text);
    }
    if (actionFrame == 1) enterTitle();

    char frame[32];
    // Each picture stays for three frames, so the loop takes twelve: frame counts 0 to 2 give
    // picture 0, and 9 to 11 give picture 3.
    snprintf(frame, sizeof frame, "titleheroes%d.png", (frameCount / 3) % 4);
    // Frames of one size: the art keeps its sprite and its place in the draw order.
    setTexture(imgTitle, frame);

    // The hasGallery test makes this a one-time event, and the save keeps it so after a restart.
    if (!hasGallery && isStageCleared(14)) {
        hasGallery = true;
        hasBossVBoss = true;
        showMsgBox("Unlocked Gallery and\nBoss V Boss!");
        saveRecord();
    }

    // While the box is up the step ends here, so a tap on it cannot also press a button
    // underneath.
    if (layerMsgBox && layerMsgBox->isVisible()) {
        serveMsgBox();
        return;
    }

    setShown(btnGallery, hasGallery);

    // An error message blocks the buttons but not the difficulty row, which is laid out below in
    // either case.
    if (!(layerErrorMsg && layerErrorMsg->isVisible())) {
        if (hitButton(btnOnline)) {
            isMultiPlayer = true;
            isCOOP = true;
            isSolo = false;
            playSound("btnstart.mp3");
            setState(SCREEN_SELECT, layerSelect);
            return;
        }
        if (hitButton(btnGallery)) setState(SCREEN_GALLERY, layerGallery);
        if (hitButton(btnSettings)) setState(SCREEN_SETTINGS, layerSettings);
        if (hitButton(btnLogin)) openSignIn();
        if (hitButton(btnLogout)) signOut();
        if (hitButton(btnHelp)) setState(SCREEN_HELP, layerHelp);
        // When the rating question took the press, the step ends before the difficulty row can
        // react to the same tap.
        if (hitButton(btnStart) && !pressStart()) return;
    }
    layOutDifficulties();
}
