// gk-server: the stand-in game server, serving on 127.0.0.1 until it is stopped.
#include "game_server.h"
#include "settings.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

int usage(const char* why) {
    std::fprintf(stderr, "gk-server: %s\n"
                 "usage: gk-server --port P --db FILE --cert PEM --key PEM [--server-key HEX32]\n"
                 "       [--delay MS] [--no-answer] [--error-status N] [--malformed] [--mistyped] [--refuse-signin]\n", why);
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
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--port") { if (!(v = value()) || !number(v, 0, 65535, port)) return usage("--port takes 0 to 65535"); }
        else if (a == "--db") { if (!(v = value())) return usage("--db takes a file"); cfg.dbPath = v; }
        else if (a == "--cert") { if (!(v = value())) return usage("--cert takes a PEM file"); cfg.certPem = v; }
        else if (a == "--key") { if (!(v = value())) return usage("--key takes a PEM file"); cfg.keyPem = v; }
        else if (a == "--server-key") { if (!(v = value())) return usage("--server-key takes 32 hex digits"); cfg.serverKey = v; }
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
    gkserver::GameServer server(cfg);
    server.setFaults(faults);
    if (!server.start(port)) {
        std::fprintf(stderr, "gk-server: %s\n", server.why().c_str());
        return 1;
    }
    std::printf("gk-server listening on 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    size_t logged = 0;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto log = server.requestLog();
        for (; logged < log.size(); ++logged) std::printf("%s\n", log[logged].c_str());
        std::fflush(stdout);
    }
    server.stop();
    return 0;
}
