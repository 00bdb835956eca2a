// Air moves in the real grid of the castle, where heroes once hung in the air for good.
#include "hero_stage.h"
#include "core/grid.h"
#include "behaviours/body_placement.h"
#include "behaviours/object_kinds.h"

class AirMovesOnAStage : public StageTest {
protected:
    // The hero at (x, y) in `state`, `t - 1` steps in, falling at vy.
    void heroFalling(float x, float y, int state, int t, float vy) {
        enterStage(14);
        player->hp = player->maxHp = 50000;
        player->x = x;
        player->y = y;
        setObjState(player, state);
        player->stateFrame = frameCount - (t - 1);
        player->vx = 0;
        player->vy = vy;
    }
    // The hero's own steps alone, in the castle's grid (the view would pull it elsewhere):
    // the step it left its state at, or 0.
    int stepsUntilItLeaves(int n) {
        int s = player->state;
        for (int i = 0; i < n; ++i) {
            frameCount += 1;
            player->prevX = player->x;
            player->prevY = player->y;
            doObjState(player, player->state);
            if (player->state != s) return i + 1;
        }
        return 0;
    }
};

// The castle's ladder top where a flash kick once hung for good: a thin ceiling runs
// through the hero's body there, so its fall is undone at every step. The kick gives up
// and the hero is set down on the floor under it, free to move again.
TEST_F(AirMovesOnAStage, AFlashKickWedgedBesideTheCastlesLadderTopEnds) {
    const float x = 27466, y = 3217;
    heroFalling(x, y, 1619, 30, -17); // in the kick's fall, as the run found it
    ASSERT_FALSE(getWallChar(int(x), int(y))) << "the body itself stands clear";
    ASSERT_TRUE(getWallChar(int(x), int(y) - 17)) << "a step down puts the ceiling through it";
    EXPECT_GT(stepsUntilItLeaves(200), 0) << "still kicking at " << player->x << "," << player->y;
    EXPECT_LT(player->y, y) << "set down below the ceiling";
}

// The castle's hall where a double jump once hung for good: a slab thinner than the walk's
// probes lies over the floor, and a hero falling onto it from above has a probe in it at
// every step down. Steering along under it, the hero still comes down to the floor.
TEST_F(AirMovesOnAStage, ADoubleJumpOverTheCastlesThinSlabComesDown) {
    const float x = 23212, y = 2906;
    heroFalling(x, y, OBJSTATE_DOUBLEJUMP, 31, -18);
    ASSERT_FALSE(getWallChar(int(x), int(y))) << "the body itself stands clear";
    ASSERT_TRUE(getWallChar(int(x), int(y) - 18)) << "a step down puts the slab through it";
    targetX = int(x) + 300; // steering along the slab
    EXPECT_GT(stepsUntilItLeaves(200), 0) << "still jumping at " << player->x << "," << player->y;
    EXPECT_NEAR(player->y, getGroundHeight(player->x, y), 1) << "set down on the floor under it";
    EXPECT_TRUE(bodyFreeAt(int(player->x), int(player->y)));
}
