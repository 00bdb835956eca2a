// The co-op lobby: region, difficulty and online name, the stage select that creates a
// room, and the session's connect cadence while the lobby is shown.
#include "coop/coop.h"
#include "coop/coop_screens.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/audio.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/director.h"
#include "engine/table_view.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"

// Finishes what dropRoomTable began. doLobby and doJoining call it every step, so a dropped table
// outlives the touch that dropped it and goes on a later step.
static void removeRetiredTable(HelloWorld* hw) {
    if (!hw || !hw->retiredRoomTable) return;
    hw->retiredRoomTable->removeFromParent();
    hw->retiredRoomTable = nullptr;
}

void removeRetiredRoomTable() { removeRetiredTable(helloWorld); }

float rootScale() { return layerRoot ? layerRoot->getScaleX() : 1.0f; }

// Above the lobby's pictures, below its stage select (60) and name keyboard (61).
static const int kRoomListZ = 20;

// Puts a node into a parent so that it lies at the window point p at the window's own
// scale, undoing the scaling of the parent and its ancestors.
static void addAtWindowPoint(eng::Node* parent, eng::Node* node, eng::Vec2 p, int z) {
    // Multiplies the scales up the whole parent chain: 0.5 inside 0.8 gives 0.4, so the node gets
    // 2.5. A zero scale falls back to 1 rather than dividing by zero.
    float sx = 1, sy = 1;
    for (const eng::Node* n = parent; n; n = n->getParent()) sx *= n->getScaleX(), sy *= n->getScaleY();
    parent->addChild(node, z);
    node->setScaleX(sx != 0 ? 1 / sx : 1);
    node->setScaleY(sy != 0 ? 1 / sy : 1);
    node->setPosition(parent->convertToNodeSpace(p));
}

void HelloWorld::createRoomTable() {
    // Clears both the retired and the current table first, so entering the lobby again never
    // leaves two on screen.
    removeRetiredTable(this);
    if (roomTable) roomTable->removeFromParent();
    float s = rootScale();
    eng::TableView* t = eng::TableView::create(this, eng::Size(800 * s, 630 * s));
    t->setDirection(eng::TableView::Direction::Vertical);
    t->setDelegate(this);
    t->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    t->reloadData();
    // Sized and placed in window points, as on the scene itself, but inside the lobby,
    // so that the message box, its mask and the name keyboard are drawn over it.
    if (layerLobby) {
        addAtWindowPoint(layerLobby, t, eng::Vec2(50 * s, 0), kRoomListZ);
    } else {
        t->setPosition(50 * s, 0);
        addChild(t);
    }
    roomTable = t;
}

void HelloWorld::updateRooms() {
    // The list must be replaced before the reload, which makes the table ask this object for its
    // cells again.
    roomList = getClient().getRoomList();
    if (roomTable) roomTable->reloadData();
}

void HelloWorld::dropRoomTable() {
    if (!roomTable) return;
    // Only hides the table, as its own touch dispatch may still be running. An earlier retired
    // table is removed first, because the pointer holds just one.
    roomTable->setVisible(false);
    removeRetiredTable(this);
    retiredRoomTable = roomTable;
    roomTable = nullptr;
}

// Ends the session the lobby holds.
static void lobbyDisconnect(HelloWorld* hw) {
    if (!hw->isConnected) return;
    eng::log("lobby disconnect");
    hw->disconnect();
    hw->setLastInput(INPUT_LEAVE_GAME);
    hw->run();
}

// Returns a reference, so callers can write the unlock of the current difficulty as well as read
// it.
static int& coopUnlock() { return unlockedStageCOOP[curDifficulty()]; }

static void enterLobby(HelloWorld* hw) {
    setShown(layerKeyboard, false);
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    for (eng::Sprite* b : btnDiffLobby) setShown(b, false);
    if (coopUnlock() > 14) coopUnlock() = 17;
    setShown(btnMapSelect[18], coopUnlock() > 17);
    setShown(btnMapSelect[19], coopUnlock() > 18);
    playerMap.removeAll();
    hasGameStatus = false;
    gameHostID.clear();
    hw->createRoomTable();
    setShown(btnNewGame, false);
    isHost = false;
    if (imgCharLobby)
        setTexture(imgCharLobby, mySkinID < 1 ? formatText("uilobbychar%d.png", myCharID)
                                              : formatText("uilobbychar%d_%d.png", myCharID, mySkinID));
    if (txtNameLobby) txtNameLobby->setString(myPlayerName);
    eng::log("myPlayerName %s", myPlayerName.c_str());
    // Needs no null check because createRoomTable above has just set the pointer.
    hw->roomTable->setVisible(false);
    // Drops any old session, so the timed connect in doLobby starts afresh.
    lobbyDisconnect(hw);
    showMsgBoxNoBtn("CONNECTING...");
    // doLobby closes the box on connection only while this state still reads "connecting".
    msgBoxState = "connecting";
}

// True when the stage select handled the step.
static bool doMapSelect(HelloWorld* hw) {
    // While the stage select is visible this returns true even when nothing is pressed, so doLobby
    // skips everything after it, including the connect attempts.
    if (!layerMapSelect || !layerMapSelect->isVisible()) return false;
    if (hw->roomTable) hw->roomTable->setVisible(false);
    if (hitButton(btnBackMapSelect)) {
        layerMapSelect->setVisible(false);
        if (hw->roomTable) hw->roomTable->setVisible(true);
    }
    for (int j = 1; j <= 19; ++j) {
        if (j == 15 || !btnMapSelect[j]) continue;
        // With an unlock of 3, buttons 1 to 3 are opaque and take touches; the later ones are
        // dimmed, lose their label and ignore touches.
        bool enabled = coopUnlock() >= j;
        btnMapSelect[j]->setOpacity(enabled ? 255 : 150);
        setShown(txtMapSelect[j], enabled);
        if (enabled && hitButton(btnMapSelect[j])) {
            currentStageID = j;
            // The table is dropped before the joining screen takes over, and doJoining removes it
            // there.
            hw->dropRoomTable();
            setState(SCREEN_JOINING, layerLobby);
            hw->createGame();
            return true;
        }
    }
    return true;
}

static void layoutDifficulty() {
    // Three buttons start at 838 and run to 948 and 1058; without the third, the pair sits at 874
    // and 984.
    float base = hasGamerMode ? 838 : 874;
    bool anyMode = hasHardMode || hasGamerMode;
    for (int n = 0; n < 3; ++n) setShown(btnDiffLobby[n], anyMode);
    setShown(btnDiffLobby[3], hasGamerMode);
    // Clamps to the three buttons: 0 counts as 1 and anything above 2 as 3.
    int current = difficulty <= 1 ? 1 : difficulty == 2 ? 2 : 3;
    for (int n = 1; n <= 3; ++n) {
        eng::Sprite* b = btnDiffLobby[n];
        if (!b) continue;
        b->setPosition(base + 110 * (n - 1), 70);
        bool on = n == current;
        b->setScaleX(on ? 0.77f : 0.7f);
        b->setScaleY(on ? 0.9f : 0.8f);
        b->setOpacity(on ? 255 : 130);
    }
    if (btnDiffLobby[0]) {
        btnDiffLobby[0]->setScaleX(hasGamerMode ? 1.0f : 0.85f);
        btnDiffLobby[0]->setScaleY(1.0f);
    }
    for (int n = 1; n <= 3; ++n)
        if (hitButton(btnDiffLobby[n])) {
            // The highlight was chosen above, so it moves to the new button on the next step.
            difficulty = savedDifficulty = n;
            break;
        }
}

void doLobby() {
    HelloWorld* hw = helloWorld;
    if (!hw) return;
    if (frameCount % 60 == 0) eng::log("doLobby %d", hw->isConnected ? 1 : 0);
    // Checked every step because the unlock belongs to the current difficulty, which can change
    // here; stage 1 is thus open on each.
    if (coopUnlock() < 1) coopUnlock() = 1;
    if (actionFrame == 1) enterLobby(hw);
    removeRetiredTable(hw);

    // An open keyboard swallows the rest of the step. A connect due on that step waits for the
    // next turn of the cadence.
    if (layerKeyboard && layerKeyboard->isVisible()) {
        if (hitButton(imgKeyboardBG)) {
            eng::log("hide keyboard");
            layerKeyboard->setVisible(false);
        }
        return;
    }
    if (doMapSelect(hw)) return;

    // Handled before the message box, so quitting works even while "CONNECTING..." is up. The
    // region buttons below are placed ahead of it for the same reason.
    if (hitButton(btnQuitLobby)) {
        lobbyDisconnect(hw);
        if (hw->roomTable) hw->roomTable->removeFromParent();
        hw->roomTable = nullptr;
        setState(SCREEN_TITLE, layerTitle);
        return;
    }
    // Runs at steps 60, 180, 300 and so on: connects when there is no session, otherwise refreshes
    // the rooms. A connect made at 60 therefore shows its result at 180 at the earliest.
    if (actionFrame % 120 == 60) {
        if (hw->isConnected) {
            setShown(btnNewGame, true);
            hw->updateRooms();
            if (msgBoxState == "connecting") setShown(layerMsgBox, false);
        } else {
            eng::log("lobby connect");
            hw->connect();
        }
    }
    // By step 600 up to five attempts have been made, at 60, 180, 300, 420 and 540.
    if (actionFrame == 600 && !hw->isConnected) {
        showMsgBox("can't connect to server");
        msgBoxState = "connectionFail";
    }
    static const int order[4] = {1, 2, 3, 0};
    for (int i : order) {
        eng::Sprite* b = btnSvr[i];
        if (!b) continue;
        // Regions count from 1 and buttons from 0, so button 2 stands for region 3.
        bool current = hw->region == i + 1;
        b->setOpacity(current ? 255 : 150);
        b->setScale(current ? 1.15f : 1.0f);
    }
    for (int i : order) {
        if (!btnSvr[i] || !hitButton(btnSvr[i])) continue;
        hw->region = i + 1;
        // Removed and cleared together so no stale pointer remains; enterLobby builds a new table
        // and ends the old region's session.
        if (hw->roomTable) hw->roomTable->removeFromParent();
        hw->roomTable = nullptr;
        setState(SCREEN_LOBBY, layerLobby);
        return;
    }
    // A visible box blocks the name, difficulty and new game buttons until it is closed.
    if (layerMsgBox && layerMsgBox->isVisible()) {
        if (!hitButton(btnMsgBox)) return;
        releaseFrame = touchFrame = 0;
        layerMsgBox->setVisible(false);
        // After a failed connection, closing the box replaces the whole scene; other boxes just
        // close.
        if (msgBoxState == "connectionFail") {
            if (eng::Scene* s = HelloWorld::scene()) eng::Director::getInstance()->replaceScene(s);
        }
        return;
    }
    if (hitButton(btnLobbyName) || hitButton(imgCharLobby)) {
        eng::log("btnKeyboard");
        setShown(layerKeyboard, true);
        if (editName) editName->openKeyboard();
    }
    layoutDifficulty();
    if (hitButton(btnNewGame)) setShown(layerMapSelect, true);
}
