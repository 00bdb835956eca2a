/*
 * Checks how updateDiff turns stage, difficulty, player count and the boss-versus-boss flag into
 * the ratios for foes and bosses, and how getThinkInterval applies the think ratio. Inputs and
 * results are globals, so each case sets its inputs, calls updateDiff and then reads the ratios;
 * without that call the last case's values would still stand.
 */
#include "hero_fixture.h"
#include "core/hello_world.h"

namespace {
// Clearing the map first matters when the count drops: going from three players to one would
// otherwise leave keys 1 and 2 behind.
void setPlayers(int n) {
    playerMap.removeAll();
    isMultiPlayer = n > 1;
    for (int i = 0; i < n; ++i) playerMap.setObject(eng::String::create("p"), std::to_string(i));
}
}  // namespace

TEST_F(Hero, DifficultyRatiosByStageDifficultyAndPlayers) {
    // The stage factor is 1 + 0.02 x stage for foes and 1 + 0.03 x stage for bosses, on health and
    // damage but not on think, warning or walk. Stage 10 at difficulty 2 gives 2 x 1.2 = 2.4 and 2
    // x 1.3 = 2.6.
    struct {
        int stage, d, players;
        bool bvb;
        float aiHP, bossHP, aiDmg, bossDmg, think, warning, walk;
    } cases[] = {
        // Without a stage factor (stage 0) the rows read as written.
        {0, 1, 1, false, 1, 1, 1, 1, 1, 1, 1},
        {0, 1, 2, false, 1.7f, 1.7f, 1.5f, 1.5f, 0.7f, 1, 1},
        {0, 1, 3, false, 2.4f, 2.4f, 2, 2, 0.4f, 1, 1},
        {0, 2, 1, false, 2, 2, 2, 2, 0.66f, 0.66f, 1.2f},
        {0, 2, 2, false, 3.2f, 3.2f, 2.5f, 2.5f, 0.46f, 0.66f, 1.2f},
        {0, 2, 3, false, 4.4f, 4.4f, 3, 3, 0.26f, 0.66f, 1.2f},
        {0, 3, 1, false, 4, 3.4f, 3.2f, 3.2f, 0.4f, 0.4f, 1.3f},
        {0, 3, 2, false, 6.2f, 5.3f, 4.2f, 4.2f, 0.3f, 0.4f, 1.3f},
        {0, 3, 3, false, 8.4f, 7.2f, 5.2f, 5.2f, 0.2f, 0.4f, 1.3f},
        {10, 2, 1, false, 2.4f, 2.6f, 2.4f, 2.6f, 0.66f, 0.66f, 1.2f},
        // The lone boss arenas play at the top difficulty.
        {17, 1, 1, false, 5.36f, 5.134f, 3.2f * 1.34f, 3.2f * 1.51f, 0.4f, 0.4f, 1.3f},
        {16, 2, 3, false, 8.4f * 1.32f, 7.2f * 1.48f, 5.2f * 1.32f, 5.2f * 1.48f, 0.2f, 0.4f, 1.3f},
        // Boss-versus-boss ignores difficulty and players but keeps its stage factor.
        {20, 3, 3, true, 1.4f, 1.6f, 1.4f, 1.6f, 1, 1, 1},
        {20, 1, 1, true, 1.4f, 1.6f, 1.4f, 1.6f, 1, 1, 1},
        // Stages past 99 take no factor; an unknown difficulty leaves the rows at 1.
        {101, 2, 1, false, 2, 2, 2, 2, 0.66f, 0.66f, 1.2f},
        {5, 0, 2, false, 1.1f, 1.15f, 1.1f, 1.15f, 1, 1, 1},
        {5, 7, 1, false, 1.1f, 1.15f, 1.1f, 1.15f, 1, 1, 1},
    };
    for (const auto& c : cases) {
        currentStageID = c.stage;
        difficulty = c.d;
        isBossVBoss = c.bvb;
        setPlayers(c.players);
        // Shows that the set-up took hold before the ratios are blamed.
        EXPECT_FLOAT_EQ(getPlayerCount(), float(c.players));
        updateDiff();
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " d " << c.d << " p " << c.players);
        EXPECT_FLOAT_EQ(aiHPRatio, c.aiHP);
        EXPECT_FLOAT_EQ(bossHPRatio, c.bossHP);
        EXPECT_FLOAT_EQ(aiDamageRatio, c.aiDmg);
        EXPECT_FLOAT_EQ(bossDamageRatio, c.bossDmg);
        EXPECT_FLOAT_EQ(aiThinkRatio, c.think);
        EXPECT_FLOAT_EQ(aiWarningRatio, c.warning);
        EXPECT_FLOAT_EQ(aiWalkSpeedRatio, c.walk);
    }
    isMultiPlayer = false;
}

TEST_F(Hero, ThinkIntervalsStayLongEnoughToComeRound) {
    currentStageID = 3;
    struct { int d, players, base, interval; } cases[] = {
        {1, 1, 30, 30}, {2, 1, 30, 19}, {3, 1, 10, 4}, {3, 3, 30, 6}, {3, 3, 5, 2}, {3, 3, 1, 2}, {2, 3, 4, 2},
    };
    for (const auto& c : cases) {
        difficulty = c.d;
        setPlayers(c.players);
        updateDiff();
        EXPECT_EQ(getThinkInterval(c.base), c.interval) << c.d << " " << c.players << " " << c.base;
    }
    // The last row leaves three players set, so the flag has to be put back.
    isMultiPlayer = false;
}
