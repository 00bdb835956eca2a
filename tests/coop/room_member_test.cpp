// What a room member with no hero in the stage, or one far from what it names, can do to
// the players of the stage: nothing. Releases, foes, dead, arenas and checkpoints are the
// word of a player of the stage; a clear held here follows the peers that move on; a
// grab is sent by the grabber's game alone; a peer is answered its status once a second.
#include "coop/coop_stage.h"
#include "behaviours/shared.h"
#include "core/enemy_setup.h"
#include "play/boss_bar.h"
#include "play/play.h"

namespace {
class RoomMember : public CoopStage {
protected:
    void SetUp() override {
        CoopStage::SetUp();
        // We play the stage, peer 2 with us; peer 3 is a member with no hero here.
        playWithMate();
    }
    // A spawner's boss far right of the view, not out yet.
    int bossSpawner() {
        int slot = addSpawner("enemytookwalk0.png", "enemytook", 9000, 200, 1001, 0, 1, 0, 1);
        spawner[slot].isBoss = 1;
        return slot;
    }
    std::string releaseOf(int slot, int owner) const {
        return formatText("triggerSpawn %d a%d_1 %d 1 9000 200", owner, slot, slot);
    }
    int linesFrom(int peer, const std::string& why) const {
        return logCountOf(formatText("[from %d: %s", peer, why.c_str()));
    }
    // A boss of the enemy side made mid-throw, out of its brain.
    Obj* thrownBoss(const std::string& id, float hp) {
        Obj* boss = spawnObj("enemygrunt0.png", 1400, 250, 1101, 0, id);
        boss->isBoss = boss->side = true;
        boss->maxHp = 500;
        boss->hp = hp;
        setObjState(boss, OBJSTATE_THROWN);
        return boss;
    }
};
} // namespace

TEST_F(RoomMember, AMemberWithoutAHeroReleasesNoWaveAndDrivesNoFoe) {
    int slot = bossSpawner();
    std::string id = formatText("a%d_1", slot);
    peer(releaseOf(slot, 3), 3);
    peer(releaseOf(slot, 2), 3);
    EXPECT_EQ(linesFrom(3, "a release not owned by its sender"), 1);
    steps(601);
    EXPECT_FALSE(getObj(id)) << "nobody of the stage released it";
    EXPECT_EQ(linesFrom(3, "its sender has no hero in this stage"), 1);

    // A player of the stage releases it; the member then fells it with one word.
    peer(releaseOf(slot, 2), 2);
    Obj* boss = getObj(id);
    ASSERT_TRUE(boss);
    float hp = boss->hp;
    peer(formatText("action 3 %s 0 0.000000 %d 9000.000000 200.000000 1 0.000000 %d", id.c_str(), int(boss->maxHp),
                    OBJSTATE_DIE),
         3);
    EXPECT_EQ(boss->hp, hp);
    EXPECT_EQ(linesFrom(3, "its sender has no hero here"), 1);
    steps(30);
    EXPECT_EQ(stageClearFrame, 0);
    // A kill of a wave not out here from such a member counts no dead either.
    int other = addSpawner("enemygrunt0.png", "enemygrunt", 9500, 250, 1101, 0, 1, 0, 1);
    peer(formatText("action 3 a%d_1 0 0.000000 50 9500.000000 250.000000 1 0.000000 %d", other, OBJSTATE_DIE), 3);
    EXPECT_FALSE(corpseMap.objectForKey(formatText("a%d_1", other)));
}

TEST_F(RoomMember, APlayersReleaseBeforeItsHeroIsAnnouncedWaitsForIt) {
    int slot = bossSpawner();
    peer(releaseOf(slot, 4), 4);
    steps(5);
    EXPECT_FALSE(getObj(formatText("a%d_1", slot)));
    mateOf(4);
    steps(1);
    Obj* o = getObj(formatText("a%d_1", slot));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->controllerID, "4");
    EXPECT_EQ(logCountOf("message dropped"), 0);
}

TEST_F(RoomMember, ACorpseListKeepsNoBossFromThePlayersInTheStage) {
    int slot = bossSpawner();
    std::string id = formatText("a%d_1", slot);
    peer("setCorpseList " + id, 3);
    EXPECT_FALSE(corpseMap.objectForKey(id));
    EXPECT_EQ(logCountOf("message ignored: setCorpseList " + id + " [from 3: dead this peer has not seen"), 1);
    EXPECT_TRUE(triggerSpawner(slot, 1, 9000, 200)) << "released for us as for everyone";
    // One joining learns the dead from the status that brings it in.
    enterStage();
    joinPeersStage();
    ASSERT_TRUE(hasGameStatus);
    peer("setCorpseList a7_1");
    EXPECT_TRUE(corpseMap.objectForKey("a7_1"));
    peer("setCorpseList a9_1", 3);
    EXPECT_FALSE(corpseMap.objectForKey("a9_1")) << "from a peer whose status did not bring us in";
    steps(601);
    peer("setCorpseList a8_1");
    EXPECT_FALSE(corpseMap.objectForKey("a8_1")) << "the join is long done";
}

TEST_F(RoomMember, AnArenaPullsOnlyForItsBossSetUpHere) {
    bossBorder[2] = BossArena{8400, 0, 1400, 740, 50, 0};
    currentBossBorder = -1;
    float x = player->x;
    const char* pull = "showBoss 2 8400 0 8800 200";
    peer(pull, 3);
    peer("showBoss 2 8400 0 100 200", 3);
    EXPECT_EQ(linesFrom(3, "a place away from the arena it names"), 1);
    steps(301);
    EXPECT_EQ(player->x, x);
    EXPECT_EQ(currentBossBorder, -1);
    EXPECT_EQ(linesFrom(3, "no boss of that arena set up here"), 1);

    // The releasing peer names the arena, then releases its boss.
    int slot = bossSpawner();
    peer(pull, 2);
    EXPECT_EQ(player->x, x) << "its boss is not out here yet";
    peer(releaseOf(slot, 2), 2);
    steps(1);
    EXPECT_EQ(currentBossBorder, 2);
    EXPECT_EQ(player->x, 8800);
}

TEST_F(RoomMember, ACheckpointIsLitOnlyByAHeroNearIt) {
    Obj* mate = getObj("2");
    mate->x = 3000;
    mate->y = 200;
    struct Case {
        int from, x, y;
        bool lit;
        const char* why;
    } cases[] = {
        {3, 3000, 200, false, "its sender has no hero here"},
        {2, 5000, 200, false, "a checkpoint its sender's hero is not near"},
        {2, 3100, 220, true, ""},
    };
    for (const Case& c : cases) {
        std::string text = formatText("checkPoint %d %d", c.x, c.y);
        peer(text, c.from);
        EXPECT_EQ(checkPointX == c.x, c.lit) << text;
        if (!c.lit) {
            EXPECT_EQ(linesFrom(c.from, c.why), 1) << text;
        }
    }
}

TEST_F(RoomMember, APeerIsAnsweredItsStatusOnceASecond) {
    sent().clear();
    for (int i = 0; i < 100; ++i) peer("requestGameStatus", 3);
    EXPECT_EQ(sent().size(), 2u) << "one answer, status and dead";
    peer("requestGameStatus", 2);
    EXPECT_EQ(sent().size(), 4u) << "another peer has its own";
    game.frames(60);
    sent().clear();
    peer("requestGameStatus", 3);
    EXPECT_EQ(sent().size(), 2u);
    // Our own join is answered at once, however often.
    sent().clear();
    isHost = true;
    own("requestGameStatus");
    own("requestGameStatus");
    EXPECT_EQ(sent().size(), 6u);
}

// Our copy of the boss stands (thrown, or not out here yet) when the felling blow's news
// comes: the peer's clear that follows it is ours at once, and the others' move on brings
// us along after its rewards.
TEST_F(RoomMember, AClearAfterTheFellingBlowsNewsIsOursWhereOurCopyCouldNotFollow) {
    for (bool bossHere : {true, false}) {
        SCOPED_TRACE(bossHere ? "our boss thrown" : "our boss not out yet");
        currentStageID = 3;
        std::string id = formatText("a%d_1", bossSpawner());
        if (bossHere) thrownBoss(id, 500);
        int unlock = unlockIndex(myCharID, difficulty, 3);
        isUnlocked[unlock] = 0;
        peer(formatText("action 2 %s 0 0.000000 500 1400.000000 250.000000 1 0.000000 %d", id.c_str(), OBJSTATE_DIE));
        peer("stageClear");
        EXPECT_GT(stageClearFrame, 0);
        if (bossHere) {
            EXPECT_EQ(getObj(id)->hp, 0) << "down here as on the peer's game";
        }
        steps(10);
        peer("initStage 5 0 0");
        for (int i = 0; i < 10 && currentStageID == 3; ++i) steps(1);
        EXPECT_EQ(currentStageID, 5) << "on the next stage with the others";
        EXPECT_EQ(isUnlocked[unlock], 1) << "the clear gave its rewards first";
        isUnlocked[unlock] = 0;
        // The next case on a fresh stage of our own, with our mate beside us again.
        steps(310);
        currentStageID = kEmptyStage;
        setState(SCREEN_GAME, layerGame);
        steps(2);
        ASSERT_TRUE(mateOf(2));
    }
}

// A peer's clear takes effect once every boss is down by what this game saw or was told
// by a player's game; before that it is held, whatever time passes, and nothing follows
// from it (the stage that leads to the lobby has no move on to bring us along).
TEST_F(RoomMember, AClearComesOnceEveryBossIsDownByWhatThisGameSawOrWasTold) {
    // Of a stage's three boss waves, the first `out` are out here, thrown; each piece of
    // news is a player's felling blow for one of them.
    struct Felling { int from, boss; };
    struct Case {
        const char* name;
        int out;
        std::vector<Felling> news;
        int clearFrom;
        bool cleared;
    };
    const Case cases[] = {
        {"no boss out, no news", 0, {}, 2, false},
        {"thrown boss, no news", 1, {}, 2, false},
        {"thrown boss felled on the peer", 1, {{2, 0}}, 2, true},
        {"felled by a third player", 1, {{4, 0}}, 2, true},
        {"felled before it came out here", 0, {{2, 2}}, 2, true},
        {"one of a pair felled", 2, {{2, 0}}, 2, false},
        {"both of a pair felled", 2, {{2, 0}, {4, 1}}, 2, true},
        {"news from a member with no hero", 1, {{3, 0}}, 2, false},
        {"clear from a member with no hero", 1, {{2, 0}}, 3, false},
    };
    mateOf(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageClearFrame = 0;
        forgetHeldStageEvents();
        std::string ids[3];
        for (std::string& id : ids) id = formatText("a%d_1", bossSpawner());
        std::vector<Obj*> made;
        for (int b = 0; b < c.out; ++b) made.push_back(thrownBoss(ids[b], 300));
        for (const Felling& f : c.news)
            peer(formatText("action %d %s 0 0.000000 500 1400.000000 250.000000 1 0.000000 %d", f.from,
                            ids[f.boss].c_str(), OBJSTATE_DIE),
                 f.from);
        peer("stageClear", c.clearFrom);
        steps(2000);
        EXPECT_EQ(stageClearFrame > 0, c.cleared);
        for (Obj* o : made) {
            if (c.cleared) {
                EXPECT_EQ(o->hp, 0) << "down here as on the players' games";
            }
            removeObj(o);
        }
    }
}

TEST_F(RoomMember, APartnersGrabIsSentByItsOwnGameAlone) {
    struct Case {
        int character, reach, ahead;
    } cases[] = {{2, 1614, 100}, {7, 1639, 300}};
    int n = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(formatText("hero %d", c.character));
        std::string id = std::to_string(n++);
        Obj* mate = createPlayer(id, "bob", c.character, 0, 0, "");
        ASSERT_TRUE(mate);
        Obj* e = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, int(player->x) + 600, int(player->y), 1, 0,
                              "e" + id);
        ASSERT_TRUE(e);
        setEnemy(e);
        steps(40);
        mate->x = e->x - float(c.ahead);
        mate->y = e->y;
        mate->facing = 1;
        sent().clear();
        // Its reach, as its game mirrors it here.
        peer(formatText("action %s %s 0 100.000000 100 %f %f 1 0.000000 %d", id.c_str(), id.c_str(), mate->x, mate->y,
                        c.reach),
             n - 1);
        ASSERT_EQ(mate->state, c.reach);
        steps(20);
        for (const std::string& m : sent()) EXPECT_EQ(m.find("action 1 " + id + " "), std::string::npos) << m;
        removeObj(e);
    }
}
