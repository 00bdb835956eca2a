// The shared overlays: message-box layouts and the loading overlay's reason tags.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/sprite.h"
#include "online/zorva_comm.h"
#include "play/play.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <climits>
#include <gtest/gtest.h>

namespace {
// Boots a fresh game before each test, so the tests start from the title with the global widgets
// built. Both suites below are aliases of it: the box tests open a layout and read the shared
// widgets back, the loading tests add and remove reason tags and watch when the overlay hides.
struct Booted : testing::Test {
    GameHarness game;
    void SetUp() override { game.boot(); }
};

// Layout point of a widget placed directly by the box (y from the top).
eng::Vec2 layoutOf(const eng::Node* n) { return eng::Vec2(n->getPositionX(), 740 - n->getPositionY()); }
}

using MsgBox = Booted;

// The four openers reuse the same widgets, so running them in one game also shows that each one
// undoes what the layout before it left. Places are compared from the top: an OK button at layout
// y 450 sits at node y 740 - 450 = 290.
TEST_F(MsgBox, Layouts) {
    struct Case {
        const char* name;
        void (*open)(const std::string&);
        bool ok, cancel, picture;
        eng::Vec2 text, okAt, cancelAt;
    };
    const eng::Vec2 unplaced(650, 470); // the cancel button's place at creation
    const Case cases[] = {
        {"ok only", showMsgBox, true, false, false, {550, 300}, {550, 450}, unplaced},
        {"no button", showMsgBoxNoBtn, false, false, false, {550, 340}, {550, 450}, unplaced},
        {"yes/no", showMsgBoxYesNo, true, true, false, {550, 300}, {670, 450}, {430, 450}},
        {"picture", showMsgBoxImg, true, false, true, {550, 280}, {550, 480}, unplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tilt is there to be undone: the rotation check below would prove nothing if the
        // picture were already straight. The guard allows for no picture before the first box;
        // after open() the pointer is used without one.
        if (msgBoxImg) msgBoxImg->setRotation(30);
        // Any value but 0 would do; it shows that opening the box clears a pending release.
        releaseFrame = 9;
        c.open(std::string("text of ") + c.name);
        EXPECT_EQ(releaseFrame, 0);
        EXPECT_TRUE(layerMsgBox->isVisible());
        EXPECT_EQ(btnMsgBox->isVisible(), c.ok);
        EXPECT_EQ(btnMsgBoxCancel->isVisible(), c.cancel);
        EXPECT_EQ(msgBoxImg->isVisible(), c.picture);
        if (!c.picture) { EXPECT_EQ(msgBoxImg->getRotation(), 0); }
        EXPECT_EQ(txtMsgBox->getString(), std::string("text of ") + c.name);
        EXPECT_EQ(layoutOf(txtMsgBox), c.text);
        EXPECT_EQ(layoutOf(btnMsgBox), c.okAt);
        if (c.cancel) { EXPECT_EQ(layoutOf(btnMsgBoxCancel), c.cancelAt); }
        // Hidden again so that the next round's visibility check can only pass if its opener shows
        // the layer.
        layerMsgBox->setVisible(false);
        // Back to the creation places for the next layout.
        btnMsgBoxCancel->setPosition(650, 740 - 470);
    }
}

TEST_F(MsgBox, DrawsOverTheWhiteFadeAndItsMaskCoversTheView) {
    EXPECT_GT(layerMsgBox->getZOrder(), imgMaskWhiteAll->getZOrder());
    EXPECT_EQ(txtMsgBox->getZOrder(), INT_MAX) << "the text lies over every sprite of the box";
    EXPECT_EQ(msgBoxMask->getOpacity(), 80);
    // The mask is a scaled sprite, so its drawn size is content size times scale, and that must
    // reach the whole 1100 by 740 design area.
    const eng::Size& s = msgBoxMask->getContentSize();
    EXPECT_GE(s.width * msgBoxMask->getScaleX(), 1100);
    EXPECT_GE(s.height * msgBoxMask->getScaleY(), 740);
    // A screen switch closes the box but keeps its question.
    msgBoxState = "rate";
    showMsgBoxYesNo("Perhaps sir would care to\ngive a fair rating?");
    setState(SCREEN_HELP, layerHelp); // the title would clear the question on entry
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(msgBoxState, "rate");
}

TEST_F(MsgBox, ReplaceDataBoxIsBuiltHiddenOnTheTitle) {
    struct Case { eng::Node* widget; float x, y; };
    const Case cases[] = {{errorMsgBoxRBD, 550, 370}, {btnOKMsgRBD, 550, 280}, {btnCancelRBD, 600, 280}, {errorMsgRBD, 550, 390}};
    // These positions are compared as stored, with y from the bottom. Through layoutOf the
    // buttons' 280 would read as 460.
    for (const Case& c : cases) {
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->getParent(), layerTitle);
        EXPECT_FALSE(c.widget->isVisible());
        EXPECT_EQ(c.widget->getPosition(), eng::Vec2(c.x, c.y)) << "design points, no flip";
        EXPECT_EQ(c.widget->getZOrder(), INT_MAX);
    }
    EXPECT_FLOAT_EQ(errorMsgBoxRBD->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(errorMsgRBD->getScaleX(), 0.4f);
}

using Loading = Booted;

// showLoading appends a tag unless it is already there, so the second "tapjoy" changes nothing and
// one hideLoading takes it out. The overlay goes only when the string is empty.
TEST_F(Loading, TagsKeepTheOverlayUpUntilTheLastIsRemoved) {
    EXPECT_EQ(layerLoading->getZOrder(), INT_MAX);
    showLoading("LOADSERVERDATA-");
    showLoading("tapjoy");
    showLoading("tapjoy");
    EXPECT_EQ(loadingState, "LOADSERVERDATA-tapjoy");
    EXPECT_TRUE(layerLoading->isVisible());
    hideLoading("tapjoy");
    EXPECT_TRUE(layerLoading->isVisible());
    EXPECT_EQ(loadingState, "LOADSERVERDATA-");
    // Set to non-zero so that the zeros below show the final hide dropping touches made under the
    // overlay.
    releaseFrame = 5;
    touchFrame = 5;
    hideLoading("LOADSERVERDATA-");
    EXPECT_FALSE(layerLoading->isVisible());
    EXPECT_EQ(releaseFrame, 0);
    EXPECT_EQ(touchFrame, 0);
    // A screen switch leaves the overlay as it is.
    showLoading("LOGIN-");
    setState(SCREEN_TITLE, layerTitle);
    EXPECT_TRUE(layerLoading->isVisible());
}

TEST_F(Loading, InAStageOnlyAPausedStageOrASendTimeoutShowsIt) {
    struct Case { bool paused; int event; bool shown; };
    const Case cases[] = {{false, EVENT_NONE, false}, {true, EVENT_NONE, true}, {false, EVENT_SEND_TIMEOUT, true}};
    // The event is only known inside a notification: a listener shows the overlay there.
    struct ShowsOnNotify : ZorvaCommListener {
        void notify(ZorvaComm*) override { showLoading("LOGIN-"); }
    } listener;
    ZorvaComm* zc = ZorvaComm::getInstance();
    zc->addZorvaCommListener(&listener);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paused " << c.paused << " event " << c.event);
        // Flag and tags are reset by hand because the case before leaves both set, and a leftover
        // tag would hide whether this call recorded one.
        layerLoading->setVisible(false);
        loadingState.clear();
        currentState = SCREEN_GAME;
        isPaused = c.paused;
        if (c.event == EVENT_NONE) showLoading("LOGIN-");
        else zc->notifyZorvaCommListener(EVENT_TYPE(c.event));
        EXPECT_EQ(loadingState, "LOGIN-") << "the tag is recorded either way";
        EXPECT_EQ(layerLoading->isVisible(), c.shown);
    }
    // The listener lives on this stack frame, so it must be unregistered before the test returns.
    // The checks in the loop are EXPECTs, which do not return early, so this line is reached even
    // when one fails.
    zc->removeZorvaCommListener(&listener);
    isPaused = false;
}

TEST_F(Loading, ALoginInFlightHoldsTheOverlay) {
    showLoading("tapjoy");
    ZorvaComm::getInstance()->setAuthState(AUTH_LOGGING_IN);
    // This empties the tag string, yet the overlay stays because the login is still running. Tags
    // and login state both have to be clear before a hide takes effect.
    hideLoading("tapjoy");
    EXPECT_EQ(loadingState, "");
    EXPECT_TRUE(layerLoading->isVisible());
    ZorvaComm::getInstance()->setAuthState(AUTH_LOGGED_IN);
    hideLoading("CONNECTING-"); // never added: still hides once nothing is pending
    EXPECT_FALSE(layerLoading->isVisible());
}

TEST_F(Loading, WhileShownStepsStandStillAndTheFigureWalks) {
    game.frames(5);
    showLoading("tapjoy");
    int steps = frameCount;
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        game.frame();
        // A name is added only when the picture changes, so the list gives the walk order however
        // many frames each picture lasts. The first entry is whatever showed at the start, which
        // is why the checks begin at index 1.
        if (seen.empty() || seen.back() != loadingImg->getTextureName()) seen.push_back(loadingImg->getTextureName());
    }
    EXPECT_EQ(frameCount, steps);
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(seen[1], "char1walk1.png");
    EXPECT_EQ(seen[7], "char1walk0.png");
    hideLoading("tapjoy");
    game.frames(10);
    EXPECT_GT(frameCount, steps);
}
