/*
 * Drives the co-op session as a state machine: run() acts on the current state and the last input,
 * then services the client, and the kit's answers move the state on. Changes go through
 * reportState() to the registered listeners. Requests report a passing state such as
 * SESSION_JOINING, and the matching return callback settles it by its error code.
 */
#include "coop/network_logic.h"
#include "engine/log.h"
#include "settings.h"
#include <string>

namespace {
using namespace ExitGames;
std::string relayAddress;

// The wrapper's and the kit's traces go to the log: standard output is the host's own.
void trace(const char* text) {
    std::string line = text;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    eng::log("%s", line.c_str());
}
} // namespace

std::string regionAddress(int region) {
    static const char* const settings[] = {GK_SETTING_REGION_1, GK_SETTING_REGION_2, GK_SETTING_REGION_3,
                                           GK_SETTING_REGION_4};
    if (region < 1 || region > 4) return "";
    // The region is checked first, so 0 gives "" even with a relay set. With a relay, region 2
    // gives the relay address followed by "/2".
    if (!relayAddress.empty()) return relayAddress + "/" + std::to_string(region);
    return settings[region - 1];
}

void setRelayAddress(const std::string& hostPort) { relayAddress = hostPort; }

void StateAccessor::setState(_State newState) {
    sessionState = newState;
    // A listener may register another while it is told; that one hears this change too.
    for (unsigned i = 0; i < listeners.getSize(); ++i) listeners[i]->stateUpdate(newState);
}

NetworkLogic::NetworkLogic(const LoadBalancing::AuthenticationValues& authValues)
    : client(*this, Common::JString(GK_SETTING_REALTIME_APP_ID), Common::JString(L"1.0"), Common::JString(L"Android"),
             false, authValues) {
    lastInput = INPUT_NONE;
    trace("NetworkLogic()\n");
    stateAccessor.setState(SESSION_IDLE);
    client.setDebugOutputLevel(Common::DebugLevel::INFO);
    logger.setDebugOutputLevel(Common::DebugLevel::INFO);
    Common::setGlobalDebugOutputLevel(Common::DebugLevel::INFO);
    logger.setListener(*this);
    Common::setGlobalDebugListener(this);
}

// The global listener is a raw pointer to this object, so it must be cleared before the object
// goes.
NetworkLogic::~NetworkLogic() { Common::setGlobalDebugListener(nullptr); }

void NetworkLogic::connect() {
    eng::log("connect %d", region);
    std::string address = regionAddress(region);
    if (!address.empty()) client.connect(Common::JString(address));
    reportState(SESSION_CONNECTING);
}

void NetworkLogic::disconnect() { client.disconnect(); }

void NetworkLogic::opCreateRoom() {
    client.opCreateRoom(Common::JString(roomName), true, true, 0);
    // Reported here, so run() adds no report after calling this; for a random join run() makes the
    // report itself.
    reportState(SESSION_JOINING);
    trace("creating game \n");
}

void NetworkLogic::opJoinRandomRoom() { client.opJoinRandomRoom(); }

void NetworkLogic::run() {
    _State state = getState();
    // Exit wins over whatever the state would do next, but only once: while disconnecting or
    // disconnected, control falls to the switch, which does nothing for those states.
    if (lastInput == INPUT_EXIT && state != SESSION_DISCONNECTING && state != SESSION_DISCONNECTED) {
        disconnect();
        reportState(SESSION_DISCONNECTING);
    } else {
        switch (state) {
        case SESSION_IDLE:
            connect();
            reportState(SESSION_CONNECTING);
            trace("connecting ");
            break;
        case SESSION_CONNECTED:
            if (lastInput == INPUT_CREATE_GAME) {
                opCreateRoom();
            } else if (lastInput == INPUT_JOIN_RANDOM) {
                opJoinRandomRoom();
                reportState(SESSION_JOINING);
                trace("joining random game ");
            }
            break;
        case SESSION_IN_ROOM:
            if (lastInput == INPUT_LEAVE_GAME) {
                client.opLeaveRoom();
                reportState(SESSION_LEAVING);
                trace("leaving game room ");
            }
            break;
        // A left room is a state of its own for one step, so listeners hear SESSION_LEFT before
        // SESSION_CONNECTED allows another create or join.
        case SESSION_LEFT: reportState(SESSION_CONNECTED); break;
        default: break;
        }
    }
    // An input lasts one step: one that does not fit the state is lost, not kept for later.
    // Clearing it before service() lets an input set during a callback survive until the next
    // step.
    lastInput = INPUT_NONE;
    client.service(true);
}

void NetworkLogic::debugReturn(int, const Common::JString& string) {
    // The converted text is a temporary that lives to the end of this statement, long enough for
    // the log call.
    eng::log("%s", string.UTF8Representation().str().c_str());
}

void NetworkLogic::connectionErrorReturn(int errorCode) {
    eng::log("connectionErrorReturn %d", errorCode);
    reportState(SESSION_DISCONNECTED);
}

void NetworkLogic::connectReturn(int errorCode, const Common::JString&) {
    // A failed connect counts as disconnecting, so run() makes no new attempt from here;
    // SESSION_DISCONNECTED comes with a later callback.
    reportState(errorCode ? SESSION_DISCONNECTING : SESSION_CONNECTED);
}

void NetworkLogic::disconnectReturn() { reportState(SESSION_DISCONNECTED); }

void NetworkLogic::createRoomReturn(int, const Common::Hashtable&, const Common::Hashtable&, int errorCode,
                                    const Common::JString&) {
    // On failure the session is still connected, so the next create or join input can try again.
    reportState(errorCode ? SESSION_CONNECTED : SESSION_IN_ROOM);
}

void NetworkLogic::joinRoomReturn(int, const Common::Hashtable&, const Common::Hashtable&, int errorCode,
                                  const Common::JString&) {
    reportState(errorCode ? SESSION_CONNECTED : SESSION_IN_ROOM);
}

void NetworkLogic::joinRandomRoomReturn(int, const Common::Hashtable&, const Common::Hashtable&, int errorCode,
                                        const Common::JString&) {
    reportState(errorCode ? SESSION_CONNECTED : SESSION_IN_ROOM);
}

void NetworkLogic::leaveRoomReturn(int errorCode, const Common::JString&) {
    // A failed leave does not go back to SESSION_IN_ROOM; the session is treated as ending.
    reportState(errorCode ? SESSION_DISCONNECTING : SESSION_LEFT);
}
