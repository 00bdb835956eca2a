// Handles of the sign-in page and of the title's sign-in error box.
#pragma once

namespace eng { class EditBox; class EditBoxDelegate; class LabelBMFont; class Sprite; }

// With screens.h's loginPage, errorMsgBox, btnOKMsg, errorMsg, btnOKTitle and errorMsgTitle.
extern eng::Sprite *bgLogin, *btnFacebook, *btnGooglePlus, *btnEmail, *btnLoginEmail, *btnSignUp, *btnReset, *btnForgot,
    *btnTOS;
extern eng::LabelBMFont *loginDescription, *mailTxt, *emailLoginTxt, *emailSignTxt, *forgotTxt;
extern eng::EditBox *emailLoginBox, *passwordLoginBox, *userSignBox, *emailSignBox, *passwordSignBox, *resetBox;
// The boxes' hint labels.
extern eng::LabelBMFont *eLTxt, *pLTxt, *uSTxt, *eSTxt, *pSTxt, *rTxt;
extern eng::Sprite *btnCancel, *errorMsgBoxTitle;

// A 421 x 51 text box on layerLogin at a design point, top-left anchored.
eng::EditBox* loadEditBox(float x, float y, eng::EditBoxDelegate* delegate);
