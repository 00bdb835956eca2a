// The touch controls of a stage on layerGameUI, and the rule that places them.
#include "screens/screens.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <cmath>

// Builds the stage's touch controls once and lays them out from two stored settings, a size and a
// mirror sign. buildControls creates the sprites, most of them at 0, 0 and scale 1, so
// updateBtnScale has to run before they are seen and again after either setting changes. That rule
// also moves level-up markers and settings buttons that other code builds, and skips those that
// are null.
eng::Sprite* btnPause;
eng::Sprite* btnMoveBG;
eng::Sprite* btnMove;
eng::Sprite* btnC;
eng::Sprite* btnA;
eng::Sprite* btnB;
eng::Sprite* btnAB;
eng::Sprite* btnChargeC;
eng::Sprite* btnChargeA;
eng::Sprite* btnChargeB;

namespace {
eng::Sprite* control(const char* image, float x, float y, eng::Vec2 anchor, float scale, uint8_t opacity) {
    eng::Sprite* s = placeImg(layerGameUI, image, x, y, anchor, scale);
    if (s) s->setOpacity(opacity);
    return s;
}

void place(eng::Sprite* s, float x, float y, float scaleX, float scaleY) {
    if (!s) return;
    s->setPosition(x, y);
    s->setScaleX(scaleX);
    s->setScaleY(scaleY);
}

// s x factor, the factor a double constant, the product stored as float.
float scaled(float s, double factor) { return float(double(s) * factor); }
}

void buildControls() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f);
    btnPause = control("btnpause.png", 10, 48, topLeft, 1.2f, 255);
    btnMoveBG = control("ball.png", 200, 200, centre, 3.0f, 50);
    btnMove = control("ball.png", 200, 200, centre, 1.5f, 120);
    // The rule places and sizes the rest before the first frame.
    btnC = control("btnmagic.png", 0, 0, topLeft, 1, 255);
    btnA = control("btna.png", 0, 0, topLeft, 1, 255);
    btnB = control("btnb.png", 0, 0, topLeft, 1, 255);
    // Opacity 0 leaves this one undrawn, yet it is still a node that updateBtnScale places and
    // sizes like the rest.
    btnAB = control("btna.png", 0, 0, topLeft, 1, 0);
    btnChargeC = control("btncharge_19.png", 0, 0, topLeft, 1, 150);
    btnChargeA = control("btncharge_19.png", 0, 0, topLeft, 1, 150);
    btnChargeB = control("btncharge_19.png", 0, 0, topLeft, 1, 150);
    eng::log("End btncharge_19");
}

void updateBtnScale() {
    // Stored settings are outside input: sizes 0.6 to 1.0, a mirror sign of +1 or -1.
    float s = btnScale;
    // This test comes before the limits because NaN fails both comparisons and would pass through
    // them into the int conversions below. An infinite size also becomes 1.0 here.
    if (!std::isfinite(s)) s = 1.0f;
    if (s < 0.6f) s = 0.6f;
    if (s > 1.0f) s = 1.0f;
    float m = btnScaleX < 0 ? -1.0f : 1.0f;

    // With s = 1 this gives X0 = 785, Y0 = 500 and X1 = 880. Y0 counts down from the top edge; the
    // subtractions from 740 turn it into an upward y, so rowY is 240.
    int X0 = int(1100.0f - 315.0f * s);
    int Y0 = int(700.0f - 200.0f * s);
    int X1 = int(float(X0) + 95.0f * s);
    // Narrow screens get the smaller lift: with s = 1, YC is 390 for k = 150 and 620 for k = 380.
    int k = double(screenRatio) < 1.4 ? 150 : 380;
    int YC = int(740.0f - (float(Y0) - float(k) * s));
    float fX0 = float(X0), fY0 = float(Y0), fX1 = float(X1), fYC = float(YC);
    float rowY = 740.0f - fY0;
    float meterRowY = 740.0f - (fY0 + 6.0f * s);
    float markerY = 740.0f - (fY0 + 90.0f * s);

    place(btnC, fX0 + 135.0f * s, fYC + 72.0f * s, scaled(s, 1.2), scaled(s, 1.2));
    // A and B lie 115 x s either side of X0, at 900 and 670 for s = 1; m = -1 swaps them.
    place(btnA, fX0 + m * s * 115.0f, rowY, scaled(s, 1.4), scaled(s, 1.4));
    place(btnB, fX0 - m * s * 115.0f, rowY, scaled(s, 1.4), scaled(s, 1.4));
    place(btnAB, fX0 + 65.0f * s, rowY, scaled(s, 0.4), scaled(s, 1.4));
    place(btnChargeC, fX0 + 141.0f * s, fYC + 66.0f * s, scaled(s, 2.35), scaled(s, 2.35));
    place(btnChargeA, fX0 + 121.0f * s, meterRowY, scaled(s, 2.65), scaled(s, 2.65));
    place(btnChargeB, fX0 - 109.0f * s, meterRowY, scaled(s, 2.65), scaled(s, 2.65));
    place(fxBtnB, fX1 - 140.0f * s, markerY, scaled(s, 1.9), scaled(s, 1.9));
    place(fxBtnC, fX0 + 225.0f * s, fYC, scaled(s, 1.9), scaled(s, 1.9));
    place(fxBtnAB, fX1, markerY, scaled(s, 1.9), scaled(s, 1.9));
    place(fxBtnPlus, fX1, markerY, scaled(s, 2.3), scaled(s, 2.3));
    if (btnSwap) place(btnSwap, btnSwap->getPositionX(), 740.0f - (353.0f - 80.0f * s), s, s);
    if (btnASettings) place(btnASettings, m * s * 73.0f + 210.0f, btnASettings->getPositionY(), s, s);
    if (btnBSettings) place(btnBSettings, 210.0f - m * s * 73.0f, btnBSettings->getPositionY(), s, s);
}
