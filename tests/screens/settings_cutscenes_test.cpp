// Settings (button size, slider, saving on back), the intro's script and skip, the
// endings' pages and exits, and the paged cutscenes' exits.
#include "screen_fixture.h"
#include "play/play.h"
#include "core/media.h"

// Runs the settings screen in one pass, and the later parts rely on the earlier ones: the save
// check at the end expects the button size from the last size tap and the sensitivity from the
// last slider row.
TEST_F(Screens, SettingsButtonSizeCycleSliderAndSaveOnBack) {
    setState(SCREEN_SETTINGS, layerSettings);
    untilStep(1);
    btnScale = 1.0f;
    // Each tap steps down from 1.0 to 0.8 to 0.6 and then wraps to 1.0. The fourth tap shows that
    // the cycle goes on after the wrap.
    const float sizes[] = {0.8f, 0.6f, 1.0f, 0.8f};
    for (float s : sizes) {
        tap(btnSize);
        EXPECT_FLOAT_EQ(btnScale, s);
        EXPECT_FLOAT_EQ(btnASettings->getScaleX(), s) << "the preview follows";
    }
    btnScale = 0.6f;
    tap(btnSize);
    EXPECT_FLOAT_EQ(btnScale, 1.0f);

    struct Case { float fingerX; float knobX; float ratio; };
    // The knob sits 50 left of the finger and is held between 675 and 995. The ratio is 1 + (knob
    // - 675) / 80: finger 885 puts the knob at 835, giving 1 + 160 / 80 = 3. Fingers at 700 and
    // 1090 fall outside the range and give the end values 1 and 5.
    const Case cases[] = {{700, 675, 1.0f}, {725, 675, 1.0f}, {885, 835, 3.0f}, {1045, 995, 5.0f}, {1090, 995, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fingerX);
        // Read again for each row, because the drag has to begin on the knob and the row before
        // has moved it.
        float knobX = btnSlider->getPositionX();
        game.touchDownLayout(4, knobX + 10, 340);
        game.frames(3);
        game.touchMoveLayout(4, c.fingerX, 340);
        game.frames(3);
        EXPECT_FLOAT_EQ(btnSlider->getPositionX(), c.knobX);
        EXPECT_FLOAT_EQ(btnSlider->getPositionY(), 420);
        EXPECT_FLOAT_EQ(dragRatioSaved, c.ratio);
        game.touchUpLayout(4, c.fingerX, 340);
        game.frames(3);
        EXPECT_FALSE(isDragSense);
    }
    float before = dragRatioSaved;
    // The knob is at 995 after the last row, so this touch does not grab it. Only a drag that
    // starts on the knob changes the value.
    tapAt(700, 450); // on the track, far from the knob
    EXPECT_FLOAT_EQ(dragRatioSaved, before);

    tap(btnBGM);
    EXPECT_FALSE(isMusicOn);
    tap(btnBackSettings);
    EXPECT_EQ(currentState, SCREEN_TITLE);
    // The music flag has a key of its own in the user defaults, while button size and sensitivity
    // are members of the stored record.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("isMusicOn"));
    Json::Value rec = storedRecord();
    EXPECT_FLOAT_EQ(rec["btnScale"].asFloat(), 1.0f);
    EXPECT_FLOAT_EQ(rec["dragRatioSaved"].asFloat(), 5.0f);
}

TEST_F(Screens, SettingsKnobStartsAtTheStoredSensitivity) {
    dragRatioSaved = 4.5f;
    setState(SCREEN_SETTINGS, layerSettings);
    untilStep(1);
    // The slider formula run backwards: 675 + (4.5 - 1) * 80 = 955.
    EXPECT_FLOAT_EQ(btnSlider->getPositionX(), 955);
    EXPECT_FLOAT_EQ(btnSlider->getPositionY(), 425);
}

namespace {
// Counts game steps from the start of the cutscene, not display frames, so the script times below
// do not depend on the frame rate.
int sceneTime() { return frameCount - startCutsceneFrame; }
}

TEST_F(Screens, IntroScriptAtItsKeyStepsThenStageOne) {
    canSkipScene1 = false;
    currentStageID = 1;
    setState(SCREEN_CUTSCENE1, layerCutScene);
    untilStep(1);
    EXPECT_EQ(currentPageID, 1);
    // Sixty frames are about 42 steps, which shows that the book page has no timer and waits for
    // the tap.
    game.frames(60);
    EXPECT_EQ(currentPageID, 1) << "the book waits";
    tap(imgScene1btnStart);
    ASSERT_EQ(currentPageID, 2);
    EXPECT_FALSE(imgScene1book->isVisible());
    // A frame runs 0.7 steps, so no step is jumped over and the loop stops exactly at t. It also
    // stops when the scene is left, so a wait does not run on into the stage.
    auto until = [&](int t) { while (sceneTime() < t && currentState == SCREEN_CUTSCENE1) game.frame(); };
    until(84);
    EXPECT_EQ(txtScene1->getString(), "*BUUURP* i love you guys~~");
    EXPECT_EQ(txtScene1->getPosition(), eng::Vec2(535, 360));
    until(222);
    // The background has moved 49 times by 5, from -660 to -415, and the band keeps its distance
    // of 1033, at 618.
    EXPECT_FLOAT_EQ(imgScene1bg[0]->getPositionX(), -660 + 49 * 5.0f);
    EXPECT_FLOAT_EQ(imgScene1band->getPositionX(), imgScene1bg[0]->getPositionX() + 1033);
    until(234);
    EXPECT_EQ(imgScene1hero->getTextureName(), "cutscene1hero2.png");
    until(276);
    EXPECT_FALSE(imgScene1btnSkip->isVisible()) << "a first viewing cannot be skipped";
    EXPECT_EQ(txtScene1->getString(), "WE STOLE THE TALISMAN!\n   take it to Old Ben!");
    until(318);
    EXPECT_TRUE(imgScene1talisman->isVisible());
    until(467);
    EXPECT_TRUE(imgScene1star->isVisible());
    // The star shows at step 467 and is gone one step later, so both times must be met exactly.
    until(468);
    EXPECT_FALSE(imgScene1star->isVisible());
    until(588);
    EXPECT_EQ(currentState, SCREEN_CUTSCENE1);
    until(589);
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_TRUE(canSkipScene1);
    EXPECT_TRUE(storedRecord()["canSkipScene1"].asBool());
    // Leaving the intro removes its nodes, and the global pointers must be cleared with them, or
    // later code could use a freed sprite.
    EXPECT_EQ(layerCutScene->getChildrenCount(), 0u);
    EXPECT_EQ(imgScene1book, nullptr);
}

// The skip button appears at step 276, in a scene where the flag was set by an earlier viewing.
// One step before it must still be hidden, and a tap on it goes straight to the stage and clears
// the layer as the full run does.
TEST_F(Screens, IntroSkipsOnALaterViewing) {
    canSkipScene1 = true;
    setState(SCREEN_CUTSCENE1, layerCutScene);
    untilStep(1);
    tap(imgScene1btnStart);
    while (sceneTime() < 275) game.frame();
    EXPECT_FALSE(imgScene1btnSkip->isVisible());
    while (sceneTime() < 276) game.frame();
    ASSERT_TRUE(imgScene1btnSkip->isVisible());
    tap(imgScene1btnSkip);
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_EQ(layerCutScene->getChildrenCount(), 0u);
}

TEST_F(Screens, EndingPagesByHeroAndDifficultyAndTheirExits) {
    struct Case { int hero, diff, stage; int pages; int next; std::vector<std::string> images; };
    const Case cases[] = {
        {1, 1, 14, 7, SCREEN_TITLE,
         {"endingmode1_0.png", "endingmode1_1.png", "endingmode1_2.png", "ending1_0.png", "ending1_1.png", "ending1_2.png", "endingmode1_3.png"}},
        {2, 2, 106, 8, SCREEN_WORLDMAP,
         {"endingmode2_0.png", "endingmode2_1.png", "endingmode2_2.png", "ending2_0.png", "ending2_1.png", "ending2_2.png", "ending2_3.png", "endingmode2_3.png"}},
        {7, 3, 106, 9, SCREEN_WORLDMAP, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        myCharID = c.hero;
        difficulty = c.diff;
        currentStageID = c.stage;
        // Indexed by difficulty from 1 to 3, with slot 0 as padding. Each row uses another
        // difficulty, so each one earns its reward for the first time.
        bool* reward[] = {nullptr, &hasHardMode, &hasGamerMode, &hasWankerMode};
        int continues = myContinue;
        setState(SCREEN_END, layerEnd);
        untilStep(1);
        EXPECT_TRUE(*reward[c.diff]);
        EXPECT_EQ(myContinue, continues + 3);
        // Next is tapped once on each page, and the tap on the last page leaves the ending. Hero 1
        // has three opening pages, three of its own and one closing page, which makes 7.
        for (int p = 0; p < c.pages; ++p) {
            SCOPED_TRACE(p);
            game.frames(2);
            EXPECT_EQ(currentPageID, p);
            EXPECT_EQ(btnEndPrev->isVisible(), p > 0);
            if (!c.images.empty()) { EXPECT_EQ(imgEnd->getTextureName(), c.images[p]); }
            // The third page on difficulty 3 is drawn at 1.45 instead of 2.2.
            bool small = c.diff == 3 && p == 2;
            EXPECT_FLOAT_EQ(imgEnd->getScaleX(), small ? 1.45f : 2.2f);
            tap(btnEndNext);
        }
        EXPECT_EQ(currentState, c.next);
        // A second ending on the same difficulty gives nothing, and back leaves at once.
        setState(SCREEN_END, layerEnd);
        untilStep(2);
        EXPECT_EQ(myContinue, continues + 3);
        // Back leads to the world map in all rows, also in the first one, where paging through to
        // the end leads to the title.
        tap(btnBackEnd);
        EXPECT_EQ(currentState, SCREEN_WORLDMAP);
    }
}

TEST_F(Screens, PagedCutsceneReturnsToStageFifteenOrTheWorldMap) {
    struct Case { int state, n, stage; bool back; int next; };
    const Case cases[] = {
        {SCREEN_CUTSCENE2, 2, 7, false, SCREEN_WORLDMAP},
        {SCREEN_CUTSCENE3, 3, 15, false, SCREEN_GAME},
        {SCREEN_CUTSCENE4, 4, 15, true, SCREEN_GAME},
    };
    // These cutscenes use the ending's layer, picture and buttons, and the state picks the image
    // names. The stage decides the exit, by either button: 15 goes back into the game, 7 to the
    // world map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        currentStageID = c.stage;
        setState(c.state, layerEnd);
        untilStep(2);
        EXPECT_EQ(imgEnd->getTextureName(), "cutscene" + std::to_string(c.n) + "_0.png");
        if (c.back) {
            tap(btnBackEnd);
        } else {
            tap(btnEndNext);
            EXPECT_EQ(imgEnd->getTextureName(), "cutscene" + std::to_string(c.n) + "_1.png");
            EXPECT_FLOAT_EQ(imgEnd->getScaleX(), 2.2f);
            tap(btnEndNext);
        }
        EXPECT_EQ(currentState, c.next);
    }
}

TEST_F(Screens, GalleryStartsAtItsLeftEndAndStopsAtTheRight) {
    setState(SCREEN_GALLERY, layerGallery);
    untilStep(2);
    EXPECT_FLOAT_EQ(pageX, 0);
    game.touchDownLayout(5, 900, 400);
    game.frames(3);
    game.touchMoveLayout(5, 100, 400);
    game.frames(3);
    // The content follows the finger one to one: from 900 to 100 is a shift of -800. The left end
    // is 0 and positions further right are negative.
    EXPECT_FLOAT_EQ(layerGalleryContent->getPositionX(), -800);
    for (int i = 0; i < 20; ++i) {
        game.touchMoveLayout(5, 1000, 400);
        game.frames(2);
        game.touchMoveLayout(5, 0, 400);
        game.frames(2);
    }
    game.touchUpLayout(5, 0, 400);
    // The limit is checked after the release and about 140 more steps, so movement that goes on
    // after the finger lifts is covered too.
    game.frames(200);
    EXPECT_GE(pageX, -8675);
    tap(btnBackGallery);
    EXPECT_EQ(currentState, SCREEN_TITLE);
}
