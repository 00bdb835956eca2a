#include "platform/tapjoy_integration.h"
#include "engine/log.h"
#include "sdk/adkit/adkit.h"
#include "settings.h"

namespace {
class MyTJConnectListener : public adkit::ConnectListener {
public:
    void onConnectSuccess() override { eng::log("Tapjoy connect success"); }
    void onConnectFailure() override { eng::log("Tapjoy connect failed"); }
};
MyTJConnectListener connectListener;
}

void TapjoyIntegration::init() { adkit::Kit::getInstance()->connect(GK_SETTING_ADKIT_KEY, &connectListener); }
void TapjoyIntegration::getCurrencyBalance() {}
void TapjoyIntegration::startSession() { adkit::Kit::getInstance()->startSession(); }
void TapjoyIntegration::endSession() { adkit::Kit::getInstance()->endSession(); }
