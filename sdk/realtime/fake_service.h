// The room service in this process, for unit tests: clients built while it is installed
// reach it instead of the network, and a test plays the other players as peers whose
// messages arrive at callbacks.
#pragma once
#include "sdk/realtime/room_service.h"
#include <deque>
#include <functional>
#include <memory>

namespace realtime {

class FakeService;

// Another player, driven by the test.
class FakePeer {
public:
    void hello(const std::string& region);
    void create(const std::string& name, int maxPlayers = 10, const Hashtable& props = Hashtable());
    void join(const std::string& name);
    void leave();
    void raise(const Hashtable& content, int code = 0);
    // Raises the co-op text under key 100.
    void say(const std::string& text);
    void setProps(const Hashtable& props);
    // The connection breaks: the room hears that this peer left.
    void drop();
    int actor() const;
    int conn() const { return conn_; }
    std::vector<Msg> received;
    std::function<void(const Msg&)> onMessage;

private:
    friend class FakeService;
    FakeService* service_ = nullptr;
    int conn_ = 0;
};

class FakeService {
public:
    FakeService();
    ~FakeService();
    // Clients built from now on use this service; the destructor puts the network back.
    void install();
    RoomService& rooms() { return rooms_; }
    FakePeer& addPeer(const std::string& region);
    // Delivers what the service sent to peers.
    void flush();

    // Fault switches.
    bool unreachable = false;
    void loseClient();           // every client connection breaks
    // The messages the clients sent, decoded, in order; the lobby's list asks, which
    // come with the clock, are only counted.
    std::vector<Msg> fromClients;
    int listAsks = 0;

    // Transport side.
    int openClient(std::deque<ExitGames::LoadBalancing::TransportEvent>* inbox);
    void closeClient(int conn, bool polite);
    void fromClient(int conn, const std::string& bytes);

    static FakeService* current;

private:
    void deliver(int conn, const Msg& m);
    RoomService rooms_;
    int nextConn_ = 1;
    std::map<int, std::deque<ExitGames::LoadBalancing::TransportEvent>*> clients_;
    std::vector<std::unique_ptr<FakePeer>> peers_;
    std::deque<std::pair<int, Msg>> peerMail_;
    ExitGames::LoadBalancing::TransportFactory previous_ = nullptr;
    bool installed_ = false;
};

} // namespace realtime
