// Links and the studio's social page, as the game asks for them.
#pragma once
#include <string>

class ZORVANative {
public:
    // Asks the host to open a link; false when it could not.
    static bool openURL(const std::string& url);
    static void openZorvaFacebookPage();
    static void vibrate(int ms);
    static void displayAlert(const std::string& title, const std::string& message,
                             const std::string& cancel, const std::string& other);
    static void alertViewButtonPressed(int index, const std::string& title);
};
