// Clients of gk-server's own for trials: bodies the game would send, hostile ones it never
// would, trickling connections and a small load client. Tests and the benchmark use them.
#pragma once
#include <json/value.h>
#include <openssl/types.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace gkserver {

// "data=" and the enciphered styled object, as the game's sign-ins post it.
std::string signInBody(const Json::Value& request, const std::string& serverKey);
// A batch as the game posts it: styled, compressed at level 9, base64, enciphered.
std::string batchBody(const Json::Value& commands, const std::string& token, const std::string& serverKey);
// A well-formed batch whose zlib stream inflates to that many zero bytes.
std::string bombBody(size_t inflatedBytes, const std::string& token, const std::string& serverKey);
// One "sharedobject_load" or "sharedobject_save" command.
Json::Value loadCommand(const std::string& id);
Json::Value saveCommand(const std::string& id, const Json::Value& record);

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
};
// One HTTPS POST on a fresh connection, verifying the server against the CA file; from the
// given loopback address when one is named.
Reply post(int port, const std::string& caFile, const std::string& path, const std::string& body,
           const std::string& type = "application/x-www-form-urlencoded", const std::string& fromAddress = "");
// The session token in a sign-in reply; empty when there is none.
std::string tokenOf(const Reply& r);
// The entries of a batch reply, deciphered; null when it is no command reply.
Json::Value entriesOf(const Reply& r, const std::string& serverKey);

// A TCP connection to 127.0.0.1:port from the given loopback address; -1 on failure.
int connectFrom(const std::string& fromAddress, int port);
// Whether the peer has closed the socket within ms milliseconds.
bool closedWithin(int fd, int ms);

// Connections from their own loopback addresses, each sending one byte every interval
// until stopped, as a client that trickles its request would; with an interval of 0 they
// send nothing at all. Before their handshake they trickle a TLS hello; after it (each made
// at once, without checking the server) the start of a sign-in request.
class Tricklers {
public:
    Tricklers(int port, const std::vector<std::string>& fromAddresses, int intervalMs, bool afterHandshake = false);
    ~Tricklers();
    int open() const;  // connections the server has not closed
private:
    std::vector<int> fds_;
    std::vector<ssl_st*> tls_;
    ssl_ctx_st* ctx_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Record loads from n keep-alive connections for the given time: answers a second.
double recordLoadsPerSecond(int port, const std::string& caFile, const std::string& token,
                            const std::string& serverKey, int connections, int ms);

} // namespace gkserver
