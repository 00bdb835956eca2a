// The ad-kit integration: connect, the two placements, the listeners, and earned
// currency turned into coins or a continue.
#pragma once

namespace tapjoy { class TJPlacement; }

class TapjoyIntegration {
public:
    static void init();
    static void getCurrencyBalance();
    static void startSession();
    static void endSession();
};

// The rewarded video of the continue screen and the offerwall of the shop; set by init.
extern tapjoy::TJPlacement* continuePlacement;
extern tapjoy::TJPlacement* shopPlacement;
// What earned currency gives: true coins, false one continue. Set by the button that
// showed the content.
extern bool isOfferwallReward;
