#include "platform/tapjoy_integration.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"
#include "settings.h"

using tapjoy::TJPlacement;
using tapjoy::TJPlacementListener;
using tapjoy::Tapjoy;

TJPlacement* continuePlacement;
TJPlacement* shopPlacement;
bool isOfferwallReward = true;

namespace {
void logNamed(const char* op, const std::string& name) { eng::log("%s %s", op, name.c_str()); }

class MyTJConnectListener : public tapjoy::TJConnectListener {
public:
    void onConnectSuccess() override {
        eng::log("Tapjoy::onConnectSuccess");
        TapjoyIntegration::getCurrencyBalance();
        TJPlacement::requestContent(continuePlacement);
        TJPlacement::requestContent(shopPlacement);
    }
    void onConnectFailure() override { eng::log("Tapjoy::onConnectFailure"); }
};

class MyTJPlacementListener : public TJPlacementListener {
public:
    void onRequestSuccess(TJPlacement* p, const std::string& name) override {
        eng::log("%s %s available:%d ready:%d", "onRequestSuccess", name.c_str(),
                 int(TJPlacement::isContentAvailable(p)), int(TJPlacement::isContentReady(p)));
    }
    void onRequestFailure(TJPlacement*, const std::string& name, int, const std::string&) override {
        logNamed("onRequestFailure", name);
        hideLoading("tapjoy");
    }
    void onContentReady(TJPlacement*, const std::string& name) override { logNamed("onContentReady", name); }
    void onContentShow(TJPlacement*, const std::string& name) override {
        logNamed("onContentShow", name);
        eng::Director::getInstance()->pause();
        eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    }
    void onContentDismiss(TJPlacement*, const std::string& name) override {
        logNamed("onContentDismiss", name);
        eng::Director::getInstance()->resume();
        if (layerMsgBox) layerMsgBox->setVisible(false);
        showLoading("tapjoy");
        // The kit settles earnings a moment after its content closes; ask about a second later.
        tapjoySyncFrame = tickCount + 60;
        if (isMusicOn) eng::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    void onPurchaseRequest(TJPlacement*, const std::string& name, void*, const std::string&, const std::string&,
                           const std::string&) override {
        logNamed("onPurchaseRequest", name);
    }
    void onRewardRequest(TJPlacement*, const std::string& name, void*, const std::string&, const std::string&,
                         const std::string&, int) override {
        logNamed("onRewardRequest", name);
    }
    // Not in the kit's listener: the kit never calls these.
    virtual void onCurrencyRequest(TJPlacement*, const std::string& name, void*, const std::string&,
                                   const std::string&, const std::string&, int) {
        logNamed("onCurrencyRequest", name);
    }
    virtual void onNavigationRequest(TJPlacement*, const std::string& name, void*, const std::string&,
                                     const std::string&, const std::string&) {
        logNamed("onNavigationRequest", name);
    }
};

class MyEarnedCurrencyListener : public tapjoy::TJEarnedCurrencyListener {
public:
    void onEarnedCurrency(const std::string& text, int amount) override {
        eng::log("%s %s %d", "onEarnedCurrency", text.c_str(), amount);
        if (amount < 1) return;
        // Every earning is spent back at once: the kit only carries rewards, myCoin keeps them.
        if (isOfferwallReward) {
            addCoins(amount);
            Tapjoy::spendCurrency(amount, nullptr);
            saveRecord();
            showMsgBox(formatText("Earned %d coins", amount));
        } else {
            HelloWorld::rewardedVideoCallBack(); // one continue, whatever the amount
            Tapjoy::spendCurrency(amount, nullptr);
        }
    }
};

class MyGetCurrencyBalanceListener : public tapjoy::TJGetCurrencyBalanceListener {
public:
    void onGetCurrencyBalanceResponse(const std::string& text, int balance) override {
        eng::log("%s %s %d", "onGetCurrencyBalanceResponse", text.c_str(), balance);
        hideLoading("tapjoy");
    }
    void onGetCurrencyBalanceResponseFailure(const std::string& text) override {
        eng::log("%s error:%s", "onGetCurrencyBalanceResponseFailure", text.c_str());
        hideLoading("tapjoy");
    }
};

class MyVideoListener : public tapjoy::TJVideoListener {
public:
    void onVideoStart() override { eng::log("%s", "onVideoStart"); }
    void onVideoClose() override { eng::log("%s", "onVideoClose"); }
    void onVideoError(int code) override {
        eng::log("%s %d", "onVideoError", code);
        HelloWorld::rewardedVideoFailCallBack();
    }
    void onVideoComplete() override { eng::log("%s", "onVideoComplete"); }
};

MyTJConnectListener connectListener;
MyTJPlacementListener placementListener;
MyEarnedCurrencyListener earnedCurrencyListener;
MyGetCurrencyBalanceListener currencyBalanceListener;
MyVideoListener videoListener;
}

void TapjoyIntegration::init() {
    eng::log("CC_PLATFORM_ANDROID");
    Tapjoy::connect(GK_SETTING_ADKIT_KEY, &connectListener);
    continuePlacement = TJPlacement::create("continue", &placementListener);
    shopPlacement = TJPlacement::create("shop_tapjoy", &placementListener);
    Tapjoy::setEarnedCurrencyListener(&earnedCurrencyListener);
    Tapjoy::setVideoListener(&videoListener);
}

void TapjoyIntegration::getCurrencyBalance() {
    eng::log("getCurrencyBalance");
    Tapjoy::setEarnedCurrencyListener(&earnedCurrencyListener);
    Tapjoy::getCurrencyBalance(&currencyBalanceListener);
}

void TapjoyIntegration::startSession() { Tapjoy::startSession(); }
void TapjoyIntegration::endSession() { Tapjoy::endSession(); }
