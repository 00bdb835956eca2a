// Behaviour dispatch and the common frame: unbuilt states, target choice, hazard
// cells, shadow clones.
#include "../play/stage_fixture.h"
#include "behaviours/behaviours.h"

class DispatchTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        player->x = 600;
        player->y = 300;
        steps(3);
    }
};

// x is read after the first step, so only the five later steps must leave it alone, even with vx
// set to 3.
TEST_F(DispatchTest, StateWithoutBehaviourChangesNothing) {
    EXPECT_EQ(findBehaviour(1999), nullptr);
    Obj* o = spawnObj("enemygrunt0.png", 800, 300, 1999, 0, "e");
    o->vx = 3;
    steps(1);
    float x = o->x;
    steps(5);
    EXPECT_EQ(o->x, x);
    EXPECT_EQ(o->state, 1999);
    EXPECT_TRUE(o->sprite);
}

TEST_F(DispatchTest, AlliesPickTheClosestEnemyButNotDuringBetting) {
    Obj* ally = spawnObj("char2walk0.png", 700, 300, 1101, 0, "ally");
    ally->isAlly = true;
    Obj* foe = spawnObj("enemygrunt0.png", 900, 300, 1102, 0, "foe");
    foe->side = true;
    foe->hp = 10;
    steps(2);
    EXPECT_EQ(ally->targetID, "foe");

    isBossVBoss = true;
    stopBetFrame = frameCount + 100;
    // The first half has already set this to foe, so it is cleared; else the old choice would pass
    // for a new one. Two steps stay well inside the 100 frames of betting.
    ally->targetID.clear();
    steps(2);
    EXPECT_EQ(ally->targetID, "") << "betting is open";
}

TEST_F(DispatchTest, HazardHurtsThenGuardsForTwoSeconds) {
    player->hurtState = 212;
    player->deathState = 232;
    player->hp = player->maxHp = 100;
    aiDamageRatio = 1;
    paintMap(560, 280, 80, 80, CELL_HAZARD);
    steps(2);
    EXPECT_EQ(player->hp, 80);
    EXPECT_EQ(player->invulnUntil, player->flashUntil);
    EXPECT_GT(player->invulnUntil, frameCount + 100);
    // The guard reaches more than 100 frames on, so 60 more steps on the same cells fall inside
    // it; a second hit of 20 would leave 60.
    steps(60);
    EXPECT_EQ(player->hp, 80) << "invulnerable while flashing";
}

TEST_F(DispatchTest, ShadowClonesFollowTheTrail) {
    for (int idx = 1; idx <= 2; ++idx) {
        Obj* c = spawnObj("char1walk0.png", 600, 300, KIND_SHADOWCLONE, 0, idx == 1 ? "c1" : "c2");
        c->cloneIndex = idx;
    }
    for (int i = 0; i < 20; ++i) {
        player->x += 10;
        steps(1);
    }
    for (int idx = 1; idx <= 2; ++idx) {
        Obj* c = getObj(idx == 1 ? "c1" : "c2");
        SCOPED_TRACE(idx);
        // Clone 1 lags 8 trail entries and clone 2 lags 12, which is 80 and 120 units at 10 a
        // step; the tolerance of 10.01 below allows one step's difference.
        int lag = 4 * (idx + 1);
        EXPECT_FLOAT_EQ(c->x, trailX[ringIndex(currentTrailID - lag, TRAIL_LEN)]);
        EXPECT_NEAR(c->x, player->x - 10 * float(lag), 10.01f);
        EXPECT_EQ(c->sprite->getOpacity(), 150);
    }
    steps(1200);
    EXPECT_FALSE(getObj("c1")) << "a clone lives 1200 steps";
}
