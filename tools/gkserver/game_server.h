// The stand-in game server: HTTPS on loopback, the host cipher on bodies, accounts, session
// digests and saved records in an SQLite file, and fault switches for tests.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// What one client may cost the server. The largest real batch is a body of under 10 KB
// that inflates to under 50 KB, so every bound leaves real players a wide margin.
struct Limits {
    size_t maxBody = 256 * 1024;        // any request body, whatever its type
    size_t maxRecord = 256 * 1024;      // one stored record, as written
    int maxCommands = 8;                // commands in one batch
    int requestMs = 5000;               // a whole request: from its connection, or the previous answer, to the answer
    int handshakeMs = 1000;             // the TLS handshake, from the connection
    int connectionsPerAddress = 16;     // open at once, counted as they are accepted
    int connections = 4096;             // open at once, in all
    int guestsPerAddress = 20;          // new guest accounts per address per window
    int guestsInAll = 1000;             // new guest accounts from all addresses per window
    int guestWindowSeconds = 3600;
    int idleGuests = 100000;            // guest accounts that never saved a record, kept at most
    int workers = 64;                   // threads serving connections whose bytes have come
};

struct Config {
    Config(std::string db = "", std::string cert = "", std::string key = "", std::string cipherKey = "")
        : dbPath(std::move(db)), certPem(std::move(cert)), keyPem(std::move(key)), serverKey(std::move(cipherKey)) {}
    std::string dbPath, certPem, keyPem;
    std::string serverKey;  // the host cipher's key, 32 hex digits
    Limits limits;
    // Gets every log line as it is made (besides requestLog()).
    std::function<void(const std::string&)> logSink;
};

// One answer: status, body and its type; drop means the connection closes unanswered.
struct Answer {
    int status = 200;
    std::string body, type = "application/json";
    bool drop = false;
};

class GameServer {
public:
    explicit GameServer(Config cfg);
    ~GameServer();
    // Checks the server key and opens the database (start() does it too); false on failure
    // (why() names the file and the reason).
    bool open();
    // Opens the database, checks the certificate and key, and binds to 127.0.0.1; port 0
    // picks a free one. False on failure.
    bool start(int port = 0);
    void stop();
    int port() const;
    const std::string& why() const;

    // What the server answers a POST of body to path from address, without a socket.
    Answer answer(const std::string& path, const std::string& body, const std::string& address);

    void setFaults(const Faults& f);
    Faults faults() const;
    // The latest lines of the two logs: "path status" a request, never a body, token or
    // password; "refused ADDRESS[ PATH]: why" a refusal. The log sink gets both.
    std::vector<std::string> requestLog() const;
    std::vector<std::string> refusals() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The host cipher's key as the server takes it: 32 hex digits.
bool serverKeyValid(const std::string& key);
// What keeps the certificate and key from serving, naming the file and the reason; "" when
// nothing does.
std::string certificateProblem(const std::string& certPem, const std::string& keyPem);

// The digest the database keeps in place of a session token: SHA-256, in hex.
std::string tokenDigest(const std::string& token);

} // namespace gkserver
