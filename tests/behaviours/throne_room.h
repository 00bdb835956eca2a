// The castle's throne room in its real grid: the hero on the room's floor under the rock
// at its left wall, and the difficulty's final boss released into its brain there.
#pragma once
#include "boss_stage.h"
#include "behaviours/body_placement.h"
#include "core/combat.h"

class ThroneRoom : public BossStageTest {
protected:
    enum { FLOOR = 4120, ROOM = 9, JACOB_SLOT = 18, NAMELESS_SLOT = 19, STATE_FLOAT = 2021 };
    void SetUp() override {
        BossStageTest::SetUp();
        savedDifficulty = difficulty;
        enterStage(14);
        player->x = player->prevX = 36450; // under the rock at the left wall, as the runs had it
        player->y = player->prevY = FLOOR;
        steps(30);
    }
    void TearDown() override {
        difficulty = savedDifficulty;
        BossStageTest::TearDown();
    }
    // The difficulty's final boss in its brain, its bar up and the room shut round the hero.
    Obj* finalBoss(int d) {
        difficulty = d;
        int slot = d == 1 ? NAMELESS_SLOT : JACOB_SLOT;
        objectMap.forEach([](const std::string&, Obj* o) {
            if (o->spawnerIndex == JACOB_SLOT || o->spawnerIndex == NAMELESS_SLOT) removeObj(o);
        });
        releaseRemovedObjs();
        spawner[slot].count = 1;
        Obj* boss = triggerSpawner(slot, spawner[slot].wave + 1, spawner[slot].x, spawner[slot].y);
        for (int i = 0; i < 900 && boss && boss->sprite && !(boss->state == boss->idleState && isBossBarShown()); ++i) {
            keepHeroUp();
            steps(1);
        }
        EXPECT_TRUE(boss && boss->sprite && boss->state == boss->idleState && isBossBarShown());
        EXPECT_EQ(currentBossBorder, ROOM);
        return boss;
    }
    bool onTheFloor(const Obj* o) const {
        const BossArena& a = bossBorder[ROOM];
        return std::fabs(o->y - FLOOR) < 1 && o->x > float(a.x + 50) && o->x < float(a.x + a.width - 50) &&
               bodyFreeAt(int(o->x), int(o->y));
    }
    int savedDifficulty = 0;
};
