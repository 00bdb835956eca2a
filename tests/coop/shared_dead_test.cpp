// The stage's dead as every game of a room lists them: each game counts a foe dead by what
// it saw or was told, and the lists agree, whichever game the death came about on.
#include "coop/coop_stage.h"
#include "behaviours/bandits.h"

namespace {
// The last "action" this peer sent about the object, split; empty when none.
Tokens lastActionOn(const std::vector<std::string>& sent, const std::string& id) {
    for (auto m = sent.rbegin(); m != sent.rend(); ++m) {
        Tokens t = split(*m, ' ');
        if (t.size() > 10 && t[0] == "action" && t[2] == id) return t;
    }
    return {};
}
} // namespace

// Our hero taps free of Ricky's squeeze: the release defeats him, on this game as on the
// peers its action reaches, so this game lists him among the stage's dead as theirs do.
TEST_F(CoopStage, ARickyOurHeroTapsFreeOfIsAmongTheDeadHereAsOnThePeers) {
    playWithMate();
    int slot = addSpawner("enemyrickywalk0.png", "enemyricky", int(player->x) + 30, 200, KIND_ENEMYRICKY, 0, 1, 0, 1);
    ASSERT_GT(slot, 0);
    Obj* ricky = triggerSpawner(slot, 1, int(player->x) + 30, 200);
    ASSERT_TRUE(ricky);
    for (int i = 0; i < 120 && player->state != OBJSTATE_GRABBED; ++i) steps(1);
    ASSERT_EQ(player->state, OBJSTATE_GRABBED);
    ASSERT_EQ(ricky->state, STATE_RICKY_HOLD);
    steps(70);
    sent().clear();
    press(2, btnA);
    steps(1);
    release(2, btnA);
    steps(1);
    EXPECT_EQ(ricky->state, ricky->deathState);
    EXPECT_TRUE(corpseMap.objectForKey(ricky->id)) << "the squeeze's release felled him here";
    Tokens told = lastActionOn(sent(), ricky->id);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[4], "0.000000") << "the peers are told of a death, with no health left";
    EXPECT_EQ(told[10], std::to_string(ricky->deathState));
}

// The relay may answer our join before the joining screen has built the room's stage: the
// build starts the stage afresh, and what the host's status and its list of the dead say
// must hold on the stage it builds, or a foe the host felled comes out here again.
TEST_F(CoopStage, AStatusTakenBeforeItsStageIsBuiltHoldsOnTheStageBuilt) {
    currentStageID = 3; // from the room's properties
    hasGameStatus = false;
    setState(SCREEN_JOINING, layerLobby);
    steps(1);
    peer("setGameStatus 3 21600 1700 22100 1961 -1  end");
    peer("setCorpseList a4_1");
    ASSERT_EQ(currentState, SCREEN_JOINING) << "the joining screen builds the stage after its answer";
    while (currentState != SCREEN_GAME) game.frame();
    steps(2);
    ASSERT_EQ(prevStageID, 3) << "built";
    EXPECT_EQ(spawnPlayerX, 22100);
    EXPECT_EQ(spawnPlayerY, 1961);
    EXPECT_FLOAT_EQ(player->x, 22100) << "our hero starts where the host's stood";
    EXPECT_TRUE(corpseMap.objectForKey("a4_1")) << "the host's dead stay dead here";
    EXPECT_EQ(triggerSpawner(4, 1, 9134, 860), nullptr) << "its wave never comes out here";
    EXPECT_TRUE(hasGameStatus);
}

// A boss a partner's game fells while our copy is held there by that partner's hero (its
// piledriver) is down here by that game's word: at once when the word is the boss's own
// death, or at the clear when it is a state after it. Either way this game lists it among
// the stage's dead, as the game that felled it does.
TEST_F(CoopStage, ABossFelledOnAPartnersGameWhileHeldHereIsAmongTheDeadHere) {
    enum { DEATH = 1586, AFTER_DEATH = 1587 };
    for (int told : {DEATH, AFTER_DEATH}) {
        SCOPED_TRACE(told == DEATH ? "its own death" : "a state after its death");
        playWithMate();
        int slot = addSpawner("enemytookwalk0.png", "enemytook", int(player->x) + 300, 200, 1001, 0, 1, 0, 1);
        spawner[slot].isBoss = 1;
        Obj* boss = triggerSpawner(slot, 1, int(player->x) + 300, 200);
        ASSERT_TRUE(boss && boss->isBoss);
        boss->deathState = DEATH;
        switchObjState(boss, OBJSTATE_GRABBED);
        peer(formatText("action 2 %s 0 0.000000 %d %.6f %.6f 1 0.000000 %d", boss->id.c_str(), int(boss->maxHp),
                        boss->x, boss->y, told));
        if (told == DEATH) EXPECT_TRUE(corpseMap.objectForKey(boss->id)) << "dead here at its death's word";
        peer("stageClear");
        EXPECT_GT(stageClearFrame, 0);
        EXPECT_EQ(boss->hp, 0);
        EXPECT_TRUE(corpseMap.objectForKey(boss->id)) << "among the dead at the clear";
        // The next case on a stage of its own.
        currentStageID = kEmptyStage;
        setState(SCREEN_GAME, layerGame);
        steps(2);
    }
}

// Each game's copy of a foe goes its own way (an owl's flight follows each game's view),
// so a foe lost where nobody reaches it is counted on the word of the game that drives
// it: that game tells the loss, every game counts it; a copy lost on another game just
// goes, uncounted, until that word comes, which counts it though the copy is gone (a
// raft's crew included, whose ids name no spawner's wave).
TEST_F(CoopStage, AFoeLostOutOfReachCountsOnTheWordOfTheGameThatDrivesIt) {
    playWithMate();
    struct Case {
        const char* driver;
        bool crew;
    } cases[] = {{"1", false}, {"2", false}, {"2", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("driven by ") + k.driver + (k.crew ? ", a raft's crew" : ""));
        bool ours = k.driver == myPlayerID;
        corpseMap.removeAll(); // the spawner's slot, and so the foe's id, comes round again
        Obj* o = nullptr;
        if (k.crew) {
            o = doSpawnEnemy("enemymackcrawl0.png", "enemymack", 1569, int(player->x) + 300, 200, 1.8f, 0, "mac7_0");
            setEnemy(o);
            o->spawnerIndex = MAX_SPAWNERS;
        } else {
            int slot = addSpawner("enemytookwalk0.png", "enemytook", int(player->x) + 300, 200, 1001, 0, 1, 0, 1);
            o = triggerSpawner(slot, 1, int(player->x) + 300, 200);
        }
        ASSERT_TRUE(o && o->replicated);
        std::string id = o->id;
        o->controllerID = o->targetID = k.driver;
        steps(1);
        sent().clear();
        o->y = float(borderBottom) - 3000; // more than a screen below the world
        steps(1);
        EXPECT_FALSE(getObj(id)) << "gone from this game";
        Tokens told = lastActionOn(sent(), id);
        EXPECT_EQ(corpseMap.objectForKey(id) != nullptr, ours);
        ASSERT_EQ(told.empty(), !ours);
        if (ours) {
            EXPECT_EQ(told[4], "0.000000");
            EXPECT_EQ(told[10], std::to_string(OBJSTATE_REMOVE));
            continue;
        }
        peer(formatText("action 2 %s 0 0.000000 10 9000.000000 -3000.000000 1 0.000000 %d", id.c_str(),
                        OBJSTATE_REMOVE));
        EXPECT_TRUE(corpseMap.objectForKey(id)) << "counted on its driver's word";
    }
}

// Our hero's piledriver or corkscrew slam throws its victim on our game, which made the
// grab and drives the victim: the throw's outcome goes out from here, so a game whose
// mirror of the throw let go of its copy still counts the felled foe among its dead.
TEST_F(CoopStage, AFoeOurHerosThrowFellsIsToldToThePeers) {
    playWithMate();
    for (int slam : {1616, 1640}) {
        SCOPED_TRACE(slam);
        corpseMap.removeAll(); // the spawner's slot, and so the foe's id, comes round again
        int slot = addSpawner("enemytookwalk0.png", "enemytook", int(player->x) + 60, 200, 1001, 0, 1, 0, 1);
        Obj* v = triggerSpawner(slot, 1, int(player->x) + 60, 200);
        ASSERT_TRUE(v && v->deathState > 0);
        v->hp = 1;
        std::string id = v->id;
        player->targetID = id;
        sent().clear();
        setObjStateGrappleSend(player, slam);
        ASSERT_EQ(v->state, OBJSTATE_GRABBED);
        for (int i = 0; i < 300 && v->hp > 0; ++i) steps(1);
        ASSERT_LE(v->hp, 0) << "the throw felled it";
        EXPECT_TRUE(corpseMap.objectForKey(id));
        Tokens told = lastActionOn(sent(), id);
        ASSERT_FALSE(told.empty()) << "its fate goes out to the peers";
        EXPECT_EQ(told[4], "0.000000");
        EXPECT_EQ(told[10], std::to_string(v->deathState));
        steps(120);
    }
}

// A stage built again at its checkpoint has none of the partners' heroes until their next
// announcements come; a partner of the room fells a foe meanwhile, and its word counts.
TEST_F(CoopStage, APartnersKillBeforeItsHeroIsBackOnAStageBuiltAgainCounts) {
    playWithMate();
    peer("spawnPlayer 2 mate 1 1 5 5 5 5 0 worn_gloves 0");
    ASSERT_TRUE(playerMap.objectForKey("2"));
    setState(SCREEN_GAME, layerGame); // the restart at the checkpoint
    steps(2);
    ASSERT_FALSE(getObj("2")) << "its hero is not back yet";
    int slot = addSpawner("enemytookwalk0.png", "enemytook", int(player->x) + 300, 200, 1001, 0, 1, 0, 1);
    Obj* o = triggerSpawner(slot, 1, int(player->x) + 300, 200);
    ASSERT_TRUE(o);
    std::string id = o->id;
    peer(formatText("action 2 %s 0 0.000000 %d %.6f %.6f 1 0.000000 %d", id.c_str(), int(o->maxHp), o->x, o->y,
                    OBJSTATE_DIE));
    EXPECT_TRUE(corpseMap.objectForKey(id));
    EXPECT_EQ(o->hp, 0);
}
