// A room member that announces a hero of its own, as every player's game does: its hits
// on foes count as any player's, and nothing beyond them does. Its clear ends no stage
// whose bosses stand, its grabs take only foes in reach, and our hero is let go when a
// hold has run its course.
#include "coop/coop_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"

namespace {
class MemberWithHero : public CoopStage {
protected:
    void SetUp() override {
        CoopStage::SetUp();
        // We play the stage with peer 2; peer 3 joins and announces hero two.
        playWithMate();
        peer("spawnPlayer 3 evil 2 1 5 5 5 5 0  0", 3);
        member = getObj("3");
    }
    Obj* boss(float hp) {
        Obj* b = spawnObj("enemygrunt0.png", 1400, 250, 1101, 0, "b1");
        b->isBoss = b->side = true;
        b->maxHp = 500;
        b->hp = hp;
        b->deathState = OBJSTATE_DIE;
        b->hurtState = OBJSTATE_HURT;
        return b;
    }
    int linesFrom(int peerNr, const std::string& why) const {
        return logCountOf(formatText("[from %d: %s", peerNr, why.c_str()));
    }
    Obj* member = nullptr;
};
} // namespace

TEST_F(MemberWithHero, ItsClearOfBossesThatStandOrNeverCameOutChangesNothing) {
    ASSERT_TRUE(member && member->isPlayer);
    std::string stage = formatText("stage %d clear %d", currentStageID, stageClearFrame);
    peer("stageClear", 3);
    steps(2000);
    peer(formatText("initStage %d 0 0", coopStageAfter(currentStageID)), 3);
    EXPECT_EQ(formatText("stage %d clear %d", currentStageID, stageClearFrame), stage) << "no boss came out here";

    // The boss out and hurt: held again, whatever time passes.
    Obj* b = boss(300);
    peer("stageClear", 3);
    steps(2000);
    EXPECT_EQ(stageClearFrame, 0);
    EXPECT_EQ(b->hp, 300);
    // Its blows land as any player's, and the last one fells the boss for everyone.
    peer("action 3 b1 0 200.000000 500 1400.000000 250.000000 1 0.000000 212 1.000000 0.000000", 3);
    EXPECT_EQ(b->hp, 200);
    sent().clear();
    peer(formatText("action 3 b1 0 0.000000 500 1400.000000 250.000000 1 0.000000 %d", OBJSTATE_DIE), 3);
    steps(1);
    EXPECT_GT(stageClearFrame, 0) << "the bosses fell here";
    EXPECT_EQ(b->hp, 0);
}

TEST_F(MemberWithHero, ItsHeroGrabsOnlyAFoeWithinItsMovesReachAndNeverOurs) {
    ASSERT_TRUE(member);
    Obj* mate = getObj("2");
    foe->x = player->x + 600;
    foe->y = player->y;
    foe->knockdownState = OBJSTATE_KNOCKDOWN;
    foe->hurtState = OBJSTATE_HURT;
    auto piledriver = [&](float x, float y, const std::string& victim) {
        return formatText("action 3 3 0 100.000000 100 %f %f 1 0.000000 1616 %s", x, y, victim.c_str());
    };
    struct Case {
        std::string text;
        Obj* victim;
        const char* why; // "" when it takes
    } cases[] = {
        {piledriver(303, 180, player->id), player, "a hero's grab of one not its foe"},
        {piledriver(mate->x, mate->y, "2"), mate, "a hero's grab of one not its foe"},
        {piledriver(foe->x + 5000, foe->y, "e1"), foe, "a grab out of its move's reach"},
        {piledriver(foe->x, foe->y + 2000, "e1"), foe, "a grab out of its move's reach"},
        // A foe's grab of our hero is our own game's to make, whoever drives the foe.
        {formatText("action 3 e1 0 50.000000 50 %f %f 1 0.000000 2034 %s", player->x, player->y, player->id.c_str()),
         player, "a grab of a player its sender does not play"},
        {piledriver(foe->x - 200, foe->y, "e1"), foe, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float x = c.victim->x, y = c.victim->y;
        int state = c.victim->state;
        std::string grabber = member->controllerID + " " + std::to_string(member->state);
        int lines = linesFrom(3, c.why);
        peer(c.text, 3);
        if (*c.why) {
            EXPECT_EQ(linesFrom(3, c.why), lines + 1);
            EXPECT_EQ(c.victim->state, state);
            EXPECT_EQ(c.victim->x, x);
            EXPECT_EQ(c.victim->y, y);
            EXPECT_EQ(member->controllerID + " " + std::to_string(member->state), grabber);
        } else {
            EXPECT_EQ(c.victim->state, OBJSTATE_GRABBED);
            EXPECT_EQ(c.victim->grabberID, "3");
        }
        steps(1);
    }
    // Sent again and again, the forged grab never holds our hero.
    for (int i = 0; i < 30; ++i) {
        peer(piledriver(player->x, player->y, player->id), 3);
        steps(6);
        ASSERT_NE(player->state, OBJSTATE_GRABBED);
    }
}

// A hold whose grabber stops (frozen, silent, its peer gone quiet) lets our hero go once
// the longest hold of the game has run.
TEST_F(MemberWithHero, OurHeroIsNeverHeldPastTheLongestHold) {
    foe->x = player->x + 100;
    foe->targetID = player->id;
    setObjState(foe, 2034);
    foe->freezeUntil = frameCount + 100000;
    player->grabberID = foe->id;
    setObjState(player, OBJSTATE_GRABBED);
    steps(590);
    EXPECT_EQ(player->state, OBJSTATE_GRABBED) << "within the bound";
    steps(20);
    EXPECT_NE(player->state, OBJSTATE_GRABBED);
}

// A joiner takes the status of the room's holder (the peer the games take as host) alone,
// and only for the stage the room's properties name: a member that answers first, with a
// hero or without, sends it nowhere.
TEST_F(CoopStage, AJoinerTakesTheStatusOfTheRoomsHolderAloneForTheRoomsStage) {
    currentStageID = 3;
    hasGameStatus = false;
    peer("spawnPlayer 3 evil 2 1 5 5 5 5 0  0", 3);
    // Another peer's answer is no fault (every peer with the status answers); the
    // holder's of another stage is.
    struct Case {
        std::string text;
        int from;
        const char* line;
    } cases[] = {
        {"setGameStatus 19 0 215 139 460 -1  end", 3, "ignored: %s [from %d: a status from a peer that does not hold the room"},
        {"setGameStatus 3 0 215 139 460 -1  end", 3, "ignored: %s [from %d: a status from a peer that does not hold the room"},
        {"setGameStatus 19 0 215 139 460 -1  end", 2, "dropped: %s [from %d: a status of a stage the room does not play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string before = world();
        std::string line = "message " + formatText(c.line, c.text.c_str(), c.from);
        int lines = logCountOf(line);
        peer(c.text, c.from);
        EXPECT_EQ(world(), before);
        EXPECT_EQ(logCountOf(line), lines + 1);
    }
    peer("setGameStatus 3 0 0 400 300 -1  end", 2);
    EXPECT_TRUE(hasGameStatus);
    EXPECT_EQ(currentStageID, 3);
    EXPECT_EQ(player->x, 400);
    steps(60);
    EXPECT_EQ(currentStageID, 3);
}

// A release comes out where its spawner releases: at its own height, and at its own place
// unless it follows the view. A member cannot drop the stage's boss on our hero.
TEST_F(MemberWithHero, ItsReleasesComeOutWhereTheirSpawnersReleaseOnly) {
    ASSERT_TRUE(member);
    int boss = addSpawner("enemytookwalk0.png", "enemytook", 9000, 200, 1001, 0, 1, 0, 1);
    spawner[boss].isBoss = 1;
    int wave = addSpawner("enemygrunt0.png", "enemygrunt", 9500, 250, 1101, 300, 3, 0, 1);
    struct Case {
        int slot, x, y;
        bool out;
    } cases[] = {
        {boss, int(player->x), int(player->y), false},
        {boss, 9000, 250, false},
        {wave, 3000 + 300, 200, false},
        {boss, 9000, 200, true},
        {wave, 3000 + 300, 250, true},
    };
    for (const Case& c : cases) {
        std::string id = formatText("a%d_1", c.slot), text = formatText("triggerSpawn 3 %s %d 1 %d %d", id.c_str(), c.slot, c.x, c.y);
        SCOPED_TRACE(text);
        int lines = linesFrom(3, "a release away from where its spawner releases");
        peer(text, 3);
        EXPECT_EQ(getObj(id) != nullptr, c.out);
        EXPECT_EQ(linesFrom(3, "a release away from where its spawner releases"), lines + (c.out ? 0 : 1));
    }
}
