// Screens whose widgets are still to come: the sign-in page (only the title's error box,
// which the scene's sign-in polling drives), and the lobby.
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

void buildLoginPage() {
    const eng::Vec2 centre(0.5f, 0.5f);
    btnOKTitle = loadImg(layerErrorMsg, "btnok.png", 550, 450, centre);
    errorMsgTitle = createTextBMP(layerErrorMsg, "", "miniwaku0.fnt", 350, 330);
    if (layerErrorMsg) layerErrorMsg->setVisible(false);
}

void buildLobby() {}
