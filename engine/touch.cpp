/*
 * Turns the host's touch arrays into Touch objects and hands them to the registered layers in the
 * order they were added. The four handle functions differ only in the phase they pass to
 * dispatch(). The Touch objects live only for that call, so a layer must copy what it wants to
 * keep.
 */
#include "engine/touch.h"
#include "engine/director.h"
#include "engine/node.h"
#include <algorithm>
#include <cmath>

namespace eng {

TouchDispatcher* TouchDispatcher::getInstance() { static TouchDispatcher d; return &d; }

void TouchDispatcher::addDelegate(Layer* l) {
    if (std::find(delegates_.begin(), delegates_.end(), l) == delegates_.end()) delegates_.push_back(l);
}

void TouchDispatcher::removeDelegate(Layer* l) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), l), delegates_.end());
}

void TouchDispatcher::dispatch(Phase ph, int n, const int* ids, const float* xs, const float* ys) {
    if (n <= 0) return;
    float h = Director::getInstance()->getOpenGLView() ? Director::getInstance()->getOpenGLView()->getFrameSize().height : 0;
    std::vector<Touch> store;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
        // In a frame 600 high, a y of 100 from the top becomes 500 in GL space.
        store.emplace_back(ids[i], Vec2(xs[i], ys[i]), Vec2(xs[i], h - ys[i]));
    }
    if (store.empty()) return;
    std::vector<Touch*> touches;
    // Pointers are taken once store is full, since growing it would move the touches.
    for (auto& t : store) touches.push_back(&t);
    // Handlers may add or remove layers, so the loop walks a copy: a layer removed meanwhile is
    // skipped, and one added waits for the next event.
    std::vector<Layer*> targets = delegates_;
    for (Layer* l : targets) {
        if (std::find(delegates_.begin(), delegates_.end(), l) == delegates_.end()) continue;
        // Keeps the layer alive until its handler returns, even if the handler drops it.
        l->retain();
        switch (ph) {
        case Began: l->touchesBegan(touches); break;
        case Moved: l->touchesMoved(touches); break;
        case Ended: l->touchesEnded(touches); break;
        case Cancelled: l->touchesCancelled(touches); break;
        }
        l->release();
    }
}

void TouchDispatcher::handleTouchesBegin(int n, const int* ids, const float* xs, const float* ys) { dispatch(Began, n, ids, xs, ys); }
void TouchDispatcher::handleTouchesMove(int n, const int* ids, const float* xs, const float* ys) { dispatch(Moved, n, ids, xs, ys); }
void TouchDispatcher::handleTouchesEnd(int n, const int* ids, const float* xs, const float* ys) { dispatch(Ended, n, ids, xs, ys); }
void TouchDispatcher::handleTouchesCancel(int n, const int* ids, const float* xs, const float* ys) { dispatch(Cancelled, n, ids, xs, ys); }

} // namespace eng
