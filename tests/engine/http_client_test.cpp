// The HTTP client against a real HTTPS server on loopback.
#include "engine/director.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "harness/tls_fixture.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Drives the client against an HTTPS server that runs in this process on a loopback port. The
// fixture takes the shared client, sets its timeouts and CA file before a test body runs, and
// destroys it afterwards. exchange() sends one request, then turns the Director's main loop on the
// test's thread until the callback has filled a Reply or a deadline passes. The tests mostly vary
// the server's certificate, the CA file, the address or the read timeout around that path, while
// the test of ending the client sends its own requests.
struct Reply {
    bool called = false, succeed = false;
    // Stays -1 until the callback runs, so it can be told from the 0 of a request that got no HTTP
    // status.
    long code = -1;
    std::string data, tag, error;
    std::thread::id thread;
};

class HttpsServer {
public:
    // Routes are set and the port is bound before the thread starts, and the constructor returns
    // only once the server is running, so a test can use url() and connect at once.
    HttpsServer(const std::string& cert, const std::string& key) : srv_(cert.c_str(), key.c_str()) {
        srv_.Post("/echo", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
        srv_.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; r.set_content("no", "text/plain"); });
        // 1.5 seconds is longer than the 1 second read timeout of the time-out test, but well
        // inside the fixture's 15.
        srv_.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            r.set_content("late", "text/plain");
        });
        port_ = srv_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind() return so the join can finish; a thread still joinable when
    // its member is destroyed would end the process.
    ~HttpsServer() { srv_.stop(); thread_.join(); }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::SSLServer srv_;
    int port_ = 0;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves the test body out, but TearDown still runs, with client still null.
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        client = eng::HttpClient::getInstance();
        client->setTimeoutForConnect(8);
        client->setTimeoutForRead(15);
        client->setCAFile(tlsFiles().caCert);
    }
    // A new client for each test keeps a changed CA file or timeout from reaching the next one.
    void TearDown() override { eng::HttpClient::destroyInstance(); }

    Reply exchange(const std::string& url, eng::HttpRequest::Type type = eng::HttpRequest::Type::GET,
                   const std::string& body = "") {
        // The callback shares ownership, so a reply that comes after the deadline still writes to
        // live memory, not to a frame that has returned.
        auto reply = std::make_shared<Reply>();
        auto* req = new eng::HttpRequest();
        req->setUrl(url);
        req->setRequestType(type);
        req->setRequestData(body.data(), body.size());
        req->setTag("probe");
        req->setResponseCallback([reply](eng::HttpClient*, eng::HttpResponse* res) {
            reply->called = true;
            reply->succeed = res->isSucceed();
            reply->code = res->getResponseCode();
            reply->data = res->getResponseData();
            reply->tag = res->getHttpRequest()->getTag();
            reply->error = res->getErrorBuffer();
            reply->thread = std::this_thread::get_id();
        });
        client->send(req);
        // Drops the caller's reference straight after sending; from here the request lives by
        // whatever references the client holds.
        req->release();
        // Replies wait for a frame: none is delivered by the worker itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(reply->called);
        // The limit turns a lost reply into a failed expectation instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reply->called && std::chrono::steady_clock::now() < deadline) {
            eng::Director::getInstance()->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(reply->called);
        EXPECT_EQ(client->pendingCount(), 0);
        return *reply;
    }

    eng::HttpClient* client = nullptr;
};

} // namespace

TEST_F(HttpClientTest, RepliesArriveOnTheGameThreadInsideAFrame) {
    HttpsServer srv(tlsFiles().serverCert, tlsFiles().serverKey);
    // The length is given because of the zero byte: 15 characters, the zero and the x make 17.
    // Built from the literal alone, the string would stop at 15.
    std::string body("data=abc&token=\0x", 17);
    Reply r = exchange(srv.url("/echo"), eng::HttpRequest::Type::POST, body);
    EXPECT_TRUE(r.succeed);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.data, body);
    EXPECT_EQ(r.tag, "probe");
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, OnlyStatus200CountsAsSuccess) {
    HttpsServer srv(tlsFiles().serverCert, tlsFiles().serverKey);
    Reply r = exchange(srv.url("/fail"));
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 500);
}

TEST_F(HttpClientTest, RefusesAServerItCannotVerify) {
    {
        HttpsServer srv(tlsFiles().serverCert, tlsFiles().serverKey);
        client->setCAFile(tlsFiles().otherCaCert);
        Reply r = exchange(srv.url("/echo"), eng::HttpRequest::Type::POST, "x");
        EXPECT_FALSE(r.succeed);
        // /echo would have sent back "x", so empty data shows that no answer came through.
        EXPECT_EQ(r.data, "");
        EXPECT_FALSE(r.error.empty());
    }
    HttpsServer srv(tlsFiles().wrongHostCert, tlsFiles().wrongHostKey);
    // Back to the CA file of SetUp, so that this refusal does not simply repeat the one above.
    client->setCAFile(tlsFiles().caCert);
    Reply r = exchange(srv.url("/echo"), eng::HttpRequest::Type::POST, "x");
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.data, "");
}

TEST_F(HttpClientTest, TimeOutsAndRefusedConnectionsFail) {
    HttpsServer srv(tlsFiles().serverCert, tlsFiles().serverKey);
    client->setTimeoutForRead(1);
    auto start = std::chrono::steady_clock::now();
    Reply slow = exchange(srv.url("/slow"));
    EXPECT_FALSE(slow.succeed);
    // The bound takes in the 50 ms pause in exchange() as well as the 1 second timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Nothing listens on port 1.
    Reply refused = exchange("https://127.0.0.1:1/echo");
    EXPECT_FALSE(refused.succeed);
    // 0 and not -1: the callback did run, but there was no HTTP status to report.
    EXPECT_EQ(refused.code, 0);
    Reply notWeb = exchange("file:///etc/passwd");
    EXPECT_FALSE(notWeb.succeed);
    EXPECT_EQ(notWeb.data, "");
}

namespace {
// Set back to zero by the test, as it outlives a single run of it.
int requestsFreed = 0;
struct CountedRequest : eng::HttpRequest {
    ~CountedRequest() override { ++requestsFreed; }
};
struct Owner : eng::Ref {
    bool* freed;
    explicit Owner(bool* f) : freed(f) {}
    ~Owner() override { *freed = true; }
};
} // namespace

// Requests go out from the game's thread while the worker takes them: every one is freed,
// whether its reply was handed back, was waiting for a frame or never left the queue when
// the client ended, and so is the owner its callback holds.
TEST_F(HttpClientTest, EndingFreesEveryRequestQueuedInFlightOrAnswered) {
    HttpsServer srv(tlsFiles().serverCert, tlsFiles().serverKey);
    requestsFreed = 0;
    bool ownerFreed = false;
    auto* owner = new Owner(&ownerFreed);
    int replies = 0;
    const int kSent = 400;
    for (int i = 0; i < kSent; ++i) {
        auto* req = new CountedRequest();
        // A slow one now and then keeps the rest waiting in the queue.
        req->setUrl(i % 100 == 50 ? srv.url("/slow") : "https://127.0.0.1:1/echo");
        // Each callback holds its own reference to the owner, so the owner can go only when the
        // last callback has gone.
        req->setResponseCallback([&replies, keep = eng::keepAlive(owner)](eng::HttpClient*, eng::HttpResponse*) {
            ++replies;
        });
        client->send(req);
        req->release();
        if (i % 10 == 0) eng::Director::getInstance()->mainLoop();
    }
    // From here only the callbacks keep the owner alive.
    owner->release();
    EXPECT_GT(client->pendingCount(), 0) << "some are still waiting when the client ends";
    eng::HttpClient::destroyInstance();
    EXPECT_LT(replies, kSent);
    // Read right after destroyInstance(), so all 400 must be freed by the time that call returns,
    // not some time later.
    EXPECT_EQ(requestsFreed, kSent);
    EXPECT_TRUE(ownerFreed);
}

// A server that shows a certificate for another name is logged as refused, apart from a
// server that is not there at all.
TEST_F(HttpClientTest, ARefusedCertificateIsLoggedApartFromADeadServer) {
    HttpsServer srv(tlsFiles().wrongHostCert, tlsFiles().wrongHostKey);
    eng::clearLog();
    Reply wrong = exchange(srv.url("/echo"), eng::HttpRequest::Type::POST, "x");
    EXPECT_FALSE(wrong.succeed);
    EXPECT_TRUE(eng::logContains("HttpClient: " + srv.url("/echo") + ": the server's certificate was refused"));
    EXPECT_FALSE(eng::logContains("no connection"));

    // Without this second clear, the certificate line logged above would break the last check.
    eng::clearLog();
    Reply dead = exchange("https://127.0.0.1:1/echo");
    EXPECT_FALSE(dead.succeed);
    EXPECT_TRUE(eng::logContains("HttpClient: https://127.0.0.1:1/echo: no connection"));
    EXPECT_FALSE(eng::logContains("certificate"));
}
