// The ad-kit integration: connect, placements, currency.
#pragma once

class TapjoyIntegration {
public:
    static void init();
    static void getCurrencyBalance();
    static void startSession();
    static void endSession();
};
