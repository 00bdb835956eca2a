// The player and status senders: the exact texts from a known state, and each text
// taken by the receiver of another peer to the same values.
#include "coop/coop_stage.h"
#include "coop/message_tokens.h"
#include "progress/stats.h"
#include <functional>

namespace {
// A known build: hero 2 on level 7 with pet 3 and the alternative skin.
void setBuild(const std::string& name, const std::string& weapon) {
    myPlayerName = name;
    myCharID = 2;
    myLevel = 7;
    myPetID = 3;
    mySkinID = 1;
    equipList[myCharID * kSlotCount + SLOT_WEAPON] = weapon.empty() ? nullptr : itemMap.objectForKey(weapon);
}
std::string stats() {
    return formatText("%d %d %d %d", getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck());
}
} // namespace

class Senders : public CoopStage {
protected:
    // What the sender sends, not applied here: the text as another peer gets it.
    std::vector<std::string> capture(const std::function<void()>& send) {
        sent().clear();
        HelloWorld* scene = helloWorld;
        helloWorld = nullptr;
        send();
        helloWorld = scene;
        return sent();
    }
};

TEST_F(Senders, PlayerAnnouncementTexts) {
    ASSERT_TRUE(itemMap.objectForKey("worn_gloves"));
    struct Case {
        void (*send)();
        const char* name;
        const char* weapon;
        std::string expected; // with %s for the four stats
    } cases[] = {
        {sendSpawnPlayer, "alice", "worn_gloves", "spawnPlayer 1 alice 2 7 %s 3 worn_gloves 1"},
        {sendRespawnPlayer, "alice", "worn_gloves", "respawnPlayer 1 alice 2 7 %s 3 worn_gloves 1"},
        {sendSpawnPlayer, "", "worn_gloves", "spawnPlayer 1  2 7 %s 3 worn_gloves 1"},
        {sendRespawnPlayer, "bob", "", "respawnPlayer 1 bob 2 7 %s 3  1"},
    };
    for (const Case& c : cases) {
        setBuild(c.name, c.weapon);
        std::vector<std::string> out = capture(c.send);
        ASSERT_EQ(out.size(), 1u) << c.expected;
        EXPECT_EQ(out[0], formatText(c.expected.c_str(), stats().c_str()));
        Tokens t = split(out[0], ' ');
        ASSERT_EQ(t.size(), 12u) << out[0];
        EXPECT_EQ(t[3], "2") << "the character stays in place: " << out[0];
        EXPECT_EQ(t[11], "1") << out[0];
    }
}

TEST_F(Senders, GameStatusTexts) {
    struct Case {
        int stage;
        float camX, camY, px, py;
        int arena;
        std::vector<std::string> corpses;
        bool noPlayer;
        std::string status, corpseList;
    } cases[] = {
        {3, 120, 0, 250, 300, -1, {}, false, "setGameStatus 3 120 0 250 300 -1  end", "setCorpseList"},
        {9, 120.9f, 33.7f, 250.99f, 300.5f, 2, {"a4_1"}, false, "setGameStatus 9 120 33 250 300 2  end",
         "setCorpseList a4_1"},
        {9, -5.5f, 0, 1000, 210, 0, {"a4_1", "a7_2", "x"}, false, "setGameStatus 9 -5 0 1000 210 0  end",
         "setCorpseList a4_1 a7_2 x"},
        // Asked before our first stage build: the spawn point stands in for the player.
        {9, 0, 0, 0, 0, -1, {}, true, "setGameStatus 9 0 0 640 280 -1  end", "setCorpseList"},
    };
    hasGameStatus = true;
    for (const Case& c : cases) {
        currentStageID = c.stage;
        cameraX = c.camX;
        cameraY = c.camY;
        player->x = c.px;
        player->y = c.py;
        currentBossBorder = c.arena;
        spawnPlayerX = 640;
        spawnPlayerY = 280;
        corpseMap.removeAll();
        for (const std::string& id : c.corpses) corpseMap.setObject(eng::String::create(id), id);
        Obj* me = player;
        if (c.noPlayer) player = nullptr;
        std::vector<std::string> out = capture([scene = helloWorld] { scene->sendGameStatus(); });
        player = me;
        ASSERT_EQ(out.size(), 2u) << c.status;
        EXPECT_EQ(out[0], c.status);
        EXPECT_EQ(out[1], c.corpseList);
        Tokens t = split(out[0], ' ');
        ASSERT_EQ(t.size(), 9u);
        EXPECT_EQ(t[7], "");
        EXPECT_EQ(t[8], "end");
        EXPECT_EQ(logCountOf("send " + c.status), 1);
    }
}

TEST_F(Senders, SentByUsTheSameOnAnotherPeer) {
    // Our build as peer "4" sends it; this peer ("1") takes it as a team mate.
    setBuild("alice", "worn_gloves");
    spawnPlayerX = 700;
    spawnPlayerY = 260;
    myPlayerID = "4";
    std::vector<std::string> out = capture(sendSpawnPlayer);
    myPlayerID = "1";
    ASSERT_EQ(out.size(), 1u);
    peer(out[0], 4);
    Obj* mate = getObj("4");
    ASSERT_TRUE(mate);
    ASSERT_TRUE(playerMap.objectForKey("4"));
    EXPECT_EQ(playerMap.objectForKey("4")->value, "alice");
    EXPECT_EQ(mate->kind, myCharID);
    EXPECT_EQ(mate->level, myLevel);
    EXPECT_EQ(mate->attackStat, getMyAttack());
    EXPECT_EQ(mate->defenseStat, getMyDefense());
    EXPECT_EQ(mate->speedStat, getMySpeed());
    EXPECT_EQ(mate->luckStat, getMyLuck());
    EXPECT_EQ(mate->weaponKey, "worn_gloves");
    EXPECT_EQ(mate->x, 700);
    EXPECT_EQ(mate->y, 260);

    // The game status: our stage, camera, player and arena, and our dead.
    currentStageID = 9;
    cameraX = 340;
    cameraY = 20;
    player->x = 900;
    player->y = 250;
    currentBossBorder = -1;
    corpseMap.removeAll();
    corpseMap.setObject(eng::String::create("e1"), "e1");
    hasGameStatus = true;
    out = capture([] { sendGameStatus(); });
    ASSERT_EQ(out.size(), 2u);

    // The other peer: no status yet, elsewhere in the same stage, the foe still alive,
    // in the room on stage 9 that the sender holds.
    hasGameStatus = false;
    roomOnStage(9, 2);
    cameraX = targetCameraX = cameraY = targetCameraY = 0;
    player->x = 100;
    player->y = 300;
    corpseMap.removeAll();
    ASSERT_TRUE(getObj("e1"));
    for (const std::string& m : out) peer(m);
    EXPECT_TRUE(hasGameStatus);
    EXPECT_EQ(currentStageID, 9);
    EXPECT_EQ(cameraX, 340);
    EXPECT_EQ(cameraY, 20);
    EXPECT_EQ(targetCameraX, 340);
    EXPECT_EQ(player->x, 900);
    EXPECT_EQ(player->y, 250);
    EXPECT_EQ(spawnPlayerX, 900);
    EXPECT_EQ(currentBossBorder, -1);
    EXPECT_FALSE(getObj("e1"));
    EXPECT_TRUE(corpseMap.objectForKey("e1"));
    steps(3);
}

TEST_F(Senders, OurOwnAnnouncementEntersUsAndElects) {
    setBuild("alice", "worn_gloves");
    gameHostID = "";
    isHost = false;
    sendSpawnPlayer();
    ASSERT_TRUE(playerMap.objectForKey("1"));
    EXPECT_EQ(gameHostID, "1");
    EXPECT_TRUE(isHost);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, "1");

    // The stage step repeats it while the window is open and the status is known.
    hasGameStatus = true;
    sendSpawnFrame = frameCount + 360;
    sent().clear();
    steps(240);
    int spawns = 0;
    for (const std::string& m : sent()) spawns += m.rfind("spawnPlayer 1 alice ", 0) == 0;
    EXPECT_EQ(spawns, 2);
}

