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
};

class FlurryInterface {
public:
    static void logEvent(const std::string& name);
};
