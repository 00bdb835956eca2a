// What a peer may say: about its own player only, with the transport naming the sender;
// corpse lists and names within bounds; a restart that waits for the step to end.
#include "coop/coop_stage.h"
#include "coop/coop.h"
#include "core/creators.h"
#include "core/obj.h"
#include "play/play.h"
#include "screens/layers.h"
#include "core/spawners.h"
#include "engine/node.h"

TEST_F(CoopStage, MessagesAboutAPlayerComeOnlyFromItsPeer) {
    const char* bob = "spawnPlayer 2 bob 2 5 10 11 12 13 0 sword1 0";
    peer(bob, 3);
    EXPECT_FALSE(playerMap.objectForKey("2")) << "peer 3 speaking for player 2";
    EXPECT_FALSE(getObj("2"));
    peer(bob, 2);
    Obj* mate = getObj("2");
    ASSERT_TRUE(mate);
    peer("respawnPlayer 2 bob 3 6 10 11 12 13 0 sword1 0", 3);
    EXPECT_EQ(getObj("2"), mate) << "nor may it rebuild it";

    mate->hp = 40;
    float x = mate->x;
    peer("action 3 2 0 1.000000 100 500.000000 200.000000 1 0.000000 212", 3);
    EXPECT_EQ(mate->hp, 40) << "its health";
    EXPECT_EQ(mate->x, x) << "its movement";
    peer("action 2 2 0 90.000000 100 500.000000 200.000000 1 0.000000 201", 2);
    EXPECT_EQ(mate->hp, 90);
    EXPECT_EQ(mate->x, 500);
    EXPECT_GE(logCountOf("message dropped: spawnPlayer 2 bob"), 1);
}

TEST_F(CoopStage, TheDriverOfAnEnemyIsTheSenderTheTransportNames) {
    // The text claims peer 1 (us); the event came from peer 3.
    peer("action 1 e1 7 30.000000 60 1000.000000 260.000000 -1 0.500000 1101", 3);
    EXPECT_EQ(foe->controllerID, "3");
    EXPECT_EQ(foe->targetID, "3");
    EXPECT_EQ(foe->x, 1000) << "applied as a peer's, not taken as our own copy";
    foe->hurtState = OBJSTATE_HURT;
    peer("action 2 e1 0 20.000000 60 1000.000000 260.000000 1 0.000000 212 1.000000 0.000000", 3);
    EXPECT_EQ(foe->lastAttackerID, "3");
}

TEST_F(CoopStage, CorpseListNeverTakesAPlayerAndHasABound) {
    Obj* mate = createPlayer("2", "bob", 1, 0, 0, "");
    ASSERT_TRUE(mate);
    peer("setCorpseList 2 " + player->id + " e1");
    EXPECT_TRUE(getObj("2")) << "a player is never a corpse";
    EXPECT_TRUE(player) << "nor ours";
    EXPECT_FALSE(getObj("e1"));

    // More ids than every spawner's every wave together: dropped whole.
    std::string huge = "setCorpseList";
    for (int i = 0; i < MAX_SPAWNERS * 3; ++i) huge += formatText(" a%d_%d", 1 + i % 199, i);
    size_t before = corpseMap.count();
    peer(huge);
    EXPECT_EQ(corpseMap.count(), before);
    EXPECT_GE(logCountOf("message dropped: setCorpseList"), 1);
}

TEST_F(CoopStage, APeersNameIsCutTo12WithUnderscores) {
    peer("spawnPlayer 2 abcdefghijklmnopq 2 5 10 11 12 13 0 sword1 0");
    ASSERT_TRUE(playerMap.objectForKey("2"));
    EXPECT_EQ(playerMap.objectForKey("2")->value, "abcdefghijkl");
}

TEST_F(CoopStage, APeersRestartDuringAStepTakesEffectAfterIt) {
    steps(400); // past the block of our own stage start
    int stage = currentStageID;
    int other = stage == 1 ? 2 : 1;
    // A peer's event handled while a step runs (as a step that services the client would).
    stageStepRunning = true;
    peer(formatText("initStage %d 0 0", other));
    EXPECT_EQ(currentStageID, stage) << "nothing changes inside the step";
    stageStepRunning = false;
    applyDeferredInitStage();
    EXPECT_EQ(currentStageID, other);
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_GT(blockInitFrame, frameCount);
}

TEST_F(CoopStage, ASpawnersFoeOutOfOurViewStaysInCoop) {
    // The room's status is ours, so the stage runs on without a join box.
    hasGameStatus = true;
    gameHostID = player->id;
    // Far right of the view, past its margin: a spawner's wave, and a foe of no spawner.
    Obj* wave = spawnObj("enemygrunt0.png", int(cameraX + cameraWidth) + 3000, 250, 1101, 0, "a3_1");
    Obj* loose = spawnObj("enemygrunt0.png", int(cameraX + cameraWidth) + 3000, 250, 1101, 0, "e9");
    for (Obj* o : {wave, loose}) {
        o->side = true;
        o->hp = o->maxHp = 50;
        o->despawnMargin = 100;
    }
    wave->spawnerIndex = 3;
    int count = spawner[3].count;
    steps(80);
    ASSERT_FALSE(layerMsgBox->isVisible());
    EXPECT_TRUE(getObj("a3_1")) << "the others may be fighting it";
    EXPECT_EQ(spawner[3].count, count) << "its wave is not given back";
    EXPECT_FALSE(getObj("e9")) << "what no spawner made still goes";
}
