// Every button a player must tap and every label a player must read stays uncovered,
// and every item icon stays inside its slot, on the title, the hero select, each
// inventory tab, a stage's controls and HUD and the world map, at the design size and at
// a large wide window.
#include "screen_fixture.h"
#include "engine/director.h"
#include "engine/snapshot.h"
#include "progress/hero_tables.h"
#include "screens/inventory_widgets.h"
#include <algorithm>
#include <sstream>

namespace {

struct Window { int w, h; };

std::string nameOf(const eng::DrawnBox& b) {
    if (b.label) return "label '" + static_cast<const eng::LabelBMFont*>(b.node)->getString() + "'";
    return static_cast<const eng::Sprite*>(b.node)->getTextureName();
}

bool related(const eng::Node* a, const eng::Node* b) {
    for (const eng::Node* p = a; p; p = p->getParent()) if (p == b) return true;
    for (const eng::Node* p = b; p; p = p->getParent()) if (p == a) return true;
    return false;
}

// Boxes overlap by more than a pixel each way (touching edges do not cover).
bool overlap(const eng::DrawnBox& a, const eng::DrawnBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1 &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > 1;
}

} // namespace

class Layout : public StageTest, public ::testing::WithParamInterface<Window> {
protected:
    Layout() : StageTest(GetParam().w, GetParam().h) {}

    // Runs out the screen's white fade: a passing fade covers nothing.
    void settle() {
        for (int guard = 0; imgMaskWhiteAll && imgMaskWhiteAll->isVisible() && imgMaskWhiteAll->getOpacity() > 0 && guard < 600; ++guard)
            game.frame();
        game.frames(2);
    }
    // A picture of the screen in the build folder, for people to look at.
    void picture(const std::string& screen) {
        std::string path = std::string(GK_BINARY_DIR) + "/layout-" + screen + "-" + std::to_string(game.windowW) + "x" +
                           std::to_string(game.windowH) + ".png";
        eng::writeSnapshot(eng::Director::getInstance()->getRunningScene(), path, game.windowW, game.windowH);
    }
    // What covers each of these nodes: a sprite drawn later over any of them, or a label
    // drawn later over a label. A caption on its own button is how a button reads, and
    // what is drawn to sit on a widget (a charge meter on its button) is named in `on`.
    std::string covered(std::initializer_list<const eng::Node*> nodes, std::initializer_list<const eng::Node*> on = {}) {
        std::vector<eng::DrawnBox> drawn = eng::drawnBoxes(eng::Director::getInstance()->getRunningScene());
        std::ostringstream faults;
        for (const eng::Node* want : nodes) {
            auto at = std::find_if(drawn.begin(), drawn.end(), [&](const eng::DrawnBox& b) { return b.node == want; });
            if (at == drawn.end()) continue; // not shown on this screen
            if (at->label && static_cast<const eng::LabelBMFont*>(want)->getString().empty()) continue;
            for (auto over = at + 1; over != drawn.end(); ++over) {
                if (over->alpha <= 0 || related(want, over->node) || !overlap(*at, *over)) continue;
                if (std::find(on.begin(), on.end(), over->node) != on.end()) continue;
                if (over->label && !at->label) continue;
                faults << nameOf(*at) << " covered by " << nameOf(*over) << "; ";
            }
            if (at->left < -1 || at->bottom < -1 || at->right > float(game.windowW) + 1 || at->top > float(game.windowH) + 1)
                faults << nameOf(*at) << " runs off the window; ";
        }
        return faults.str();
    }
    // Everything shown under a layer stays inside the window.
    std::string offWindow(const eng::Node* layer) {
        std::ostringstream faults;
        for (const eng::DrawnBox& b : eng::drawnBoxes(eng::Director::getInstance()->getRunningScene())) {
            bool under = false;
            for (const eng::Node* p = b.node; p && !under; p = p->getParent()) under = p == layer;
            if (!under || b.alpha <= 0) continue;
            if (b.left < -1 || b.bottom < -1 || b.right > float(game.windowW) + 1 || b.top > float(game.windowH) + 1)
                faults << nameOf(b) << " runs off the window; ";
        }
        return faults.str();
    }
    // Icons that must sit inside their slots.
    std::string outside(const eng::Sprite* const* icons, const eng::Sprite* const* slots, int n) {
        std::vector<eng::DrawnBox> drawn = eng::drawnBoxes(eng::Director::getInstance()->getRunningScene());
        auto box = [&](const eng::Node* node) {
            auto at = std::find_if(drawn.begin(), drawn.end(), [&](const eng::DrawnBox& b) { return b.node == node; });
            return at == drawn.end() ? nullptr : &*at;
        };
        std::ostringstream faults;
        for (int i = 0; i < n; ++i) {
            const eng::DrawnBox* icon = box(icons[i]);
            const eng::DrawnBox* slot = box(slots[i]);
            if (!icon || !slot) continue;
            if (icon->left < slot->left - 1 || icon->right > slot->right + 1 || icon->bottom < slot->bottom - 1 ||
                icon->top > slot->top + 1)
                faults << nameOf(*icon) << " overflows slot " << i << "; ";
        }
        return faults.str();
    }
};

TEST_P(Layout, TitleButtonsAreUncovered) {
    for (int guard = 0; currentState != SCREEN_TITLE && guard < 600; ++guard) game.frame();
    ASSERT_EQ(currentState, SCREEN_TITLE);
    settle();
    picture("title");
    EXPECT_EQ(covered({btnStart, btnOnline, btnSettings, btnHelp, btnGallery, btnLogin, btnLogout, imgTitleCredit, uuid}), "");
}

TEST_P(Layout, HeroSelectButtonsAndLabelsAreUncovered) {
    setState(SCREEN_SELECT, layerSelect);
    settle();
    auto all = [&] {
        return covered({btnBackSelect, btnHelpSelect, btnStartSelect, btnBuySelect, txtCoinSelect, txtCostSelect,
                        imgCoinSelect, btnCharSelect[1], btnCharSelect[2], btnCharSelect[3], btnCharSelect[4],
                        btnCharSelect[5], btnCharSelect[6], btnCharSelect[7], btnCharSelect[8]});
    };
    ASSERT_TRUE(btnStartSelect->isVisible());
    picture("select");
    EXPECT_EQ(all(), "") << "an owned hero, Start shown";
    hasChar[7] = false;
    game.tapNode(btnCharSelect[7]);
    settle();
    ASSERT_TRUE(btnBuySelect->isVisible());
    picture("select-buy");
    EXPECT_EQ(all(), "") << "a hero for sale, Buy and the price shown";
}

TEST_P(Layout, InventoryTabsAreUncoveredAndIconsStayInTheirSlots) {
    setState(SCREEN_WORLDMAP, layerWorldMap);
    game.frame();
    isUnlocked[unlockIndex(myCharID, difficulty, 3)] = 1;
    enterStage();
    ASSERT_TRUE(layerInventory->isVisible());
    settle();
    auto common = [&] {
        return covered({btnOKInventory, btnBackInventory, btnTab[0], btnTab[1], btnTab[2], btnTab[3], txtInvCoin,
                        txtInvContinue});
    };
    picture("inventory-bag");
    EXPECT_EQ(common(), "");
    EXPECT_EQ(covered({txtInvStat[0], txtInvStat[1], txtInvStat[2], txtInvStat[3], txtInvHP, txtInvLv, txtItemName,
                       btnEquip[0], btnEquip[1], btnEquip[2], btnEquip[3], btnPrevItem, btnNextItem, txtInvPage}),
              "")
        << "the bag";
    for (int i = 0; i < kBagSlots; ++i) EXPECT_EQ(covered({btnBagSlot[i]}), "") << i;
    EXPECT_EQ(outside(btnEquip, equipBG, 4), "");
    EXPECT_EQ(outside(btnBagSlot, bagSlotBG, kBagSlots), "");

    game.tapNode(btnTab[1]);
    picture("inventory-skills");
    EXPECT_EQ(common(), "");
    EXPECT_EQ(covered({btnBuySkill[0], btnBuySkill[1], btnBuySkill[2], btnBuySkill[3], txtUpgradePrice[0],
                       txtUpgradePrice[1], txtUpgradePrice[2], txtUpgradePrice[3], txtSkillName, txtSkillNeed,
                       txtSkillDescription, txtInvHP, txtInvLv, txtInvStat[0], txtInvStat[1], txtInvStat[2], txtInvStat[3]}),
              "")
        << "the skills";
    for (int k = 0; k < 15; ++k) EXPECT_EQ(covered({iconSkill[k]}), "") << "skill " << k + 1;

    game.tapNode(btnTab[2]);
    picture("inventory-shop");
    EXPECT_EQ(common(), "");
    for (int i = 0; i < kShopSlots; ++i) EXPECT_EQ(covered({btnShopSlot[i]}), "") << i;
    EXPECT_EQ(outside(btnShopSlot, shopSlotBG, kShopSlots), "");

    game.tapNode(btnTab[3]);
    picture("inventory-store");
    EXPECT_EQ(common(), "");
    EXPECT_EQ(covered({btnOfferwall}), "") << "the store";
}

// From level 4 every control shows: the plus marker sits on the A+B strip between B and
// A, each charge meter on its button, and nothing else covers a button or the level.
TEST_P(Layout, StageControlsAndHudAreUncoveredAndInsideTheWindow) {
    enterStage();
    setShown(layerInventory, false);
    myLevel = 4;
    // The stage's title and its white veil run out first.
    steps(131);
    settle();
    ASSERT_FALSE(imgMaskWhite->isVisible());
    ASSERT_TRUE(btnC->isVisible() && btnAB->isVisible() && fxBtnPlus->isVisible());
    picture("stage");
    float savedScale = btnScale;
    // The largest and the smallest button size of the settings.
    for (float size : {1.0f, 0.6f}) {
        SCOPED_TRACE(size);
        btnScale = size;
        updateBtnScale();
        EXPECT_EQ(covered({btnPause, btnA, btnB, btnC, txtLv, imgBarXP[0]},
                          {btnChargeA, btnChargeB, btnChargeC, imgBarXP[1]}),
                  "");
        const eng::Sprite* meters[] = {btnChargeA, btnChargeB, btnChargeC};
        const eng::Sprite* buttons[] = {btnA, btnB, btnC};
        EXPECT_EQ(outside(meters, buttons, 3), "");
        EXPECT_EQ(offWindow(layerGameUI), "");
    }
    btnScale = savedScale;
    updateBtnScale();
}

// Standing in the first stage's area, the map's description panel shows with its
// thumbnail and texts, all inside the window (the map itself scrolls past its edges).
TEST_P(Layout, WorldMapPanelStaysInsideTheWindow) {
    setState(SCREEN_WORLDMAP, layerWorldMap);
    settle();
    ASSERT_TRUE(imgWorldMapDescription->isVisible());
    ASSERT_TRUE(imgWorldMapThumb->isVisible());
    picture("worldmap");
    EXPECT_EQ(covered({btnBackWorldmap, btnStartWorldMap, imgWorldMapDescription, txtMapTitle, txtMapDescription},
                      {imgWorldMapThumb}),
              "");
    const eng::Sprite* thumb[] = {imgWorldMapThumb};
    const eng::Sprite* panel[] = {imgWorldMapDescription};
    EXPECT_EQ(outside(thumb, panel, 1), "");
    // Each line of the texts gets a band at least as high as the smallest print a picture
    // draws (12 window pixels): a narrower band runs it into the next line.
    for (const eng::LabelBMFont* l : {txtMapTitle, txtMapDescription}) {
        std::vector<eng::DrawnBox> drawn = eng::drawnBoxes(eng::Director::getInstance()->getRunningScene());
        auto at = std::find_if(drawn.begin(), drawn.end(), [&](const eng::DrawnBox& b) { return b.node == l; });
        ASSERT_NE(at, drawn.end());
        ASSERT_FALSE(l->getLines().empty());
        EXPECT_GE((at->top - at->bottom) / float(l->getLines().size()), 12.0f) << l->getString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout, ::testing::Values(Window{800, 600}, Window{1100, 740}, Window{1920, 1080}),
                         [](const ::testing::TestParamInfo<Window>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });
