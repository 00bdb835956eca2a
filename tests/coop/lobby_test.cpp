// The co-op lobby against the room service in this process: its steps while connecting,
// the room list with good and broken rooms, a join by touching a cell, and name entry.
#include "play/stage_fixture.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "coop/coop_screens.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "engine/user_default.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"
#include "sdk/realtime/fake_service.h"
#include <gtest/gtest.h>

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;
using ExitGames::LoadBalancing::Room;

namespace {

// Fixture for the lobby screen over a fake room service. The entering helpers build on one
// another: enterLobby shows the screen, enterConnected waits for the session, enterListingBobsRoom
// adds a room first. A failed ASSERT in a helper returns from that helper only, so a test that
// goes on to use the list asks HasFatalFailure() before it does.
class Lobby : public StageTest {
protected:
    Lobby() = default;
    Lobby(int windowW, int windowH) : StageTest(windowW, windowH) {}
    realtime::FakeService fake;
    HelloWorld* hw = nullptr;
    std::string savedName;
    int savedUnlock[4];
    int savedDiff = 1;

    void SetUp() override {
        StageTest::SetUp();
        fake.install();
        hw = helloWorld;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use hw
        // without checking it again.
        ASSERT_TRUE(hw);
        savedName = myPlayerName;
        std::copy(unlockedStageCOOP, unlockedStageCOOP + 4, savedUnlock);
        savedDiff = difficulty;
        // Known starting values that the tests compare with: the name field opens holding "alice",
        // difficulty button 1 is lit, and region 2 lights btnSvr[1], as a region's button has the
        // index one below its number.
        myPlayerName = "alice";
        difficulty = 1;
        hw->region = 2;
    }
    void TearDown() override {
        // These are globals that outlive the fixture. They are put back before the base TearDown,
        // so that no test inherits a co-op session, a host role or a changed name from the one
        // before.
        isMultiPlayer = isCOOP = isHost = hasGameStatus = false;
        myRoomNo = 0;
        myPlayerName = savedName;
        std::copy(savedUnlock, savedUnlock + 4, unlockedStageCOOP);
        difficulty = savedDiff;
        setRelayAddress("");
        StageTest::TearDown();
    }
    void enterLobby() {
        isMultiPlayer = isCOOP = true;
        setState(SCREEN_LOBBY, layerLobby);
        steps(1);
        ASSERT_EQ(currentState, SCREEN_LOBBY);
    }
    // Returns at once if the counter is already at n or past it. Entering a screen restarts
    // actionFrame, so a change of screen on the way makes the wait count again from the new
    // screen's start.
    void stepToAction(int n) {
        while (actionFrame < n) steps(1);
    }
    // Enters the lobby and waits for the first refresh of the list while connected.
    void enterConnected() {
        enterLobby();
        // The first connect is made at step 60, so step 61 is the earliest point where waiting for
        // its result makes sense.
        stepToAction(61);
        // Entered while connected, the lobby ends the session first and takes a round longer.
        while (actionFrame < 400 && (!hw->isConnected || layerMsgBox->isVisible())) steps(1);
        // The wait above gives up at step 400, so a session that never comes up ends in this
        // failure and not in an endless loop.
        ASSERT_TRUE(hw->isConnected);
        ASSERT_FALSE(layerMsgBox->isVisible()) << "the connecting box closed at the refresh";
    }
    // The cell of a room, scrolled into view.
    eng::TableViewCell* cellOf(unsigned i) {
        hw->roomTable->setScrollOffset(0);
        // The offset is i times the height of row i, which lands on the right row only while the
        // rows share one height.
        hw->roomTable->setScrollOffset(float(i) * hw->tableCellSizeForIndex(hw->roomTable, i).height);
        return hw->roomTable->cellAtIndex(i);
    }
    static std::string textAt(eng::TableViewCell* cell, int tag) {
        auto* l = cell ? dynamic_cast<eng::LabelBMFont*>(cell->getChildByTag(tag)) : nullptr;
        return l ? l->getString() : "<none>";
    }
    // Bob has opened a room for stage 3; the lobby is entered connected and lists it.
    void enterListingBobsRoom(int diff = 1) {
        // The room must exist before the lobby connects, or the first refresh would not hold it.
        // Its stage is sent as text and its difficulty as a number; the lobby reads either form.
        realtime::FakePeer& bob = fake.addPeer("2");
        Hashtable props;
        props.put("stageID", Object(JString("3")));
        props.put("diff", Object(diff));
        bob.create("bob_room1", 10, props);
        enterConnected();
        ASSERT_TRUE(hw->roomTable && hw->roomTable->isVisible());
    }
    // Where the room list's nodes come in the drawing, and where a node does.
    static bool inside(const eng::Node* n, const eng::Node* root) {
        // The climb starts at n itself, so the root counts as inside; a null n does not.
        for (; n; n = n->getParent()) if (n == root) return true;
        return false;
    }
    // Boxes come in drawing order, so a later index lies on top. With the list's boxes at 4 to 9,
    // a node at 12 passes and one at 7 fails. A node that is not drawn keeps -1 and fails as well.
    void expectDrawnOverTheList(const eng::Node* over) {
        std::vector<eng::DrawnBox> drawn = eng::drawnBoxes(eng::Director::getInstance()->getRunningScene());
        long at = -1, lastOfList = -1;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].node == over) at = long(i);
            if (inside(drawn[i].node, hw->roomTable)) lastOfList = long(i);
        }
        // Without this check a list that drew nothing would leave lastOfList at -1, and any drawn
        // node would pass as lying over it.
        ASSERT_GE(lastOfList, 0) << "the list shows";
        EXPECT_GT(at, lastOfList);
    }
    // The list keeps its window place and size at any window, under the message box and the
    // name keyboard.
    void listUnderTheBoxAndKeyboard() {
        enterListingBobsRoom();
        if (HasFatalFailure()) return;
        float s = layerRoot->getScaleX();
        eng::Vec2 origin = hw->roomTable->convertToWorldSpace(eng::Vec2(0, 0));
        // The local point is already multiplied by s, so the check holds only if the table does
        // not take on the root's scale. At s = 2 the right edge is due at 100 + 1600 = 1700; a
        // table scaled once more would put it at 3300.
        eng::Vec2 corner = hw->roomTable->convertToWorldSpace(eng::Vec2(800 * s, 630 * s));
        EXPECT_NEAR(origin.x, 50 * s, 0.01f);
        EXPECT_NEAR(origin.y, 0, 0.01f);
        EXPECT_NEAR(corner.x, 850 * s, 0.01f);
        EXPECT_NEAR(corner.y, 630 * s, 0.01f);

        showMsgBox("Full room");
        SCOPED_TRACE("the message box");
        expectDrawnOverTheList(msgBoxMask);
        expectDrawnOverTheList(btnMsgBox);
        expectDrawnOverTheList(txtMsgBox);
        // The box has to be gone before the room is tapped further down, because a visible box
        // keeps a cell touch from joining.
        layerMsgBox->setVisible(false);
        game.tapNode(btnLobbyName);
        ASSERT_TRUE(layerKeyboard->isVisible());
        SCOPED_TRACE("the name keyboard");
        expectDrawnOverTheList(imgKeyboardBG);
        // A touch on the room still joins it.
        ASSERT_TRUE(eng::EditBox::typeIntoFocused("alice"));
        ASSERT_FALSE(layerKeyboard->isVisible());
        game.tapNode(hw->roomTable->cellAtIndex(0));
        EXPECT_EQ(currentState, SCREEN_JOINING);
        EXPECT_EQ(currentStageID, 3);
    }
    // Builds a room directly, without the service. It has no properties yet, so a caller can leave
    // out the stage or the difficulty to make a broken one.
    static Room room(const std::string& name, int players, bool open = true) {
        Room r;
        r.name_ = JString(name);
        r.playerCount_ = players;
        r.open_ = open;
        r.maxPlayers_ = 10;
        return r;
    }
};

// The window size is fixed when the fixture is constructed, so a second size needs its own type;
// the same checks then run at both.
struct WideLobby : Lobby {
    WideLobby() : Lobby(1920, 1080) {}
};

TEST_F(Lobby, TheMessageBoxAndTheNameKeyboardAreDrawnOverTheRoomList) { listUnderTheBoxAndKeyboard(); }
TEST_F(WideLobby, TheMessageBoxAndTheNameKeyboardAreDrawnOverTheRoomList) { listUnderTheBoxAndKeyboard(); }

// Sent to the background from a connected lobby, the game goes to the title, whose first
// step takes the room list off the scene.
TEST_F(Lobby, TheTitleTakesALeftRoomListOffTheScene) {
    enterListingBobsRoom();
    if (HasFatalFailure()) return;
    hw->onResignActive();
    ASSERT_EQ(currentState, SCREEN_TITLE);
    steps(2);
    // Shows that the title has run its two steps without a restart, so its first step, which
    // removes the list, is behind us.
    ASSERT_EQ(actionFrame, 2);
    EXPECT_EQ(hw->roomTable, nullptr);
    // A null roomTable shows only that the pointer was cleared. This walk visits every node under
    // the running scene, using the vector as a stack, to show that no table stayed attached.
    std::vector<const eng::Node*> open{eng::Director::getInstance()->getRunningScene()};
    int tables = 0;
    while (!open.empty()) {
        const eng::Node* n = open.back();
        open.pop_back();
        tables += dynamic_cast<const eng::TableView*>(n) != nullptr;
        for (const eng::Node* c : n->getChildren()) open.push_back(c);
    }
    EXPECT_EQ(tables, 0);
}

TEST_F(Lobby, WithoutARelayItSaysSoAtStep600AndBackLeavesForTheTitle) {
    fake.unreachable = true;
    enterLobby();
    EXPECT_EQ(msgBoxState, "connecting");
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(txtMsgBox->getString(), "CONNECTING...");
    ASSERT_TRUE(hw->roomTable);
    EXPECT_FALSE(hw->roomTable->isVisible()) << "the list waits for its first cell";
    EXPECT_FALSE(btnNewGame->isVisible());
    for (eng::Sprite* b : btnDiffLobby) EXPECT_FALSE(b->isVisible());
    // Stops one step short of the limit, so the two checks pin the change to step 600 exactly.
    stepToAction(599);
    EXPECT_EQ(msgBoxState, "connecting");
    steps(1);
    EXPECT_EQ(actionFrame, 600);
    EXPECT_EQ(msgBoxState, "connectionFail");
    EXPECT_EQ(txtMsgBox->getString(), "can't connect to server");
    int connects = 0;
    for (const std::string& l : eng::logLines()) connects += l == "lobby connect";
    // Connects fall at steps 60, 180, 300, 420 and 540, which makes five before the failure at
    // 600.
    EXPECT_GE(connects, 5) << "a connect every 120 steps from step 60";
    EXPECT_FALSE(btnNewGame->isVisible());
    // OK on the box starts the scene afresh; the lobby goes on trying.
    game.tapNode(btnMsgBox);
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(currentState, SCREEN_LOBBY);
    ASSERT_TRUE(hw->getParent());
    // The counter starts again with the scene, so 130 steps go past the next connect at 60 but
    // stay well short of another failure at 600.
    steps(130);
    EXPECT_EQ(currentState, SCREEN_LOBBY);
    game.tapNode(btnQuitLobby);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(hw->roomTable, nullptr);
}

TEST_F(Lobby, ConnectedItListsTheRegionsRoomsAndOpensTheStageSelect) {
    // Set before entering, because the lobby raises the stored value on its way in.
    unlockedStageCOOP[1] = 0;
    enterListingBobsRoom(2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(unlockedStageCOOP[1], 1) << "stage 1 is always offered";
    EXPECT_TRUE(btnNewGame->isVisible());
    ASSERT_EQ(hw->roomList.size(), 1u);
    eng::TableViewCell* cell = hw->roomTable->cellAtIndex(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(textAt(cell, 10001), "bob_room1");
    const eng::String* stage3 = stageText(mapNameShort, 3);
    EXPECT_EQ(textAt(cell, 10002), stage3 ? stage3->value : "");
    EXPECT_TRUE(cell->getChildByTag(10004)->isVisible());
    EXPECT_FALSE(cell->getChildByTag(10005)->isVisible());

    // The stage select hides the list; only unlocked stages react.
    game.tapNode(btnNewGame);
    EXPECT_TRUE(layerMapSelect->isVisible());
    steps(1);
    // The list is checked as hidden one step after the stage select opens, while on the way back
    // it has to show again with no step between.
    EXPECT_FALSE(hw->roomTable->isVisible());
    ASSERT_TRUE(btnMapSelect[2]);
    EXPECT_EQ(btnMapSelect[2]->getOpacity(), 150);
    EXPECT_EQ(btnMapSelect[1]->getOpacity(), 255);
    game.tapNode(btnMapSelect[2]);
    EXPECT_EQ(currentState, SCREEN_LOBBY) << "a locked stage is not chosen";
    game.tapNode(btnBackMapSelect);
    EXPECT_FALSE(layerMapSelect->isVisible());
    EXPECT_TRUE(hw->roomTable->isVisible());
    game.tapNode(btnNewGame);
    game.tapNode(btnMapSelect[1]);
    EXPECT_EQ(currentStageID, 1);
    EXPECT_EQ(hw->roomTable, nullptr);
    EXPECT_EQ(currentState, SCREEN_JOINING);
    // Opening a room makes this player the host; joining one from the list leaves isHost false.
    EXPECT_TRUE(isHost);
}

TEST_F(Lobby, BrokenAndCrowdedRoomsAreListedAndOnlyGoodOnesJoin) {
    enterConnected();
    struct Case {
        const char* what;
        Object stage, diff;
        int players;
        bool open;
        // Tells whether the cell shows a stage and not "unavailable". It does not mean that the
        // room can be joined: the full and the closed room are usable here, yet a touch joins
        // neither.
        bool usable;
    };
    Hashtable table;
    table.put("stageID", Object(3));
    const Case cases[] = {
        {"good", Object(JString("12")), Object(2), 1, true, true},
        {"good as ints", Object(12), Object(JString("2")), 2, true, true},
        {"missing", Object(), Object(), 0, true, false},
        {"table", Object(table), Object(table), 0, true, false},
        {"stage 15", Object(15), Object(1), 0, true, false},
        {"stage 200", Object(200), Object(1), 0, true, false},
        {"negative", Object(-3), Object(1), 0, true, false},
        {"diff 4", Object(3), Object(4), 0, true, false},
        {"words", Object(JString("stage")), Object(JString("\"2\"x")), 0, true, false},
        {"full", Object(3), Object(1), 3, true, true},
        {"closed", Object(3), Object(1), 1, false, true},
    };
    std::vector<Room> rooms;
    for (const Case& c : cases) {
        Room r = room(c.what, c.players, c.open);
        // A default Object has type NONE. Its key is then left out altogether, so "missing" tests
        // a room without the property and not one with an empty value.
        if (c.stage.getType() != Object::NONE) r.props_.put("stageID", c.stage);
        if (c.diff.getType() != Object::NONE) r.props_.put("diff", c.diff);
        rooms.push_back(r);
    }
    // A hundred more, with every count of players up to 255.
    for (int i = 0; i < 100; ++i) {
        // 37 and 256 share no factor, so the hundred rooms get a hundred different counts spread
        // over the range: i = 6 gives 222 and i = 7 gives 259 - 256 = 3.
        Room r = room("many" + std::to_string(i), (i * 37) % 256);
        r.props_.put("stageID", Object(i));
        r.props_.put("diff", Object(JString(std::to_string(i % 5))));
        rooms.push_back(r);
    }
    // The list is replaced by hand and no game step follows in this test, so the lobby's own
    // refresh cannot swap it out during the checks.
    hw->roomList = rooms;
    hw->roomTable->reloadData();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        eng::TableViewCell* cell = cellOf(unsigned(i));
        ASSERT_TRUE(cell);
        if (!cases[i].open) {
            EXPECT_EQ(textAt(cell, 10001), "name") << "a closed room shows the template";
            continue;
        }
        EXPECT_EQ(textAt(cell, 10001), cases[i].what);
        EXPECT_EQ(textAt(cell, 10002) == "unavailable", !cases[i].usable);
    }
    eng::TableViewCell* first = cellOf(0);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(first->getChildByTag(10003))->getTextureName(), "btnlobbyhardgame.png");
    // Scroll through all of them: every cell builds.
    for (float off = 0; off < hw->roomTable->getContentTotal().height; off += 200) {
        hw->roomTable->setScrollOffset(off);
        for (eng::TableViewCell* c : hw->roomTable->shownCells()) ASSERT_TRUE(c);
    }
    hw->roomTable->setScrollOffset(0);

    // Touching an unusable, closed or full room joins nothing.
    for (unsigned i : {2u, 3u, 4u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(cases[i].what);
        // Each case starts with no box showing. One left from the case before would block the
        // touch by itself, and the check would pass for the wrong reason.
        layerMsgBox->setVisible(false);
        msgBoxState.clear();
        hw->roomTable->reloadData();
        eng::TableViewCell* cell = cellOf(i);
        ASSERT_TRUE(cell);
        hw->tableCellTouched(hw->roomTable, cell);
        EXPECT_EQ(currentState, SCREEN_LOBBY);
        if (i == 9) {
            // Three players fill a room although its maxPlayers_ is 10, so the lobby applies a
            // lower limit of its own.
            EXPECT_EQ(txtMsgBox->getString(), "Full room");
        }
        if (i == 10) {
            EXPECT_FALSE(layerMsgBox->isVisible()) << "a closed room is ignored";
        }
    }
    // A touch on a good room while a box shows does nothing either.
    showMsgBox("Full room");
    // Room 0 is a good one, so the visible box is the only thing that can stop this touch.
    hw->tableCellTouched(hw->roomTable, cellOf(0));
    EXPECT_EQ(currentState, SCREEN_LOBBY);
}

TEST_F(Lobby, ATouchOnACellJoinsTheRoom) {
    realtime::FakePeer& bob = fake.addPeer("2");
    Hashtable props;
    props.put("stageID", Object(JString("5")));
    props.put("diff", Object(JString("3")));
    bob.create("bob_room1", 10, props);
    enterConnected();
    ASSERT_EQ(hw->roomList.size(), 1u);
    eng::TableViewCell* cell = hw->roomTable->cellAtIndex(0);
    ASSERT_TRUE(cell);
    game.tapNode(cell);
    EXPECT_EQ(currentState, SCREEN_JOINING);
    EXPECT_EQ(currentStageID, 5);
    // The room's difficulty replaces the player's own, which SetUp left at 1.
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(hw->roomTable, nullptr);
    EXPECT_FALSE(isHost);
    // Joining takes several frames to go through the service. The loop allows twenty, and the
    // check after it reports a join that never finished.
    for (int i = 0; i < 20 && hw->getState() != SESSION_IN_ROOM; ++i) game.frame();
    EXPECT_EQ(hw->getState(), SESSION_IN_ROOM);
}

TEST_F(Lobby, ATypedNameHasNoSpacesAndIsSavedAtOnce) {
    enterConnected();
    game.tapNode(btnLobbyName);
    ASSERT_TRUE(layerKeyboard->isVisible());
    ASSERT_EQ(eng::EditBox::focused(), editName);
    EXPECT_EQ(editName->getText(), "alice");
    ASSERT_TRUE(eng::EditBox::typeIntoFocused("my name"));
    EXPECT_EQ(myPlayerName, "my_name");
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("onlineName", ""), "my_name");
    EXPECT_EQ(txtNameLobby->getString(), "my_name");
    EXPECT_FALSE(layerKeyboard->isVisible());

    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"", "my_name"}, {"a very long name indeed", "a_very_long_"}, {"bob", "bob"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        game.tapNode(imgCharLobby);
        ASSERT_EQ(eng::EditBox::focused(), editName);
        // Empties the prefilled field, so that the first case really submits nothing and not the
        // old name.
        editName->setText("");
        ASSERT_TRUE(eng::EditBox::typeIntoFocused(c.typed));
        EXPECT_EQ(myPlayerName, c.kept);
        EXPECT_LE(myPlayerName.size(), 12u);
    }
}

TEST_F(Lobby, UnlocksDifficultiesAndRegionsFollowTheLobbysRules) {
    // The fixture does not save these two flags, so the test puts them back on its last lines. Its
    // own checks are EXPECTs for that reason: an ASSERT here would return before the flags are
    // restored.
    bool hard = hasHardMode, gamer = hasGamerMode;
    struct Case {
        int stored, kept;
        bool hard, gamer;
        // The x of difficulty button 1, with button 2 always 110 further right. The row starts at
        // 838 when the gamer button joins it and at 874 otherwise.
        float base;
    } cases[] = {{0, 1, false, false, 874}, {14, 14, true, false, 874}, {15, 17, false, true, 838},
                 {19, 17, true, true, 838}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        unlockedStageCOOP[1] = c.stored;
        hasHardMode = c.hard;
        hasGamerMode = c.gamer;
        // The unlocks and mode flags are set before this call, since the lobby adjusts the stored
        // stage and lays out its buttons from them when it is entered.
        enterConnected();
        EXPECT_EQ(unlockedStageCOOP[1], c.kept);
        EXPECT_FALSE(btnMapSelect[18]->isVisible());
        EXPECT_FALSE(btnMapSelect[19]->isVisible());
        EXPECT_EQ(btnDiffLobby[1]->isVisible(), c.hard || c.gamer);
        EXPECT_EQ(btnDiffLobby[3]->isVisible(), c.gamer);
        EXPECT_EQ(btnDiffLobby[1]->getPositionX(), c.base);
        EXPECT_EQ(btnDiffLobby[2]->getPositionX(), c.base + 110);
        EXPECT_EQ(btnDiffLobby[1]->getOpacity(), 255) << "difficulty 1 is lit";
        EXPECT_EQ(btnDiffLobby[2]->getOpacity(), 130);
        game.tapNode(btnNewGame);
        steps(1);
        // A stored 14 lights stage 14 and leaves 16 and 17 dim, while a stored 15 or 19 becomes 17
        // and lights all three.
        EXPECT_EQ(btnMapSelect[14]->getOpacity(), c.kept >= 14 ? 255 : 150);
        EXPECT_EQ(btnMapSelect[16]->getOpacity(), c.kept >= 16 ? 255 : 150);
        EXPECT_EQ(btnMapSelect[17]->getOpacity(), c.kept >= 17 ? 255 : 150);
        game.tapNode(btnBackMapSelect);
        if (c.gamer) {
            game.tapNode(btnDiffLobby[3]);
            EXPECT_EQ(difficulty, 3);
            EXPECT_EQ(savedDifficulty, 3);
            steps(1);
            EXPECT_EQ(btnDiffLobby[3]->getOpacity(), 255);
            // The next round expects difficulty button 1 to be lit again, so the choice made by
            // the tap must not carry over.
            difficulty = 1;
        }
    }
    // A region button restarts the lobby on its region.
    EXPECT_EQ(btnSvr[1]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(btnSvr[1]->getScaleX(), 1.15f);
    EXPECT_EQ(btnSvr[0]->getOpacity(), 150);
    game.tapNode(btnSvr[3]);
    EXPECT_EQ(hw->region, 4);
    EXPECT_EQ(currentState, SCREEN_LOBBY);
    EXPECT_LT(actionFrame, 10) << "the lobby started over";
    EXPECT_EQ(msgBoxState, "connecting");
    hasHardMode = hard;
    hasGamerMode = gamer;
}

TEST_F(Lobby, TheRoomWaitingScreenListsAtMostFourPlayers) {
    for (int i = 1; i <= 6; ++i) playerMap.setObject(eng::String::create("p" + std::to_string(i)), std::to_string(i));
    setState(SCREEN_GAMENEW, layerGameNew);
    actionFrame = 2;
    // Called by hand and not through steps(), so each call is a single pass of the waiting screen
    // over the player map as it stands.
    doGameNew();
    EXPECT_EQ(txtUser[0]->getString(), "p1");
    EXPECT_EQ(txtUser[3]->getString(), "p4");
    playerMap.removeAll();
    doGameNew();
    // The labels are written anew from the map on each pass, so a player who has left does not
    // stay on the screen.
    EXPECT_EQ(txtUser[0]->getString(), "empty");
}

} // namespace
