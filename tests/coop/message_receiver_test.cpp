// The co-op receiver on a stage stepped tick by tick: what a peer's message does here,
// what the sender's own copy does, and what a malformed one leaves alone.
#include "coop/coop_stage.h"
#include "core/tiles.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"

// An id in the list does two things here: an object that bears it is removed, and the id goes into
// corpseMap even when no such object exists. The test needs both, since e1 stands on the stage and
// a9_9 names nothing on it.
TEST_F(CoopStage, CorpseListRemovesTheDeadAndRecordsThem) {
    // We join the stage peer 2 plays: its status, then its dead.
    joinPeersStage();
    // The bare word is a valid list with no ids, as a peer sends when nobody has died yet. It is
    // logged once and leaves corpseMap empty, so it must not be treated as a message cut short.
    peer("setCorpseList");
    EXPECT_EQ(logCountOf("setCorpseList 1"), 1);
    EXPECT_EQ(corpseMap.count(), 0u);
    peer("setCorpseList e1 a9_9");
    EXPECT_FALSE(getObj("e1"));
    EXPECT_TRUE(corpseMap.objectForKey("e1") && corpseMap.objectForKey("a9_9"));
    // The stage has to go on ticking once e1 has been taken out from under it.
    steps(5);
}

// The same slot is hit three times: by our player's id from peer 2, which is refused and logged;
// by the sender's own id, which frees the tile; and by that id again, which finds the slot free
// and changes nothing.
TEST_F(CoopStage, HurtTileHitsATileStillInUseOnly) {
    // The slot returned is the tile's index, and it is also what hurtTile carries, so both sides
    // must count tiles alike.
    int slot = addAITile(layerMain, "bg1barrel.png", "", 700, 200, eng::Vec2(0, 0), 0, 1, 1, TILEKIND_BREAKABLE);
    ASSERT_GT(tile[slot].kind, 0);
    mateOf();
    peer(formatText("hurtTile %s %d", player->id.c_str(), slot));
    EXPECT_GT(tile[slot].kind, 0) << "a hit by our player, from the peer of another";
    EXPECT_EQ(logCountOf("[from 2: a hit by another peer's player"), 1);
    peer(formatText("hurtTile 2 %d", slot));
    EXPECT_EQ(tile[slot].kind, TILEKIND_FREE) << "the sender's player breaks it here too";
    // world() gives the state as text, so taking it before a message and comparing after is how
    // these tests show that nothing moved.
    std::string before = world();
    peer(formatText("hurtTile 2 %d", slot));
    EXPECT_EQ(world(), before) << "already emptied";
}

// The released object takes its id from the message, here the slot and then the release number:
// slot 4 and release 1 give a4_1. The sender's id becomes both its controller and its target, so
// peer 2 drives it.
TEST_F(CoopStage, TriggerSpawnReleasesThePeersWaveUnderItsControl) {
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    // A client gets its own messages back too. The copy of a release must make nothing, or a wave
    // already released before sending would come out twice.
    own(formatText("triggerSpawn 1 a%d_1 %d 1 9000 250", slot, slot));
    EXPECT_FALSE(getObj(formatText("a%d_1", slot))) << "our own release is made before sending";
    mateOf();
    peer(formatText("triggerSpawn 2 a%d_1 %d 1 9000 250", slot, slot));
    Obj* o = getObj(formatText("a%d_1", slot));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->controllerID, "2");
    EXPECT_EQ(o->targetID, "2");
    std::string before = world();
    // The id is taken now, so a repeated release must neither make a second object nor reset the
    // first.
    peer(formatText("triggerSpawn 2 a%d_1 %d 1 9000 250", slot, slot));
    EXPECT_EQ(world(), before) << "an object already there";
    steps(3);
}

// Two effects are kept apart: the checkpoint's position is stored whether or not a tile is found,
// while the lit texture, the sound and the healing are checked with a tile in place.
TEST_F(CoopStage, CheckPointLightsTheTileThereAndHealsHalf) {
    Obj* mate = mateOf();
    // The mate is stood near the point it reports, 66 across and 67 down from 1234 567, and is
    // moved again before the second report.
    mate->x = 1300;
    mate->y = 500;
    peer("checkPoint 1234 567");
    EXPECT_EQ(checkPointX, 1234) << "held even with no tile of ours there";
    EXPECT_EQ(checkPointY, 567);

    int slot = addAITile(layerMain, "checkpoint0.png", "", 2000, 200, eng::Vec2(0.5f, 0), 0, 1, 1, TILEKIND_CHECKPOINT);
    steps(2);
    mate->x = tile[slot].posX + 60;
    mate->y = tile[slot].posY;
    // Half of maxHp is added: 30 + 50 gives 80. The second message would give 130, so it shows the
    // clamp at 100.
    player->maxHp = 100;
    player->hp = 30;
    // Earlier calls are cleared so that the count of one below belongs to this checkpoint alone.
    eng::AudioEngine::getInstance()->clearCalls();
    // The message carries whole numbers, so the tile's float position is cut to int, and the
    // receiver must still find the tile from that.
    peer(formatText("checkPoint %d %d", int(tile[slot].posX), int(tile[slot].posY)));
    EXPECT_EQ(tile[slot].sprite->getTextureName(), "checkpoint1.png");
    EXPECT_FLOAT_EQ(tile[slot].sprite->getScaleX(), 2.3f);
    EXPECT_EQ(eng::AudioEngine::getInstance()->count("playEffect", "checkpoint.mp3"), 1u);
    EXPECT_FLOAT_EQ(player->hp, 80);
    peer(formatText("checkPoint %d %d", int(tile[slot].posX), int(tile[slot].posY)));
    EXPECT_FLOAT_EQ(player->hp, 100) << "clamped to maxHp";
}

// An accepted restart sets blockInitFrame 300 steps ahead, and a peer's restart before then is
// passed over. This keeps several peers that restart the same stage together from starting it
// again and again.
TEST_F(CoopStage, InitStageAppliesOncePer300Steps) {
    // Each time a game over runs here, so the others' restart is one this peer expects.
    const int stage = currentStageID;
    gameOverFrame = frameCount;
    peer(formatText("initStage %d 400 250", stage));
    EXPECT_EQ(checkPointX, 400);
    EXPECT_EQ(currentState, SCREEN_GAME);
    EXPECT_EQ(blockInitFrame, frameCount + 300);
    steps(200);
    // A game over is set running again so that the block is the one thing left to refuse this
    // restart. Without it the message could fail for another reason and the check would prove
    // nothing.
    gameOverFrame = frameCount;
    peer(formatText("initStage %d 0 0", stage));
    EXPECT_EQ(checkPointX, 400) << "200 steps later";
    // 200 + 101 steps is 301, one past the 300 of the block, so the next restart goes through.
    steps(101);
    gameOverFrame = frameCount;
    peer(formatText("initStage %d 10 20", stage));
    EXPECT_EQ(checkPointX, 10) << "301 steps later";
    EXPECT_EQ(checkPointY, 20);
    // The restart just accepted began a new block, which has to run out first. A peer's restart of
    // stage 18 is among the dropped messages below, while our own is taken.
    steps(301);
    own("initStage 18 0 0");
    EXPECT_EQ(currentStageID, 18) << "our own restart of an arena";
}

// The first message fixes both the frame and the checkpoint. One that comes 10 steps later must
// not push the game over back or move the restart point.
TEST_F(CoopStage, GameOverTakesTheFirstOnly) {
    player->hp = 0; // no player lives here either
    peer("gameOver 1200 300");
    EXPECT_EQ(gameOverFrame, frameCount);
    EXPECT_EQ(checkPointX, 1200);
    // frameCount moves on with the steps, so the frame of the first game over is kept for the
    // later comparison.
    int at = frameCount;
    steps(10);
    peer("gameOver 50 60");
    EXPECT_EQ(gameOverFrame, at);
    EXPECT_EQ(checkPointX, 1200);
}

// Our own copy is tried with the clear already running and must not restart it. The peer's is then
// tried from no clear at all, and it fells the remaining foe and cancels a game over in progress.
TEST_F(CoopStage, StageClearNukesOnceAndOwnCopyDoesNothing) {
    stageClearFrame = frameCount;
    std::string before = world();
    own("stageClear");
    EXPECT_EQ(world(), before);
    stageClearFrame = 0;
    // Any value but 0 will do: it lets the check below show that the clear resets it.
    gameOverFrame = 5;
    // The stage's boss has fallen here too, and peer 2 plays the stage with us.
    mateOf(2);
    Obj* boss = spawnObj("enemygrunt0.png", 1200, 250, 1101, 0, "b1");
    boss->isBoss = boss->side = true;
    // A boss with no health left counts as fallen. With health left the peer's clear would be
    // held, as the tests with a hero of its own show.
    boss->hp = 0;
    boss->maxHp = 500;
    peer("stageClear");
    // The clear is stamped one frame ahead of the current one.
    EXPECT_EQ(stageClearFrame, frameCount + 1);
    EXPECT_EQ(gameOverFrame, 0);
    EXPECT_EQ(foe->state, OBJSTATE_DIE);
}

// setCameraPos sets the camera and its target together, so the view jumps and does not scroll.
// showBoss picks an arena, sends the camera's target there and brings our player along.
TEST_F(CoopStage, CameraJumpsAndBossArenaPullsThePlayer) {
    gameHostID = "2";
    peer("setCameraPos 2000 40");
    EXPECT_EQ(cameraX, 2000);
    EXPECT_EQ(targetCameraX, 2000);
    EXPECT_EQ(cameraY, 40);
    // -1 stands for no arena, so arena 2 counts as a change. The last message names arena 2 again
    // and must do nothing.
    currentBossBorder = -1;
    // Arena 2's boss comes out here.
    bossBorder[2] = BossArena{2800, 0, 1200, 740, 50, 0};
    Obj* boss = spawnObj("enemygrunt0.png", 3500, 250, 1101, 0, "b1");
    boss->isBoss = boss->side = true;
    boss->hp = boss->maxHp = 500;
    boss->spawnFrame = frameCount;
    // The numbers are the arena, the camera's x and y, then the player's x and y: the camera's
    // target goes to 3000 and the player to 3400.
    peer("showBoss 2 3000 10 3400 260");
    EXPECT_EQ(currentBossBorder, 2);
    EXPECT_EQ(targetCameraX, 3000);
    EXPECT_EQ(player->x, 3400);
    // prevX is moved along with x, so the jump leaves no gap between them for the next step to
    // read as movement.
    EXPECT_EQ(player->prevX, 3400);
    EXPECT_EQ(player->y, getGroundHeight(3400, 260)) << "on the floor under that point";
    std::string before = world();
    // The zeros would move camera and player if they were applied, so an unchanged world proves
    // that the arena's number is checked first.
    peer("showBoss 2 0 0 0 0");
    EXPECT_EQ(world(), before) << "the current arena";
}

// The fields are the stage, the camera's x and y, the spawn point's x and y, and the boss arena,
// closed by the word end. The first status is applied and sets hasGameStatus; later ones are then
// passed over.
TEST_F(CoopStage, GameStatusAsSentAppliesOnceAndAnswersRequests) {
    currentStageID = 3;
    // A joiner waits behind this box, and taking the status is what hides it and empties its
    // state.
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
    // Each field differs from what was taken before, so applying even one of them would show in
    // world().
    peer("setGameStatus 5 9 9 9 9 1  end");
    EXPECT_EQ(world(), before);

    sent().clear();
    // No steps have run since the status was applied, so the answer repeats it letter for letter,
    // down to the two spaces before end. The list of the dead follows as a second message, and a
    // joiner needs both.
    peer("requestGameStatus");
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0], "setGameStatus 3 120 0 250 300 -1  end");
    EXPECT_EQ(sent()[1], "setCorpseList");
}

// The creator has nobody to ask, so its own request comes back to it and is answered on the spot,
// and that answer sets hasGameStatus. A peer that has no status and is not the host stays silent
// when asked.
TEST_F(CoopStage, TheRoomsCreatorAnswersItsOwnRequest) {
    // The status names the room's stage, which a receiver takes only from the catalogue.
    currentStageID = 9;
    isHost = true;
    hasGameStatus = false;
    own("requestGameStatus");
    EXPECT_TRUE(hasGameStatus) << "its own answer, applied nested";
    // Both flags must be down: with either one set this peer could have grounds to answer.
    hasGameStatus = isHost = false;
    sent().clear();
    peer("requestGameStatus");
    EXPECT_TRUE(sent().empty());
}

// After the sender and the object's id come rndCursor, hp, maxHp, x, y, facing, angle and state.
// The object takes these values, and the sender becomes its controller and target.
TEST_F(CoopStage, ActionFromAPeerMirrorsTheObject) {
    Obj* mate = mateOf();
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
    // 45 is above the 30 held here, so the health stays while the new x is taken. A late message
    // thus cannot heal a foe that has been hit since.
    peer("action 2 e1 7 45.000000 60 1010.000000 260.000000 1 0.000000 1101");
    EXPECT_EQ(foe->hp, 30) << "a message only lowers an enemy's health";
    EXPECT_EQ(foe->x, 1010);

    ASSERT_TRUE(mate);
    // The mate starts low so that the 90 in the message is a rise: a player's health is set as
    // sent, up or down, unlike an enemy's.
    mate->hp = 10;
    peer("action 2 2 0 90.000000 100 500.000000 200.000000 1 0.000000 203 4.000000 -2.000000");
    EXPECT_EQ(mate->hp, 90) << "a player takes its health";
    EXPECT_EQ(mate->vx, 4);
    EXPECT_EQ(mate->vy, -2);
    // State 405 carries vx, vy and the steps already spent in the state. It sends an age because
    // frame counters differ between peers: 20 makes stateFrame 20 frames before our own count.
    peer("action 2 2 0 90.000000 100 500.000000 200.000000 1 0.000000 405 3 -6 20");
    EXPECT_EQ(mate->vx, 3);
    EXPECT_EQ(mate->stateFrame, frameCount - 20);
    steps(5);
}

// Three messages must not overwrite what is decided here: a peer's action for our own player, one
// for a foe held in a grab, and our own copy, which changes the foe's controller and leaves its
// health and place alone.
TEST_F(CoopStage, ActionGuards) {
    std::string before = world();
    peer(formatText("action 2 %s 0 1.000000 100 9.000000 9.000000 1 0.000000 201", player->id.c_str()));
    EXPECT_EQ(world(), before) << "our own player";
    setObjState(foe, OBJSTATE_GRABBED);
    // The snapshot is taken again because putting the foe in the grabbed state changes the world
    // by itself.
    before = world();
    peer("action 2 e1 0 1.000000 100 9.000000 9.000000 1 0.000000 1101");
    EXPECT_EQ(world(), before) << "held by another";
    setObjState(foe, 1101);
    // The message says 1 health and x 9, yet the foe keeps 50 and 900: the sender has moved on
    // since, so its own old numbers must not be applied.
    own("action 1 e1 0 1.000000 100 9.000000 9.000000 1 0.000000 1101");
    EXPECT_EQ(foe->controllerID, "1") << "our own copy makes us its driver";
    EXPECT_EQ(foe->hp, 50) << "and nothing more";
    EXPECT_EQ(foe->x, 900);
}

// The hurt state may carry two knockback values. With just one the hit still counts and its
// attacker is recorded, but the knockback stays at 0 and no half pair is applied.
TEST_F(CoopStage, ActionHurtKnockbackNeedsBothValues) {
    mateOf();
    foe->hurtState = OBJSTATE_HURT;
    peer("action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000 212 3");
    EXPECT_EQ(foe->lastAttackerID, "2");
    EXPECT_EQ(foe->knockbackX, 0);
    peer("action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000 212 3.500000 -1.000000");
    EXPECT_EQ(foe->knockbackX, 3.5f);
    EXPECT_EQ(foe->knockbackY, -1);
}

// A grab's last word is the victim's id. Controller, target and angle are set before the victim is
// looked up and the position after it, so an unknown victim leaves the foe at x 900 and not at
// 800.
TEST_F(CoopStage, ActionGrab) {
    Obj* mate = mateOf();
    peer("action 2 e1 0 40.000000 50 800.000000 250.000000 1 0.750000 1616 nobody");
    EXPECT_EQ(foe->controllerID, "2");
    EXPECT_EQ(foe->targetID, "nobody");
    EXPECT_EQ(foe->angle, 0.75f);
    EXPECT_EQ(foe->x, 900) << "stops at the missing victim";
    ASSERT_TRUE(mate);
    // With the victim found, both sides change together: the foe enters the grab's state, and the
    // mate is held with the foe as its grabber and target.
    peer("action 2 e1 0 40.000000 50 800.000000 250.000000 1 0.000000 1616 2");
    EXPECT_EQ(foe->state, 1616);
    EXPECT_EQ(mate->state, OBJSTATE_GRABBED);
    EXPECT_EQ(mate->grabberID, "e1");
    EXPECT_EQ(mate->targetID, "e1");
    EXPECT_EQ(mate->controllerID, "2");
    EXPECT_EQ(logCountOf("grabMsg action 2 e1"), 1);
}

// spawnPlayer adds a player under an id and leaves an existing one alone, while respawnPlayer puts
// a new object in its place. Our own announcement renames us from the local id to the room's.
TEST_F(CoopStage, SpawnPlayerEntersTheRosterAndMakesTheObject) {
    const char* bob = "spawnPlayer 2 bob 2 5 10 11 12 13 0 sword1 0";
    // Character 0 means none chosen yet, so the sender must not enter the roster.
    peer("spawnPlayer 2 bob 0 5 10 11 12 13 0 sword1 0");
    EXPECT_EQ(playerMap.count(), 0u) << "character 0";
    // The message has no position: a new player comes out at the spawn point held here, hence x
    // 640.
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
    // The old object is replaced, so a pointer kept from before no longer names the player, and
    // the id has to be looked up again.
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

// Each message is wrong in shape or range and must leave the world as it was, with a logged line.
// Checking everything before applying anything is what keeps a half-read message from leaving half
// its effect.
TEST_F(CoopStage, MalformedMessagesAreLoggedAndDropped) {
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    std::string me = player->id;
    // This is an action complete up to its angle but with no state, so it is itself a case.
    // Cutting the last 9 characters, a space and 0.000000, takes the angle off too, and the later
    // cases append a state to it.
    const std::string head = "action 2 e1 0 40.000000 50 900.000000 250.000000 1 0.000000";
    // The faults are too few fields, words in place of numbers, values out of range, and floats
    // that are not finite: 1e39 overflows a float. States that need extras are sent short of them,
    // as 405 with two of its three.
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
    // Besides the snapshot, the ids these messages would have created are looked up after each
    // one, since a new object is the likeliest trace of a message taken by mistake.
    expectAllDropped(cases, [this] { return world(); }, [&](const std::string& text) {
        EXPECT_FALSE(getObj(formatText("a%d_1", slot))) << text;
        EXPECT_FALSE(getObj("2")) << text;
    });
    // Unknown words and empty texts are not ours either: dropped with their line.
    for (const char* text : {"", " ", "stageclear", "jump 1 2"}) {
        std::string before = world();
        // The lines are counted before and after, and the search ends at the sender, so it holds
        // whatever reason is logged after that.
        int drops = logCountOf("message dropped: " + std::string(text) + " [from 2: ");
        peer(text);
        EXPECT_EQ(world(), before) << text;
        EXPECT_EQ(logCountOf("message dropped: " + std::string(text) + " [from 2: "), drops + 1) << text;
    }
    // An object gone here, or not yet made here, is no fault of the sender's.
    std::string before = world();
    peer("action 2 nobody 0 40.000000 50 900.000000 250.000000 1 0.000000 1101");
    EXPECT_EQ(world(), before);
    EXPECT_EQ(logCountOf("message ignored: action 2 nobody 0 40.000000 50 900.000000 250.000000 1 0.000000 1101 "
                         "[from 2: no such object here"), 1);
    // A null text must be logged and passed over, not read.
    receiveMessage(nullptr);
    EXPECT_EQ(logCountOf("NULL message nothing to process.."), 1);
}

// Every number a peer sends at its type's limits, non-finite and huge floats, ids that are
// not canonical and ids of objects each peer makes for itself: all dropped, nothing changed.
TEST_F(CoopStage, HostileNumbersAndIdsAreDroppedWithALogLine) {
    // The spawner, the mate and the roster entry are all real, so a message that names them gets
    // past the lookups and is refused for its bad number or id alone.
    int slot = addSpawner("enemygrunt0.png", "enemygrunt", 9000, 250, 1101, 0, 2, 0, 1);
    Obj* mate = createPlayer("2", "bob", 1, 0, 0, "");
    ASSERT_TRUE(mate);
    // getNextID gives ids that start with i. Each peer counts these for itself, so the same id can
    // mean another object elsewhere, and a message that names one must be dropped.
    Obj* rock = spawnObj("enemygrunt0.png", 950, 250, 1101, 0, getNextID());
    ASSERT_EQ(rock->id[0], 'i');
    playerMap.setObject(eng::String::create("bob"), "2");
    foe->hurtState = OBJSTATE_HURT;
    const std::string me = player->id;
    // The sender and the id are kept apart from the numbers, so a case can spoil one part and
    // leave the others valid.
    auto action = [](const std::string& sender, const std::string& id, const std::string& numbers) {
        return "action " + sender + " " + id + " " + numbers;
    };
    // rndCursor hp maxHp x y facing angle state [extras]
    const std::string ok = "0 40.000000 50 900.000000 250.000000 1 0.000000";
    // Some values would slip past a simple check. 3e38 is still a finite float, so it takes a
    // range check to stop it. 02 and +2 read as 2, so ids must match their plain spelling.
    // 4294967299 is 2 to the 32nd plus 3 and would wrap round to player 3.
    const std::string cases[] = {
        // the state clock and the extras of the moving states
        action("2", "2", ok + " 405 0 0 -2147483648"),
        action("2", "2", ok + " 405 0 0 2147483647"),
        action("2", "2", ok + " 405 0 0 -1"),
        action("2", "2", ok + " 405 2147483647 0 5"),
        action("2", "2", ok + " 405 0 -2147483648 5"),
        action("2", "e1", ok + " 1851 -2147483648 10.000000"),
        action("2", "e1", ok + " 1851 5 3e38"),
        action("2", "2", ok + " 401 2147483647"),
        action("2", "2", ok + " 402 -2147483648"),
        action("2", "2", ok + " 404 120601"),
        action("2", "2", ok + " 405 -120601 0 5"),
        action("2", "e1", ok + " 212 120601.000000 0.000000"),
        action("2", "2", ok + " 203 3e38 1.000000"),
        action("2", "2", ok + " 203 1.000000 -inf"),
        action("2", "e1", ok + " 1700 3e38"),
        action("2", "e1", ok + " 1700 nan"),
        action("2", "e1", ok + " 212 3e38 0.000000"),
        action("2", "e1", ok + " 212 0.000000 nan"),
        // the head's numbers
        action("2", "e1", "-1 40.000000 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "100 40.000000 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "2147483647 40.000000 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "-2147483648 40.000000 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 3e38 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 -3e38 50 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 2147483647 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 -2147483648 900.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 3e38 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 -3e38 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 1e30 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 80401.000000 250.000000 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 3e38 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 -inf 1 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 250.000000 2147483647 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 250.000000 -2147483648 0.000000 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 250.000000 1 3e38 1101"),
        action("2", "e1", "0 40.000000 50 900.000000 250.000000 1 -3e38 1101"),
        action("2", "e1", ok + " 2147483647"),
        action("2", "e1", ok + " -2147483648"),
        action("2", "e1", ok + " 10000"),
        // senders that are not canonical player ids
        action("02", "e1", ok + " 1101"),
        action("+2", "e1", ok + " 1101"),
        action("-2", "e1", ok + " 1101"),
        action("00", "e1", ok + " 1101"),
        action("2.0", "e1", ok + " 1101"),
        action("2147483648", "e1", ok + " 1101"),
        // objects each peer makes for itself
        action("2", rock->id, ok + " 1101"),
        action("2", "e1", ok + " 1616 " + rock->id),
        "setCorpseList " + rock->id,
        "setCorpseList e1 " + rock->id,
        formatText("triggerSpawn 2 %s %d 1 9000 250", rock->id.c_str(), slot),
        "hurtTile " + rock->id + " 0",
        // the other commands' numbers and ids
        "hurtTile " + me + " 2147483647",
        "hurtTile " + me + " -2147483648",
        "hurtTile +" + me + " 0",
        "hurtTile 0" + me + " 0",
        formatText("triggerSpawn 2 a%d_1 2147483647 1 9000 250", slot),
        formatText("triggerSpawn 2 a%d_1 -2147483648 1 9000 250", slot),
        formatText("triggerSpawn 2 a%d_1 %d 0 9000 250", slot, slot),
        formatText("triggerSpawn 2 a%d_1 %d 2147483647 9000 250", slot, slot),
        formatText("triggerSpawn 2 a%d_1 %d 1 2147483647 250", slot, slot),
        formatText("triggerSpawn 2 a%d_1 %d 1 9000 -2147483648", slot, slot),
        formatText("triggerSpawn 02 a%d_1 %d 1 9000 250", slot, slot),
        formatText("triggerSpawn -2 a%d_1 %d 1 9000 250", slot, slot),
        "initStage 2147483647 0 0",
        "initStage -2147483648 0 0",
        "initStage 3 2147483647 0",
        "initStage 3 0 -2147483648",
        "gameOver -2147483648 0",
        "gameOver 0 2147483647",
        "checkPoint 2147483647 0",
        "checkPoint 0 -2147483648",
        "checkPoint 1e30 0",
        "setCameraPos 2147483647 0",
        "setCameraPos 0 -2147483648",
        "showBoss 2147483647 0 0 0 0",
        "showBoss -2147483648 0 0 0 0",
        "showBoss 1 2147483647 0 0 0",
        "showBoss 1 0 0 0 -2147483648",
        "setGameStatus 2147483647 120 0 250 300 -1  end",
        "setGameStatus 3 -2147483648 0 250 300 -1  end",
        "setGameStatus 3 120 0 250 2147483647 -1  end",
        "setGameStatus 3 120 0 250 300 2147483647  end",
        "setGameStatus 3 120 0 250 300 -2147483648  end",
        "spawnPlayer 3 cy 2147483647 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 3 cy -2147483648 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 3 cy 1 2147483647 10 11 12 13 0 sword1 0",
        "spawnPlayer 3 cy 1 5 32768 11 12 13 0 sword1 0",
        "spawnPlayer 3 cy 1 5 10 -1 12 13 0 sword1 0",
        "spawnPlayer 3 cy 1 5 10 11 -2147483648 13 0 sword1 0",
        "spawnPlayer 3 cy 1 5 10 11 12 2147483647 0 sword1 0",
        "spawnPlayer 3 cy 1 5 10 11 12 13 2147483647 sword1 0",
        "spawnPlayer 3 cy 1 5 10 11 12 13 0 sword1 -2147483648",
        "spawnPlayer 3 cy 1 5 10 11 12 13 0 sword1 32768",
        "spawnPlayer 03 cy 1 5 10 11 12 13 0 sword1 0",
        "spawnPlayer 01 cy 1 5 10 11 12 13 0 sword1 0",
        "respawnPlayer +3 cy 1 5 10 11 12 13 0 sword1 0",
        "respawnPlayer -0 cy 1 5 10 11 12 13 0 sword1 0",
        "respawnPlayer 4294967299 cy 1 5 10 11 12 13 0 sword1 0",
    };
    // A wider snapshot than world() alone: it adds the three objects' cursors, speeds, knockback,
    // attackers and controllers, the roster's keys, the host and the spawner's wave, so that a
    // partly applied message shows up in one of them.
    auto state = [&] {
        std::string s = world();
        for (const Obj* o : {foe, mate, rock})
            s += formatText(" | %s %d %.3f %.3f %.3f %.3f %.3f %.3f %d %.3f %.3f %s %s", o->id.c_str(), o->rndCursor,
                            o->hp, o->maxHp, o->x, o->y, o->vx, o->vy, o->stateFrame, o->knockbackX, o->knockbackY,
                            o->lastAttackerID.c_str(), o->controllerID.c_str()) +
                 formatText(" %d %.3f %.3f", o->state, o->angle, o->facing);
        for (const std::string& k : playerMap.allKeys()) s += " " + k;
        return s + " host " + gameHostID + formatText(" %d", spawner[slot].wave);
    };
    expectAllDropped(cases, state, [&](const std::string& text) {
        EXPECT_FALSE(getObj("3")) << text;
        // The pointer is compared and not just tested, so a rock removed and made again under its
        // id would fail as well.
        EXPECT_EQ(getObj(rock->id), rock) << text;
    });
}

// Objects under local ids are never named to peers: each peer runs its own copy.
TEST_F(CoopStage, ObjectsUnderLocalIdsAreNeverSent) {
    Obj* rock = spawnObj("enemygrunt0.png", 950, 250, 1101, 0, getNextID());
    // The object is marked as replicated on purpose: its local id must then be the reason that it
    // is not sent.
    rock->replicated = true;
    sent().clear();
    setObjStateOverwrite(rock, 1101);
    setObjStateOverwrite(foe, 1102);
    EXPECT_EQ(sendAction(rock).substr(0, 7), "action ") << "built, but not sent";
    // The spaces round the id keep i1 from matching inside i12.
    for (const std::string& m : sent()) EXPECT_EQ(m.find(" " + rock->id + " "), std::string::npos) << m;
    // With nothing sent at all the loop above would pass without checking anything, so the foe's
    // message has to be there.
    ASSERT_FALSE(sent().empty()) << "the spawner's enemy is still mirrored";
    own("setCorpseList " + rock->id);
    EXPECT_EQ(getObj(rock->id), rock);
    EXPECT_EQ(logCountOf("message dropped: setCorpseList " + rock->id), 0) << "not even raised";

    // One dead object has a local id and the other a spawner's. The status goes out first and the
    // list second, and the list must leave i77 out.
    corpseMap.setObject(eng::String::create("i77"), "i77");
    corpseMap.setObject(eng::String::create("a1_1"), "a1_1");
    sent().clear();
    sendGameStatus();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1], "setCorpseList a1_1") << "the spawners' dead still go";
}

// A foe our copy holds or sees thrown (a grab's victim, a hold not ended here yet) takes no
// command, but a player's felling blow on it elsewhere still counts it among the stage's
// dead here, as on every peer whose copy could follow the blow: the stage's clear lists
// the same defeated foes on every peer.
TEST_F(CoopStage, APeersKillOfAFoeHeldHereCountsItAmongTheDead) {
    mateOf(2);
    // The foe is tied to a spawner for this test, as the stage's counted foes are, and it is set
    // back to 0 at the end.
    foe->spawnerIndex = 1;
    for (int held : {1432 /* grabbed */, 233 /* thrown */}) {
        // The record and the foe's deathDone are both cleared in each round, or the second would
        // pass on what the first left behind.
        corpseMap.removeAll();
        foe->deathDone = false;
        switchObjState(foe, held);
        // The blow brings the health to 0 and is sent from the foe's own place, so distance gives
        // no ground to refuse it. The death is recorded while the state stays at 1432 or 233, so
        // the hold here can still run its course.
        peer(formatText("action 2 e1 0 0.000000 50 %.6f %.6f 1 0.000000 1116", foe->x, foe->y));
        EXPECT_TRUE(corpseMap.objectForKey("e1")) << "held in " << held;
        EXPECT_EQ(foe->state, held) << "our copy is still held";
    }
    foe->spawnerIndex = 0;
}
