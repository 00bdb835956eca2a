/*
 * Lays out a run of cells along one axis and turns touches into scrolling or cell taps.
 * reloadData() takes the count and sizes from the source and builds running start offsets;
 * setScrollOffset() clamps the offset and calls layout(), which moves cells between shown_ and
 * reuse_ and asks the source for those newly in view. The touch handlers follow one finger: a drag
 * goes back through setScrollOffset(), a tap through indexAt() and cellAtIndex() to the delegate.
 * Offsets count from the content's start whatever the fill order; place() and indexAt() convert
 * between them and positions.
 */
#include "engine/table_view.h"
#include "engine/touch.h"
#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A finger that moves less than this is a tap on a cell, not a drag.
constexpr float kTapSlop = 10;
} // namespace

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    c->autorelease();
    return c;
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto* t = new TableView();
    t->source_ = source;
    t->viewSize_ = viewSize;
    t->setContentSize(viewSize);
    t->container_ = Node::create();
    t->addChild(t->container_);
    t->setTouchEnabled(true);
    t->autorelease();
    return t;
}

// The queue owns one reference to each waiting cell, taken by the retain() in reloadData() or
// layout().
TableView::~TableView() {
    for (TableViewCell* c : reuse_) c->release();
}

void TableView::reloadData() {
    for (TableViewCell* c : shown_) {
        // Retained first, since leaving the parent could drop the last reference.
        c->retain();
        c->removeFromParent();
        c->reset();
        reuse_.push_back(c);
    }
    shown_.clear();
    unsigned n = source_ ? source_->numberOfCellsInTableView(this) : 0;
    starts_.assign(n, 0);
    sizes_.assign(n, Size());
    float total = 0;
    for (unsigned i = 0; i < n; ++i) {
        sizes_[i] = source_->tableCellSizeForIndex(this, i);
        starts_[i] = total;
        // Sizes 40, 60 and 50 give starts 0, 40 and 100 and a total of 150. A negative extent
        // counts as zero, so starts never decrease.
        total += std::max(0.0f, along(sizes_[i]));
    }
    content_ = direction_ == Direction::Vertical ? Size(viewSize_.width, total) : Size(total, viewSize_.height);
    // Applies the old offset again, so it is clamped to the new total, and fills the view.
    setScrollOffset(scroll_);
}

TableViewCell* TableView::dequeueCell() {
    if (reuse_.empty()) return nullptr;
    TableViewCell* c = reuse_.front();
    reuse_.erase(reuse_.begin());
    // The queue's reference goes to the autorelease pool, so the caller must add or retain the
    // cell before the pool drains.
    c->autorelease();
    return c;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* c : shown_)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

void TableView::setScrollOffset(float offset) {
    // Content of 500 in a view of 200 scrolls up to 300; content shorter than the view stays at 0.
    float limit = std::max(0.0f, along(content_) - along(viewSize_));
    // std::clamp would let a NaN through, so offsets that are not finite go to the start.
    scroll_ = std::isfinite(offset) ? std::clamp(offset, 0.0f, limit) : 0.0f;
    layout();
}

// Cell i's lower-left corner in the view's space, with the scroll applied.
void TableView::place(TableViewCell* cell, unsigned idx) {
    float a = starts_[idx] - scroll_;
    if (direction_ == Direction::Horizontal) {
        cell->setPosition(a, 0);
    } else if (fill_ == FillOrder::TopDown) {
        // In a view 200 high at scroll 0, a cell starting at 40 with height 60 gets y 100, which
        // puts its top edge 40 below the view's top.
        cell->setPosition(0, viewSize_.height - a - sizes_[idx].height);
    } else {
        cell->setPosition(0, a);
    }
}

void TableView::layout() {
    float lo = scroll_, hi = scroll_ + along(viewSize_);
    auto visible = [&](unsigned i) { return starts_[i] < hi && starts_[i] + along(sizes_[i]) > lo; };
    // k moves on only past a kept cell, because erasing shifts the next one into the same slot.
    for (size_t k = 0; k < shown_.size();) {
        TableViewCell* c = shown_[k];
        if (c->getIdx() < starts_.size() && visible(c->getIdx())) { ++k; continue; }
        c->retain();
        c->removeFromParent();
        c->reset();
        reuse_.push_back(c);
        shown_.erase(shown_.begin() + long(k));
    }
    // Runs after outgoing cells have joined the queue, so the source can reuse them in this same
    // pass.
    for (unsigned i = 0; i < starts_.size(); ++i) {
        if (!visible(i)) continue;
        TableViewCell* c = cellAtIndex(i);
        if (!c) {
            c = source_ ? source_->tableCellAtIndex(this, i) : nullptr;
            if (!c) continue;
            c->setIdx(i);
            // A cell the source did not take from the queue may still wait there.
            auto q = std::find(reuse_.begin(), reuse_.end(), c);
            if (q != reuse_.end()) { reuse_.erase(q); c->autorelease(); }
            if (c->getParent() != container_) {
                c->removeFromParent();
                container_->addChild(c);
            }
            shown_.push_back(c);
        }
        // Cells that stayed are placed again too, as their position depends on scroll_.
        place(c, i);
    }
}

bool TableView::inView(const Touch* t, Vec2& local) const {
    local = convertToNodeSpace(t->getLocation());
    return local.x >= 0 && local.y >= 0 && local.x <= viewSize_.width && local.y <= viewSize_.height;
}

// Reverses place(): 130 up a top-down view 200 high at scroll 0 gives 70 along the content. A
// shared edge belongs to the later cell, and a point past the last cell gives -1.
int TableView::indexAt(const Vec2& local) const {
    float a;
    if (direction_ == Direction::Horizontal) a = local.x + scroll_;
    else if (fill_ == FillOrder::TopDown) a = viewSize_.height - local.y + scroll_;
    else a = local.y + scroll_;
    for (unsigned i = 0; i < starts_.size(); ++i)
        if (a >= starts_[i] && a < starts_[i] + along(sizes_[i])) return int(i);
    return -1;
}

void TableView::touchesBegan(const std::vector<Touch*>& touches) {
    if (touchId_ >= 0 || !isShown()) return;
    for (const Touch* t : touches) {
        Vec2 local;
        if (!inView(t, local)) continue;
        touchId_ = t->getID();
        touchStart_ = touchLast_ = t->getLocation();
        dragged_ = false;
        return;
    }
}

void TableView::touchesMoved(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches) {
        if (t->getID() != touchId_) continue;
        Vec2 p = t->getLocation();
        // Measured from where the touch began, on either axis. The flag stays set, so moving back
        // to the start does not make it a tap again.
        if (std::fabs(p.x - touchStart_.x) > kTapSlop || std::fabs(p.y - touchStart_.y) > kTapSlop) dragged_ = true;
        if (dragged_) {
            float d = direction_ == Direction::Horizontal ? touchLast_.x - p.x : p.y - touchLast_.y;
            // Dragging up shows the cells further down a top-down table.
            if (direction_ == Direction::Vertical && fill_ == FillOrder::BottomUp) d = -d;
            // Turns the finger's distance into the table's own units: at scale 2, a drag of 30
            // scrolls 15. A zero scale counts as 1 to avoid dividing by zero.
            float s = std::fabs(getScaleY()) > 0 ? std::fabs(getScaleY()) : 1.0f;
            setScrollOffset(scroll_ + d / s);
        }
        touchLast_ = p;
    }
}

void TableView::touchesEnded(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches) {
        if (t->getID() != touchId_) continue;
        // Cleared before the delegate is called, so the table can take a new touch whatever the
        // delegate does.
        touchId_ = -1;
        Vec2 local;
        if (dragged_ || !inView(t, local) || !isShown()) continue;
        int i = indexAt(local);
        TableViewCell* cell = i >= 0 ? cellAtIndex(unsigned(i)) : nullptr;
        // The delegate may take the table away: nothing here runs after it.
        if (cell && delegate_) {
            delegate_->tableCellTouched(this, cell);
            return;
        }
    }
}

void TableView::touchesCancelled(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches)
        if (t->getID() == touchId_) touchId_ = -1;
}

} // namespace eng
