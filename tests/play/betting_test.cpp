// The boss-versus-boss arena as the watching player bets: coins, odds labels, the panel
// staying open under a finger, and the payout at the clear.
#include "play/stage_fixture.h"
#include "engine/audio.h"
#include "play/boss_bar.h"
#include "stages/init_stage.h"

namespace {
// Stage 20 puts one boss on each side, and the fixture finds them by their side flag. The tests
// work on the game's globals: they tap the bet buttons or write betCount, betOdds and the last
// winner's fields themselves, run steps, then read the gold and labels back. For payouts,
// finishFight drops the chosen fighters and runs on until the result is in.
class BettingTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage(20);
        ASSERT_TRUE(isBossVBoss);
        ASSERT_TRUE(fighter(false) && fighter(true));
        steps(1);
    }
    // Hit points are not looked at, so a fallen boss is still found while it stays in objectMap.
    // The result is null when the side has no boss.
    static Obj* fighter(bool side) {
        Obj* found = nullptr;
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (o->isBoss && o->side == side) found = o;
        });
        return found;
    }
    static int coinSounds() {
        int n = 0;
        for (const auto& c : eng::AudioEngine::getInstance()->calls())
            n += c.verb == "playEffect" && c.arg == "interfacecoins.mp3";
        return n;
    }
    // Knocks out the given sides and runs to the payout step.
    void finishFight(bool side0Falls, bool side1Falls) {
        if (side0Falls) fighter(false)->hp = 0;
        if (side1Falls) fighter(true)->hp = 0;
        // What starts the clear when a fighter falls.
        getBossHP(!side0Falls);
        steps(1);
        // The wait below counts from stageClearFrame, so it must be set first. A failed ASSERT
        // leaves just this helper, and the caller's checks still run.
        ASSERT_GT(stageClearFrame, 0);
        while (frameCount < stageClearFrame + 129) game.frame();
    }
};
} // namespace

TEST(OddsLabels, RoundToOneDecimalAndNameTheStreak) {
    struct Case { int winner, wins; const char* left; const char* right; };
    const Case cases[] = {
        {-1, 0, "x2", "x2"},
        {0, 1, "x1.8\n1 wins", "x2.3"}, // 2.25 rounds up
        {1, 2, "x2.7", "x1.6\n2 wins"},
        {0, 3, "x1.4\n3 wins", "x3.5"},
        {1, 4, "x6", "x1.2\n4 wins"},
    };
    for (const Case& c : cases) {
        prevWinnerID = c.winner;
        winCount = c.wins;
        // The ids differ so that prevWinnerCharID points at one side. In the first case it equals
        // side 1's id, yet with no winner and no wins both odds stay x2.
        prevCharID[0] = 3;
        prevCharID[1] = 7;
        prevWinnerCharID = c.winner == 0 ? 3 : 7;
        setFighterOdds();
        EXPECT_EQ(oddsText(betOdds[0], c.winner == 0, c.wins), c.left) << c.winner << " " << c.wins;
        EXPECT_EQ(oddsText(betOdds[1], c.winner == 1, c.wins), c.right) << c.winner << " " << c.wins;
    }
    // 2.3f is stored as about 2.29999995, so cutting it to one decimal would print x2.2.
    EXPECT_EQ(oddsText(2.3f, false, 0), "x2.3") << "a float just under 2.3";
    EXPECT_EQ(oddsText(2.5f, false, 0), "x2.5");
    EXPECT_EQ(oddsText(3.0f, true, 1), "x3\n1 wins");
}

TEST_F(BettingTest, TheWatcherFollowsTheFightAndKeepsItsPlaceWhenNoBossStands) {
    Obj* a = fighter(false);
    Obj* b = fighter(true);
    // The sum is odd on purpose: (1001 + 2000) / 2 = 1500.5, which rounding would turn into 1501.
    a->x = 1001;
    b->x = 2000;
    // The section alone: later sections of the step clamp the player into the view.
    doBetting();
    EXPECT_EQ(player->x, 1500) << "the average, truncated";
    EXPECT_EQ(player->hp, 0);
    EXPECT_FALSE(player->sprite->isVisible());
    EXPECT_EQ(txtOdds[0]->getString(), "x2");

    a->hp = b->hp = 0;
    doBetting();
    EXPECT_EQ(player->x, 1500) << "no boss standing: no division by zero";
}

TEST_F(BettingTest, BetsMoveBetweenFightersWithinTheGoldAndTheCap) {
    // A coin costs 500. The gold goes 1200, 700, then back to 1200 and down to 700 as the stake
    // changes sides, then 200, where a further coin is refused.
    myCoin = 1200;
    game.tapNode(btnBet[0]);
    EXPECT_EQ(betCount[0], 1);
    EXPECT_EQ(myCoin, 700);
    EXPECT_TRUE(bettingCoin[0]->isVisible());
    EXPECT_FALSE(bettingCoin[1]->isVisible());
    EXPECT_EQ(txtGameCoin->getString(), "0700");

    game.tapNode(btnBet[1]);
    EXPECT_EQ(betCount[0], 0) << "betting on one fighter returns the other stake";
    EXPECT_EQ(betCount[1], 1);
    EXPECT_EQ(myCoin, 700);
    game.tapNode(btnBet[1]);
    game.tapNode(btnBet[1]);
    EXPECT_EQ(betCount[1], 2) << "less gold than a coin adds none";
    EXPECT_EQ(myCoin, 200);

    game.tapNode(bettingCoin[10]);
    EXPECT_EQ(betCount[1], 1) << "a tap on a coin takes it back";
    EXPECT_EQ(myCoin, 700);
    // Three coins placed and one taken back make four sounds; the refused tap is silent.
    EXPECT_EQ(coinSounds(), 4);

    // One coin is already staked, so nine of the eleven taps add a coin and two do nothing,
    // leaving 95500 gold.
    myCoin = 100000;
    for (int i = 0; i < 11; ++i) game.tapNode(btnBet[1]);
    EXPECT_EQ(betCount[1], 10) << "ten coins at most";
    EXPECT_EQ(myCoin, 100000 - 9 * 500);
}

TEST_F(BettingTest, AHeldFingerKeepsBettingOpen) {
    // The finger stays down for 400 steps, more than twice the 185 that close betting after it
    // lifts, so stopBetFrame has to keep moving ahead.
    touchDown(2, 550, 300);
    steps(400);
    EXPECT_GT(stopBetFrame, frameCount);
    EXPECT_TRUE(txtGuess->isVisible());
    EXPECT_FALSE(layerGameUI->isVisible());
    touchUp(2, 550, 300);
    steps(185);
    EXPECT_FALSE(txtGuess->isVisible());
    EXPECT_FALSE(btnBet[0]->isVisible());
    EXPECT_TRUE(layerGameUI->isVisible()) << "the fight's HUD shows once betting closes";
    EXPECT_EQ(txtOdds[1]->getPosition().y, 618);
    EXPECT_EQ(txtOdds[1]->getPosition().x, 990);
}

TEST_F(BettingTest, PayoutsAtTheClear) {
    struct Case {
        float bet0, bet1, odds0;
        bool falls0, falls1;
        int gold;
        const char* result;
        // With no stake the text is still set to "you lose" but stays hidden, so text and
        // visibility are checked apart.
        bool resultShown, badge;
        int winner, wins;
    };
    // Before each fight: fighter 3 on side 0 has won once.
    const Case cases[] = {
        {2, 0, 1.8f, false, true, 1800, "win 1800 gold!", true, true, 0, 2},
        {0, 2, 1.8f, false, true, 0, "you lose", true, false, 0, 2},
        {0, 0, 1.8f, true, false, 0, "you lose", false, false, 1, 1},
        {3, 0, 1.8f, true, true, 1500, "refund", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        // A fresh arena: the build releases the last fight's objects.
        setState(SCREEN_GAME, layerGame);
        steps(2);
        // These values go in after the arena's first steps, so that its build cannot replace them.
        prevWinnerID = 0;
        prevCharID[0] = prevWinnerCharID = 3;
        prevCharID[1] = 5;
        winCount = 1;
        betCount[0] = c.bet0;
        betCount[1] = c.bet1;
        betOdds[0] = c.odds0;
        // Starting from zero makes the final gold the payout itself: 2 coins x 500 x 1.8 = 1800. A
        // double knock-out returns 3 x 500 = 1500 without the odds and leaves the winner and
        // streak as they were.
        myCoin = 0;
        finishFight(c.falls0, c.falls1);
        EXPECT_EQ(myCoin, c.gold) << c.result;
        EXPECT_EQ(txtBetResult->getString(), c.result);
        EXPECT_EQ(txtBetResult->isVisible(), c.resultShown) << c.result;
        EXPECT_EQ(imgBetResult->isVisible(), c.badge) << c.result;
        EXPECT_EQ(prevWinnerID, c.winner) << c.result;
        EXPECT_EQ(winCount, c.wins) << c.result;
        EXPECT_TRUE(txtStageClear->isVisible());
        if (c.falls0 && c.falls1) EXPECT_EQ(txtStageClear->getString(), "DOUBLE KO!");
        else if (c.falls0) { EXPECT_EQ(txtStageClear->getString(), txtBettingName[1]->getString() + " WINS"); }
    }
}
