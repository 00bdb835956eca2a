// The camera: follow, zoom regions, boss arenas, border clamps and auto-scroll.
#include "behaviours/boss_stage.h"

class CameraTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        borderLeft = 0;
        borderRight = 20000;
        borderBottom = 0;
        borderTop = 3000;
    }
};

TEST_F(CameraTest, FollowsThePlayer) {
    player->y = 300;
    walkTo(5000);
    steps(60);
    EXPECT_EQ(camX, 5000);
    EXPECT_NEAR(targetCameraX, 5000 - cameraWidth * 0.5f, 0.01);
    EXPECT_NEAR(cameraX, targetCameraX, 1);
    EXPECT_NEAR(player->x, 5000, 0.01) << "inside the view, so not clamped";
}

TEST_F(CameraTest, ZoomRegionScalesAroundTheCentre) {
    player->y = 300;
    walkTo(3000);
    steps(60);
    zoom[0] = ZoomRegion{2000, 0, 2000, 2000, 1.5f};
    float centreX = cameraX + cameraMidX;
    steps(1);
    EXPECT_NEAR(layerMain->getScaleX(), 1.02f, 1e-4) << "0.02 per step";
    EXPECT_NEAR(cameraX + cameraMidX, centreX, 15) << "the centre stays while the view eases";
    steps(40);
    EXPECT_NEAR(layerMain->getScaleX(), 1.5f, 0.021);
    EXPECT_NEAR(cameraWidth, 1100 / layerMain->getScaleX(), 1e-3);
    EXPECT_FLOAT_EQ(layerBG->getScaleX(), layerMain->getScaleX());
    zoom[1] = ZoomRegion{2500, 0, 1000, 2000, 0.0f};
    steps(3);
    EXPECT_TRUE(std::isfinite(cameraWidth)) << "a zero factor is no zoom";
}

TEST_F(CameraTest, BossArenaHoldsTheViewWhileItsBarShows) {
    bossBorder[0] = BossArena{4000, 0, 1500, 1000, 0, 0};
    player->y = 300;
    walkTo(3900);
    Obj* boss = spawnObj("char1walk0.png", 4700, 300, 1421, 0, "a1_1"); // the bar shows for a living boss
    boss->isBoss = boss->side = true;
    boss->hp = boss->maxHp = 100;
    imgBossBar[0]->setVisible(true);
    player->x = 4700;
    steps(2);
    EXPECT_EQ(currentBossBorder, 0);
    EXPECT_GE(targetCameraX, 4000);
    EXPECT_LE(targetCameraX, 4000 + 1500 - cameraWidth + 0.01f);
    EXPECT_NEAR(cameraX, targetCameraX, 80) << "margin 0 snaps the view";
    player->x = 9000;
    steps(80);
    EXPECT_EQ(currentBossBorder, 0) << "the bar still shows";
    EXPECT_LE(player->x, targetCameraX + cameraWidth - 50 + 0.01f);
    removeObj(boss);
    imgBossBar[0]->setVisible(false);
    lockScreenFrame = 0;
    player->y = 2000; // out of the arena
    steps(2);
    EXPECT_EQ(currentBossBorder, -1);
}

// The arena shuts with its miniboss outside its side: the grid makes all of that wall, so
// it is taken in over the side onto the floor. A boss of another arena stays where it is,
// and so does one that leaves the span after the arena has shut.
TEST_F(CameraTest, ArenaTakesInItsFighterLeftOutsideWhenItShuts) {
    bossBorder[0] = BossArena{4000, 0, 1500, 1000, 0, 0};
    Spawner ownSlot = spawner[3], otherSlot = spawner[4];
    spawner[3].x = 4700;
    spawner[4].x = 9000;
    player->y = 200;
    walkTo(3800);
    auto fighter = [](const char* id, float x, int slot) {
        Obj* o = spawnObj("char1walk0.png", int(x), 200, 1421, 0, id);
        o->isMiniboss = o->side = true;
        o->hp = o->maxHp = 100;
        o->spawnerIndex = slot;
        return o;
    };
    Obj* own = fighter("a3_1", 3950, 3);
    Obj* other = fighter("a4_1", 3960, 4);
    imgBossBar[0]->setVisible(true);
    player->x = 4700;
    steps(1);
    ASSERT_EQ(currentBossBorder, 0);
    EXPECT_FLOAT_EQ(own->x, 4090) << "over the side, a body's width inside";
    EXPECT_TRUE(getPlatformFeet(int(own->x), int(own->y))) << "on ground";
    EXPECT_FALSE(isOutsideArena(int(own->x)));
    EXPECT_LT(other->x, 4000) << "another arena's fighter";
    own->x = 4020;
    steps(1);
    EXPECT_LT(own->x, 4050) << "taken in only as the arena shuts";
    removeObj(own);
    removeObj(other);
    imgBossBar[0]->setVisible(false);
    spawner[3] = ownSlot;
    spawner[4] = otherSlot;
}

// A boss of the arena knocked down below its box, back in its brain there: after a while
// out of the box it is taken back in onto the arena's floor. While it flies above the
// floor inside the box, or stays in another move, it is left where it is.
TEST_F(CameraTest, ArenaBringsBackItsBossStrandedBelowItsBox) {
    bossBorder[0] = BossArena{4000, 600, 1500, 1000, 0, 0};
    paintMap(4000, 600, 1500, 40, CELL_PLATFORM); // the arena's floor, over the drop
    Spawner ownSlot = spawner[3];
    spawner[3].x = 4700;
    spawner[3].y = 700;
    player->y = 200;
    walkTo(4700);
    player->y = 640;
    Obj* boss = spawnObj("bosseagle0.png", 4300, 200, 1721, 0, "a3_1");
    boss->isBoss = boss->side = true;
    boss->hp = boss->maxHp = 100;
    boss->spawnerIndex = 3;
    boss->idleState = 99999; // a brain that stands still
    setObjState(boss, 99999);
    imgBossBar[0]->setVisible(true);
    steps(60);
    EXPECT_FLOAT_EQ(boss->y, 200) << "not at once";
    steps(80);
    EXPECT_GT(boss->y, 600) << "back in the box";
    EXPECT_TRUE(getPlatformFeet(int(boss->x), int(boss->y))) << "on its floor";
    // In the air inside the box it stays there.
    boss->y = 1200;
    steps(200);
    EXPECT_FLOAT_EQ(boss->y, 1200);
    removeObj(boss);
    imgBossBar[0]->setVisible(false);
    eraseMap(4000, 600, 1500, 40);
    spawner[3] = ownSlot;
}

// Zoomed out, the view is wider than the arena, so the view's clamp alone would leave the
// hero in the arena's side, which is wall all the way down: it is held on the open floor.
TEST_F(CameraTest, AViewWiderThanTheArenaKeepsTheHeroOutOfItsSides) {
    bossBorder[0] = BossArena{4000, 0, 1430, 1000, 0, 0};
    zoom[0] = ZoomRegion{2000, 0, 6000, 3000, 0.75f};
    player->y = 200;
    walkTo(4700);
    Obj* boss = spawnObj("char1walk0.png", 5200, 200, 7777, 0, "a1_1"); // stands still, holds the bar
    boss->isBoss = boss->side = true;
    boss->hp = boss->maxHp = 100;
    imgBossBar[0]->setVisible(true);
    steps(60);
    ASSERT_EQ(currentBossBorder, 0);
    ASSERT_GT(cameraWidth, 1430.0f);
    for (float pushed : {3990.0f, 4030.0f, 5420.0f}) {
        SCOPED_TRACE(pushed);
        player->x = pushed;
        steps(1);
        EXPECT_FALSE(isOutsideArena(int(player->x))) << player->x;
        EXPECT_FALSE(getWallChar(int(player->x), int(player->y)));
    }
    removeObj(boss);
    imgBossBar[0]->setVisible(false);
}

TEST_F(CameraTest, NarrowStageEndsOnItsUpperBound) {
    borderLeft = 100;
    borderRight = 900; // narrower than the view
    player->x = 500;
    steps(5);
    EXPECT_FLOAT_EQ(targetCameraX, 900 - cameraWidth);
    EXPECT_TRUE(std::isfinite(cameraX));
}

TEST_F(CameraTest, StageTenScrollsByItselfPastItsStart) {
    currentStageID = 10;
    walkTo(2300);
    steps(60);
    ASSERT_GT(cameraX, 1500);
    EXPECT_TRUE(isAutoScroll);
    float before = targetCameraX;
    steps(10);
    EXPECT_NEAR(targetCameraX - before, 18, 0.01) << "1.8 a step past 1500";
}

TEST_F(CameraTest, ShakeAlternatesAndDecays) {
    screenShakeY = 10;
    steps(1);
    EXPECT_NEAR(screenShakeY, -9.5f, 1e-4);
    steps(120);
    EXPECT_EQ(screenShakeY, 0);
}

TEST_F(CameraTest, SetCameraPosDropsOutOfWorldValues) {
    setCameraPos(1200, 300);
    EXPECT_EQ(cameraX, 1200);
    EXPECT_EQ(targetCameraY, 300);
    setCameraPos(2000000000, 0);
    EXPECT_EQ(cameraX, 1200);
}

// The Colliseum's ring 2: Don Portabello is given right of its wall, in corridor 3's room,
// and wakes in the ring once EG 209K is down. The ring is where he fights: he is left there
// in his brain past the stray rule's 120 steps, and knocked past its wall he is brought back
// into it, not to corridor 3.
class RingTwoTest : public BossStageTest {
protected:
    Obj* fighter(int slot) {
        Obj* found = nullptr;
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (o->spawnerIndex == slot && o->hp > 0 && o->sprite && o->side) found = o;
        });
        return found;
    }
};

TEST_F(RingTwoTest, DonPortabelloFightsInRingTwoAndIsKeptThere) {
    enum { EG209_SLOT = 4, DON_SLOT = 5, RING2 = 3 };
    enterStage(13);
    placeHero(7600, 1400);
    steps(40);
    ASSERT_TRUE(fighter(EG209_SLOT));
    fellAllBut(nullptr);
    placeHero(7960, 1400); // the ring's right end: the view wakes his spawner
    Obj* don = nullptr;
    for (int i = 0; i < 30 && !(don = fighter(DON_SLOT)); ++i) steps(1);
    ASSERT_TRUE(don);
    for (int i = 0; i < 10 && don->state != don->idleState; ++i) steps(1);
    ASSERT_TRUE(isBossBarShown());
    ASSERT_EQ(currentBossBorder, RING2);
    const BossArena& ring = bossBorder[RING2];
    auto inRing = [&] { return don->x >= float(ring.x + 50) && int(don->x) <= ring.x + ring.width - 50; };
    for (int i = 0; i < 300; ++i) {
        keepHeroUp();
        steps(1);
        ASSERT_TRUE(inRing()) << "step " << i << " at " << don->x;
    }
    EXPECT_FALSE(eng::logContains("arena fighter " + don->id)) << "never moved: the ring is his";

    // Knocked past the ring's wall, standing in his brain there: back into the ring.
    don->x = don->prevX = 8100;
    setObjState(don, don->idleState);
    bool back = false;
    for (int i = 0; i < 600 && !back; ++i) {
        keepHeroUp();
        steps(1);
        back = inRing();
    }
    EXPECT_TRUE(back) << "left at " << don->x;
    EXPECT_FALSE(getWallChar(int(don->x), int(don->y)));
}
