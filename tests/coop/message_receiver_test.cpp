// The co-op receiver on a stage stepped tick by tick: what a peer's message does here,
// what the sender's own copy does, and what a malformed one leaves alone.
#include "coop/coop_stage.h"
#include "core/tiles.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"

TEST_F(CoopStage, CorpseListRemovesTheDeadAndRecordsThem) {
    peer("setCorpseList");
    EXPECT_EQ(logCountOf("setCorpseList 1"), 1);
    EXPECT_EQ(corpseMap.count(), 0u);
    peer("setCorpseList e1 a9_9 " + player->id);
    EXPECT_FALSE(getObj("e1"));
    EXPECT_TRUE(corpseMap.objectForKey("e1") && corpseMap.objectForKey("a9_9"));
    EXPECT_EQ(getObj(player->id), player) << "a player is never a corpse";
    steps(5);
}

TEST_F(CoopStage, HurtTileHitsATileStillInUseOnly) {
    int slot = addAITile(layerMain, "bg1barrel.png", "", 700, 200, eng::Vec2(0, 0), 0, 1, 1, TILEKIND_BREAKABLE);
    ASSERT_GT(tile[slot].kind, 0);
    peer(formatText("hurtTile %s %d", player->id.c_str(), slot));
    EXPECT_EQ(tile[slot].kind, TILEKIND_FREE) << "the sender's player breaks it here too";
    std::string before = world();
    peer(formatText("hurtTile %s %d", player->id.c_str(), slot));
    EXPECT_EQ(world(), before) << "already emptied";
}

TEST_F(CoopStage, TriggerSpawnReleasesThePeersWaveUnderItsControl) {
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    own(formatText("triggerSpawn 1 a%d_1 %d 1 9000 250", slot, slot));
    EXPECT_FALSE(getObj(formatText("a%d_1", slot))) << "our own release is made before sending";
    peer(formatText("triggerSpawn 2 a%d_1 %d 1 9000 250", slot, slot));
    Obj* o = getObj(formatText("a%d_1", slot));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->controllerID, "2");
    EXPECT_EQ(o->targetID, "2");
    std::string before = world();
    peer(formatText("triggerSpawn 2 a%d_1 %d 1 9000 250", slot, slot));
    EXPECT_EQ(world(), before) << "an object already there";
    steps(3);
}

TEST_F(CoopStage, CheckPointLightsTheTileThereAndHealsHalf) {
    peer("checkPoint 1234 567");
    EXPECT_EQ(checkPointX, 1234) << "held even with no tile of ours there";
    EXPECT_EQ(checkPointY, 567);

    int slot = addAITile(layerMain, "checkpoint0.png", "", 2000, 200, eng::Vec2(0.5f, 0), 0, 1, 1, TILEKIND_CHECKPOINT);
    steps(2);
    player->maxHp = 100;
    player->hp = 30;
    eng::AudioEngine::getInstance()->clearCalls();
    peer(formatText("checkPoint %d %d", int(tile[slot].posX), int(tile[slot].posY)));
    EXPECT_EQ(tile[slot].sprite->getTextureName(), "checkpoint1.png");
    EXPECT_FLOAT_EQ(tile[slot].sprite->getScaleX(), 2.3f);
    EXPECT_EQ(eng::AudioEngine::getInstance()->count("playEffect", "checkpoint.mp3"), 1u);
    EXPECT_FLOAT_EQ(player->hp, 80);
    peer(formatText("checkPoint %d %d", int(tile[slot].posX), int(tile[slot].posY)));
    EXPECT_FLOAT_EQ(player->hp, 100) << "clamped to maxHp";
}

TEST_F(CoopStage, InitStageAppliesOncePer300Steps) {
    peer("initStage 3 400 250");
    EXPECT_EQ(currentStageID, 3);
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_EQ(blockInitFrame, frameCount + 300);
    steps(200);
    peer("initStage 5 0 0");
    EXPECT_EQ(currentStageID, 3) << "200 steps later";
    steps(101);
    peer("initStage 5 10 20");
    EXPECT_EQ(currentStageID, 5) << "301 steps later";
    EXPECT_EQ(checkPointX, 10);
    EXPECT_EQ(checkPointY, 20);
    steps(301);
    own("initStage 18 0 0");
    EXPECT_EQ(currentStageID, 18) << "our own restart of an arena";
}

TEST_F(CoopStage, GameOverTakesTheFirstOnly) {
    peer("gameOver 1200 300");
    EXPECT_EQ(gameOverFrame, frameCount);
    EXPECT_EQ(checkPointX, 1200);
    int at = frameCount;
    steps(10);
    peer("gameOver 50 60");
    EXPECT_EQ(gameOverFrame, at);
    EXPECT_EQ(checkPointX, 1200);
}

TEST_F(CoopStage, StageClearNukesOnceAndOwnCopyDoesNothing) {
    stageClearFrame = frameCount;
    std::string before = world();
    own("stageClear");
    EXPECT_EQ(world(), before);
    stageClearFrame = 0;
    gameOverFrame = 5;
    peer("stageClear");
    EXPECT_EQ(stageClearFrame, frameCount + 1);
    EXPECT_EQ(gameOverFrame, 0);
    EXPECT_EQ(foe->state, OBJSTATE_DIE);
}

TEST_F(CoopStage, CameraJumpsAndBossArenaPullsThePlayer) {
    peer("setCameraPos 2000 40");
    EXPECT_EQ(cameraX, 2000);
    EXPECT_EQ(targetCameraX, 2000);
    EXPECT_EQ(cameraY, 40);
    currentBossBorder = -1;
    peer("showBoss 2 3000 10 3400 260");
    EXPECT_EQ(currentBossBorder, 2);
    EXPECT_EQ(targetCameraX, 3000);
    EXPECT_EQ(player->x, 3400);
    EXPECT_EQ(player->prevX, 3400);
    EXPECT_EQ(player->y, 260);
    std::string before = world();
    peer("showBoss 2 0 0 0 0");
    EXPECT_EQ(world(), before) << "the current arena";
}

TEST_F(CoopStage, GameStatusAsSentAppliesOnceAndAnswersRequests) {
    currentStageID = 3;
    msgBoxState = "joining";
    layerMsgBox->setVisible(true);
    peer("setGameStatus 3 120 0 250 300 -1  end");
    EXPECT_TRUE(hasGameStatus);
    EXPECT_FALSE(layerMsgBox->isVisible());
    EXPECT_EQ(msgBoxState, "");
    EXPECT_EQ(cameraX, 120);
    EXPECT_EQ(cameraY, 0);
    EXPECT_EQ(spawnPlayerX, 250);
    EXPECT_EQ(spawnPlayerY, 300);
    EXPECT_EQ(player->x, 250);
    EXPECT_EQ(player->y, 300);
    EXPECT_EQ(currentBossBorder, -1);
    std::string before = world();
    peer("setGameStatus 5 9 9 9 9 1  end");
    EXPECT_EQ(world(), before);

    sent().clear();
    peer("requestGameStatus");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0], "setGameStatus 3 120 0 250 300 -1  end");
    EXPECT_EQ(sent()[1], "setCorpseList");
}

TEST_F(CoopStage, TheRoomsCreatorAnswersItsOwnRequest) {
    isHost = true;
    hasGameStatus = false;
    own("requestGameStatus");
    EXPECT_TRUE(hasGameStatus) << "its own answer, applied nested";
    hasGameStatus = isHost = false;
    sent().clear();
    peer("requestGameStatus");
    EXPECT_TRUE(sent().empty());
}

TEST_F(CoopStage, ActionFromAPeerMirrorsTheObject) {
    peer("action 2 e1 7 30.000000 60 1000.000000 260.000000 -1 0.500000 1101");
    EXPECT_EQ(foe->controllerID, "2");
    EXPECT_EQ(foe->targetID, "2");
    EXPECT_EQ(foe->rndCursor, 7);
    EXPECT_EQ(foe->hp, 30);
    EXPECT_EQ(foe->maxHp, 60);
    EXPECT_EQ(foe->x, 1000);
    EXPECT_EQ(foe->y, 260);
    EXPECT_EQ(foe->facing, -1);
    EXPECT_EQ(foe->sprite->getScaleX(), -1);
    EXPECT_EQ(foe->state, 1101);
    peer("action 2 e1 7 45.000000 60 1010.000000 260.000000 1 0.000000 1101");
    EXPECT_EQ(foe->hp, 30) << "a message only lowers an enemy's health";
    EXPECT_EQ(foe->x, 1010);

    Obj* mate = createPlayer("2", "bob", 1, 0, 0, "");
    ASSERT_TRUE(mate);
    mate->hp = 10;
    peer("action 2 2 0 90.000000 100 500.000000 200.000000 1 0.000000 203 4.000000 -2.000000");
    EXPECT_EQ(mate->hp, 90) << "a player takes its health";
    EXPECT_EQ(mate->vx, 4);
    EXPECT_EQ(mate->vy, -2);
    peer("action 2 2 0 90.000000 100 500.000000 200.000000 1 0.000000 405 3 -6 20");
    EXPECT_EQ(mate->vx, 3);
    EXPECT_EQ(mate->stateFrame, frameCount - 20);
    steps(5);
}

TEST_F(CoopStage, ActionGuards) {
    std::string before = world();
    peer(formatText("action 2 %s 0 1.000000 100 9.000000 9.000000 1 0.000000 201", player->id.c_str()));
    EXPECT_EQ(world(), before) << "our own player";
    setObjState(foe, OBJSTATE_GRABBED);
    before = world();
    peer("action 2 e1 0 1.000000 100 9.000000 9.000000 1 0.000000 1101");
    EXPECT_EQ(world(), before) << "held by another";
    setObjState(foe, 1101);
    own("action 1 e1 0 1.000000 100 9.000000 9.000000 1 0.000000 1101");
    EXPECT_EQ(foe->controllerID, "1") << "our own copy makes us its driver";
    EXPECT_EQ(foe->hp, 50) << "and nothing more";
    EXPECT_EQ(foe->x, 900);
}

TEST_F(CoopStage, ActionHurtKnockbackNeedsBothValues) {
    foe->hurtState = OBJSTATE_HURT;
    peer("action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000 212 3");
    EXPECT_EQ(foe->lastAttackerID, "2");
    EXPECT_EQ(foe->knockbackX, 0);
    peer("action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000 212 3.500000 -1.000000");
    EXPECT_EQ(foe->knockbackX, 3.5f);
    EXPECT_EQ(foe->knockbackY, -1);
}

TEST_F(CoopStage, ActionGrab) {
    peer("action 2 e1 0 40.000000 50 800.000000 250.000000 1 0.750000 1616 nobody");
    EXPECT_EQ(foe->controllerID, "2");
    EXPECT_EQ(foe->targetID, "nobody");
    EXPECT_EQ(foe->angle, 0.75f);
    EXPECT_EQ(foe->x, 900) << "stops at the missing victim";
    Obj* mate = createPlayer("2", "bob", 1, 0, 0, "");
    ASSERT_TRUE(mate);
    peer("action 2 e1 0 40.000000 50 800.000000 250.000000 1 0.000000 1616 2");
    EXPECT_EQ(foe->state, 1616);
    EXPECT_EQ(mate->state, OBJSTATE_GRABBED);
    EXPECT_EQ(mate->grabberID, "e1");
    EXPECT_EQ(mate->targetID, "e1");
    EXPECT_EQ(mate->controllerID, "2");
    EXPECT_EQ(logCountOf("grabMsg action 2 e1"), 1);
}

TEST_F(CoopStage, SpawnPlayerEntersTheRosterAndMakesTheObject) {
    const char* bob = "spawnPlayer 2 bob 2 5 10 11 12 13 0 sword1 0";
    peer("spawnPlayer 2 bob 0 5 10 11 12 13 0 sword1 0");
    EXPECT_EQ(playerMap.count(), 0u) << "character 0";
    spawnPlayerX = 640;
    spawnPlayerY = 280;
    peer(bob);
    ASSERT_TRUE(playerMap.objectForKey("2"));
    EXPECT_EQ(playerMap.objectForKey("2")->value, "bob");
    Obj* mate = getObj("2");
    ASSERT_TRUE(mate);
    EXPECT_TRUE(mate->isRemote);
    EXPECT_EQ(mate->level, 5);
    EXPECT_EQ(mate->luckStat, 13);
    EXPECT_EQ(mate->x, 640);
    peer(bob);
    EXPECT_EQ(getObj("2"), mate) << "a spawn never replaces";
    peer("respawnPlayer 2 bob 3 6 10 11 12 13 0 sword1 0");
    ASSERT_TRUE(getObj("2"));
    EXPECT_NE(getObj("2"), mate);
    EXPECT_EQ(getObj("2")->kind, 3);

    // Our own announcement replaces the object we had before the room was joined.
    std::string oldId = player->id;
    own("spawnPlayer 1 me 1 1 1 1 1 1 0 sword1 0");
    EXPECT_NE(oldId, "1");
    EXPECT_FALSE(getObj(oldId));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, "1");
    steps(5);
}

TEST_F(CoopStage, MalformedMessagesAreLoggedAndDropped) {
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    std::string me = player->id;
    const std::string head = "action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000";
    const std::string cases[] = {
        "hurtTile 2",
        "hurtTile " + me + " abc",
        "hurtTile " + me + " 800",
        "hurtTile " + me + " -1",
        "hurtTile nobody 3",
        formatText("triggerSpawn 2 a%d_1 %d 1 9000", slot, slot),
        formatText("triggerSpawn 2 a%d_1 200 1 9000 250", slot),
        formatText("triggerSpawn 2 a%d_1 %d 1 x 250", slot, slot),
        formatText("triggerSpawn two a%d_1 %d 1 9000 250", slot, slot),
        "initStage 3 0",
        "initStage 18 0 0",
        "initStage 19 0 0",
        "initStage 111 0 0",
        "initStage -1 0 0",
        "initStage 3 abc 0",
        "initStage 3 0 99999999",
        "gameOver 100",
        "gameOver 1e9 0",
        "gameOver 100 99999999999",
        "checkPoint 5",
        "checkPoint a b",
        "setCameraPos 10",
        "setCameraPos 10 nan",
        "setCameraPos 99999999 0",
        "showBoss 10 0 0 0 0",
        "showBoss -2 0 0 0 0",
        "showBoss 1 0 0 0",
        "setGameStatus 3 120 0 250 300",
        "setGameStatus 999 120 0 250 300 -1  end",
        "setGameStatus 3 120 0 250 300 10  end",
        "setGameStatus 3 x 0 250 300 -1  end",
        head,
        head.substr(0, head.size() - 9),
        "action two e1 0 40.000000 50 900.000000 250.000000 1 0.000000 1101",
        "action 2 nobody 0 40.000000 50 900.000000 250.000000 1 0.000000 1101",
        "action 2 e1 0 nan 50 900.000000 250.000000 1 0.000000 1101",
        "action 2 e1 0 40.000000 50 inf 250.000000 1 0.000000 1101",
        "action 2 e1 0 40.000000 50 900.000000 1e39 1 0.000000 1101",
        "action 2 e1 0 40.000000 50 900.000000 250.000000 1 -nan 1101",
        "action 2 e1 0 40.000000 50 900.000000 250.000000 7 0.000000 1101",
        "action 2 e1 0 40.000000 -50 900.000000 250.000000 1 0.000000 1101",
        head + " -5",
        head + " 401",
        head + " 405 1 2",
        head + " 203 1.000000",
        head + " 1851 5",
        head + " 1616",
        head + " 212 nan 1.000000",
        "spawnPlayer 2 bob 1 5 10 11 12 13 0",
        "spawnPlayer two bob 1 5 10 11 12 13 0 sword1 0",
        "spawnPlayer e1 bob 1 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 2 bob 8 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 2 bob -1 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 2 bob 1 five 10 11 12 13 0 sword1 0",
        "spawnPlayer 2 bob 1 5 10 11 12 13 -3 sword1 0",
        "respawnPlayer 2 bob 1 5 10 11 12 13 0 sword1 x",
    };
    for (const std::string& text : cases) {
        std::string before = world();
        int drops = logCountOf("dropped");
        peer(text);
        EXPECT_EQ(world(), before) << text;
        EXPECT_GT(logCountOf("dropped"), drops) << text;
        EXPECT_FALSE(getObj(formatText("a%d_1", slot))) << text;
        EXPECT_FALSE(getObj("2")) << text;
        steps(1);
    }
    // Unknown words and empty texts are simply not ours.
    for (const char* text : {"", "stageclear", "jump 1 2"}) {
        std::string before = world();
        peer(text);
        EXPECT_EQ(world(), before) << text;
    }
    receiveMessage(nullptr);
    EXPECT_EQ(logCountOf("NULL message nothing to process.."), 1);
}
