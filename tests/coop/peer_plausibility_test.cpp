// What a member may move for everyone: only what this peer's own state makes plausible.
// A stage nobody plays, a clear while the bosses stand, a game over while players live
// and a camera not from the host change nothing here; what is only early here is held
// until this peer sees it too. Every drop has its line, and a flood a bounded number.
#include "coop/coop_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"

namespace {
class PeerPlausibility : public CoopStage {
protected:
    void SetUp() override {
        CoopStage::SetUp();
        mate = createPlayer("2", "bob", 1, 0, 0, "");
        playerMap.setObject(eng::String::create("bob"), "2");
        boss = spawnObj("enemygrunt0.png", 1400, 250, 1101, 0, "b1");
        boss->isBoss = boss->side = true;
        boss->hp = boss->maxHp = 500;
        // The room's status is ours, so the stage runs on without a join box.
        hasGameStatus = true;
        steps(310); // past the block of our own stage start
    }
    std::string stage() const {
        return formatText("stage %d screen %d start %d over %d clear %d cp %d %d boss %.0f", currentStageID,
                          currentState, startStateFrame, gameOverFrame, stageClearFrame, checkPointX, checkPointY,
                          boss->hp);
    }
    int dropsOf(const std::string& text, const std::string& why) const {
        return logCountOf("message dropped: " + text + " [from 2: " + why);
    }
    static int countSince(size_t mark, const std::string& needle) {
        int n = 0;
        for (const std::string& l : eng::logSince(mark)) n += l.find(needle) != std::string::npos;
        return n;
    }
    Obj* mate = nullptr;
    Obj* boss = nullptr;
};
} // namespace

TEST_F(PeerPlausibility, AMembersStageFifteenClearAndGameOverWithoutCauseChangeNothing) {
    std::string before = stage();
    peer("initStage 15 0 0");
    peer("stageClear");
    peer("gameOver 100 200");
    EXPECT_EQ(stage(), before);
    EXPECT_EQ(dropsOf("initStage 15 0 0", "a stage neither played nor next"), 1);
    steps(30);
    EXPECT_EQ(currentStageID, kEmptyStage);
    EXPECT_EQ(stageClearFrame, 0) << "the boss stands here";
    EXPECT_EQ(gameOverFrame, 0) << "we live";
    EXPECT_EQ(boss->hp, 500);
    EXPECT_FALSE(layerMsgBox->isVisible());
}

TEST_F(PeerPlausibility, InitStageIsTheRestartOfAGameOverOrTheMoveOnAfterAClear) {
    struct Case {
        int played;     // currentStageID here
        bool over, cleared;
        int asked;
        bool taken;
        const char* why; // of a refusal
    };
    const Case cases[] = {
        {kEmptyStage, false, false, kEmptyStage, false, "restart without a game over here"},
        {kEmptyStage, true, false, kEmptyStage, true, ""},
        {kEmptyStage, true, false, 15, false, "a stage neither played nor next"},
        {3, false, false, 5, false, "next stage before the clear here"},
        {3, false, true, 5, true, ""},
        {3, false, true, 4, false, "a stage neither played nor next"},
        {14, false, true, 15, false, "a stage neither played nor next"},
        {2, true, false, 3, false, "next stage before the clear here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatText("played %d over %d cleared %d asked %d", c.played, c.over, c.cleared, c.asked));
        steps(301);
        currentStageID = c.played;
        gameOverFrame = c.over ? frameCount : 0;
        // A clear some steps old: its rewards are given.
        stageClearFrame = c.cleared ? frameCount - 1 : 0;
        std::string text = formatText("initStage %d 40 50", c.asked);
        int drops = logCountOf("message dropped: " + text), because = dropsOf(text, c.why);
        peer(text);
        EXPECT_EQ(blockInitFrame == frameCount + 300, c.taken);
        EXPECT_EQ(currentStageID, c.taken ? c.asked : c.played);
        if (!c.taken) {
            EXPECT_EQ(dropsOf(text, c.why), because + 1);
        }
        EXPECT_EQ(logCountOf("message dropped: " + text), drops + (c.taken ? 0 : 1));
        gameOverFrame = stageClearFrame = 0;
        enterStage();
    }
}

TEST_F(PeerPlausibility, ThePeersCopiesOfAMoveOnMadeHereChangeNothingAndAreNotDropped) {
    currentStageID = 3;
    stageClearFrame = frameCount - 1;
    peer("initStage 5 40 50");
    ASSERT_EQ(currentStageID, 5);
    steps(400);
    int start = startStateFrame;
    // A third peer's own move on, late, and again after the block.
    peer("initStage 5 40 50", 3);
    EXPECT_EQ(startStateFrame, start) << "no rebuild";
    EXPECT_EQ(logCountOf("message dropped: initStage 5"), 0);
}

TEST_F(PeerPlausibility, AClearIsHeldUntilTheBossesFallHere) {
    peer("stageClear");
    EXPECT_EQ(stageClearFrame, 0);
    steps(20);
    EXPECT_EQ(stageClearFrame, 0);
    // The felling blow's news arrives.
    boss->hp = 0;
    sent().clear();
    steps(1);
    EXPECT_EQ(stageClearFrame, frameCount + 1) << "the peer's clear, as its receipt sets it";
    for (const std::string& m : sent()) EXPECT_NE(m, "stageClear") << "the others have it already";
}

TEST_F(PeerPlausibility, AHeldClearIsForgottenWithTheStage) {
    peer("stageClear");
    enterStage();
    boss = spawnObj("enemygrunt0.png", 1400, 250, 1101, 0, "b2");
    boss->isBoss = boss->side = true;
    boss->hp = 0;
    boss->maxHp = 500;
    steps(1);
    EXPECT_EQ(stageClearFrame, frameCount) << "this peer's own clear, not the held one";
}

TEST_F(PeerPlausibility, AGameOverIsHeldUntilNoPlayerLivesHereAndAllowsTheRestart) {
    peer("gameOver 100 200");
    steps(5);
    EXPECT_EQ(gameOverFrame, 0);
    EXPECT_EQ(checkPointX, 0);
    // The others' restart comes while we still stand: their game over is ours too.
    int stage = currentStageID;
    peer(formatText("initStage %d 100 200", stage));
    EXPECT_EQ(blockInitFrame, frameCount + 300);
    EXPECT_EQ(checkPointX, 100);
    steps(5);

    // Held again, then every player here falls.
    while (!player || actionFrame < 1) game.frame();
    peer("gameOver 300 400");
    steps(2);
    EXPECT_EQ(gameOverFrame, 0);
    objectMap.forEach([](const std::string&, Obj* o) {
        if (o->isPlayer) o->hp = 0;
    });
    steps(1);
    EXPECT_EQ(gameOverFrame, frameCount);
    EXPECT_EQ(checkPointX, 300);
    EXPECT_EQ(checkPointY, 400);
}

TEST_F(PeerPlausibility, TheCameraIsTheHostsAlone) {
    gameHostID = "2";
    float x = cameraX;
    peer("setCameraPos 2000 40", 3);
    EXPECT_EQ(cameraX, x);
    EXPECT_EQ(logCountOf("message dropped: setCameraPos 2000 40 [from 3: camera from a peer that is not the host"), 1);
    peer("setCameraPos 2000 40", 2);
    EXPECT_EQ(cameraX, 2000);
}

TEST_F(PeerPlausibility, DroppedTextsAreLoggedShortAndAFloodOnlyUpToItsBound) {
    std::string huge(65000, 'x');
    peer(huge);
    int lines = 0;
    for (const std::string& l : eng::logLines())
        if (l.rfind("message dropped: xxx", 0) == 0) {
            lines += 1;
            EXPECT_LT(l.size(), 400u);
            EXPECT_NE(l.find("[from 2: unknown command, 65000 bytes]"), std::string::npos) << l;
        }
    EXPECT_EQ(lines, 1);

    size_t mark = eng::logWritten();
    for (int i = 0; i < 1000; ++i) peer(formatText("bogus %d", i), 3);
    peer("  ", 2);
    EXPECT_EQ(countSince(mark, "[from 3: "), kDropLinesPerSender);
    EXPECT_EQ(countSince(mark, "message dropped:    [from 2: unknown command"), 1) << "another sender has its own";
    mark = eng::logWritten();
    for (int next = tickCount + kDropLogInterval; tickCount <= next;) game.frame();
    peer("bogus again", 3);
    EXPECT_EQ(countSince(mark, formatText("messages dropped from 3: %d more not shown", 1000 - kDropLinesPerSender)), 1);
    EXPECT_EQ(countSince(mark, "message dropped: bogus again [from 3: unknown command"), 1) << "a new interval";
}

// A test's drops are its own: the next game of the same process starts every sender's
// allowance afresh.
TEST(ReceiverTallies, ANewGameOfTheSameProcessStartsThemAfresh) {
    for (int game = 0; game < 2; ++game) {
        GameHarness harness;
        harness.boot();
        messageSenderID = "3";
        size_t mark = eng::logWritten();
        for (int i = 0; i < kDropLinesPerSender; ++i) receiveMessage(formatText("bogus %d", i).c_str());
        int shown = 0;
        for (const std::string& l : eng::logSince(mark)) shown += l.rfind("message dropped: bogus", 0) == 0;
        EXPECT_EQ(shown, kDropLinesPerSender) << "game " << game;
        messageSenderID.clear();
    }
}
