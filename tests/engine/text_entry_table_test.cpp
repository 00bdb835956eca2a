// The engine's text-entry box and table view, driven by touches as the dispatcher gives them.
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "engine/touch.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds hand-made touches and typed text to an edit box and a table view, and checks what they
// tell their delegates and data source. The helpers build the touches and call the layer's
// handlers directly, with no dispatcher between. Recorder writes down the edit box's calls in
// order, while Rows serves cells to the table and notes which ones were asked for, made or
// touched.
struct Recorder : eng::EditBoxDelegate {
    std::vector<std::string> calls;
    bool spacesToUnderscores = false;
    void editBoxEditingDidBegin(eng::EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(eng::EditBox* b, const std::string& t) override {
        calls.push_back("changed " + t);
        // Changes the text from inside the notice of a change. The expected calls hold a single
        // "changed", so setText() must not send another.
        if (spacesToUnderscores) {
            std::string s = t;
            for (char& c : s) if (c == ' ') c = '_';
            b->setText(s);
        }
    }
    void editBoxEditingDidEnd(eng::EditBox* b) override { calls.push_back("ended " + b->getText()); }
    void editBoxReturn(eng::EditBox*) override { calls.push_back("return"); }
};

void touch(eng::Layer* l, int phase, float x, float y, int id = 1) {
    // The first position has y flipped against a height of 740, the second is the point as given:
    // y = 120 becomes 620 and 120. The touch lives only for this call, and the id ties one phase
    // to the next.
    eng::Touch t(id, eng::Vec2(x, 740 - y), eng::Vec2(x, y));
    std::vector<eng::Touch*> ts{&t};
    if (phase == 0) l->touchesBegan(ts);
    else if (phase == 1) l->touchesMoved(ts);
    else l->touchesEnded(ts);
}

void tap(eng::Layer* l, float x, float y) {
    touch(l, 0, x, y);
    touch(l, 2, x, y);
}

} // namespace

TEST(TextEntry, ATapOpensTheBoxAndTypedTextReachesTheDelegateInOrder) {
    eng::EditBox* box = eng::EditBox::create(eng::Size(421, 51), "login/textField.png");
    ASSERT_NE(box, nullptr);
    box->retain();
    box->setPosition(100, 100);
    Recorder r;
    box->setDelegate(&r);
    box->setMaxLength(12);
    tap(box, 50, 50);  // outside
    EXPECT_EQ(eng::EditBox::focused(), nullptr);
    EXPECT_FALSE(eng::EditBox::typeIntoFocused("nobody"));
    tap(box, 120, 120);
    EXPECT_EQ(eng::EditBox::focused(), box);
    r.spacesToUnderscores = true;
    EXPECT_TRUE(eng::EditBox::typeIntoFocused("my name is very long"));
    // The limit of 12 cuts the typed text to "my name is v" before the delegate sees it, and the
    // delegate's own replacement is what the end notice carries.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"begin", "changed my name is v", "ended my_name_is_v", "return"}));
    EXPECT_EQ(box->getText(), "my_name_is_v");
    EXPECT_EQ(eng::EditBox::focused(), nullptr);

    // Characters, not bytes, count toward the limit; a password shows bullets.
    box->setMaxLength(3);
    // Each letter takes two bytes in UTF-8, so the three kept are six bytes. The limit holds for
    // text set by code as well as for typed text.
    box->setText("ÅÄÖÜ");
    EXPECT_EQ(box->getText(), "ÅÄÖ");
    box->setInputFlag(eng::EditBox::InputFlag::Password);
    EXPECT_EQ(box->shownText(), "***");

    // A hidden or disabled box takes no tap.
    box->setEnabled(false);
    tap(box, 120, 120);
    EXPECT_EQ(eng::EditBox::focused(), nullptr);
    // Enabled again first, so that being hidden is the only reason left to refuse the tap.
    box->setEnabled(true);
    box->setVisible(false);
    tap(box, 120, 120);
    EXPECT_EQ(eng::EditBox::focused(), nullptr);
    box->release();
    EXPECT_EQ(eng::EditBox::create(eng::Size(10, 10), "no-such-picture.png"), nullptr);
    eng::AutoreleasePool::drain();
}

namespace {

struct Rows : eng::TableViewDataSource, eng::TableViewDelegate {
    unsigned count = 10;
    int made = 0, touched = -1;
    std::vector<unsigned> asked;
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return eng::Size(200, 50); }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return count; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* t, unsigned i) override {
        asked.push_back(i);
        eng::TableViewCell* c = t->dequeueCell();
        // Null means there is no cell to use again. made counts only these new cells, so it shows
        // how well reuse works.
        if (!c) {
            c = eng::TableViewCell::create();
            ++made;
        }
        return c;
    }
    void tableCellTouched(eng::TableView*, eng::TableViewCell* c) override { touched = int(c->getIdx()); }
};

} // namespace

TEST(TableView, ShowsTheCellsInViewReusesThemAndTellsATouchedCell) {
    Rows rows;
    eng::TableView* t = eng::TableView::create(&rows, eng::Size(200, 120));
    t->retain();
    t->setDelegate(&rows);
    t->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    t->setPosition(100, 100);
    t->reloadData();
    // Cells are 50 high and the view 120, so the third, from 100 to 150 down, shows in part and is
    // needed too.
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(t->getContentTotal().height, 500);
    // Top-down: cell 0 is at the top of the view.
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    // Positions count up from the bottom of the view: 120 - 50 = 70.
    EXPECT_EQ(t->cellAtIndex(0)->getPositionY(), 70);

    tap(t, 150, 200);  // 20 below the top: cell 0
    EXPECT_EQ(rows.touched, 0);
    // The top of the view is at y = 220, so this tap is 110 below it, and 110 / 50 falls in cell
    // 2.
    tap(t, 150, 110);  // near the bottom: cell 2
    EXPECT_EQ(rows.touched, 2);

    // Dragging up by 100 twice brings cells 3 and 4, then 5 and 6, in; cells that scrolled
    // out serve again, so no new cell is made; no tap fires.
    rows.touched = -1;
    rows.asked.clear();
    touch(t, 0, 150, 150);
    touch(t, 1, 150, 250);
    touch(t, 1, 150, 350);
    touch(t, 2, 150, 350);
    EXPECT_EQ(rows.touched, -1);
    EXPECT_EQ(t->getScrollOffset(), 200);
    // At offset 100 the view spans 100 to 220 and shows cells 2 to 4; at 200 it spans 200 to 320
    // and shows 4 to 6. Each step frees two cells before it needs two, so three are enough.
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{3, 4, 5, 6}));
    EXPECT_EQ(rows.made, 3);
    ASSERT_NE(t->cellAtIndex(4), nullptr);
    EXPECT_EQ(t->cellAtIndex(4)->getPositionY(), 70);
    // The scroll stops at the end of the content.
    t->setScrollOffset(1e9f);
    // Ten cells of 50 make 500, less the 120 in view.
    EXPECT_EQ(t->getScrollOffset(), 380);

    rows.count = 0;
    t->reloadData();
    EXPECT_TRUE(t->shownCells().empty());
    tap(t, 150, 200);
    // touched is still -1 from the reset before the drag, so this tap found no cell.
    EXPECT_EQ(rows.touched, -1);
    t->release();
    eng::AutoreleasePool::drain();
}
