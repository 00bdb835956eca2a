// The co-op session wrapper the scene inherits, and the listener of its state changes.
#pragma once
#include "sdk/realtime/realtime.h"
#include <string>

enum _State {
    SESSION_IDLE = 0,
    SESSION_CONNECTING = 1,
    SESSION_CONNECTED = 2,
    SESSION_JOINING = 3,
    SESSION_IN_ROOM = 4,
    SESSION_LEAVING = 5,
    SESSION_LEFT = 6,
    SESSION_DISCONNECTING = 7,
    SESSION_DISCONNECTED = 8,
};

enum _Input {
    INPUT_NONE = 0,
    INPUT_CREATE_GAME = 1,
    INPUT_JOIN_RANDOM = 2,
    INPUT_LEAVE_GAME = 3,
    INPUT_EXIT = 4,
};

class NetworkLogicListener : public ExitGames::Common::ToString {
public:
    ~NetworkLogicListener() override = default;
    ExitGames::Common::JString& toString(ExitGames::Common::JString& retStr, bool withTypes = false) const override {
        (void)withTypes;
        return retStr;
    }
    virtual void stateUpdate(_State newState) = 0;
};

class StateAccessor {
public:
    _State getState() const { return sessionState; }
    // Notifies every listener, even when the state is the same as before.
    void setState(_State newState);
    void registerForStateUpdates(NetworkLogicListener* listener) { listeners.addElement(listener); }

private:
    _State sessionState = SESSION_IDLE;
    ExitGames::Common::JVector<NetworkLogicListener*> listeners{40, 10};
};

// The server address of a cloud region 1..4 (build settings), "" for any other.
std::string regionAddress(int region);
// Points every region at one relay ("host:port"); each region keeps its own rooms there.
// An empty text gives the build settings back.
void setRelayAddress(const std::string& hostPort);

class NetworkLogic : private ExitGames::LoadBalancing::Listener {
public:
    explicit NetworkLogic(const ExitGames::LoadBalancing::AuthenticationValues& authValues);
    ~NetworkLogic() override;

    void registerForStateUpdates(NetworkLogicListener* listener) { stateAccessor.registerForStateUpdates(listener); }
    _State getState() const { return stateAccessor.getState(); }
    _Input getLastInput() const { return lastInput; }
    void setLastInput(_Input input) { lastInput = input; }

    void connect();
    void disconnect();
    virtual void opCreateRoom();
    void opJoinRandomRoom();
    // One step of the session state machine, then the client's service.
    void run();
    void sendEvent() {}

    ExitGames::LoadBalancing::Client& getClient() { return client; }
    // Reports a state change to every listener.
    void reportState(_State s) { stateAccessor.setState(s); }

    int region = 0; // realtime cloud region 1..4, kept in the save record as "svrID"

protected:
    // The kit's callbacks. The scene overrides some; those of the listener it does not
    // override keep the state changes here.
    void debugReturn(int debugLevel, const ExitGames::Common::JString& string) override;
    void connectionErrorReturn(int errorCode) override;
    void clientErrorReturn(int) override {}
    void warningReturn(int) override {}
    void serverErrorReturn(int) override {}
    void joinRoomEventAction(int, const ExitGames::Common::JVector<int>&,
                             const ExitGames::LoadBalancing::Player&) override {}
    void leaveRoomEventAction(int) override {}
    void customEventAction(int, ExitGames::Common::nByte, const ExitGames::Common::Object&) override {}
    void connectReturn(int errorCode, const ExitGames::Common::JString& errorString) override;
    void disconnectReturn() override;
    void createRoomReturn(int localPlayerNr, const ExitGames::Common::Hashtable& roomProperties,
                          const ExitGames::Common::Hashtable& playerProperties, int errorCode,
                          const ExitGames::Common::JString& errorString) override;
    void joinRoomReturn(int localPlayerNr, const ExitGames::Common::Hashtable& roomProperties,
                        const ExitGames::Common::Hashtable& playerProperties, int errorCode,
                        const ExitGames::Common::JString& errorString) override;
    void joinRandomRoomReturn(int localPlayerNr, const ExitGames::Common::Hashtable& roomProperties,
                              const ExitGames::Common::Hashtable& playerProperties, int errorCode,
                              const ExitGames::Common::JString& errorString) override;
    void leaveRoomReturn(int errorCode, const ExitGames::Common::JString& errorString) override;

    ExitGames::LoadBalancing::Client client;
    std::string roomName; // the room to create; empty until the scene names it
    ExitGames::Common::Logger logger;
    StateAccessor stateAccessor;
    _Input lastInput = INPUT_NONE;
};
