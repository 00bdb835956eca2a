// gk-relay-trial: outsiders against a running relay, for its memory figures. Two loads in
// turn. Comings and goings: rounds of connections, each with a region of its own as long
// as the relay allows and a room there, come and go. A lobby crowd: rooms held from many
// addresses and lobby members in their region, asking for the room list as a game's lobby
// does and taking in what comes while the rooms change, until all of them leave. The
// relay's resident memory is printed before, at the peak and after each; the trial fails
// when the relay turns anyone away, or its memory goes over the bounds given.
#include "tools/gkrelay/options.h"
#include "tools/gkrelay/raw_client.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {
using gkrelay::Clock;
using gkrelay::RawClient;
using ExitGames::Common::JString;
using ExitGames::Common::Object;

long residentKb(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string status = ss.str();
    size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: gk-relay-trial --port P --pid PID [options]\n"
                 "Outsiders against a running relay (PID is its process, whose memory is read), from the\n"
                 "loopback addresses 127.0.0.2 and up; start the relay with room for the lobby crowd from\n"
                 "each address, e.g. gk-relay --port 0 --max-per-address 16.\n"
                 "  --connections N    comings and goings: N connections (2000), in rounds of 4 from each of\n"
                 "                     25 addresses, each saying hello with a region of its own of 64 bytes\n"
                 "                     (the relay's bound), making a room there and going; 0 skips them\n"
                 "  --rooms N          lobby crowd: N rooms (1000), held from the addresses in turn (the relay\n"
                 "                     takes 4 from an address unless --max-rooms-per-address says more)\n"
                 "  --members N        and N lobby members (1600) in their region, from the addresses in turn,\n"
                 "                     each asking for the room list every 2 s and taking in what comes while\n"
                 "                     a room changes ten times a second; 0 and 0 skip the crowd\n"
                 "  --addresses N      the addresses of the lobby crowd, 1 to 250 (250)\n"
                 "  --seconds S        how long the crowd stays, 1 to 3600 (10)\n"
                 "  --peak-bound MB    fail when the relay's memory goes over MB (no bound)\n"
                 "  --return-bound MB  fail when it ends more than MB over where it started (no bound)\n");
}

int usage(const std::string& why) {
    std::fprintf(stderr, "gk-relay-trial: %s\n", why.c_str());
    printUsage(stderr);
    return 2;
}

struct Trial {
    long pid = 0;
    int port = 0;
    std::vector<std::unique_ptr<RawClient>> crowd; // one host per address
    long peakKb = 0;
    Clock::time_point nextSample{};

    RawClient& at(size_t address) {
        while (crowd.size() <= address) {
            crowd.emplace_back(new RawClient(("127.0.0." + std::to_string(2 + crowd.size())).c_str(), 16));
            crowd.back()->keepLast = true;
        }
        return *crowd[address];
    }
    void sample() {
        if (Clock::now() < nextSample) return;
        nextSample = Clock::now() + std::chrono::milliseconds(50);
        peakKb = std::max(peakKb, residentKb(pid));
    }
    // Every host takes in what has come, acknowledging it; the relay's memory is sampled.
    void pollAll() {
        for (auto& c : crowd) c->poll();
        sample();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void runFor(double seconds, const std::function<void()>& meanwhile = [] {}) {
        auto end = Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
        while (Clock::now() < end) {
            meanwhile();
            pollAll();
        }
    }
    using Member = std::pair<RawClient*, ENetPeer*>;
    // Connects each member's client, a thousand a second as a crowd of players comes in,
    // and has it say what `greet` says as soon as it is up, as a game does: the relay
    // closes one that waits too long. False when any is turned away.
    bool comeIn(std::vector<Member>& all, const std::function<void(size_t, Member&)>& greet) {
        std::vector<bool> said(all.size());
        size_t connected = 0, greeted = 0;
        auto start = Clock::now(), end = start + std::chrono::seconds(30 + all.size() / 1000);
        while (greeted < all.size() && Clock::now() < end) {
            double t = std::chrono::duration<double>(Clock::now() - start).count();
            for (; connected < all.size() && connected < size_t(t * 1000) + 1; ++connected)
                if (!(all[connected].second = all[connected].first->connect(port))) return false;
            pollAll();
            for (size_t i = 0; i < connected; ++i) {
                if (all[i].first->closed[all[i].second]) return false;
                if (said[i] || !all[i].first->up[all[i].second]) continue;
                said[i] = true;
                ++greeted;
                greet(i, all[i]);
            }
        }
        return greeted == all.size();
    }
    void forget() {
        for (auto& c : crowd) {
            c->peers.clear();
            c->up.clear();
            c->closed.clear();
            c->messages.clear();
            c->last.clear();
        }
    }
    size_t count(std::map<ENetPeer*, bool> RawClient::*which) {
        size_t n = 0;
        for (auto& c : crowd) n += c->count((*c).*which);
        return n;
    }
    // Every connection leaves. The relay acknowledges a leave once, and a peer whose
    // acknowledgement was lost waits for its own time-out; after a few seconds those are
    // let go here, the relay having let go of them (it closes a silent one in 5 s).
    void leaveAll() {
        size_t all = 0;
        for (auto& c : crowd) {
            all += c->peers.size();
            for (ENetPeer* p : c->peers) enet_peer_disconnect(p, 0);
        }
        auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end && count(&RawClient::closed) < all) pollAll();
        stragglers = 0;
        for (auto& c : crowd)
            for (ENetPeer* p : c->peers)
                if (!c->closed[p]) {
                    enet_peer_reset(p);
                    c->closed[p] = true;
                    ++stragglers;
                }
    }
    size_t stragglers = 0;
    // The relay's memory once what it freed has gone back: it gives it back within a
    // second of the last connection leaving.
    long settledKb() {
        runFor(stragglers ? 6 : 2);
        return residentKb(pid);
    }
    static void create(RawClient& c, ENetPeer* p, const std::string& name, int stage, int diff) {
        realtime::Msg m;
        m.op = realtime::OP_CREATE;
        m.s = name;
        m.flags = 3;
        m.a = 3;
        m.table.put("stageID", Object(JString(std::to_string(stage))));
        m.table.put("diff", Object(JString(std::to_string(diff))));
        c.send(p, realtime::encode(m));
    }
    static bool roomMade(RawClient& c, ENetPeer* p) {
        realtime::Msg m;
        return !c.closed[p] && realtime::decode(c.last[p], &m) && m.op == realtime::OP_CREATE_RET && m.a == 0;
    }

    // Rounds of 4 connections from each of 25 addresses, each with a region of its own.
    bool comingsAndGoings(long connections, long* made) {
        long& tried = *made;
        tried = 0;
        long rooms = 0;
        while (tried < connections) {
            forget();
            std::vector<Member> round;
            for (size_t a = 0; a < 25; ++a)
                for (int i = 0; i < 4; ++i) round.push_back({&at(a), nullptr});
            bool up = comeIn(round, [&](size_t, Member& m) {
                std::string region = "region " + std::to_string(tried++) + " ";
                region.resize(64, 'r');
                m.first->send(m.second, realtime::OP_HELLO, region);
                create(*m.first, m.second, "room", 1, 1);
            });
            if (!up) {
                std::fprintf(stderr, "gk-relay-trial: connections refused after %ld\n", tried);
                return false;
            }
            auto allMade = [&] {
                for (size_t a = 0; a < 25; ++a)
                    for (ENetPeer* p : at(a).peers)
                        if (!roomMade(at(a), p)) return false;
                return true;
            };
            auto end = Clock::now() + std::chrono::seconds(10);
            while (Clock::now() < end && !allMade()) pollAll();
            for (size_t a = 0; a < 25; ++a)
                for (ENetPeer* p : at(a).peers) rooms += roomMade(at(a), p);
            leaveAll();
        }
        if (rooms != tried) {
            std::fprintf(stderr, "gk-relay-trial: %ld of %ld connections made their room\n", rooms, tried);
            return false;
        }
        return true;
    }

    // Rooms and lobby members from the addresses in turn, all in one region.
    // False when the crowd could not come in; what went wrong with it after is in *fault.
    bool lobbyCrowd(long rooms, long members, size_t addresses, long seconds, long* listsTaken, std::string* fault) {
        forget();
        std::vector<Member> all;
        for (long i = 0; i < rooms + members; ++i) all.push_back({&at(size_t(i % long(addresses))), nullptr});
        bool up = comeIn(all, [&](size_t i, Member& m) {
            m.first->send(m.second, realtime::OP_HELLO, "eu");
            // The names and properties of a game's rooms.
            if (long(i) < rooms)
                create(*m.first, m.second, "player" + std::to_string(i) + "_room" + std::to_string(i), 1 + int(i % 20),
                       1 + int(i % 3));
        });
        std::vector<Member> holders(all.begin(), all.begin() + rooms), lobby(all.begin() + rooms, all.end());
        if (!up) {
            std::fprintf(stderr, "gk-relay-trial: %zu of %ld connections refused (is --max-per-address high enough?)\n",
                         count(&RawClient::closed), rooms + members);
            return false;
        }
        runFor(1);
        size_t standing = 0;
        for (auto& h : holders) standing += roomMade(*h.first, h.second);
        if (standing != holders.size()) {
            std::fprintf(stderr, "gk-relay-trial: %zu of %zu rooms made\n", standing, holders.size());
            return false;
        }
        for (auto& c : crowd) c->keepLast = false;
        // Each member asks every 2 s, the asks spread over the 2 s; one room changes its
        // difficulty ten times a second, so a list is due at every chance.
        auto start = Clock::now();
        size_t asked = 0, changes = 0;
        auto meanwhile = [&] {
            double t = std::chrono::duration<double>(Clock::now() - start).count();
            for (; asked < size_t(t / 2 * double(lobby.size())); ++asked) {
                auto& m = lobby[asked % lobby.size()];
                m.first->send(m.second, realtime::OP_LIST);
            }
            for (; changes < size_t(t * 10) && !holders.empty(); ++changes) {
                auto& h = holders[changes % holders.size()];
                realtime::Msg set;
                set.op = realtime::OP_SET_PROPS;
                // Another difficulty than the room had: a change goes out only when it changes.
                size_t room = changes % holders.size(), round = changes / holders.size();
                set.table.put("diff", Object(JString(std::to_string(1 + (room + round + 1) % 3))));
                h.first->send(h.second, realtime::encode(set));
            }
        };
        runFor(double(seconds), meanwhile);
        size_t closed = count(&RawClient::closed);
        *listsTaken = 0;
        long without = 0;
        for (auto& m : lobby) {
            int lists = m.first->messages[m.second] - 1; // after the answer to its hello
            *listsTaken += std::max(0, lists);
            without += lists < 1;
        }
        leaveAll();
        if (closed || without)
            *fault = std::to_string(closed) + " connections closed by the relay, " + std::to_string(without) +
                     " members took in no list";
        return true;
    }
};
} // namespace

int main(int argc, char** argv) {
    long port = 0, pid = 0, connections = 2000, rooms = 1000, members = 1600, addresses = 250, seconds = 10;
    long peakBound = 0, returnBound = -1;
    const gkrelay::WholeOption whole[] = {
        {"--port", 1, 65535, [&](long n) { port = n; }},
        {"--pid", 1, 4194304, [&](long n) { pid = n; }},
        {"--connections", 0, 1000000, [&](long n) { connections = n; }},
        {"--rooms", 0, 1000, [&](long n) { rooms = n; }},
        {"--members", 0, 2000, [&](long n) { members = n; }},
        {"--addresses", 1, 250, [&](long n) { addresses = n; }},
        {"--seconds", 1, 3600, [&](long n) { seconds = n; }},
        {"--peak-bound", 1, 1 << 20, [&](long n) { peakBound = n; }},
        {"--return-bound", 0, 1 << 20, [&](long n) { returnBound = n; }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], why;
        if (a == "--help") {
            printUsage(stdout);
            return 0;
        }
        int taken = gkrelay::takeWhole(whole, sizeof whole / sizeof *whole, argc, argv, &i, &why);
        if (taken < 0) return usage(why);
        if (!taken) return usage("unknown option " + a);
    }
    if (!port || !pid) return usage("--port and --pid are needed");
    if ((rooms + members + addresses - 1) / addresses > 16)
        return usage("--rooms and --members take at most 16 connections from each of the --addresses");
    Trial t;
    t.pid = pid;
    t.port = int(port);
    long start = residentKb(pid);
    if (start < 0) {
        std::fprintf(stderr, "gk-relay-trial: no process %ld to read the memory of\n", pid);
        return 1;
    }
    long worst = start, end = start;
    if (connections > 0) {
        t.peakKb = start;
        long made = 0;
        if (!t.comingsAndGoings(connections, &made)) return 1;
        end = t.settledKb();
        std::printf("comings and goings: %ld connections, each with a region of its own of 64 bytes and a room there: "
                    "relay resident %ld KiB before, %ld at the peak, %ld after\n",
                    made, start, t.peakKb, end);
        worst = std::max(worst, t.peakKb);
    }
    if (rooms + members > 0) {
        long before = residentKb(pid), lists = 0;
        t.peakKb = before;
        std::string fault;
        if (!t.lobbyCrowd(rooms, members, size_t(addresses), seconds, &lists, &fault)) return 1;
        end = t.settledKb();
        std::printf("lobby crowd: %ld rooms and %ld lobby members from %ld addresses for %ld s, %ld room lists taken in "
                    "(%.1f a member a second): relay resident %ld KiB before, %ld at the peak, %ld after all left\n",
                    rooms, members, addresses, seconds, lists, members ? double(lists) / double(members * seconds) : 0.0,
                    before, t.peakKb, end);
        worst = std::max(worst, t.peakKb);
        if (!fault.empty()) {
            std::fflush(stdout);
            std::fprintf(stderr, "gk-relay-trial: %s\n", fault.c_str());
            return 1;
        }
    }
    std::fflush(stdout);
    if (peakBound && worst > peakBound * 1024) {
        std::fprintf(stderr, "gk-relay-trial: the relay reached %ld KiB, over the bound of %ld MB\n", worst, peakBound);
        return 1;
    }
    if (returnBound >= 0 && end - start > returnBound * 1024) {
        std::fprintf(stderr, "gk-relay-trial: the relay ended %ld KiB over its start, more than %ld MB\n", end - start,
                     returnBound);
        return 1;
    }
    return 0;
}
