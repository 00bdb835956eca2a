/*
 * Joins client transports and scripted peers to one RoomService in memory, without sockets. Both
 * kinds of player draw connection numbers from one counter, and deliver routes by number: into a
 * client's inbox if clients_ knows it, otherwise into peerMail_. A transport's poll first flushes
 * the peer mail and then empties its own inbox, so polling the clients is enough to keep a test
 * conversation moving.
 */
#include "sdk/realtime/fake_service.h"
#include <set>

namespace realtime {
using ExitGames::LoadBalancing::Transport;
using ExitGames::LoadBalancing::TransportEvent;

FakeService* FakeService::current = nullptr;

namespace {
class FakeTransport;
// Transports may outlive their service (a scene kept by the engine); the service
// forgets itself in them when it goes.
std::set<FakeTransport*> liveTransports;

class FakeTransport : public Transport {
public:
    explicit FakeTransport(FakeService* s) : service_(s) { liveTransports.insert(this); }
    ~FakeTransport() override {
        liveTransports.erase(this);
        // Not polite, so no CLOSED event is put into an inbox that is about to be destroyed.
        if (service_ && conn_) service_->closeClient(conn_, false);
    }
    void forgetService() { service_ = nullptr; conn_ = 0; }
    bool open(const std::string&) override {
        if (!service_ || service_->unreachable) {
            // open still returns true: the failure arrives through poll, as it does when a network
            // connect gets no answer.
            inbox_.push_back({TransportEvent::CONNECT_FAILED, ""});
            return true;
        }
        // The service keeps this pointer to the inbox until the connection is closed or lost.
        conn_ = service_->openClient(&inbox_);
        inbox_.push_back({TransportEvent::CONNECTED, ""});
        return true;
    }
    void close() override {
        // The service puts CLOSED into the inbox for the next poll. With conn_ back at 0, a second
        // close or the destructor does nothing more.
        if (service_ && conn_) service_->closeClient(conn_, true);
        conn_ = 0;
    }
    void send(const std::string& bytes) override {
        if (service_ && conn_) service_->fromClient(conn_, bytes);
    }
    void poll(std::vector<TransportEvent>& out) override {
        // Peers get their mail first, so what their callbacks answer can land in this inbox before
        // it is emptied below.
        if (service_) service_->flush();
        while (!inbox_.empty()) {
            out.push_back(inbox_.front());
            inbox_.pop_front();
        }
    }

private:
    FakeService* service_;
    int conn_ = 0;
    std::deque<TransportEvent> inbox_;
};

std::unique_ptr<Transport> makeFake() {
    // Without a current service the pointer is null, which the client reports as a failed connect.
    return std::unique_ptr<Transport>(FakeService::current ? new FakeTransport(FakeService::current) : nullptr);
}
} // namespace

FakeService::FakeService() : rooms_([this](int conn, const Msg& m) { deliver(conn, m); }) {}

FakeService::~FakeService() {
    // Zeroes the transports' links to this service, so their later sends, closes and destructors
    // do not reach a destroyed object.
    for (FakeTransport* t : liveTransports) t->forgetService();
    if (installed_) {
        ExitGames::LoadBalancing::setTransportFactory(previous_);
        current = nullptr;
    }
}

void FakeService::install() {
    previous_ = ExitGames::LoadBalancing::getTransportFactory();
    ExitGames::LoadBalancing::setTransportFactory(makeFake);
    current = this;
    installed_ = true;
}

int FakeService::openClient(std::deque<TransportEvent>* inbox) {
    int conn = nextConn_++;
    clients_[conn] = inbox;
    return conn;
}

void FakeService::closeClient(int conn, bool polite) {
    auto it = clients_.find(conn);
    if (it == clients_.end()) return;
    if (polite) it->second->push_back({TransportEvent::CLOSED, ""});
    // Erased before the room is told, so messages caused by the departure no longer reach this
    // inbox. They go to peerMail_, where no peer has that number, and flush discards them.
    clients_.erase(it);
    rooms_.onGone(conn);
}

void FakeService::loseClient() {
    // A copy, because the loop erases from clients_ as it goes.
    auto clients = clients_;
    for (auto& c : clients) {
        c.second->push_back({TransportEvent::LOST, ""});
        clients_.erase(c.first);
        rooms_.onGone(c.first);
    }
}

void FakeService::fromClient(int conn, const std::string& bytes) {
    Msg m;
    if (!decode(bytes, &m)) return;
    // Counted or stored, the message still goes on to the rooms. One that cannot be decoded leaves
    // no trace.
    if (m.op == OP_LIST) ++listAsks;
    else fromClients.push_back(m);
    rooms_.onMessage(conn, m);
}

void FakeService::deliver(int conn, const Msg& m) {
    auto it = clients_.find(conn);
    if (it != clients_.end()) {
        it->second->push_back({TransportEvent::DATA, encode(m)});
        return;
    }
    peerMail_.emplace_back(conn, m);
}

// Runs until the queue is empty, including mail that callbacks cause meanwhile. Two peers that
// answer each other without end would keep it from returning.
void FakeService::flush() {
    while (!peerMail_.empty()) {
        auto mail = peerMail_.front();
        peerMail_.pop_front();
        for (auto& p : peers_)
            if (p->conn_ == mail.first) {
                p->received.push_back(mail.second);
                if (p->onMessage) p->onMessage(mail.second);
            }
    }
}

FakePeer& FakeService::addPeer(const std::string& region) {
    // Held by pointer, so the returned reference stays good when later peers make the vector grow.
    peers_.emplace_back(new FakePeer());
    FakePeer& p = *peers_.back();
    p.service_ = this;
    p.conn_ = nextConn_++;
    p.hello(region);
    return p;
}

namespace {
Msg op(uint8_t code) {
    Msg m;
    m.op = code;
    return m;
}
} // namespace

void FakePeer::hello(const std::string& region) {
    Msg m = op(OP_HELLO);
    m.s = region;
    service_->rooms().onMessage(conn_, m);
}

void FakePeer::create(const std::string& name, int maxPlayers, const Hashtable& props) {
    Msg m = op(OP_CREATE);
    m.s = name;
    // Visible (1) and open (2) together, the same bits Client::opCreateRoom packs.
    m.flags = 3;
    m.a = maxPlayers;
    m.table = props;
    service_->rooms().onMessage(conn_, m);
}

void FakePeer::join(const std::string& name) {
    Msg m = op(OP_JOIN);
    m.s = name;
    service_->rooms().onMessage(conn_, m);
}

void FakePeer::leave() { service_->rooms().onMessage(conn_, op(OP_LEAVE)); }

void FakePeer::raise(const Hashtable& content, int code) {
    Msg m = op(OP_RAISE);
    m.a = code;
    m.table = content;
    service_->rooms().onMessage(conn_, m);
}

void FakePeer::say(const std::string& text) {
    Hashtable t;
    t.put(100, ExitGames::Common::Object(ExitGames::Common::JString(text)));
    raise(t);
}

void FakePeer::setProps(const Hashtable& props) {
    Msg m = op(OP_SET_PROPS);
    m.table = props;
    service_->rooms().onMessage(conn_, m);
}

// Only the room forgets the connection. The peer object stays, and a test can still read what it
// received.
void FakePeer::drop() { service_->rooms().onGone(conn_); }

int FakePeer::actor() const { return service_->rooms().actorOf(conn_); }

} // namespace realtime
