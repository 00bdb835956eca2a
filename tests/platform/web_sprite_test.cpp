// The URL-loaded sprite: fetched once over HTTPS into the writable folder, then read from there.
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "harness/program_run.h"
#include "harness/tls_fixture.h"
#include "platform/web_sprite.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A 400 x 400 PNG: only its header is ever read.
std::string png400() {
    // The length is given because the text contains zero bytes: 8 for the signature, 8 for the
    // chunk's length and name, 13 for its data, 29 in all. Width and height are each 0x190, which
    // is 400.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x90\0\0\x01\x90\x08\x06\0\0\0", 29);
    return s + std::string(64, '\0');
}

// Serves the picture from its own thread, while the test runs frames on the main one. served is
// atomic because both threads use it.
struct PictureServer {
    httplib::SSLServer srv{tlsFiles().serverCert.c_str(), tlsFiles().serverKey.c_str()};
    std::thread thread;
    std::atomic<int> served{0};
    int port = 0;
    PictureServer() {
        srv.Get("/pic.png", [this](const httplib::Request&, httplib::Response& r) {
            // Only requests for the picture are counted, so the later 404 leaves the total at 1.
            ++served;
            r.set_content(png400(), "image/png");
        });
        srv.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        // The port is bound before the thread starts, so url() has its number as soon as the
        // constructor returns.
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() ends the listening loop so that join() can return; destroying a thread that was not
    // joined would end the program.
    ~PictureServer() { srv.stop(); thread.join(); }
    std::string url(const char* path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }
};

// Frames until the condition holds or 10 s of real time pass.
template <class Cond> bool frameUntil(Cond c) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!c() && std::chrono::steady_clock::now() < deadline) {
        // The condition can only come true if frames keep running, since results reach the sprite
        // through the main loop. The short sleep leaves time for the network.
        eng::Director::getInstance()->mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition met just as the time ran out still counts.
    return c();
}

} // namespace

TEST(WebSprite, FetchedOnceThenReadFromItsFileAndFittedToItsBox) {
    if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
    Folder tmp;
    eng::FileUtils::getInstance()->setWritablePath(tmp.path);
    // The server's certificate comes from the test's own authority, which the client has to be
    // told about before it will connect.
    eng::HttpClient::getInstance()->setCAFile(tlsFiles().caCert);
    PictureServer server;

    WebSprite* a = WebSprite::create("btnok.png");
    ASSERT_NE(a, nullptr);
    // Frames run while this sprite is still in use, so the test holds its own reference. The
    // sprite b below is last used before the next frames and needs none.
    a->retain();
    ASSERT_TRUE(a->initWithUrl(server.url("/pic.png"), "friend1.png"));
    EXPECT_EQ(a->getTextureName(), "btnok.png") << "the old picture stays until the new one is loaded";
    // For the 400 x 400 picture this box gives 200/400 = 0.5 and 100/400 = 0.25; the smaller one
    // wins, so the whole picture fits.
    a->setImageSize(eng::Size(200, 100));
    ASSERT_TRUE(frameUntil([&] { return a->getTextureName() == tmp / "friend1.png"; }));
    EXPECT_EQ(a->getContentSize().width, 400);
    EXPECT_FLOAT_EQ(a->getScale(), 0.25f) << "the box set after the start is applied to the fetched picture";
    EXPECT_EQ(server.served.load(), 1);

    // A second sprite of the same name reads the file and fetches nothing.
    WebSprite* b = WebSprite::create("btnok.png");
    ASSERT_TRUE(b->initWithUrl(server.url("/pic.png"), "friend1.png"));
    EXPECT_EQ(b->getTextureName(), tmp / "friend1.png");
    // The square box comes last and leaves the scale at 0.5, the value that must survive the
    // zero-sided box.
    for (auto box : {std::make_pair(100.0f, 200.0f), std::make_pair(200.0f, 200.0f)}) {
        b->setImageSize(eng::Size(box.first, box.second));
        EXPECT_FLOAT_EQ(b->getScale(), box.first == box.second ? 0.5f : 0.25f);
    }
    b->setImageSize(eng::Size(0, 300));
    EXPECT_FLOAT_EQ(b->getScale(), 0.5f) << "a box with a zero side changes nothing";
    EXPECT_EQ(server.served.load(), 1);

    // A name that is not a plain file name fetches nothing; a failed fetch writes nothing.
    for (const char* bad : {"", "../x.png", "sub/x.png", "..", "/etc/x.png"})
        EXPECT_FALSE(b->initWithUrl(server.url("/pic.png"), bad)) << bad;
    WebSprite* c = WebSprite::create("btnok.png");
    c->retain();
    ASSERT_TRUE(c->initWithUrl(server.url("/missing.png"), "gone.png"));
    ASSERT_TRUE(frameUntil([] { return eng::HttpClient::getInstance()->pendingCount() == 0; }));
    // Extra frames after the answer, so that a file written late would be there to be found by the
    // next check.
    for (int i = 0; i < 30; ++i) eng::Director::getInstance()->mainLoop();
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(tmp / "gone.png"));
    EXPECT_EQ(c->getTextureName(), "btnok.png");
    EXPECT_EQ(server.served.load(), 1);
    a->release();
    c->release();
    // The client goes while the server and the folder still exist, as both are destroyed only at
    // the end of the test.
    eng::HttpClient::destroyInstance();
    eng::AutoreleasePool::drain();
}
