// Screens that are filled with their own work: their builders, handles and per-step
// handlers. Until then the title carries only its sign-in buttons and the sign-in step
// only the title's error box, which the scene's sign-in polling drives.
#include "screens/screens.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "screens/layers.h"

eng::Sprite* btnInvite;
eng::Sprite* btnOKTitle;
eng::LabelBMFont* errorMsgTitle;
eng::Sprite* btnOKMsg;
eng::LabelBMFont* errorMsg;
eng::Sprite* errorMsgBox;
eng::Sprite* btnLogin;
eng::Sprite* btnLogout;
eng::Sprite* btnSwap;
eng::Sprite* btnASettings;
eng::Sprite* btnBSettings;

void buildTitle() {
    const eng::Vec2 centre(0.5f, 0.5f);
    btnLogin = loadImg(layerTitle, "btnlogin.png", 1000, 680, centre);
    btnLogout = loadImg(layerTitle, "btnlogout.png", 1000, 680, centre);
    if (btnLogout) btnLogout->setVisible(false);
}

void buildHelpSettings() {}
void buildGallery() {}
void buildCutscenePages() {}

void buildLoginPage() {
    const eng::Vec2 centre(0.5f, 0.5f);
    btnOKTitle = loadImg(layerErrorMsg, "btnok.png", 550, 450, centre);
    errorMsgTitle = createTextBMP(layerErrorMsg, "", "miniwaku0.fnt", 350, 330);
    if (layerErrorMsg) layerErrorMsg->setVisible(false);
}

void buildWorldMap() {}
void buildSelect() {}
void buildInventory() {}
void buildLobby() {}

void doTitle() {}
void doGallery() {}
void doHelp() {}
void doSettings() {}
void doCutscene1() {}
void doCutscene2(int) {}
void doEnd() {}
void doWorldMap() {}
void doSelect() {}
