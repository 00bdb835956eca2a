#include "platform/zorva_android_native.h"
#include "platform/host_call.h"
#include "settings.h"

bool ZORVAAndroidNative::android_openURL(const std::string& url) {
    return hostcall::callBool("openURL", "(Ljava/lang/String;)Z", {url});
}

void ZORVAAndroidNative::android_openZorvaFacebookPage() {
    if (!android_openURL(GK_SETTING_LINK_FACEBOOK_APP)) android_openURL(GK_SETTING_LINK_FACEBOOK);
}

// Neither exists on this platform.
void ZORVAAndroidNative::vibrate(long) {}
void ZORVAAndroidNative::alert(const std::string&, const std::string&, const std::string&, const std::string&) {}
