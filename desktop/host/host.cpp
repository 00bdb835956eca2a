#include "desktop/host/host.h"
#include "core/main_android.h"
#include "platform/android_native.h"
#include "sdk/jni/host_methods.h"

namespace host {

HostAnswers& answers() { static HostAnswers a; return a; }

void installHostMethods() {
    jni::HostMethods* m = jni::HostMethods::getInstance();
    auto b = [m](const char* name, bool HostAnswers::*field) {
        m->define(kHostClass, name, "()Z", [field](const std::vector<std::string>&) {
            return jni::HostValue::ofBool(answers().*field);
        });
    };
    auto s = [m](const char* name, std::string HostAnswers::*field) {
        m->define(kHostClass, name, "()Ljava/lang/String;", [field](const std::vector<std::string>&) {
            return jni::HostValue::ofString(answers().*field);
        });
    };
    b("isLogin", &HostAnswers::facebookSession);
    b("isGoogleLogin", &HostAnswers::googleSession);
    b("isGetGoogleAccess", &HostAnswers::googleAccess);
    b("isDeletePermission", &HostAnswers::deletePermission);
    b("isReturnDelete", &HostAnswers::returnDelete);
    s("getAndroidFacebookUserID", &HostAnswers::facebookUserId);
    s("getAndroidFacebookToken", &HostAnswers::facebookToken);
    s("getAndroidGoogleUserID", &HostAnswers::googleUserId);
    s("getAndroidGoogleToken", &HostAnswers::googleToken);
    m->define(kHostClass, "googleSignOut", "()V", [](const std::vector<std::string>&) {
        answers().googleSession = false;
        answers().googleAccess = false;
        return jni::HostValue::none();
    });
}

void load() {
    static JavaVM vm;
    installHostMethods();
    JNI_OnLoad(&vm, nullptr);
}

void initRenderer(int width, int height) { gloomkeep_renderer_init(width, height); }
void frame() { gloomkeep_draw_frame(); }
void shutdown() { gloomkeep_shutdown(); }
void background() { gloomkeep_on_pause(); }
void foreground() { gloomkeep_on_resume(); }

void touchDown(int id, float x, float y) { gloomkeep_touches_begin(1, &id, &x, &y); }
void touchMove(int id, float x, float y) { gloomkeep_touches_move(1, &id, &x, &y); }
void touchUp(int id, float x, float y) { gloomkeep_touches_end(1, &id, &x, &y); }
void touchCancel(int id, float x, float y) { gloomkeep_touches_cancel(1, &id, &x, &y); }

} // namespace host
