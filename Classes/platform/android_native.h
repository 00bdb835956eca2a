// Calls into the Java host's static methods.
#pragma once
#include <string>

extern const char* const kHostClass; // "com/zorvagames/gloomkeep/gloomkeep"

class AndroidNative {
public:
    static bool isLogin();
    static bool isGoogleLogin();
    static bool isGetGoogleAccess();
    static bool isDeletePermission();
    static bool isReturnDelete();
    static std::string getAndroidFacebookUserID();
    static std::string getAndroidFacebookToken();
    static std::string getAndroidGoogleUserID();
    static std::string getAndroidGoogleToken();
    static void googleSignOut();
    static void FacebookLogout();
};

class ZORVANative {
public:
    // Asks the host to open a link; false when it could not.
    static bool openURL(const std::string& url);
};

class FlurryInterface {
public:
    static void logEvent(const std::string& name);
};
