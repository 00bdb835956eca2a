// A scriptable stand-in for the ad and offerwall kit: connect succeeds or fails,
// placements are ready or not, content shows and closes, currency is earned and spent.
// The game talks to it through the kit's own names (namespace tapjoy); tests script it
// through adkit::Kit. Every callback is delivered inside Kit::service(), which the
// display frame drives, so listeners run on the GL thread.
#pragma once
#include "sdk/jni/jni.h"
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adkit { class Kit; }

namespace tapjoy {

class TJPlacement;

class TJConnectListener {
public:
    virtual ~TJConnectListener() = default;
    virtual void onConnectSuccess() {}
    virtual void onConnectFailure() {}
};

// request is the kit's request object; the texts are request id, token and item.
class TJPlacementListener {
public:
    virtual ~TJPlacementListener() = default;
    virtual void onRequestSuccess(TJPlacement*, const std::string&) {}
    virtual void onRequestFailure(TJPlacement*, const std::string&, int, const std::string&) {}
    virtual void onContentReady(TJPlacement*, const std::string&) {}
    virtual void onContentShow(TJPlacement*, const std::string&) {}
    virtual void onContentDismiss(TJPlacement*, const std::string&) {}
    virtual void onPurchaseRequest(TJPlacement*, const std::string&, void*, const std::string&,
                                   const std::string&, const std::string&) {}
    virtual void onRewardRequest(TJPlacement*, const std::string&, void*, const std::string&,
                                 const std::string&, const std::string&, int) {}
};

class TJEarnedCurrencyListener {
public:
    virtual ~TJEarnedCurrencyListener() = default;
    virtual void onEarnedCurrency(const std::string&, int) {}
};

class TJGetCurrencyBalanceListener {
public:
    virtual ~TJGetCurrencyBalanceListener() = default;
    virtual void onGetCurrencyBalanceResponse(const std::string&, int) {}
    virtual void onGetCurrencyBalanceResponseFailure(const std::string&) {}
};

class TJSpendCurrencyListener {
public:
    virtual ~TJSpendCurrencyListener() = default;
    virtual void onSpendCurrencyResponse(const std::string&, int) {}
    virtual void onSpendCurrencyResponseFailure(const std::string&) {}
};

class TJVideoListener {
public:
    virtual ~TJVideoListener() = default;
    virtual void onVideoStart() {}
    virtual void onVideoClose() {}
    virtual void onVideoError(int) {}
    virtual void onVideoComplete() {}
};

// A placement lives as long as the kit; the game keeps the handle for the process.
class TJPlacement {
public:
    static TJPlacement* create(const std::string& name, TJPlacementListener* listener);
    static void requestContent(TJPlacement* p);
    static void showContent(TJPlacement* p);
    static bool isContentReady(const TJPlacement* p) { return p && p->ready_; }
    static bool isContentAvailable(const TJPlacement* p) { return p && p->available_; }
    const std::string& getName() const { return name_; }

private:
    friend class adkit::Kit;
    TJPlacement(std::string name, TJPlacementListener* l) : name_(std::move(name)), listener_(l) {}
    std::string name_;
    TJPlacementListener* listener_;
    bool available_ = false, ready_ = false;
};

class Tapjoy {
public:
    static void setJavaVM(JavaVM* vm);
    // The host activity, the kit's Android context.
    static void setContext(jobject context);
    static void connect(const std::string& sdkKey, TJConnectListener* l);
    static void startSession();
    static void endSession();
    static void setEarnedCurrencyListener(TJEarnedCurrencyListener* l);
    static void setVideoListener(TJVideoListener* l);
    static void getCurrencyBalance(TJGetCurrencyBalanceListener* l);
    static void spendCurrency(int amount, TJSpendCurrencyListener* l);
};

} // namespace tapjoy

namespace adkit {

// What a placement's content does when it is shown and closed.
struct Script {
    bool hasContent = true; // a request finds content
    int reward = 0;         // currency credited when the content completes
    bool videoFails = false; // the video reports an error instead of completing
};

class Kit {
public:
    static Kit* getInstance();

    // ---- what the kit does (called through the tapjoy names) ----
    void setJavaVM(JavaVM* vm) { vm_ = vm; record("setJavaVM"); }
    void setContext(jobject c) { context_ = c; record("setContext"); }
    void connect(const std::string& sdkKey, tapjoy::TJConnectListener* l);
    void startSession() { sessionOn_ = true; record("startSession"); }
    void endSession() { sessionOn_ = false; record("endSession"); }
    tapjoy::TJPlacement* createPlacement(const std::string& name, tapjoy::TJPlacementListener* l);
    void requestContent(tapjoy::TJPlacement* p);
    void showContent(tapjoy::TJPlacement* p);
    void setEarnedCurrencyListener(tapjoy::TJEarnedCurrencyListener* l);
    void setVideoListener(tapjoy::TJVideoListener* l);
    void getCurrencyBalance(tapjoy::TJGetCurrencyBalanceListener* l);
    void spendCurrency(int amount, tapjoy::TJSpendCurrencyListener* l);

    // Delivers the callbacks queued before this call, in order. Callbacks queued by the
    // listeners themselves wait for the next call.
    void service();

    // ---- test controls ----
    // The kit as a new process finds it.
    void reset() { *this = Kit(); }
    void setConnectSucceeds(bool ok) { connectSucceeds_ = ok; }
    // Applies to requests made from now on.
    void setScript(const std::string& placement, const Script& s) { scripts_[placement] = s; }
    // Currency earned outside any placement (an offer completed elsewhere); reported at
    // the next balance check, as the kit reports earnings.
    void earnCurrency(int amount) { balance_ += amount; unreported_ += amount; }
    // Closes the content on screen, as the player would.
    void closeContent();
    bool isShowingContent() const { return showing_ != nullptr; }
    tapjoy::TJPlacement* placement(const std::string& name) const;
    int balance() const { return balance_; }
    bool isSessionOn() const { return sessionOn_; }
    jobject context() const { return context_; }
    bool isConnected() const { return connected_; }
    const std::vector<std::string>& calls() const { return calls_; }
    size_t count(const std::string& verb) const;

private:
    void record(const std::string& v) { calls_.push_back(v); }
    void post(std::function<void()> f) { queue_.push_back(std::move(f)); }
    Script scriptOf(const std::string& name) const;

    JavaVM* vm_ = nullptr;
    jobject context_ = nullptr;
    bool sessionOn_ = false, connected_ = false, connectSucceeds_ = true;
    std::vector<std::unique_ptr<tapjoy::TJPlacement>> placements_;
    std::map<std::string, Script> scripts_;
    tapjoy::TJEarnedCurrencyListener* earnedListener_ = nullptr;
    tapjoy::TJVideoListener* videoListener_ = nullptr;
    tapjoy::TJPlacement* showing_ = nullptr;
    int balance_ = 0, unreported_ = 0;
    std::deque<std::function<void()>> queue_;
    std::vector<std::string> calls_;
};

} // namespace adkit
