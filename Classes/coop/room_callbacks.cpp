// The scene's side of the co-op session: the room it creates, the realtime callbacks,
// the message transport and the entry points of the lobby.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <cstdio>

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::JVector;
using ExitGames::Common::Object;

// Turns lobby input and realtime events into game state. A text sent from here is raised to the
// other peers and then applied locally through the same processMessage that takes incoming ones,
// while messageSenderID and applyingOwnMessage tell the handlers whose word they hear. Creating or
// joining a room leads through the return callbacks to onJoinRoom, which adopts the actor number
// as myPlayerID and asks for the running stage. Creating, random joining and leaving only store an
// input with setLastInput, whereas a listed room is joined through the client at once.
int myRoomNo;
// Empty means that no sender is known, and the checks below then let a message pass.
std::string messageSenderID;

namespace {
const int kMessageKey = 100;

// Sets the sender of the messages applied inside, and gives the outer one back.
struct SenderScope {
    std::string outer;
    bool outerOwn;
    // The old values are saved in the initialiser list, before the body overwrites them, so a
    // message that sends another while it is being applied finds its own sender again afterwards.
    SenderScope(const std::string& sender, bool own) : outer(messageSenderID), outerOwn(applyingOwnMessage) {
        messageSenderID = sender;
        applyingOwnMessage = own;
    }
    ~SenderScope() {
        messageSenderID = outer;
        applyingOwnMessage = outerOwn;
    }
};
} // namespace

// The sender set by the transport wins over the one written in the text.
std::string senderOfMessage(const std::string& textSender) {
    return messageSenderID.empty() ? textSender : messageSenderID;
}

// With sender "3" only playerID "3" passes; own messages and those without a sender pass for any
// player.
bool fromPlayersPeer(const std::string& playerID) {
    return applyingOwnMessage || messageSenderID.empty() || playerID == messageSenderID;
}

// A result that is not null has a sprite, so callers need not test for it again.
Obj* heroOf(const std::string& playerID) {
    Obj* o = playerID.empty() ? nullptr : getObj(playerID);
    return o && o->isPlayer && o->sprite ? o : nullptr;
}

// A roster entry is enough, so a peer listed in playerMap whose object does not exist here yet is
// still accepted.
bool senderHasHero() {
    return applyingOwnMessage || messageSenderID.empty() || heroOf(messageSenderID) ||
           playerMap.objectForKey(messageSenderID);
}

int readRoomInt(const Hashtable& props, const char* key) {
    const Object* v = props.getValue(key);
    // Only a number or its text counts; a table or nothing reads as missing.
    if (!v || !(v->isInt() || v->isString())) return 0;
    // A text value may print with quotes around it; turned into spaces they no longer stop the
    // number from being read, so "5" and 5 both give 5.
    return v->toString().replace(L'"', L' ').toInt();
}

void HelloWorld::sendMessage(const std::string& text) {
    if (!isMultiPlayer) return;
    Hashtable event;
    event.put(kMessageKey, Object(JString(text)));
    // OTHERS leaves this peer out, which is why the text is applied by hand below. DO_NOT_CACHE
    // means a peer that joins later does not receive it and depends on sendGameStatus for the
    // running stage.
    getClient().opRaiseEvent(true, event, 0, 0, ExitGames::LoadBalancing::EventCache::DO_NOT_CACHE, nullptr, 0,
                             ExitGames::LoadBalancing::ReceiverGroup::OTHERS);
    SenderScope scope(myPlayerID, true);
    processMessage(text);
}

void HelloWorld::customEventAction(int playerNr, ExitGames::Common::nByte, const Object& content) {
    const Object* v = content.getTable().getValue(kMessageKey);
    std::string text = v && v->isString() ? v->getString().UTF8Representation().str() : "";
    // The transport names the sender; a message about a player must come from its peer.
    SenderScope scope(formatText("%d", playerNr), false);
    processMessage(text);
}

void HelloWorld::opCreateRoom() {
    Hashtable props;
    props.put("stageID", Object(JString(formatText("%d", currentStageID))));
    props.put("diff", Object(JString(formatText("%d", difficulty))));
    // Only properties named in this list are visible from the lobby; without them readRoomInt
    // would give 0 there and joinListedRoom would refuse the room.
    JVector<JString> listed;
    listed.addElement(JString("stageID"));
    listed.addElement(JString("diff"));
    // Counting up gives each room a new name: a player called Ann gets Ann_room1, then Ann_room2.
    myRoomNo += 1;
    roomName = formatText("%s_room%d", myPlayerName.c_str(), myRoomNo);
    eng::log("createRoom %s", roomName.c_str());
    getClient().opCreateRoom(JString(roomName), true, true, 10, props, listed);
    reportState(SESSION_JOINING);
}

void HelloWorld::connectReturn(int errorCode, const JString& errorString) {
    NetworkLogic::connectReturn(errorCode, errorString);
    eng::log("Connected");
}

void HelloWorld::createRoomReturn(int localPlayerNr, const Hashtable& roomProperties,
                                  const Hashtable& playerProperties, int errorCode, const JString& errorString) {
    NetworkLogic::createRoomReturn(localPlayerNr, roomProperties, playerProperties, errorCode, errorString);
    // A room that was not made is no room to play in: the error box, and the lobby stays.
    if (errorCode != 0) {
        eng::log("CreateRoom FAILED %d", errorCode);
        showMsgBox("couldnt join game");
        // createGame claimed the host role before the room existed, so a failure has to take it
        // back.
        isHost = false;
        return;
    }
    onJoinRoom(localPlayerNr);
}

void HelloWorld::joinRoomReturn(int localPlayerNr, const Hashtable& roomProperties, const Hashtable& playerProperties,
                                int errorCode, const JString& errorString) {
    NetworkLogic::joinRoomReturn(localPlayerNr, roomProperties, playerProperties, errorCode, errorString);
    if (errorCode != 0) {
        eng::log("JoinRoomDone FAILED");
        showMsgBox("couldnt join game");
        return;
    }
    eng::log("JoinRoomDone SUCCESS");
    onJoinRoom(localPlayerNr);
    unscheduleUpdate();
    scheduleUpdate();
}

void HelloWorld::onJoinRoom(int localPlayerNr) {
    std::string room = getClient().getCurrentlyJoinedRoom().getName().ANSIRepresentation().str();
    // Own messages are applied under this id, so it must hold the new room's number before
    // anything is sent.
    myPlayerID = formatText("%d", localPlayerNr);
    // Senders' numbers are of this room now.
    resetDropLog();
    if (txtRoomID) txtRoomID->setString(formatText("you are %s\nin %s", myPlayerName.c_str(), room.c_str()));
    // Through the game's sender, which tells the tests what went out.
    ::sendMessage("requestGameStatus");
    // Sets the mark 360 counts ahead, for example from 1000 to 1360; joinRoomEventAction moves it
    // again for a later arrival.
    sendSpawnFrame = frameCount + 360;
}

void HelloWorld::joinRoomEventAction(int playerNr, const JVector<int>&, const ExitGames::LoadBalancing::Player&) {
    if (hasGameStatus) sendGameStatus();
    eng::log("%d joinRoomEventAction", playerNr);
    sendSpawnFrame = frameCount + 360;
}

void HelloWorld::leaveRoomEventAction(int playerNr) {
    NetworkLogic::leaveRoomEventAction(playerNr);
    std::string id = formatText("%d", playerNr);
    playerMap.removeObjectForKey(id);
    Obj* o = getObj(id);
    removePlayersStuff(id);
    if (o) {
        // The pointer is cleared before the object goes, so nothing reads a removed player through
        // it.
        if (o == player) player = nullptr;
        removeObj(o);
    }
    // Has to follow the removal from playerMap, since the election runs over that roster: when 1
    // leaves 1, 2 and 3, peer 2 becomes host.
    updateHost();
    eng::log("%d disconnected", playerNr);
}

void HelloWorld::stateUpdate(_State state) {
    eng::log("stateUpdate %d", int(state));
    if (state == SESSION_CONNECTED) {
        isConnected = true;
    } else if (state == SESSION_DISCONNECTING || state == SESSION_DISCONNECTED) {
        // Leaving can report two states in a row. The old value lets the first one save the
        // record; the second finds false and skips the save.
        bool wasConnected = isConnected;
        isConnected = false;
        if (currentState == SCREEN_GAME && isMultiPlayer) {
            // What the stage gave (its coins) is kept before anything can leave it.
            if (wasConnected) saveRecord();
            showMsgBox("You lost connection to game");
            msgBoxState = "reconnect";
        }
    }
}

void HelloWorld::createGame() {
    if (!isConnected) return;
    setLastInput(INPUT_CREATE_GAME);
    isHost = true;
}

void HelloWorld::joinRandomGame() {
    if (isConnected) setLastInput(INPUT_JOIN_RANDOM);
}

void HelloWorld::exitToWorld() {
    eng::log("exit to world");
    setLastInput(INPUT_LEAVE_GAME);
    run();
}

void HelloWorld::onResignActive() {
    eng::log("onResignActive");
    // Without a connection there is no session to drop, so the current screen stays.
    if (!isConnected) return;
    eng::log("lobby disconnect");
    disconnect();
    setLastInput(INPUT_LEAVE_GAME);
    run();
    setState(SCREEN_TITLE, layerTitle);
}

// 14 and 16 pass; 15 does not, nor does 0, which is what readRoomInt gives for a missing property.
bool isCoopStageID(int stage) { return stage >= 1 && stage <= 19 && stage != 15; }

bool HelloWorld::joinListedRoom(const ExitGames::LoadBalancing::Room& room) {
    if (!isConnected || (layerMsgBox && layerMsgBox->isVisible()) || !room.getIsOpen()) return false;
    // Two players still let this one in; three or more do not.
    if (room.getPlayerCount() > 2) {
        showMsgBox("Full room");
        msgBoxState = "fullRoom";
        return false;
    }
    int stage = readRoomInt(room.getCustomProperties(), "stageID");
    int diff = readRoomInt(room.getCustomProperties(), "diff");
    // Its properties are another peer's word: a room this game cannot play is not joined.
    if (diff < 1 || diff > 3 || !isCoopStageID(stage)) {
        eng::log("room %s not joined: stage %d diff %d", room.getName().UTF8Representation().cstr(), stage, diff);
        showMsgBox("This room can't be joined");
        msgBoxState = "fullRoom";
        return false;
    }
    getClient().opJoinRoom(room.getName());
    reportState(SESSION_JOINING);
    currentStageID = stage;
    difficulty = diff;
    eng::log("join room diff %d", difficulty);
    dropRoomTable();
    setState(SCREEN_JOINING, layerLobby);
    return true;
}

// The host keeps the room's stage for the lobby; the service takes it from the host alone.
void mergeRoomStageID(int stage) {
    HelloWorld* hw = helloWorld;
    if (!isMultiPlayer || !isHost || !hw || !hw->getClient().getIsInRoom()) return;
    Hashtable props;
    // Sent as a number although opCreateRoom writes text; readRoomInt accepts both forms.
    props.put("stageID", Object(stage));
    hw->getClient().getCurrentlyJoinedRoom().mergeCustomProperties(props);
}
