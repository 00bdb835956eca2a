// Scene construction: root scaling by window, the state it ends in, the tables it
// fills, the sign-in it restores and the layer tree it builds.
#include "harness/game_harness.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "engine/edit_box.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/user_default.h"
#include "online/zorva_comm.h"
#include "play/play.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"
#include <climits>
#include <gtest/gtest.h>

// Each window size boots its own process (the renderer initialises once per run).
struct WindowCase { int w, h; float sx, sy, y; };
// Each row gives a window size and the scale and y position the root layer must get for it. The
// design area is 1100 by 740, and plain stretching gives window width / 1100 and window height /
// 740.
class RootScaling : public testing::TestWithParam<WindowCase> {};

TEST_P(RootScaling, ByWindow) {
    const WindowCase& c = GetParam();
    GameHarness game(c.w, c.h);
    game.boot();
    ASSERT_NE(layerRoot, nullptr);
    // The expected scales are written with six decimals, so a small tolerance is needed instead of
    // an exact compare.
    EXPECT_NEAR(layerRoot->getScaleX(), c.sx, 1e-6);
    EXPECT_NEAR(layerRoot->getScaleY(), c.sy, 1e-6);
    EXPECT_NEAR(layerRoot->getPositionY(), c.y, 1e-5);
    EXPECT_FLOAT_EQ(screenRatio, float(c.w) / float(c.h));
    EXPECT_TRUE(eng::logContains("screen " + std::to_string(c.w) + " " + std::to_string(c.h)));
}

// For 1024 by 768 the scales are 1024 / 1100 = 0.930909 and 768 / 740 = 1.037838, each axis on its
// own. For 1920 by 1080 the height scale is 1.62 instead of 1080 / 740 = 1.459, so the 740 design
// units cover 1198.8 pixels. The root is moved down by 64.8, which cuts 64.8 pixels at the bottom
// and 54 at the top.
INSTANTIATE_TEST_SUITE_P(Windows, RootScaling,
                         testing::Values(WindowCase{1100, 740, 1.0f, 1.0f, 0.0f},
                                         WindowCase{1110, 740, 1.009091f, 1.0f, 0.0f},     // ratio 1.5: not wide
                                         WindowCase{1920, 1080, 1.745455f, 1.62f, -64.8f}, // wide: cropped
                                         WindowCase{1024, 768, 0.930909f, 1.037838f, 0.0f}), // uneven
                         [](const testing::TestParamInfo<WindowCase>& i) {
                             // The suffix becomes part of the test name, such as 1920x1080.
                             // GoogleTest wants these names unique and free of punctuation, hence
                             // the plain x.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// The online-name box takes the big print on screens narrower than 1.4 and shows white.
struct NameBoxCase { int w, h, fontSize; };
class NameBoxPrint : public testing::TestWithParam<NameBoxCase> {};

TEST_P(NameBoxPrint, ByWindow) {
    const NameBoxCase& c = GetParam();
    GameHarness game(c.w, c.h);
    game.boot();
    ASSERT_NE(editName, nullptr);
    EXPECT_EQ(editName->getFontSize(), c.fontSize);
    EXPECT_EQ(editName->getFontColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(editName->getMaxLength(), 12);
}

// The ratios are 1.333, 1.4, 1.486 and 1.778. The second row pins the precision of the compare: as
// a float, 1400 / 1000 is just under the double 1.4 but equal to 1.4f, so changing the limit to a
// float constant would lose the big print there.
INSTANTIATE_TEST_SUITE_P(Windows, NameBoxPrint,
                         testing::Values(NameBoxCase{1024, 768, 100},
                                         NameBoxCase{1400, 1000, 100}, // 1.39999998 in single precision
                                         NameBoxCase{1100, 740, eng::EditBox::kDefaultFontSize},
                                         NameBoxCase{1920, 1080, eng::EditBox::kDefaultFontSize}),
                         [](const testing::TestParamInfo<NameBoxCase>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// The wide layout pushes the root 64.8 pixels below the window, so the lowest visible design row
// is 64.8 / 1.62 = 40. Touches must go through the same offset as drawing, or buttons would react
// beside their pictures.
TEST(SceneConstruction, WideScreenTouchAtTheBottomLeftIsDesignY40) {
    GameHarness game(1920, 1080);
    game.boot();
    host::touchDown(3, 0, 1080); // window bottom-left (the host's y runs down)
    EXPECT_EQ(touchX, 0);
    EXPECT_EQ(touchY, 40);
}

// Checks the state that boot leaves behind: one step counted, no room joined, no box question
// open, and the title as the one shown screen.
TEST(SceneConstruction, EndsOnTheTitleWithOnlyItsLayersShown) {
    GameHarness game(1920, 1080);
    game.boot();
    EXPECT_EQ(currentState, SCREEN_TITLE);
    EXPECT_EQ(actionFrame, 1);
    EXPECT_EQ(frameCount, 1);
    EXPECT_EQ(helloWorld, HelloWorld::m_instance);
    EXPECT_EQ(msgBoxState, "");
    EXPECT_TRUE(HelloWorld::m_instance->rescheduleOnJoin);
    EXPECT_FALSE(HelloWorld::m_instance->isInRoom);
    // Top-level screens and overlays other than the title. Sub-layers are left out on purpose,
    // since they keep their own visible flag under a hidden parent.
    eng::Node* screens[] = {layerWorldMap, layerLogin, layerLobby, layerTitleNew, layerGameNew, layerGallery,
                            layerSettings, layerHelp, layerEquip, layerShop, layerGame, layerCutScene, layerEnd,
                            layerErrorMsg, layerRules, layerFailed, layerSelect, layerPause, layerMsgBox,
                            layerLoading, layerInvite};
    EXPECT_TRUE(layerRoot->isVisible());
    EXPECT_TRUE(layerTitle->isVisible());
    for (eng::Node* l : screens) EXPECT_FALSE(l->isVisible());
    // The invite button is built along with the title but starts hidden, so its existence and its
    // visibility are checked apart.
    ASSERT_NE(btnInvite, nullptr);
    EXPECT_EQ(btnInvite->getParent(), layerTitle);
    EXPECT_FALSE(btnInvite->isVisible());
    // A missing picture or font is reported in the log and does not stop the boot, so the log has
    // to be searched for it.
    EXPECT_FALSE(eng::logContains("fail!!")) << "every widget's picture and font is there";
}

// Hero ids start at 1 and index the tables directly. Four stat columns carry values and the others
// must be 0.
TEST(SceneConstruction, HeroTables) {
    GameHarness game;
    game.boot();
    struct Hero { int id; const char* name; int stat[4]; int max[4]; int cost; };
    const Hero heroes[] = {
        {1, "Duberry", {1, 1, 2, 1}, {9, 8, 7, 7}, 0},       {2, "Bolo", {2, 1, 0, 1}, {10, 8, 6, 7}, 0},
        {3, "Toby", {1, 0, 2, 1}, {7, 6, 8, 10}, 15000},     {4, "Scarlett", {1, 2, 1, 1}, {6, 10, 10, 7}, 40000},
        {5, "Clementine", {1, 2, 1, 1}, {6, 10, 10, 7}, 70000}, {6, "Raven", {1, 1, 2, 1}, {9, 8, 7, 7}, 120000},
        {7, "Nameless", {1, 1, 2, 1}, {9, 8, 7, 7}, 170000},
    };
    for (const Hero& h : heroes) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(charName[h.id], h.name);
        EXPECT_EQ(charCost[h.id], h.cost);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(charStat[h.id][c], h.stat[c]);
            EXPECT_EQ(charStatMax[h.id][c], h.max[c]);
        }
        for (int c = 4; c < kStatColumns; ++c) EXPECT_EQ(charStat[h.id][c], 0);
        // Levels by skill index: 0 for the first, then 3 to 12 in steps of one, then 14 to 22 in
        // steps of two. Index 5 gives level 7, for example, and the list is the same for all seven
        // heroes.
        const int levels[16] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22};
        for (int s = 0; s < 16; ++s) EXPECT_EQ(skillLv[h.id][s], levels[s]);
    }
    // Entries beside the heroes stay empty. Row 0 has level 0 at index 5 where the heroes have 7,
    // which would show a fill loop that starts one too low.
    EXPECT_EQ(charName[0], "");
    EXPECT_EQ(charCost[8], 0);
    EXPECT_EQ(skillLv[0][5], 0);
}

// A null token or uuid means that the key is not written at all, which is a different case from
// storing an empty string.
struct SignInCase { const char* name; const char* token; const char* uuid; int authState; int myuuid; };
class StoredSignIn : public testing::TestWithParam<SignInCase> {};

TEST_P(StoredSignIn, IsRestored) {
    const SignInCase& c = GetParam();
    GameHarness game;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // The values must be written before boot(), because the sign-in is restored while the scene is
    // built. They go through the same encrypted store and key that the game reads with.
    if (c.token) UserEncryptionUtil::setStringForKey(store, "token", c.token, storageKey());
    if (c.uuid) UserEncryptionUtil::setStringForKey(store, "myuuid", c.uuid, storageKey());
    game.boot();
    ASSERT_NE(ZorvaComm::getInstance(), nullptr);
    EXPECT_EQ(ZorvaComm::getInstance()->getAuthState(), c.authState);
    EXPECT_EQ(myuuid, c.myuuid);
}

// The token decides the sign-in. With a token and "42" the id becomes 42; with a token alone the
// player is still logged in and the id is 0. Without a token the stored "42" is not taken over, so
// the id stays 0.
INSTANTIATE_TEST_SUITE_P(Stored, StoredSignIn,
                         testing::Values(SignInCase{"NoToken", nullptr, "42", AUTH_LOGGED_OUT, 0}, // no token: untouched
                                         SignInCase{"TokenAndId", "tok", "42", AUTH_LOGGED_IN, 42},
                                         SignInCase{"TokenOnly", "tok", nullptr, AUTH_LOGGED_IN, 0}),
                         [](const testing::TestParamInfo<SignInCase>& i) { return std::string(i.param.name); });

TEST(LayerTree, ParentsAndZ) {
    GameHarness game;
    game.boot();
    struct Case { const char* name; eng::Node* layer; eng::Node* parent; int z; };
    // The table copies the layer pointers, so it has to be filled after boot(); before that the
    // globals do not yet point at this game's layers.
    const Case cases[] = {
        {"layerRoot", layerRoot, HelloWorld::m_instance, 0},
        {"layerWorldMap", layerWorldMap, layerRoot, 0},
        {"layerWorldMapMain", layerWorldMapMain, layerWorldMap, 2},
        {"layerTitle", layerTitle, layerRoot, 0},
        {"layerLogin", layerLogin, layerRoot, 0},
        {"layerLobby", layerLobby, layerRoot, 0},
        {"layerMapSelect", layerMapSelect, layerLobby, 60},
        {"layerKeyboard", layerKeyboard, layerLobby, 61},
        {"layerTitleNew", layerTitleNew, layerRoot, 0},
        {"layerGameNew", layerGameNew, layerRoot, 0},
        {"layerGallery", layerGallery, layerRoot, 0},
        {"layerGalleryContent", layerGalleryContent, layerGallery, 20},
        {"layerSettings", layerSettings, layerRoot, 0},
        {"layerHelp", layerHelp, layerRoot, 0},
        {"layerEquip", layerEquip, layerRoot, 0},
        {"layerShop", layerShop, layerRoot, 0},
        {"layerGame", layerGame, layerRoot, 0},
        {"layerSky", layerSky, layerGame, 0},
        {"layerBG", layerBG, layerGame, 0},
        {"layerMain", layerMain, layerGame, 0},
        {"layerFront", layerFront, layerGame, 0},
        {"layerGameUI", layerGameUI, layerGame, 0},
        {"layerBetting", layerBetting, layerGame, 0},
        {"layerReady", layerReady, layerGame, 0},
        {"layerInventory", layerInventory, layerGame, 20},
        {"layerInvBag", layerInvBag, layerInventory, 20},
        {"layerInvSkills", layerInvSkills, layerInventory, 20},
        {"layerInvShop", layerInvShop, layerInventory, 20},
        {"layerInvChar", layerInvChar, layerInventory, 21},
        {"layerInvItem", layerInvItem, layerInventory, 21},
        {"layerInvItemStats", layerInvItemStats, layerInventory, 22},
        {"layerLvUp", layerLvUp, layerGame, 10},
        {"layerCutScene", layerCutScene, layerRoot, 0},
        {"layerEnd", layerEnd, layerRoot, 0},
        {"layerErrorMsg", layerErrorMsg, layerRoot, 0},
        {"layerRules", layerRules, layerRoot, 0},
        {"layerFailed", layerFailed, layerRoot, 0},
        {"layerSelect", layerSelect, layerRoot, 0},
        {"layerPause", layerPause, layerRoot, 0},
        {"layerMsgBox", layerMsgBox, layerRoot, 51},
        {"layerLoading", layerLoading, layerRoot, INT_MAX},
        {"layerInvite", layerInvite, layerRoot, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here on a missing layer, since the next lines go through the pointer. The trace
        // above names the layer in the failure message.
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getParent(), c.parent);
        EXPECT_EQ(c.layer->getZOrder(), c.z);
    }
    // Drawing order in layerRoot: screens, then the white fade, the box, the overlay.
    const std::vector<eng::Node*>& kids = layerRoot->getChildren();
    // The size is unsigned, so with fewer than three children the subtractions below would wrap
    // round and index far outside the vector.
    ASSERT_GE(kids.size(), 3u);
    // The order from the end follows the z values: the overlay at INT_MAX, the box at 51, the
    // white fade at 50. A new layer of the root with z above 50 would break these three checks and
    // could cover the box.
    EXPECT_EQ(kids[kids.size() - 1], layerLoading);
    EXPECT_EQ(kids[kids.size() - 2], layerMsgBox);
    EXPECT_EQ(kids[kids.size() - 3], imgMaskWhiteAll);
    EXPECT_EQ(imgMaskWhiteAll->getZOrder(), 50);
    EXPECT_EQ(layerInvite->getOpacity(), 128);
    EXPECT_EQ(layerInvite->getContentSize(), eng::Size(2000, 2000));
    // Sub-layers keep their own flag: they show as soon as their parent does.
    for (eng::Node* l : {layerSky, layerBG, layerMain, layerFront, layerGameUI, layerBetting, layerLvUp, layerKeyboard,
                         layerWorldMapMain, layerGalleryContent, layerInvBag})
        EXPECT_TRUE(l->isVisible());
}
