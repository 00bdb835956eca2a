// The scene as the delegate of every text-entry box: the lobby's name box sets the online
// name; on the sign-in page a box hides its hint while edited and shows it again if left empty.
#include "core/frame.h"
#include "core/hello_world.h"
#include "coop/coop.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"

// At most the name box's length, cut on a character boundary.
std::string clampOnlineName(const std::string& name) { return eng::firstCharacters(name, kOnlineNameMax); }

// Every bitmap-font label among the node's children but the first.
void setTextVisible(eng::Node* node, bool visible) {
    if (!node) return;
    const std::vector<eng::Node*>& kids = node->getChildren();
    for (size_t i = 1; i < kids.size(); ++i)
        if (dynamic_cast<eng::LabelBMFont*>(kids[i])) kids[i]->setVisible(visible);
}

void HelloWorld::editBoxEditingDidBegin(eng::EditBox* box) {
    eng::log("Keyboard Begin");
    if (currentState == SCREEN_LOBBY && box) box->setText(myPlayerName);
    else if (currentState == SCREEN_LOGIN) setTextVisible(box, false);
}

void HelloWorld::editBoxTextChanged(eng::EditBox* box, const std::string& text) {
    if (currentState != SCREEN_LOBBY || !box) return;
    std::string name = text;
    for (char& c : name)
        if (c == ' ') c = '_';
    name = clampOnlineName(name);
    eng::log("%s", name.c_str());
    box->setText(name);
    if (txtInputName) txtInputName->setString(box->getText());
}

void HelloWorld::editBoxEditingDidEnd(eng::EditBox* box) {
    eng::log("Keyboard End");
    if (currentState == SCREEN_LOBBY && box && !box->getText().empty()) {
        eng::log("Set Name %s", box->getText().c_str());
        myPlayerName = clampOnlineName(box->getText());
        if (txtInputName) txtInputName->setString(myPlayerName);
        if (txtNameLobby) txtNameLobby->setString(myPlayerName);
        eng::UserDefault::getInstance()->setStringForKey("onlineName", myPlayerName);
        saveRecord();
    }
    if (currentState == SCREEN_LOGIN && box && box->getText().empty()) setTextVisible(box, true);
    if (layerKeyboard) layerKeyboard->setVisible(false);
}

void HelloWorld::editBoxReturn(eng::EditBox*) { eng::log("Keyboard Return"); }
