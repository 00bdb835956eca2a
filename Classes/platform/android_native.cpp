#include "platform/android_native.h"
#include "sdk/jni/host_methods.h"

const char* const kHostClass = "com/zorvagames/gloomkeep/gloomkeep";

namespace {
bool hostBool(const char* m) { return jni::HostMethods::getInstance()->callBool(kHostClass, m, "()Z"); }
std::string hostString(const char* m) {
    return jni::HostMethods::getInstance()->callString(kHostClass, m, "()Ljava/lang/String;");
}
}

bool AndroidNative::isLogin() { return hostBool("isLogin"); }
bool AndroidNative::isGoogleLogin() { return hostBool("isGoogleLogin"); }
bool AndroidNative::isGetGoogleAccess() { return hostBool("isGetGoogleAccess"); }
bool AndroidNative::isDeletePermission() { return hostBool("isDeletePermission"); }
bool AndroidNative::isReturnDelete() { return hostBool("isReturnDelete"); }
std::string AndroidNative::getAndroidFacebookUserID() { return hostString("getAndroidFacebookUserID"); }
std::string AndroidNative::getAndroidFacebookToken() { return hostString("getAndroidFacebookToken"); }
std::string AndroidNative::getAndroidGoogleUserID() { return hostString("getAndroidGoogleUserID"); }
std::string AndroidNative::getAndroidGoogleToken() { return hostString("getAndroidGoogleToken"); }
void AndroidNative::googleSignOut() { jni::HostMethods::getInstance()->call(kHostClass, "googleSignOut", "()V"); }

void AndroidNative::FacebookLogout() { jni::HostMethods::getInstance()->call(kHostClass, "FacebookLogout", "()V"); }

bool ZORVANative::openURL(const std::string& url) {
    return jni::HostMethods::getInstance()->callBool(kHostClass, "openURL", "(Ljava/lang/String;)Z", {url});
}

void FlurryInterface::logEvent(const std::string& name) {
    jni::HostMethods::getInstance()->call(kHostClass, "logFlurryEvent", "(Ljava/lang/String;)V", {name});
}
