// gk-server against clients of its own: hostile bodies, trickling and crowding connections,
// guest floods, and what its database keeps. Each refusal is logged with the address.
#include "game_server.h"
#include "server_trials.h"
#include "harness/tls_fixture.h"
#include "sdk/hostcipher/host_cipher.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace gkserver;

namespace {

const std::string kKey = GK_SETTING_SERVER_KEY;

std::vector<std::string> addresses(int first, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back("127.0.0." + std::to_string(first + i));
    return v;
}

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        char tmpl[] = "/tmp/gk_server_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void start(const Limits& limits = Limits()) {
        Config cfg(dir + "/server.db", tlsFiles().serverCert, tlsFiles().serverKey, kKey);
        cfg.limits = limits;
        server.reset(new GameServer(cfg));
        ASSERT_TRUE(server->start()) << server->why();
    }
    Reply send(const std::string& path, const std::string& body, const std::string& type = "application/x-www-form-urlencoded") {
        return post(server->port(), tlsFiles().caCert, path, body, type);
    }
    std::string guest(const std::string& token = "") {
        Json::Value q(Json::objectValue);
        q["token"] = token;
        return tokenOf(send("/accountGuest", signInBody(q, kKey)));
    }
    Json::Value run(const std::string& token, const Json::Value& commands) {
        return entriesOf(send("/api", batchBody(commands, token, kKey)), kKey);
    }
    Json::Value storedRecord(const std::string& token) {
        Json::Value cmds(Json::arrayValue);
        cmds.append(loadCommand("00_9"));
        Json::Value e = run(token, cmds);
        return e.isArray() && e.size() == 1 ? e[0]["payload"] : Json::Value();
    }
    bool refusedWith(const std::string& text) {
        for (const std::string& l : server->refusals())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string refusalsText() {
        std::string s;
        for (const std::string& l : server->refusals()) s += l + "\n";
        return s;
    }
    // A signed-in guest with a stored record of the given coins.
    std::string guestWithRecord(int coins) {
        std::string token = guest();
        Json::Value rec(Json::objectValue);
        rec["myCoin"] = coins;
        Json::Value cmds(Json::arrayValue);
        cmds.append(saveCommand("00_1", rec));
        Json::Value e = run(token, cmds);
        EXPECT_EQ(e[0]["status"].asString(), "success");
        return token;
    }

    std::string dir;
    std::unique_ptr<GameServer> server;
};

// Waits, at most `seconds`, until no more than `n` of the connections are open.
void awaitOpenAtMost(const Tricklers& t, int n, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (t.open() > n && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

TEST_F(GameServerTest, BodiesOverTheLimitAreRefusedWhateverTheirTypeAndChangeNothing) {
    start();
    std::string token = guestWithRecord(440);
    struct Case { const char* name; std::string body; const char* type; };
    const Case cases[] = {
        // 2.8 MB that would inflate to 1 GB.
        {"inflation bomb", bombBody(size_t(1) << 30, token, kKey), "application/x-www-form-urlencoded"},
        {"plain text", std::string(300 * 1024, 'a'), "text/plain"},
        {"no type", std::string(300 * 1024, 'b'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = send("/api", c.body, c.type);
        EXPECT_EQ(r.status, 413);
        EXPECT_TRUE(refusedWith("refused 127.0.0.1 /api: a body of " + std::to_string(c.body.size()) +
                                " bytes, over the 262144-byte limit")) << refusalsText();
    }
    EXPECT_EQ(storedRecord(token)["myCoin"].asInt(), 440);
}

TEST_F(GameServerTest, ABatchPastAnyOfItsBoundsIsRefusedAndChangesNothing) {
    start();
    std::string token = guestWithRecord(440);
    Json::Value tooMany(Json::arrayValue);
    for (int i = 0; i < 9; ++i) tooMany.append(loadCommand("00_" + std::to_string(i)));
    struct Case { const char* name; std::string body; const char* why; };
    const Case cases[] = {
        {"inflates past the bound", bombBody(size_t(64) << 20, token, kKey),
         "the batch does not inflate (Exception during zlib decompression: output over 1048576 bytes)"},
        {"too many commands", batchBody(tooMany, token, kKey), "a batch of 9 commands, over the 8-command limit"},
        {"not enciphered", "data=" + std::string(64, 'f') + "&token=" + hostcipher::encrypt(token, kKey),
         "the batch is not enciphered base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.body.size(), Limits().maxBody);
        Reply r = send("/api", c.body);
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(refusedWith(std::string("refused 127.0.0.1 /api: ") + c.why)) << refusalsText();
    }
    // A record past its own bound is answered as an error; the stored one stays.
    Json::Value huge(Json::objectValue);
    for (int i = 0; i < 20000; ++i) huge["member" + std::to_string(i)] = i;
    Json::Value cmds(Json::arrayValue);
    cmds.append(saveCommand("00_5", huge));
    Json::Value e = run(token, cmds);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["status"].asString(), "error");
    EXPECT_TRUE(refusedWith("refused 127.0.0.1 /api: a record of ")) << refusalsText();
    EXPECT_EQ(storedRecord(token)["myCoin"].asInt(), 440);
}

TEST_F(GameServerTest, ABatchLargerThanAnOrdinaryFormIsStoredAndLoadedBack) {
    start();
    std::string token = guest();
    // Hex text does not compress much, so the body passes the 8 KB of a common form limit.
    Json::Value rec(Json::objectValue);
    for (int i = 0; i < 600; ++i) rec["charItem1_" + std::to_string(i)] = tokenDigest(std::to_string(i)).substr(0, 24);
    Json::Value cmds(Json::arrayValue);
    cmds.append(saveCommand("00_1", rec));
    ASSERT_GT(batchBody(cmds, token, kKey).size(), 16384u);
    Json::Value e = run(token, cmds);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["status"].asString(), "success");
    EXPECT_EQ(storedRecord(token), rec);
}

TEST_F(GameServerTest, ATricklingConnectionIsClosedAtTheRequestDeadline) {
    Limits lim;
    lim.requestMs = 1000;
    start(lim);
    Tricklers slow(server->port(), {"127.0.0.5"}, 100);
    awaitOpenAtMost(slow, 0, 6);
    EXPECT_EQ(slow.open(), 0);
    EXPECT_TRUE(refusedWith("refused 127.0.0.5: no whole request within 1000 ms")) << refusalsText();
    EXPECT_FALSE(guest().empty());
}

TEST_F(GameServerTest, ASignInIsAnsweredWhileTwentyConnectionsTrickle) {
    Limits lim;
    lim.requestMs = 30000;  // a sign-in stuck behind them would wait that long
    start(lim);
    Tricklers slow(server->port(), addresses(10, 20), 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(slow.open(), 20);
    auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(guest().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    EXPECT_EQ(slow.open(), 20) << "they were all still open";
}

TEST_F(GameServerTest, ConnectionsPerAddressAreBounded) {
    Limits lim;
    lim.connectionsPerAddress = 4;
    start(lim);
    {
        Tricklers crowd(server->port(), std::vector<std::string>(6, "127.0.0.6"), 200);
        awaitOpenAtMost(crowd, 4, 5);
        EXPECT_EQ(crowd.open(), 4);
        EXPECT_TRUE(refusedWith("refused 127.0.0.6: more than 4 connections at once")) << refusalsText();
        // Another address is served meanwhile.
        EXPECT_FALSE(guest().empty());
    }
}

TEST_F(GameServerTest, NewGuestsPerAddressAreBoundedInTheirWindow) {
    Limits lim;
    lim.guestsPerAddress = 2;
    Config cfg(dir + "/server.db", "", "", kKey);
    cfg.limits = lim;
    GameServer direct(cfg);
    ASSERT_TRUE(direct.open()) << direct.why();
    auto signIn = [&](const std::string& address, const std::string& token) {
        Json::Value q(Json::objectValue);
        q["token"] = token;
        Answer a = direct.answer("/accountGuest", signInBody(q, kKey), address);
        Reply r{a.status, a.body};
        return tokenOf(r);
    };
    std::string first = signIn("10.1.1.1", "");
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(signIn("10.1.1.1", "").empty());
    EXPECT_TRUE(signIn("10.1.1.1", "").empty());
    bool logged = false;
    for (const std::string& l : direct.refusals())
        logged |= l == "refused 10.1.1.1 /accountGuest: Too many new guest accounts from this address; try again later";
    EXPECT_TRUE(logged);
    // A guest that exists signs in as before, and other addresses still get new ones.
    EXPECT_EQ(signIn("10.1.1.1", first), first);
    EXPECT_FALSE(signIn("10.1.1.2", "").empty());
}

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

TEST_F(GameServerTest, TheDatabaseKeepsDigestsOfSessionTokensNotTheTokens) {
    start();
    std::string token = guest();
    ASSERT_EQ(token.size(), 32u);
    Json::Value q(Json::objectValue);
    q["email"] = "ann@example.test";
    q["password"] = "correct horse";
    q["auto_signup"] = 1;
    std::string one = tokenOf(send("/accountEmail", signInBody(q, kKey)));
    std::string two = tokenOf(send("/accountEmail", signInBody(q, kKey)));
    ASSERT_FALSE(one.empty());
    EXPECT_NE(one, two);
    // Both devices stay signed in.
    EXPECT_TRUE(run(two, Json::Value(Json::arrayValue)).isArray());
    EXPECT_TRUE(run(one, Json::Value(Json::arrayValue)).isArray());
    server->stop();
    std::string bytes = fileBytes(dir + "/server.db");
    for (const std::string& t : {token, one, two}) {
        EXPECT_EQ(bytes.find(t), std::string::npos);
        EXPECT_NE(bytes.find(tokenDigest(t)), std::string::npos);
    }
}

TEST_F(GameServerTest, ADatabaseWithTokensInTheClearKeepsItsSessionsAsDigests) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/server.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
        "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, email TEXT UNIQUE,"
        " salt TEXT, pass_hash TEXT, platform TEXT, third_party_id TEXT, user_name TEXT, jestly_id TEXT,"
        " token TEXT UNIQUE, UNIQUE(platform, third_party_id));"
        "CREATE TABLE records (account_id INTEGER PRIMARY KEY, blob TEXT NOT NULL);"
        "INSERT INTO accounts (kind, user_name, token) VALUES ('guest', '', '0123456789abcdef0123456789abcdef');"
        "INSERT INTO records VALUES (1, '{\"myCoin\": 77}');", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    start();
    EXPECT_EQ(storedRecord(token)["myCoin"].asInt(), 77);
    EXPECT_EQ(guest(token), token);
    server->stop();
    std::string bytes = fileBytes(dir + "/server.db");
    EXPECT_EQ(bytes.find(token), std::string::npos);
}
