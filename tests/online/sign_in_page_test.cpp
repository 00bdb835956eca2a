// The sign-in page played from the title by a script of taps and typed text, against the
// stand-in game server over HTTPS.
#include "engine/file_utils.h"
#include "engine/user_default.h"
#include "game_server.h"
#include "harness/program_run.h"
#include "harness/tls_fixture.h"
#include "progress/record_json.h"
#include "online/payload_codecs.h"
#include "progress/user_encryption.h"
#include "sdk/hostcipher/host_cipher.h"
#include <json/json.h>
#include <httplib.h>
#include <cstdlib>
#include "settings.h"
#include <gtest/gtest.h>

namespace {

// Window points (y from the top) of the sign-in page's widgets at 1100 x 740.
const char* const kSignUpScript = R"(# title: the sign-in button
60 tap 982 71
100 snapshot {tmp}/login.png
# the sign-up page, then its three boxes
120 tap 220 535
160 snapshot {tmp}/signup.png
180 tap 810 186
190 type my name
220 tap 810 251
230 type ann@example.test
260 tap 810 316
270 type secret pass
290 snapshot {tmp}/filled.png
300 tap 970 440
310 settle
340 snapshot {tmp}/after.png
360 quit
)";

const char* const kWrongPasswordScript = R"(60 tap 982 71
120 tap 810 251
130 type ann@example.test
160 tap 810 316
170 type wrong pass
200 tap 950 435
210 settle
240 snapshot {tmp}/refused.png
260 quit
)";

std::string withFolder(std::string s, const Folder& tmp) {
    for (size_t at; (at = s.find("{tmp}")) != std::string::npos;) s.replace(at, 5, tmp.path);
    return s;
}

struct SignInRun : ::testing::Test {
    void SetUp() override {
        if (tlsFiles().dir.empty()) GTEST_SKIP() << "the openssl tool could not make certificates";
        server.reset(new gkserver::GameServer({tmp / "server.db", tlsFiles().serverCert, tlsFiles().serverKey,
                                               GK_SETTING_SERVER_KEY}));
        ASSERT_TRUE(server->start()) << server->why();
    }
    RunResult play(const char* script, const std::string& data) {
        std::ofstream(tmp / "script.txt") << withFolder(script, tmp);
        return gloomkeep("--data " + data + " --server https://127.0.0.1:" + std::to_string(server->port()) +
                             " --ca-file " + tlsFiles().caCert + " --script " + (tmp / "script.txt"),
                         tmp);
    }
    // The player's store, read as the game reads it.
    std::string stored(const std::string& data, const char* key) {
        eng::FileUtils::getInstance()->setWritablePath(data);
        eng::UserDefault::purge();
        return UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), key, storageKey());
    }
    Folder tmp;
    std::unique_ptr<gkserver::GameServer> server;
};

} // namespace

TEST_F(SignInRun, ASignUpTypedOnThePageSignsInAndReturnsToTheTitle) {
    RunResult r = play(kSignUpScript, tmp / "data");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("screen 3 -> 21"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screen 21 -> 3"), std::string::npos) << r.out;
    auto log = server->requestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "/accountEmail 200");
    EXPECT_EQ(stored(tmp / "data", "token").size(), 32u);
    EXPECT_EQ(stored(tmp / "data", "jestlylogin_email"), "ann@example.test");
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("onlineName"), "my_name");
    EXPECT_EQ(r.err.find("secret pass"), std::string::npos) << "the password never reaches the log";
    for (const char* pic : {"login.png", "signup.png", "filled.png", "after.png"})
        EXPECT_EQ(slurp(tmp / pic).substr(1, 3), "PNG") << pic;

    // The same e-mail with a wrong password, on another device: the server's message shows
    // on the page, and nothing is stored.
    r = play(kWrongPasswordScript, tmp / "other");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server->requestLog().back(), "/accountEmail 200");
    EXPECT_EQ(stored(tmp / "other", "token"), "");
    EXPECT_NE(r.err.find("ZorvaComm Email Log Error message"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(tmp / "refused.png").substr(1, 3), "PNG");
}

namespace {

const char* const kLoginScript = R"(60 tap 982 71
120 tap 810 251
130 type ann@example.test
160 tap 810 316
170 type secret pass
200 tap 950 435
210 settle
240 dump {tmp}/b.json
260 quit
)";

Json::Value readJson(const std::string& path) {
    Json::Value v;
    std::ifstream f(path);
    Json::CharReaderBuilder b;
    std::string errs;
    Json::parseFromStream(b, f, &v, &errs);
    return v;
}

} // namespace

TEST_F(SignInRun, TwoDevicesOneAccountTheSecondGetsTheFirstsProgress) {
    // Device A signs up, then plays stage 1 signed in; its saves go to the server.
    ASSERT_EQ(play(kSignUpScript, tmp / "a").status, 0);
    RunResult demo = gloomkeep("--seed 5 --data " + (tmp / "a") + " --server https://127.0.0.1:" +
                                   std::to_string(server->port()) + " --ca-file " + tlsFiles().caCert + " --dump " +
                                   (tmp / "a.json"),
                               tmp);
    ASSERT_EQ(demo.status, 0) << demo.err.substr(demo.err.size() > 4000 ? demo.err.size() - 4000 : 0);
    Json::Value a = readJson(tmp / "a.json")["progress"];
    ASSERT_GT(a["coins"].asInt(), 0);

    // Device B, a fresh data folder, signs into the same account and takes the cloud copy.
    RunResult b = play(kLoginScript, tmp / "b");
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_NE(b.err.find("@@@@ request loadSeverData"), std::string::npos);
    EXPECT_NE(b.err.find("shared object load record"), std::string::npos);
    Json::Value got = readJson(tmp / "b.json")["progress"];
    Json::Value recA, recB;
    parseRecord(stored(tmp / "a", "sharedObject"), recA);
    parseRecord(stored(tmp / "b", "sharedObject"), recB);
    // Coins picked up after A's last save stay on A: B gets what A saved.
    EXPECT_EQ(got["coins"], recA["myCoin"]);
    EXPECT_EQ(got["levels"], a["levels"]);
    EXPECT_EQ(got["hero"], a["hero"]);
    EXPECT_EQ(got["bag"], a["bag"]);
    EXPECT_EQ(got["slots"], a["slots"]);
    // Stage 1 cleared on A unlocks stage 2 for hero 1 on B.
    for (const char* k : {"isUnlocked1_1_1", "isUnlocked1_1_2", "hasChar1", "charLevel1", "myCoin"})
        EXPECT_EQ(recB[k], recA[k]) << k;
}

namespace {

// The record the server holds for a session token, asked for as the game asks.
Json::Value serverRecord(int port, const std::string& token) {
    Json::Value load(Json::objectValue);
    load["id"] = "00_1";
    load["cmd"] = "sharedobject_load";
    Json::Value batch(Json::arrayValue);
    batch.append(load);
    std::string zipped = compress_string(batch.toStyledString(), 9);
    int n = 0;
    char* text = base64(zipped.data(), int(zipped.size()), &n);
    std::string packed(text, size_t(n));
    std::free(text);
    httplib::SSLClient cli("127.0.0.1", port);
    cli.set_ca_cert_path(tlsFiles().caCert.c_str());
    auto res = cli.Post("/api",
                        "data=" + hostcipher::encrypt(packed, GK_SETTING_SERVER_KEY) +
                            "&token=" + hostcipher::encrypt(token, GK_SETTING_SERVER_KEY),
                        "application/x-www-form-urlencoded");
    Json::Value reply, plain;
    if (!res || res->status != 200 || !parseRecord(res->body, reply) || !reply.isString()) return Json::Value();
    parseRecord(hostcipher::decrypt(reply.asString(), GK_SETTING_SERVER_KEY), plain);
    return plain["cmdsRes"][0]["payload"];
}

int uploads(const gkserver::GameServer& server) {
    int n = 0;
    for (const std::string& l : server.requestLog()) n += l == "/api 200";
    return n;
}

// The title's start button, then hero select saves and goes back.
const char* const kStartScript = R"(60 tap 800 455
200 settle
220 quit
)";

} // namespace

// The demo played signed in: its last save, made while an earlier one was on its way,
// reaches the server, which ends holding the stored record; the next run, saving that
// same record, uploads nothing.
TEST_F(SignInRun, ADemoSignedInLeavesTheServerHoldingTheStoredRecord) {
    ASSERT_EQ(play(kSignUpScript, tmp / "a").status, 0);
    // A slow server: saves made close together find the one before still on its way.
    gkserver::Faults slow;
    slow.delayMs = 1500;
    server->setFaults(slow);
    RunResult demo = gloomkeep("--seed 5 --data " + (tmp / "a") + " --server https://127.0.0.1:" +
                                   std::to_string(server->port()) + " --ca-file " + tlsFiles().caCert,
                               tmp);
    server->setFaults({});
    ASSERT_EQ(demo.status, 0) << demo.err.substr(demo.err.size() > 4000 ? demo.err.size() - 4000 : 0);
    Json::Value local;
    ASSERT_TRUE(parseRecord(stored(tmp / "a", "sharedObject"), local));
    ASSERT_GT(local["myCoin"].asInt(), 0);
    EXPECT_EQ(serverRecord(server->port(), stored(tmp / "a", "token")), local);
    int before = uploads(*server);

    RunResult again = play(kStartScript, tmp / "a");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("saveSharedObject same checksum skipping sent to server"), std::string::npos)
        << "the run saved, the same record";
    EXPECT_EQ(uploads(*server), before);
}
