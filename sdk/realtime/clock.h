// The steady clock the realtime client, its transport and the relay time their waits by.
#pragma once
#include <chrono>

namespace realtime {

inline long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace realtime
