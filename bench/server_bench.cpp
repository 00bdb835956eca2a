// gk-server under load and under hostile clients: record loads a second from 8 connections,
// the peak memory of the server process under the inflation bomb, and how long a sign-in
// takes while 20 connections trickle or while many from 64 addresses stay silent. Run by
// hand: build/release/bench/gk_server_bench.
#include "game_server.h"
#include "server_trials.h"
#include "harness/tls_fixture.h"
#include "settings.h"
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace gkserver;

namespace {

const std::string kKey = GK_SETTING_SERVER_KEY;

std::string scratchDir() {
    char tmpl[] = "/tmp/gk_server_bench_XXXXXX";
    return mkdtemp(tmpl);
}

// A record of the size of the largest a player can hold (about 46 KB written out).
Json::Value bigRecord() {
    Json::Value rec(Json::objectValue);
    for (int h = 1; h <= 7; ++h)
        for (int i = 0; i < 108; ++i) rec["charItem" + std::to_string(h) + "_" + std::to_string(i)] = "charged_diamond_gloves";
    return rec;
}

std::string guest(int port) {
    Json::Value q(Json::objectValue);
    q["token"] = "";
    return tokenOf(post(port, tlsFiles().caCert, "/accountGuest", signInBody(q, kKey)));
}

struct InProcess {
    std::string dir = scratchDir();
    std::unique_ptr<GameServer> server;
    explicit InProcess(const Limits& limits = Limits()) {
        Config cfg(dir + "/server.db", tlsFiles().serverCert, tlsFiles().serverKey, kKey);
        cfg.limits = limits;
        server.reset(new GameServer(cfg));
        if (!server->start()) std::fprintf(stderr, "gk-server: %s\n", server->why().c_str());
    }
    ~InProcess() {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void RecordLoads(benchmark::State& state) {
    InProcess s;
    std::string token = guest(s.server->port());
    Json::Value cmds(Json::arrayValue);
    cmds.append(saveCommand("00_1", bigRecord()));
    post(s.server->port(), tlsFiles().caCert, "/api", batchBody(cmds, token, kKey));
    double rate = 0;
    for (auto _ : state)
        rate = recordLoadsPerSecond(s.server->port(), tlsFiles().caCert, token, kKey, int(state.range(0)), 3000);
    state.counters["answers_per_s"] = rate;
}

// The gk-server program, on a free port; stopped when this ends.
struct Child {
    pid_t pid = -1;
    int port = 0;
    std::string dir = scratchDir();
    explicit Child(std::vector<std::string> extra) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> args = {GK_SERVER_BIN, "--port", "0", "--db", dir + "/server.db", "--cert",
                                         tlsFiles().serverCert, "--key", tlsFiles().serverKey};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256];
        while (f && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "gk-server listening on 127.0.0.1:%d", &port) == 1) break;
        // The rest of its output is left to the pipe's buffer; the runs here are short.
    }
    long peakKib() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string key;
        long kib = 0;
        while (f >> key)
            if (key == "VmHWM:") { f >> kib; break; }
        return kib;
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// range 0: the server's own body bound; 1: a body bound raised past the bomb's size, so
// that only the inflation bound stands in its way.
void InflationBomb(benchmark::State& state) {
    Child c(state.range(0) ? std::vector<std::string>{"--max-body", "4000000"} : std::vector<std::string>{});
    std::string token = guest(c.port);
    std::string body = bombBody(size_t(1) << 30, token, kKey);
    Reply r;
    for (auto _ : state) r = post(c.port, tlsFiles().caCert, "/api", body);
    state.counters["body_mb"] = double(body.size()) / 1e6;
    state.counters["status"] = r.status;
    state.counters["peak_rss_mib"] = double(c.peakKib()) / 1024.0;
}

// The slowest of the state's sign-ins, in milliseconds (a refused one counts as 1e9), while
// connections from the given addresses send a byte every interval (0: nothing at all).
void signInWhile(benchmark::State& state, const Limits& limits, const std::vector<std::string>& from, int intervalMs) {
    InProcess s(limits);
    Tricklers others(s.server->port(), from, intervalMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double worst = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        bool ok = !guest(s.server->port()).empty();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
        worst = std::max(worst, ok ? ms : 1e9);
    }
    state.counters["worst_ms"] = worst;
    state.counters["others_open"] = others.open();
}

void SignInWhileTrickling(benchmark::State& state) {
    std::vector<std::string> from;
    for (int i = 0; i < state.range(0); ++i) from.push_back("127.0.0." + std::to_string(10 + i));
    signInWhile(state, Limits(), from, 200);
}

// range 0: silent connections, spread over 64 addresses; the handshake and request
// deadlines raised so that none of them is closed while the sign-ins run.
void SignInWhileSilent(benchmark::State& state) {
    Limits lim;
    lim.handshakeMs = lim.requestMs = 60000;
    std::vector<std::string> from;
    for (int i = 0; i < state.range(0); ++i) from.push_back("127.0.0." + std::to_string(10 + i % 64));
    signInWhile(state, lim, from, 0);
}

// New guests asked for over the network from 2,000 addresses, twice each, from 32 clients at
// once: the accounts made and the database's growth, against the bound in all.
void GuestFlood(benchmark::State& state) {
    InProcess s;
    const std::string db = s.dir + "/server.db";
    guest(s.server->port());
    auto before = std::filesystem::file_size(db);
    std::atomic<int> made{0}, next{0};
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int t = 0; t < 32; ++t)
            clients.emplace_back([&] {
                Json::Value q(Json::objectValue);
                q["token"] = "";
                const std::string body = signInBody(q, kKey);
                for (int i; (i = next++) < 4000;) {
                    std::string from = "127.1." + std::to_string(i / 2 / 250) + "." + std::to_string(1 + i / 2 % 250);
                    made += !tokenOf(post(s.server->port(), tlsFiles().caCert, "/accountGuest", body,
                                          "application/x-www-form-urlencoded", from)).empty();
                }
            });
        for (std::thread& t : clients) t.join();
    }
    state.counters["asked"] = 4000;
    state.counters["made"] = made.load();
    state.counters["bound_in_all"] = Limits().guestsInAll;
    state.counters["db_growth_kib"] = double(std::filesystem::file_size(db) - before) / 1024.0;
}

} // namespace

BENCHMARK(RecordLoads)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InflationBomb)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SignInWhileTrickling)->Arg(0)->Arg(20)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(GuestFlood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SignInWhileSilent)->Arg(256)->Arg(1024)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
