// The shared message box over every screen, and the hidden replace-data box over
// the title. The box asks nothing itself: msgBoxState names the open question and the
// showing screen's handler answers it.
#include "screens/screens.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/layers.h"

eng::Sprite* msgBoxMask;
eng::Sprite* msgBoxImg;
eng::Sprite* btnMsgBox;
eng::Sprite* btnMsgBoxCancel;
eng::LabelBMFont* txtMsgBox;
std::string msgBoxState;
eng::Sprite* errorMsgBoxRBD;
eng::Sprite* btnOKMsgRBD;
eng::Sprite* btnCancelRBD;
eng::LabelBMFont* errorMsgRBD;

void buildMsgBox() {
    const eng::Vec2 centre(0.5f, 0.5f);
    // Scaled to cover the whole view, so a tap anywhere lands on it.
    msgBoxMask = placeImg(layerMsgBox, "maskblack.png", 0, 0, eng::Vec2(0, 1), 5.0f);
    if (msgBoxMask) msgBoxMask->setOpacity(80);
    placeImg(layerMsgBox, "uimessagebox.png", 550, 380, centre, 2.0f);
    msgBoxImg = placeImg(layerMsgBox, "loot_heart.png", 550, 370, centre, 2.0f);
    btnMsgBox = placeImg(layerMsgBox, "btnok.png", 450, 470, centre);
    btnMsgBoxCancel = placeImg(layerMsgBox, "btncancel.png", 650, 470, centre);
    txtMsgBox = placeText(layerMsgBox, "hello", "obelix0.fnt", 450, 300, centre, 0.5f);
}

void buildReplaceDataBox() {
    const eng::Vec2 centre(0.5f, 0.5f);
    errorMsgBoxRBD = loadLoginImg(layerTitle, "uimessagebox.png", 550, 370, centre);
    if (errorMsgBoxRBD) errorMsgBoxRBD->setScale(2.0f);
    btnOKMsgRBD = loadLoginImg(layerTitle, "btnok.png", 550, 280, centre);
    btnCancelRBD = loadLoginImg(layerTitle, "btncancel.png", 600, 280, centre);
    errorMsgRBD = createLoginTextBMP(layerTitle, "", "obelix1.fnt", 550, 390);
    if (errorMsgRBD) errorMsgRBD->setAnchorPoint(centre);
    setShown(errorMsgBoxRBD, false);
    setShown(btnOKMsgRBD, false);
    setShown(btnCancelRBD, false);
    setShown(errorMsgRBD, false);
}

namespace {
// Layout point (x, y) of the box to its engine position.
void moveTo(eng::Node* node, float x, float y) {
    if (node) node->setPosition(x, 740 - y);
}

void hidePicture() {
    setShown(msgBoxImg, false);
    if (msgBoxImg) msgBoxImg->setRotation(0);
}

void setText(const std::string& text) {
    if (txtMsgBox) txtMsgBox->setString(text);
}
}

// OK alone in the middle, or OK on the right of cancel.
static void openBox(const std::string& text, bool withCancel) {
    releaseFrame = 0;
    setShown(layerMsgBox, true);
    setShown(btnMsgBoxCancel, withCancel);
    setShown(btnMsgBox, true);
    hidePicture();
    moveTo(txtMsgBox, 550, 300);
    moveTo(btnMsgBox, withCancel ? 670 : 550, 450);
    if (withCancel) moveTo(btnMsgBoxCancel, 430, 450);
    setText(text);
}

void showMsgBox(const std::string& text) { openBox(text, false); }

void showMsgBoxNoBtn(const std::string& text) {
    showMsgBox(text);
    moveTo(txtMsgBox, 550, 340);
    setShown(btnMsgBox, false);
}

void showMsgBoxYesNo(const std::string& text) { openBox(text, true); }

void showMsgBoxImg(const std::string& text) {
    showMsgBox(text);
    setShown(msgBoxImg, true);
    moveTo(txtMsgBox, 550, 280);
    moveTo(btnMsgBox, 550, 480);
}
