/*
 * Builds the friend-invite panel, rolls its daily counter over, and answers the table callbacks
 * for both the friend table and the lobby's room table. initInvite loads the pictures, has
 * HelloWorld create the table, then resets the selection and the friend list before filling the
 * table again. The callbacks tell the two tables apart by comparing the pointer with friendTable,
 * and pass the lobby's work to the room functions.
 */
#include "online/invites.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/login_widgets.h"
#include <climits>
#include <ctime>

int newTime = 0;
std::vector<std::string> fbUserIds;
std::vector<int> selectIndex;
static eng::Sprite* btnCloseInvite;
static eng::Sprite* btnSelectAll;
static eng::Sprite* btnSendInvite;
static eng::Sprite* tickSelectAll;
static eng::LabelBMFont* inviteidCounttxt;

// Integer division drops the time of day: 1000000000 seconds gives day 11574. The number changes
// at midnight UTC, not at the player's local midnight.
int getNowTime() { return int(std::time(nullptr) / 86400); }

void doInvite() {}

void initInvite() {
    const eng::Vec2 topLeft(0, 1);
    if (eng::Sprite* bg = loadLoginImg(layerInvite, "invite/invitebg.png", 200, 620, topLeft)) bg->setScale(2);
    if (eng::Sprite* title = loadLoginImg(layerInvite, "invite/invitetitle.png", 380, 690, topLeft)) title->setScale(1.33f);
    btnCloseInvite = loadLoginImg(layerInvite, "invite/btnclose.png", 880, 640, topLeft);
    btnSelectAll = loadLoginImg(layerInvite, "invite/uislot1.png", 295, 140, topLeft);
    btnSendInvite = loadLoginImg(layerInvite, "invite/btnsend.png", 625, 140, topLeft);
    tickSelectAll = loadLoginImg(layerInvite, "invite/btntick.png", 285, 150, topLeft);
    if (tickSelectAll) tickSelectAll->setVisible(false);
    createLoginTextBMP(layerInvite, "Select All", "obelix0.fnt", 385, 120);
    // The count label is created once and kept in the static pointer for later calls.
    if (!inviteidCounttxt) inviteidCounttxt = createLoginTextBMP(layerInvite, "", "obelix0.fnt", 540, 120);
    if (HelloWorld* hw = HelloWorld::getInstance()) hw->setupInviteTableView();
    newTime = getNowTime();
    selectIndex.clear();
    // Any difference in the day number, forwards or backwards, starts a new invite day. inviteTime
    // is updated before saveRecord, so the saved record carries the new day and the reset does not
    // repeat on the next call.
    if (newTime != inviteTime) {
        isInviteEachDay = false;
        inviteCount = 0;
        inviteTime = newTime;
        saveRecord();
    }
    fbUserIds.clear();
    if (HelloWorld* hw = HelloWorld::getInstance())
        if (hw->friendTable) hw->friendTable->reloadData();
}

void HelloWorld::setupInviteTableView() {
    eng::TableView* t = eng::TableView::create(this, eng::Size(656, 370));
    t->setDirection(eng::TableView::Direction::Vertical);
    t->setPosition(230, 160);
    t->setDelegate(this);
    t->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    t->reloadData();
    if (layerInvite) layerInvite->addChild(t, INT_MAX - 2);
    // From here on the callbacks recognise this table as the friend table.
    friendTable = t;
}

// The room table's cells and touches (coop/room_list.cpp).
eng::TableViewCell* roomCellAt(HelloWorld* hw, eng::TableView* table, unsigned idx);
eng::Size roomCellSize();
void roomCellTouched(HelloWorld* hw, eng::TableViewCell* cell);

// The friend table: two friends a row, no contents; every other table is the lobby's.
eng::Size HelloWorld::tableCellSizeForIndex(eng::TableView* table, unsigned) {
    if (table && table == friendTable) return eng::Size(656, 90);
    return roomCellSize();
}

unsigned HelloWorld::numberOfCellsInTableView(eng::TableView* table) {
    // Rounds up so that an odd friend still gets a row: 3 friends give (3 + 1) / 2 = 2 rows.
    if (table && table == friendTable) return unsigned((fbUserIds.size() + 1) / 2);
    return unsigned(roomList.size());
}

eng::TableViewCell* HelloWorld::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    if (!table || table == friendTable) return nullptr;
    return roomCellAt(this, table, idx);
}

void HelloWorld::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (!table || table == friendTable) return;
    roomCellTouched(this, cell);
}
