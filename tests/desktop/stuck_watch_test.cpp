// The watchdog of the stage run and the campaign reads the game at each step and names
// the first trap that holds: the hero at no hp outside its death or inside rock, an object
// held in a state that waits for landing, the shown bar's boss out of the hero's reach, a
// stage whose boss came and left no body and no clear.
#include "../behaviours/hero_stage.h"
#include "behaviours/shared.h"
#include "desktop/stuck_watch.h"
#include "engine/node.h"
#include "play/boss_bar.h"
#include "screens/layers.h"

class StuckWatch : public HeroStageTest {
protected:
    void SetUp() override {
        HeroStageTest::SetUp();
        stuckwatch::reset();
    }
    // The watch over n steps of a frozen world; the step at which it spoke, or 0.
    int watch(int n) {
        for (int i = 1; i <= n; ++i) {
            frameCount += 1;
            if (stuckwatch::check()) return i;
        }
        return 0;
    }
};

TEST_F(StuckWatch, AHeroAtNoHpOutsideItsDeathIsNamed) {
    player->hp = 0;
    player->state = OBJSTATE_STAND;
    EXPECT_EQ(watch(200), int(stuckwatch::SPENT_STEPS) + 1);
    const std::string& l = stuckwatch::line();
    EXPECT_EQ(l.rfind("stuck: ", 0), 0u) << l;
    for (const std::string& part : {player->id, std::string("state 201"), std::string("at 600,200"),
                                    std::string("cells under it 0 3 3")})
        EXPECT_NE(l.find(part), std::string::npos) << part << " in " << l;
    // In its death fall, or on the continue screen, it is not.
    stuckwatch::reset();
    player->state = OBJSTATE_DIE;
    EXPECT_EQ(watch(200), 0);
}

TEST_F(StuckWatch, AnObjectHeldInAStateThatWaitsForLandingIsNamed) {
    Obj* o = spawnObj("enemygrunt0.png", 900, 900, 1101, 0, "a7_1");
    o->state = OBJSTATE_JUMP;
    o->stateFrame = frameCount;
    EXPECT_EQ(watch(1300), int(stuckwatch::AIRBORNE_STEPS));
    EXPECT_NE(stuckwatch::line().find("a7_1 kind 1101 in state 1104"), std::string::npos) << stuckwatch::line();
    // A flyer's own state is no such state.
    stuckwatch::reset();
    o->state = 1101;
    EXPECT_EQ(watch(1300), 0);
    removeObj(o);
}

TEST_F(StuckWatch, TheBarsBossOutOfReachIsNamed) {
    Obj* boss = spawnObj("bosseagle0.png", 700, 1400, 1721, 0, "a19_1");
    boss->side = true;
    boss->isBoss = true;
    boss->hp = boss->maxHp = 400;
    imgBossBar[0]->setVisible(true);
    EXPECT_EQ(watch(3100), int(stuckwatch::OUT_OF_REACH_STEPS) + 1);
    EXPECT_NE(stuckwatch::line().find("a19_1 kind 1721"), std::string::npos) << stuckwatch::line();
    // Within reach it is not.
    stuckwatch::reset();
    boss->y = player->y;
    EXPECT_EQ(watch(3100), 0);
    imgBossBar[0]->setVisible(false);
    removeObj(boss);
}

// Put inside a block where not even a crouching body fits, the hero is named; crawling
// under a low ceiling it is not, nor while a foe holds it there (the hold's end places it).
TEST_F(StuckWatch, AHeroInsideRockIsNamed) {
    struct Case { const char* name; int rockY, rockH, state; int spokeAt; };
    const Case cases[] = {{"inside a block", 180, 120, OBJSTATE_STAND, int(stuckwatch::IN_ROCK_STEPS) + 1},
                          {"under a low ceiling", 260, 40, OBJSTATE_STAND, 0},
                          {"held inside a block", 180, 120, OBJSTATE_GRABBED, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stuckwatch::reset();
        paintMap(560, k.rockY, 80, k.rockH, CELL_SOLID);
        player->state = k.state;
        EXPECT_EQ(watch(300), k.spokeAt);
        if (k.spokeAt) {
            EXPECT_NE(stuckwatch::line().find("the hero stands inside rock"), std::string::npos);
        }
        eraseMap(560, 200, 80, 200);
        player->state = OBJSTATE_STAND;
    }
}

// The stage's boss came out and went without a body left behind (a corpse would do) and
// without a clear: the stage can never clear, and that is named.
TEST_F(StuckWatch, AStageWhoseBossLeftNoBodyIsNamed) {
    struct Case { const char* name; bool released, corpse, clear; int spokeAt; };
    const Case cases[] = {{"gone", true, false, false, int(stuckwatch::BOSS_GONE_STEPS) + 1},
                          {"its corpse lies there", true, true, false, 0},
                          {"the stage cleared", true, false, true, 0},
                          {"not released yet", false, false, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stuckwatch::reset();
        Obj* boss = nullptr;
        if (k.released) {
            boss = spawnObj("bossmessengerwalk0.png", 900, 200, 1584, 0, "a5_1");
            boss->side = boss->isBoss = true;
            boss->hp = boss->maxHp = 400;
            EXPECT_EQ(watch(1), 0);
            if (k.corpse) boss->hp = 0;
            else removeObj(boss);
        }
        stageClearFrame = k.clear ? frameCount : 0;
        EXPECT_EQ(watch(700), k.spokeAt);
        if (k.spokeAt) {
            EXPECT_NE(stuckwatch::line().find("boss was released but is gone"), std::string::npos);
        }
        if (k.corpse) removeObj(boss);
        stageClearFrame = 0;
    }
}
