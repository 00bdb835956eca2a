// The stand-in game server: HTTPS on loopback, the host cipher on bodies, accounts, tokens
// and saved records in an SQLite file, and fault switches for tests.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gkserver {

// What tests make the server do wrong; all off by default.
struct Faults {
    int delayMs = 0;            // wait before every answer
    bool noAnswer = false;      // drop the connection without an answer
    int errorStatus = 0;        // answer with this HTTP status and no usable body
    bool malformedBody = false; // answer 200 with a body that is not JSON
    bool mistypedMember = false;// answer with members of the wrong JSON type
    bool refuseSignIn = false;  // turn every sign-in down
};

struct Config {
    std::string dbPath, certPem, keyPem;
    std::string serverKey;  // the host cipher's key, 32 hex digits
};


class GameServer {
public:
    explicit GameServer(Config cfg);
    ~GameServer();
    // Opens the database and binds to 127.0.0.1; port 0 picks a free one. False on failure
    // (why() says what).
    bool start(int port = 0);
    void stop();
    int port() const;
    const std::string& why() const;

    void setFaults(const Faults& f);
    Faults faults() const;
    // One line a request: path and status, never a body, token or password.
    std::vector<std::string> requestLog() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gkserver
