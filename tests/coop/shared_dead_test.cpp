// The stage's dead as every game of a room lists them: each game counts a foe dead by what
// it saw or was told, and the lists agree, whichever game the death came about on.
#include "coop/coop_stage.h"
#include "behaviours/bandits.h"

namespace {
// The last "action" this peer sent about the object, split; empty when none.
Tokens lastActionOn(const std::vector<std::string>& sent, const std::string& id) {
    for (auto m = sent.rbegin(); m != sent.rend(); ++m) {
        Tokens t = split(*m, ' ');
        if (t.size() > 10 && t[0] == "action" && t[2] == id) return t;
    }
    return {};
}
} // namespace

// Our hero taps free of Ricky's squeeze: the release defeats him, on this game as on the
// peers its action reaches, so this game lists him among the stage's dead as theirs do.
TEST_F(CoopStage, ARickyOurHeroTapsFreeOfIsAmongTheDeadHereAsOnThePeers) {
    playWithMate();
    int slot = addSpawner("enemyrickywalk0.png", "enemyricky", int(player->x) + 30, 200, KIND_ENEMYRICKY, 0, 1, 0, 1);
    ASSERT_GT(slot, 0);
    Obj* ricky = triggerSpawner(slot, 1, int(player->x) + 30, 200);
    ASSERT_TRUE(ricky);
    for (int i = 0; i < 120 && player->state != OBJSTATE_GRABBED; ++i) steps(1);
    ASSERT_EQ(player->state, OBJSTATE_GRABBED);
    ASSERT_EQ(ricky->state, STATE_RICKY_HOLD);
    steps(70);
    sent().clear();
    press(2, btnA);
    steps(1);
    release(2, btnA);
    steps(1);
    EXPECT_EQ(ricky->state, ricky->deathState);
    EXPECT_TRUE(corpseMap.objectForKey(ricky->id)) << "the squeeze's release felled him here";
    Tokens told = lastActionOn(sent(), ricky->id);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[4], "0.000000") << "the peers are told of a death, with no health left";
    EXPECT_EQ(told[10], std::to_string(ricky->deathState));
}
