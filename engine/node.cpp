/*
 * Keeps the tree of nodes: parents hold references to their children, and children point back
 * without one. Entering and leaving the running scene passes down the tree, resuming or pausing
 * scheduled work and, for layers, adding or removing touch registration. Child order is settled
 * lazily: changes mark the list dirty and the next getChildren() sorts it. Coordinates convert by
 * walking the parent chain.
 */
#include "engine/node.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include <algorithm>

namespace eng {

namespace {
// Shared by all nodes, so among siblings with equal z the one added or reordered last sorts last.
unsigned nextArrival = 0;
}

Node* Node::create() { auto* n = new Node(); n->autorelease(); return n; }

Node::Node() : arrival_(++nextArrival) {}

Node::~Node() {
    // The scheduler must not keep a target that is about to vanish.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // A child retained elsewhere lives on, so its parent pointer must not be left pointing here.
    for (Node* c : children_) { c->parent_ = nullptr; c->release(); }
    children_.clear();
}

void Node::addChild(Node* child, int z, int tag) {
    // A node has at most one parent; adding one that already has a parent does nothing, so remove
    // it first.
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    // -1 means no tag was given, and the child keeps the one it had.
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    dirty_ = true;
    // Under a running parent the child enters at once; otherwise it waits for the parent's
    // onEnter.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child exits while still attached, so its onExit can reach its parent.
    if (child->running_) child->onExit();
    // Without cleanup the schedules remain, paused by onExit, for a node that will be added again.
    if (cleanup) Director::getInstance()->getScheduler()->unscheduleAllForTarget(child);
    children_.erase(it);
    child->parent_ = nullptr;
    // Last, since this may delete the child.
    child->release();
}

void Node::removeFromParent() { if (parent_) parent_->removeChild(this, true); }

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back(), true);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A new arrival number places the child after its siblings of equal z, even if z did not
    // change.
    child->arrival_ = ++nextArrival;
    dirty_ = true;
}

void Node::setZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else z_ = z;
}

// Searches in sorted order, so of several children with the same tag the lowest one is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren()) if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::sortChildren() const {
    if (!dirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    dirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const { sortChildren(); return children_; }

Rect Node::boundingBox() const {
    float w = size_.width * scaleX_, h = size_.height * scaleY_;
    float x = x_ - anchor_.x * w, y = y_ - anchor_.y * h;
    // A negative scale mirrors the node: width 100, scale -1, anchor 0.5 at x = 200 gives x = 250
    // and w = -100, turned into x = 150 and w = 100.
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    return Rect(x, y, w, h);
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    Vec2 q = p;
    for (const Node* n = this; n; n = n->parent_) {
        float ax = n->anchor_.x * n->size_.width, ay = n->anchor_.y * n->size_.height;
        // With anchor 0, scale 2 and position 10, a local 5 becomes 20 in the parent; the loop
        // repeats this up to the root.
        q = Vec2((q.x - ax) * n->scaleX_ + n->x_, (q.y - ay) * n->scaleY_ + n->y_);
    }
    return q;
}

Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    Vec2 q = p;
    // Undoes convertToWorldSpace, so it must run from the root down: with scale 2 and position 10,
    // 20 turns back into 5.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        float ax = n->anchor_.x * n->size_.width, ay = n->anchor_.y * n->size_.height;
        // A zero scale cannot be inverted; using 1 avoids the division by zero.
        float sx = n->scaleX_ == 0 ? 1 : n->scaleX_, sy = n->scaleY_ == 0 ? 1 : n->scaleY_;
        q = Vec2((q.x - n->x_) / sx + ax, (q.y - n->y_) / sy + ay);
    }
    return q;
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_) if (!n->visible_) return false;
    return true;
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers is entered by
    // addChild.
    running_ = true;
    Director::getInstance()->getScheduler()->resumeTarget(this);
    // A copy, because a child's onEnter may add siblings and so change the list; the running_ test
    // skips those already entered.
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) if (!c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    Director::getInstance()->getScheduler()->pauseTarget(this);
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) if (c->running_) c->onExit();
}

void Node::scheduleUpdate() {
    // The last argument is true while the node is outside the running scene; onEnter later calls
    // resumeTarget.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat, float delay) {
    Director::getInstance()->getScheduler()->schedule(key, this, std::move(fn), interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

Scene* Scene::create() { auto* s = new Scene(); s->autorelease(); return s; }
Scene::Scene() {
    Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
}

Layer* Layer::create() { auto* l = new Layer(); l->autorelease(); return l; }
Layer::Layer() { setContentSize(Director::getInstance()->getWinSize()); }
// Covers a layer deleted without onExit, which would otherwise stay in the dispatcher.
Layer::~Layer() { if (registered_) TouchDispatcher::getInstance()->removeDelegate(this); }

void Layer::setTouchEnabled(bool on) { touchEnabled_ = on; updateRegistration(); }
// The base call goes first because updateRegistration looks at the running state it changes; child
// layers thus register before their parent.
void Layer::onEnter() { Node::onEnter(); updateRegistration(); }
void Layer::onExit() { Node::onExit(); updateRegistration(); }

void Layer::updateRegistration() {
    bool want = touchEnabled_ && isRunning();
    // Acts only on a change, so repeated calls do not add or remove the layer twice.
    if (want == registered_) return;
    registered_ = want;
    if (want) TouchDispatcher::getInstance()->addDelegate(this);
    else TouchDispatcher::getInstance()->removeDelegate(this);
}

LayerColor* LayerColor::create(const Color4B& c) {
    auto* l = new LayerColor();
    // Not yet in the autorelease pool, so a failed layer is deleted directly.
    if (!l->initWithColor(c)) { delete l; return nullptr; }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& c, float w, float h) {
    auto* l = new LayerColor();
    if (!l->initWithColor(c, w, h)) { delete l; return nullptr; }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& c) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(c, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& c, float w, float h) {
    // Alpha is kept apart from the colour: (255, 0, 0, 128) becomes red with opacity 128.
    setColor(Color3B(c.r, c.g, c.b));
    setOpacity(c.a);
    setContentSize(Size(w, h));
    return true;
}

} // namespace eng
