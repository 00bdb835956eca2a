// Hero select: highlight, buy and start a hero. Starting patches the stored record's
// hero members directly and moves on to the lobby, the world map or the intro.
#include "screens/screens.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "progress/record_json.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include <cstdio>

// Runs the hero-select screen one step at a time. doSelect first loads the stored hero on the
// opening step, then shows Buy or Start by ownership of the highlighted entry. An open message box
// or help picture holds back the input behind it. Only after those do buying, starting and the
// entry buttons get their turn. selectCharID is the highlighted entry, 1 to 8, while myCharID is
// the hero played, so entryHero stands between the two wherever entry 8 may occur.
int selectCharID = 1;
int mySkinID;
eng::Sprite* btnBackSelect;
eng::Sprite* btnHelpSelect;
eng::Sprite* btnBuySelect;
eng::Sprite* btnStartSelect;
eng::Sprite* imgCharSelect;
eng::Sprite* imgCoinSelect;
eng::LabelBMFont* txtCoinSelect;
eng::LabelBMFont* txtCostSelect;
eng::Sprite* imgHelpChar;
eng::Sprite* btnCharSelect[9];

static const int kSkinEntry = 8;

namespace {
struct EntryPlace { float x, y; };
// Indexed by entry, so slot 0 is filler. Entry 8 has no place here: buildSelect puts it beside the
// others by hand.
const EntryPlace kEntryPlace[8] = {
    {0, 0}, {150, 136}, {300, 196}, {150, 296}, {300, 376}, {150, 456}, {300, 536}, {150, 616},
};

// Each text is used as a snprintf format with one int, so it must hold exactly one %d. Entries 1
// and 2 are null because ownFirstHeroes gives them away.
const char* const kBuyQuestion[8] = {
    nullptr, nullptr, nullptr,
    "buy toby for\n%d gold?", "buy scarlett for\n%d gold?", "buy clementine for\n%d gold?",
    "buy raven for\n%d gold?", "buy nameless for\n%d gold?",
};

std::string numberText(int n) {
    char t[24];
    snprintf(t, sizeof t, "%d", n);
    return t;
}

int entryCost(int entry) { return entry >= 1 && entry <= 8 ? charCost[entry] : 0; }
bool entryOwned(int entry) { return entry >= 1 && entry <= 8 && hasChar[entry]; }
// The hero an entry plays: the skin entry is hero 1.
int entryHero(int entry) { return entry == kSkinEntry ? 1 : entry; }

// Changes only the passed record and hasChar; the caller must write the record back for it to
// last.
void ownFirstHeroes(Json::Value& rec) {
    rec["hasChar1"] = true;
    rec["hasChar2"] = true;
    hasChar[1] = hasChar[2] = true;
}

// The stored record as a JSON object; false (with the assertion logged) when it does
// not read as one. Such a record is left for the loader's own fall-back.
bool readStoredRecord(Json::Value& rec) {
    std::string text = UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey());
    bool ok = parseRecord(text, rec) && rec.isObject();
    if (!ok) eng::logAssert("err", __FILE__, "doSelect", __LINE__);
    return ok;
}

// Must use the same name and storageKey() as readStoredRecord, or the next read will not find this
// record.
void writeStoredRecord(const Json::Value& rec) {
    UserEncryptionUtil::setStringForKey(eng::UserDefault::getInstance(), "sharedObject", rec.toStyledString(), storageKey());
}

void enterSelect() {
    if (myCharID < 1) selectCharID = myCharID = 1;
    hasChar[1] = hasChar[2] = hasChar[kSkinEntry] = true;
    // curHeroID yields 1 to 7, so a visit opens on a hero and never on the skin entry.
    selectCharID = curHeroID();
    setShown(imgHelpChar, false);
    Json::Value rec;
    // Without a readable record the heroes set up above stand, and nothing is written over the
    // stored text.
    if (!readStoredRecord(rec)) return;
    ownFirstHeroes(rec);
    myCharID = readInt(rec, "myCharID");
    if (myCharID < 1 || myCharID > kHeroCount) myCharID = selectCharID = 1;
    writeStoredRecord(rec);
}

void buyHighlighted() {
    int entry = selectCharID;
    eng::log("buy char %d", entry);
    showMsgBox("character aquired");
    // No second check of the price is needed: askToBuy compared it with myCoin, and the highlight
    // cannot move while the box is open, since doSelect returns before the entry loop.
    myCoin -= entryCost(entry);
    playSound("interfacecoins.mp3");
    if (entry >= 1 && entry <= 8) hasChar[entry] = true;
    myCharID = entryHero(entry);
    // Comes last, after coins, ownership and hero have all changed.
    saveRecord();
}

void startHighlighted() {
    playSound("btnstart.mp3");
    // The highlighted entry is the one played, whatever the stored hero was.
    myCharID = entryHero(selectCharID >= 1 && selectCharID <= 8 ? selectCharID : 1);
    // Must be read before selectCharID is reset below. Entry 8 gives hero 1 with skin 1; entry 3
    // gives hero 3 with skin 0.
    mySkinID = selectCharID == kSkinEntry ? 1 : 0;
    Json::Value rec;
    bool stored = readStoredRecord(rec);
    // An empty object lets the assignments below work even when the read failed; it is then
    // dropped, as only a record that was read is written back.
    if (!stored) rec = Json::Value(Json::objectValue);
    ownFirstHeroes(rec);
    if (myCharID == 0) myCharID = 1;
    int hero = curHeroID();
    // equipList holds a run of kSlotCount slots per hero; a zero in the weapon slot means this
    // hero has no weapon yet.
    if (!equipList[hero * kSlotCount + SLOT_WEAPON]) giveStarterItems(hero);
    selectCharID = myCharID;
    setShown(imgHelpChar, false);
    rec["myCharID"] = myCharID;
    if (stored) writeStoredRecord(rec);
    updateStats();
    if (isMultiPlayer) {
        // Co-op goes to the lobby whatever the progress. Alone, a hero who has cleared stage 1 on
        // this difficulty gets the world map, and one who has not gets the intro with stage 1 set
        // to follow.
        setState(SCREEN_LOBBY, layerLobby);
    } else if (isStageCleared(1)) {
        setState(SCREEN_WORLDMAP, layerWorldMap);
    } else {
        currentStageID = 1;
        setState(SCREEN_CUTSCENE1, layerCutScene);
    }
}

void serveMsgBox() {
    // A visible cancel button marks a question. msgBoxState alone would not do, because it keeps
    // "buyChar" after the box closes and a plain notice must not buy.
    if (btnMsgBoxCancel && btnMsgBoxCancel->isVisible() && hitButton(btnMsgBox)) {
        // Hidden before buying, because buyHighlighted opens the box again with its confirmation.
        // The return then keeps the mask test below from closing it in the same step.
        setShown(layerMsgBox, false);
        if (msgBoxState == "buyChar") buyHighlighted();
        return;
    }
    // The mask covers the view, so a tap on cancel, or on the OK of a notice, closes the box here
    // too.
    if (hitButton(msgBoxMask)) setShown(layerMsgBox, false);
}

void askToBuy() {
    int entry = selectCharID;
    // Exact change is enough: a cost of 500 with 500 gold goes on to the question, with 499 it
    // does not.
    if (entryCost(entry) > myCoin) {
        showMsgBox("not enough gold");
        return;
    }
    msgBoxState = "buyChar";
    char q[64];
    const char* pattern = entry >= 1 && entry <= 7 ? kBuyQuestion[entry] : nullptr;
    snprintf(q, sizeof q, pattern ? pattern : "buy for\n%d gold?", entryCost(entry));
    showMsgBoxYesNo(q);
}
} // namespace

void buildSelect() {
    const eng::Vec2 topLeft(0, 1), centre(0.5f, 0.5f);
    placeImg(layerSelect, "uicharselectbg.png", 0, 0, topLeft, 2.0f);
    btnBackSelect = placeImg(layerSelect, "btnback.png", 5, 45, topLeft, 0.8f);
    setZ(btnBackSelect, 51);
    btnHelpSelect = placeImg(layerSelect, "btnhelp.png", 1028, 140, topLeft, 0.8f);
    setZ(btnHelpSelect, 51);
    // Buy and Start share one spot; doSelect shows one of them at a time.
    btnBuySelect = placeImg(layerSelect, "btnbuy.png", 640, 615, topLeft, 0.8f);
    btnStartSelect = placeImg(layerSelect, "btnstart.png", 640, 615, topLeft, 0.7f);
    imgCharSelect = placeImg(layerSelect, "uicharprofile1.png", 450, 120, topLeft, 1.33f);
    setZ(placeImg(layerSelect, "uibookmark.png", 440, -60, topLeft, 2.0f), 19);
    placeImg(layerSelect, "coin.png", 815, 50, topLeft);
    imgCoinSelect = placeImg(layerSelect, "coin.png", 640, 560, topLeft);
    txtCoinSelect = placeText(layerSelect, "00000", "obelix0.fnt", 865, 60, topLeft, 0.4f);
    txtCostSelect = placeText(layerSelect, "00000", "obelix0.fnt", 688, 570, topLeft, 0.4f);
    imgHelpChar = placeImg(layerSelect, "helpchar.png", 0, 0, topLeft, 1.5f);
    // One below the 51 of the back and help buttons, which doSelect still serves while this
    // picture is open.
    setZ(imgHelpChar, 50);
    setShown(imgHelpChar, false);
    btnCharSelect[kSkinEntry] = placeImg(layerSelect, "btnchar1_1.png", 520, 400, centre);
    setZ(btnCharSelect[kSkinEntry], 19);
    for (int i = 1; i <= 7; ++i) {
        char name[32];
        snprintf(name, sizeof name, "btnchar%d.png", i);
        btnCharSelect[i] = placeImg(layerSelect, name, kEntryPlace[i].x, kEntryPlace[i].y, centre);
    }
}

void doSelect() {
    if (actionFrame == 1) enterSelect();

    hasChar[1] = hasChar[2] = true;
    bool owned = entryOwned(selectCharID);
    setShown(btnBuySelect, !owned);
    setShown(btnStartSelect, owned);
    setShown(btnCharSelect[kSkinEntry], selectCharID == 1 || selectCharID == kSkinEntry);
    char profile[40];
    if (selectCharID == kSkinEntry) snprintf(profile, sizeof profile, "uicharprofile1_1.png");
    else snprintf(profile, sizeof profile, "uicharprofile%d.png", selectCharID);
    imgCharSelect = setTextureFull2(imgCharSelect, profile);

    if (layerMsgBox && layerMsgBox->isVisible()) {
        serveMsgBox();
        return;
    }

    // Either the button or the picture itself toggles the help, so a tap on the open picture
    // closes it.
    if (hitButton(btnHelpSelect) || hitButton(imgHelpChar))
        setShown(imgHelpChar, !(imgHelpChar && imgHelpChar->isVisible()));
    if (hitButton(btnBackSelect)) setState(SCREEN_TITLE, layerTitle);
    if (imgHelpChar && imgHelpChar->isVisible()) return;

    if (hitButton(btnBuySelect)) askToBuy();
    if (hitButton(btnStartSelect)) startHighlighted();

    // Read again because startHighlighted may have moved the highlight from entry 8 to 1.
    owned = entryOwned(selectCharID);
    setShown(txtCostSelect, !owned);
    setShown(imgCoinSelect, !owned);
    if (txtCoinSelect) txtCoinSelect->setString(numberText(myCoin));

    for (int i = 1; i <= 8; ++i) {
        eng::Sprite* b = btnCharSelect[i];
        if (hitButton(b)) {
            selectCharID = i;
            if (txtCostSelect) txtCostSelect->setString(numberText(charCost[i]));
            // An entry not owned is only highlighted, and myCharID stays on the last owned hero.
            // The choice reaches the stored record in startHighlighted.
            if (hasChar[i]) myCharID = entryHero(i);
        }
        if (!b) continue;
        bool lit = selectCharID == i;
        b->setScale(lit ? 1.15f : 1.0f);
        // Owned entries get 200, or 230 when highlighted; the others get 120, or 150. All fit in
        // the byte.
        b->setOpacity(uint8_t((hasChar[i] ? 200 : 120) + (lit ? 30 : 0)));
    }
}
