/*
 * Plays the ad kit inside the process: the static calls at the end forward to one Kit, which logs
 * them, updates its state and queues the listeners' answers as closures. Listeners hear nothing
 * until service() runs that queue. A placement is created, requested, shown and closed in that
 * order, and its Script decides whether content is found, what it pays and whether the video
 * fails. Earnings raise the balance at once but are announced only at a balance check.
 */
#include "sdk/adkit/adkit.h"

namespace adkit {

// reset() assigns over this object, so the instance pointer stays valid while the placements it
// owned are destroyed.
Kit* Kit::getInstance() { static Kit k; return &k; }

// Logs whether a key was given, not its text. The outcome is read at delivery, so
// setConnectSucceeds still counts between this call and service().
void Kit::connect(const std::string& sdkKey, tapjoy::TJConnectListener* l) {
    record("connect " + std::string(sdkKey.empty() ? "(no key)" : "key"));
    post([this, l] {
        connected_ = connectSucceeds_;
        if (!l) return;
        if (connected_) l->onConnectSuccess(); else l->onConnectFailure();
    });
}

tapjoy::TJPlacement* Kit::createPlacement(const std::string& name, tapjoy::TJPlacementListener* l) {
    record("createPlacement " + name);
    // Held by pointer, so handles stay valid as the vector grows. A name created twice gives two
    // placements, and placement() finds the first.
    placements_.emplace_back(new tapjoy::TJPlacement(name, l));
    return placements_.back().get();
}

tapjoy::TJPlacement* Kit::placement(const std::string& name) const {
    for (const auto& p : placements_) if (p->name_ == name) return p.get();
    return nullptr;
}

Script Kit::scriptOf(const std::string& name) const {
    auto it = scripts_.find(name);
    // A name without a script gets the defaults: content is found, no reward, no video error.
    return it == scripts_.end() ? Script() : it->second;
}

void Kit::requestContent(tapjoy::TJPlacement* p) {
    if (!p) return;
    record("requestContent " + p->name_);
    // Settled at the call, while the flags change at delivery. A request made before service() has
    // delivered the connect therefore fails.
    bool found = connected_ && scriptOf(p->name_).hasContent;
    post([p, found] {
        tapjoy::TJPlacementListener* l = p->listener_;
        if (!found) {
            p->available_ = p->ready_ = false;
            if (l) l->onRequestFailure(p, p->name_, 204, "No content available");
            return;
        }
        p->available_ = p->ready_ = true;
        if (l) l->onRequestSuccess(p, p->name_);
        if (l) l->onContentReady(p, p->name_);
    });
}

void Kit::showContent(tapjoy::TJPlacement* p) {
    if (!p) return;
    record("showContent " + p->name_);
    // Nothing ready, or something already covering the screen: the kit ignores the call.
    if (!p->ready_ || showing_) return;
    // One request allows one showing: the flags drop at once, so showing again needs a new
    // request.
    p->ready_ = p->available_ = false;
    showing_ = p;
    post([this, p] {
        if (p->listener_) p->listener_->onContentShow(p, p->name_);
        if (videoListener_) videoListener_->onVideoStart();
    });
}

void Kit::closeContent() {
    tapjoy::TJPlacement* p = showing_;
    if (!p) return;
    showing_ = nullptr;
    // The script is read at closing, so one set while the content is on screen still applies. The
    // reward is credited before any callback runs.
    Script s = scriptOf(p->name_);
    if (!s.videoFails && s.reward > 0) earnCurrency(s.reward);
    post([this, p, s] {
        if (videoListener_) {
            if (s.videoFails) videoListener_->onVideoError(1);
            else videoListener_->onVideoComplete();
            videoListener_->onVideoClose();
        }
        if (p->listener_) p->listener_->onContentDismiss(p, p->name_);
    });
}

void Kit::setEarnedCurrencyListener(tapjoy::TJEarnedCurrencyListener* l) {
    record("setEarnedCurrencyListener");
    earnedListener_ = l;
}

void Kit::setVideoListener(tapjoy::TJVideoListener* l) {
    record("setVideoListener");
    videoListener_ = l;
}

void Kit::getCurrencyBalance(tapjoy::TJGetCurrencyBalanceListener* l) {
    record("getCurrencyBalance");
    post([this, l] {
        if (!connected_) {
            if (l) l->onGetCurrencyBalanceResponseFailure("not connected");
            return;
        }
        // Earnings since the last check are reported once, before the balance.
        int earned = unreported_;
        // Zeroed before the listener runs, so anything earned inside it waits for the next check.
        // Earning 5 and then 3 is reported once as 8.
        unreported_ = 0;
        if (earned > 0 && earnedListener_) earnedListener_->onEarnedCurrency("coins", earned);
        if (l) l->onGetCurrencyBalanceResponse("coins", balance_);
    });
}

void Kit::spendCurrency(int amount, tapjoy::TJSpendCurrencyListener* l) {
    record("spendCurrency " + std::to_string(amount));
    // Decided and debited at the call, so queued spends cannot share coins: with a balance of 10,
    // two spends of 7 give one success and one failure. The balance reported is the one at
    // delivery.
    bool ok = connected_ && amount > 0 && amount <= balance_;
    if (ok) balance_ -= amount;
    post([this, l, ok] {
        if (!l) return;
        if (ok) l->onSpendCurrencyResponse("coins", balance_);
        else l->onSpendCurrencyResponseFailure("balance too low");
    });
}

void Kit::service() {
    std::deque<std::function<void()>> due;
    // The queue is emptied into a local first, as a listener that posts while the loop runs would
    // invalidate its iterators.
    due.swap(queue_);
    for (auto& f : due) f();
}

size_t Kit::count(const std::string& verb) const {
    size_t n = 0;
    // Matches the start of the record: "requestContent" counts every placement's requests, and
    // adding a name narrows it.
    for (const auto& c : calls_) if (c.compare(0, verb.size(), verb) == 0) ++n;
    return n;
}

} // namespace adkit

namespace tapjoy {

using adkit::Kit;

TJPlacement* TJPlacement::create(const std::string& name, TJPlacementListener* l) {
    return Kit::getInstance()->createPlacement(name, l);
}
// A null handle is passed on, and the Kit drops it without logging.
void TJPlacement::requestContent(TJPlacement* p) { Kit::getInstance()->requestContent(p); }
void TJPlacement::showContent(TJPlacement* p) { Kit::getInstance()->showContent(p); }

void Tapjoy::setJavaVM(JavaVM* vm) { Kit::getInstance()->setJavaVM(vm); }
void Tapjoy::setContext(jobject c) { Kit::getInstance()->setContext(c); }
void Tapjoy::connect(const std::string& key, TJConnectListener* l) { Kit::getInstance()->connect(key, l); }
void Tapjoy::startSession() { Kit::getInstance()->startSession(); }
void Tapjoy::endSession() { Kit::getInstance()->endSession(); }
void Tapjoy::setEarnedCurrencyListener(TJEarnedCurrencyListener* l) { Kit::getInstance()->setEarnedCurrencyListener(l); }
void Tapjoy::setVideoListener(TJVideoListener* l) { Kit::getInstance()->setVideoListener(l); }
void Tapjoy::getCurrencyBalance(TJGetCurrencyBalanceListener* l) { Kit::getInstance()->getCurrencyBalance(l); }
void Tapjoy::spendCurrency(int amount, TJSpendCurrencyListener* l) { Kit::getInstance()->spendCurrency(amount, l); }

} // namespace tapjoy
