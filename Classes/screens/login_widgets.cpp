// The sign-in page's widgets on layerLogin and the title's sign-in error box. Everything
// here is placed at design points measured upward from the bottom edge, unflipped.
#include "screens/login_widgets.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "engine/edit_box.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"

// buildLoginPage sets this to 1 again, so a rebuilt page starts from the same state as a fresh
// run.
int loginPage = 1;
eng::Sprite* bgLogin;
eng::Sprite* btnFacebook;
eng::Sprite* btnGooglePlus;
eng::Sprite* btnEmail;
eng::Sprite* btnLoginEmail;
eng::Sprite* btnSignUp;
eng::Sprite* btnReset;
eng::Sprite* btnForgot;
eng::Sprite* btnTOS;
eng::LabelBMFont* loginDescription;
eng::LabelBMFont* mailTxt;
eng::LabelBMFont* emailLoginTxt;
eng::LabelBMFont* emailSignTxt;
eng::LabelBMFont* forgotTxt;
eng::EditBox* emailLoginBox;
eng::EditBox* passwordLoginBox;
eng::EditBox* userSignBox;
eng::EditBox* emailSignBox;
eng::EditBox* passwordSignBox;
eng::EditBox* resetBox;
eng::LabelBMFont* eLTxt;
eng::LabelBMFont* pLTxt;
eng::LabelBMFont* uSTxt;
eng::LabelBMFont* eSTxt;
eng::LabelBMFont* pSTxt;
eng::LabelBMFont* rTxt;
eng::Sprite* errorMsgBox;
eng::Sprite* btnOKMsg;
eng::Sprite* btnCancel;
eng::LabelBMFont* errorMsg;
eng::Sprite* errorMsgBoxTitle;
eng::Sprite* btnOKTitle;
eng::LabelBMFont* errorMsgTitle;

// Returns null when the engine cannot create the box, and callers store that null as the handle.
// The delegate is handed to the box as its event receiver, so it has to outlive the box's use of
// it.
eng::EditBox* loadEditBox(float x, float y, eng::EditBoxDelegate* delegate) {
    eng::EditBox* box = eng::EditBox::create(eng::Size(421, 51), "login/textField.png");
    if (!box) return nullptr;
    box->setPosition(x, y);
    // With the top-left corner as anchor, a box placed at (600, 515) covers x 600 to 1021 and y
    // 464 to 515.
    box->setAnchorPoint(eng::Vec2(0, 1));
    box->setReturnType(eng::EditBox::ReturnType::Send);
    box->setDelegate(delegate);
    // z -1 ranks the boxes below siblings at 0 or above. Without layerLogin the box is returned
    // with no parent.
    if (layerLogin) layerLogin->addChild(box, -1);
    return box;
}

// The box's own hint, inside it at (10, 30) from its lower-left corner.
static eng::LabelBMFont* hintOf(eng::EditBox* box, const char* text) {
    // The label is a child of the box, so its position is relative to the box and it moves along
    // with it. A box that failed to load has no hint either.
    return box ? createLoginTextBMP(box, text, "obelix0.fnt", 10, 30) : nullptr;
}

// Builds the widgets of every sign-in page at once, on top of one another, then hides those that
// do not belong to the first. Needs the layer tree and the helloWorld scene pointer to be set
// beforehand.
void buildLoginPage() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f);
    loginPage = 1;
    // y 740 is the top edge of the design, where the picture's top-left corner goes.
    bgLogin = loadLoginImg(layerLogin, "login/bglogin.png", 0, 740, topLeft);
    if (bgLogin) bgLogin->setScale(2);
    btnFacebook = loadLoginImg(layerLogin, "login/btnloginfacebook.png", 70, 530, topLeft);
    btnGooglePlus = loadLoginImg(layerLogin, "login/btnlogingoogle.png", 70, 420, topLeft);
    setShown(btnGooglePlus, false);
    btnEmail = loadLoginImg(layerLogin, "login/btnloginsignup.png", 70, 250, topLeft);
    // The login, sign-up and reset buttons share one spot, so just one of them may be visible at a
    // time; the hiding pass below leaves the login button.
    btnLoginEmail = loadLoginImg(layerLogin, "login/btnlogin.png", 890, 330, topLeft);
    btnSignUp = loadLoginImg(layerLogin, "login/btnsignup.png", 890, 330, topLeft);
    btnReset = loadLoginImg(layerLogin, "login/btnreset.png", 890, 330, topLeft);
    btnForgot = loadLoginImg(layerLogin, "login/btnforgot.png", 660, 320, topLeft);
    // The page's own back picture keeps no handle: hero select's back button, built later
    // into the same handle, answers for its corner.
    btnBackSelect = loadLoginImg(layerLogin, "btnback.png", 0, 700, topLeft);
    btnTOS = loadLoginImg(layerLogin, "login/btnterms.png", 70, 110, topLeft);
    setShown(btnTOS, false);
    loginDescription = createLoginTextBMP(layerLogin, "LOG IN TO SAVE YOUR CHARACTERS,& LOOT FOR YOUR OTHER  DEVICES!",
                                          "obelix1.fnt", 80, 610);
    mailTxt = createLoginTextBMP(layerLogin, "OR USE YOUR EMAIL", "obelix1.fnt", 180, 300);
    emailLoginTxt = createLoginTextBMP(layerLogin, "EMAIL LOGIN", "obelix1.fnt", 730, 585);
    emailSignTxt = createLoginTextBMP(layerLogin, "EMAIL SIGNUP", "obelix1.fnt", 730, 635);
    forgotTxt = createLoginTextBMP(layerLogin, "FORGOT PASSWORD", "obelix1.fnt", 730, 585);

    // Read once and given to all six boxes as their delegate; a scene pointer set later would not
    // reach them.
    HelloWorld* scene = helloWorld;
    // The boxes share three rows, y 580, 515 and 450. They are 65 apart and 51 high, which leaves
    // a gap of 14. The login, sign-up and reset email boxes all lie at y 515.
    emailLoginBox = loadEditBox(600, 515, scene);
    passwordLoginBox = loadEditBox(600, 450, scene);
    userSignBox = loadEditBox(600, 580, scene);
    emailSignBox = loadEditBox(600, 515, scene);
    passwordSignBox = loadEditBox(600, 450, scene);
    resetBox = loadEditBox(600, 515, scene);
    eLTxt = hintOf(emailLoginBox, "EMAIL");
    pLTxt = hintOf(passwordLoginBox, "PASSWORD");
    uSTxt = hintOf(userSignBox, "username");
    eSTxt = hintOf(emailSignBox, "EMAIL");
    pSTxt = hintOf(passwordSignBox, "PASSWORD");
    rTxt = hintOf(resetBox, "EMAIL");

    errorMsgBox = loadLoginImg(layerLogin, "uimessagebox.png", 550, 370, centre);
    if (errorMsgBox) errorMsgBox->setScale(2);
    btnOKMsg = loadLoginImg(layerLogin, "btnok.png", 550, 280, centre);
    btnCancel = loadLoginImg(layerLogin, "btncancel.png", 600, 280, centre);
    for (eng::Node* n : {(eng::Node*)errorMsgBox, (eng::Node*)btnOKMsg, (eng::Node*)btnCancel}) setShown(n, false);
    errorMsg = createLoginTextBMP(layerLogin, "", "obelix1.fnt", 550, 390);
    // Anchored by its centre, so a message set later spreads evenly around x 550 instead of
    // running off to the right.
    if (errorMsg) errorMsg->setAnchorPoint(centre);
    setShown(errorMsg, false);

    // The hints are hidden by themselves as well as with their boxes, so showing a box again does
    // not bring back its hint: both need setShown. The casts give the list a single element type,
    // as it mixes sprites, boxes and labels.
    for (eng::Node* n : {(eng::Node*)btnReset, (eng::Node*)btnSignUp, (eng::Node*)userSignBox, (eng::Node*)emailSignBox,
                         (eng::Node*)passwordSignBox, (eng::Node*)resetBox, (eng::Node*)forgotTxt,
                         (eng::Node*)emailSignTxt, (eng::Node*)uSTxt, (eng::Node*)eSTxt, (eng::Node*)pSTxt,
                         (eng::Node*)rTxt, (eng::Node*)btnForgot})
        setShown(n, false);
    for (eng::EditBox* b : {emailLoginBox, emailSignBox})
        if (b) b->setInputMode(eng::EditBox::InputMode::EmailAddress);
    // The Password flag masks what is typed.
    for (eng::EditBox* b : {passwordLoginBox, passwordSignBox})
        if (b) b->setInputFlag(eng::EditBox::InputFlag::Password);

    // A second message box with handles of its own, on layerErrorMsg. Its parts stay visible and
    // the layer as a whole is hidden at the end, so showing the layer is enough, whereas the login
    // page's box is hidden part by part.
    errorMsgBoxTitle = loadLoginImg(layerErrorMsg, "uimessagebox.png", 550, 370, centre);
    if (errorMsgBoxTitle) errorMsgBoxTitle->setScale(2);
    btnOKTitle = loadLoginImg(layerErrorMsg, "btnok.png", 550, 280, centre);
    errorMsgTitle = createLoginTextBMP(layerErrorMsg, "", "obelix1.fnt", 550, 390);
    if (errorMsgTitle) errorMsgTitle->setAnchorPoint(centre);
    setShown(layerErrorMsg, false);
}
