// Message boxes over a stage, the pause button and the continue screen, played through
// taps; the video continue runs through the scripted ad kit.
#include "play/stage_fixture.h"
#include "core/hello_world.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/user_default.h"
#include "play/boss_bar.h"
#include "progress/user_encryption.h"
#include "platform/tapjoy_integration.h"
#include "sdk/adkit/adkit.h"

namespace {
class ContinueTest : public StageTest {
protected:
    adkit::Kit* kit = adkit::Kit::getInstance();
    void SetUp() override {
        StageTest::SetUp();
        enterStage(1);
        steps(140); // past the stage title, which shows the HUD
    }
    // The local player falls dead and the continue screen comes up.
    void die() {
        player->hp = 0;
        setObjState(player, player->deathState);
        for (int i = 0; i < 600 && !isContinue; ++i) steps(1);
        ASSERT_TRUE(isContinue);
        steps(1);
        ASSERT_TRUE(btnContinue->isVisible());
    }
    bool revived() const {
        return !isContinue && player->hp == player->maxHp && player->state == player->idleState &&
               player->sprite->isVisible() && !btnContinue->isVisible() && !imgContinue->isVisible();
    }
    // Display frames until the kit's balance check after its content closed has answered.
    void settleVideo() {
        kit->closeContent();
        for (int i = 0; i < 90; ++i) game.frame();
    }
    static std::string storedRecordText() {
        return UserEncryptionUtil::getStringForKey(eng::UserDefault::getInstance(), "sharedObject", storageKey());
    }
    static bool played(const std::string& file) {
        for (const auto& c : eng::AudioEngine::getInstance()->calls())
            if (c.verb == "playEffect" && c.arg == file) return true;
        return false;
    }
};
} // namespace

TEST_F(ContinueTest, ASpentContinueRevivesAndCountsDown) {
    myContinue = 2;
    die();
    EXPECT_EQ(txtContinue->getString(), "CONTINUE X 2");
    EXPECT_FALSE(layerGameUI->isVisible());
    EXPECT_EQ(imgContinue->getTextureName().rfind("char", 0), 0u);
    game.tapNode(btnContinue);
    EXPECT_EQ(myContinue, 1);
    EXPECT_TRUE(revived());
    EXPECT_TRUE(layerGameUI->isVisible());
    EXPECT_NE(storedRecordText().find("\"myContinue\" : 1"), std::string::npos) << "the spend is saved";

    myContinue = 0;
    die();
    game.tapNode(btnContinue);
    EXPECT_TRUE(isContinue) << "no continue left: the screen stays";
    EXPECT_EQ(txtContinue->getString(), "CONTINUE X 0");
}

// A hero thrown up under a ceiling goes down with its body in the rock: the continue
// brings it back where its body is free (under the rock over its head, over the rock its
// feet are in), and it stands on the floor again. Down in the open, it comes back where
// it lay.
TEST_F(ContinueTest, AContinueBringsTheHeroOutOfTheRockItWentDownIn) {
    // rock: from the feet up (below them when negative), over its height; 0 high, none.
    struct Case { const char* where; float lift; int rockFromFeet, rockHeight; };
    const Case cases[] = {
        {"on the floor in the open", 0, 0, 0},
        {"head in a slab over it", 300, 40, 40},
        {"feet in a block", 300, -30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        myContinue = 1;
        die();
        float x = player->x, floorY = player->y, y = floorY + c.lift;
        player->y = player->prevY = y;
        if (c.rockHeight) paintMap(int(x) - 100, int(y) + c.rockFromFeet, 200, c.rockHeight, CELL_SOLID);
        ASSERT_EQ(getWallChar(int(x), int(y)), c.rockHeight > 0);
        game.tapNode(btnContinue);
        EXPECT_FALSE(isContinue);
        EXPECT_EQ(player->hp, player->maxHp);
        EXPECT_FALSE(getWallChar(int(player->x), int(player->y))) << player->y;
        if (!c.rockHeight) {
            EXPECT_NEAR(player->y, y, 10) << "it comes back where it lay";
        }
        steps(90);
        EXPECT_FALSE(getWallChar(int(player->x), int(player->y))) << player->y;
        EXPECT_EQ(player->state, player->idleState) << "it stands again, at " << player->y;
        if (c.rockHeight) eraseMap(int(x) - 100, int(y) + c.rockFromFeet, 200, c.rockHeight);
        player->x = x;
        player->y = floorY;
        steps(2);
    }
}

TEST_F(ContinueTest, NoThanksRestartsAClearedStageElseLeavesForTheTitle) {
    for (bool cleared : {false, true}) {
        if (cleared) {
            setState(SCREEN_GAME, layerGame);
            while (!player || actionFrame < 2) game.frame();
            paintMap(0, 0, 20000, 200, CELL_SOLID);
        }
        isUnlocked[unlockIndex(myCharID, difficulty, 1)] = cleared;
        die();
        game.tapNode(btnNoContinue);
        EXPECT_EQ(currentState, cleared ? SCREEN_GAME : SCREEN_TITLE) << cleared;
    }
}

TEST_F(ContinueTest, ARewardedVideoGivesExactlyOneContinue) {
    kit->setScript("continue", adkit::Script{true, 10, false});
    myContinue = 0;
    die();
    ASSERT_TRUE(btnVideoAd->isVisible()) << "the placement had content ready since connect";
    game.tapNode(btnVideoAd);
    EXPECT_TRUE(eng::logContains("btnVideoAd"));
    EXPECT_FALSE(isOfferwallReward);
    EXPECT_TRUE(kit->isShowingContent());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused()) << "the video covers a held game";
    EXPECT_EQ(kit->count("requestContent continue"), 2u) << "the next video is asked for at once";

    settleVideo();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_FALSE(layerLoading->isVisible());
    EXPECT_TRUE(layerMsgBox->isVisible());
    EXPECT_EQ(txtMsgBox->getString(), "YOU EARNED 1 CONTINUES");
    EXPECT_EQ(kit->balance(), 0) << "the earning is spent back at once";

    game.tapNode(btnMsgBox);
    EXPECT_TRUE(revived());
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(myContinue, 0) << "a video continue is used at once, never stored";

    // A later box's OK gives nothing more.
    player->hp = 1;
    showMsgBox("hello");
    steps(1);
    game.tapNode(btnMsgBox);
    EXPECT_EQ(player->hp, 1);
    EXPECT_FALSE(layerMsgBox->isVisible());
}

TEST_F(ContinueTest, AFailedVideoGrantsNothing) {
    kit->setScript("continue", adkit::Script{true, 10, true});
    myContinue = 0;
    die();
    game.tapNode(btnVideoAd);
    EXPECT_TRUE(layerLoading->isVisible());
    settleVideo();
    EXPECT_FALSE(layerLoading->isVisible());
    EXPECT_TRUE(isContinue);
    EXPECT_FALSE(layerMsgBox->isVisible());
    steps(1);
    EXPECT_TRUE(btnContinue->isVisible()) << "the continue screen stays";
    EXPECT_EQ(kit->balance(), 0);
    // A reward that turns up after the failure is a stray one.
    HelloWorld::rewardedVideoCallBack();
    EXPECT_TRUE(isContinue);
    EXPECT_FALSE(layerMsgBox->isVisible());
}

TEST_F(ContinueTest, AClosedVideoLeavesNoAskForAStrayReward) {
    // Closed before its end: nothing earned.
    kit->setScript("continue", adkit::Script{true, 0, false});
    myContinue = 0;
    die();
    game.tapNode(btnVideoAd);
    HelloWorld::rewardedVideoHideCallBack();
    EXPECT_FALSE(layerLoading->isVisible());
    settleVideo();
    HelloWorld::rewardedVideoCallBack();
    EXPECT_TRUE(eng::logContains("rewardedVideoCallBack: no continue was asked for"));
    EXPECT_TRUE(isContinue);
    EXPECT_FALSE(layerMsgBox->isVisible());
    steps(1);
    EXPECT_TRUE(btnContinue->isVisible()) << "the continue screen stays";
}

TEST_F(ContinueTest, NoVideoButtonWithoutContent) {
    kit->setScript("continue", adkit::Script{false, 0, false});
    tapjoy::TJPlacement::requestContent(continuePlacement);
    game.frame();
    die();
    EXPECT_FALSE(btnVideoAd->isVisible());
}

TEST_F(ContinueTest, BoxesCloseOnTheirButtonsAndHoldTheWorld) {
    struct Case { bool withCancel, tapCancel; };
    const Case cases[] = {{false, false}, {true, false}, {true, true}};
    char mark = 'A';
    for (const Case& c : cases) {
        if (c.withCancel) showMsgBoxYesNo("sure?");
        else showMsgBox("hello");
        // The banner types a letter a step while the stage runs.
        showRunningMsg(std::string(1, mark++) + " THE WORLD WAITS BEHIND AN OPEN BOX");
        steps(2);
        std::string typed = txtRunningMsg->getString();
        steps(20);
        EXPECT_EQ(txtRunningMsg->getString(), typed) << "the world stands still behind a box";
        game.tapNode(c.tapCancel ? btnMsgBoxCancel : btnMsgBox);
        EXPECT_FALSE(layerMsgBox->isVisible()) << c.withCancel << c.tapCancel;
        steps(2);
        EXPECT_NE(txtRunningMsg->getString(), typed) << "and moves on once it is closed";
    }
}

TEST_F(ContinueTest, PauseOpensTheInventoryOnlyForALivingPlayer) {
    game.tapNode(btnPause);
    EXPECT_TRUE(isPaused);
    EXPECT_TRUE(layerInventory->isVisible());
    EXPECT_TRUE(played("pause.mp3"));
    EXPECT_FALSE(played("click.mp3"));
}

// Sent to the background in a stage, the game keeps what was picked up since the last
// save: the system may end it there without another word.
TEST_F(ContinueTest, GoingToTheBackgroundSavesThePickedUpCoins) {
    int coins = myCoin + 1234;
    addCoins(1234);
    EXPECT_EQ(storedRecordText().find("\"myCoin\" : " + std::to_string(coins)), std::string::npos);
    host::background();
    EXPECT_NE(storedRecordText().find("\"myCoin\" : " + std::to_string(coins)), std::string::npos);
    host::foreground();
}

TEST_F(ContinueTest, PauseDoesNothingWhileDead) {
    die();
    btnPause->setVisible(true);
    game.tapNode(btnPause);
    EXPECT_FALSE(isPaused);
    EXPECT_FALSE(layerInventory->isVisible());
}
