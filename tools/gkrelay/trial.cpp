// gk-relay-trial: outsiders against a running relay, for figures taken by hand. Rounds of
// connections from many loopback addresses, each with a region of its own that opens a
// room there, come and go; the relay's resident memory is printed after the first round
// (its working set for a round) and after them all.
#include "tools/gkrelay/raw_client.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {
long residentKb(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string status = ss.str();
    size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

int usage(std::FILE* to, int rc) {
    std::fprintf(to, "usage: gk-relay-trial --port P --pid PID [--connections N] [--region-bytes N] [--addresses N]\n"
                     "  N connections (2000) after a first round, in rounds of 4 from each of N addresses (25)\n"
                     "  127.0.0.2 and up; each says hello with a region of its own of N bytes (61440), asks\n"
                     "  for a room there and goes. PID is the relay's, whose memory is read.\n");
    return rc;
}
} // namespace

int main(int argc, char** argv) {
    long port = 0, pid = 0, connections = 2000, regionBytes = 60 * 1024, addresses = 25;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") return usage(stdout, 0);
        long* to = a == "--port" ? &port : a == "--pid" ? &pid : a == "--connections" ? &connections
                 : a == "--region-bytes" ? &regionBytes : a == "--addresses" ? &addresses : nullptr;
        char* end = nullptr;
        if (!to || i + 1 >= argc || (*to = std::strtol(argv[++i], &end, 10)) <= 0 || *end) return usage(stderr, 2);
    }
    if (!port || !pid || addresses > 250 || regionBytes > 1 << 20) return usage(stderr, 2);
    std::vector<std::unique_ptr<gkrelay::RawClient>> crowd;
    for (long a = 0; a < addresses; ++a)
        crowd.emplace_back(new gkrelay::RawClient(("127.0.0." + std::to_string(2 + a)).c_str(), 4));
    auto serviceAll = [&](int ms) {
        auto end = gkrelay::Clock::now() + std::chrono::milliseconds(ms);
        do
            for (auto& c : crowd) c->service(0);
        while (gkrelay::Clock::now() < end);
    };
    long made = 0;
    auto round = [&]() -> bool {
        for (auto& c : crowd) {
            c->peers.clear();
            c->up.clear();
            c->closed.clear();
            for (int i = 0; i < 4; ++i) c->connect(int(port));
        }
        for (auto& c : crowd)
            if (!c->settle(10)) return false;
        for (auto& c : crowd)
            for (ENetPeer* p : c->peers) {
                std::string region = std::to_string(made++);
                region.resize(size_t(regionBytes), 'r');
                c->send(p, realtime::OP_HELLO, region);
                realtime::Msg create;
                create.op = realtime::OP_CREATE;
                create.s = "r";
                create.flags = 3;
                c->send(p, realtime::encode(create));
            }
        serviceAll(300);
        for (auto& c : crowd)
            for (ENetPeer* p : c->peers) enet_peer_disconnect(p, 0);
        for (auto& c : crowd)
            if (!c->settle(10)) return false;
        serviceAll(200);
        return true;
    };
    long start = residentKb(pid);
    if (start < 0 || !round()) {
        std::fprintf(stderr, "gk-relay-trial: no relay to try on port %ld, pid %ld\n", port, pid);
        return 1;
    }
    long first = residentKb(pid), firstRound = made;
    while (made - firstRound < connections)
        if (!round()) {
            std::fprintf(stderr, "gk-relay-trial: the relay stopped answering after %ld connections\n", made);
            return 1;
        }
    long after = residentKb(pid);
    std::printf("relay resident: %ld KiB at the start, %ld KiB after a first round of %ld, %ld KiB after %ld more "
                "(%+ld KiB)\n",
                start, first, firstRound, after, made - firstRound, after - first);
    return 0;
}
