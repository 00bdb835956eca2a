// What a peer may say: about its own player only, with the transport naming the sender;
// corpse lists and names within bounds; a restart that waits for the step to end.
#include "coop/coop_stage.h"
#include "coop/coop.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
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
    mateOf(3);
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
    joinPeersStage();
    // A list that names a player is refused whole: the game never sends one.
    for (const std::string& list : {std::string("setCorpseList 2 e1"), "setCorpseList e1 " + player->id, std::string("setCorpseList e1 7")}) {
        int drops = logCountOf("message dropped: " + list + " [from 2: names a player");
        peer(list);
        EXPECT_EQ(logCountOf("message dropped: " + list + " [from 2: names a player"), drops + 1) << list;
        EXPECT_TRUE(getObj("2")) << list;
        EXPECT_TRUE(player) << list;
        EXPECT_TRUE(getObj("e1")) << list;
        EXPECT_FALSE(corpseMap.objectForKey("2") || corpseMap.objectForKey("7") || corpseMap.objectForKey(player->id))
            << list;
    }
    peer("setCorpseList e1");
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
    // Our stage 1 cleared here, its rewards given: the others move on to 2.
    currentStageID = 1;
    stageClearFrame = frameCount - 1;
    int stage = currentStageID;
    int other = coopStageAfter(stage);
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

// A peer smashes a spawner's barrel that rolled out of our view and was gone here, or
// kills a wave that another peer released and whose release has not reached us yet: the
// death still counts here, and that wave never comes out here afterwards.
TEST_F(CoopStage, ASpawnersFoeDeadOnAPeerCountsHereWhenWeNoLongerOrNotYetHoldIt) {
    hasGameStatus = true;
    gameHostID = player->id;
    const int kBarrel = 1162, kBreak = 1163;
    int far = int(cameraX + cameraWidth) + 3000;
    int rolled = addSpawner("enemyrowariobarrel.png", "enemyrowariobarrel", far, 250, kBarrel, 0, 1, 0, 1);
    int unreleased = addSpawner("enemygrunt0.png", "enemygrunt", far, 250, 1101, 0, 1, 0, 1);
    int batched = addSpawner("enemyrowariobarrel.png", "enemyrowariobarrel", far, 250, kBarrel, 0, 1, 0, 1);
    int nuked = addSpawner("enemygrunt0.png", "enemygrunt", far, 250, 1101, 0, 1, 0, 1);
    ASSERT_TRUE(rolled > 0 && unreleased > 0 && batched > 0 && nuked > 0);
    std::string barrel = formatText("a%d_1", rolled), grunt = formatText("a%d_1", unreleased);
    mateOf(2);
    mateOf(3);
    steps(320);
    ASSERT_FALSE(layerMsgBox->isVisible());
    ASSERT_FALSE(getObj(barrel)) << "a barrel out of our view for 300 steps goes here";

    struct Case {
        std::string text;
        const std::string* id;
        bool counts;
    } cases[] = {
        {formatText("action 2 %s 0 4.000000 10 %d.000000 250.000000 1 0.000000 %d", barrel.c_str(), far, kBarrel),
         &barrel, false},
        // Its corpse, as a peer sends it for a foe the clear killed everywhere: no kill.
        {formatText("action 2 %s 0 0.000000 10 %d.000000 250.000000 1 0.000000 %d", barrel.c_str(), far,
                    OBJSTATE_CORPSE),
         &barrel, false},
        {formatText("action 2 %s 0 0.000000 10 %d.000000 250.000000 1 0.000000 %d", barrel.c_str(), far, kBreak),
         &barrel, true},
        {formatText("action 2 %s 0 0.000000 50 %d.000000 250.000000 1 0.000000 %d", grunt.c_str(), far, OBJSTATE_DIE),
         &grunt, true},
    };
    for (const Case& c : cases) {
        peer(c.text);
        EXPECT_EQ(bool(corpseMap.objectForKey(*c.id)), c.counts) << c.text;
    }
    peer(formatText("triggerSpawn 3 %s %d 1 %d 250", grunt.c_str(), unreleased, far));
    EXPECT_FALSE(getObj(grunt)) << "a release that comes after its death";
    // Dead on a peer, absent here, and no spawner's: nothing to count.
    size_t corpses = corpseMap.count();
    for (const char* id : {"e9", "a0_1", "a150_1", "a3_x"}) {
        peer(formatText("action 2 %s 0 0.000000 50 900.000000 250.000000 1 0.000000 %d", id, OBJSTATE_DIE));
        EXPECT_EQ(corpseMap.count(), corpses) << id;
    }
    // Released by a peer and smashed by another in one batch, before our first step
    // with it has set up how it dies.
    std::string second = formatText("a%d_1", batched);
    peer(formatText("triggerSpawn 3 %s %d 1 %d 250", second.c_str(), batched, far), 3);
    ASSERT_TRUE(getObj(second));
    peer(formatText("action 2 %s 0 0.000000 10 %d.000000 250.000000 1 0.000000 %d", second.c_str(), far, kBreak));
    steps(5);
    EXPECT_FALSE(getObj(second));
    EXPECT_TRUE(corpseMap.objectForKey(second));

    // The stage's clear kills every foe on every peer alike and counts none; the word of
    // its corpse from the peer that drives it counts none here either.
    std::string third = formatText("a%d_1", nuked);
    peer(formatText("triggerSpawn 2 %s %d 1 %d 250", third.c_str(), nuked, far));
    ASSERT_TRUE(getObj(third));
    steps(2);
    doNuke(true);
    steps(2);
    peer(formatText("action 2 %s 0 0.000000 50 %d.000000 250.000000 1 0.000000 %d", third.c_str(), far, OBJSTATE_CORPSE));
    EXPECT_FALSE(corpseMap.objectForKey(third));
}
