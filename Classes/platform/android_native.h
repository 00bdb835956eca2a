// Social sign-in carried out by the host: Facebook and Google sessions, their user ids
// and access tokens, permission state; and a few invite and video requests.
#pragma once
#include <string>

class AndroidNative {
public:
    static void FacebookLogin(bool flag);
    static void FacebookLogout();
    static void FacebookInvite();
    static void autoLogin();
    static void googleLogin();
    static void googleSignOut();
    static bool isLogin();
    static bool isGoogleLogin();
    static bool isGetGoogleAccess();
    static bool isDeletePermission();
    static bool isReturnDelete();
    // Empty while the host has no session yet.
    static std::string getAndroidFacebookUserID();
    static std::string getAndroidFacebookToken();
    static std::string getAndroidGoogleToken();
    static std::string getAndroidGoogleUserID();
    static void exeSignInForNoPer();
    static void executeAccess();
    static bool returnLogin();
    static int getRecoverCount();
    static void showRewardedVideoAd();
    static void requestRewardedVideoAd();
    static void checkAdIsReady();
};
