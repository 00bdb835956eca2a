#include "platform/zorva_native.h"
#include "platform/zorva_android_native.h"

bool ZORVANative::openURL(const std::string& url) { return ZORVAAndroidNative::android_openURL(url); }
void ZORVANative::openZorvaFacebookPage() { ZORVAAndroidNative::android_openZorvaFacebookPage(); }
void ZORVANative::vibrate(int ms) { ZORVAAndroidNative::vibrate(ms); }
void ZORVANative::displayAlert(const std::string& title, const std::string& message, const std::string& cancel,
                               const std::string& other) {
    ZORVAAndroidNative::alert(title, message, cancel, other);
}
void ZORVANative::alertViewButtonPressed(int, const std::string&) {}
