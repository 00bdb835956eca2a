// World map: the area under the hero, the gates, the stage-15 rule, the boat ride.
#include "screen_fixture.h"
#include "core/grid.h"
#include "core/obj.h"

struct WorldMap : Screens {
    // The hero's place is stored before setState, because the screen takes it up on entry. Step 1
    // is awaited so that the area under him has been looked up before a test reads the result.
    void enter(float x, float y) {
        mapPlayerX[heroMapSlot()] = x;
        mapPlayerY[heroMapSlot()] = y;
        setState(SCREEN_WORLDMAP, layerWorldMap);
        untilStep(1);
    }
    float heroX() { return mapPlayerX[heroMapSlot()]; }
    float heroY() { return mapPlayerY[heroMapSlot()]; }
};

TEST_F(WorldMap, AreaUnderTheHeroFillsThePanel) {
    // A thumb of 0 means the thumbnail is hidden, as over the boat's area 101. start is whether
    // the stage may be begun: at stage 1 that needs stage 2 cleared as well.
    struct Case { float x, y; std::vector<int> cleared; int id; const char* title; int thumb; bool start; };
    const Case cases[] = {
        {300, 370, {1}, 1, "Drunken Prawn pub", 1, false},   // stage 1 waits for stage 2
        {300, 370, {1, 2}, 1, "Drunken Prawn pub", 1, true},
        {1000, 360, {1}, 4, "Porkers Pier", 4, true},
        {1000, 360, {1, 3}, 5, "Porkers Pier", 5, true},      // the stage-4 area serves stage 5
        {1140, 350, {5}, 101, "Macdoogles ride", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clears are wiped between cases, since a stage 3 left over from one row could turn the
        // stage-4 area into stage 5 in another.
        memset(isUnlocked, 0, sizeof isUnlocked);
        for (int s : c.cleared) clearStage(s);
        enter(c.x, c.y);
        EXPECT_EQ(currentStageID, c.id);
        EXPECT_TRUE(imgWorldMapDescription->isVisible());
        EXPECT_EQ(txtMapTitle->getString(), c.title);
        EXPECT_EQ(imgWorldMapThumb->isVisible(), c.thumb > 0);
        if (c.thumb > 0) { EXPECT_EQ(imgWorldMapThumb->getTextureName(), "worldmapthumb" + std::to_string(c.thumb) + ".png"); }
        EXPECT_EQ(btnStartWorldMap->isVisible(), c.start);
    }
    // Leaving every area empties the panel and keeps the last id.
    memset(isUnlocked, 0, sizeof isUnlocked);
    enter(320, 420);
    EXPECT_EQ(getMap(320, 420), 0);
    EXPECT_FALSE(imgWorldMapDescription->isVisible());
    EXPECT_EQ(txtMapTitle->getString(), "");
    EXPECT_EQ(currentStageID, 1);
}

TEST_F(WorldMap, GatesWallTheWayUntilTheirStageIsCleared) {
    // A point of each gate's wall that nothing else walls.
    struct Gate { int stage; int x, y; };
    const Gate gates[] = {{2, 800, 470}, {15, 2010, 1110}, {12, 2840, 390}, {13, 3900, 705}};
    enter(300, 370);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.stage);
        EXPECT_TRUE(imgGate[g.stage]->isVisible());
        EXPECT_TRUE(getWall(g.x, g.y));
    }
    EXPECT_EQ(getMap(3700, 700), CELL_SOLID) << "the ending area is walled";
    EXPECT_EQ(getMap(1690, 390), CELL_SOLID) << "so is the boss-versus-boss stage";
    EXPECT_EQ(getMap(1930, 1050), CELL_EMPTY) << "no stage-11 area yet";
    EXPECT_EQ(getMap(1130, 350), CELL_SOLID) << "nor a way onto the western landing";
    // imgTick has gaps: a stage without a marker holds null and is passed over.
    for (int s = 1; s <= 14; ++s)
        if (imgTick[s]) { EXPECT_EQ(imgTick[s]->getTextureName(), "worldmapexclaimation.png") << s; }

    for (const Gate& g : gates) clearStage(g.stage);
    for (int s : {5, 11, 14}) clearStage(s);
    hasBossVBoss = true;
    // With a stage pending here, entry would play its gate animation and keep that gate standing,
    // as the stage-15 test shows; zero lets the gates be gone at once.
    unlockedStageID = 0;
    enter(300, 370);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.stage);
        EXPECT_FALSE(imgGate[g.stage]->isVisible());
        EXPECT_FALSE(getWall(g.x, g.y));
    }
    EXPECT_EQ(getMap(3700, 700), CELL_MAPSTAGE + 106);
    EXPECT_EQ(getMap(1690, 390), CELL_MAPSTAGE + 20);
    EXPECT_EQ(getMap(1690, 410), CELL_EMPTY) << "the locked notice is gone";
    EXPECT_EQ(getMap(1130, 350), CELL_MAPSTAGE + 4) << "the stage-4 area reaches the landing";
    EXPECT_EQ(getMap(2010, 1110), CELL_MAPSTAGE + 103) << "the owl flies";
    EXPECT_EQ(imgTick[2]->getTextureName(), "worldmaptick.png");
}

TEST_F(WorldMap, StageFifteenRuleAndItsGateAnimation) {
    // Clearing stages 7 to 10 is what clears stage 15. Entry notices it, marks it pending and
    // moves the hero from the given (300, 370) to (1980, 1030), near the gate.
    for (int s : {7, 8, 9, 10}) clearStage(s);
    enter(300, 370);
    EXPECT_TRUE(isStageCleared(15));
    EXPECT_EQ(unlockedStageID, 15);
    EXPECT_FLOAT_EQ(heroX(), 1980);
    EXPECT_FLOAT_EQ(heroY(), 1030);
    EXPECT_TRUE(imgGate[15]->isVisible()) << "kept up for its animation";
    EXPECT_TRUE(getWall(2010, 1110)) << "the owl waits for stage 11";
    EXPECT_EQ(getMap(1930, 1050), CELL_MAPSTAGE + 11);
    // The animation is still running at step 141 and done at 142, when the pending stage is reset
    // and the gate hidden.
    untilStep(141);
    EXPECT_EQ(unlockedStageID, 15);
    untilStep(142);
    EXPECT_EQ(unlockedStageID, 0);
    EXPECT_FALSE(imgGate[15]->isVisible());
    EXPECT_FLOAT_EQ(imgMapBoom->getPositionY(), -500);
}

TEST_F(WorldMap, BoatRideTakesOneHundredEighteenStepsEachWay) {
    for (int s : {1, 2, 3, 4, 5}) clearStage(s);
    // A pending stage 5 starts the eastward ride. While it lasts the stage id is 101 and the back
    // button is ignored; at step 119 the hero is set down at (1520, 405).
    unlockedStageID = 5;
    enter(1000, 360);
    Obj* boat = objMapBoat;
    EXPECT_FLOAT_EQ(boat->x, 1200);
    EXPECT_FLOAT_EQ(boat->facing, 1);
    untilStep(2);
    EXPECT_EQ(unlockedStageID, 0);
    EXPECT_EQ(currentStageID, 101);
    EXPECT_FLOAT_EQ(heroX(), 1202);
    tap(btnBackWorldmap);
    EXPECT_EQ(currentState, SCREEN_WORLDMAP) << "no way back during a ride";
    untilStep(118);
    EXPECT_EQ(currentStageID, 101);
    untilStep(119);
    EXPECT_EQ(currentStageID, 5);
    EXPECT_FLOAT_EQ(heroX(), 1520);
    EXPECT_FLOAT_EQ(heroY(), 405);
    EXPECT_FLOAT_EQ(boat->x, 1435);

    // Westward from the east landing: lands at (1105, 355) in the stage-4 area.
    enter(1470, 400);
    untilStep(1);
    EXPECT_EQ(currentStageID, 102);
    EXPECT_FLOAT_EQ(boat->facing, -1);
    untilStep(119);
    EXPECT_EQ(currentStageID, 6);
    EXPECT_FLOAT_EQ(heroX(), 1105);
    EXPECT_FLOAT_EQ(heroY(), 355);
    // One step after landing, the id comes from the area under the hero, and with these stages
    // cleared the stage-4 area stands for stage 5.
    untilStep(120);
    EXPECT_EQ(currentStageID, 5);
}

TEST_F(WorldMap, DragWalksTheHeroAndTheCameraFollows) {
    clearStage(1);
    enter(300, 370);
    game.frames(2);
    EXPECT_FLOAT_EQ(worldMapX, 0) << "clamped to the west map's left edge";
    game.touchDownLayout(3, 200, 400);
    game.frames(2);
    game.touchMoveLayout(3, 240, 400); // 40 points right, times the drag factor
    // The goal moves with the finger while the hero walks after it, so these frames give him time
    // to arrive, and the check allows for the last gap of 4.
    for (int i = 0; i < 80; ++i) game.frame();
    // Whole steps of 4 toward the goal; a last gap of exactly 4 is left standing.
    EXPECT_NEAR(heroX(), 300 + 40 * dragRatioSaved, 4.0);
    EXPECT_NEAR(mapDotX, 300 + 40 * dragRatioSaved, 0.01);
    EXPECT_FLOAT_EQ(heroY(), 370);
    EXPECT_GT(imgMapPlayer->getScaleX(), 0) << "facing right";
    game.touchUpLayout(3, 240, 400);
    game.frames(2);
    // Lifting the finger drops whatever was left of the way: the goal snaps to the hero.
    EXPECT_FLOAT_EQ(mapDotX, heroX());
}

TEST_F(WorldMap, StartLeadsToTheIntroAStageOrTheEnding) {
    struct Case { float x, y; std::vector<int> cleared; int next; };
    const Case cases[] = {
        {300, 370, {1, 2}, SCREEN_CUTSCENE1},
        {660, 470, {1}, SCREEN_GAME},
        {3700, 700, {14}, SCREEN_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Clears pile up over the cases here: the second still has stage 2 from the first. A new
        // row cannot count on an earlier row's stage being uncleared.
        for (int s : c.cleared) clearStage(s);
        enter(c.x, c.y);
        game.frames(2);
        // A tap on a hidden button would show up below as a wrong screen, so the button is
        // asserted first.
        ASSERT_TRUE(btnStartWorldMap->isVisible());
        tap(btnStartWorldMap);
        EXPECT_EQ(currentState, c.next);
    }
}
