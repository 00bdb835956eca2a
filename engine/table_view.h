// A scrolling table of cells asked of a data source. Only the cells in view are kept; a
// cell that scrolls out waits in a reuse queue for the source to take again.
#pragma once
#include "engine/node.h"
#include "engine/ui_delegates.h"
#include <vector>

namespace eng {

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned i) { idx_ = i; }
    void reset() { idx_ = kInvalid; }
    static constexpr unsigned kInvalid = 0xffffffffu;
    const char* typeName() const override { return "TableViewCell"; }

private:
    unsigned idx_ = kInvalid;
};

class TableView : public Layer {
public:
    enum class Direction { Vertical, Horizontal };
    enum class FillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* s) { source_ = s; }
    TableViewDataSource* getDataSource() const { return source_; }
    void setDelegate(TableViewDelegate* d) { delegate_ = d; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setVerticalFillOrder(FillOrder f) { fill_ = f; }
    const Size& getViewSize() const { return viewSize_; }
    const Size& getContentTotal() const { return content_; }

    // Asks the source again for the count, the sizes and the cells in view.
    void reloadData();
    // A cell waiting for reuse, or null.
    TableViewCell* dequeueCell();
    // The shown cell of an index, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    const std::vector<TableViewCell*>& shownCells() const { return shown_; }

    // How far the content is scrolled: 0 at the start, growing as the player drags on.
    float getScrollOffset() const { return scroll_; }
    void setScrollOffset(float offset);

    void touchesBegan(const std::vector<Touch*>& touches) override;
    void touchesMoved(const std::vector<Touch*>& touches) override;
    void touchesEnded(const std::vector<Touch*>& touches) override;
    void touchesCancelled(const std::vector<Touch*>& touches) override;
    const char* typeName() const override { return "TableView"; }

private:
    TableView() = default;
    float cellStart(unsigned i) const { return starts_[i]; }
    float along(const Size& s) const { return direction_ == Direction::Vertical ? s.height : s.width; }
    // The point in the view's own space, and whether it lies inside the view.
    bool inView(const Touch* t, Vec2& local) const;
    void layout();
    void place(TableViewCell* cell, unsigned idx);
    int indexAt(const Vec2& local) const;

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    FillOrder fill_ = FillOrder::BottomUp;
    Size viewSize_, content_;
    Node* container_ = nullptr;
    std::vector<float> starts_;  // cell i begins this far along the content
    std::vector<Size> sizes_;
    std::vector<TableViewCell*> shown_, reuse_;
    float scroll_ = 0;
    int touchId_ = -1;
    Vec2 touchStart_, touchLast_;
    bool dragged_ = false;
};

} // namespace eng
