// Stage widgets: the button layout rule, the stage-text tables, the HUD panels and
// the talk bubble.
#include "harness/game_harness.h"
#include "engine/dictionary.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <climits>
#include <gtest/gtest.h>

namespace {
// GoogleTest constructs a new fixture for each test, so the harness boots anew before each one.
// Boot has to come first because the case tables below copy widget pointers out of the globals.
struct Booted : testing::Test {
    GameHarness game;
    void SetUp() override { game.boot(); }
};
}

using ButtonLayout = Booted;

// Pins the places that updateBtnScale derives from size, swap sign and screen ratio. Size
// multiplies the scale: A at 0.6 is 1.4 * 0.6 = 0.84 and C is 1.2 * 0.6 = 0.72. The ratio moves C
// vertically, 692 when wide against 462 when narrow, and the change from narrow to wide lies
// somewhere between 1.4 and 1.6.
TEST_F(ButtonLayout, TableOfSizesSwapsAndRatios) {
    // w points at the global and not at the sprite, so a widget that was not built shows up as a
    // failed null check in the loop.
    struct Pos { eng::Sprite** w; float x, y, scale; };
    struct Case { const char* name; float s; int m; float ratio; std::vector<Pos> expect; };
    const Case cases[] = {
        {"size 1, wide", 1.0f, 1, 1.78f,
         {{&btnC, 920, 692, 1.2f}, {&btnA, 900, 240, 1.4f}, {&btnB, 670, 240, 1.4f}, {&btnAB, 850, 240, 0.4f},
          {&btnChargeC, 926, 686, 2.35f}, {&btnChargeA, 906, 234, 2.65f}, {&btnChargeB, 676, 234, 2.65f},
          {&fxBtnB, 740, 150, 1.9f}, {&fxBtnC, 1010, 620, 1.9f}, {&fxBtnAB, 880, 150, 1.9f}, {&fxBtnPlus, 880, 150, 2.3f}}},
        {"size 1, narrow", 1.0f, 1, 1.33f,
         {{&btnC, 920, 462, 1.2f}, {&btnChargeC, 926, 456, 2.35f}, {&fxBtnC, 1010, 390, 1.9f}, {&btnA, 900, 240, 1.4f}}},
        {"size 1, swapped", 1.0f, -1, 1.78f,
         {{&btnA, 670, 240, 1.4f}, {&btnB, 900, 240, 1.4f}, {&btnChargeA, 906, 234, 2.65f}, {&btnChargeB, 676, 234, 2.65f}}},
        {"size 0.6, narrow", 0.6f, 1, 1.33f,
         {{&btnA, 980, 160, 0.84f}, {&btnB, 842, 160, 0.84f}, {&btnC, 992, 293.2f, 0.72f}}},
        {"7:5 is narrow", 1.0f, 1, 1400.0f / 1000.0f, {{&btnC, 920, 462, 1.2f}}},
        {"16:10 is wide", 1.0f, 1, 1.6f, {{&btnC, 920, 692, 1.2f}}},
        // Stored values out of range are clamped where they are read.
        {"size 3 clamps to 1", 3.0f, 1, 1.78f, {{&btnA, 900, 240, 1.4f}}},
        {"size 0 clamps to 0.6", 0.0f, 1, 1.33f, {{&btnA, 980, 160, 0.84f}}},
        {"sign 7 reads as +1", 1.0f, 7, 1.78f, {{&btnA, 900, 240, 1.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btnScale = c.s;
        btnScaleX = c.m;
        screenRatio = c.ratio;
        // The result has to come from the three inputs alone. A rule that multiplied the current
        // scale would give 0.84 * 0.6 = 0.504 for A on the second call of the 0.6 case.
        updateBtnScale();
        updateBtnScale(); // a second run changes nothing
        for (const Pos& p : c.expect) {
            ASSERT_NE(*p.w, nullptr);
            EXPECT_FLOAT_EQ((*p.w)->getPositionX(), p.x);
            EXPECT_FLOAT_EQ((*p.w)->getPositionY(), p.y);
            EXPECT_FLOAT_EQ((*p.w)->getScaleX(), p.scale);
        }
    }
    // This reads the state left by the last case, whose size is 1, so the expected height is A's
    // plain 1.4. A case of another size added at the end would change it.
    EXPECT_FLOAT_EQ(btnAB->getScaleY(), 1.4f) << "the A+B strip is as tall as A";
}

// The preview puts A and B 73 points either side of the swap button's x, 210 + 73 = 283 and 210 -
// 73 = 137, and the sign decides which goes where. The swap button itself rises 80 points, 387 +
// 80 = 467.
TEST_F(ButtonLayout, SettingsPreviewFollowsTheRule) {
    eng::Sprite* swap = eng::Sprite::create("btna.png");
    eng::Sprite* a = eng::Sprite::create("btna.png");
    eng::Sprite* b = eng::Sprite::create("btnb.png");
    for (eng::Sprite* s : {swap, a, b}) { layerSettings->addChild(s); s->setPosition(210, 387); }
    btnSwap = swap;
    btnASettings = a;
    btnBSettings = b;
    struct Case { int m; float ax, bx; };
    // The second round starts from the places the first one left. Swap must still read 467, which
    // shows the 80 points are not added again, and A must cross from 283 to 137.
    for (const Case& c : {Case{1, 283, 137}, Case{-1, 137, 283}}) {
        btnScale = 1;
        btnScaleX = c.m;
        updateBtnScale();
        EXPECT_FLOAT_EQ(a->getPositionX(), c.ax);
        EXPECT_FLOAT_EQ(b->getPositionX(), c.bx);
        EXPECT_FLOAT_EQ(a->getPositionY(), 387) << "y unchanged";
        EXPECT_FLOAT_EQ(swap->getPositionY(), 467);
        EXPECT_FLOAT_EQ(swap->getPositionX(), 210) << "x unchanged";
    }
}

TEST_F(ButtonLayout, ConstructionPlacesTheFixedControls) {
    struct Case { eng::Sprite* w; float x, y, scale; int opacity; };
    const Case cases[] = {
        {btnPause, 10, 692, 1.2f, 255}, {btnMoveBG, 200, 540, 3.0f, 50}, {btnMove, 200, 540, 1.5f, 120},
        {btnAB, -1, -1, -1, 0}, {btnChargeC, -1, -1, -1, 150},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(c.w->getParent(), layerGameUI);
        EXPECT_EQ(c.w->getOpacity(), c.opacity);
        // A negative x marks a control whose place and scale are not checked here; its parent and
        // opacity have been by now.
        if (c.x < 0) continue;
        EXPECT_EQ(c.w->getPosition(), eng::Vec2(c.x, c.y));
        EXPECT_FLOAT_EQ(c.w->getScaleX(), c.scale);
    }
}

// stageText gives null both for an entry that was not filled and for an id outside the table,
// while an entry filled with the empty text comes back as a real object. A blank text can thus be
// told from no text.
TEST(StageTexts, FilledEmptyAndUnfilledEntries) {
    buildStageTexts();
    // The table travels as a bare pointer with no length, so stageText itself has to know the
    // bound; -1 and 111 test it from both sides.
    struct Case { eng::String* const* table; int id; const char* text; }; // null: unfilled
    const Case cases[] = {
        {mapName, 1, "Drunken Prawn pub"},
        {mapNameShort, 1, "Tavern"},
        {mapDescriptionShort, 4, ""},                      // filled with the empty text
        {mapDescriptionShort, 20, nullptr},                // unfilled
        {mapNameShort, 4, nullptr},
        {mapName, 108, "The Crucible"},
        {mapDescription, 101, "Sailing to port blacksand\n"},
        {mapDescription, 5, "Macdoogle will take you across to\nport blacksand by boat."},
        {mapNameShort, 19, "Azuron"},
        {mapName, 0, nullptr},
        {mapName, 50, nullptr},
        {mapName, 110, nullptr},
        {mapName, 111, nullptr},                           // outside the table
        {mapName, -1, nullptr},
        {mapName, 1000000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        const eng::String* e = stageText(c.table, c.id);
        if (!c.text) EXPECT_EQ(e, nullptr);
        else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->value, c.text);
        }
    }
    // The entries outlive the frame's pool.
    eng::AutoreleasePool::drain();
    ASSERT_NE(stageText(mapName, 20), nullptr);
    EXPECT_EQ(stageText(mapName, 20)->value, "Boss V Boss");
    EXPECT_EQ(stageText(mapName, 107)->value, "Boss V Boss");
}

using Hud = Booted;

TEST_F(Hud, PanelsPlacesAndVisibility) {
    struct Case { const char* name; eng::Node* w; eng::Node* layer; float x, y; float sx, sy; int z; bool shown; };
    // The two fighter sides are mirrored about x 550: fills at 496 and 604 lie 54 points away,
    // names at 140 and 960 lie 410 away. A fill is inset 4 points from its frame, so the mirrored
    // left one goes from 500 to 496 rather than to 504.
    const Case cases[] = {
        {"boss bar frame", imgBossBar[0], layerGameUI, 300, 700, 2, 2, 10, false},
        {"boss bar fill", imgBossBar[1], layerGameUI, 304, 696, 2, 2, 10, false},
        {"boss name", txtBossBar, layerGameUI, 340, 689, 0.4f, 0.4f, INT_MAX, false},
        {"running banner", txtRunningMsg, layerGameUI, 340, 689, 0.4f, 0.4f, INT_MAX, true},
        {"white band", imgMaskWhite, layerGame, 0, 570, 5, 1.1f, 60, true},
        {"white fade", imgMaskWhiteAll, layerRoot, 0, 740, 5, 5, 50, true},
        {"stage name", txtStageBegin, layerGame, 550, 630, 1, 1, 61, true},
        {"stage description", txtStageBegin2, layerGame, 550, 605, 0.4f, 0.4f, 61, true},
        {"no thanks", btnNoContinue, layerGame, 550, 380, 1, 1, 21, true},
        {"continues left", txtContinue, layerGame, 570, 510, 0.8f, 0.8f, 20, true},
        {"left fighter frame", fighterBar[0], layerGameUI, 500, 690, -1.6f, 2, 10, true},
        {"left fighter fill", fighterBar[1], layerGameUI, 496, 686, -1.6f, 2, 10, true},
        {"right fighter fill", fighterBar[3], layerGameUI, 604, 686, 1.6f, 2, 10, true},
        {"left fighter name", txtFighterBar[0], layerGameUI, 140, 679, 0.32f, 0.35f, INT_MAX, true},
        {"right fighter name", txtFighterBar[1], layerGameUI, 960, 679, 0.32f, 0.35f, INT_MAX, true},
        {"stage clear", txtStageClear, layerGameUI, 550, 370, 1.45f, 1.45f, INT_MAX, true},
        {"skill icon", imgLvUp1, layerLvUp, 490, 580, 2, 2, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(c.w->getParent(), c.layer);
        EXPECT_EQ(c.w->getPosition(), eng::Vec2(c.x, c.y));
        EXPECT_FLOAT_EQ(c.w->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(c.w->getScaleY(), c.sy);
        EXPECT_EQ(c.w->getZOrder(), c.z);
        EXPECT_EQ(c.w->isVisible(), c.shown);
    }
    EXPECT_EQ(txtFighterBar[1]->getAnchorPoint(), eng::Vec2(1, 1));
    // The super-move overlays are the frame loop's once built.
    EXPECT_EQ(imgBlack[0]->getParent(), layerMain);
    EXPECT_EQ(imgBlack[0]->getZOrder(), 18);
    EXPECT_EQ(imgBlack[1]->getZOrder(), 19);
    // The coin stacks meet in the middle, each coin centred on its point.
    EXPECT_FLOAT_EQ(bettingCoin[0]->getPositionX(), 230);
    // Coins 0 to 9 run inward from the left and 10 to 19 from the right. Both sides span 315
    // points, 230 to 545 and 870 to 555, so the innermost coins sit 5 points either side of 550.
    EXPECT_FLOAT_EQ(bettingCoin[10]->getPositionX(), 870);
    EXPECT_FLOAT_EQ(bettingCoin[9]->getPositionX(), 545);
    EXPECT_FLOAT_EQ(bettingCoin[19]->getPositionX(), 555);
    EXPECT_EQ(bettingCoin[19]->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // A fill at half health shows half the frame's width, growing left on the left side.
    fighterBar[1]->setScaleX(0.5f * fighterBar[0]->getScaleX());
    // Half of the frame's -1.6 is -0.8. Health has to be multiplied by the frame's own scale,
    // because a plain positive factor would flip the left bar to the other side.
    EXPECT_LT(fighterBar[1]->getScaleX(), 0);
}

TEST_F(Hud, TalkBubbleOpensWithItsAnswersAndKeepsThemWhenClosed) {
    ASSERT_NE(btnNPCTalk, nullptr);
    bool prompt = btnNPCTalk->isVisible();
    hideTalk();
    for (eng::Node* n : {(eng::Node*)imgTalkBG, (eng::Node*)btnTalk[0], (eng::Node*)btnTalk[1],
                         (eng::Node*)txtTalk[0], (eng::Node*)txtTalk[1]})
        EXPECT_FALSE(n->isVisible());
    // Opening the bubble while it is already open must change nothing: it stays up and keeps the
    // two answers.
    for (int i = 0; i < 3; ++i) showTalk("yes", "no can do");
    for (eng::Node* n : {(eng::Node*)imgTalkBG, (eng::Node*)btnTalk[0], (eng::Node*)btnTalk[1],
                         (eng::Node*)txtTalk[0], (eng::Node*)txtTalk[1]})
        EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(txtTalk[0]->getString(), "yes");
    EXPECT_EQ(txtTalk[1]->getString(), "no can do");
    hideTalk();
    EXPECT_EQ(txtTalk[1]->getString(), "no can do");
    EXPECT_EQ(btnNPCTalk->isVisible(), prompt) << "the prompt is not touched";
    EXPECT_EQ(imgTalkBG->getPosition(), eng::Vec2(0, 0)) << "rises from the bottom edge";
    EXPECT_EQ(btnTalk[1]->getPosition(), eng::Vec2(820, 120));
}
