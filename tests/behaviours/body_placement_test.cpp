// Every place where the game sets a body down by itself, each under a low ceiling, in a
// wall and over a gap: the body ends free of rock, on a floor it stands on, near the
// point it was let go at.
#include "hero_skill_world.h"
#include "../play/stage_fixture.h"
#include "behaviours/air_moves.h"
#include "behaviours/bandits.h"
#include "behaviours/body_placement.h"
#include "behaviours/object_kinds.h"
#include "behaviours/shared.h"
#include "coop/message_receiver.h"
#include "core/spawners.h"
#include "progress/stats.h"
#include <cmath>
#include <functional>

class BodyPlacement : public HeroSkillWorld {
protected:
    struct Ground {
        const char* what;
        std::function<void()> paint;
        float x, y; // where the body is let go
    };
    static std::vector<Ground> grounds() {
        return {
            // Rock from 130 over the floor up: a floor looked for from 200 over the body
            // would be found inside it.
            {"under a low ceiling", [] { paintMap(300, FLOOR_Y + 130, 400, 400, CELL_SOLID); }, 500, FLOOR_Y + 50},
            {"in a wall", [] { paintMap(560, FLOOR_Y, 200, 800, CELL_SOLID); }, 600, FLOOR_Y + 100},
            {"over a gap", [] { eraseMap(400, 0, 400, FLOOR_Y); }, 600, FLOOR_Y + 100},
        };
    }
    struct Placement {
        const char* what;
        int steps; // the most the placement may take
        std::function<Obj*(BodyPlacement&, float, float)> run;
    };
    static std::vector<Placement> placements() {
        return {
            {"release from a grab", 1,
             [](BodyPlacement& w, float x, float y) {
                 Obj* holder = w.foe("enemygrunt", 1101, x + 60);
                 Obj* v = w.heroAt(4, 1);
                 v->grabberID = holder->id;
                 return w.after(v, OBJSTATE_GRABBED, 2, x, y);
             }},
            {"release with the holder gone", 1,
             [](BodyPlacement& w, float x, float y) {
                 Obj* v = w.foe();
                 v->grabberID = "gone";
                 return w.after(v, OBJSTATE_GRABBED, 2, x, y);
             }},
            {"victim squeezed to death", 0,
             [](BodyPlacement& w, float x, float y) {
                 Obj* v = w.heroAt(4, 1);
                 v->hp = 1;
                 setObjState(v, OBJSTATE_GRABBED);
                 Obj* ricky = w.foe("enemyricky", KIND_ENEMYRICKY, x - 80);
                 ricky->y = y - 15; // the hold has its victim at (x, y)
                 ricky->targetID = v->id;
                 w.enter(ricky, STATE_RICKY_HOLD);
                 w.stepObj(ricky);
                 return v;
             }},
            {"throw out of a hold", 400,
             [](BodyPlacement& w, float x, float y) { return w.after(w.foe(), OBJSTATE_THROWN, 1, x, y); }},
            {"move given up in the air", 1,
             [](BodyPlacement& w, float x, float y) {
                 return w.after(w.heroAt(4, 1), OBJSTATE_PLAYERFALL, AIR_MOVE_MOST_STEPS, x, y);
             }},
            {"continue", 0,
             [](BodyPlacement& w, float x, float y) {
                 Obj* o = w.heroAt(4, 1);
                 w.putAt(o, x, y);
                 o->hp = 0;
                 revivePlayer();
                 return o;
             }},
            {"revive on a partner", 1,
             [](BodyPlacement& w, float x, float y) {
                 Obj* mate = w.foe("char2", 2, x);
                 mate->isPlayer = true;
                 w.putAt(mate, x, y);
                 Obj* o = w.heroAt(4, 1);
                 o->aiTimer = 660;
                 gameOverFrame = 0;
                 targetY = int(y) + dotHeight; // the ghost holds still
                 return w.after(o, OBJSTATE_DEAD, 662, x, y);
             }},
            {"pull to the partners", 0,
             [](BodyPlacement& w, float x, float y) {
                 Obj* o = w.heroAt(4, 1);
                 w.putAt(o, 100, FLOOR_Y);
                 // A partner's boss just set up in arena 2, around the point it pulls to.
                 BossArena was = bossBorder[2];
                 bossBorder[2] = {int(x) - 300, int(y) - 400, 600, 800, 0, 0};
                 Obj* boss = w.foe("enemygrunt", 1101, x);
                 boss->isBoss = true;
                 boss->spawnFrame = frameCount;
                 currentBossBorder = -1;
                 receiveShowBoss({"showBoss", "2", "0", "0", std::to_string(int(x)), std::to_string(int(y))}, "");
                 EXPECT_EQ(currentBossBorder, 2) << "the pull was taken";
                 currentBossBorder = -1;
                 removeObj(boss);
                 bossBorder[2] = was;
                 return o;
             }},
        };
    }
    void putAt(Obj* o, float x, float y) {
        o->x = o->prevX = x;
        o->y = o->prevY = y;
        o->vx = 0;
        o->vy = -4;
    }
    // The object let go at (x, y) in `state` at step t, stepped until it leaves the state.
    Obj* after(Obj* o, int state, int t, float x, float y) {
        putAt(o, x, y);
        o->hurtFrames = 1;
        enterAt(o, state, t);
        targetX = int(x);
        runUntilLeaves(o, 400);
        return o;
    }
    void SetUp() override {
        HeroSkillWorld::SetUp();
        standardView();
        dummy->y = 5000; // no target within reach
    }
};

TEST_F(BodyPlacement, EveryPlacementEndsOnAFloorFreeOfRock) {
    for (const Placement& p : placements())
        for (const Ground& g : grounds()) {
            SCOPED_TRACE(std::string(p.what) + " " + g.what);
            g.paint();
            Obj* o = p.run(*this, g.x, g.y);
            ASSERT_TRUE(o->sprite);
            EXPECT_TRUE(bodyFreeAt(int(o->x), int(o->y))) << "in rock at " << o->x << "," << o->y;
            EXPECT_TRUE(getPlatformFeet(int(o->x), int(o->y))) << "no floor under " << o->x << "," << o->y;
            EXPECT_NEAR(o->y, FLOOR_Y, 1) << "on the floor at " << o->x;
            if (p.steps <= 1) {
                EXPECT_LT(std::fabs(o->x - g.x), 260) << "the floor nearest to it";
            }
            for (const std::string& id : objectMap.allKeys())
                if (id != dummy->id) removeObj(objectMap.objectForKey(id));
            eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
            paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_SOLID);
            player = nullptr;
        }
}

// A fight's arena sets bodies down too: a fighter of it left outside when it shuts is
// taken in over its side, a pickup is taken in onto its floor, and the hero the view
// holds is kept off its side's wall. The
// spot over the side lies under a low ceiling, in a wall or over a gap.
class BodyPlacementInAnArena : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        savedArena = bossBorder[0];
        savedSlot = spawner[3];
        bossBorder[0] = BossArena{4000, 0, 1500, 1000, 0, 0};
        spawner[3].x = 4700;
        player->y = 200;
        walkTo(3800);
    }
    void TearDown() override {
        imgBossBar[0]->setVisible(false);
        bossBorder[0] = savedArena;
        spawner[3] = savedSlot;
        StageTest::TearDown();
    }
    Obj* fighter(float x, float y) {
        Obj* o = spawnObj("char1walk0.png", int(x), int(y), 7777, 0, "a3_1"); // stands still
        o->isMiniboss = o->side = true;
        o->hp = o->maxHp = 100;
        o->spawnerIndex = 3;
        return o;
    }
    static void expectSetDown(const Obj* o, bool onFloor) {
        EXPECT_FALSE(isOutsideArena(int(o->x))) << o->x;
        EXPECT_TRUE(bodyFreeAt(int(o->x), int(o->y))) << "in rock at " << o->x << "," << o->y;
        if (onFloor) {
            EXPECT_NEAR(o->y, 200, 1) << "on the floor at " << o->x;
            EXPECT_LT(std::fabs(o->x - 4090), 260) << "the floor nearest to it";
        }
    }
    BossArena savedArena;
    Spawner savedSlot;
};

TEST_F(BodyPlacementInAnArena, TakenInOrHeldInViewABodyEndsOffItsSidesRock) {
    struct Ground {
        const char* what;
        int y, h; // the rock painted over the spot beside the side; h 0: the floor there taken away
    } grounds[] = {{"under a low ceiling", 330, 400}, {"in a wall", 200, 800}, {"over a gap", 0, 0}};
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.what);
        if (g.h) paintMap(4040, g.y, 200, g.h, CELL_SOLID);
        else eraseMap(4040, 0, 200, 200);
        Obj* o = fighter(3950, 250);
        imgBossBar[0]->setVisible(true);
        player->x = 4700;
        steps(1);
        ASSERT_EQ(currentBossBorder, 0);
        {
            SCOPED_TRACE("a fighter taken in as the arena shuts");
            expectSetDown(o, true);
        }
        {
            SCOPED_TRACE("a coin dropped beside the side");
            Obj* coin = spawnObj("loot_coinbronze_0.png", 3950, 250, KIND_LOOT_COIN, 0, getNextID());
            coin->coins = 10;
            steps(300);
            ASSERT_TRUE(coin->sprite);
            EXPECT_FALSE(isOutsideArena(int(coin->x))) << coin->x;
            EXPECT_FALSE(getWall(int(coin->x), int(coin->y))) << "in rock at " << coin->x << "," << coin->y;
            EXPECT_NEAR(coin->y, 200, 1) << "on the floor at " << coin->x;
            removeObj(coin);
        }
        if (g.h) {
            // Over a gap the held hero is in the air: it falls as it would anyway.
            SCOPED_TRACE("the hero held in the view");
            player->x = 3990;
            player->y = 250;
            steps(1);
            expectSetDown(player, false);
        }
        removeObj(o);
        imgBossBar[0]->setVisible(false);
        lockScreenFrame = 0;
        player->x = 3800;
        player->y = 200;
        steps(2);
        eraseMap(4040, 0, 200, 1000);
        paintMap(4040, 0, 200, 200, CELL_SOLID);
    }
}

// Held at the view's side while the bar shows, a hero crawling under a low slab there fits
// under it as it is: it is held at the side, still under the slab, not lifted onto it.
TEST_F(BodyPlacementInAnArena, AHeroCrouchingUnderALowSlabAtTheViewsSideStaysUnderIt) {
    paintMap(3900, 260, 600, 60, CELL_SOLID); // 60 over the floor: room to crawl, not to stand
    imgBossBar[0]->setVisible(true);
    player->x = 4700;
    steps(1);
    ASSERT_EQ(currentBossBorder, 0);
    player->x = player->prevX = 4040;
    player->y = player->prevY = 200;
    setObjState(player, OBJSTATE_CROUCH);
    for (int i = 0; i < 60; ++i) {
        imgBossBar[0]->setVisible(true); // no boss here keeps it up by itself
        steps(1);
    }
    float side = targetCameraX + 50;
    ASSERT_GT(side, 4040) << "the view's side passes through the hero";
    EXPECT_EQ(player->state, OBJSTATE_CROUCH);
    EXPECT_NEAR(player->x, side, 1) << "held at the side, at " << player->x << "," << player->y;
    EXPECT_EQ(player->y, 200) << "under the slab, not on it";
    EXPECT_FALSE(getWallCrouch(int(player->x), int(player->y)));
}
