// The facades reach the host only by the host's own method names and signatures, look
// each method up first, and give the neutral value without a call when it is missing.
#include "harness/game_harness.h"
#include "platform/android_native.h"
#include "platform/cryptor_android.h"
#include "platform/flurry_interface.h"
#include "platform/host_call.h"
#include "platform/zorva_android_native.h"
#include "platform/zorva_native.h"
#include "engine/log.h"
#include "sdk/jni/host_methods.h"
#include "settings.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
using Args = std::vector<std::string>;
// The table is shared by the whole process. clear() drops both the defined methods and the
// recorded calls, which is why tests here start with it or call it between rows.
jni::HostMethods* table() { return jni::HostMethods::getInstance(); }

// Every result as text: a void call gives "", a bool "true"/"false", an int its digits.
std::function<std::string()> v(std::function<void()> f) { return [f] { f(); return std::string(); }; }
// The inner std::string makes the lambda return an owned string, so bool results compare as text
// like the others.
std::function<std::string()> b(std::function<bool()> f) { return [f] { return std::string(f() ? "true" : "false"); }; }
std::function<std::string()> i(std::function<int()> f) { return [f] { return std::to_string(f()); }; }

// One facade call, what the host must receive for it, and what the caller gets in two situations:
// neutral when the host lacks the method, present when the host replies with answer. For
// getRecoverCount the host answers 7, so present is "7" and neutral is "0".
struct Case {
    const char* label;
    std::function<std::string()> run;
    const char* method;
    const char* sig;
    Args args;
    jni::HostValue answer;
    std::string neutral, present;
};

const jni::HostValue kNone = jni::HostValue::none();
// Bool rows answer true because their neutral value is false; a false answer would look the same
// as a missing method.
const jni::HostValue kTrue = jni::HostValue::ofBool(true);

// Two tests use this list: one runs each row against a scripted table, the other asks whether the
// desktop host defines the same methods.
std::vector<Case> facadeCalls() {
    const char* str = "()Ljava/lang/String;";
    const char* cipher = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    auto text = [](const char* s) { return jni::HostValue::ofString(s); };
    // The facade's name and the host's name often differ: googleSignOut calls "signOut",
    // FacebookInvite calls "invite", isLogin calls "isLoggedIn". The third column is the one that
    // must match the host. For logDataEvent the entries arrive ordered by key and flattened into
    // key, value pairs after the event name, so {b:2, a:1} is expected as "ev", "a", "1", "b",
    // "2", and an empty set leaves just "ev".
    return {
        {"FacebookLogin(true)", v([] { AndroidNative::FacebookLogin(true); }), "loginFB", "(Z)V", {"true"}, kNone, "", ""},
        {"FacebookLogin(false)", v([] { AndroidNative::FacebookLogin(false); }), "loginFB", "(Z)V", {"false"}, kNone, "", ""},
        {"FacebookLogout", v(AndroidNative::FacebookLogout), "FacebookLogout", "()V", {}, kNone, "", ""},
        {"FacebookInvite", v(AndroidNative::FacebookInvite), "invite", "()V", {}, kNone, "", ""},
        {"autoLogin", v(AndroidNative::autoLogin), "autoLogin", "()V", {}, kNone, "", ""},
        {"googleLogin", v(AndroidNative::googleLogin), "googleLogin", "()V", {}, kNone, "", ""},
        {"googleSignOut", v(AndroidNative::googleSignOut), "signOut", "()V", {}, kNone, "", ""},
        {"isLogin", b(AndroidNative::isLogin), "isLoggedIn", "()Z", {}, kTrue, "false", "true"},
        {"isGoogleLogin", b(AndroidNative::isGoogleLogin), "isGoogleLogin", "()Z", {}, kTrue, "false", "true"},
        {"isGetGoogleAccess", b(AndroidNative::isGetGoogleAccess), "isGetGoogleAccess", "()Z", {}, kTrue, "false", "true"},
        {"isDeletePermission", b(AndroidNative::isDeletePermission), "isDeletePermission", "()Z", {}, kTrue, "false", "true"},
        {"isReturnDelete", b(AndroidNative::isReturnDelete), "isReturnDelete", "()Z", {}, kTrue, "false", "true"},
        {"getAndroidFacebookUserID", AndroidNative::getAndroidFacebookUserID, "getUserID", str, {}, text("fb-1"), "", "fb-1"},
        {"getAndroidFacebookToken", AndroidNative::getAndroidFacebookToken, "getFacebookAccessToken", str, {}, text("fb-t"), "", "fb-t"},
        {"getAndroidGoogleToken", AndroidNative::getAndroidGoogleToken, "getGooglePlusAccessToken", str, {}, text("g-t"), "", "g-t"},
        {"getAndroidGoogleUserID", AndroidNative::getAndroidGoogleUserID, "getGoogleUserID", str, {}, text("g-1"), "", "g-1"},
        {"exeSignInForNoPer", v(AndroidNative::exeSignInForNoPer), "exeSignInForNoPer", "()V", {}, kNone, "", ""},
        {"executeAccess", v(AndroidNative::executeAccess), "executeAccess", "()V", {}, kNone, "", ""},
        {"returnLogin", b(AndroidNative::returnLogin), "returnLogin", "()Z", {}, kTrue, "false", "true"},
        {"getRecoverCount", i(AndroidNative::getRecoverCount), "getRecoverCount", "()I", {}, jni::HostValue::ofInt(7), "0", "7"},
        {"showRewardedVideoAd", v(AndroidNative::showRewardedVideoAd), "showRewardedVideoAd", "()V", {}, kNone, "", ""},
        {"requestRewardedVideoAd", v(AndroidNative::requestRewardedVideoAd), "requestRewardedVideoAd", "()V", {}, kNone, "", ""},
        {"checkAdIsReady", v(AndroidNative::checkAdIsReady), "checkAdIsReady", "()V", {}, kNone, "", ""},
        {"encryptWithKey", [] { return Cryptor_android::encryptWithKey("plain", "k"); }, "encryptWithKey", cipher,
         {"plain", "k"}, text("c1"), "", "c1"},
        {"decryptWithKey", [] { return Cryptor_android::decryptWithKey("c1", "k"); }, "decryptWithKey", cipher,
         {"c1", "k"}, text("plain"), "", "plain"},
        {"logEvent", v([] { FlurryInterface::logEvent("Start Game"); }), "flurryLogEvent", "(Ljava/lang/String;)V",
         {"Start Game"}, kNone, "", ""},
        {"logDataEvent, two entries", v([] { FlurryInterface::logDataEvent("ev", {{"b", "2"}, {"a", "1"}}); }),
         "flurryLogEventWithParameters", "(Ljava/lang/String;[Ljava/lang/String;)V", {"ev", "a", "1", "b", "2"}, kNone, "", ""},
        {"logDataEvent, no entries", v([] { FlurryInterface::logDataEvent("ev", {}); }),
         "flurryLogEventWithParameters", "(Ljava/lang/String;[Ljava/lang/String;)V", {"ev"}, kNone, "", ""},
        {"android_openURL", b([] { return ZORVAAndroidNative::android_openURL("http://l/1"); }), "openURL",
         "(Ljava/lang/String;)Z", {"http://l/1"}, kTrue, "false", "true"},
        {"ZORVANative::openURL", b([] { return ZORVANative::openURL("http://l/2"); }), "openURL",
         "(Ljava/lang/String;)Z", {"http://l/2"}, kTrue, "false", "true"},
    };
}
} // namespace

TEST(HostBridge, EveryFacadeCallByNameAndSignatureNeutralWhenMissing) {
    for (const Case& c : facadeCalls()) {
        SCOPED_TRACE(c.label);
        // With an empty table the call takes the missing-method path, and the empty record shows
        // that the facade looked the method up before calling.
        table()->clear();
        EXPECT_EQ(c.run(), c.neutral);
        EXPECT_TRUE(table()->calls().empty()) << "a missing method is not called";

        // The arguments are checked twice: as the handler received them, in seen, and as the table
        // recorded them, in call.args.
        Args seen;
        jni::HostValue answer = c.answer;
        // The handler holds a reference to seen, which lives for one pass of the loop. The clear()
        // further down removes the handler before seen goes away.
        table()->define(kHostClass, c.method, c.sig, [&seen, answer](const Args& a) { seen = a; return answer; });
        EXPECT_EQ(c.run(), c.present);
        // An ASSERT, since the next line takes the first recorded call; a failure here ends the
        // whole test, not just this row.
        ASSERT_EQ(table()->calls().size(), 1u);
        const jni::HostCall& call = table()->calls()[0];
        // The class is spelled out here instead of using kHostClass, so a change to that constant
        // is noticed.
        EXPECT_EQ(call.className, "com/zorvagames/gloomkeep/gloomkeep");
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.sig);
        EXPECT_EQ(call.args, c.args);
        EXPECT_EQ(seen, c.args);

        // The same name under another signature is not the host's method.
        table()->clear();
        // No row uses "(I)V", so a lookup by name alone would find this entry and call it. In void
        // rows the neutral and present texts are both empty, and there the check on the recorded
        // calls is what tells the two apart.
        table()->define(kHostClass, c.method, "(I)V", [answer](const Args&) { return answer; });
        EXPECT_EQ(c.run(), c.neutral);
        EXPECT_TRUE(table()->calls().empty());
    }
}

TEST(HostBridge, GettersGiveEmptyTextForANullString) {
    struct G { const char* method; std::function<std::string()> get; };
    for (const G& g : {G{"getUserID", AndroidNative::getAndroidFacebookUserID},
                       G{"getFacebookAccessToken", AndroidNative::getAndroidFacebookToken},
                       G{"getGooglePlusAccessToken", AndroidNative::getAndroidGoogleToken},
                       G{"getGoogleUserID", AndroidNative::getAndroidGoogleUserID}}) {
        SCOPED_TRACE(g.method);
        table()->clear();
        // The method exists and is declared to return a string, but hands back no value, as a Java
        // method returning null would.
        table()->define(kHostClass, g.method, "()Ljava/lang/String;", [](const Args&) { return jni::HostValue::none(); });
        EXPECT_EQ(g.get(), "");
        // A missing method would also give "", so the count of one proves that the host was really
        // asked.
        EXPECT_EQ(table()->count(g.method), 1u);
    }
}

TEST(HostBridge, StudioPageTriesTheAppLinkThenTheWebAddress) {
    // links lists the addresses expected at the host, in the order they are tried.
    struct Row { const char* label; bool defined, appOpens; Args links; };
    for (const Row& r : {Row{"app opens it", true, true, {GK_SETTING_LINK_FACEBOOK_APP}},
                         Row{"app does not", true, false, {GK_SETTING_LINK_FACEBOOK_APP, GK_SETTING_LINK_FACEBOOK}},
                         Row{"host lacks openURL", false, false, {}}}) {
        // Both facades offer the same operation and must behave alike, so each row runs once
        // through each of them.
        for (auto open : {ZORVAAndroidNative::android_openZorvaFacebookPage, ZORVANative::openZorvaFacebookPage}) {
            SCOPED_TRACE(r.label);
            table()->clear();
            bool appOpens = r.appOpens;
            if (r.defined)
                table()->define(kHostClass, "openURL", "(Ljava/lang/String;)Z", [appOpens](const Args& a) {
                    // Just the app link's answer varies; other addresses succeed. When the app
                    // link gives false, the facade goes on to the web address and two links are
                    // recorded. When it gives true, the first link is also the last.
                    return jni::HostValue::ofBool(a[0] == GK_SETTING_LINK_FACEBOOK_APP ? appOpens : true);
                });
            open();
            Args links;
            // When the host lacks openURL nothing is recorded, so links stays empty and matches
            // the third row.
            for (const auto& c : table()->calls()) links.push_back(c.args.at(0));
            EXPECT_EQ(links, r.links);
        }
    }
}

TEST(HostBridge, MembersThatDoNothingOnThisPlatformMakeNoHostCall) {
    // The host methods are installed so that a stray call would find its target and be recorded.
    // With an empty table the call would be skipped and the test would pass without proving
    // anything.
    host::installHostMethods();
    // clear() would also remove the methods just installed, so only the record is emptied.
    table()->clearCalls();
    FlurryInterface::startFlurry("key");
    ZORVANative::vibrate(200);
    ZORVAAndroidNative::vibrate(200);
    ZORVANative::displayAlert("t", "m", "c", "o");
    ZORVAAndroidNative::alert("t", "m", "c", "o");
    ZORVANative::alertViewButtonPressed(1, "t");
    EXPECT_TRUE(table()->calls().empty());
}

TEST(HostBridge, DesktopHostAnswersEveryFacadeCall) {
    table()->clear();
    host::installHostMethods();
    // A reference to the host's live state. Values set after the install still take effect, and
    // changes the host makes, such as opened links, can be read back through it.
    host::HostAnswers& a = host::answers();
    a.facebookSession = a.googleSession = true;
    a.facebookUserId = "fb-1";
    a.googleToken = "g-token";
    for (const Case& c : facadeCalls()) {
        SCOPED_TRACE(c.label);
        // Only presence is checked. Running the rows would also run the two logouts and end the
        // sessions that the checks below rely on.
        EXPECT_TRUE(table()->has(kHostClass, c.method, c.sig)) << "the desktop host defines it";
    }
    EXPECT_TRUE(AndroidNative::isLogin());
    EXPECT_EQ(AndroidNative::getAndroidFacebookUserID(), "fb-1");
    EXPECT_EQ(AndroidNative::getAndroidGoogleToken(), "g-token");
    // The logouts act on the host's own state, so the login queries that follow change their
    // answer without the test touching the flags.
    AndroidNative::FacebookLogout();
    AndroidNative::googleSignOut();
    EXPECT_FALSE(AndroidNative::isLogin());
    EXPECT_FALSE(AndroidNative::isGoogleLogin());

    EXPECT_TRUE(ZORVANative::openURL("http://l/store"));
    EXPECT_EQ(a.openedLinks, Args{"http://l/store"});

    const std::string plain = "{\"cmd\":\"sharedobject_load\"}";
    // The sealed text differs from one call to the next, so it is checked for being non-empty and
    // for opening again, not against a fixed value.
    std::string sealed = Cryptor_android::encryptWithKey(plain, GK_SETTING_SERVER_KEY);
    EXPECT_FALSE(sealed.empty());
    EXPECT_EQ(Cryptor_android::decryptWithKey(sealed, GK_SETTING_SERVER_KEY), plain);
    // The cipher's refusals reach the caller as empty text through the facade too, for a malformed
    // key as well as for data that is not hex.
    EXPECT_EQ(Cryptor_android::encryptWithKey(plain, "short"), "");
    EXPECT_EQ(Cryptor_android::decryptWithKey("not hex", GK_SETTING_SERVER_KEY), "");
}

TEST(HostBridge, NoSecretReachesTheLog) {
    table()->clear();
    host::installHostMethods();
    // Distinctive values, so that finding one in a log line can only mean the token was written
    // there.
    host::answers().facebookToken = "fb-secret-token";
    host::answers().googleToken = "g-secret-token";
    // Emptied after the setup, so the lines searched below come from the calls under test.
    eng::clearLog();
    AndroidNative::getAndroidFacebookToken();
    AndroidNative::getAndroidGoogleToken();
    std::string sealed = Cryptor_android::encryptWithKey("password=hunter2", GK_SETTING_SERVER_KEY);
    Cryptor_android::decryptWithKey(sealed, GK_SETTING_SERVER_KEY);
    // The failing path is run as well, because a message about bad input must not quote the key or
    // the data.
    Cryptor_android::decryptWithKey("zz", GK_SETTING_SERVER_KEY);
    for (const std::string& line : eng::logLines())
        for (const char* secret : {"fb-secret-token", "g-secret-token", "hunter2", GK_SETTING_SERVER_KEY})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// The game program keeps no record of its host calls (a long run would hold every call
// it ever made); the methods still run. The test program turns the record on.
TEST(HostBridge, CallsAreRecordedOnlyWhenAsked) {
    table()->clear();
    // The test program is expected to have recording on already; the other tests read calls() and
    // depend on it.
    ASSERT_TRUE(table()->isRecording());
    int runs = 0;
    // The handler counts its own runs, which separates "was executed" from "was recorded".
    table()->define("c", "m", "()V", [&runs](const Args&) { ++runs; return jni::HostValue::none(); });
    table()->setRecording(false);
    for (int n = 0; n < 1000; ++n) table()->call("c", "m", "()V", {"an argument"});
    EXPECT_TRUE(table()->calls().empty());
    EXPECT_EQ(runs, 1000);
    // Recording has to be back on before the test ends, or later tests would find no calls. The
    // count of 1 below shows that the thousand unrecorded calls are not added afterwards.
    table()->setRecording(true);
    table()->call("c", "m", "()V");
    EXPECT_EQ(table()->count("m"), 1u);
    EXPECT_EQ(runs, 1001);
    // The handler refers to the local runs, so it is removed before that variable goes out of
    // scope.
    table()->clear();
}
