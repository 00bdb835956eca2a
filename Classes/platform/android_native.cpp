#include "platform/android_native.h"
#include "platform/host_call.h"

using namespace hostcall;

namespace {
const char* const kVoid = "()V";
const char* const kBool = "()Z";
const char* const kString = "()Ljava/lang/String;";
} // namespace

void AndroidNative::FacebookLogin(bool flag) { callVoid("loginFB", "(Z)V", {flag ? "true" : "false"}); }
void AndroidNative::FacebookLogout() { callVoid("FacebookLogout", kVoid); }
void AndroidNative::FacebookInvite() { callVoid("invite", kVoid); }
void AndroidNative::autoLogin() { callVoid("autoLogin", kVoid); }
void AndroidNative::googleLogin() { callVoid("googleLogin", kVoid); }
void AndroidNative::googleSignOut() { callVoid("signOut", kVoid); }
bool AndroidNative::isLogin() { return callBool("isLoggedIn", kBool); }
bool AndroidNative::isGoogleLogin() { return callBool("isGoogleLogin", kBool); }
bool AndroidNative::isGetGoogleAccess() { return callBool("isGetGoogleAccess", kBool); }
bool AndroidNative::isDeletePermission() { return callBool("isDeletePermission", kBool); }
bool AndroidNative::isReturnDelete() { return callBool("isReturnDelete", kBool); }
std::string AndroidNative::getAndroidFacebookUserID() { return callString("getUserID", kString); }
std::string AndroidNative::getAndroidFacebookToken() { return callString("getFacebookAccessToken", kString); }
std::string AndroidNative::getAndroidGoogleToken() { return callString("getGooglePlusAccessToken", kString); }
std::string AndroidNative::getAndroidGoogleUserID() { return callString("getGoogleUserID", kString); }
void AndroidNative::exeSignInForNoPer() { callVoid("exeSignInForNoPer", kVoid); }
void AndroidNative::executeAccess() { callVoid("executeAccess", kVoid); }
bool AndroidNative::returnLogin() { return callBool("returnLogin", kBool); }
int AndroidNative::getRecoverCount() { return callInt("getRecoverCount", "()I"); }
void AndroidNative::showRewardedVideoAd() { callVoid("showRewardedVideoAd", kVoid); }
void AndroidNative::requestRewardedVideoAd() { callVoid("requestRewardedVideoAd", kVoid); }
void AndroidNative::checkAdIsReady() { callVoid("checkAdIsReady", kVoid); }
