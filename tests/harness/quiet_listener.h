// A realtime client's listener that takes every callback and does nothing: a test's own
// client overrides the few it watches.
#pragma once
#include "sdk/realtime/realtime.h"

// Gives every callback it overrides an empty body, so a derived listener states just the events
// its test checks. The aliases are inherited too, which keeps those overrides short. Each
// signature is marked override, so one that stops matching the library's listener fails to
// compile.
struct QuietListener : ExitGames::LoadBalancing::Listener {
    using JString = ExitGames::Common::JString;
    using Hashtable = ExitGames::Common::Hashtable;
    using Object = ExitGames::Common::Object;
    // Errors and warnings are swallowed here as well: a test that waits for a connection sees no
    // reason for a failure unless it overrides these.
    void debugReturn(int, const JString&) override {}
    void connectionErrorReturn(int) override {}
    void clientErrorReturn(int) override {}
    void warningReturn(int) override {}
    void serverErrorReturn(int) override {}
    void joinRoomEventAction(int, const ExitGames::Common::JVector<int>&, const ExitGames::LoadBalancing::Player&) override {}
    void leaveRoomEventAction(int) override {}
    void customEventAction(int, ExitGames::Common::nByte, const Object&) override {}
    void connectReturn(int, const JString&) override {}
    void disconnectReturn() override {}
    void createRoomReturn(int, const Hashtable&, const Hashtable&, int, const JString&) override {}
    void joinRoomReturn(int, const Hashtable&, const Hashtable&, int, const JString&) override {}
    void joinRandomRoomReturn(int, const Hashtable&, const Hashtable&, int, const JString&) override {}
    void leaveRoomReturn(int, const JString&) override {}
};
