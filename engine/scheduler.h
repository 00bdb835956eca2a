// Per-node update with the elapsed seconds, and timers with interval and repeat.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void schedule(const std::string& key, Node* target, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isUpdateScheduled(Node* target) const;
    // Any update or timer of the target, paused or not.
    bool hasAnyFor(Node* target) const;
    // A callback run once on the next update, not tied to a node (HTTP replies and the like).
    void performOnNextUpdate(std::function<void()> fn);

    void update(float dt);

private:
    struct UpdateEntry { Node* target; bool paused; bool dead; };
    struct Timer {
        std::string key; Node* target; std::function<void(float)> fn;
        float interval, elapsed, delay; unsigned repeat, runs; bool paused, dead, delayDone;
    };
    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> pending_;
    int walking_ = 0;
    void compact();
};

} // namespace eng
