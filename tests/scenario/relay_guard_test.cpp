// The relay against clients of our own over raw ENet: connections that never say hello,
// too many from one address or in all, a message of 24.6 MB and a room member that floods
// the room, while two games play stage 1 through it.
#include "scenario/relay_run.h"
#include "sdk/realtime/wire.h"
#include <enet/enet.h>
#include <map>

namespace {
using namespace child;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;

// One ENet host of the test's own, from a loopback address, with as many peers as it likes.
struct RawClient {
    ENetHost* host = nullptr;
    std::vector<ENetPeer*> peers;
    std::map<ENetPeer*, bool> up, closed;

    RawClient(const char* from, size_t peerCount) {
        enet_initialize();
        ENetAddress a;
        enet_address_set_host(&a, from);
        a.port = 0;
        host = enet_host_create(&a, peerCount, 2, 0, 0);
    }
    ~RawClient() {
        if (host) enet_host_destroy(host);
    }
    ENetPeer* connect(int port) {
        ENetAddress a;
        enet_address_set_host(&a, "127.0.0.1");
        a.port = enet_uint16(port);
        ENetPeer* p = enet_host_connect(host, &a, 2, 0);
        if (!p) return p;
        // Only the relay closes these: a test process slowed by a busy machine keeps them.
        enet_peer_timeout(p, 0, 30000, 60000);
        peers.push_back(p);
        return p;
    }
    void service(int ms) {
        ENetEvent ev;
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            while (enet_host_service(host, &ev, 1) > 0) {
                if (ev.type == ENET_EVENT_TYPE_CONNECT) up[ev.peer] = true;
                else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) closed[ev.peer] = true;
                else if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            }
        } while (Clock::now() < end);
    }
    // Services until every peer is up or closed.
    bool settle(double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            service(10);
            size_t done = 0;
            for (ENetPeer* p : peers) done += up[p] || closed[p];
            if (done == peers.size()) return true;
        }
        return false;
    }
    size_t count(std::map<ENetPeer*, bool>& which) {
        size_t n = 0;
        for (ENetPeer* p : peers) n += which[p];
        return n;
    }
    void send(ENetPeer* p, const std::string& bytes) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(p, 0, packet) != 0) enet_packet_destroy(packet);
    }
    void send(ENetPeer* p, uint8_t op, const std::string& s = "", const Hashtable& table = Hashtable(), int a = 0) {
        realtime::Msg m;
        m.op = op;
        m.s = s;
        m.a = a;
        m.table = table;
        send(p, realtime::encode(m));
    }
};

int linesHolding(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class RelayGuard : public RelayRun {};

} // namespace

TEST_F(RelayGuard, SilentCrowdedAndSurplusConnectionsAreTurnedAwayAndSaidSo) {
    ASSERT_NO_FATAL_FAILURE(startRelay({"--max-clients", "5", "--max-per-address", "3", "--hello-timeout", "500"}));
    RawClient one("127.0.0.1", 8), two("127.0.0.2", 8), three("127.0.0.3", 8);
    for (int i = 0; i < 4; ++i) one.connect(port);
    ASSERT_TRUE(one.settle(5));
    one.service(200);
    EXPECT_EQ(one.count(one.closed), 1u) << "the fourth from one address";
    // Two more from another address fill the relay; a sixth from a third is one too many.
    for (int i = 0; i < 2; ++i) two.connect(port);
    ASSERT_TRUE(two.settle(5));
    three.connect(port);
    ASSERT_TRUE(three.settle(5));
    three.service(200);
    EXPECT_EQ(two.count(two.closed), 0u);
    EXPECT_EQ(three.count(three.closed), 1u) << "the relay is full";
    // One says hello in time and stays; the silent ones are closed.
    ENetPeer* talker = two.peers[0];
    two.send(talker, realtime::OP_HELLO, "1");
    auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
        one.service(10);
        two.service(10);
    }
    EXPECT_EQ(one.count(one.closed), 4u);
    EXPECT_TRUE(two.closed[two.peers[1]]);
    EXPECT_FALSE(two.closed[talker]) << "a connection that said hello is kept";
    std::string log = slurp(relay->err);
    EXPECT_EQ(linesHolding(log, "connection from 127.0.0.1:"), 1) << log;
    EXPECT_NE(log.find("refused: too many connections from its address"), std::string::npos) << log;
    EXPECT_NE(log.find("connection from 127.0.0.3:"), std::string::npos) << log;
    EXPECT_NE(log.find("refused: the relay is full"), std::string::npos) << log;
    EXPECT_EQ(linesHolding(log, "closed: no hello in time"), 4) << log;
}

TEST_F(RelayGuard, AHostileMemberNeitherStallsTheRelayNorTheGamesInItsRoom) {
    // Every client here comes from 127.0.0.1: 42 of the test's own and two games.
    ASSERT_NO_FATAL_FAILURE(startRelay({"--max-per-address", "64"}));
    std::vector<std::string> two = {"--players", "2"};
    std::unique_ptr<Process> first = game(1, "keep", two);
    ASSERT_TRUE(first->awaitText("coop: host 1", 30)) << first->output() << first->logTail();
    // The region the game connected to, from its log.
    std::string out = slurp(first->err);
    size_t at = out.find("connect ");
    ASSERT_NE(at, std::string::npos) << out;
    std::string region = std::to_string(std::atoi(out.c_str() + at + 8));

    // The flooder is the games' room's member (the list lets a game join rooms of two at
    // most); the bomb's sender raises in a room of its own.
    RawClient hostile("127.0.0.1", 64);
    ENetPeer* bomber = hostile.connect(port);
    ENetPeer* flooder = hostile.connect(port);
    for (int i = 0; i < 40; ++i) hostile.connect(port);
    ASSERT_TRUE(hostile.settle(10));
    ASSERT_EQ(hostile.count(hostile.up), 42u);
    hostile.send(bomber, realtime::OP_HELLO, region);
    realtime::Msg create;
    create.op = realtime::OP_CREATE;
    create.s = "bomb";
    create.flags = 3;
    hostile.send(bomber, realtime::encode(create));
    hostile.send(flooder, realtime::OP_HELLO, region);
    hostile.send(flooder, realtime::OP_JOIN, "keep_room1");
    hostile.service(200);
    // One table of 1000 tables of 4096 keys, every inner table the same one.
    Hashtable inner;
    for (int i = 0; i < 4096; ++i) inner.put(i, Object());
    Object shared(inner);
    Hashtable huge;
    for (int i = 0; i < 1000; ++i) huge.put(i, shared);
    realtime::Msg bomb;
    bomb.op = realtime::OP_RAISE;
    bomb.table = huge;
    std::string bytes = realtime::encode(bomb);
    ASSERT_GT(bytes.size(), 24000000u);
    hostile.send(bomber, bytes);

    // A message a millisecond from the flooder, none of them a co-op text.
    Hashtable noise;
    noise.put(101, Object(JString("noise")));
    realtime::Msg floodMsg;
    floodMsg.op = realtime::OP_RAISE;
    floodMsg.a = 1;
    floodMsg.table = noise;
    std::string flood = realtime::encode(floodMsg);
    auto floodStart = Clock::now();
    long floods = 0;
    auto floodFor = [&](double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            long due = long(std::chrono::duration<double>(Clock::now() - floodStart).count() * 1000);
            for (; floods < due; ++floods) hostile.send(flooder, flood);
            hostile.service(1);
        }
    };
    floodFor(1);

    auto launched = Clock::now();
    std::unique_ptr<Process> second = game(2, "keep", two);
    double joining = -1, joined = -1;
    auto end = Clock::now() + std::chrono::seconds(100);
    while (Clock::now() < end && (first->running() || second->running())) {
        floodFor(0.05);
        std::string o = second->output();
        double now = std::chrono::duration<double>(Clock::now() - launched).count();
        if (joining < 0 && o.find("coop: joining keep_room1") != std::string::npos) joining = now;
        if (joined < 0 && o.find("coop: actor ") != std::string::npos) joined = now;
    }
    double flooded = std::chrono::duration<double>(Clock::now() - floodStart).count();
    EXPECT_FALSE(first->running() || second->running()) << "still running:\n" << first->logTail() << second->logTail();
    first->wait(1);
    second->wait(1);
    std::printf("second game: in the lobby's list after %.2f s, in the room after %.2f s; %ld messages flooded in %.1f s\n",
                joining, joined, floods, flooded);
    ASSERT_GE(joining, 0) << second->output() << second->logTail();
    ASSERT_GE(joined, 0) << second->output() << second->logTail();
    EXPECT_LT(joined - joining, 2.0) << "the join itself";
    EXPECT_GE(floods, long(flooded * 900)) << "about 1000 a second all the while";

    EXPECT_EQ(first->status, 0) << first->output() << first->logTail();
    EXPECT_EQ(second->status, 0) << second->output() << second->logTail();
    std::vector<std::string> sync = linesStarting(first->output(), "sync ");
    ASSERT_EQ(sync.size(), 2u) << first->output();
    EXPECT_EQ(sync[1].rfind("sync cleared stage 1 ", 0), 0u) << sync[1];
    EXPECT_EQ(linesStarting(second->output(), "sync "), sync);

    std::string log = slurp(relay->err);
    EXPECT_NE(log.find("gk-relay: packet from connection "), std::string::npos) << log.substr(0, 3000);
    EXPECT_NE(log.find("refused: " + std::to_string(bytes.size()) + " bytes, over the bound"), std::string::npos)
        << log.substr(0, 3000);
    EXPECT_EQ(linesHolding(log, "closed: no hello in time"), 40) << log.substr(0, 3000);
    EXPECT_EQ(linesHolding(log, " closed: "), 40) << "a flood within the bounds is only a flood: " << log.substr(0, 3000);
    ASSERT_TRUE(relay->running()) << "the relay is still up";
    // The bomb cost the relay next to nothing (decoding it once took 445 MB).
    std::string status = slurp("/proc/" + std::to_string(relay->pid) + "/status");
    size_t peak = status.find("VmHWM:");
    ASSERT_NE(peak, std::string::npos);
    long peakKb = std::atol(status.c_str() + peak + 6);
    std::printf("relay's peak resident memory: %ld KiB\n", peakKb);
    EXPECT_LT(peakKb, 200L * 1024);
}
