// gk-relay: the realtime room service on this machine, over ENet, with fault options
// for trials: delay and jitter on what it forwards, lost datagrams, refused connects,
// failed creates and joins, and a client cut off. It holds its own against clients that
// connect and say nothing or idle in the lobby, crowd in from one address or many, fill
// it with rooms or regions, or send what is out of bounds.
#include "sdk/realtime/enet_limits.h"
#include "sdk/realtime/clock.h"
#include "sdk/realtime/room_service.h"
#include "sdk/realtime/wire.h"
#include "tools/gkrelay/options.h"
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <enet/enet.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
using realtime::nowMs;
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

struct Options {
    int port = 5055;
    int delayMs = 0, jitterMs = 0;
    double dropPercent = 0;
    bool refuse = false;
    int failCreates = 0, failJoins = 0;
    int dropActor = 0, dropAfterMs = 0; // cut actor N off this long after it joined
    long long maxSeconds = 0;
    unsigned seed = 1;
    int maxClients = 4000;
    int maxPerAddress = 8;
    int helloTimeoutMs = 2000;
    int lobbyTimeoutMs = 20000;
    int maxRoomsPerAddress = 4;
};

std::mt19937 rng;
double dropShare = 0;

std::string hostText(const ENetAddress& a) {
    char ip[64] = "?";
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return ip;
}

std::string addressText(const ENetAddress& a) { return hostText(a) + ":" + std::to_string(a.port); }

struct Relay;
Relay* running = nullptr;
void reportOversized(ENetHost* host);

// Drops a share of the datagrams that arrive; ENet resends what was reliable.
int ENET_CALLBACK intercept(ENetHost* host, ENetEvent*) {
    reportOversized(host);
    if (dropShare <= 0) return 0;
    return std::uniform_real_distribution<double>(0, 100)(rng) < dropShare ? 1 : 0;
}

// A room list's bytes are shared by every connection it goes to; a connection's
// messages wait here in order until due.
struct Outgoing {
    long long due;
    std::shared_ptr<const std::string> bytes;
    bool list;
};

// What marks a room list's packet among those ENet holds for a peer.
char listMark;

// True while ENet still holds a room list for the peer: each fragment of it is a command
// there until the peer acknowledges it.
bool holdsList(ENetList* commands) {
    for (ENetListIterator it = enet_list_begin(commands); it != enet_list_end(commands); it = enet_list_next(it)) {
        const ENetPacket* p = reinterpret_cast<const ENetOutgoingCommand*>(it)->packet;
        if (p && p->userData == &listMark) return true;
    }
    return false;
}

struct Relay {
    Options opt;
    ENetHost* host = nullptr;
    realtime::RoomService rooms{[this](int conn, const realtime::Msg& m) { queue(conn, m); }};
    std::map<int, ENetPeer*> peers;
    // Per connection, in order; due times never fall, so order holds with jitter.
    std::map<int, std::deque<Outgoing>> outbox;
    std::map<int, long long> joinedAt;
    // Connections that have not said hello yet, and when they must have.
    std::map<int, long long> helloDue;
    // Connections in the lobby, and when they must be in a room or have asked for a list.
    std::map<int, long long> lobbyDue;
    long long nextLobbyCheckMs = 0;
    std::map<enet_uint32, int> perAddress;
    // Lobby members given no list while they had not taken in the last.
    std::set<int> listsOwed;
    // Memory freed by connections that left goes back to the system now and then.
    bool trimDue = false;
    long long nextTrimMs = 0;
    long long nextListsMs = 0;
    int nextConn = 1;

    // Who a connection is, for a log line.
    std::string who(int conn) {
        auto p = peers.find(conn);
        std::string s = "connection " + std::to_string(conn);
        if (p != peers.end()) s += " (" + addressText(p->second->address) + ")";
        if (int actor = rooms.actorOf(conn)) s += " actor " + std::to_string(actor);
        return s;
    }
    std::string who(const ENetAddress& from) {
        for (const auto& p : peers)
            if (p.second->address.host == from.host && p.second->address.port == from.port) return who(p.first);
        return addressText(from);
    }

    void queue(int conn, const realtime::Msg& m) {
        if (m.op == realtime::OP_ROOM_LIST) offerList({conn}, listBytes(rooms.regionOf(conn), m));
        else queueBytes(conn, std::make_shared<const std::string>(realtime::encode(m)), false);
    }
    // A region's list made into bytes, kept while it holds and for a publishing round at
    // most: newcomers, who get the list with their hello, share it too.
    struct MadeList {
        unsigned version;
        std::shared_ptr<const std::string> bytes;
    };
    std::map<std::string, MadeList> madeLists;
    std::shared_ptr<const std::string> listBytes(const std::string& region, const realtime::Msg& m) {
        unsigned version = rooms.listVersion(region);
        auto it = madeLists.find(region);
        if (it != madeLists.end() && it->second.version == version) return it->second.bytes;
        auto bytes = std::make_shared<const std::string>(realtime::encode(m));
        madeLists[region] = {version, bytes};
        return bytes;
    }
    // A connection that has not taken in its last room list is not given another, so one
    // that takes in nothing is not piled with lists; it is owed the latest once it has.
    void offerList(const std::vector<int>& conns, const std::shared_ptr<const std::string>& bytes) {
        for (int conn : conns) {
            if (listHeld(conn)) listsOwed.insert(conn);
            else {
                listsOwed.erase(conn);
                queueBytes(conn, bytes, true);
            }
        }
    }
    bool listHeld(int conn) {
        auto q = outbox.find(conn);
        if (q != outbox.end())
            for (const Outgoing& o : q->second)
                if (o.list) return true;
        auto p = peers.find(conn);
        return p != peers.end() && (holdsList(&p->second->outgoingCommands) || holdsList(&p->second->sentReliableCommands));
    }
    // The owed ones that have taken in their last list ask for the current one.
    void askOwedLists() {
        for (auto it = listsOwed.begin(); it != listsOwed.end();) {
            if (listHeld(*it)) ++it;
            else {
                rooms.askForList(*it);
                it = listsOwed.erase(it);
            }
        }
    }
    void queueBytes(int conn, const std::shared_ptr<const std::string>& bytes, bool list) {
        long long due = nowMs() + opt.delayMs;
        if (opt.jitterMs > 0) due += std::uniform_int_distribution<int>(0, opt.jitterMs)(rng);
        auto& q = outbox[conn];
        if (!q.empty() && q.back().due > due) due = q.back().due;
        q.push_back({due, bytes, list});
    }

    // One packet for each message due, however many connections it goes to: ENet counts
    // the packet's references and lets it go with the last.
    void flushDue() {
        long long now = nowMs();
        std::map<std::shared_ptr<const std::string>, ENetPacket*> made;
        for (auto entry = outbox.begin(); entry != outbox.end();) {
            auto it = peers.find(entry->first);
            auto& q = entry->second;
            while (!q.empty() && q.front().due <= now) {
                if (it != peers.end()) {
                    ENetPacket*& p = made[q.front().bytes];
                    if (!p) {
                        p = enet_packet_create(q.front().bytes->data(), q.front().bytes->size(), ENET_PACKET_FLAG_RELIABLE);
                        if (q.front().list) p->userData = &listMark;
                    }
                    enet_peer_send(it->second, 0, p);
                }
                q.pop_front();
            }
            entry = q.empty() ? outbox.erase(entry) : std::next(entry);
        }
        for (const auto& m : made)
            if (m.second->referenceCount == 0) enet_packet_destroy(m.second);
    }

    void gone(int conn) {
        rooms.onGone(conn);
        auto p = peers.find(conn);
        if (p != peers.end() && --perAddress[p->second->address.host] <= 0) perAddress.erase(p->second->address.host);
        peers.erase(conn);
        lobbyDue.erase(conn);
        listsOwed.erase(conn);
        outbox.erase(conn);
        joinedAt.erase(conn);
        helloDue.erase(conn);
        trimDue = true;
    }

    // Closed by the relay: the room hears that it left.
    void close(int conn, const char* why) {
        auto p = peers.find(conn);
        if (p == peers.end()) return;
        std::fprintf(stderr, "gk-relay: %s closed: %s\n", who(conn).c_str(), why);
        p->second->data = nullptr;
        enet_peer_disconnect_now(p->second, 0);
        gone(conn);
    }

    void closeSilentOnes() {
        long long now = nowMs();
        std::vector<int> late;
        for (auto it = helloDue.begin(); it != helloDue.end();) {
            if (rooms.saidHello(it->first)) it = helloDue.erase(it);
            else {
                if (now > it->second) late.push_back(it->first);
                ++it;
            }
        }
        for (int conn : late) close(conn, "no hello in time");
    }

    // A lobby member is browsing while it asks for lists; one that joins no room and asks
    // for none holds a place someone could play in.
    void closeIdleOnes() {
        long long now = nowMs();
        if (now < nextLobbyCheckMs) return;
        nextLobbyCheckMs = now + 100;
        std::vector<int> idle;
        for (const auto& d : lobbyDue)
            if (now > d.second && !rooms.inRoom(d.first)) idle.push_back(d.first);
        std::string why = "in no room and asking for no list for " + std::to_string(opt.lobbyTimeoutMs) + " ms";
        for (int conn : idle) close(conn, why.c_str());
    }

    void noteLobby(int conn, uint8_t op, bool wasInRoom) {
        if (!rooms.saidHello(conn)) return;
        if (rooms.inRoom(conn)) lobbyDue.erase(conn);
        else if (op == realtime::OP_LIST || wasInRoom || !lobbyDue.count(conn)) lobbyDue[conn] = nowMs() + opt.lobbyTimeoutMs;
    }

    // The oldest connection that has said nothing yet, or 0: when the relay is full it
    // makes way for a newcomer, so connections that come and go unheard cannot keep a
    // game out, and a game's own, which says hello at once, is never the oldest for long.
    int oldestUnheard() {
        for (const auto& d : helloDue)
            if (!rooms.saidHello(d.first)) return d.first;
        return 0;
    }

    // A newcomer over the relay's or its address's share is turned away at once.
    bool admit(ENetPeer* peer) {
        std::string from = addressText(peer->address);
        const char* why = nullptr;
        auto same = perAddress.find(peer->address.host);
        if (same != perAddress.end() && same->second >= opt.maxPerAddress) why = "too many connections from its address";
        else if (int(peers.size()) >= opt.maxClients) {
            if (int oldest = oldestUnheard()) close(oldest, "made way for a newcomer, the relay being full");
            else why = "the relay is full";
        }
        if (!why) {
            ++perAddress[peer->address.host];
            return true;
        }
        std::fprintf(stderr, "gk-relay: connection from %s refused: %s\n", from.c_str(), why);
        peer->data = nullptr;
        enet_peer_disconnect_now(peer, 0);
        return false;
    }

    void cutOffDue() {
        if (opt.dropActor <= 0) return;
        long long now = nowMs();
        for (auto it = joinedAt.begin(); it != joinedAt.end(); ++it) {
            if (now - it->second < opt.dropAfterMs) continue;
            int conn = it->first;
            auto p = peers.find(conn);
            if (p == peers.end()) continue;
            std::printf("gk-relay: cutting off actor %d\n", opt.dropActor);
            std::fflush(stdout);
            p->second->data = nullptr;
            enet_peer_reset(p->second);
            gone(conn);
            opt.dropActor = 0;
            return;
        }
    }

    void receive(ENetPeer* peer, const std::string& bytes) {
        int conn = int(reinterpret_cast<intptr_t>(peer->data));
        realtime::Msg m;
        std::string why;
        if (!realtime::decode(bytes, &m, &why)) {
            std::fprintf(stderr, "gk-relay: message from %s refused: %s\n", who(conn).c_str(), why.c_str());
            return;
        }
        bool wasInRoom = rooms.inRoom(conn);
        rooms.onMessage(conn, m);
        noteLobby(conn, m.op, wasInRoom);
        if (opt.dropActor > 0 && !joinedAt.count(conn) && rooms.actorOf(conn) == opt.dropActor)
            joinedAt[conn] = nowMs();
    }

    // The allocator keeps what lists, outboxes and peers' queues freed; with thousands
    // of lobby members gone that is megabytes. Given back at most once a second.
    void trimNow() {
        long long now = nowMs();
        if (!trimDue || now < nextTrimMs) return;
        malloc_trim(0);
        trimDue = false;
        nextTrimMs = now + 1000;
    }

    int serve() {
        long long start = nowMs();
        while (!stopRequested) {
            if (opt.maxSeconds > 0 && nowMs() - start > opt.maxSeconds * 1000) break;
            ENetEvent ev;
            int got = enet_host_service(host, &ev, 2);
            while (got > 0) {
                switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    if (!admit(ev.peer)) break;
                    int conn = nextConn++;
                    ev.peer->data = reinterpret_cast<void*>(intptr_t(conn));
                    enet_peer_timeout(ev.peer, 0, 2000, 5000);
                    peers[conn] = ev.peer;
                    helloDue[conn] = nowMs() + opt.helloTimeoutMs;
                    rooms.setAddress(conn, hostText(ev.peer->address));
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE:
                    if (ev.peer->data)
                        receive(ev.peer, std::string(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength));
                    enet_packet_destroy(ev.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    if (ev.peer->data) gone(int(reinterpret_cast<intptr_t>(ev.peer->data)));
                    ev.peer->data = nullptr;
                    break;
                default: break;
                }
                got = enet_host_check_events(host, &ev);
            }
            cutOffDue();
            closeSilentOnes();
            closeIdleOnes();
            if (nowMs() >= nextListsMs) {
                madeLists.clear();
                askOwedLists();
                rooms.publishDueLists();
                nextListsMs = nowMs() + 200;
            }
            flushDue();
            enet_host_flush(host);
            trimNow();
        }
        return 0;
    }
};

// ENet drops a packet over the bound without a word; it is said here, once a second
// per address at most.
void reportOversized(ENetHost* host) {
    static std::map<std::string, long long> lastSaid;
    size_t size = realtime::oversizedPacketIn(host->receivedData, host->receivedDataLength);
    if (!size || !running) return;
    std::string from = addressText(host->receivedAddress);
    long long now = nowMs();
    if (lastSaid.size() > 1024) lastSaid.clear();
    auto it = lastSaid.find(from);
    if (it != lastSaid.end() && now - it->second < 1000) return;
    lastSaid[from] = now;
    std::fprintf(stderr, "gk-relay: packet from %s refused: %zu bytes, over the bound of %zu\n",
                 running->who(host->receivedAddress).c_str(), size, realtime::kMaxMessageBytes);
}

// The options, to standard output for --help and to standard error after a bad one.
void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: gk-relay [options]\n"
                 "The realtime room service for co-op games, on 127.0.0.1 over ENet.\n"
                 "  --port P                UDP port, 0 to 65535 (5055); 0 takes a free one. The port is printed\n"
                 "                          once listening.\n"
                 "  --max-seconds S         stop after S seconds, 0 to 86400 (0: run until stopped)\n"
                 "Bounds:\n"
                 "  --max-clients N         connections in all, 1 to 4000 (4000)\n"
                 "  --max-per-address N     connections from one address, 1 to 4000 (8)\n"
                 "  --max-rooms-per-address N  rooms made from one address standing at once, 1 to 4000 (4)\n"
                 "  --hello-timeout MS      a connection that says no hello this long is closed, 100 to 600000 (2000)\n"
                 "  --lobby-timeout MS      one in no room that asks for no room list this long is closed,\n"
                 "                          100 to 3600000 (20000)\n"
                 "Faults, for trials:\n"
                 "  --delay MS, --jitter MS what it forwards waits MS, plus up to the jitter, 0 to 60000\n"
                 "  --drop PERCENT          datagrams lost on arrival, 0 to 90\n"
                 "  --refuse-connects       every hello is refused\n"
                 "  --fail-creates N, --fail-joins N  fail that many room creates / joins, -1 every one\n"
                 "  --drop-client ACTOR@MS  cut actor ACTOR off MS after it joined\n"
                 "  --seed N                seed of the delays and losses (1)\n"
                 "  --help                  this text\n");
}

int usage(const std::string& why) {
    std::fprintf(stderr, "gk-relay: %s\n", why.c_str());
    printUsage(stderr);
    return 2;
}

// ACTOR@MS: an actor from 1 and milliseconds from 0.
bool actorAt(const char* s, int* actor, int* ms) {
    const char* at = s ? std::strchr(s, '@') : nullptr;
    long a = 0, t = 0;
    if (!at || !gkrelay::wholeNumber(std::string(s, at).c_str(), 1, 1000000, &a) ||
        !gkrelay::wholeNumber(at + 1, 0, 86400000, &t))
        return false;
    *actor = int(a);
    *ms = int(t);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    Relay relay;
    Options& o = relay.opt;
    const gkrelay::WholeOption whole[] = {
        {"--port", 0, 65535, [&](long n) { o.port = int(n); }},
        {"--delay", 0, 60000, [&](long n) { o.delayMs = int(n); }},
        {"--jitter", 0, 60000, [&](long n) { o.jitterMs = int(n); }},
        {"--drop", 0, 90, [&](long n) { o.dropPercent = double(n); }},
        {"--fail-creates", -1, 1000000, [&](long n) { o.failCreates = int(n); }},
        {"--fail-joins", -1, 1000000, [&](long n) { o.failJoins = int(n); }},
        {"--max-seconds", 0, 86400, [&](long n) { o.maxSeconds = n; }},
        {"--seed", 0, 4294967295L, [&](long n) { o.seed = unsigned(n); }},
        {"--max-clients", 1, 4000, [&](long n) { o.maxClients = int(n); }},
        {"--max-per-address", 1, 4000, [&](long n) { o.maxPerAddress = int(n); }},
        {"--hello-timeout", 100, 600000, [&](long n) { o.helloTimeoutMs = int(n); }},
        {"--lobby-timeout", 100, 3600000, [&](long n) { o.lobbyTimeoutMs = int(n); }},
        {"--max-rooms-per-address", 1, 4000, [&](long n) { o.maxRoomsPerAddress = int(n); }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], why;
        if (a == "--refuse-connects") o.refuse = true;
        else if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        } else if (a == "--drop-client") {
            const char* v = i + 1 < argc ? argv[++i] : nullptr;
            if (!actorAt(v, &o.dropActor, &o.dropAfterMs))
                return usage("--drop-client takes ACTOR@MS, an actor from 1 and milliseconds from 0 to 86400000" +
                             std::string(v && *v ? ", not " + std::string(v) : ""));
        } else if (int taken = gkrelay::takeWhole(whole, sizeof whole / sizeof *whole, argc, argv, &i, &why)) {
            if (taken < 0) return usage(why);
        } else return usage("unknown option " + a);
    }
    rng.seed(o.seed);
    dropShare = o.dropPercent;
    relay.rooms.refuseConnects = o.refuse;
    relay.rooms.failCreates = o.failCreates;
    relay.rooms.failJoins = o.failJoins;
    relay.rooms.batchRoomLists = true;
    relay.rooms.maxRoomsPerAddress = o.maxRoomsPerAddress;
    relay.rooms.sendToMany = [&relay](const std::vector<int>& conns, const realtime::Msg& m) {
        if (!conns.empty()) relay.offerList(conns, relay.listBytes(relay.rooms.regionOf(conns.front()), m));
    };
    relay.rooms.onRefused = [&relay](int conn, const std::string& why) {
        std::fprintf(stderr, "gk-relay: request from %s refused: %s\n", relay.who(conn).c_str(), why.c_str());
    };

    if (enet_initialize() != 0) {
        std::fprintf(stderr, "gk-relay: ENet did not start\n");
        return 1;
    }
    ENetAddress addr;
    addr.host = ENET_HOST_ANY;
    enet_address_set_host(&addr, "127.0.0.1");
    addr.port = enet_uint16(o.port);
    // Slots beyond the share, so a newcomer over it is told no (or makes way) rather than
    // being ignored by ENet.
    relay.host = enet_host_create(&addr, size_t(std::min(o.maxClients + 64, int(ENET_PROTOCOL_MAXIMUM_PEER_ID))), 2, 0, 0);
    if (!relay.host) {
        std::fprintf(stderr, "gk-relay: cannot listen on port %d\n", o.port);
        return 1;
    }
    realtime::limitHost(relay.host);
    // Thousands of peers' acknowledgements, asks and hellos come in bursts while lists go
    // out; a hello lost there twice over is a connection closed. The system caps the size.
    enet_socket_set_option(relay.host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    enet_socket_set_option(relay.host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    running = &relay;
    relay.host->intercept = intercept;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("gk-relay listening on port %u\n", unsigned(relay.host->address.port));
    std::fflush(stdout);
    int rc = relay.serve();
    enet_host_destroy(relay.host);
    enet_deinitialize();
    return rc;
}
