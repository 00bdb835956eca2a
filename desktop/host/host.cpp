/*
 * Plays the Java host for the game on Linux, by filling a table of static methods that the game
 * calls and by driving the game through its gloomkeep entry points. The two directions meet in one
 * shared HostAnswers object: sign-in and sign-out handlers write it, and the getters read it back
 * on later calls. load() comes first, then initRenderer(), then frames and touches.
 */
#include "desktop/host/host.h"
#include "desktop/host/social_test_accounts.h"
#include "core/main_android.h"
#include "engine/director.h"
#include "platform/host_call.h"
#include "sdk/hostcipher/host_cipher.h"
#include "sdk/jni/host_methods.h"

namespace host {

// Built on the first call and shared from then on, so a change made through the returned reference
// shows in every later answer.
HostAnswers& answers() { static HostAnswers a; return a; }

void installHostMethods() {
    using Args = std::vector<std::string>;
    jni::HostMethods* m = jni::HostMethods::getInstance();
    // The effect is a plain function pointer, so the lambdas passed here can't capture anything
    // and reach their state through answers(). With nullptr the method does nothing and returns no
    // value.
    auto v = [m](const char* name, const char* sig, void (*effect)()) {
        m->define(kHostClass, name, sig, [effect](const Args&) {
            if (effect) effect();
            return jni::HostValue::none();
        });
    };
    // The member pointer is read when the game calls, not when the method is defined, so
    // isLoggedIn turns true once loginFB has run.
    auto b = [m](const char* name, bool HostAnswers::*field) {
        m->define(kHostClass, name, "()Z", [field](const Args&) { return jni::HostValue::ofBool(answers().*field); });
    };
    auto s = [m](const char* name, std::string HostAnswers::*field) {
        m->define(kHostClass, name, "()Ljava/lang/String;",
                  [field](const Args&) { return jni::HostValue::ofString(answers().*field); });
    };
    // No social kit, analytics or rewarded video here: those requests are only recorded.
    // The social networks' sign-in: the stand-in game server knows these test accounts.
    v("loginFB", "(Z)V", [] {
        // Sign-in completes inside the call itself, and the boolean argument is ignored.
        answers().facebookSession = true;
        answers().facebookUserId = kFacebookTestAccount.userId;
        answers().facebookToken = kFacebookTestAccount.accessToken;
    });
    v("googleLogin", "()V", [] {
        answers().googleSession = true;
        answers().googleAccess = true;
        answers().googleUserId = kGoogleTestAccount.userId;
        answers().googleToken = kGoogleTestAccount.accessToken;
    });
    for (const char* name : {"invite", "autoLogin", "exeSignInForNoPer", "executeAccess",
                             "showRewardedVideoAd", "requestRewardedVideoAd", "checkAdIsReady"})
        v(name, "()V", nullptr);
    v("flurryLogEvent", "(Ljava/lang/String;)V", nullptr);
    v("flurryLogEventWithParameters", "(Ljava/lang/String;[Ljava/lang/String;)V", nullptr);
    // Only the session flag drops; the user id and token keep their last values.
    v("FacebookLogout", "()V", [] { answers().facebookSession = false; });
    v("signOut", "()V", [] {
        answers().googleSession = false;
        answers().googleAccess = false;
    });
    b("isLoggedIn", &HostAnswers::facebookSession);
    b("isGoogleLogin", &HostAnswers::googleSession);
    b("isGetGoogleAccess", &HostAnswers::googleAccess);
    b("isDeletePermission", &HostAnswers::deletePermission);
    b("isReturnDelete", &HostAnswers::returnDelete);
    m->define(kHostClass, "returnLogin", "()Z", [](const Args&) { return jni::HostValue::ofBool(false); });
    m->define(kHostClass, "getRecoverCount", "()I", [](const Args&) { return jni::HostValue::ofInt(0); });
    s("getUserID", &HostAnswers::facebookUserId);
    s("getFacebookAccessToken", &HostAnswers::facebookToken);
    s("getGooglePlusAccessToken", &HostAnswers::googleToken);
    s("getGoogleUserID", &HostAnswers::googleUserId);
    // Any argument count but one returns false and records no link.
    m->define(kHostClass, "openURL", "(Ljava/lang/String;)Z", [](const Args& a) {
        if (a.size() != 1) return jni::HostValue::ofBool(false);
        answers().openedLinks.push_back(a[0]);
        return jni::HostValue::ofBool(true);
    });
    const char* cipherSig = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    // The count check guards a[0] and a[1]; a wrong count gives an empty string.
    m->define(kHostClass, "encryptWithKey", cipherSig, [](const Args& a) {
        return jni::HostValue::ofString(a.size() == 2 ? hostcipher::encrypt(a[0], a[1]) : std::string());
    });
    m->define(kHostClass, "decryptWithKey", cipherSig, [](const Args& a) {
        return jni::HostValue::ofString(a.size() == 2 ? hostcipher::decrypt(a[0], a[1]) : std::string());
    });
}

void load() {
    // Static, so the address given to JNI_OnLoad stays valid after load() returns.
    static JavaVM vm;
    // Filled before the load hook runs, so lookups made from the hook already find their methods.
    installHostMethods();
    JNI_OnLoad(&vm, nullptr);
}

bool initRenderer(int width, int height) {
    gloomkeep_renderer_init(width, height);
    // Success is judged by whether the director now has a view.
    return eng::Director::getInstance()->getOpenGLView() != nullptr;
}
void frame() { gloomkeep_draw_frame(); }
void shutdown() { gloomkeep_shutdown(); }
void background() { gloomkeep_on_pause(); }
void foreground() { gloomkeep_on_resume(); }

// The entry points take arrays, so each call passes one finger as arrays of length 1.
void touchDown(int id, float x, float y) { gloomkeep_touches_begin(1, &id, &x, &y); }
void touchMove(int id, float x, float y) { gloomkeep_touches_move(1, &id, &x, &y); }
void touchUp(int id, float x, float y) { gloomkeep_touches_end(1, &id, &x, &y); }
void touchCancel(int id, float x, float y) { gloomkeep_touches_cancel(1, &id, &x, &y); }

} // namespace host
