// The four rooms no stage of the game leads to: each is built from a peer's restart
// ("initStage") after a game over in it, a player walks it with the joystick from wall
// to wall, and one who drops through a gap in the floor is put back on ground.
#include "../coop/coop_stage.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "stage_expect.h"
#include <algorithm>

namespace {
class PeerRoom : public CoopStage {
protected:
    // A peer restarts the room after a game over in it; its build step runs on the next frames.
    void enterFromPeer(int stage) {
        steps(301); // past any earlier restart's block
        currentStageID = stage;
        gameOverFrame = frameCount;
        peer(formatText("initStage %d 0 0", stage));
        ASSERT_EQ(currentStageID, stage);
        int asked = frameCount;
        while (frameCount <= asked + 1 || !player || actionFrame < 1) game.frame();
        ASSERT_TRUE(player);
        layerGameUI->setVisible(true);
    }
    // Built from the peer's word; the walk then runs as a single player's, with the view
    // following this player rather than waiting for a host's.
    void walkAlone() { isMultiPlayer = isCOOP = false; }
    // Holds the joystick toward dir until the player has stood still for 20 steps, or
    // the step bound runs out; returns the steps taken.
    int holdJoystick(int dir, int bound = 900) {
        touchDown(1, 200, 300);
        steps(1);
        touchMove(1, 200 + 100 * float(dir), 300);
        int still = 0, n = 0;
        for (; n < bound && still < 20; ++n) {
            float x = player->x;
            steps(1);
            still = std::fabs(player->x - x) < 0.5f ? still + 1 : 0;
        }
        touchUp(1, 200 + 100 * float(dir), 300);
        steps(2);
        return n;
    }
    static int tilesInUse() {
        return int(std::count_if(std::begin(tile), std::end(tile), [](const StageTile& t) { return t.kind != 0; }));
    }
    static int ghosts() {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->spawnerIndex == 1 && o->hp > 0; });
        return n;
    }
    bool onGround() const { return getPlatformFeet(int(player->x), int(player->y)); }
};

struct Room {
    int stage, spawnX, spawnY, borderRight, tiles, torchSlot;
};
const Room rooms[] = {
    {31, 139, 199, 2560, 80, 78},
    {32, 139, 199, 2300, 20, 4},
    {33, 299, 319, 2520, 65, 24},
    {34, 639, 219, 2520, 82, 14},
};
} // namespace

TEST_F(PeerRoom, EachRoomBuildsWhenAPeerNamesIt) {
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.stage);
        enterFromPeer(r.stage);
        EXPECT_EQ(currentState, SCREEN_GAME);
        EXPECT_EQ(tilesInUse(), r.tiles);
        EXPECT_EQ(borderLeft, 0);
        EXPECT_EQ(borderRight, r.borderRight);
        EXPECT_EQ(borderBottom, -20);
        EXPECT_EQ(tile[r.torchSlot].kind, TILEKIND_ANIMATED);
        EXPECT_EQ(layerFront->getZOrder(), 5);
        expectCameraOver(r.spawnX, r.spawnY);
        EXPECT_EQ(txtStageBegin->getString(), "") << "no title of its own";
    }
}

TEST_F(PeerRoom, TheTavernIsWalkedFromWallToWall) {
    enterFromPeer(31);
    walkAlone();
    holdJoystick(-1);
    EXPECT_LT(player->x, 110) << "against the left wall (inner face 60)";
    EXPECT_TRUE(onGround());
    holdJoystick(1);
    // The view's border stops the player short of the wall 20 beyond it.
    EXPECT_GT(player->x, 2450);
    EXPECT_LE(player->x, 2560);
    EXPECT_TRUE(onGround());
    EXPECT_NEAR(player->y, 200, 2);
}

TEST_F(PeerRoom, TheHarbourIsWalkedToItsEndAndItsGapPutsThePlayerBack) {
    enterFromPeer(32);
    walkAlone();
    holdJoystick(-1);
    EXPECT_LT(player->x, 110);
    EXPECT_TRUE(onGround());
    // Over the trough and up the steps to the floor's end at x 2080.
    player->x = 1900;
    player->y = 262;
    steps(10);
    ASSERT_TRUE(onGround());
    float hp = player->hp;
    holdJoystick(1, 200);
    // Step: off the end, down the gap to the world's bottom row, back on ground.
    for (int n = 0; n < 200 && player->hp == hp; ++n) steps(1);
    EXPECT_LT(player->hp, hp) << "the fall costs a tenth, like deep water";
    steps(60);
    EXPECT_TRUE(onGround());
    EXPECT_GT(player->y, 200);
    EXPECT_LT(player->x, 2080);
}

TEST_F(PeerRoom, TheHollowsBridgeSpansWallToWallAndItsPitPutsThePlayerBack) {
    enterFromPeer(33);
    walkAlone();
    // From the spawn up the steps to the ledge at the left wall.
    holdJoystick(-1);
    EXPECT_LT(player->x, 80);
    EXPECT_TRUE(onGround());
    EXPECT_NEAR(player->y, 460, 2);
    // The bridge, from its left foot over the pit to its right foot.
    player->x = 200;
    player->y = 760;
    steps(30);
    ASSERT_TRUE(onGround());
    float hp = player->hp;
    holdJoystick(1);
    // Over the span, down its right foot and onto the ledge at the right wall.
    EXPECT_GT(player->x, 2420);
    EXPECT_TRUE(onGround());
    EXPECT_NEAR(player->y, 460, 2);
    EXPECT_FLOAT_EQ(player->hp, hp) << "the pit was never reached";
    // Step: from the right wall down the steps and over the edge into the pit.
    touchDown(1, 200, 300);
    steps(1);
    touchMove(1, 100, 300);
    for (int n = 0; n < 600 && player->hp == hp; ++n) steps(1);
    touchUp(1, 100, 300);
    EXPECT_LT(player->hp, hp) << "the fall costs a tenth, like deep water";
    steps(60);
    EXPECT_TRUE(onGround());
    EXPECT_TRUE(player->x < 1140 || player->x > 1380) << player->x;
}

TEST_F(PeerRoom, TheCaveHallIsWalkedWallToWallAndItsGhostsWake) {
    enterFromPeer(34);
    walkAlone();
    expectSpawnerPlace(spawner[1], {2045, 1080, 1040, 0, 4, 90, 1.8500366f});
    holdJoystick(-1);
    EXPECT_LT(player->x, 260);
    EXPECT_TRUE(onGround());
    holdJoystick(1);
    EXPECT_GT(player->x, 2260);
    EXPECT_TRUE(onGround());
    // Step: a drop under the middle ledge lands on the unbroken floor.
    player->x = 1260;
    player->y = 500;
    float hp = player->hp;
    steps(120);
    EXPECT_TRUE(onGround());
    EXPECT_FLOAT_EQ(player->hp, hp);
    EXPECT_NEAR(player->y, 220, 2);
    // Step: up on the ledge the view takes in the hall and the ghosts come, 90 steps apart.
    player->y = 702;
    steps(400);
    EXPECT_GE(ghosts(), 1);
}
