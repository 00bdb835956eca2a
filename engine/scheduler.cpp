/*
 * Drives per-frame updates, timers and one-shot callbacks from a single update call, in that
 * order. Callbacks may add or remove entries while the lists are being walked, so removal marks an
 * entry dead and compact erases it later. Targets are plain pointers that are not retained, so a
 * node must be unscheduled before it goes away.
 */
#include "engine/scheduler.h"
#include "engine/node.h"
#include <algorithm>

namespace eng {

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& u : updates_) if (u.target == target && !u.dead) return;
    updates_.push_back(UpdateEntry{target, paused, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_) if (u.target == target) u.dead = true;
    compact();
}

bool Scheduler::isUpdateScheduled(Node* target) const {
    for (auto& u : updates_) if (u.target == target && !u.dead) return true;
    return false;
}

void Scheduler::schedule(const std::string& key, Node* target, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    // A live timer with the same key and target takes the new callback and interval but keeps its
    // elapsed time, run count, repeat, delay and paused state.
    for (auto& t : timers_)
        if (t.target == target && t.key == key && !t.dead) { t.fn = std::move(fn); t.interval = interval; return; }
    timers_.push_back(Timer{key, target, std::move(fn), interval, 0, delay, repeat, 0, paused, false, delay <= 0});
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (auto& t : timers_) if (t.target == target && t.key == key) t.dead = true;
    compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& u : updates_) if (u.target == target) u.dead = true;
    for (auto& t : timers_) if (t.target == target) t.dead = true;
    compact();
}

bool Scheduler::hasAnyFor(Node* target) const {
    for (const auto& u : updates_) if (u.target == target && !u.dead) return true;
    for (const auto& t : timers_) if (t.target == target && !t.dead) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& u : updates_) if (u.target == target) u.paused = true;
    for (auto& t : timers_) if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& u : updates_) if (u.target == target) u.paused = false;
    for (auto& t : timers_) if (t.target == target) t.paused = false;
}

void Scheduler::performOnNextUpdate(std::function<void()> fn) { pending_.push_back(std::move(fn)); }

void Scheduler::compact() {
    // Erasing during a walk would shift entries under the loop index.
    if (walking_) return;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.dead; }), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
}

void Scheduler::update(float dt) {
    ++walking_;
    for (size_t i = 0; i < updates_.size(); ++i) {
        // Copied, because the callback may schedule another node and reallocate the vector.
        UpdateEntry u = updates_[i];
        if (u.dead || u.paused) continue;
        u.target->update(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused) continue;
        t.elapsed += dt;
        // The delay replaces the first interval: with delay 2 and interval 1, the first run comes
        // after 2 seconds.
        if (!t.delayDone) {
            if (t.elapsed < t.delay) continue;
            t.delayDone = true;
            t.elapsed = 0;
        } else if (t.elapsed < t.interval) {
            continue;
        } else {
            t.elapsed = 0;
        }
        // The callback may grow timers_ and leave t dangling, so fn is copied and t is not used
        // after the call.
        std::function<void(float)> fn = t.fn;
        // Repeat counts the runs after the first: repeat 2 gives three runs, the last when runs is
        // already 2.
        bool last = t.repeat != Node::kRepeatForever && t.runs >= t.repeat;
        ++t.runs;
        if (last) t.dead = true;
        fn(dt);
    }
    --walking_;
    compact();
    // Swapped out first, so a callback queued by one of these waits for the next update.
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& fn : now) fn();
}

} // namespace eng
