// The scripted ad kit and the game's listeners on it: callbacks come only from
// service(), content needs a request, earnings are reported once and spent back.
#include "harness/game_harness.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "platform/tapjoy_integration.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "sdk/adkit/adkit.h"
#include <gtest/gtest.h>

namespace {
// Both listener kinds write into one list, so a test can check the order between placement events
// and balance answers. Error codes, messages and the currency name are dropped.
struct Recorder : tapjoy::TJPlacementListener, tapjoy::TJGetCurrencyBalanceListener {
    std::vector<std::string> heard;
    void onRequestSuccess(tapjoy::TJPlacement*, const std::string& n) override { heard.push_back("success " + n); }
    void onRequestFailure(tapjoy::TJPlacement*, const std::string& n, int, const std::string&) override {
        heard.push_back("failure " + n);
    }
    void onContentReady(tapjoy::TJPlacement*, const std::string& n) override { heard.push_back("ready " + n); }
    void onContentShow(tapjoy::TJPlacement*, const std::string& n) override { heard.push_back("show " + n); }
    void onContentDismiss(tapjoy::TJPlacement*, const std::string& n) override { heard.push_back("dismiss " + n); }
    void onGetCurrencyBalanceResponse(const std::string&, int b) override { heard.push_back("balance " + std::to_string(b)); }
    void onGetCurrencyBalanceResponseFailure(const std::string&) override { heard.push_back("balance failed"); }
};
} // namespace

// The kit as a new process has it, and again after: its placements hold the test's listeners.
class AdKit : public ::testing::Test {
protected:
    void SetUp() override { adkit::Kit::getInstance()->reset(); }
    // The test body's Recorder is already destroyed here, so the kit has to let go of it before
    // anything calls service() again.
    void TearDown() override { adkit::Kit::getInstance()->reset(); }
};

TEST_F(AdKit, AnswersOnlyInsideServiceAndAsScripted) {
    adkit::Kit* kit = adkit::Kit::getInstance();
    Recorder r;
    tapjoy::TJPlacement* p = tapjoy::TJPlacement::create("video", &r);
    tapjoy::TJPlacement::requestContent(p);
    kit->service();
    // A request made before connect is still answered, with a failure, and that answer waits for
    // service() like any other.
    EXPECT_EQ(r.heard, std::vector<std::string>{"failure video"}) << "nothing before connect";

    tapjoy::Tapjoy::connect("key", nullptr);
    kit->service();
    r.heard.clear();
    tapjoy::TJPlacement::requestContent(p);
    // Requesting only queues the work: until the next service() the list stays empty and the
    // content is not ready.
    EXPECT_TRUE(r.heard.empty());
    EXPECT_FALSE(tapjoy::TJPlacement::isContentReady(p));
    kit->service();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"success video", "ready video"}));
    EXPECT_TRUE(tapjoy::TJPlacement::isContentReady(p));

    // The 7 is the amount this script pays: it comes back below as "balance 7" once the content
    // has been shown and closed.
    kit->setScript("video", adkit::Script{true, 7, false});
    tapjoy::TJPlacement::showContent(p);
    kit->service();
    EXPECT_FALSE(tapjoy::TJPlacement::isContentReady(p)) << "shown content is used up";
    kit->closeContent();
    // The close and the balance query share one service(), so their answers arrive in the order
    // they were asked for: dismiss, then balance. The checks read from the back of the list, which
    // still holds the success and ready entries from above, so the index size() - 2 cannot wrap.
    tapjoy::Tapjoy::getCurrencyBalance(&r);
    kit->service();
    EXPECT_EQ(r.heard.back(), "balance 7");
    EXPECT_EQ(r.heard[r.heard.size() - 2], "dismiss video");
    tapjoy::Tapjoy::spendCurrency(7, nullptr);
    // Spending takes effect without service(): 7 - 7 is read as 0 straight away.
    EXPECT_EQ(kit->balance(), 0);
}

TEST_F(AdKit, AFailedConnectLeavesEveryRequestFailing) {
    adkit::Kit* kit = adkit::Kit::getInstance();
    // Set before connect, because the scripted outcome is delivered by the service() that follows.
    kit->setConnectSucceeds(false);
    Recorder r;
    tapjoy::Tapjoy::connect("key", nullptr);
    kit->service();
    tapjoy::TJPlacement::requestContent(tapjoy::TJPlacement::create("video", &r));
    tapjoy::Tapjoy::getCurrencyBalance(&r);
    kit->service();
    EXPECT_EQ(r.heard, (std::vector<std::string>{"failure video", "balance failed"}));
}

TEST(AdKitIntegration, OfferwallEarningsBecomeCoinsOnce) {
    GameHarness game;
    game.boot();
    // The test never connects or requests anything itself. Booting and three frames must be enough
    // for the game to connect and have both placements ready.
    game.frames(3);
    adkit::Kit* kit = adkit::Kit::getInstance();
    ASSERT_TRUE(kit->isConnected());
    EXPECT_TRUE(tapjoy::TJPlacement::isContentReady(continuePlacement));
    EXPECT_TRUE(tapjoy::TJPlacement::isContentReady(shopPlacement));
    EXPECT_TRUE(isOfferwallReward) << "earnings before any button give coins";

    // The starting count depends on the saved progress, so the test compares against it and not
    // against a fixed total.
    int coins = myCoin;
    kit->earnCurrency(30);
    TapjoyIntegration::getCurrencyBalance();
    game.frame();
    EXPECT_EQ(myCoin, coins + 30);
    EXPECT_EQ(kit->balance(), 0) << "spent back in the kit at once";
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(txtMsgBox->getString(), "Earned 30 coins");

    // The first report left the kit's balance at 0, so asking again finds nothing to add.
    TapjoyIntegration::getCurrencyBalance();
    game.frame();
    EXPECT_EQ(myCoin, coins + 30) << "an earning is reported once";
}

TEST(AdKitIntegration, EarningsStopAtTheCoinLimit) {
    GameHarness game;
    game.boot();
    game.frames(3);
    adkit::Kit* kit = adkit::Kit::getInstance();
    const int saved = myCoin;
    // A known start makes the sum exceed the int range: 100 + 2147483647 cannot be held in an int,
    // so the limit has to be applied without first forming that sum in one.
    myCoin = 100;
    kit->earnCurrency(2147483647);
    TapjoyIntegration::getCurrencyBalance();
    game.frame();
    EXPECT_EQ(myCoin, kCoinLimit) << "100 + INT_MAX held at the limit, not wrapped";
    // Starting from the limit itself, even a small earning must leave the count where it is.
    kit->earnCurrency(5);
    TapjoyIntegration::getCurrencyBalance();
    game.frame();
    EXPECT_EQ(myCoin, kCoinLimit);
    // myCoin is a global and outlives this harness, so the earlier value is put back for whatever
    // runs next.
    myCoin = saved;
}
