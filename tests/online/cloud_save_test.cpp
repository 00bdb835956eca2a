// Cloud save: the field-by-field merge, and uploads against the stand-in server when it
// refuses, never answers or is killed.
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "game_server.h"
#include "harness/game_harness.h"
#include "harness/tls_fixture.h"
#include "online/zorva_comm.h"
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

void storeLocal(const Json::Value& rec) {
    UserEncryptionUtil::setStringForKey(store(), "sharedObject", rec.toStyledString(), storageKey());
}

Json::Value storedLocal() {
    Json::Value v;
    parseRecord(UserEncryptionUtil::getStringForKey(store(), "sharedObject", storageKey()), v);
    return v;
}

} // namespace

TEST(CloudMerge, EachFieldFollowsItsRule) {
    GameHarness game;
    game.boot();
    ZorvaComm* zc = ZorvaComm::getInstance();
    Json::Value local(Json::objectValue);
    local["myCoin"] = 500;
    local["myContinue"] = 3;
    local["coinRatio"] = 1.5;
    local["charLevel1"] = 9;
    local["charLevel2"] = 4;
    local["hasChar3"] = true;
    local["hasGallery"] = false;
    local["onlineName"] = "local_name";
    local["btnScale"] = 0.7;
    local["equipList1_0"] = "sword_local";
    local["specialItemName"] = "offer_local";
    for (int i = 0; i < 8; ++i) local[memberName("charItem1_%d", i)] = "local" + std::to_string(i);
    local["charItem1_8"] = "";
    local["charItemListCount1"] = 8;
    storeLocal(local);

    Json::Value server(Json::objectValue);
    server["myCoin"] = 500;        // a tie keeps the local value
    server["myContinue"] = 7;      // larger wins
    server["coinRatio"] = 1.25;    // smaller loses
    server["charLevel1"] = 12;
    server["charLevel2"] = 2;
    server["hasChar3"] = false;    // a false never clears a true
    server["hasGallery"] = true;   // raised
    server["btnScale"] = 1.0;      // the local one stays
    server["mapPlayerX1_1"] = 300.75;
    server["myCharID"] = "three";  // the wrong type reads as absent: 0
    for (int i = 0; i < 5; ++i) server[memberName("charItem1_%d", i)] = "server" + std::to_string(i);
    server["charItem1_5"] = "";

    Json::Value merged = zc->doCompare(ZorvaComm::serverCopyOf(server));
    EXPECT_EQ(merged["myCoin"].asInt(), 500);
    EXPECT_EQ(merged["myContinue"].asInt(), 7);
    EXPECT_DOUBLE_EQ(merged["coinRatio"].asDouble(), 1.5);
    EXPECT_EQ(merged["charLevel1"].asInt(), 12);
    EXPECT_EQ(merged["charLevel2"].asInt(), 4);
    EXPECT_TRUE(merged["hasChar3"].asBool());
    EXPECT_TRUE(merged["hasGallery"].asBool());
    EXPECT_DOUBLE_EQ(merged["btnScale"].asDouble(), 0.7);
    EXPECT_EQ(merged["mapPlayerX1_1"].asInt(), 300) << "map points come back without their fraction";
    EXPECT_EQ(merged["onlineName"].asString(), "") << "a name the server lacks empties the local one";
    EXPECT_EQ(merged["myCharID"].asInt(), 0);
    EXPECT_EQ(merged["equipList1_0"].asString(), "sword_local") << "a slot the server lacks keeps the local item";
    EXPECT_EQ(merged["specialItemName"].asString(), "offer_local");
    EXPECT_TRUE(merged["isInitRecord"].asBool());
    EXPECT_EQ(merged["charItemListCount1"].asInt(), 8) << "fields the merge does not name stay";
    // The bag overlay: entries 0-4 from the server, 5-7 local, the local empty end at 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(merged[memberName("charItem1_%d", i)].asString(), (i < 5 ? "server" : "local") + std::to_string(i));
    EXPECT_EQ(merged["charItem1_8"].asString(), "");

    // An unreadable local record gives the server's copy, with the server's "isInitRecord".
    UserEncryptionUtil::setStringForKey(store(), "sharedObject", "{not json", storageKey());
    Json::Value taken = zc->doCompare(ZorvaComm::serverCopyOf(server));
    EXPECT_FALSE(taken["isInitRecord"].asBool());
    EXPECT_EQ(taken["myContinue"].asInt(), 7);

    // A server name is held to the online-name rule.
    server["onlineName"] = "Ünïcode name that is long";
    EXPECT_EQ(ZorvaComm::serverCopyOf(server)["onlineName"].asString(), "ncode_name_t");
}

namespace {

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        game.boot();
        zc = ZorvaComm::getInstance();
        startServer();
        eng::HttpClient::getInstance()->setCAFile(tlsFiles().caCert);
        zc->loginGuestAccount();
        settle();
        ASSERT_EQ(zc->getAuthState(), AUTH_LOGGED_IN);
    }
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        server.reset();
    }
    void startServer() {
        server.reset(new gkserver::GameServer({game.dataDir() + "/server.db", tlsFiles().serverCert,
                                               tlsFiles().serverKey, GK_SETTING_SERVER_KEY}));
        ASSERT_TRUE(server->start(port)) << server->why();
        port = server->port();
        zc->setServerBaseUrl("https://127.0.0.1:" + std::to_string(port));
    }
    void settle() { settleCounting(); }
    // Frames run until nothing is in flight, as settle() runs them; the batch timer fires
    // every 900.
    int settleCounting() {
        int n = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            game.frame();
            ++n;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline);
        return n;
    }
    std::string digest() { return store()->getStringForKey("SharedObjectMD5", ""); }
    int saves() {
        int n = 0;
        for (const std::string& l : server->requestLog()) n += l == "/api 200";
        return n;
    }

    GameHarness game;
    ZorvaComm* zc = nullptr;
    std::unique_ptr<gkserver::GameServer> server;
    int port = 0;
};

} // namespace

TEST_F(UploadTest, OnlyAConfirmedSaveKeepsItsDigestSoARefusedOrLostOneGoesAgain) {
    myCoin = 100;
    saveRecord();
    settle();
    std::string first = digest();
    ASSERT_EQ(first.size(), 32u) << "the server confirmed the save";
    EXPECT_TRUE(zc->getCommandQueue().empty());

    // The same record again is not sent.
    int before = saves();
    saveRecord();
    settle();
    EXPECT_EQ(saves(), before);

    // The server fails or never answers: the save stays queued and its digest is not kept.
    gkserver::Faults f;
    f.errorStatus = 503;
    server->setFaults(f);
    myCoin = 200;
    saveRecord();
    settle();
    EXPECT_EQ(digest(), first);
    ASSERT_EQ(zc->getCommandQueue().size(), 1u);
    f = gkserver::Faults();
    f.noAnswer = true;
    server->setFaults(f);
    zc->forceRetry();
    settle();
    EXPECT_EQ(digest(), first);
    ASSERT_EQ(zc->getCommandQueue().size(), 1u);
    // The next save replaces it and goes out when the server is back.
    server->setFaults({});
    myCoin = 300;
    saveRecord();
    settle();
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_NE(digest(), first);
    EXPECT_EQ(storedLocal()["myCoin"].asInt(), 300);

    // The server goes away: the save fails, the local record is whole, and the next save
    // after the restart is confirmed.
    std::string confirmed = digest();
    server.reset();
    myCoin = 400;
    saveRecord();
    settle();
    EXPECT_EQ(storedLocal()["myCoin"].asInt(), 400);
    EXPECT_EQ(digest(), confirmed);
    startServer();
    myCoin = 500;
    saveRecord();
    settle();
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_NE(digest(), confirmed);
}

// The newest save waits for no timer: made while a batch is on its way it goes when the
// answer comes, and going to the background sends it at once, with no frame to come.
TEST_F(UploadTest, ASaveMadeWhileAnUploadIsOnItsWayGoesWithoutWaitingForTheTimer) {
    gkserver::Faults slow;
    slow.delayMs = 300;
    server->setFaults(slow);
    myCoin = 100;
    saveRecord();
    ASSERT_FALSE(zc->isReadyToSend()) << "the first upload is on its way";
    myCoin = 200;
    saveRecord();
    ASSERT_EQ(zc->getCommandQueue().size(), 1u) << "the newer record replaced the older in the queue";
    int before = saves();
    EXPECT_LT(settleCounting(), 900) << "both went before the batch timer came round";
    EXPECT_EQ(saves(), before + 2);
    EXPECT_TRUE(zc->getCommandQueue().empty());
    const std::string confirmed = digest();
    EXPECT_EQ(confirmed.size(), 32u);

    // The confirmed digest is on disk already, for the next run.
    game.reloadStore();
    EXPECT_EQ(digest(), confirmed);

    // A save while a batch is out, then the background: it leaves at once.
    myCoin = 300;
    saveRecord();
    ASSERT_FALSE(zc->isReadyToSend());
    myCoin = 400;
    saveRecord();
    before = saves();
    host::background();
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 2) << "sent beside the one on its way";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (saves() < before + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(saves(), before + 2) << "the server has it with no frame run";
    host::foreground();
    settle();
    EXPECT_TRUE(zc->getCommandQueue().empty());
    EXPECT_NE(digest(), confirmed);
    EXPECT_EQ(storedLocal()["myCoin"].asInt(), 400);

    // Nothing queued, nothing on its way: the background sends nothing.
    before = saves();
    host::background();
    EXPECT_EQ(eng::HttpClient::getInstance()->pendingCount(), 0);
    host::foreground();
    settle();
    EXPECT_EQ(saves(), before);
}

TEST_F(UploadTest, ALoadThatFailsOrIsDroppedNoLongerBlocksUploads) {
    // This account has no copy on the server: the load's entry comes back as an error.
    zc->loadSeverData("", "jestly");
    EXPECT_TRUE(zc->getLoadingServerData());
    settle();
    EXPECT_FALSE(zc->getLoadingServerData());
    myCoin = 123;
    saveRecord();
    settle();
    EXPECT_EQ(digest().size(), 32u);

    // A load dropped with the queue (no token) ends too.
    zc->loadSeverData("", "jestly");
    UserEncryptionUtil::setStringForKey(store(), "token", "", storageKey());
    zc->forceRetry();
    EXPECT_FALSE(zc->getLoadingServerData());
}

TEST(CloudSaveAfterDamage, AProfileStartedAfreshFetchesTheAccountsCopyBeforeItUploads) {
    if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
    GameHarness game;
    gkserver::GameServer server({game.dataDir() + "/server.db", tlsFiles().serverCert, tlsFiles().serverKey,
                                 GK_SETTING_SERVER_KEY});
    ASSERT_TRUE(server.start()) << server.why();
    // The stored record is damaged before the game starts.
    UserEncryptionUtil::setStringForKey(store(), "sharedObject", "{\"myCoin\": 12, broken", storageKey());
    store()->flush();
    game.boot();
    ASSERT_TRUE(recordWasDamaged);
    ZorvaComm* zc = ZorvaComm::getInstance();
    zc->setServerBaseUrl("https://127.0.0.1:" + std::to_string(server.port()));
    eng::HttpClient::getInstance()->setCAFile(tlsFiles().caCert);
    auto settle = [&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            game.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline);
    };
    zc->loginGuestAccount();
    settle();
    ASSERT_EQ(zc->getAuthState(), AUTH_LOGGED_IN);
    // The first save asks for the account's copy instead of sending the fresh profile.
    eng::clearLog();
    saveRecord();
    EXPECT_TRUE(eng::logContains("saveSharedObject: the profile was started afresh, the account's record is fetched first"));
    EXPECT_TRUE(zc->getLoadingServerData());
    ASSERT_EQ(zc->getCommandQueue().size(), 1u);
    EXPECT_EQ(zc->getCommandQueue().front()["cmd"].asString(), "sharedobject_load");
    settle();
    // The account had no copy: from now on saves go up.
    EXPECT_FALSE(recordWasDamaged);
    myCoin = 77;
    saveRecord();
    settle();
    EXPECT_EQ(store()->getStringForKey("SharedObjectMD5", "").size(), 32u);
    eng::HttpClient::destroyInstance();
}
