// Paged cutscenes 2 to 4 and the ending: full-screen pages turned with previous and next,
// left with back. The first ending on each difficulty gives its reward once.
#include "screens/screens.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <cstdio>

// Shows one full-screen picture at a time through the shared sprite imgEnd, with currentPageID as
// the page number. doCutscene2 and doEnd each draw the current page first and read the buttons
// afterwards, so a turned page appears on the next call. Both leave through setState when the
// reader goes back or turns past the last page.
eng::Sprite* imgEnd;
eng::Sprite* btnBackEnd;
eng::Sprite* btnEndPrev;
eng::Sprite* btnEndNext;

namespace {
void showPage(const char* image, float sx, float sy) {
    // The helper returns the sprite to use from now on, so imgEnd is replaced before it is scaled.
    imgEnd = setTextureFull2(imgEnd, image);
    if (!imgEnd) return;
    imgEnd->setScaleX(sx);
    imgEnd->setScaleY(sy);
}

// The ending's reward flag of each difficulty, once per profile: three continues.
bool* const kEndingReward[4] = {nullptr, &hasHardMode, &hasGamerMode, &hasWankerMode};

// Number of the closing page. Pages 0 to 2 belong to the difficulty and the hero's own start at 3,
// so 6 means three hero pictures, 7 four and 8 five.
int endingLastPage(int hero) { return hero == CHAR_BOLO ? 7 : hero == CHAR_NAMELESS ? 8 : 6; }
} // namespace

void buildCutscenePages() {
    const eng::Vec2 topLeft(0, 1);
    placeImg(layerEnd, "maskblack.png", 0, 0, topLeft, 5);
    imgEnd = placeImg(layerEnd, "cutscene2_1.png", 510, 360, eng::Vec2(0.5f, 0.5f), 2.2f, 2.4f);
    btnBackEnd = placeImg(layerEnd, "btnback.png", 1, 40, topLeft);
    btnEndPrev = placeImg(layerEnd, "btnprevious.png", 900, 600, topLeft, 1.3f);
    btnEndNext = placeImg(layerEnd, "btnnext.png", 1010, 600, topLeft, 1.3f);
}

void doCutscene2(int n) {
    char name[40];
    snprintf(name, sizeof name, "cutscene%d_%d.png", n, currentPageID);
    showPage(name, 2.2f, 2.4f);
    setShown(btnEndPrev, currentPageID > 0);
    // An open message box takes all input: a tap on its mask closes it, and the page buttons are
    // not read in that call.
    if (layerMsgBox && layerMsgBox->isVisible()) {
        if (hitButton(msgBoxMask)) layerMsgBox->setVisible(false);
        return;
    }
    if (hitButton(btnEndPrev)) currentPageID -= 1;
    if (hitButton(btnEndNext)) currentPageID += 1;
    if (hitButton(btnBackEnd) || currentPageID > 1) {
        if (currentStageID == 15) setState(SCREEN_GAME, layerGame);
        else setState(SCREEN_WORLDMAP, layerWorldMap);
    }
}

void doEnd() {
    int d = difficulty;
    // Entry 0 is null, so the range test has to come before the lookup.
    if (d >= 1 && d <= 3 && !*kEndingReward[d]) {
        *kEndingReward[d] = true;
        myContinue += 3;
    }
    // Picture names are built from stored values: keep them to existing pages.
    d = curDifficulty();
    int h = curHeroID();
    int last = endingLastPage(h);
    int page = currentPageID;
    char name[40];
    // For a hero whose last page is 6, pages 3, 4 and 5 show hero pictures 0, 1 and 2, and page 6
    // shows the difficulty's picture 3.
    if (page <= 2) snprintf(name, sizeof name, "endingmode%d_%d.png", d, page);
    else if (page < last) snprintf(name, sizeof name, "ending%d_%d.png", h, page - 3);
    else snprintf(name, sizeof name, "endingmode%d_3.png", d);
    showPage(name, 2.2f, 2.4f);
    // Has to follow showPage, which puts the usual scale back on each call.
    if (d == 3 && page == 2 && imgEnd) {
        imgEnd->setScaleX(1.45f);
        imgEnd->setScaleY(1.6f);
    }
    setShown(btnEndPrev, currentPageID > 0);
    if (hitButton(btnEndPrev)) currentPageID -= 1;
    if (hitButton(btnEndNext)) {
        currentPageID += 1;
        if (currentPageID > last) {
            setState(currentStageID == 14 ? SCREEN_TITLE : SCREEN_WORLDMAP, currentStageID == 14 ? layerTitle : layerWorldMap);
            // Returns at once so that the back button below cannot request a second state change.
            return;
        }
    }
    if (hitButton(btnBackEnd)) setState(SCREEN_WORLDMAP, layerWorldMap);
}
