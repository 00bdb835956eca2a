// Delegate interfaces of the table views and text-entry boxes; the views come later.
#pragma once
#include "engine/types.h"
#include <string>

namespace eng {

class TableView;
class TableViewCell;
class ScrollView;
class EditBox;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// TableView keeps its delegate and source as plain pointers without owning them, so they must
// outlive the table or be cleared from it.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Asked only during reloadData(), so a changed size shows after the next reload.
    virtual Size tableCellSizeForIndex(TableView*, unsigned) { return Size(); }
    // Null leaves the index without a cell; it is asked for again at the next layout while in
    // view.
    virtual TableViewCell* tableCellAtIndex(TableView*, unsigned) { return nullptr; }
    virtual unsigned numberOfCellsInTableView(TableView*) { return 0; }
};

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

} // namespace eng
