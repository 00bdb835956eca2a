// The view holds our hero at its side while a mate stands beyond its other side: the
// walk commands our game sends tell the step the hero really makes, so every peer's copy
// stands where ours is held instead of walking on out of the fight.
#include "coop/coop_stage.h"

namespace {
class HeldHeroCommands : public CoopStage {
protected:
    struct Walk {
        float x;
        int vx;
    };
    // The walk commands we sent about our own hero.
    std::vector<Walk> ownWalks() const {
        std::vector<Walk> w;
        for (const std::string& m : sent()) {
            Tokens t = split(m, ' ');
            if (t.size() == 12 && t[0] == "action" && t[2] == myPlayerID && t[10] == "401")
                w.push_back({std::strtof(t[6].c_str(), nullptr), atoi(t[11].c_str())});
        }
        return w;
    }
};
} // namespace

TEST_F(HeldHeroCommands, AHeroHeldAtTheViewsSideTellsItsPeersItStands) {
    playWithMate();
    Obj* mate = getObj("2");
    ASSERT_TRUE(mate);
    // Step 1: the mate stands well beyond the view's right side from us; we hold the
    // joystick to the left.
    mate->x = player->x + 1500;
    mate->y = player->y;
    player->x += 600;
    mate->x += 600;
    touchDown(1, 320, 300);
    steps(2);
    touchMove(1, 180, 300);
    steps(200);
    // Step 2: the view holds us at its left side.
    ASSERT_NEAR(player->x, heldInView(player->x - 100), 0.5f);
    ASSERT_EQ(player->state, OBJSTATE_STAND);
    sent().clear();
    steps(400);
    // Step 3: every walk command of the held hero says it stands, where it stands.
    std::vector<Walk> walks = ownWalks();
    ASSERT_GE(walks.size(), 3u);
    for (const Walk& w : walks) {
        EXPECT_EQ(w.vx, 0);
        EXPECT_NEAR(w.x, player->x, 0.5f);
    }
    touchUp(1, 180, 300);
}
