// The castle's ladder top where a flash kick once hung for good: a thin ceiling runs
// through the hero's body there, so its fall is undone at every step. The kick gives up
// and the hero is set down on the floor under it, free to move again.
#include "hero_stage.h"
#include "core/grid.h"

class AirMovesOnAStage : public StageTest {};

TEST_F(AirMovesOnAStage, AFlashKickWedgedBesideTheCastlesLadderTopEnds) {
    enterStage(14);
    const float x = 27466, y = 3217;
    ASSERT_FALSE(getWallChar(int(x), int(y))) << "the body itself stands clear";
    ASSERT_TRUE(getWallChar(int(x), int(y) - 17)) << "a step down puts the ceiling through it";
    player->hp = player->maxHp = 50000;
    player->x = x;
    player->y = y;
    setObjState(player, 1619);
    player->stateFrame = frameCount - 29; // in the kick's fall, as the run found it
    player->vx = 0;
    player->vy = -17;
    int left = 0;
    for (int i = 0; i < 200 && !left; ++i) {
        // The hero's own steps alone, in the castle's grid (the view would pull it elsewhere).
        frameCount += 1;
        player->prevX = player->x;
        player->prevY = player->y;
        doObjState(player, player->state);
        if (player->state != 1619) left = i + 1;
    }
    EXPECT_GT(left, 0) << "still kicking at " << player->x << "," << player->y;
    EXPECT_LT(player->y, y) << "set down below the ceiling";
}
