// The title: rating question on every tenth start, the difficulty row, the gallery unlock.
#include "screen_fixture.h"
#include "settings.h"

using Title = Screens;

// A start raises playCount before the check, so the question comes when the new count is a
// multiple of ten: presses 10 and 20 here. Declining at 10 leaves hasRated false, which is why 20
// asks again.
TEST_F(Title, RatingQuestionOnEveryTenthStartUntilAccepted) {
    playCount = 0;
    hasRated = false;
    for (int press = 1; press <= 21; ++press) {
        SCOPED_TRACE(press);
        tap(btnStart);
        EXPECT_EQ(playCount, press) << "counted even when the question takes the press";
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("playCount"), press);
        bool asked = press == 10 || press == 20;
        EXPECT_EQ(currentState, asked ? SCREEN_TITLE : SCREEN_SELECT);
        EXPECT_EQ(layerMsgBox->isVisible(), asked);
        if (press == 10) {
            EXPECT_EQ(txtMsgBox->getString(), "Perhaps sir would care to\ngive a fair rating?");
            tap(btnMsgBoxCancel); // declining: the mask under it closes the box
            EXPECT_FALSE(layerMsgBox->isVisible());
            EXPECT_FALSE(hasRated);
        } else if (press == 20) {
            tap(btnMsgBox);
            EXPECT_TRUE(hasRated);
            EXPECT_EQ(hostCalls("openURL", GK_SETTING_LINK_RATE), 1u);
            EXPECT_EQ(storedRecord()["hasRated"].asBool(), true);
        } else {
            // An unasked press has moved on to the select screen, so the title is put back for the
            // next tap; an asked one stayed on it.
            setState(SCREEN_TITLE, layerTitle);
        }
    }
    setState(SCREEN_TITLE, layerTitle);
    // This tap makes the count 30, which would ask if hasRated were still false.
    playCount = 29;
    tap(btnStart);
    EXPECT_EQ(currentState, SCREEN_SELECT) << "no question once rated";
}

TEST_F(Title, DifficultyRowByUnlockedModes) {
    // shown covers the four btnDiff entries, but x has three: entry 0 is the panel behind the row
    // and its place is not checked. The buttons stand 140 apart, starting at 140 or, once the
    // gamer mode is open, at 80.
    struct Case { bool hard, gamer; bool shown[4]; float x[3]; float panelScaleX; };
    const Case cases[] = {
        {false, false, {false, false, false, false}, {140, 280, 420}, 0.85f},
        {true, false, {true, true, true, false}, {140, 280, 420}, 0.85f},
        {false, true, {true, true, true, true}, {80, 220, 360}, 1.2f},
        {true, true, {true, true, true, true}, {80, 220, 360}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hard " << c.hard << " gamer " << c.gamer);
        hasHardMode = c.hard;
        hasGamerMode = c.gamer;
        difficulty = 2;
        game.frames(2);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(btnDiff[i]->isVisible(), c.shown[i]) << i;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(btnDiff[i + 1]->getPositionX(), c.x[i]);
            EXPECT_FLOAT_EQ(btnDiff[i + 1]->getPositionY(), 100);
        }
        EXPECT_FLOAT_EQ(btnDiff[0]->getScaleX(), c.panelScaleX);
        EXPECT_FLOAT_EQ(btnDiff[2]->getScaleX(), 1.0f) << "the current difficulty stands out";
        EXPECT_EQ(btnDiff[2]->getOpacity(), 255);
        EXPECT_EQ(btnDiff[1]->getOpacity(), 130);
    }
    // The last case left both modes open, so the third button is there to be tapped.
    tap(btnDiff[3]);
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(savedDifficulty, 3);
    EXPECT_EQ(currentState, SCREEN_TITLE);
}

TEST_F(Title, GalleryUnlocksOnceForTheCurrentHeroAndDifficulty) {
    ASSERT_FALSE(hasGallery);
    EXPECT_FALSE(btnGallery->isVisible());
    // The index is 888 + 222 + 14 = 1124. Clears are kept per hero and difficulty in one flat
    // array, so this one must not open the gallery for the hero now chosen.
    isUnlocked[1 * 888 + 2 * 111 + 14] = 1; // another hero's clear
    game.frames(3);
    EXPECT_FALSE(hasGallery);
    clearStage(14);
    game.frames(2);
    EXPECT_TRUE(hasGallery);
    EXPECT_TRUE(hasBossVBoss);
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(txtMsgBox->getString(), "Unlocked Gallery and\nBoss V Boss!");
    EXPECT_TRUE(storedRecord()["hasGallery"].asBool());
    tap(btnStart); // a tap while the box is open only closes it
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(currentState, SCREEN_TITLE);
    game.frames(2);
    EXPECT_TRUE(btnGallery->isVisible());
    tap(btnGallery);
    EXPECT_EQ(currentState, SCREEN_GALLERY);
}

TEST_F(Title, EntryRestoresSinglePlayAndTheChosenDifficulty) {
    tap(btnOnline);
    EXPECT_EQ(currentState, SCREEN_SELECT);
    EXPECT_TRUE(isMultiPlayer);
    EXPECT_FALSE(isSolo);
    savedDifficulty = 2;
    tap(btnBackSelect);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_FALSE(isMultiPlayer);
    EXPECT_TRUE(isSolo);
    EXPECT_EQ(difficulty, 2);
    // rfind with position 0 returns 0 when the name starts with Guest and npos otherwise.
    EXPECT_EQ(myPlayerName.rfind("Guest", 0), 0u);
}

TEST_F(Title, TapsOutsideButtonsDoNothing) {
    // Entering the title again would leave currentState the same, so the number of screens entered
    // is compared too.
    const int before = int(game.screensEntered().size());
    tapAt(560, 700);
    tapAt(1090, 300);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(int(game.screensEntered().size()), before);
}
