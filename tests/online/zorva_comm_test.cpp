// The game-server client against the stand-in server over real HTTPS on loopback.
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "game_server.h"
#include "harness/game_harness.h"
#include "harness/tls_fixture.h"
#include "online/zorva_comm.h"
#include "progress/user_encryption.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>


namespace {

// Records the event types in the order they arrive. The type has to be read inside the callback,
// since the client goes back to EVENT_NONE once its listeners have been told.
struct EventLog : ZorvaCommListener {
    std::vector<int> events;
    void notify(ZorvaComm* zc) override { events.push_back(zc->getEventType()); }
};

// Reads through the same decryption and key as the game, so the tests compare plain values, not
// what lies in the file.
std::string stored(const char* key) {
    return UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), key, storageKey());
}
int storedInt(const char* key) {
    return UserEncryptionUtil::getIntegerForKey(eng::UserDefault::getInstance(), key, storageKey());
}

// Joins a booted game, the client singleton and a local HTTPS server whose database lives in the
// game's data folder. Because the database is a file there, a test can stop the server and start
// another on the same accounts.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp() before zc is assigned, yet TearDown() still runs; that is why it
        // tests zc for null.
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        game.boot();
        zc = ZorvaComm::getInstance();
        ASSERT_NE(zc, nullptr);
        dbPath = game.dataDir() + "/server.db";
        // Needs both dbPath and zc to be set: it opens the database and then points the client at
        // the new port.
        startServer();
        eng::HttpClient::getInstance()->setCAFile(tlsFiles().caCert);
        zc->addZorvaCommListener(&log);
    }
    void TearDown() override {
        // The log is a member of the fixture while the client is a singleton, so it must be
        // unregistered before the fixture is destroyed or the client would keep a dangling
        // pointer. The HTTP client then goes before the server it talks to.
        if (zc) zc->removeZorvaCommListener(&log);
        eng::HttpClient::destroyInstance();
        server.reset();
    }
    // The port is known only once the server has started, so the base URL is set again on each
    // start.
    void startServer() {
        server.reset(new gkserver::GameServer({dbPath, tlsFiles().serverCert, tlsFiles().serverKey, GK_SETTING_SERVER_KEY}));
        ASSERT_TRUE(server->start()) << server->why();
        zc->setServerBaseUrl("https://127.0.0.1:" + std::to_string(server->port()));
    }
    // Frames until nothing is in flight; bounded so a lost reply fails instead of hanging.
    void settle() {
        // The steady clock keeps the 40-second bound unaffected by changes to the system time, and
        // by the fake millisecond clock one test installs.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        do {
            // At least one frame runs even when nothing is pending yet. The short sleep gives the
            // network side time to work between frames.
            game.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0);
    }
    // Works for a first sign-in and for a later one, which reuses the stored token.
    void guestSignIn() {
        zc->loginGuestAccount();
        settle();
        ASSERT_EQ(zc->getAuthState(), AUTH_LOGGED_IN);
    }
    // Flushes first, so the text searched includes values that were so far only held in memory.
    std::string storeFileText() {
        eng::UserDefault::getInstance()->flush();
        std::ifstream f(game.dataDir() + "/UserDefault.store", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    GameHarness game;
    ZorvaComm* zc = nullptr;
    std::unique_ptr<gkserver::GameServer> server;
    std::string dbPath;
    EventLog log;
};

// The full event sequence of a plain guest sign-in; the social one adds EVENT_ONLINE_NAME before
// the last step.
const std::vector<int> kSignedIn = {EVENT_LOGIN_STARTED, EVENT_RESPONSE_OK, EVENT_LOGIN_TOKEN, EVENT_LOGIN_DONE};

} // namespace

TEST_F(ServerTest, GuestSignInStoresTheTokenAndEmptiesTheQueue) {
    // A dummy command is queued beforehand so that the empty queue after sign-in proves it was
    // cleared.
    zc->getCommandQueue().push_back(Json::Value(Json::objectValue));
    guestSignIn();
    EXPECT_EQ(log.events, kSignedIn);
    EXPECT_EQ(stored("token").size(), 32u);
    EXPECT_GT(storedInt("myuuid"), 0);
    EXPECT_TRUE(UserEncryptionUtil::getBoolForKey(eng::UserDefault::getInstance(), "isGuest", storageKey()));
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_TRUE(zc->getIsConnectLogin());
    EXPECT_EQ(zc->getNetworkState(), NET_OK);
    for (const std::string& line : eng::logLines()) EXPECT_EQ(line.find(stored("token")), std::string::npos) << line;

    // The stored token signs the same account in again, also after a restart of the server.
    int id = storedInt("myuuid");
    // The old server is destroyed before the new one is built. startServer() alone would construct
    // the new server while the old one still existed, both on the same database.
    server.reset();
    startServer();
    guestSignIn();
    EXPECT_EQ(storedInt("myuuid"), id);
}

TEST_F(ServerTest, EmailSignUpThenAWrongPasswordIsRefusedWithTheServersMessage) {
    // The last argument is 1 for this sign-up and comes back below as jestlylogin_auto_signup. The
    // name has its spaces turned into underscores and is cut to 12 characters, giving
    // "Ann_Example_".
    zc->jestlylogin("ann@example.test", "correct horse", "Ann Example Smith", 1);
    settle();
    ASSERT_EQ(zc->getAuthState(), AUTH_LOGGED_IN);
    EXPECT_TRUE(zc->getIsSuccessLogin());
    EXPECT_FALSE(zc->getJestlyID().empty());
    EXPECT_EQ(zc->getReturnSccessMsg(), stored("token"));
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("onlineName"), "Ann_Example_");
    EXPECT_EQ(storedInt("jestlylogin_auto_signup"), 1);
    std::string token = stored("token");

    // Dropping the first sign-in's events leaves only those of the refused attempt to compare.
    log.events.clear();
    zc->jestlylogin("ann@example.test", "wrong horse", "", 0);
    settle();
    EXPECT_EQ(log.events, (std::vector<int>{EVENT_LOGIN_STARTED, EVENT_RESPONSE_OK, EVENT_LOGIN_REQUIRED}));
    EXPECT_TRUE(zc->getIsErrorEmail());
    // The scene opens the sign-in page with the server's message, once.
    EXPECT_EQ(currentState, SCREEN_LOGIN);
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(txtMsgBox->getString(), "Wrong password");
    // The message is already empty because showing it in the box consumed it; this is what keeps
    // the box from opening again on later frames.
    EXPECT_EQ(zc->getErrorMessage(), "");
    EXPECT_EQ(zc->getAuthState(), AUTH_LOGGED_OUT);
    EXPECT_EQ(stored("token"), token) << "a refusal keeps the stored sign-in";
    // Passwords are kept in memory only, and never logged.
    std::string file = storeFileText();
    for (const std::string& line : eng::logLines()) {
        // Both passwords contain "horse", so one search covers the accepted and the refused one.
        EXPECT_EQ(line.find("horse"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    EXPECT_EQ(stored("jestlylogin_password"), "");
    EXPECT_EQ(file.find("horse"), std::string::npos);
}

TEST_F(ServerTest, SocialSignInThroughTheHostsFacebookSession) {
    game.answers().facebookSession = true;
    game.answers().facebookUserId = "fb-test-1";
    game.answers().facebookToken = "fb-test-access-1";
    // Stands in for a tap on the button: the flag is picked up by the next frame, which starts the
    // sign-in with the session answers set above.
    _isClickFacebook = true;
    game.frame();
    settle();
    EXPECT_EQ(zc->getAuthState(), AUTH_LOGGED_IN);
    EXPECT_EQ(log.events, (std::vector<int>{EVENT_LOGIN_STARTED, EVENT_RESPONSE_OK, EVENT_LOGIN_TOKEN,
                                            EVENT_ONLINE_NAME, EVENT_LOGIN_DONE}));
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("onlineName"), "Test_Faceboo");
    EXPECT_EQ(stored("login_thirdPartyId"), "fb-test-1");
    EXPECT_EQ(stored("login_platform"), "facebook");
    EXPECT_EQ(stored("login_accessToken"), "") << "the access token is never stored";
    EXPECT_EQ(storeFileText().find("fb-test-access-1"), std::string::npos);

    // A token the network did not issue is turned down.
    log.events.clear();
    // Calls login() directly, bypassing the host's session, so that a known user id can be paired
    // with a token that does not belong to it.
    zc->login("fb-test-1", "forged", "facebook");
    settle();
    EXPECT_EQ(log.events.back(), EVENT_LOGIN_REQUIRED);
    EXPECT_EQ(zc->getAuthState(), AUTH_LOGGED_OUT);
}

TEST_F(ServerTest, EveryFaultEndsSignedOutWithNothingStoredChanged) {
    guestSignIn();
    std::string token = stored("token");
    int id = storedInt("myuuid");
    // With a one-second read time-out, the 1300 ms delay below is sure to be too long.
    eng::HttpClient::getInstance()->setTimeoutForRead(1);
    // The expected request count separates two kinds of failure. A missing answer or an error
    // status is retried GK_SETTING_LOGIN_RESENDS times after the first try; a reply that arrives
    // but is malformed, mistyped or a refusal is final after one request.
    struct Case { const char* name; gkserver::Faults f; int requests; };
    // Starts from default faults and lets the caller switch on just one, so the cases do not mix.
    auto fault = [](auto set) { gkserver::Faults f; set(f); return f; };
    const Case cases[] = {
        {"delay past the time-out", fault([](gkserver::Faults& f) { f.delayMs = 1300; }), 1 + GK_SETTING_LOGIN_RESENDS},
        {"no answer", fault([](gkserver::Faults& f) { f.noAnswer = true; }), 1 + GK_SETTING_LOGIN_RESENDS},
        {"error status", fault([](gkserver::Faults& f) { f.errorStatus = 503; }), 1 + GK_SETTING_LOGIN_RESENDS},
        {"malformed body", fault([](gkserver::Faults& f) { f.malformedBody = true; }), 1},
        {"mistyped member", fault([](gkserver::Faults& f) { f.mistypedMember = true; }), 1},
        {"refused", fault([](gkserver::Faults& f) { f.refuseSignIn = true; }), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setFaults(c.f);
        // The request log keeps growing over the whole test, so each case counts from its own
        // starting size.
        size_t before = server->requestLog().size();
        log.events.clear();
        zc->loginGuestAccount();
        settle();
        // Replies to dropped connections may still be counted a little after they were sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.f.delayMs ? 400 : 20));
        EXPECT_EQ(int(server->requestLog().size() - before), c.requests);
        EXPECT_EQ(zc->getAuthState(), AUTH_LOGGED_OUT);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.back(), EVENT_LOGIN_REQUIRED) << "the page is given back";
        EXPECT_EQ(stored("token"), token);
        EXPECT_EQ(storedInt("myuuid"), id);
    }
}

TEST_F(ServerTest, TheBatchCarriesTheQueueAndItsRepliesEmptyIt) {
    guestSignIn();
    Json::Value save(Json::objectValue);
    save["id"] = zc->genUniqueId();
    save["cmd"] = "sharedobject_save";
    save["DataBlob"]["myCoin"] = 1234;
    Json::Value load(Json::objectValue);
    load["id"] = zc->genUniqueId();
    load["cmd"] = "sharedobject_load";
    Json::Value stray(Json::objectValue);
    // This command has an id but a name the server does not know. It raises no event of its own,
    // yet it must still leave the queue, or it would be sent again with each batch.
    stray["id"] = "00_1";
    stray["cmd"] = "unknown";
    zc->getCommandQueue() = {save, load, stray};
    log.events.clear();
    zc->forceRetry();
    // No frame has run since forceRetry(), so the batch is still in flight and the busy state can
    // be observed.
    EXPECT_FALSE(zc->isReadyToSend());
    EXPECT_EQ(zc->getNetworkState(), NET_SENDING);
    settle();
    EXPECT_EQ(log.events, (std::vector<int>{EVENT_BATCH_SENT, EVENT_RESPONSE_OK, EVENT_SHAREDOBJECT_SAVED,
                                            EVENT_SHAREDOBJECT_LOADED}));
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_TRUE(zc->isReadyToSend());
    EXPECT_TRUE(eng::logContains("ZorvaComm Data out--> 3 msgs 0kb"));

    // A token the server does not know signs the player out.
    UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "token", "stale", storageKey());
    zc->getCommandQueue() = {load};
    log.events.clear();
    zc->forceRetry();
    settle();
    EXPECT_EQ(log.events, (std::vector<int>{EVENT_BATCH_SENT, EVENT_RESPONSE_FAILED, EVENT_LOGIN_REQUIRED}));
    EXPECT_EQ(stored("token"), "");
    EXPECT_EQ(storedInt("myuuid"), 0);
    EXPECT_EQ(zc->getAuthState(), AUTH_LOGGED_OUT);
    zc->forceRetry();
    EXPECT_TRUE(zc->getCommandQueue().empty()) << "with no token the queue is dropped";
}

TEST_F(ServerTest, AFailedBatchKeepsTheQueueAndReportsTheTimeOut) {
    guestSignIn();
    // Being static, the variable can be used by the lambda without a capture and moved forward by
    // the test. It starts well above zero, in keeping with the check below that a send time was
    // recorded.
    static uint32_t now = 100000;
    setMillisClock([] { return now; });
    Json::Value load(Json::objectValue);
    load["id"] = zc->genUniqueId();
    load["cmd"] = "sharedobject_load";
    struct Case { const char* name; gkserver::Faults f; } cases[] = {
        {"error status", [] { gkserver::Faults f; f.errorStatus = 500; return f; }()},
        {"malformed", [] { gkserver::Faults f; f.malformedBody = true; return f; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setFaults(c.f);
        zc->getCommandQueue() = {load};
        log.events.clear();
        zc->forceRetry();
        settle();
        EXPECT_EQ(log.events, (std::vector<int>{EVENT_BATCH_SENT, EVENT_RESPONSE_FAILED}));
        // The command stays queued after the failure, which is what gives the later
        // processCommandMessages() calls something to resend.
        EXPECT_EQ(zc->getCommandQueue().size(), 1u);
        EXPECT_TRUE(zc->getLastRequestFailed());
        uint32_t last = zc->getLastSendTime();
        ASSERT_NE(last, 0u);
        log.events.clear();
        // The limit is exclusive: with a last send at 100000, a call at 131000 just resends, and
        // one at 131001 reports the time-out first.
        now = last + 31000;
        zc->processCommandMessages();
        settle();
        EXPECT_EQ(log.events.front(), EVENT_BATCH_SENT) << "exactly 31000 ms raises nothing";
        log.events.clear();
        // Still counted from the same send time, although the batch went out again in between: a
        // failed resend does not restart the wait.
        now = last + 31001;
        zc->processCommandMessages();
        settle();
        EXPECT_EQ(log.events.front(), EVENT_SEND_TIMEOUT);
    }
    // With the server healthy again and the clock left where it was, the time-out is reported once
    // more before the resend that succeeds. Only that success clears the failure flag and the
    // queue.
    server->setFaults({});
    log.events.clear();
    zc->processCommandMessages();
    settle();
    EXPECT_EQ(log.events, (std::vector<int>{EVENT_SEND_TIMEOUT, EVENT_BATCH_SENT, EVENT_RESPONSE_OK}));
    EXPECT_FALSE(zc->getLastRequestFailed());
    EXPECT_TRUE(zc->getCommandQueue().empty());
    // The clock is shared by the whole process, so the fake one must not stay in place for later
    // tests.
    setMillisClock(nullptr);
}

// Needs no server: the commands queued here are either removed by hand, dropped for want of a
// token or held back by the sign-in state.
TEST(ZorvaCommQueue, QueueListenersAndIds) {
    GameHarness game;
    game.boot();
    ZorvaComm* zc = ZorvaComm::getInstance();
    auto cmd = [](const char* id, const char* name) {
        Json::Value v(Json::objectValue);
        v["id"] = id;
        v["cmd"] = name;
        return v;
    };
    // Saves sit on both sides of the load, so the removal has to pick by command name and not by
    // position.
    zc->getCommandQueue() = {cmd("a", "sharedobject_save"), cmd("b", "sharedobject_load"), cmd("c", "sharedobject_save")};
    zc->removeSaveCommands();
    ASSERT_EQ(zc->getCommandQueue().size(), 1u);
    EXPECT_EQ(zc->getMessagebyId("b")["cmd"].asString(), "sharedobject_load");
    EXPECT_TRUE(zc->getMessagebyId("zz").isNull());
    // Clears earlier lines so the count below covers just the two removals. The failed one must
    // log nothing; the one that empties the queue logs once.
    eng::clearLog();
    EXPECT_FALSE(zc->removeMessagebyId("zz"));
    EXPECT_TRUE(zc->removeMessagebyId("b"));
    EXPECT_EQ(std::count(eng::logLines().begin(), eng::logLines().end(), "All Pending Messages Cleared"), 1);

    // No stored token: the queue is dropped at the send step, nothing is sent.
    zc->getCommandQueue() = {cmd("d", "sharedobject_load")};
    zc->processCommandMessages();
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_TRUE(zc->isReadyToSend());

    // A token but a sign-in in flight: the queue waits.
    UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "token", "t", storageKey());
    zc->setAuthState(AUTH_LOGGING_IN);
    zc->getCommandQueue() = {cmd("e", "sharedobject_load")};
    zc->processCommandMessages();
    EXPECT_EQ(zc->getCommandQueue().size(), 1u);
    EXPECT_TRUE(zc->isReadyToSend());

    EventLog a;
    EXPECT_TRUE(zc->addZorvaCommListener(&a));
    // A second registration is refused, so one notification reaches the listener once, as the
    // single recorded event shows.
    EXPECT_FALSE(zc->addZorvaCommListener(&a));
    EXPECT_TRUE(zc->notifyZorvaCommListener(EVENT_RESET_RECORD));
    EXPECT_EQ(a.events, std::vector<int>{EVENT_RESET_RECORD});
    EXPECT_EQ(zc->getEventType(), EVENT_NONE);
    // The listener is a local variable, so it has to be removed before it goes out of scope.
    // Removing it twice is harmless and returns false.
    EXPECT_TRUE(zc->removeZorvaCommListener(&a));
    EXPECT_FALSE(zc->removeZorvaCommListener(&a));

    for (int i = 0; i < 50; ++i) {
        std::string id = zc->genUniqueId();
        ASSERT_EQ(id.rfind("00_", 0), 0u);
        // The search starts at index 3, just past the "00_" prefix, so everything after it must be
        // digits.
        EXPECT_EQ(id.find_first_not_of("0123456789", 3), std::string::npos);
    }
    unsigned char d[16];
    // Comparing the first and last bytes of the well-known digest of "abc" shows that all 16 bytes
    // are written in the usual order.
    ZorvaComm::MD5("abc", 3, d);
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[15], 0x72);
    // Non-ASCII bytes are dropped before the cut to 12 characters. The two bytes of "É" go first,
    // leaving "mile_Zola_the_Writer", whose first 12 characters are "mile_Zola_th"; cutting first
    // would have left only ten.
    EXPECT_EQ(onlineNameFrom("Émile Zola the Writer"), "mile_Zola_th");
    EXPECT_EQ(onlineNameFrom("ÅÄÖ"), "");
    EXPECT_EQ(onlineNameFrom("   "), "___");
}
