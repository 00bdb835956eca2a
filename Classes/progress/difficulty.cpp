// How the difficulty, the number of co-op players and the stage scale enemies and bosses.
#include "progress/stats.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "screens/inventory_widgets.h"
#include "stages/stage_state.h"

#include <algorithm>

// Holds the enemy and boss multipliers and rebuilds them from the stage, difficulty and player
// count. updateDiff starts from 1 each time, so repeated calls do not compound, but it must run
// again when any of those inputs changes. getThinkInterval uses whatever the last run left.
float aiHPRatio = 1, aiDamageRatio = 1, aiThinkRatio = 1, aiWarningRatio = 1, aiWalkSpeedRatio = 1;
float bossHPRatio = 1, bossDamageRatio = 1;

void updateDiff() {
    aiHPRatio = aiDamageRatio = aiThinkRatio = aiWarningRatio = aiWalkSpeedRatio = 1;
    bossHPRatio = bossDamageRatio = 1;

    // The lone boss arenas always play at the top difficulty.
    int d = currentStageID >= 16 && currentStageID <= 19 ? 3 : difficulty;
    if (!isBossVBoss) {
        float p = getPlayerCount();
        switch (d) {
        case 1:
            // One player gives exactly 1; two give 1.7 times the health.
            aiHPRatio = bossHPRatio = 0.7 * p + 0.3;
            aiDamageRatio = bossDamageRatio = 0.5 * p + 0.5;
            aiThinkRatio = 1.3 - 0.3 * p;
            break;
        case 2:
            aiHPRatio = bossHPRatio = 1.2 * p + 0.8;
            aiDamageRatio = bossDamageRatio = 0.5 * p + 1.5;
            aiThinkRatio = 0.86 - 0.2 * p;
            aiWarningRatio = 0.66f;
            aiWalkSpeedRatio = 1.2f;
            break;
        case 3:
            aiHPRatio = 2.2 * p + 1.8;
            bossHPRatio = 1.9 * p + 1.5;
            aiDamageRatio = bossDamageRatio = p + 2.2;
            aiThinkRatio = 0.5 - 0.1 * p;
            aiWarningRatio = 0.4f;
            aiWalkSpeedRatio = 1.3f;
            break;
        default:
            break;
        }
    }
    // Applied on top of the above, even for isBossVBoss: stage 10 gives enemies 1.2 and bosses
    // 1.3.
    if (currentStageID <= 99) {
        aiHPRatio *= 1 + 0.02 * currentStageID;
        aiDamageRatio *= 1 + 0.02 * currentStageID;
        bossHPRatio *= 1 + 0.03 * currentStageID;
        bossDamageRatio *= 1 + 0.03 * currentStageID;
    }
}

// Never below 2: a ratio of 0.3 turns 10 into 3, but 5 into 1, raised to 2.
int getThinkInterval(int base) { return std::max(2, int(float(base * double(aiThinkRatio)))); }
