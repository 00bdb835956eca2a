// The relay against clients of our own over raw ENet: connections that never say hello or
// idle in the lobby, too many from one address or in all, hundreds of addresses holding
// their share of places or rooms, a message of 24.6 MB and a room member that floods the
// room, while real games connect and play through it.
#include "scenario/relay_run.h"
#include "sdk/realtime/wire.h"
#include "tools/gkrelay/raw_client.h"
#include <functional>
#include <map>
#include <thread>

namespace {
using namespace child;
using gkrelay::RawClient;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;

long peakKb(pid_t pid) {
    std::string status = slurp("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

int linesHolding(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class RelayGuard : public RelayRun {
protected:
    // The loopback address of client n: 127.0.0.2 and up, 127.0.0.1 being the games'.
    static std::string from(int n) { return "127.0.0." + std::to_string(2 + n); }
    std::vector<std::unique_ptr<RawClient>> crowd;
    RawClient& add(int n, size_t peers) {
        crowd.emplace_back(new RawClient(from(n).c_str(), peers));
        return *crowd.back();
    }
    // Services the whole crowd until each of its peers is up or closed, greeting each as it
    // comes up. Settling the clients one after another, then greeting them all, left the
    // first ones past the relay's hello bound on a busy machine.
    bool settleCrowd(double seconds, const std::function<void(RawClient&, ENetPeer*)>& greet) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        std::map<ENetPeer*, bool> greeted;
        while (Clock::now() < end) {
            size_t done = 0, all = 0;
            for (auto& c : crowd) {
                c->poll();
                for (ENetPeer* p : c->peers) {
                    if (c->up[p] && !greeted[p]) {
                        greeted[p] = true;
                        greet(*c, p);
                    }
                    done += c->up[p] || c->closed[p];
                }
                all += c->peers.size();
            }
            if (done == all) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void serviceCrowd(double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        do {
            for (auto& c : crowd) c->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (Clock::now() < end);
    }
    // The seconds from a game's first connect to a line of its output, while the crowd
    // goes on; -1 when the line did not come in time.
    double fromConnectTo(Process& g, const std::string& line, double seconds, const std::function<void()>& meanwhile) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        Clock::time_point connected{};
        while (Clock::now() < end && g.running()) {
            meanwhile();
            if (connected == Clock::time_point{} && slurp(g.err).find("connect ") != std::string::npos)
                connected = Clock::now();
            if (connected != Clock::time_point{} && g.output().find(line) != std::string::npos)
                return std::chrono::duration<double>(Clock::now() - connected).count();
        }
        return -1;
    }
};

} // namespace

TEST_F(RelayGuard, SilentIdleCrowdedAndSurplusConnectionsAreTurnedAwayAndSaidSo) {
    ASSERT_NO_FATAL_FAILURE(startRelay(
        {"--max-clients", "5", "--max-per-address", "3", "--hello-timeout", "500", "--lobby-timeout", "3000"}));
    RawClient one("127.0.0.1", 8), two("127.0.0.2", 8), three("127.0.0.3", 8), four("127.0.0.4", 8),
        five("127.0.0.5", 8);
    auto serviceAll = [&](double seconds, ENetPeer* browsing) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            for (RawClient* c : {&one, &two, &three, &four, &five}) c->service(10);
            if (browsing) two.send(browsing, realtime::OP_LIST);
        }
    };
    for (int i = 0; i < 4; ++i) one.connect(port);
    ASSERT_TRUE(one.settle(5));
    one.service(200);
    EXPECT_EQ(one.count(one.closed), 1u) << "the fourth from one address";
    // Two more from another address fill the relay; a newcomer from a third takes the
    // place of the oldest that has said nothing.
    for (int i = 0; i < 2; ++i) two.connect(port);
    ASSERT_TRUE(two.settle(5));
    three.connect(port);
    ASSERT_TRUE(three.settle(5));
    serviceAll(0.2, nullptr);
    EXPECT_TRUE(one.closed[one.peers[0]]) << "the oldest unheard made way";
    EXPECT_FALSE(three.closed[three.peers[0]]);
    // All but one say hello: the silent one is closed.
    one.send(one.peers[1], realtime::OP_HELLO, "1");
    two.send(two.peers[0], realtime::OP_HELLO, "1");
    two.send(two.peers[1], realtime::OP_HELLO, "1");
    three.send(three.peers[0], realtime::OP_HELLO, "1");
    // One of them browses the lobby from here on.
    ENetPeer* browsing = two.peers[0];
    serviceAll(1, browsing);
    EXPECT_TRUE(one.closed[one.peers[2]]) << "no hello";
    // Full of connections that said hello: a newcomer is told no.
    four.connect(port);
    ASSERT_TRUE(four.settle(5));
    four.send(four.peers[0], realtime::OP_HELLO, "1");
    serviceAll(0.2, browsing);
    five.connect(port);
    ASSERT_TRUE(five.settle(5));
    serviceAll(0.2, browsing);
    EXPECT_EQ(five.count(five.closed), 1u) << "the relay is full";
    // In the lobby, only the one asking for lists keeps its place.
    serviceAll(4, browsing);
    EXPECT_TRUE(one.closed[one.peers[1]]);
    EXPECT_TRUE(two.closed[two.peers[1]]);
    EXPECT_TRUE(three.closed[three.peers[0]]);
    EXPECT_TRUE(four.closed[four.peers[0]]);
    EXPECT_FALSE(two.closed[browsing]) << "a connection browsing the lobby is kept";
    std::string log = slurp(relay->err);
    EXPECT_EQ(linesHolding(log, "connection from 127.0.0.1:"), 1) << log;
    EXPECT_NE(log.find("refused: too many connections from its address"), std::string::npos) << log;
    EXPECT_EQ(linesHolding(log, "closed: made way for a newcomer, the relay being full"), 1) << log;
    EXPECT_EQ(linesHolding(log, "closed: no hello in time"), 1) << log;
    EXPECT_NE(log.find("connection from 127.0.0.5:"), std::string::npos) << log;
    EXPECT_EQ(linesHolding(log, "refused: the relay is full"), 1) << log;
    EXPECT_EQ(linesHolding(log, "closed: in no room and asking for no list for 3000 ms"), 4) << log;
}

TEST_F(RelayGuard, AHostileMemberNeitherStallsTheRelayNorTheGamesInItsRoom) {
    // Every client here comes from 127.0.0.1: 42 of the test's own and two games.
    ASSERT_NO_FATAL_FAILURE(startRelay({"--max-per-address", "64"}));
    std::vector<std::string> two = {"--players", "2"};
    std::unique_ptr<Process> first = game(1, "keep", two);
    ASSERT_TRUE(first->awaitText("coop: host 1", 30)) << first->output() << first->logTail();
    // The region the game connected to, from its log.
    std::string region = regionOf(*first);
    ASSERT_FALSE(region.empty());

    // One table of 1000 tables of 4096 keys, every inner table the same one. Made before
    // the hostile client connects: while a busy machine encodes it, the client answers
    // nothing, and the relay would time its connections out.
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
    long peak = peakKb(relay->pid);
    ASSERT_GT(peak, 0);
    std::printf("relay's peak resident memory: %ld KiB\n", peak);
    EXPECT_LT(peak, 200L * 1024);
}

TEST_F(RelayGuard, AGameGetsInPastAddressesFullOfIdleAndReconnectingSilentConnections) {
    ASSERT_NO_FATAL_FAILURE(startRelay({}));
    const int kShare = 8; // the relay's share per address
    // 64 addresses hold their whole share, each connection saying hello and then nothing.
    for (int a = 0; a < 64; ++a) {
        RawClient& c = add(a, kShare);
        for (int i = 0; i < kShare; ++i) c.connect(port);
    }
    ASSERT_TRUE(settleCrowd(20, [](RawClient& c, ENetPeer* p) { c.send(p, realtime::OP_HELLO, "2"); }));
    // 20 more never say a word, and connect again as soon as they are closed.
    std::vector<RawClient*> silent;
    for (int a = 64; a < 84; ++a) {
        silent.push_back(&add(a, 4 * kShare));
        for (int i = 0; i < kShare; ++i) silent.back()->connect(port);
    }
    auto reconnect = [&] {
        serviceCrowd(0.01);
        for (RawClient* c : silent)
            for (size_t i = 0, n = c->peers.size(); i < n; ++i)
                if (c->closed[c->peers[i]]) {
                    c->closed[c->peers[i]] = false;
                    c->connect(port);
                }
    };
    auto settleFor = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < settleFor) reconnect();
    size_t idle = 0;
    for (int a = 0; a < 64; ++a) idle += crowd[size_t(a)]->count(crowd[size_t(a)]->up) - crowd[size_t(a)]->count(crowd[size_t(a)]->closed);
    EXPECT_EQ(idle, 64u * kShare) << "the idle ones hold their places";

    std::unique_ptr<Process> g = game(1, "solo");
    double in = fromConnectTo(*g, "sync start", 60, reconnect);
    std::printf("the game printed sync start %.2f s after its first connect\n", in);
    ASSERT_GE(in, 0) << g->output() << g->logTail();
    EXPECT_EQ(g->output().find("can't connect"), std::string::npos) << g->output();
    std::string log = slurp(relay->err);
    EXPECT_EQ(log.find("(127.0.0.1:"), std::string::npos) << "nothing of the game's refused or closed:\n"
                                                         << log.substr(0, 3000);
    EXPECT_NE(log.find("closed: no hello in time"), std::string::npos) << log.substr(0, 3000);
}

TEST_F(RelayGuard, TwoGamesMeetInTheirRoomPastFourHundredRoomsHeldFromAHundredAddresses) {
    // The rooms' holders are slow to greet on a busy machine; the hello bound is not what
    // this trial is about.
    ASSERT_NO_FATAL_FAILURE(startRelay({"--hello-timeout", "20000"}));
    for (int a = 0; a < 100; ++a) {
        RawClient& c = add(a, 4);
        for (int i = 0; i < 4; ++i) c.connect(port);
    }
    int n = 0;
    ASSERT_TRUE(settleCrowd(20, [&n](RawClient& c, ENetPeer* p) {
        c.send(p, realtime::OP_HELLO, "2");
        realtime::Msg create;
        create.op = realtime::OP_CREATE;
        create.s = "held" + std::to_string(n++);
        create.flags = 3;
        create.a = 10;
        create.table.put("stageID", Object(JString("1")));
        create.table.put("diff", Object(JString("1")));
        c.send(p, realtime::encode(create));
    }));
    serviceCrowd(1);
    auto keepUp = [&] { serviceCrowd(0.01); };
    std::vector<std::string> two = {"--players", "2"};
    std::unique_ptr<Process> first = game(1, "keep", two);
    ASSERT_GE(fromConnectTo(*first, "coop: host 1", 60, keepUp), 0) << first->output() << first->logTail();
    std::unique_ptr<Process> second = game(2, "keep", two);
    double met = fromConnectTo(*second, "sync start", 60, keepUp);
    std::printf("the second game printed sync start %.2f s after its first connect\n", met);
    ASSERT_GE(met, 0) << second->output() << second->logTail();
    EXPECT_NE(second->output().find("coop: joining keep_room1"), std::string::npos) << second->output();
    ASSERT_TRUE(first->awaitText("sync start", 10)) << first->output();
    EXPECT_EQ(linesStarting(first->output(), "sync start"), linesStarting(second->output(), "sync start"));
    std::string log = slurp(relay->err);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log.substr(0, 3000);
    size_t closed = 0;
    for (auto& c : crowd) closed += c->count(c->closed);
    EXPECT_EQ(closed, 0u) << "the rooms stand all the while: " << log.substr(0, 3000);
}


TEST(RelayOptions, HelpListsTheOptionsAndExitsZeroABadOneExitsTwoSayingWhatItTakes) {
    Folder tmp;
    struct Case {
        std::vector<std::string> argv;
        int status;
        const char* outHolds;
        const char* errHolds;
    } cases[] = {
        {{GK_RELAY, "--help"}, 0, "--max-rooms-per-address N", ""},
        {{GK_RELAY, "--no-such"}, 2, "", "gk-relay: unknown option --no-such\n"},
        {{GK_RELAY, "--port", "99999"}, 2, "", "gk-relay: --port takes a whole number from 0 to 65535, not 99999\n"},
        {{GK_RELAY, "--port"}, 2, "", "gk-relay: --port takes a whole number from 0 to 65535\n"},
        {{GK_RELAY, "--delay", "-5"}, 2, "", "--delay takes a whole number from 0 to 60000, not -5\n"},
        {{GK_RELAY, "--jitter", "1e3"}, 2, "", "--jitter takes a whole number from 0 to 60000, not 1e3\n"},
        {{GK_RELAY, "--drop", "91"}, 2, "", "--drop takes a whole number from 0 to 90, not 91\n"},
        {{GK_RELAY, "--fail-creates", "-2"}, 2, "", "--fail-creates takes a whole number from -1 to 1000000, not -2\n"},
        {{GK_RELAY, "--fail-joins", ""}, 2, "", "--fail-joins takes a whole number from -1 to 1000000\n"},
        {{GK_RELAY, "--max-seconds", "86401"}, 2, "", "--max-seconds takes a whole number from 0 to 86400, not 86401\n"},
        {{GK_RELAY, "--seed", "x"}, 2, "", "--seed takes a whole number from 0 to 4294967295, not x\n"},
        {{GK_RELAY, "--max-clients", "0"}, 2, "", "--max-clients takes a whole number from 1 to 4000, not 0\n"},
        {{GK_RELAY, "--max-per-address", "4001"}, 2, "", "--max-per-address takes a whole number from 1 to 4000, not 4001\n"},
        {{GK_RELAY, "--max-rooms-per-address", "0"}, 2, "", "--max-rooms-per-address takes a whole number from 1 to 4000, not 0\n"},
        {{GK_RELAY, "--hello-timeout", "99"}, 2, "", "--hello-timeout takes a whole number from 100 to 600000, not 99\n"},
        {{GK_RELAY, "--lobby-timeout", "3600001"}, 2, "", "--lobby-timeout takes a whole number from 100 to 3600000, not 3600001\n"},
        {{GK_RELAY, "--drop-client", "2@x"}, 2, "",
         "--drop-client takes ACTOR@MS, an actor from 1 and milliseconds from 0 to 86400000, not 2@x\n"},
        {{GK_RELAY, "--drop-client", "0@100"}, 2, "", "an actor from 1 and milliseconds from 0 to 86400000, not 0@100\n"},
        {{GK_RELAY_TRIAL, "--help"}, 0, "--return-bound MB", ""},
        {{GK_RELAY_TRIAL, "--port", "1", "--pid", "1", "--what"}, 2, "", "gk-relay-trial: unknown option --what\n"},
        {{GK_RELAY_TRIAL, "--port", "0"}, 2, "", "gk-relay-trial: --port takes a whole number from 1 to 65535, not 0\n"},
        {{GK_RELAY_TRIAL, "--port", "5055"}, 2, "", "gk-relay-trial: --port and --pid are needed\n"},
        {{GK_RELAY_TRIAL, "--pid", "x"}, 2, "", "--pid takes a whole number from 1 to 4194304, not x\n"},
        {{GK_RELAY_TRIAL, "--connections", "-1"}, 2, "", "--connections takes a whole number from 0 to 1000000, not -1\n"},
        {{GK_RELAY_TRIAL, "--rooms", "1001"}, 2, "", "--rooms takes a whole number from 0 to 1000, not 1001\n"},
        {{GK_RELAY_TRIAL, "--members", "2001"}, 2, "", "--members takes a whole number from 0 to 2000, not 2001\n"},
        {{GK_RELAY_TRIAL, "--addresses", "251"}, 2, "", "--addresses takes a whole number from 1 to 250, not 251\n"},
        {{GK_RELAY_TRIAL, "--seconds", "0"}, 2, "", "--seconds takes a whole number from 1 to 3600, not 0\n"},
        {{GK_RELAY_TRIAL, "--peak-bound", "0"}, 2, "", "--peak-bound takes a whole number from 1 to 1048576, not 0\n"},
        {{GK_RELAY_TRIAL, "--return-bound"}, 2, "", "--return-bound takes a whole number from 0 to 1048576\n"},
        {{GK_RELAY_TRIAL, "--port", "1", "--pid", "1", "--addresses", "10"}, 2, "",
         "--rooms and --members take at most 16 connections from each of the --addresses\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.argv) line += " " + a;
        Process p(c.argv, tmp / "out", tmp / "err");
        ASSERT_TRUE(p.wait(10)) << line;
        EXPECT_EQ(p.status, c.status) << line;
        std::string out = p.output(), err = slurp(p.err);
        EXPECT_NE(out.find(c.outHolds), std::string::npos) << line << ": " << out;
        EXPECT_NE(err.find(c.errHolds), std::string::npos) << line << ": " << err;
        EXPECT_EQ(*c.outHolds ? err : out, "") << line;
    }
}

TEST_F(RelayGuard, RoomListsAreNotPiledOnLobbyMembersThatTakeNothingIn) {
    ASSERT_NO_FATAL_FAILURE(startRelay({"--max-per-address", "256", "--max-rooms-per-address", "256"}));
    // 256 rooms of the longest names and properties make a list of about 100 KB, more
    // than ENet has in flight to a peer at once.
    RawClient& holders = add(0, 256);
    for (int i = 0; i < 256; ++i) holders.connect(port);
    ASSERT_TRUE(holders.settle(10));
    for (size_t i = 0; i < holders.peers.size(); ++i) {
        holders.send(holders.peers[i], realtime::OP_HELLO, "1");
        realtime::Msg create;
        create.op = realtime::OP_CREATE;
        create.s = std::to_string(i) + std::string(120, 'n');
        create.flags = 3;
        create.a = 10;
        create.table.put("p", Object(JString(std::string(240, 'p'))));
        holders.send(holders.peers[i], realtime::encode(create));
    }
    serviceCrowd(1);
    // Lobby members say hello and then, for a while, take nothing in, not even ENet's own,
    // while a room changes ten times a second: the lobby's list is due five times a second.
    RawClient sink(from(1).c_str(), 16);
    sink.keepLast = true;
    for (int i = 0; i < 16; ++i) sink.connect(port);
    ASSERT_TRUE(sink.settle(10));
    for (ENetPeer* p : sink.peers) sink.send(p, realtime::OP_HELLO, "1");
    enet_host_flush(sink.host);
    for (int i = 0; i < 8; ++i) {
        Hashtable t;
        t.put("p", Object(JString(std::string(240, char('a' + i % 2)))));
        realtime::Msg set;
        set.op = realtime::OP_SET_PROPS;
        set.table = t;
        holders.send(holders.peers[0], realtime::encode(set));
        serviceCrowd(0.1);
    }
    serviceCrowd(0.5); // the last change in, and its list due
    // Taking in again, each has its answer, the list it could not take and then the
    // current one, not one list for every change it missed. The holders go on taking in
    // all the while: the relay closes a peer that acknowledges nothing for 5 s, and a
    // room gone with its holder is a change of the list.
    std::string current(240, 'b');
    auto hasCurrent = [&](ENetPeer* p) {
        realtime::Msg m;
        if (!realtime::decode(sink.last[p], &m) || m.op != realtime::OP_ROOM_LIST) return false;
        for (const auto& r : m.rooms)
            if (r.name == "0" + std::string(120, 'n')) return r.props.getValue("p")->getString() == JString(current);
        return false;
    };
    auto allCurrent = [&] {
        for (ENetPeer* p : sink.peers)
            if (!hasCurrent(p) && !sink.closed[p]) return false;
        return true;
    };
    // ENet resends what it holds back at its own pace, slower after a silence and on a
    // busy machine.
    auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end && !allCurrent()) {
        sink.service(20);
        serviceCrowd(0);
    }
    for (int i = 0; i < 25; ++i) {
        sink.service(20);
        serviceCrowd(0);
    }
    std::string counts;
    for (ENetPeer* p : sink.peers) counts += " " + std::to_string(sink.messages[p]) + (sink.closed[p] ? "x" : "");
    std::printf("messages each lobby member took in:%s\n", counts.c_str());
    for (ENetPeer* p : sink.peers) {
        EXPECT_FALSE(sink.closed[p]);
        EXPECT_TRUE(hasCurrent(p)) << "the last list it took in shows the room as it is";
        EXPECT_GE(sink.messages[p], 2);
        EXPECT_LE(sink.messages[p], 3);
    }
    EXPECT_EQ(holders.count(holders.closed), 0u) << "the rooms stand all the while";
    ASSERT_TRUE(relay->running());
}
