/*
 * Builds the pictures, labels and name box of the co-op screens and stores them in global handles
 * for other code to drive. buildLobby is the entry point and runs one helper per screen, each
 * filling its own layer. The layers come from buildLayerTree, which therefore has to run before
 * it. The helpers pass nothing to one another; they share just the two anchor constants.
 */
#include "screens/lobby_widgets.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <climits>

eng::LabelBMFont* txtUser[4];
eng::LabelBMFont* txtRoomID;
eng::Sprite* btnQuitRoom;
eng::Sprite* btnTitle;
eng::Sprite* imgKeyboardBG;
eng::EditBox* editName;
eng::LabelBMFont* txtInputName;
eng::Sprite* btnQuitLobby;
eng::Sprite* btnNewGame;
eng::Sprite* imgCharLobby;
eng::Sprite* btnLobbyName;
eng::LabelBMFont* txtNameLobby;
eng::Sprite* btnDiffLobby[4];
eng::Sprite* btnSvr[4];
eng::Sprite* btnBackMapSelect;
eng::Sprite* btnMapSelect[kCoopStageSlots];
eng::LabelBMFont* txtMapSelect[kCoopStageSlots];

static const eng::Vec2 kTopLeft(0, 1), kCentre(0.5f, 0.5f);

static void buildGameNew() {
    setZ(placeImg(layerGameNew, "Tetris/bg.png", 0, 0, kTopLeft), 0);
    // Four rows 25 apart, at y 100, 125, 150 and 175.
    for (int i = 0; i < 4; ++i)
        txtUser[i] = placeText(layerGameNew, "empty", "Tetris/miniwaku0.fnt", 10, 100 + 25 * i, kTopLeft, 0.3f);
    txtRoomID = placeText(layerGameNew, "entering room", "Tetris/miniwaku0.fnt", 550, 600, eng::Vec2(0.5f, 0), 0.3f);
}

static void buildKeyboard() {
    imgKeyboardBG = placeImg(layerKeyboard, "maskblack.png", 0, 0, kTopLeft, 5);
    if (imgKeyboardBG) imgKeyboardBG->setOpacity(200);
    editName = eng::EditBox::create(eng::Size(806, 126), "namebg.png");
    // Creation can fail; the box is then skipped and the rest of the keyboard is still built.
    if (editName) {
        // A narrow screen takes the big print; a wider one keeps the engine's size.
        if (double(screenRatio) < 1.4) editName->setFontSize(100);
        editName->setPosition(150, 560);
        editName->setAnchorPoint(kTopLeft);
        editName->setFontColor(eng::Color3B(255, 255, 255));
        editName->setMaxLength(kOnlineNameMax);
        editName->setReturnType(eng::EditBox::ReturnType::Done);
        editName->setDelegate(HelloWorld::getInstance());
        // The highest possible z keeps the box over the dark veil and the labels of this layer.
        if (layerKeyboard) layerKeyboard->addChild(editName, INT_MAX);
    }
    placeText(layerKeyboard, "enter your name", "miniwaku0.fnt", 550, 122, eng::Vec2(0.5f, 1), 0.4f);
    txtInputName = placeText(layerKeyboard, "my_name", "miniwaku0.fnt", 200, 200, kTopLeft, 0.7f);
    setShown(txtInputName, false);
}

static void buildLobbyScreen() {
    placeImg(layerLobby, "uilobbybg.png", 0, 0, kTopLeft, 2);
    btnQuitLobby = placeImg(layerLobby, "btnback.png", 10, 45, kTopLeft);
    btnNewGame = placeImg(layerLobby, "btnlobbynewgame.png", 815, 500, kTopLeft);
    imgCharLobby = placeImg(layerLobby, "uilobbychar3.png", 875, 60, kTopLeft, 1.5f);
    btnLobbyName = placeImg(layerLobby, "btnlobbyname.png", 840, 180, kTopLeft);
    txtNameLobby = placeText(layerLobby, "no name yet", "Tetris/miniwaku0.fnt", 940, 220, kCentre, 0.3f);
    setZ(txtNameLobby, 50);
    // The index does not follow the position: x runs 945, 780, 920, 1060 on one row, so match a
    // button by its index and not by its place from the left.
    static const struct { const char* img; float x; } diffs[4] = {
        {"btndifficulty.png", 945}, {"btnnormal.png", 780}, {"btnhard.png", 920}, {"btngamer.png", 1060}};
    for (int i = 0; i < 4; ++i) btnDiffLobby[i] = placeImg(layerLobby, diffs[i].img, diffs[i].x, 670, kCentre);
    // A diamond around (940, 368); button i is region i + 1.
    static const float svr[4][2] = {{940, 318}, {870, 368}, {1010, 368}, {940, 418}};
    // For example i = 1 loads btnsvr1.png at (870, 368) and stands for region 2.
    for (int i = 0; i < 4; ++i)
        btnSvr[i] = placeImg(layerLobby, formatText("btnsvr%d.png", i), svr[i][0], svr[i][1], kCentre);
}

static void buildMapSelect() {
    placeImg(layerMapSelect, "uistageselectbg.png", 0, 0, kTopLeft, 2);
    btnBackMapSelect = placeImg(layerMapSelect, "btnback.png", 10, 45, kTopLeft);
    // The boss pictures do not follow the stage order.
    static const struct { int stage; const char* img; float x; } bosses[4] = {
        {16, "btnstageboss2.png", 360}, {17, "btnstageboss1.png", 180},
        {18, "btnstageboss3.png", 580}, {19, "btnstageboss4.png", 760}};
    // Stored by stage id, as the header demands, so these fill slots 16 to 19 and stay clear of
    // the loop below, which ends at 14.
    for (const auto& b : bosses) btnMapSelect[b.stage] = placeImg(layerMapSelect, b.img, b.x, 560, kTopLeft);
    // Twelve slots in two columns of six; stages 4 and 6 have none.
    int stage = 0;
    // n counts places on the page and stage counts ids. n = 1 to 3 give stages 1 to 3, n = 4 gives
    // 5, n = 5 gives 7, and from there stage is n + 2, up to 14. One extra step is enough because
    // the skipped ids are not neighbours.
    for (int n = 1; n <= 12; ++n) {
        ++stage;
        if (stage == 4 || stage == 6) ++stage;
        eng::log("stageID %d", stage);
        const eng::String* name = stageText(mapNameShort, stage);
        // A stage without a name leaves both its handles null and its place empty; later stages
        // keep their positions, since n and stage have already moved on.
        if (!name) continue;
        // Fills the left column first. n = 8 is stage 10: col 1, row 1, picture btnstage8.png at
        // (580, 135) and label at (610, 145). The picture's number is n, not the stage id.
        int col = (n - 1) / 6, row = (n - 1) % 6;
        btnMapSelect[stage] = placeImg(layerMapSelect, formatText("btnstage%d.png", n), 160 + 420 * col, 50 + 85 * row,
                                       kTopLeft);
        txtMapSelect[stage] = createTextBMP(layerMapSelect, name->value, "obelix0.fnt", 190 + 420 * col, 60 + 85 * row);
        if (txtMapSelect[stage]) txtMapSelect[stage]->setScale(0.4f);
    }
}

void buildLobby() {
    buildGameNew();
    btnTitle = placeImg(layerTitleNew, "Lobby/bg.png", 0, 0, kTopLeft);
    buildKeyboard();
    buildLobbyScreen();
    buildMapSelect();
    // Added after buildGameNew has put the background on the same layer.
    btnQuitRoom = placeImg(layerGameNew, "Tetris/quit.png", 10, 600, kTopLeft);
}
