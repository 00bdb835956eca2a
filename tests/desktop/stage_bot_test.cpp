// The stage bot on a harness world: it plays through the host's touches alone, as in a
// stage run, and the test sets the scene it meets.
#include "../behaviours/throne_room.h"
#include "desktop/stage_bot.h"

class StageBot : public ThroneRoom {
protected:
    void TearDown() override {
        stagebot::letGo();
        game.frame();
        ThroneRoom::TearDown();
    }
    // Display frames with the bot's touches before each, the hero kept up, until `done`
    // holds; the frames it took, or 0.
    template <class Done>
    int play(int n, Done done) {
        for (int i = 1; i <= n; ++i) {
            keepHeroUp();
            stagebot::play(frame++);
            game.frame();
            if (done()) return i;
        }
        return 0;
    }
    long frame = 0;
};

// A whole campaign's hero once ended its castle here: a double jump out of a skill it
// used in the air set it on the right corner of the rock at the room's left wall, the
// boss on the floor straight under it, and the bot stood there striking down at it.
TEST_F(StageBot, StepsOffTheRockAtTheThroneRoomWallDownToTheBossUnderIt) {
    Obj* boss = finalBoss(1);
    ASSERT_TRUE(boss && boss->sprite);
    player->x = player->prevX = 36414;
    player->y = player->prevY = 4860;
    setObjState(player, OBJSTATE_STAND);
    stagebot::start(14);
    int down = play(600, [&] {
        boss->x = boss->prevX = 36397; // held under the rock, where the run had it
        boss->y = boss->prevY = FLOOR;
        return player->y < FLOOR + 1 && player->state == OBJSTATE_STAND;
    });
    EXPECT_GT(down, 0) << "still at " << player->x << "," << player->y << " in state " << player->state;
}
