/*
 * Checks how experience becomes levels: addXP gathers it, compares it with getMAXXP and on a
 * level-up sets LvUpFrame, from which doLvUp plays a timed overlay step by step. The levels, the
 * experience and LvUpFrame are globals shared by these calls, so the tests set them by hand before
 * each case. The stage bonus is checked apart from that, as a plain function of stage and
 * difficulty.
 */
#include "hero_fixture.h"
#include <climits>

namespace {
// Null when no object has the kind, so callers assert the result before they use it.
Obj* firstOfKind(int kind) {
    for (const std::string& id : objectMap.allKeys())
        if (objectMap.objectForKey(id)->kind == kind) return objectMap.objectForKey(id);
    return nullptr;
}
}  // namespace

TEST_F(Hero, ThresholdsForEveryLevel) {
    const int needed[25] = {300,   600,   1200,  2500,  4000,  9000,  12000, 15000,  19000,  23000,  28000,  33000, 38000,
                            44000, 50000, 57000, 64000, 71000, 79000, 87000, 96000, 105000, 114000, 124000, 0};
    for (int level = 1; level <= 24; ++level) {
        charLevel[CHAR_DUBERRY] = level;
        EXPECT_EQ(getMAXXP(), needed[level - 1]) << level;
    }
    // At the top level the threshold is the gathered experience itself without its fraction. It
    // can therefore be 0, and the bar's fill cannot rest on a plain division by it.
    charLevel[CHAR_DUBERRY] = 25;
    charXP[CHAR_DUBERRY] = 7.9f;
    EXPECT_EQ(getMAXXP(), 7);
    charXP[CHAR_DUBERRY] = 0;
    EXPECT_EQ(getMAXXP(), 0);
}

TEST_F(Hero, ExperiencePastTheThresholdIsDropped) {
    // One call gives at most one level, and the rest is lost: 250 + 100 passes 300 and leaves 0,
    // not 50, and 10000 still gives level 2. Reaching the threshold exactly is enough: 8999 + 1 =
    // 9000.
    struct { int level; float xp, gain; int level2; float xp2; } cases[] = {
        {1, 250, 100, 2, 0},
        {1, 0, 10000, 2, 0},
        {1, 0, 299, 1, 299},
        {6, 8999, 1, 7, 0},
        {24, 123999, 5000, 25, 0},
    };
    for (const auto& c : cases) {
        charLevel[CHAR_DUBERRY] = c.level;
        charXP[CHAR_DUBERRY] = c.xp;
        // Cleared for each row, or the row without a level-up would see the frame set by the row
        // before.
        LvUpFrame = 0;
        addXP(c.gain);
        EXPECT_EQ(charLevel[CHAR_DUBERRY], c.level2) << c.level << " +" << c.gain;
        EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], c.xp2) << c.level << " +" << c.gain;
        // The overlay is set to begin 30 steps after the level-up.
        EXPECT_EQ(LvUpFrame, c.level2 > c.level ? frameCount + 30 : 0);
        EXPECT_EQ(txtLv->getString(), "Lv. " + std::to_string(c.level2));
    }
    // The running total counts each gain in full, with the part that the level-up dropped.
    EXPECT_FLOAT_EQ(charXPAccumilated[CHAR_DUBERRY], 100 + 10000 + 299 + 1 + 5000);
}

TEST_F(Hero, LevelUpWaitsForTheBossFightToEnd) {
    showBossBar(0, 40000);
    charXP[CHAR_DUBERRY] = 250;
    // 250 + 900 = 1150 is far past 300, yet it is kept whole while the bar shows, and the
    // experience bar stops at a scale of 1.
    addXP(900);
    EXPECT_EQ(charLevel[CHAR_DUBERRY], 1);
    EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], 1150);
    EXPECT_FLOAT_EQ(imgBarXP[1]->getScaleX(), 1);
    EXPECT_EQ(LvUpFrame, 0);
    imgBossBar[0]->setVisible(false);
    // A gain of 0 is enough to have the threshold looked at again, so the held level-up comes now.
    addXP(0);
    EXPECT_EQ(charLevel[CHAR_DUBERRY], 2);
    EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], 0);
    EXPECT_FLOAT_EQ(imgBarXP[1]->getScaleX(), 0);
    EXPECT_EQ(txtLv->getString(), "Lv. 2");
}

TEST_F(Hero, TopLevelOnlyGathersAndShowsFull) {
    charLevel[CHAR_DUBERRY] = 24;
    charXP[CHAR_DUBERRY] = 124000;
    addXP(0);
    EXPECT_EQ(charLevel[CHAR_DUBERRY], 25);
    EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], 0);
    // Full although the experience is 0: the top level does not take its bar from a ratio.
    EXPECT_FLOAT_EQ(imgBarXP[1]->getScaleX(), 1);
    addXP(500000);
    EXPECT_EQ(charLevel[CHAR_DUBERRY], 25);
    EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], 500000);
    EXPECT_FLOAT_EQ(imgBarXP[1]->getScaleX(), 1);
}

TEST_F(Hero, BossVersusBossGivesNothing) {
    isBossVBoss = true;
    // Written without the space that addXP puts after the dot, so an unchanged text proves that
    // the label was not touched.
    txtLv->setString("Lv.1");
    charXP[CHAR_DUBERRY] = 250;
    addXP(1000);
    EXPECT_FLOAT_EQ(charXP[CHAR_DUBERRY], 250);
    EXPECT_FLOAT_EQ(charXPAccumilated[CHAR_DUBERRY], 0);
    EXPECT_EQ(charLevel[CHAR_DUBERRY], 1);
    EXPECT_EQ(txtLv->getString(), "Lv.1");
    isBossVBoss = false;
}

TEST_F(Hero, LevelUpWithAPlayerSoundsSpawnsAndRefreshes) {
    Obj* p = makePlayer(CHAR_TOBY);
    p->x = 640.7f;
    p->y = 300.9f;
    charXP[CHAR_TOBY] = 299;
    addXP(1);
    EXPECT_EQ(sounds("char3levelup.mp3"), 1);
    Obj* fx = firstOfKind(KIND_LEVELUP);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(int(fx->x), 640);
    // The effect stands 5 below the hero's y, in whole numbers: 300.9 gives 295.
    EXPECT_EQ(int(fx->y), 295);
    EXPECT_FLOAT_EQ(fx->sprite->getScale(), 2);
    EXPECT_EQ(fx->sprite->getZOrder(), 40);
    EXPECT_EQ(p->level, 2);
    EXPECT_EQ(p->attackStat, getMyAttack());
    EXPECT_EQ(myLevel, 2);
}

TEST_F(Hero, StageBonusForStagesAndDifficulties) {
    // The bonuses for difficulties 1, 2 and 3 stand as 1 : 1.8 : 2.5, as in 200, 360, 500. Stages
    // 101 and 105 get the row of stage 15.
    struct { int stage; int bonus[3]; } cases[] = {
        {1, {200, 360, 500}},     {2, {400, 720, 1000}},    {3, {500, 900, 1250}},    {4, {600, 1080, 1500}},
        {5, {800, 1440, 2000}},   {6, {900, 1620, 2250}},   {7, {1100, 1980, 2750}},  {8, {1200, 2160, 3000}},
        {9, {1300, 2340, 3250}},  {10, {1500, 2700, 3750}}, {11, {1600, 2880, 4000}}, {12, {1800, 3240, 4500}},
        {13, {1900, 3420, 4750}}, {14, {2000, 3600, 5000}}, {15, {2200, 3960, 5500}}, {16, {2300, 4140, 5750}},
        {17, {2500, 4500, 6250}}, {18, {2600, 4680, 6500}}, {19, {2700, 4860, 6750}}, {20, {2900, 5220, 7250}},
        {31, {4400, 7920, 11000}}, {32, {4600, 8280, 11500}}, {33, {4700, 8460, 11750}}, {34, {4800, 8640, 12000}},
        {105, {2200, 3960, 5500}}, {101, {2200, 3960, 5500}},
    };
    for (const auto& c : cases)
        for (int d = 1; d <= 3; ++d) {
            difficulty = d;
            EXPECT_EQ(getStageBonus(c.stage), c.bonus[d - 1]) << c.stage << " d" << d;
        }
    // Far outside the stage ids the bonus is still computed without overflow.
    EXPECT_EQ(getStageBonus(INT_MAX), getStageBonus(15));
    EXPECT_LE(getStageBonus(INT_MIN), 0);
}

class LvUpOverlay : public Hero {
protected:
    // Levels the hero up with a player on the stage; the overlay's step a is LvUpFrame + a.
    void levelUpTo(int level, const int prev[4]) {
        // The player comes first, so that the level-up has a hero to refresh. Experience is then
        // set to the exact threshold, and a gain of 0 sets off the level-up.
        makePlayer();
        charLevel[CHAR_DUBERRY] = level - 1;
        for (int s = 0; s < 4; ++s) prevStat[s] = prev[s];
        charXP[CHAR_DUBERRY] = float(getMAXXP());
        addXP(0);
        ASSERT_EQ(charLevel[CHAR_DUBERRY], level);
        // Nearly dead, so that the overlay's refill shows.
        player->hp = 10;
    }
    // Goes on from the present step, so calls in one test must use rising values. LvUpFrame starts
    // 30 steps ahead, and doLvUp is not called until it has passed; the loop also ends when the
    // overlay sets LvUpFrame to 0.
    void runTo(int a) {
        // As the stage loop does: once per step after LvUpFrame.
        while (LvUpFrame > 0 && frameCount - LvUpFrame < a) {
            step();
            if (frameCount > LvUpFrame) doLvUp();
        }
    }
};

TEST_F(LvUpOverlay, TimelineAtItsKeySteps) {
    // The overlay compares these with the present stats; 99 is above them, so no stat icon shows.
    const int prev[4] = {99, 99, 99, 99}; // no stat rose
    levelUpTo(3, prev);
    cameraX = 1000;
    cameraY = 50;
    int start = LvUpFrame;
    runTo(1);
    EXPECT_TRUE(layerLvUp->isVisible());
    EXPECT_FLOAT_EQ(player->hp, float(getMyMaxHP()));
    Obj* title = firstOfKind(KIND_LEVELUPTXT);
    ASSERT_NE(title, nullptr);
    // The title is an object in the world, so it is placed from the camera: 1000 + 550 and 50 +
    // 370.
    EXPECT_EQ(int(title->x), 1550);
    EXPECT_EQ(int(title->y), 420);
    EXPECT_FLOAT_EQ(title->sprite->getScale(), 4);
    EXPECT_EQ(currentSkillID, 1);
    EXPECT_EQ(txtSkillName->getString(), "super fireball");
    EXPECT_EQ(txtLvUp->getString(), "super fireball");
    EXPECT_EQ(imgLvUp2->getTextureName(), "uichar1skill1.png");
    EXPECT_TRUE(txtLvUp->isVisible());
    EXPECT_FALSE(imgLvUp1->isVisible());
    EXPECT_FLOAT_EQ(imgLvUp2->getPositionX(), 550);
    EXPECT_FLOAT_EQ(imgLvUp2->getPositionY(), 580);
    EXPECT_EQ(imgLvUp1->getOpacity(), 30);
    EXPECT_EQ(txtLvUp->getOpacity(), 30);
    EXPECT_FALSE(fxBtnC->isVisible());
    runTo(10);
    EXPECT_EQ(imgLvUp1->getOpacity(), 255);
    runTo(11);
    EXPECT_EQ(imgLvUp2->getOpacity(), 255);
    runTo(31);
    EXPECT_TRUE(fxBtnC->isVisible());
    EXPECT_FALSE(fxBtnAB->isVisible());
    EXPECT_FALSE(fxBtnB->isVisible());
    EXPECT_EQ(fxBtnC->getOpacity(), 30);
    // The button mark shrinks by 0.05 a step, from 2.95 here to 2.5 nine steps later.
    EXPECT_NEAR(fxBtnC->getScale(), 2.95f, 1e-5);
    runTo(40);
    EXPECT_EQ(fxBtnC->getOpacity(), 255);
    EXPECT_NEAR(fxBtnC->getScale(), 2.5f, 1e-5);
    runTo(199);
    EXPECT_EQ(imgLvUp1->getOpacity(), 255);
    // Step 200 is the first of the fade-out, with 10 taken from 255.
    runTo(200);
    EXPECT_EQ(imgLvUp1->getOpacity(), 245);
    EXPECT_EQ(fxBtnC->getOpacity(), 245);
    EXPECT_FALSE(fxBtnPlus->isVisible());
    runTo(222);
    EXPECT_EQ(LvUpFrame, start);
    EXPECT_TRUE(layerLvUp->isVisible());
    runTo(223);
    EXPECT_EQ(LvUpFrame, 0);
    EXPECT_FALSE(layerLvUp->isVisible());
    EXPECT_EQ(frameCount - start, 223);
}

TEST_F(LvUpOverlay, LevelFourHighlightsAPlusBAndKeepsTheHudMarker) {
    const int prev[4] = {99, 99, 99, 99};
    levelUpTo(4, prev);
    runTo(31);
    EXPECT_FALSE(fxBtnC->isVisible());
    EXPECT_TRUE(fxBtnAB->isVisible());
    // The plus sign waits at 5, then gains 10 a step from step 200 while the rest fades: 15 there,
    // and 15 + 23 x 10 = 245 at step 223. It stays visible after the overlay ends.
    EXPECT_EQ(fxBtnPlus->getOpacity(), 5);
    runTo(200);
    EXPECT_TRUE(fxBtnPlus->isVisible());
    EXPECT_EQ(fxBtnPlus->getOpacity(), 15);
    runTo(223);
    EXPECT_EQ(fxBtnPlus->getOpacity(), 245);
    EXPECT_TRUE(fxBtnPlus->isVisible());
}

TEST_F(LvUpOverlay, StatAndSkillIconsByWhatRose) {
    // The rises are in the order attack, defense, speed, luck. When two stats rose, the later one
    // gives the icon, as in the second row. Level 13 sets a skill number but shows no skill.
    struct { int level; int rise[4]; const char* statIcon; bool skillShown; int skill; } cases[] = {
        {7, {0, 0, 1, 0}, "uistaticon3skill.png", true, 5},
        {7, {1, 0, 0, 1}, "uistaticon4skill.png", true, 5},
        {7, {0, 1, 0, 0}, "uistaticon2skill.png", true, 5},
        {13, {1, 0, 0, 0}, "uistaticon1skill.png", false, 10},
        {24, {0, 0, 0, 0}, nullptr, true, 15},
        {2, {0, 0, 0, 0}, nullptr, false, 0},
    };
    for (const auto& c : cases) {
        // Set just to read the stats of the new level; levelUpTo then goes back one level and
        // climbs again.
        charLevel[CHAR_DUBERRY] = c.level;
        const int now[4] = {getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck()};
        int prev[4];
        for (int s = 0; s < 4; ++s) prev[s] = now[s] - c.rise[s];
        // A marker text: with skill 0 the overlay must leave the name as it was.
        txtSkillName->setString("FLURRY");
        levelUpTo(c.level, prev);
        // levelUpTo raised the level from c.level - 1; the stats compared are those of c.level.
        runTo(1);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(currentSkillID, c.skill);
        EXPECT_EQ(imgLvUp2->isVisible(), c.skillShown);
        EXPECT_EQ(txtLvUp->isVisible(), c.skillShown);
        EXPECT_EQ(imgLvUp1->isVisible(), c.statIcon != nullptr);
        if (c.statIcon) {
            EXPECT_EQ(imgLvUp1->getTextureName(), c.statIcon);
        }
        bool both = c.statIcon && c.skillShown;
        // Two icons stand 60 to either side of 550; a single one takes the middle.
        EXPECT_FLOAT_EQ(imgLvUp1->getPositionX(), both ? 490 : 550);
        EXPECT_FLOAT_EQ(imgLvUp2->getPositionX(), both ? 610 : 550);
        if (c.skill == 0) {
            EXPECT_EQ(txtSkillName->getString(), "FLURRY");
        }
        // The overlay was stopped at its first step, and levelUpTo makes a new player each round,
        // so both are cleared here.
        removeObj(player);
        player = nullptr;
        LvUpFrame = 0;
    }
}
