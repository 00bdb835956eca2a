// Stage tiles: checkpoints, exits, culling, rafts and animation.
#include "play/stage_fixture.h"

class TileTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        steps(3);
    }
    // Returns the tile's slot in tile[]. The sprite starts as checkpoint0.png whatever the kind,
    // so a different texture name later shows that the tile's own step changed it.
    int tileAt(int kind, float x, float y, float scaleX = 1) {
        return addAITile(layerMain, "checkpoint0.png", "char1walk", x, y, eng::Vec2(0.5f, 0.5f), 0, scaleX, 1, kind);
    }
};

TEST_F(TileTest, CheckpointFiresOnceAndHeals) {
    int slot = tileAt(TILEKIND_CHECKPOINT, 640.7f, 300.2f);
    player->x = 600;
    player->y = 300;
    player->hp = 10;
    player->maxHp = 100;
    steps(1);
    // The checkpoint keeps whole numbers: 640.7 and 300.2 lose their fractions.
    EXPECT_EQ(checkPointX, 640);
    EXPECT_EQ(checkPointY, 300);
    EXPECT_EQ(player->hp, 60);
    EXPECT_EQ(tile[slot].sprite->getTextureName(), "checkpoint1.png");
    steps(30);
    EXPECT_EQ(player->hp, 60) << "the current checkpoint gives no second heal";
}

TEST_F(TileTest, ExitOpensTheMapOnlyWithinFifty) {
    player->y = 300;
    // At 90 the exit is out of reach; the move of 60 below leaves 30, which is inside the limit.
    tileAt(TILEKIND_EXIT, player->x + 90, 300);
    steps(5);
    EXPECT_EQ(currentState, SCREEN_GAME);
    player->x += 60;
    steps(2);
    EXPECT_EQ(currentState, SCREEN_WORLDMAP);
}

TEST_F(TileTest, WideTilesAreNeverCulled) {
    int far = tileAt(TILEKIND_PLAIN, 15000, 300);
    // Both tiles stand at the same far point, so their width alone decides which one is hidden.
    int wide = tileAt(TILEKIND_PLAIN, 15000, 300, 40); // wider than 1100
    steps(1);
    EXPECT_FALSE(tile[far].sprite->isVisible());
    EXPECT_TRUE(tile[wide].sprite->isVisible());
}

TEST_F(TileTest, RaftReachedEarlyLeavesWithoutCrew) {
    int slot = tileAt(TILEKIND_RAFT, 400, 300, -1);
    steps(1);
    EXPECT_EQ(tile[slot].kind, 0);
    EXPECT_FALSE(getObj("mac0_0"));
}

TEST_F(TileTest, AnimatedTilesCycleAndSurviveAZeroDelay) {
    int slot = tileAt(TILEKIND_ANIMATED, 600, 300);
    tile[slot].param = 4;
    // A delay of 0 must not be used as a divisor when the frame is picked.
    tile[slot].delay = 0;
    steps(1);
    // rfind from position 0 can match at the very start and nowhere else, so this is a prefix
    // check.
    EXPECT_EQ(tile[slot].sprite->getTextureName().rfind("char1walk", 0), 0u);
}
