// gk-server: the stand-in game server, serving on 127.0.0.1 until it is stopped.
#include "game_server.h"
#include "settings.h"
#include <sys/resource.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

const char kUsage[] =
    "usage: gk-server --port P --db FILE --cert PEM --key PEM [options]\n"
    "Serves the game's sign-in and cloud save over HTTPS on 127.0.0.1 until stopped.\n"
    "  --port P              0 to 65535; 0 picks a free port (the listening line names it)\n"
    "  --db FILE             the SQLite file of accounts, sessions and saved records\n"
    "  --cert PEM            the server's certificate (README: how to make one)\n"
    "  --key PEM             its private key\n"
    "  --server-key HEX32    the host cipher's key (default: the GK_SERVER_KEY build setting)\n"
    "Bounds on what one client may cost (default in brackets):\n"
    "  --max-body BYTES      any request body, 1024 to 2^30 [262144]\n"
    "  --max-record BYTES    one stored record, 1024 to 2^30 [262144]\n"
    "  --max-commands N      commands in one batch, 1 to 10000 [8]\n"
    "  --request-ms MS       a whole request, 100 to 3600000 [5000]\n"
    "  --handshake-ms MS     the TLS handshake, from the connection, 100 to 3600000 [1000]\n"
    "  --conns-per-addr N    open connections per address, 1 to 100000 [16]\n"
    "  --conns N             open connections in all, 1 to 100000 [4096]\n"
    "  --guests-per-addr N   new guest accounts per address per window, 0 to 1000000 [20]\n"
    "  --guests N            new guest accounts in all per window, 0 to 100000000 [1000]\n"
    "  --guest-window SECONDS  the guests' window, 1 second to a year [3600]\n"
    "  --idle-guests N       guest accounts that never saved, kept at most (the oldest go), 0 to 100000000 [100000]\n"
    "  --workers N           threads serving connections whose bytes have come, 1 to 4096 [64]\n"
    "Faults for trials:\n"
    "  --delay MS            wait before every answer\n"
    "  --no-answer           drop every connection unanswered\n"
    "  --error-status N      answer every request with this status, 400 to 599\n"
    "  --malformed           answer with a body that is not JSON\n"
    "  --mistyped            answer with members of the wrong JSON type\n"
    "  --refuse-signin       turn every sign-in down\n"
    "  --help                this list\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "gk-server: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// A value that names a file the server cannot use: the file and the reason, no list.
int badFile(const std::string& why) {
    std::fprintf(stderr, "gk-server: %s\n", why.c_str());
    return 2;
}

bool number(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    gkserver::Config cfg;
    cfg.serverKey = GK_SETTING_SERVER_KEY;
    gkserver::Faults faults;
    gkserver::Limits& lim = cfg.limits;
    int port = -1, n = 0;
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && !given.insert(a).second) return usage(a + " is given twice");
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") { std::fputs(kUsage, stdout); return 0; }
        else if (a == "--port") { if (!(v = value()) || !number(v, 0, 65535, port)) return usage("--port takes 0 to 65535"); }
        else if (a == "--db") { if (!(v = value())) return usage("--db takes a file"); cfg.dbPath = v; }
        else if (a == "--cert") { if (!(v = value())) return usage("--cert takes a PEM file"); cfg.certPem = v; }
        else if (a == "--key") { if (!(v = value())) return usage("--key takes a PEM file"); cfg.keyPem = v; }
        else if (a == "--server-key") { if (!(v = value()) || !gkserver::serverKeyValid(v)) return usage("--server-key takes 32 hex digits"); cfg.serverKey = v; }
        else if (a == "--max-body") { if (!(v = value()) || !number(v, 1024, 1 << 30, n)) return usage("--max-body takes 1024 to 2^30 bytes"); lim.maxBody = size_t(n); }
        else if (a == "--max-record") { if (!(v = value()) || !number(v, 1024, 1 << 30, n)) return usage("--max-record takes 1024 to 2^30 bytes"); lim.maxRecord = size_t(n); }
        else if (a == "--max-commands") { if (!(v = value()) || !number(v, 1, 10000, lim.maxCommands)) return usage("--max-commands takes 1 to 10000"); }
        else if (a == "--request-ms") { if (!(v = value()) || !number(v, 100, 3600000, lim.requestMs)) return usage("--request-ms takes 100 to 3600000"); }
        else if (a == "--handshake-ms") { if (!(v = value()) || !number(v, 100, 3600000, lim.handshakeMs)) return usage("--handshake-ms takes 100 to 3600000"); }
        else if (a == "--conns") { if (!(v = value()) || !number(v, 1, 100000, lim.connections)) return usage("--conns takes 1 to 100000"); }
        else if (a == "--guests") { if (!(v = value()) || !number(v, 0, 100000000, lim.guestsInAll)) return usage("--guests takes 0 to 100000000"); }
        else if (a == "--conns-per-addr") { if (!(v = value()) || !number(v, 1, 100000, lim.connectionsPerAddress)) return usage("--conns-per-addr takes 1 to 100000"); }
        else if (a == "--guests-per-addr") { if (!(v = value()) || !number(v, 0, 1000000, lim.guestsPerAddress)) return usage("--guests-per-addr takes 0 to 1000000"); }
        else if (a == "--idle-guests") { if (!(v = value()) || !number(v, 0, 100000000, lim.idleGuests)) return usage("--idle-guests takes 0 to 100000000"); }
        else if (a == "--guest-window") { if (!(v = value()) || !number(v, 1, 86400 * 365, lim.guestWindowSeconds)) return usage("--guest-window takes 1 second to a year"); }
        else if (a == "--workers") { if (!(v = value()) || !number(v, 1, 4096, lim.workers)) return usage("--workers takes 1 to 4096"); }
        else if (a == "--delay") { if (!(v = value()) || !number(v, 0, 600000, faults.delayMs)) return usage("--delay takes milliseconds"); }
        else if (a == "--error-status") { if (!(v = value()) || !number(v, 400, 599, faults.errorStatus)) return usage("--error-status takes 400 to 599"); }
        else if (a == "--no-answer") faults.noAnswer = true;
        else if (a == "--malformed") faults.malformedBody = true;
        else if (a == "--mistyped") faults.mistypedMember = true;
        else if (a == "--refuse-signin") faults.refuseSignIn = true;
        else return usage(("unknown option " + a).c_str());
    }
    if (port < 0 || cfg.dbPath.empty() || cfg.certPem.empty() || cfg.keyPem.empty())
        return usage("--port, --db, --cert and --key are needed");
    cfg.logSink = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    // Each open connection is a descriptor: the soft limit (often 1024) would refuse them
    // at the door long before the bound in all.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < rlim_t(lim.connections) + 64) {
        lim.connections = std::max(1, int(files.rlim_cur) - 64);
        std::fprintf(stderr, "gk-server: %llu open files at most: %d connections in all\n",
                     (unsigned long long)files.rlim_cur, lim.connections);
    }
    gkserver::GameServer server(cfg);
    server.setFaults(faults);
    // A file named on the command line that cannot serve is a bad value; what fails past
    // them (the port taken) is the run's failure.
    std::string certWhy = gkserver::certificateProblem(cfg.certPem, cfg.keyPem);
    if (!certWhy.empty()) return badFile(certWhy);
    if (!server.open()) return badFile(server.why());
    if (!server.start(port)) {
        std::fprintf(stderr, "gk-server: %s\n", server.why().c_str());
        return 1;
    }
    std::printf("gk-server listening on 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
