// Help (one picture) and settings: music and sound, the A/B mirror and button size with a
// live preview of the stage controls, the joystick sensitivity slider, two links, and a
// save when leaving.
#include "screens/screens.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "platform/zorva_native.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "settings.h"
#include <algorithm>

// Builds the help and settings screens and serves their input each step. doSettings changes the
// shared option values directly, then redraws the buttons and the control preview from them, so
// the picture follows the values and not the taps. The slider works both ways: the saved
// sensitivity places the knob on the first step, and dragging turns the knob's place back into a
// sensitivity. saveRecord runs when the player leaves by the back button.
eng::Sprite* btnBackHelp;
eng::Sprite* btnBackSettings;
eng::Sprite* btnMoreGamesSettings;
eng::Sprite* btnBrenlow;
eng::Sprite* btnSlider;
eng::Sprite* btnSwap;
eng::Sprite* btnASettings;
eng::Sprite* btnBSettings;
eng::Sprite* btnSize;
eng::Sprite* btnBGM;
eng::Sprite* btnSFX;
bool isDragSense;

namespace {
// The knob's left edge runs 675..995 for a sensitivity of 1..5, 3 at 835.
const float kSliderLeft = 675, kSliderRight = 995, kSliderMid = 835, kSliderPerUnit = 80;

void placeKnob(float left, float engineY) {
    if (btnSlider) btnSlider->setPosition(left, engineY);
}

void dragSlider() {
    // The drag starts only on the step the touch lands on the knob, then holds until release, so
    // the finger may slide off the knob without losing it.
    if (touchFrame == frameCountAll && hitArea(btnSlider, touchX, touchY, 30)) isDragSense = true;
    if (releaseFrame == frameCountAll) isDragSense = false;
    if (!isDragSense) return;
    float a = std::clamp(float(touchX - 50), kSliderLeft, kSliderRight);
    placeKnob(a, 740 - 320);
    // Inverse of the placing in doSettings. A touch at x 965 puts the edge at 915, and (915 - 835)
    // / 80 + 3 gives 4. The clamp above keeps the result within 1 to 5.
    dragRatioSaved = (a - kSliderMid) / kSliderPerUnit + 3;
}
} // namespace

void buildHelpSettings() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f);
    placeImg(layerHelp, "help.png", 0, 0, topLeft, 1.33f);
    btnBackHelp = placeImg(layerHelp, "btnback.png", 10, 55, topLeft);

    placeImg(layerSettings, "settingsbg.png", 0, 0, topLeft, 1.33f);
    btnBackSettings = placeImg(layerSettings, "btnback.png", 10, 55, topLeft);
    btnMoreGamesSettings = placeImg(layerSettings, "btnmoregames.png", 30, 530, topLeft);
    btnBrenlow = placeImg(layerSettings, "btnbrenlow.png", 890, 470, topLeft);
    placeImg(layerSettings, "btnslider1.png", 700, 280, topLeft, 2.0f);
    // Starts at the middle, sensitivity 3; doSettings moves it to the saved value on its first
    // step.
    btnSlider = placeImg(layerSettings, "btnslider2.png", 835, 320, topLeft);
    placeText(layerSettings, "Sensitivity", "obelix0.fnt", 790, 410, topLeft, 0.33f);
    btnSwap = placeImg(layerSettings, "settingsswap.png", 210, 272, centre);
    btnBSettings = placeImg(layerSettings, "settingsbtnb.png", 143, 353, centre);
    btnASettings = placeImg(layerSettings, "settingsbtna.png", 283, 353, centre);
    btnSize = placeImg(layerSettings, "btnsize.png", 140, 430, topLeft);
    btnBGM = placeImg(layerSettings, "btnbgm.png", 400, 290, topLeft);
    btnSFX = placeImg(layerSettings, "btnsfx.png", 550, 290, topLeft);
}

void doHelp() {
    if (hitButton(btnBackHelp)) setState(SCREEN_TITLE, layerTitle);
}

void doSettings() {
    // A saved sensitivity of 2 puts the left edge at 835 - 80 = 755.
    if (actionFrame == 1) placeKnob(kSliderMid + kSliderPerUnit * (dragRatioSaved - 3), 740 - 315);

    if (layerMsgBox && layerMsgBox->isVisible()) {
        if (hitButton(btnMsgBox)) layerMsgBox->setVisible(false);
        // While the box is open no setting reacts, and only its OK button closes it.
        return;
    }

    if (hitButton(btnBGM)) {
        bool wasOn = isMusicOn;
        isMusicOn = !isMusicOn;
        // The old state decides: music that was on is paused, not stopped, so turning it on again
        // can resume it.
        if (wasOn) eng::AudioEngine::getInstance()->pauseBackgroundMusic();
        else eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    if (hitButton(btnSFX)) isSoundOn = !isSoundOn;
    if (btnBGM) btnBGM->setOpacity(isMusicOn ? 255 : 60);
    if (btnSFX) btnSFX->setOpacity(isSoundOn ? 255 : 60);

    // Only the sign changes, which mirrors the layout and keeps the size. One tap that hits
    // several of these pictures still flips it once.
    if (hitButton(btnSwap) || hitButton(btnASettings) || hitButton(btnBSettings)) btnScaleX = -btnScaleX;

    if (hitButton(btnSize)) {
        btnScale = float(double(btnScale) - 0.2);
        // The size cycles 1.0, 0.8, 0.6 and back to 1.0. The float nearest 0.6 lies slightly above
        // the double 0.6, so the smallest size passes this test and the next tap, at 0.4, wraps.
        if (double(btnScale) < 0.6) btnScale = 1.0f;
    }
    // Runs after the mirror and size taps, so the preview shows them in the same step.
    updateBtnScale();

    if (hitButton(btnMoreGamesSettings)) ZORVANative::openURL(GK_SETTING_LINK_MORE_GAMES);
    if (hitButton(btnBrenlow)) ZORVANative::openURL(GK_SETTING_LINK_CREDIT);

    dragSlider();

    if (hitButton(btnBackSettings)) {
        // Saved after dragSlider has run, so the last slider value is already in dragRatioSaved.
        saveRecord();
        setState(SCREEN_TITLE, layerTitle);
    }
}
