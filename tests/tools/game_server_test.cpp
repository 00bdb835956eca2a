// gk-server against clients of its own: hostile bodies, trickling and crowding connections,
// guest floods, and what its database keeps. Each refusal is logged with the address.
#include "game_server.h"
#include "server_trials.h"
#include "harness/program_run.h"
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
#include <sstream>
#include <thread>
#include <vector>

using namespace gkserver;

namespace {

// The server's configuration and the bodies made here share this key, as both sides must use the
// same one to understand each other.
const std::string kKey = GK_SETTING_SERVER_KEY;

std::vector<std::string> addresses(int first, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back("127.0.0." + std::to_string(first + i));
    return v;
}

// Gives each test a folder of its own for the database, and a server reached either over TLS,
// through start() and send(), or by direct calls, through direct(). Starting again within a test
// replaces the server but keeps the folder, so later rounds of a loop run on the database of the
// earlier ones.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves out the test's body, yet TearDown still runs, with no server and an
        // empty folder name.
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/gk_server_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        // The server goes before its folder, so its database is not removed under it. The error
        // code keeps a failed removal from throwing.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void start(const Limits& limits = Limits()) {
        Config cfg(dir + "/server.db", tlsFiles().serverCert, tlsFiles().serverKey, kKey);
        cfg.limits = limits;
        // The new server is built first, then the previous one is destroyed, and only then does
        // the new one start.
        server.reset(new GameServer(cfg));
        ASSERT_TRUE(server->start()) << server->why();
    }
    // The server without sockets, its answers asked for directly.
    std::unique_ptr<GameServer> direct(const Limits& limits) {
        // No socket is opened, so the certificate and key can stay empty, and open() is called in
        // place of start().
        Config cfg(dir + "/server.db", "", "", kKey);
        cfg.limits = limits;
        std::unique_ptr<GameServer> s(new GameServer(cfg));
        EXPECT_TRUE(s->open()) << s->why();
        return s;
    }
    Reply send(const std::string& path, const std::string& body, const std::string& type = "application/x-www-form-urlencoded") {
        return post(server->port(), tlsFiles().caCert, path, body, type);
    }
    // An empty token asks for a new guest, while a known one signs that guest in again and comes
    // back unchanged. An empty result means the sign-in was refused.
    std::string guest(const std::string& token = "") {
        Json::Value q(Json::objectValue);
        q["token"] = token;
        return tokenOf(send("/accountGuest", signInBody(q, kKey)));
    }
    // Sends the commands as one batch and returns the answer's entries, one for each command.
    Json::Value run(const std::string& token, const Json::Value& commands) {
        return entriesOf(send("/api", batchBody(commands, token, kKey)), kKey);
    }
    // Gives a null value unless exactly one entry comes back. Reading a member of null as a number
    // gives 0, so a lost record shows up as 0 coins against the expected 440, not as a crash.
    Json::Value storedRecord(const std::string& token) {
        Json::Value cmds(Json::arrayValue);
        cmds.append(loadCommand("00_9"));
        Json::Value e = run(token, cmds);
        return e.isArray() && e.size() == 1 ? e[0]["payload"] : Json::Value();
    }
    // Looks for a part of a line, so callers can leave out sizes or endings they do not know.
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
        // The save also matters by itself: it sets this guest apart from the idle ones, which can
        // be dropped.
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
    // Running out of time is not reported here, so callers check the open count themselves
    // afterwards.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (t.open() > n && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

TEST_F(GameServerTest, BodiesOverTheLimitAreRefusedWhateverTheirTypeAndChangeNothing) {
    start();
    std::string token = guestWithRecord(440);
    struct Case { const char* name; std::string body; const char* type; };
    // The limit has to hold before the body is looked into, whatever its type says. The two plain
    // bodies are 307200 bytes, over the 262144 allowed, and the first one would be costly to
    // inflate.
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
    // The record stored before the refusals must still be there, and the server must still answer.
    EXPECT_EQ(storedRecord(token)["myCoin"].asInt(), 440);
}

TEST_F(GameServerTest, ABatchPastAnyOfItsBoundsIsRefusedAndChangesNothing) {
    start();
    std::string token = guestWithRecord(440);
    Json::Value tooMany(Json::arrayValue);
    // Nine commands are one more than a batch may hold.
    for (int i = 0; i < 9; ++i) tooMany.append(loadCommand("00_" + std::to_string(i)));
    struct Case { const char* name; std::string body; const char* why; };
    // Each body breaks one bound. The first is small as sent but would inflate to 67108864 bytes,
    // 64 times the 1048576 allowed. The last has a properly enciphered token, so that the data
    // alone is the reason for its refusal.
    const Case cases[] = {
        {"inflates past the bound", bombBody(size_t(64) << 20, token, kKey),
         "the batch does not inflate (Exception during zlib decompression: output over 1048576 bytes)"},
        {"too many commands", batchBody(tooMany, token, kKey), "a batch of 9 commands, over the 8-command limit"},
        {"not enciphered", "data=" + std::string(64, 'f') + "&token=" + hostcipher::encrypt(token, kKey),
         "the batch is not enciphered base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body must fit the size limit, or it would be refused with 413 before the bounds
        // tested here are reached.
        ASSERT_LT(c.body.size(), Limits().maxBody);
        Reply r = send("/api", c.body);
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(refusedWith(std::string("refused 127.0.0.1 /api: ") + c.why)) << refusalsText();
    }
    // A record past its own bound is answered as an error; the stored one stays.
    Json::Value huge(Json::objectValue);
    // In compact form a member takes some 20 bytes, so the record comes to about 400 KB. That fits
    // the inflated bound of a batch, which leaves the record's own bound to refuse it.
    for (int i = 0; i < 20000; ++i) huge["member" + std::to_string(i)] = i;
    Json::Value cmds(Json::arrayValue);
    cmds.append(saveCommand("00_5", huge));
    Json::Value e = run(token, cmds);
    // The batch as a whole is accepted, and only its one command fails, so there is still an entry
    // to read.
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
    // Checks that the test does what it is for: if the record compressed better than expected, the
    // body could shrink to an ordinary form's size and prove nothing.
    ASSERT_GT(batchBody(cmds, token, kKey).size(), 16384u);
    Json::Value e = run(token, cmds);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["status"].asString(), "success");
    // Comparing the whole record shows that none of its 600 members was lost or cut on the way in
    // or out.
    EXPECT_EQ(storedRecord(token), rec);
}

// Silent or trickling, a connection goes at the handshake's own deadline, well before the
// request's, and after its handshake at the request's.
TEST_F(GameServerTest, AConnectionIsClosedAtItsHandshakeOrRequestDeadline) {
    struct Case { const char* name; int intervalMs; bool afterHandshake; const char* refusal; };
    // An interval of 0 sends nothing more. Trickling every 100 ms gets a few pieces through within
    // the 300 ms, which shows that progress does not push the deadline back.
    const Case cases[] = {
        {"silent", 0, false, "refused 127.0.0.5: no TLS handshake within 300 ms"},
        {"trickling its hello", 100, false, "refused 127.0.0.5: no TLS handshake within 300 ms"},
        {"silent after its handshake", 0, true, "refused 127.0.0.5: no whole request within 1500 ms"},
        {"trickling its request", 100, true, "refused 127.0.0.5: no whole request within 1500 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limits lim;
        // The two deadlines lie far apart and are named in the refusals, so the log tells which of
        // them closed the connection.
        lim.requestMs = 1500;
        lim.handshakeMs = 300;
        start(lim);
        Tricklers slow(server->port(), {"127.0.0.5"}, c.intervalMs, c.afterHandshake);
        // Six seconds leave room for the longer deadline of 1.5 seconds on a slow machine.
        awaitOpenAtMost(slow, 0, 6);
        EXPECT_EQ(slow.open(), 0);
        EXPECT_TRUE(refusedWith(c.refusal)) << refusalsText();
        // The server must still take a new client after closing the slow one.
        EXPECT_FALSE(guest().empty());
    }
}

// Trickling handshakes or requests, or 16 silent connections from each of 64 addresses (the
// most each may hold), all many times the serving threads: none of them holds one, so a
// sign-in is answered while they are all still open.
TEST_F(GameServerTest, ASignInIsAnsweredWhileOthersTrickleOrStaySilent) {
    std::vector<std::string> silent;
    // Repeats each address up to its full share: 64 addresses with 16 connections make 1024.
    for (const std::string& a : addresses(10, 64)) silent.insert(silent.end(), size_t(Limits().connectionsPerAddress), a);
    struct Case { const char* name; std::vector<std::string> from; int intervalMs; bool afterHandshake; };
    const Case cases[] = {
        {"20 trickling their hellos", addresses(10, 20), 200, false},
        {"20 trickling their requests", addresses(10, 20), 200, true},
        {"1024 silent", silent, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limits lim;
        lim.requestMs = 30000;  // a sign-in stuck behind them would wait that long
        lim.handshakeMs = 30000;
        // Four serving threads against at least 20 connections: if an open connection held a
        // thread, none would be left for the sign-in.
        lim.workers = 4;
        start(lim);
        Tricklers others(server->port(), c.from, c.intervalMs, c.afterHandshake);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // All must be open before the sign-in is timed, or it would be answered without the load
        // the case describes.
        ASSERT_EQ(others.open(), int(c.from.size()));
        auto began = std::chrono::steady_clock::now();
        EXPECT_FALSE(guest().empty());
        // Ten seconds lie well under the 30-second deadlines, so a sign-in that had to wait for
        // the others to expire fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
        EXPECT_EQ(others.open(), int(c.from.size())) << "they were all still open";
        // Holding exactly the allowed number is no reason for a refusal, so the log stays empty.
        EXPECT_EQ(refusalsText(), "");
    }
}

// Connections are counted as they are accepted, whether or not a serving thread is free.
TEST_F(GameServerTest, ConnectionsPerAddressAndInAllAreBounded) {
    // perAddress and inAll are the limits to set, and open is how many of the connections should
    // remain. othersServed is false where the server as a whole is full, since a further address
    // would then be turned away too.
    struct Case {
        const char* name;
        std::vector<std::string> from;
        int intervalMs, perAddress, inAll, open;
        const char* refusal;
        bool othersServed;
    };
    std::vector<std::string> three;
    // Four connections from each of three addresses make twelve. With 8 allowed in all, the first
    // two addresses fill the server and the third is refused.
    for (const char* a : {"127.0.0.7", "127.0.0.8", "127.0.0.9"}) three.insert(three.end(), 4, a);
    const Case cases[] = {
        {"trickling", std::vector<std::string>(6, "127.0.0.6"), 200, 4, 4096, 4,
         "refused 127.0.0.6: more than 4 connections at once", true},
        {"silent", std::vector<std::string>(6, "127.0.0.6"), 0, 4, 4096, 4,
         "refused 127.0.0.6: more than 4 connections at once", true},
        {"in all", three, 0, 16, 8, 8, "refused 127.0.0.9: the server holds its 8 connections", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limits lim;
        lim.connectionsPerAddress = c.perAddress;
        lim.connections = c.inAll;
        // Fewer threads than the connections allowed, so the bound cannot come from the number of
        // threads.
        lim.workers = 2;
        // With deadlines of 30 seconds, a connection that closes within the 5 seconds waited below
        // was closed by a bound and not by time.
        lim.requestMs = 30000;
        lim.handshakeMs = 30000;
        start(lim);
        Tricklers crowd(server->port(), c.from, c.intervalMs);
        awaitOpenAtMost(crowd, c.open, 5);
        EXPECT_EQ(crowd.open(), c.open);
        EXPECT_TRUE(refusedWith(c.refusal)) << refusalsText();
        // Another address is served meanwhile.
        if (c.othersServed) {
            EXPECT_FALSE(guest().empty());
        }
    }
}

namespace {

// A guest sign-in answered without a socket, as from that address.
std::string directGuest(GameServer& server, const std::string& address, const std::string& token = "") {
    // The address is a plain argument here, so a test can use thousands that this machine does not
    // have.
    Json::Value q(Json::objectValue);
    q["token"] = token;
    Answer a = server.answer("/accountGuest", signInBody(q, kKey), address);
    return tokenOf(Reply{a.status, a.body});
}

// Unlike refusedWith, this wants the whole line to match, which also pins the address and the full
// wording.
bool logged(const GameServer& server, const std::string& line) {
    for (const std::string& l : server.refusals())
        if (l == line) return true;
    return false;
}

long long accounts(const std::string& dbPath) {
    sqlite3* db = nullptr;
    // Stays -1 if the database cannot be opened or read, which no real count can equal.
    long long n = -1;
    if (sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM accounts", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            n = sqlite3_column_int64(q, 0);
        // Finalizing a null statement does nothing, so this also holds when the prepare failed.
        // The handle is closed even after a failed open, as SQLite asks.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return n;
}

} // namespace

TEST_F(GameServerTest, NewGuestsPerAddressAreBoundedInTheirWindow) {
    Limits lim;
    lim.guestsPerAddress = 2;
    auto answering = direct(lim);
    // With a share of 2, the first two sign-ins make accounts and the third gets no token.
    std::string first = directGuest(*answering, "10.1.1.1");
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(directGuest(*answering, "10.1.1.1").empty());
    EXPECT_TRUE(directGuest(*answering, "10.1.1.1").empty());
    EXPECT_TRUE(logged(*answering, "refused 10.1.1.1 /accountGuest: Too many new guest accounts from this address; try again later"));
    // A guest that exists signs in as before, and other addresses still get new ones.
    EXPECT_EQ(directGuest(*answering, "10.1.1.1", first), first);
    // The bound is counted for each address, so a used-up share at one leaves another's untouched.
    EXPECT_FALSE(directGuest(*answering, "10.1.1.2").empty());
}

// A flood from 2,000 addresses, each within its own share, makes no more than the bound in all.
TEST_F(GameServerTest, NewGuestsFromAllAddressesAreBoundedInTheirWindow) {
    Limits lim;
    lim.guestsPerAddress = 2;
    lim.guestsInAll = 50;
    auto answering = direct(lim);
    // Made before the flood, from an address outside its range, so that an older guest is there to
    // sign in once the bound is reached.
    std::string first = directGuest(*answering, "10.2.0.1");
    ASSERT_FALSE(first.empty());
    int made = 1;
    for (int i = 0; i < 2000; ++i)
        for (int k = 0; k < 2; ++k)
            made += !directGuest(*answering, "10.3." + std::to_string(i / 250) + "." + std::to_string(i % 250)).empty();
    EXPECT_EQ(made, 50);
    EXPECT_EQ(accounts(dir + "/server.db"), 50);
    EXPECT_TRUE(logged(*answering, "refused 10.3.7.249 /accountGuest: Too many new guest accounts from all addresses; try again later"));
    // The bound is on new accounts, so signing in with an existing token passes even from an
    // address just refused.
    EXPECT_EQ(directGuest(*answering, "10.3.7.249", first), first) << "a guest that exists still signs in";
}

TEST_F(GameServerTest, GuestsThatNeverSavedAreKeptUpToTheirBoundTheOldestDropped) {
    Limits lim;
    lim.idleGuests = 5;
    start(lim);
    std::string saver = guestWithRecord(300);
    std::string oldest = guest();
    // With the oldest and the newest, these 11 make 13 idle guests, of which 5 may stay.
    for (int i = 0; i < 11; ++i) ASSERT_FALSE(guest().empty());
    std::string newest = guest();
    // The saver and the newest five of the idle ones.
    EXPECT_EQ(accounts(dir + "/server.db"), 6);
    EXPECT_EQ(storedRecord(saver)["myCoin"].asInt(), 300) << "a guest that saved is never dropped";
    EXPECT_EQ(guest(newest), newest);
    EXPECT_NE(guest(oldest), oldest) << "the oldest idle guest went, and signs in anew";
}

namespace {

// Reads the raw bytes and not through a query, so a search also finds text left in parts of the
// file that no query returns.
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
    // Lets the first sign-in create the account. The second then finds it and gets a token of its
    // own.
    q["auto_signup"] = 1;
    std::string one = tokenOf(send("/accountEmail", signInBody(q, kKey)));
    std::string two = tokenOf(send("/accountEmail", signInBody(q, kKey)));
    ASSERT_FALSE(one.empty());
    EXPECT_NE(one, two);
    // Both devices stay signed in.
    EXPECT_TRUE(run(two, Json::Value(Json::arrayValue)).isArray());
    // The older token is tried after the newer one was given out and used. An empty batch is
    // enough, as an answer with entries means the token was accepted.
    EXPECT_TRUE(run(one, Json::Value(Json::arrayValue)).isArray());
    // Stopped first, so the file does not change while it is read.
    server->stop();
    std::string bytes = fileBytes(dir + "/server.db");
    for (const std::string& t : {token, one, two}) {
        EXPECT_EQ(bytes.find(t), std::string::npos);
        // Finding the digest shows that the right file was read, without which the missing tokens
        // would prove little.
        EXPECT_NE(bytes.find(tokenDigest(t)), std::string::npos);
    }
}

TEST_F(GameServerTest, ADatabaseWithTokensInTheClearKeepsItsSessionsAsDigests) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/server.db").c_str(), &db), SQLITE_OK);
    // Lays out a database by hand with a session token stored as it is. The guest is the first row
    // and so gets id 1, which is the account the record points to.
    ASSERT_EQ(sqlite3_exec(db,
        "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, email TEXT UNIQUE,"
        " salt TEXT, pass_hash TEXT, platform TEXT, third_party_id TEXT, user_name TEXT, jestly_id TEXT,"
        " token TEXT UNIQUE, UNIQUE(platform, third_party_id));"
        "CREATE TABLE records (account_id INTEGER PRIMARY KEY, blob TEXT NOT NULL);"
        "INSERT INTO accounts (kind, user_name, token) VALUES ('guest', '', '0123456789abcdef0123456789abcdef');"
        "INSERT INTO records VALUES (1, '{\"myCoin\": 77}');", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    start();
    // The client goes on sending its old token and must reach its old record, so the session
    // survives the change to digests.
    EXPECT_EQ(storedRecord(token)["myCoin"].asInt(), 77);
    EXPECT_EQ(guest(token), token);
    server->stop();
    std::string bytes = fileBytes(dir + "/server.db");
    // The search covers the raw file, so the token must be gone from its unused space as well as
    // from the table.
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

// The program's own options: --help lists them all and exits 0; a wrong one says why, exit 2.
TEST(GameServerProgram, HelpListsEveryOptionAndAWrongOneSaysWhy) {
    Folder tmp;
    auto run = [&](const std::string& args) { return runProgram(GK_SERVER, args, tmp); };
    RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The two leading spaces added below keep --key from matching inside --server-key. The
    // trailing space in "--conns " and "--guests " tells them from the longer options that begin
    // the same way.
    for (const char* option : {"--port", "--db", "--cert", "--key", "--server-key", "--max-body", "--max-record",
                               "--max-commands", "--request-ms", "--handshake-ms", "--conns-per-addr", "--conns ",
                               "--guests-per-addr", "--guests ", "--guest-window", "--workers", "--delay", "--no-answer",
                               "--error-status", "--malformed", "--mistyped", "--refuse-signin", "--help"})
        EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
    struct Case { const char* args; const char* why; };
    // The cases take in a number just below its range, a key that is too short, and one of the
    // right length whose last letter is not a hex digit.
    for (const Case& c : {Case{"--bogus", "gk-server: unknown option --bogus\n"},
                          Case{"--port 1 --db d --cert c --key k --guests -1", "gk-server: --guests takes 0 to 100000000\n"},
                          Case{"--port 1", "gk-server: --port, --db, --cert and --key are needed\n"},
                          Case{"--port 1 --db d --cert c --key k --server-key abc", "gk-server: --server-key takes 32 hex digits\n"},
                          Case{"--port 1 --db d --cert c --key k --server-key 0123456789abcdef0123456789abcdeg",
                               "gk-server: --server-key takes 32 hex digits\n"},
                          Case{"--port 1 --db d --cert c --key k --port 2", "gk-server: --port is given twice\n"}}) {
        RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Only the start is compared, so the program may print more after the reason.
        EXPECT_EQ(r.err.substr(0, std::string(c.why).size()), c.why) << c.args;
        EXPECT_EQ(r.out, "");
    }
}

// A value naming a file the server cannot use is a bad value: exit 2, the file and the
// reason named, and nothing made on the way (no database for a bad certificate).
TEST(GameServerProgram, AFileItCannotUseIsNamedWithTheReason) {
    if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
    const TlsFiles& t = tlsFiles();
    struct Case { std::string cert, key, db, why; };
    Folder tmp;
    std::ofstream(tmp / "text.db") << "not a database\n";
    // Each row spoils one thing and keeps the rest usable, so the reason can only be about that
    // one. The files include a key given as the certificate, a certificate given as the key, and a
    // sound key that belongs to another certificate.
    const Case cases[] = {
        {tmp / "none.pem", t.serverKey, tmp / "s.db", "the certificate " + (tmp / "none.pem") + ": cannot be read (No such file or directory)"},
        {t.serverKey, t.serverKey, tmp / "s.db", "the certificate " + t.serverKey + ": not a certificate in PEM form"},
        {t.serverCert, tmp / "none.key", tmp / "s.db", "the key " + (tmp / "none.key") + ": cannot be read (No such file or directory)"},
        {t.serverCert, t.caCert, tmp / "s.db", "the key " + t.caCert + ": not a private key in PEM form without a pass phrase"},
        {t.serverCert, t.wrongHostKey, tmp / "s.db", "the key " + t.wrongHostKey + ": not the key of the certificate " + t.serverCert},
        {t.serverCert, t.serverKey, tmp / "no/s.db", "the database " + (tmp / "no/s.db") + ": unable to open database file (No such file or directory)"},
        {t.serverCert, t.serverKey, tmp.path, "the database " + tmp.path + ": unable to open database file (Is a directory)"},
        {t.serverCert, t.serverKey, tmp / "text.db", "the database " + (tmp / "text.db") + ": file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A server that started by mistake would run on, so it is interrupted after 60 seconds.
        // Port 0 leaves the choice of a free port to the system.
        RunResult r = runProgram("timeout -s INT 60 " GK_SERVER,
                                 "--port 0 --db '" + c.db + "' --cert '" + c.cert + "' --key '" + c.key + "'", tmp);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "gk-server: " + c.why + "\n");
        EXPECT_EQ(r.out, "");
    }
    // The five certificate and key cases name this database, and all of them must fail before it
    // is made.
    EXPECT_FALSE(std::filesystem::exists(tmp / "s.db"));
}

// Two servers on one port would split the clients between two databases: the second one
// refuses to start.
TEST(GameServerProgram, ASecondServerOnAPortInUseRefusesToStart) {
    if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
    Folder tmp;
    // This server runs inside the test itself, and the second one as a separate program, so the
    // two compete for the port as two processes would.
    GameServer first(Config(tmp / "first.db", tlsFiles().serverCert, tlsFiles().serverKey, kKey));
    ASSERT_TRUE(first.start()) << first.why();
    const std::string port = std::to_string(first.port());
    // Bounded, so that a second server that does listen fails the test instead of holding it.
    RunResult r = runProgram("timeout -s INT 60 " GK_SERVER, "--port " + port + " --db '" + (tmp / "second.db") +
                             "' --cert '" + tlsFiles().serverCert + "' --key '" + tlsFiles().serverKey + "'", tmp);
    // A port in use gives exit 1, apart from the 2 that a wrong option or an unusable file gives.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gk-server: cannot listen on port " + port + " of 127.0.0.1 (Address already in use)\n");
    EXPECT_EQ(r.out.find("listening"), std::string::npos) << r.out;
    // The first one goes on serving, and a restart on its port, once it is stopped, listens.
    Json::Value q(Json::objectValue);
    q["token"] = "";
    EXPECT_NE(tokenOf(post(first.port(), tlsFiles().caCert, "/accountGuest", signInBody(q, kKey))), "");
    first.stop();
    // Uses the first server's database and port again, so both must have been let go by stop().
    GameServer again(Config(tmp / "first.db", tlsFiles().serverCert, tlsFiles().serverKey, kKey));
    EXPECT_TRUE(again.start(std::stoi(port))) << again.why();
}

// The README's recipe for a certificate and key, run from a checkout's top as it says: the
// server starts on what it made, and the checkout is left as it was.
TEST(GameServerProgram, TheReadmesCertificateRecipeLeavesTheCheckoutAsItWas) {
    std::istringstream readme(slurp(std::string(GK_SOURCE_DIR) + "/README.md"));
    std::string line, recipe;
    bool after = false;
    // Collects the first block indented by four spaces after the sentence looked for, without its
    // indent, and stops at the first other line that follows it. Changing that sentence or the
    // indent in the README leaves the recipe empty, which the check below reports.
    while (std::getline(readme, line)) {
        if (line.rfind("The certificate and key gk-server takes", 0) == 0) after = true;
        else if (after && line.rfind("    ", 0) == 0) recipe += line.substr(4) + "\n";
        else if (after && !recipe.empty()) break;
    }
    size_t server = recipe.find("gk-server --port 8443 ");
    ASSERT_NE(server, std::string::npos) << recipe;
    // Any free port: this machine may have one server on 8443 already.
    recipe.replace(recipe.find("8443", server), 4, "0");
    Folder tmp;
    const std::string top = tmp / "top";
    std::filesystem::create_directories(top + "/build/release/tools/gkserver");
    std::filesystem::create_symlink(GK_SERVER, top + "/build/release/tools/gkserver/gk-server");
    // The recipe's last newline is cut so that the redirection and the & join its last command,
    // which therefore has to be the one that starts the server. The script then waits up to 600
    // times 0.1 seconds for it to listen and interrupts it. Last it prints the recipe's tls
    // variable, or an empty line if that is not set, since set -e alone would not show it missing.
    std::ofstream(tmp / "recipe.sh")
        << "set -e\ncd '" << top << "'\n" << recipe.substr(0, recipe.size() - 1) << " >'" << (tmp / "server.out")
        << "' 2>&1 &\nserver=$!\n"
        << "for i in $(seq 600); do grep -q listening '" << (tmp / "server.out") << "' && break; sleep 0.1; done\n"
        << "kill -INT $server; wait $server || true\necho \"${tls:-}\"\n";
    RunResult r = runProgram("bash", "'" + (tmp / "recipe.sh") + "'", tmp);
    // The first line printed is the folder the recipe made for its files.
    std::string made = r.out.substr(0, r.out.find('\n'));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(slurp(tmp / "server.out").find("gk-server listening on 127.0.0.1:"), std::string::npos)
        << slurp(tmp / "server.out");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(top)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"build"}) << "the recipe's files go to a folder of their own";
    ASSERT_FALSE(made.empty());
    for (const char* file : {"ca.pem", "server.pem", "server.key", "server.db"})
        EXPECT_TRUE(std::filesystem::exists(made + "/" + file)) << file;
    std::error_code ec;
    // The name comes from the script's output, so it is deleted only if it lies under /tmp/.
    if (made.rfind("/tmp/", 0) == 0) std::filesystem::remove_all(made, ec);
}
