// A co-op stage played on this peer by the game's own paths: the announcements, the
// status handed to a joiner, walking and jumping, a checkpoint, a spawner's wave, a boss
// set up and felled, the clear and the move on, a death whose ghost the host's camera
// carries across the stage, the game over and its restart, the host's camera. Every text
// the game sends goes through the receiver on its way out, and none of them is dropped.
#include "coop/coop_stage.h"
#include "core/enemy_setup.h"
#include "core/tiles.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include <set>

namespace {
const char* const kCommands[] = {"setCorpseList", "hurtTile", "triggerSpawn", "initStage", "gameOver",
                                 "checkPoint", "stageClear", "setCameraPos", "showBoss", "action",
                                 "setGameStatus", "spawnPlayer", "respawnPlayer", "requestGameStatus"};

class OwnMessages : public CoopStage {
protected:
    std::string wordOf(const std::string& m) const { return m.substr(0, m.find(' ')); }
    int ownDrops() const { return logCountOf(" [from " + myPlayerID + ": "); }
    // The largest |token 11| of the "action" texts sent in a state.
    float largestExtra(int state) const {
        float most = 0;
        for (const std::string& m : sent()) {
            Tokens t = split(m, ' ');
            if (t.size() > 11 && t[0] == "action" && t[10] == std::to_string(state))
                most = std::max(most, std::fabs(std::strtof(t[11].c_str(), nullptr)));
        }
        return most;
    }
    // The largest |extra| of the other "action" texts: velocities, knock-backs, angles.
    float largestOtherExtra() const {
        float most = 0;
        for (const std::string& m : sent()) {
            Tokens t = split(m, ' ');
            if (t[0] != "action" || t.size() < 12 || t[10] == "405") continue;
            for (size_t i = 11; i < t.size() && i < 13; ++i) {
                float v = std::strtof(t[i].c_str(), nullptr);
                if (v == v) most = std::max(most, std::fabs(v));
            }
        }
        return most;
    }
};
} // namespace

TEST_F(OwnMessages, AStagesWorthOfTheGamesOwnMessagesAllPass) {
    // Stage 1, as a room plays it.
    enterStage(1);
    sent().clear();
    // Step 1: we hold the room and are its host; a second player stands with us.
    hasGameStatus = isHost = true;
    sendSpawnPlayer();
    peer("spawnPlayer 2 bob 1 1 1 1 1 1 0 worn_gloves 0");
    ASSERT_TRUE(getObj("2"));
    ASSERT_EQ(gameHostID, "1");
    // Step 2: the room is joined again (the creator's own request) and a newcomer arrives.
    hasGameStatus = false;
    helloWorld->onJoinRoom(1);
    peer("requestGameStatus");
    sendRespawnPlayer();
    steps(250); // the spawn window announces us

    // Step 3: walk right by the joystick and jump, past a checkpoint and into a spawner's view.
    int cp = addAITile(layerMain, "checkpoint0.png", "", player->x + 400, 200, eng::Vec2(0.5f, 0), 0, 1, 1,
                       TILEKIND_CHECKPOINT);
    ASSERT_GE(cp, 0);
    int slot = addSpawner("enemytookwalk0.png", "enemytook", int(player->x) + 1000, 200, 1001, 0, 1, 0, 1);
    ASSERT_GT(slot, 0);
    touchDown(1, 200, 300);
    steps(2);
    touchMove(1, 320, 300);
    for (int i = 0; i < 6; ++i) {
        press(2, btnB);
        steps(3);
        release(2, btnB);
        steps(40);
    }
    for (int i = 0; i < 600 && !getObj(formatText("a%d_1", slot)); ++i) steps(1);
    touchUp(1, 320, 300);
    // Step 4: a hit on a breakable barrel by a box that breaks tiles.
    int barrel = addAITile(layerMain, "bg1barrel.png", "", player->x, 200, eng::Vec2(0, 0), 0, 1, 1,
                           TILEKIND_BREAKABLE);
    player->tileDamage = 1;
    for (int i = 0; i < 10 && tile[barrel].kind > 0; ++i) {
        press(2, btnA);
        steps(3);
        release(2, btnA);
        steps(9);
    }

    // Step 5: a boss is set up here and falls: the clear, then the move on to the next stage.
    Obj* boss = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, int(player->x) + 300, 200, 1, 0, "b1");
    boss->isBoss = true;
    setEnemy(boss);
    steps(5);
    boss->hp = 0;
    for (int i = 0; i < 700 && currentStageID == 1; ++i) steps(1);
    ASSERT_EQ(currentStageID, 2) << "the move on after the clear " << stageClearFrame << " " << frameCount << " " << boss->hp << " " << boss->isBoss << " side " << boss->side << " in " << (getObj("b1") != nullptr) << " state " << boss->state << " box " << layerMsgBox->isVisible() << " " << txtMsgBox->getString() << " host " << gameHostID << " me " << player->id << " screen " << currentState << " inv " << layerInventory->isVisible() << " sent " << [&] { std::string w; for (auto& m : sent()) w += wordOf(m) + ","; return w; }();
    for (int i = 0; i < 200 && !player; ++i) steps(1);
    ASSERT_TRUE(player);

    // Step 6: the stage scrolls by itself: the host keeps the others' camera on its own.
    steps(100);
    isAutoScroll = true;
    steps(250);

    // Step 7: we die; when our ghost rises, it stands on our mate far along the stage.
    peer("respawnPlayer 2 bob 1 1 1 1 1 1 0 worn_gloves 0");
    Obj* mate = getObj("2");
    ASSERT_TRUE(mate);
    mate->x = player->x + 1500;
    mate->y = player->y;
    while (getWallCrouch(int(mate->x), int(mate->y)) && mate->x < player->x + 6000) mate->x += 50;
    ASSERT_FALSE(getWallCrouch(int(mate->x), int(mate->y))) << "an open place for the mate";
    mate->hp = mate->maxHp = 100;
    player->hp = 0;
    setObjStateSend(player, OBJSTATE_DEAD);
    for (int i = 0; i < 700 && player->state == OBJSTATE_DEAD; ++i) steps(1);
    ASSERT_NE(player->state, OBJSTATE_DEAD) << "risen";
    // Then we die alone, and the host's camera jumps across the stage.
    steps(30);
    mate->hp = 0;
    player->hp = 0;
    setObjStateSend(player, OBJSTATE_DEAD);
    steps(20);
    gameHostID = "2";
    isHost = false;
    peer("setCameraPos 9000 0");
    steps(5);
    peer("setCameraPos 300 0");
    // Step 8: the game over and its restart from the checkpoint.
    for (int i = 0; i < 400 && gameOverFrame == 0; ++i) steps(1);
    ASSERT_GT(gameOverFrame, 0) << "nobody lives";
    int restartAt = gameOverFrame + 241;
    steps(restartAt - frameCount + 2);

    std::set<std::string> words;
    for (const std::string& m : sent()) words.insert(wordOf(m));
    for (const char* w : kCommands) EXPECT_TRUE(words.count(w)) << "the game sent no " << w;
    EXPECT_EQ(ownDrops(), 0) << "one of ours was dropped";
    for (const std::string& l : eng::logLines())
        EXPECT_EQ(l.find(" [from 1: "), std::string::npos) << l;
    EXPECT_GT(largestExtra(405), 1000) << "the risen ghost's step onto its mate is more than the old bound";
    std::printf("figures: the ghost's largest step %.0f, the largest other extra %.1f; %zu texts sent\n",
                largestExtra(405), largestOtherExtra(), sent().size());
}
