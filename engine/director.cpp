/*
 * Drives the program frame by frame: mainLoop() makes a pending scene current, steps the game and
 * then empties the autorelease pool.
 */
#include "engine/director.h"
#include "engine/http_client.h"
#include "engine/node.h"
#include "engine/scheduler.h"

namespace eng {

GLView* GLView::sharedOpenGLView() { static GLView v; return &v; }

Director* Director::getInstance() { static Director d; return &d; }

Scheduler* Director::getScheduler() { static Scheduler s; return &s; }

Size Director::getWinSize() const { return view_ ? view_->getFrameSize() : Size(1100, 740); }

void Director::runWithScene(Scene* s) {
    if (!s || running_) return;
    s->retain();
    running_ = s;
    s->onEnter();
}

void Director::replaceScene(Scene* s) {
    if (!s) return;
    if (!running_) { runWithScene(s); return; }
    // The swap waits for the next mainLoop(), so the running scene is not torn down in the middle
    // of its own update.
    assignRetained(next_, s);
}

void Director::mainLoop() {
    if (!animating_) return;
    if (next_) {
        Scene* old = running_;
        // The reference held by next_ passes to running_, so no retain is needed.
        running_ = next_;
        next_ = nullptr;
        if (old) { old->onExit(); }
        if (!running_->isRunning()) running_->onEnter();
        if (old) old->release();
    }
    // A pause holds back HTTP responses and the scheduler, while scene swaps and the pool's
    // draining go on.
    if (!paused_) {
        HttpClient::dispatchResponses();
        getScheduler()->update(float(interval_));
    }
    AutoreleasePool::drain();
    ++frames_;
}

void Director::end() {
    if (running_) { running_->onExit(); safeRelease(running_); }
    safeRelease(next_);
    AutoreleasePool::drain();
}

} // namespace eng
