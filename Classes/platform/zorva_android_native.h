// The Android side of the studio's link operations.
#pragma once
#include <string>

class ZORVAAndroidNative {
public:
    // True when the host opened the link.
    static bool android_openURL(const std::string& url);
    // The studio's page in the Facebook app, or its web address when the app did not open it.
    static void android_openZorvaFacebookPage();
    static void vibrate(long ms);
    static void alert(const std::string& title, const std::string& message,
                      const std::string& cancel, const std::string& other);
};
