// The co-op session wrapper the scene inherits, and the listener of its state changes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class NetworkLogicListener {
public:
    virtual ~NetworkLogicListener() = default;
    virtual void stateUpdate(int /*newState*/) {}
};

class NetworkLogic {
public:
    explicit NetworkLogic(const std::vector<uint8_t>& authValues);
    virtual ~NetworkLogic() = default;

    void registerForStateUpdates(NetworkLogicListener* l) { listener_ = l; }
    // One step of the session state machine; services the realtime client.
    void run();
    bool isConnectedToService() const { return connected_; }
    void disconnect();
    void requestLeaveGame();

    virtual void opCreateRoom() {}
    virtual void joinRoomEventAction(int /*playerNr*/) {}
    virtual void leaveRoomEventAction(int /*playerNr*/) {}
    virtual void customEventAction(int /*playerNr*/, const std::string& /*text*/) {}
    virtual void connectReturn(int /*errorCode*/) {}
    virtual void createRoomReturn(int /*localPlayerNr*/, int /*errorCode*/) {}
    virtual void joinRoomReturn(int /*localPlayerNr*/, int /*errorCode*/) {}

    int region = 0; // realtime cloud region 1..4, kept in the save record as "svrID"

protected:
    NetworkLogicListener* listener_ = nullptr;
    bool connected_ = false;
    std::vector<uint8_t> auth_;
};
