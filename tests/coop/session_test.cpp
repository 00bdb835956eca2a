// The co-op session against the room service in this process: the wrapper's states and
// inputs, the scene's room callbacks in their order, the message transport, players
// joining and leaving, and a connection that breaks.
#include "play/stage_fixture.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "engine/user_default.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"
#include "sdk/realtime/fake_service.h"
#include "stages/stage_state.h"
#include <gtest/gtest.h>

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;
using realtime::FakePeer;
using realtime::Msg;

namespace {

// Keeps each reported state in order, repeats included, since a test counts the two
// SESSION_CONNECTING reports of the first run. The states are stored as int, so searches with
// std::find and std::count cast the enumerator first.
struct StateLog : NetworkLogicListener {
    std::vector<int> states;
    void stateUpdate(_State s) override { states.push_back(int(s)); }
};

// A message carries its text under key 100 of its table. A missing or non-string value gives "",
// so such a message still takes its place in the lists of raised() and said() and does not shift
// the ones after it.
std::string textOf(const Msg& m) {
    const Object* v = m.table.getValue(100);
    return v && v->isString() ? v->getString().UTF8Representation().str() : "";
}

// Runs the real wrapper against a service held in the fixture. hw is borrowed from the global
// helloWorld, while fake and log live here as members; the wrapper is given the address of log.
class Session : public StageTest {
protected:
    realtime::FakeService fake;
    StateLog log;
    HelloWorld* hw = nullptr;

    // The order matters: helloWorld is read after the base fixture is set up, and the fake is
    // installed before a test lets the wrapper connect.
    void SetUp() override {
        StageTest::SetUp();
        fake.install();
        hw = helloWorld;
        ASSERT_TRUE(hw);
        hw->registerForStateUpdates(&log);
        myPlayerName = "alice";
        // Region 2 is the one that fake peers added with "2" share, so they see our rooms and we
        // see theirs.
        hw->region = 2;
    }
    // These are globals that outlive a test. Without the reset the next one would start in co-op,
    // perhaps as host and already holding a game status.
    void TearDown() override {
        isMultiPlayer = isCOOP = isHost = hasGameStatus = false;
        myRoomNo = 0;
        messageSenderID.clear();
        setRelayAddress("");
        StageTest::TearDown();
    }
    // One display frame: the wrapper's run, then the game's steps.
    void frame() { game.frame(); }
    void frames(int n) { game.frames(n); }
    // Back in the lobby, which ends the session and connects again; waits until it has.
    void backInLobby() {
        setState(SCREEN_LOBBY, layerLobby);
        // Waits for at least 61 action frames, a connection and a hidden message box. The limit of
        // 400 keeps a connection that never comes from hanging the run; the loop also ends if the
        // game leaves the lobby, so the connection is asserted afterwards.
        while (currentState == SCREEN_LOBBY && actionFrame < 400 &&
               (actionFrame < 61 || !hw->isConnected || layerMsgBox->isVisible()))
            frame();
        ASSERT_TRUE(hw->isConnected);
    }
    // The flags come first because the wrapper starts to connect in the first frame that finds
    // them set. Three frames are enough: one to begin and two to reach SESSION_CONNECTED.
    void connectCoop() {
        isMultiPlayer = isCOOP = true;
        frames(3);
        ASSERT_EQ(hw->getState(), SESSION_CONNECTED);
        ASSERT_TRUE(hw->isConnected);
    }
    // What the scene raised, in order.
    std::vector<std::string> raised() const {
        // fromClients also holds room operations such as create and join; they are filtered out,
        // so an index here counts raised messages alone. The list grows until a test clears it.
        std::vector<std::string> out;
        for (const Msg& m : fake.fromClients)
            if (m.op == realtime::OP_RAISE) out.push_back(textOf(m));
        return out;
    }
    // Room lists and leave events arrive in the same received list and are skipped here; a test
    // that needs them reads received itself.
    static std::vector<std::string> said(const FakePeer& p) {
        std::vector<std::string> out;
        for (const Msg& m : p.received)
            if (m.op == realtime::OP_CUSTOM_EVENT) out.push_back(textOf(m));
        return out;
    }
    // Searches from the newest message back and trusts the latest room list alone: a room missing
    // there gives null even if an earlier list had it. The pointer leads into lobby.received, so
    // use it before that peer's messages change.
    const realtime::RoomInfo* listed(FakePeer& lobby, const std::string& name) {
        for (auto it = lobby.received.rbegin(); it != lobby.received.rend(); ++it)
            if (it->op == realtime::OP_ROOM_LIST) {
                for (const auto& r : it->rooms)
                    if (r.name == name) return &r;
                return nullptr;
            }
        return nullptr;
    }
    // The id must be the number the room gave the speaking peer: "1" for the one who created it,
    // "3" for the third to join. Roster entries and the player object are looked up by it.
    static std::string buildOf(const std::string& id, const std::string& name) {
        return "spawnPlayer " + id + " " + name + " 1 1 1 1 1 1 0 worn_gloves 0";
    }
};

} // namespace

TEST_F(Session, ConnectsCreatesARoomAndTakesItsNumber) {
    EXPECT_EQ(hw->getState(), SESSION_IDLE);
    isMultiPlayer = isCOOP = true;
    frame();
    // The first run connects from idle and says so twice.
    ASSERT_GE(log.states.size(), 2u);
    EXPECT_EQ(log.states[0], SESSION_CONNECTING);
    EXPECT_EQ(log.states[1], SESSION_CONNECTING);
    EXPECT_FALSE(hw->isConnected);
    frames(2);
    EXPECT_EQ(hw->getState(), SESSION_CONNECTED);
    EXPECT_TRUE(hw->isConnected);
    EXPECT_GE(std::count(eng::logLines().begin(), eng::logLines().end(), "Connected"), 1);

    FakePeer& lobby = fake.addPeer("2");
    currentStageID = 3;
    difficulty = 2;
    // createGame only leaves an input for the next run, which consumes it: INPUT_CREATE_GAME is
    // still there now and INPUT_NONE after one frame. isHost is set at once, before the room
    // exists.
    hw->createGame();
    EXPECT_TRUE(isHost);
    EXPECT_EQ(hw->getLastInput(), INPUT_CREATE_GAME);
    log.states.clear();
    frame();
    EXPECT_EQ(hw->getLastInput(), INPUT_NONE);
    frames(2);
    EXPECT_EQ(hw->getState(), SESSION_IN_ROOM);
    ASSERT_GE(log.states.size(), 2u);
    EXPECT_EQ(log.states[0], SESSION_JOINING);
    EXPECT_EQ(log.states[1], SESSION_IN_ROOM);
    EXPECT_EQ(myPlayerID, "1");
    ASSERT_TRUE(txtRoomID);
    EXPECT_EQ(txtRoomID->getString(), "you are alice\nin alice_room1");
    EXPECT_GT(sendSpawnFrame, frameCount + 300) << "the spawn window opened on joining";
    // The room is listed in the region with its properties as text.
    fake.flush();
    const realtime::RoomInfo* room = listed(lobby, "alice_room1");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->maxPlayers, 10);
    EXPECT_TRUE(room->open);
    EXPECT_EQ(readRoomInt(room->props, "stageID"), 3);
    EXPECT_EQ(readRoomInt(room->props, "diff"), 2);
    // A new room carries stageID as text; the running stage later replaces it with an int, so
    // readers go through readRoomInt, which takes both.
    EXPECT_TRUE(room->props.getValue("stageID")->isString());
    // The creator asked the room for the game status and, as host, answered itself.
    std::vector<std::string> out = raised();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0], "requestGameStatus");
    // rfind with position 0 can match only at the start, so this is a prefix test. The space after
    // 3 keeps a stage such as 30 from passing.
    EXPECT_EQ(out[1].rfind("setGameStatus 3 ", 0), 0u);
    EXPECT_EQ(out[2].rfind("setCorpseList", 0), 0u);
    EXPECT_TRUE(hasGameStatus);

    // Another region holds its own rooms.
    FakePeer& elsewhere = fake.addPeer("3");
    fake.flush();
    EXPECT_FALSE(listed(elsewhere, "alice_room1"));
}

// The number counts the rooms made in this run, not the rooms per name: alice's first is
// alice_room1, and bob's, made next, is bob_room2.
TEST_F(Session, TheSecondRoomOfARunCountsOnEvenUnderANewName) {
    connectCoop();
    hw->createGame();
    frames(3);
    EXPECT_EQ(hw->getClient().getCurrentlyJoinedRoom().getName().UTF8Representation().str(), "alice_room1");
    hw->setLastInput(INPUT_LEAVE_GAME);
    frames(3);
    EXPECT_EQ(hw->getState(), SESSION_CONNECTED) << "left, then back to connected on the next run";
    myPlayerName = "bob";
    hw->createGame();
    frames(3);
    EXPECT_EQ(hw->getClient().getCurrentlyJoinedRoom().getName().UTF8Representation().str(), "bob_room2");
}

TEST_F(Session, RequestsInTheWrongStateAreDropped) {
    struct Case {
        _State state;
        _Input input;
        _State after;
    };
    // Apart from the two rows below, the state stays as it was. SESSION_LEFT moves on to connected
    // by itself and the create request is lost on the way, not kept for later; leaving by
    // INPUT_EXIT works even from idle.
    const Case cases[] = {
        {SESSION_IN_ROOM, INPUT_CREATE_GAME, SESSION_IN_ROOM},
        {SESSION_JOINING, INPUT_CREATE_GAME, SESSION_JOINING},
        {SESSION_LEFT, INPUT_CREATE_GAME, SESSION_CONNECTED},
        {SESSION_CONNECTING, INPUT_LEAVE_GAME, SESSION_CONNECTING},
        {SESSION_DISCONNECTED, INPUT_EXIT, SESSION_DISCONNECTED},
        {SESSION_DISCONNECTING, INPUT_EXIT, SESSION_DISCONNECTING},
        {SESSION_IDLE, INPUT_EXIT, SESSION_DISCONNECTING},
    };
    for (const Case& c : cases) {
        hw->reportState(c.state);
        hw->setLastInput(c.input);
        // Counted just before run(), so only what this one run sends can fail the case.
        size_t sent = fake.fromClients.size();
        hw->run();
        EXPECT_EQ(hw->getState(), c.after) << "from " << c.state << " with " << c.input;
        EXPECT_EQ(hw->getLastInput(), INPUT_NONE);
        EXPECT_EQ(fake.fromClients.size(), sent) << "no room operation from " << c.state;
    }
}

TEST_F(Session, ARegionOutsideOneToFourNeverConnects) {
    for (int region : {0, 5}) {
        hw->region = region;
        hw->connect();
        // A good region is connected within three runs, so five show that the wrapper stays in
        // SESSION_CONNECTING and reports no failure.
        for (int i = 0; i < 5; ++i) hw->run();
        EXPECT_EQ(hw->getState(), SESSION_CONNECTING) << region;
        EXPECT_TRUE(fake.fromClients.empty());
    }
}

TEST_F(Session, RefusedAndUnreachableServices) {
    fake.rooms().refuseConnects = true;
    isMultiPlayer = true;
    frames(3);
    // Refused: disconnecting, and the link then closes.
    auto at = std::find(log.states.begin(), log.states.end(), int(SESSION_DISCONNECTING));
    ASSERT_NE(at, log.states.end());
    EXPECT_EQ(log.states.back(), SESSION_DISCONNECTED);
    EXPECT_EQ(std::count(log.states.begin(), log.states.end(), int(SESSION_CONNECTED)), 0);
    EXPECT_FALSE(hw->isConnected);
    // The service would accept again from here on, so staying unconnected is the wrapper's own
    // doing: it takes another connect().
    fake.rooms().refuseConnects = false;
    frames(2);
    EXPECT_NE(hw->getState(), SESSION_CONNECTED) << "the wrapper never reconnects by itself";

    fake.unreachable = true;
    hw->connect();
    frames(2);
    EXPECT_EQ(hw->getState(), SESSION_DISCONNECTED);
    EXPECT_FALSE(hw->isConnected);
}

TEST_F(Session, SingleAndCoopSendMessage) {
    connectCoop();
    hw->createGame();
    frames(3);
    FakePeer& bob = fake.addPeer("2");
    bob.join("alice_room1");
    frames(2);
    // Joining has already put traffic in both lists. Clearing them makes heard[0] the request
    // itself and not something from the join.
    fake.fromClients.clear();
    bob.received.clear();

    // Raise first, apply second: what the local copy sends follows it on the wire.
    isHost = true;
    hw->sendMessage("requestGameStatus");
    frame();
    fake.flush();
    std::vector<std::string> heard = said(bob);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "requestGameStatus");
    EXPECT_EQ(heard[1].rfind("setGameStatus", 0), 0u);
    EXPECT_EQ(heard[2].rfind("setCorpseList", 0), 0u);

    // The room is not left, so the silence that follows comes from this flag alone.
    isMultiPlayer = false;
    fake.fromClients.clear();
    int before = int(eng::logLines().size());
    hw->sendMessage("requestGameStatus");
    hw->run();
    EXPECT_TRUE(raised().empty()) << "single play raises nothing";
    int sends = 0;
    // Looks only at lines logged since the call, as earlier co-op sends are still in the log.
    for (size_t i = size_t(before); i < eng::logLines().size(); ++i) sends += eng::logLines()[i].rfind("send ", 0) == 0;
    EXPECT_EQ(sends, 0) << "and applies nothing";
}

TEST_F(Session, APlayerJoinsPlaysAndLeaves) {
    // Bob opens the room; we join it from the list; Carol comes after us.
    connectCoop();
    FakePeer& bob = fake.addPeer("2");
    Hashtable props;
    // One property is text and the other an int on purpose, since rooms may carry either.
    props.put("stageID", Object(JString("1")));
    props.put("diff", Object(1));
    bob.create("bob_room1", 10, props);
    frame();
    const auto& rooms = hw->getClient().getRoomList();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_TRUE(hw->joinListedRoom(rooms[0]));
    EXPECT_EQ(hw->getState(), SESSION_JOINING);
    EXPECT_EQ(currentStageID, 1);
    EXPECT_EQ(difficulty, 1) << "an int property reads as the text one does";
    EXPECT_EQ(currentState, SCREEN_JOINING);
    frames(8);
    EXPECT_EQ(hw->getState(), SESSION_IN_ROOM);
    EXPECT_EQ(myPlayerID, "2");
    EXPECT_EQ(txtRoomID->getString(), "you are alice\nin bob_room1");
    EXPECT_EQ(currentState, SCREEN_GAME);
    fake.flush();
    EXPECT_EQ(said(bob).front(), "requestGameStatus");

    // The host hands over the status; each announces its player from its own peer.
    bob.say("setGameStatus 1 0 0 400 300 -1  end");
    bob.say("setCorpseList");
    bob.say(buildOf("1", "bob"));
    frames(2);
    // Our own player joins the roster with our first announcement.
    for (int i = 0; i < 400 && !playerMap.objectForKey("2"); ++i) frame();
    EXPECT_TRUE(hasGameStatus);
    EXPECT_TRUE(getObj("1"));
    EXPECT_EQ(gameHostID, "1");
    EXPECT_FALSE(isHost);

    FakePeer& carol = fake.addPeer("2");
    carol.join("bob_room1");
    frames(2);
    fake.flush();
    // We hold the status: the newcomer gets it from us at once, after its join.
    std::vector<std::string> toCarol = said(carol);
    bool status = false;
    // The whole list is searched because other messages may reach her before the status.
    for (const std::string& m : toCarol) status |= m.rfind("setGameStatus 1 ", 0) == 0;
    EXPECT_TRUE(status);
    EXPECT_GT(sendSpawnFrame, frameCount + 300) << "and the spawn window reopens for her";
    carol.say(buildOf("3", "carol"));
    frames(2);
    EXPECT_TRUE(playerMap.objectForKey("3"));

    // The host goes: its player and roster entry with it, and we are the host now.
    bob.leave();
    // The roster goes from 1, 2, 3 to 2, 3, and its lowest id is ours. When Carol drops too, only
    // 2 remains and the host does not change.
    frames(2);
    EXPECT_FALSE(playerMap.objectForKey("1"));
    EXPECT_FALSE(getObj("1"));
    EXPECT_EQ(gameHostID, "2");
    EXPECT_TRUE(isHost);
    // Carol's connection breaks: the same for her.
    carol.drop();
    frames(2);
    EXPECT_FALSE(playerMap.objectForKey("3"));
    EXPECT_FALSE(getObj("3"));
    EXPECT_EQ(gameHostID, "2");
}

TEST_F(Session, FailedCreateOrJoinKeepsTheLobby) {
    connectCoop();
    fake.rooms().failCreates = 1;
    setState(SCREEN_JOINING, layerLobby);
    hw->createGame();
    frames(3);
    EXPECT_EQ(hw->getState(), SESSION_CONNECTED);
    EXPECT_EQ(myPlayerID, "0") << "no onJoinRoom";
    EXPECT_TRUE(raised().empty()) << "no request raised outside a room";
    // createGame had already set the flag, so the failure has to take it back.
    EXPECT_FALSE(isHost);
    EXPECT_TRUE(layerMsgBox->isVisible());

    backInLobby();
    FakePeer& bob = fake.addPeer("2");
    Hashtable props;
    props.put("stageID", Object(2));
    props.put("diff", Object(JString("1")));
    bob.create("bob_room1", 10, props);
    fake.rooms().failJoins = 1;
    frame();
    ASSERT_EQ(hw->getClient().getRoomList().size(), 1u);
    // True means only that the request was accepted for sending. The refusal arrives in the frames
    // after it, so callers cannot take the result as having joined.
    EXPECT_TRUE(hw->joinListedRoom(hw->getClient().getRoomList()[0]));
    frames(2);
    EXPECT_EQ(hw->getState(), SESSION_CONNECTED);
    EXPECT_EQ(myPlayerID, "0");
    EXPECT_GE(std::count(eng::logLines().begin(), eng::logLines().end(), "JoinRoomDone FAILED"), 1);
}

TEST_F(Session, RoomsThisGameCannotPlayAreNotJoined) {
    connectCoop();
    struct Case {
        const char* stage;
        int diff;
        bool joined;
    };
    // Both ends of the accepted range are tried: stages 1 and 19 pass while 0, 20 and also 15 in
    // between are refused, and difficulty must be 1 to 3.
    const Case cases[] = {{"1", 1, true}, {"19", 3, true}, {"15", 1, false}, {"20", 1, false},
                          {"0", 1, false}, {"3", 0, false}, {"3", 4, false}};
    int n = 0;
    for (const Case& c : cases) {
        backInLobby();
        if (layerMsgBox) layerMsgBox->setVisible(false);
        // Built by hand and never listed by the service, so a joined case shows that a request
        // goes out, not that the room is entered.
        ExitGames::LoadBalancing::Room room;
        room.name_ = JString("r" + std::to_string(n++));
        room.props_.put("stageID", Object(JString(c.stage)));
        room.props_.put("diff", Object(c.diff));
        // Taken after backInLobby(), whose reconnecting may send operations of its own.
        size_t sent = fake.fromClients.size();
        EXPECT_EQ(hw->joinListedRoom(room), c.joined) << c.stage << " " << c.diff;
        EXPECT_EQ(currentState, c.joined ? SCREEN_JOINING : SCREEN_LOBBY);
        hw->run();
        EXPECT_EQ(fake.fromClients.size() > sent, c.joined);
        if (c.joined) {
            frames(2);
            hw->setLastInput(INPUT_LEAVE_GAME);
            frames(3);
        }
    }
    ExitGames::LoadBalancing::Room full;
    // Stage and difficulty are both playable here, which leaves the player count as the reason to
    // refuse.
    full.playerCount_ = 3;
    full.props_.put("stageID", Object(1));
    full.props_.put("diff", Object(1));
    backInLobby();
    layerMsgBox->setVisible(false);
    EXPECT_FALSE(hw->joinListedRoom(full));
    EXPECT_EQ(msgBoxState, "fullRoom");
}

TEST_F(Session, StageIDIsMergedIntoTheRoomAsAnInt) {
    connectCoop();
    FakePeer& lobby = fake.addPeer("2");
    currentStageID = 1;
    difficulty = 1;
    setState(SCREEN_JOINING, layerLobby);
    hw->createGame();
    frames(10);
    ASSERT_EQ(currentState, SCREEN_GAME);
    // The stage loop writes it on every 120th step.
    int until = frameCount + 130;
    while (frameCount < until) frame();
    fake.flush();
    const realtime::RoomInfo* room = listed(lobby, "alice_room1");
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->props.getValue("stageID"));
    EXPECT_TRUE(room->props.getValue("stageID")->isInt());
    EXPECT_EQ(readRoomInt(room->props, "stageID"), 1);
    EXPECT_EQ(readRoomInt(room->props, "diff"), 1) << "diff keeps its text";
}

TEST_F(Session, LostConnectionInAStageAndResigning) {
    connectCoop();
    setState(SCREEN_JOINING, layerLobby);
    hw->createGame();
    frames(10);
    ASSERT_EQ(currentState, SCREEN_GAME);
    // Coins picked up in the stage since the last save.
    myCoin += 345;
    auto stored = [] {
        return UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey());
    };
    const std::string coins = "\"myCoin\" : " + std::to_string(myCoin);
    // The save must still be behind at this point; otherwise finding the new amount later would
    // not prove that losing the connection wrote it.
    ASSERT_EQ(stored().find(coins), std::string::npos);
    fake.loseClient();
    frame();
    EXPECT_NE(stored().find(coins), std::string::npos) << "kept before the stage is left";
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_EQ(hw->getState(), SESSION_DISCONNECTED);
    EXPECT_FALSE(hw->isConnected);
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(msgBoxState, "reconnect");
    ASSERT_TRUE(txtMsgBox);
    EXPECT_EQ(txtMsgBox->getString(), "You lost connection to game");

    // Going to the background without a connection only logs.
    hw->onResignActive();
    EXPECT_EQ(currentState, SCREEN_GAME);
}

TEST_F(Session, ResigningInARoomLeavesItAndGoesToTheTitle) {
    connectCoop();
    FakePeer& bob = fake.addPeer("2");
    hw->createGame();
    frames(3);
    bob.join("alice_room1");
    frames(2);
    log.states.clear();
    hw->onResignActive();
    // The title is shown within the call itself, with no frame in between; the leave and the
    // disconnect finish in the frames after it.
    EXPECT_EQ(currentState, SCREEN_TITLE);
    ASSERT_FALSE(log.states.empty());
    EXPECT_EQ(log.states.front(), SESSION_LEAVING);
    frames(2);
    fake.flush();
    bool heardLeave = false;
    // We created the room, so our number in it is 1. The leave has to go out before the link
    // closes for Bob to hear it.
    for (const Msg& m : bob.received) heardLeave |= m.op == realtime::OP_LEAVE_EVENT && m.a == 1;
    EXPECT_TRUE(heardLeave);
    EXPECT_EQ(hw->getState(), SESSION_DISCONNECTED);
}
