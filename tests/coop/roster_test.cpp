// The roster on a co-op stage: counting players, electing the host from any roster,
// and putting a player onto a team mate.
#include "coop/coop_stage.h"
#include "core/creators.h"
#include <vector>

namespace {
void setRoster(const std::vector<std::string>& ids) {
    playerMap.removeAll();
    for (const std::string& id : ids) playerMap.setObject(eng::String::create("p" + id), id);
}
} // namespace

TEST_F(CoopStage, PlayerCountIsTheRosterInCoopOnly) {
    setRoster({"1", "2", "3"});
    EXPECT_FLOAT_EQ(getPlayerCount(), 3.0f);
    isMultiPlayer = false;
    EXPECT_FLOAT_EQ(getPlayerCount(), 1.0f) << "entries left from an earlier co-op game";
    isMultiPlayer = true;
    setRoster({});
    EXPECT_FLOAT_EQ(getPlayerCount(), 0.0f);
}

TEST_F(CoopStage, HostIsTheLowestIdOfTheRoster) {
    struct Case {
        std::vector<std::string> roster;
        std::string me, hostBefore;
        bool hostFlagBefore;
        std::string host;
        bool isHost;
    } cases[] = {
        {{"3", "1", "2"}, "1", "", false, "1", true},
        {{"3", "1", "2"}, "2", "", true, "1", false},
        {{"3", "1", "2"}, "3", "9", true, "1", false},
        {{"3", "2"}, "2", "1", false, "2", true},          // the host left
        {{"10", "9"}, "9", "", false, "9", true},          // by number, not by text
        {{"2", "10"}, "10", "", true, "2", false},
        {{}, "2", "2", false, "2", true},                  // everyone left: the last host stays
        {{}, "3", "2", true, "2", false},
        {{}, "3", "", true, "", true},                     // never elected: the flag stays
        {{"9999", "12000"}, "9999", "", false, "", false}, // too high to host
        {{"9999", "4"}, "4", "", false, "4", true},
        {{"007"}, "7", "", false, "", false},              // not a player id: never elected
        {{"01", "2"}, "1", "", false, "2", false},         // "01" is not player 1
    };
    for (const Case& c : cases) {
        setRoster(c.roster);
        myPlayerID = c.me;
        gameHostID = c.hostBefore;
        isHost = c.hostFlagBefore;
        updateHost();
        std::string where = "roster of " + std::to_string(c.roster.size()) + ", me " + c.me;
        EXPECT_EQ(gameHostID, c.host) << where;
        EXPECT_EQ(isHost, c.isHost) << where;
    }
    EXPECT_GE(logCountOf("player 3"), 3);

    setRoster({"1"});
    isMultiPlayer = false;
    gameHostID = "1";
    isHost = true;
    updateHost();
    EXPECT_EQ(gameHostID, "") << "single play has no host";
    EXPECT_TRUE(isHost) << "and leaves the flag alone";
}

TEST_F(CoopStage, FindValidPlayerPosPicksTheFirstLivingMateOutsideAWall) {
    // The floor is solid below y 200: a mate at y 100 stands inside it.
    struct Mate { const char* id; float hp; int y; bool isPlayer; };
    struct Case {
        const char* what;
        std::vector<Mate> mates;
        const char* picked; // null: none
    } cases[] = {
        {"alone", {}, nullptr},
        {"dead mate", {{"2", 0, 250, true}}, nullptr},
        {"mate inside a wall", {{"2", 10, 100, true}}, nullptr},
        {"a living enemy", {{"m1", 10, 250, false}}, nullptr},
        {"living mate", {{"2", 10, 250, true}}, "2"},
        {"past the dead and the walled", {{"2", -1, 250, true}, {"3", 10, 100, true}, {"4", 1, 250, true}}, "4"},
        {"first of two", {{"3", 5, 260, true}, {"2", 5, 270, true}}, "3"},
    };
    for (const Case& c : cases) {
        std::vector<Obj*> made;
        float x = 3000;
        for (const Mate& m : c.mates) {
            Obj* o = m.isPlayer ? createPlayer(m.id, "mate", 1, 0, 0, "")
                                : spawnObj("enemygrunt0.png", 0, 0, 1101, 0, m.id);
            ASSERT_TRUE(o) << c.what;
            o->hp = m.hp;
            o->x = o->prevX = (x += 300);
            o->y = o->prevY = float(m.y);
            made.push_back(o);
        }
        player->x = player->prevX = 500;
        player->y = player->prevY = 250;
        bool moved = findValidPlayerPos(player);
        EXPECT_EQ(moved, c.picked != nullptr) << c.what;
        if (c.picked) {
            Obj* mate = getObj(c.picked);
            EXPECT_EQ(player->x, mate->x) << c.what;
            EXPECT_EQ(player->y, mate->y) << c.what;
            EXPECT_EQ(player->prevX, 500) << c.what << ": prevX left alone";
            EXPECT_EQ(player->prevY, 250) << c.what;
        } else {
            EXPECT_EQ(player->x, 500) << c.what;
            EXPECT_EQ(player->y, 250) << c.what;
        }
        for (Obj* o : made) removeObj(o);
    }
    EXPECT_FALSE(findValidPlayerPos(nullptr));
    steps(2);
}

// A stage built again after every hero fell starts each player at its lit checkpoint, and
// a partner's copy waits there until its own game moves it: at the stage's start it drew
// our hero, revived or pushed out of a wall onto it, back to the start of the stage.
TEST_F(CoopStage, APartnerAnnouncedOnAStageBuiltAgainWaitsAtItsCheckpoint) {
    checkPointX = 3200;
    checkPointY = 250;
    peer("spawnPlayer 2 bob 1 1 1 1 1 1 0 worn_gloves 0");
    Obj* mate = getObj("2");
    ASSERT_TRUE(mate);
    EXPECT_EQ(mate->x, 3200);
    EXPECT_EQ(mate->y, 250);
    player->x = player->prevX = 3260;
    player->y = player->prevY = 250;
    ASSERT_TRUE(findValidPlayerPos(player));
    EXPECT_EQ(player->x, 3200) << "our hero stays where the rebuilt stage put the players";
    checkPointX = checkPointY = 0;
}
