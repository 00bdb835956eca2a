// gk-relay: the realtime room service on this machine, over ENet, with fault options
// for trials: delay and jitter on what it forwards, lost datagrams, refused connects,
// failed creates and joins, and a client cut off. It holds its own against clients that
// connect and say nothing or idle in the lobby, crowd in from one address or many, fill
// it with rooms or regions, or send what is out of bounds.
#include "sdk/realtime/enet_limits.h"
#include "sdk/realtime/clock.h"
#include "sdk/realtime/room_service.h"
#include "sdk/realtime/wire.h"
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <enet/enet.h>
#include <map>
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

struct Outgoing {
    long long due;
    std::string bytes;
    bool list;
};

// ENet lets go of a reliable packet once the peer has acknowledged it, or is gone.
void ENET_CALLBACK listFreed(ENetPacket* packet);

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
    // Connections with a room list not yet taken in.
    std::set<int> listsOut;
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
        if (m.op == realtime::OP_ROOM_LIST) offerList(conn, realtime::encode(m));
        else queueBytes(conn, realtime::encode(m));
    }
    // A connection that has not taken in its last room list is not given another: the
    // next one supersedes it, and one that takes in nothing is not piled with lists.
    void offerList(int conn, const std::string& bytes) {
        if (listsOut.count(conn)) return;
        listsOut.insert(conn);
        queueBytes(conn, bytes, true);
    }
    void listTaken(int conn) { listsOut.erase(conn); }
    void queueBytes(int conn, const std::string& bytes, bool list = false) {
        long long due = nowMs() + opt.delayMs;
        if (opt.jitterMs > 0) due += std::uniform_int_distribution<int>(0, opt.jitterMs)(rng);
        auto& q = outbox[conn];
        if (!q.empty() && q.back().due > due) due = q.back().due;
        q.push_back({due, bytes, list});
    }

    void flushDue() {
        long long now = nowMs();
        for (auto& entry : outbox) {
            auto it = peers.find(entry.first);
            auto& q = entry.second;
            while (!q.empty() && q.front().due <= now) {
                if (it != peers.end()) {
                    ENetPacket* p = enet_packet_create(q.front().bytes.data(), q.front().bytes.size(),
                                                       ENET_PACKET_FLAG_RELIABLE);
                    if (q.front().list) {
                        p->userData = reinterpret_cast<void*>(intptr_t(entry.first));
                        p->freeCallback = listFreed;
                    }
                    if (enet_peer_send(it->second, 0, p) != 0) enet_packet_destroy(p);
                }
                q.pop_front();
            }
        }
    }

    void gone(int conn) {
        rooms.onGone(conn);
        auto p = peers.find(conn);
        if (p != peers.end() && --perAddress[p->second->address.host] <= 0) perAddress.erase(p->second->address.host);
        peers.erase(conn);
        lobbyDue.erase(conn);
        listsOut.erase(conn);
        outbox.erase(conn);
        joinedAt.erase(conn);
        helloDue.erase(conn);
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
                rooms.publishDueLists();
                nextListsMs = nowMs() + 200;
            }
            flushDue();
            enet_host_flush(host);
        }
        return 0;
    }
};

void ENET_CALLBACK listFreed(ENetPacket* packet) {
    if (running) running->listTaken(int(reinterpret_cast<intptr_t>(packet->userData)));
}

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

int usage(const char* why) {
    std::fprintf(stderr, "gk-relay: %s\n", why);
    printUsage(stderr);
    return 2;
}

bool number(const char* s, long lo, long hi, long* out) {
    if (!s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    Relay relay;
    Options& o = relay.opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (a == "--refuse-connects") {
            o.refuse = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        }
        ++i;
        if (a == "--port" && number(v, 0, 65535, &n)) o.port = int(n);
        else if (a == "--delay" && number(v, 0, 60000, &n)) o.delayMs = int(n);
        else if (a == "--jitter" && number(v, 0, 60000, &n)) o.jitterMs = int(n);
        else if (a == "--drop" && number(v, 0, 90, &n)) o.dropPercent = double(n);
        else if (a == "--fail-creates" && number(v, -1, 1000000, &n)) o.failCreates = int(n);
        else if (a == "--fail-joins" && number(v, -1, 1000000, &n)) o.failJoins = int(n);
        else if (a == "--max-seconds" && number(v, 0, 86400, &n)) o.maxSeconds = n;
        else if (a == "--seed" && number(v, 0, 4294967295L, &n)) o.seed = unsigned(n);
        else if (a == "--max-clients" && number(v, 1, 4000, &n)) o.maxClients = int(n);
        else if (a == "--max-per-address" && number(v, 1, 4000, &n)) o.maxPerAddress = int(n);
        else if (a == "--hello-timeout" && number(v, 100, 600000, &n)) o.helloTimeoutMs = int(n);
        else if (a == "--lobby-timeout" && number(v, 100, 3600000, &n)) o.lobbyTimeoutMs = int(n);
        else if (a == "--max-rooms-per-address" && number(v, 1, 4000, &n)) o.maxRoomsPerAddress = int(n);
        else if (a == "--drop-client" && v && std::sscanf(v, "%d@%d", &o.dropActor, &o.dropAfterMs) == 2 &&
                 o.dropActor > 0 && o.dropAfterMs >= 0) {
        } else return usage(("bad option " + a).c_str());
    }
    rng.seed(o.seed);
    dropShare = o.dropPercent;
    relay.rooms.refuseConnects = o.refuse;
    relay.rooms.failCreates = o.failCreates;
    relay.rooms.failJoins = o.failJoins;
    relay.rooms.batchRoomLists = true;
    relay.rooms.maxRoomsPerAddress = o.maxRoomsPerAddress;
    relay.rooms.sendToMany = [&relay](const std::vector<int>& conns, const realtime::Msg& m) {
        std::string bytes = realtime::encode(m);
        for (int conn : conns) relay.offerList(conn, bytes);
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
