// The lobby's room table: one cell per listed room with its name, stage, difficulty badge
// and a figure per player; a touch joins the room when it is open and has space.
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "coop/coop_screens.h"
#include "core/media.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "screens/layers.h"
#include "screens/screens.h"

// Fills the lobby table from hw->roomList, with the row index as the index into the list. Children
// are found by tag, so a cell built by newRoomCell can serve any room: roomCellAt takes a used one
// from the table and overwrites its texts, badge and figures. A touch goes back through the index
// to the list and on to joinListedRoom, which checks the room's stage and difficulty again.
enum { kTagName = 10001, kTagStage = 10002, kTagBadge = 10003, kTagFigure = 10004, kFigures = 10 };


static eng::TableViewCell* newRoomCell() {
    eng::TableViewCell* cell = eng::TableViewCell::create();
    cell->setContentSize(eng::Size(400, 65));
    if (eng::LabelBMFont* l = createTextBMP(cell, "name", "miniwaku0.fnt", 100, 700)) {
        l->setScale(0.33f);
        l->setTag(kTagName);
    }
    if (eng::LabelBMFont* l = createTextBMP(cell, "map name", "obelix0.fnt", 510, 700)) {
        l->setScale(0.33f);
        l->setTag(kTagStage);
    }
    if (eng::Sprite* b = loadImg(cell, "btnlobbynormalgame.png", 80, 740, eng::Vec2(0, 0))) {
        b->setScale(1.5f);
        b->setTag(kTagBadge);
    }
    // Figure i gets tag 10004 + i, so tags up to 10013 are taken. They run from right to left,
    // from x 470 down to 236.
    for (int i = 0; i < kFigures; ++i)
        if (eng::Sprite* f = loadImg(cell, "lobbyman.png", 470 - 26 * i, 730, eng::Vec2(0, 0))) f->setTag(kTagFigure + i);
    return cell;
}

static void setCellText(eng::TableViewCell* cell, int tag, const std::string& text) {
    // A child that is missing or of another type is skipped, as newRoomCell may have failed to
    // create it.
    if (auto* l = dynamic_cast<eng::LabelBMFont*>(cell->getChildByTag(tag))) l->setString(text);
}

// The room's stage and difficulty when this game can play them.
static bool playableRoom(const ExitGames::LoadBalancing::Room& room, int& stage, int& diff) {
    stage = readRoomInt(room.getCustomProperties(), "stageID");
    diff = readRoomInt(room.getCustomProperties(), "diff");
    return diff >= 1 && diff <= 3 && isCoopStageID(stage);
}

eng::TableViewCell* roomCellAt(HelloWorld* hw, eng::TableView* table, unsigned idx) {
    table->setVisible(true);
    if (idx >= hw->roomList.size()) return newRoomCell();
    const ExitGames::LoadBalancing::Room& room = hw->roomList[idx];
    eng::TableViewCell* cell = table->dequeueCell();
    if (!room.getIsOpen()) return newRoomCell();
    const ExitGames::Common::Object* raw = room.getCustomProperties().getValue("stageID");
    // The temporaries behind cstr live until this statement ends, so the pointer must not be kept
    // for later use.
    eng::log("stageID %s", raw ? raw->toString().UTF8Representation().cstr() : "");
    if (!cell) cell = newRoomCell();
    setCellText(cell, kTagName, room.getName().UTF8Representation().str());
    int stage = 0, diff = 0;
    if (playableRoom(room, stage, diff)) {
        static const char* badges[4] = {nullptr, "btnlobbynormalgame.png", "btnlobbyhardgame.png",
                                        "btnlobbygamergame.png"};
        // playableRoom has limited diff to 1 to 3, so the null at index 0 is not reached.
        if (auto* b = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kTagBadge))) setTexture(b, badges[diff]);
        const eng::String* name = stageText(mapNameShort, stage);
        setCellText(cell, kTagStage, name ? name->value : "");
    } else {
        setCellText(cell, kTagStage, "unavailable");
    }
    int players = room.getPlayerCount();
    // Each figure is set both ways because a reused cell still shows its last room's count; 2
    // players leave figures 0 and 1 visible.
    for (int k = 0; k < kFigures; ++k)
        if (eng::Node* f = cell->getChildByTag(kTagFigure + k)) f->setVisible(k < players);
    float s = rootScale();
    eng::log("cell scale %f", s);
    cell->setScale(s);
    return cell;
}

// Must keep the base size and scale used for the cells, or rows would overlap or drift apart. A
// scale of 1.5 gives 600 by 97.5.
eng::Size roomCellSize() {
    float s = rootScale();
    return eng::Size(400 * s, 65 * s);
}

void roomCellTouched(HelloWorld* hw, eng::TableViewCell* cell) {
    // The list may be shorter than when the cell was built, so the index is checked again.
    if (!cell || cell->getIdx() >= hw->roomList.size()) return;
    // The join drops the list; the room is copied out of it first.
    ExitGames::LoadBalancing::Room room = hw->roomList[cell->getIdx()];
    if (hw->joinListedRoom(room)) eng::log("join cell %u diff %d", cell->getIdx(), difficulty);
}
