// The bvulcrux fought on a flat floor: the intro, the fire-attack rhythm, the breath's
// chest box, the kick's timing and the death body.
#include "behaviour_world.h"
#include "behaviours/shared.h"

// Steps one boss through its states on a flat floor and checks the recorded steps for boxes,
// sounds, pictures and state changes. SetUp gives a wide, still view, a distant dummy with enough
// health to outlast long runs, and a think interval of 0, so the fire attacks alone are chosen by
// the brain. Other states are entered directly and are expected to return to the brain, 1021,
// except the death body, which stays.
class Bvulcrux : public BehaviourWorld {
protected:
    Obj* boss = nullptr;
    void SetUp() override {
        BehaviourWorld::SetUp();
        cameraX = 0;
        cameraWidth = 3000;
        cameraMidX = 1500;
        boss = foe("bossbvulcrux", 1021, 400);
        boss->scale = 2;
        boss->idleState = 1021;
        boss->deathState = 1169;
        boss->thinkInterval = 0; // no kicks, dodges or hops: only the fire attacks decide
        dummy->x = 2400;
        dummy->hp = 1e6f;
    }
    // Counts every hurt box the boss owns, its body box included, so 1 means the chest is closed
    // and 2 that it is open. Slot 0 is skipped.
    int chestBoxes() {
        int n = 0;
        for (int i = 1; i < MAX_PRONE_AI; ++i) n += proneAI[i].owner == boss;
        return n;
    }
};

TEST_F(Bvulcrux, IntroIsInvulnerableAndRoarsAt151) {
    enter(boss, 1172);
    run(boss, 390);
    EXPECT_EQ(at(boss, 1).picture, "bossbvulcruxintro0.png");
    EXPECT_TRUE(at(boss, 151).played("bossbvulcruxintro.mp3"));
    EXPECT_EQ(blockSoundFrame, at(boss, 151).frame + 240);
    EXPECT_EQ(firstShown(boss, "bossbvulcruxintro9.png"), 360);
    for (int t : {1, 100, 389}) EXPECT_GT(at(boss, t).invulnUntil, at(boss, t).frame);
    EXPECT_EQ(at(boss, 390).state, 1021);
}

TEST_F(Bvulcrux, FireAttacksComeAtMostEvery180Steps) {
    enter(boss, 1021);
    std::vector<int> chosen;
    // The brain's first step comes on the next frame, and the first fire attack may not come until
    // 120 frames after it.
    int entry = frameCount + 1;
    int maxBoxes = 0;
    for (int i = 0; i < 3000; ++i) {
        const StepRecord& r = stepObj(boss);
        if (r.stateBefore == 1021 && (r.state == 1166 || r.state == 1167 || r.state == 1168))
            chosen.push_back(r.frame);
        maxBoxes = std::max(maxBoxes, chestBoxes());
        // The boss is held between 100 and 2000 so that 3000 steps of walking and attacking cannot
        // carry it off or past the dummy.
        boss->x = std::min(std::max(boss->x, 100.0f), 2000.0f);
    }
    ASSERT_GE(chosen.size(), 10u);
    EXPECT_GT(chosen[0], entry + 120 - 1);
    for (size_t i = 1; i < chosen.size(); ++i) EXPECT_GE(chosen[i] - chosen[i - 1], 180) << i;
    EXPECT_LE(maxBoxes, 2) << "one body box and at most one chest box";
}

TEST_F(Bvulcrux, HighBreathOpensTheChestUntilItEnds) {
    int wu = int(aiWarningRatio * 20);
    enter(boss, 1166);
    run(boss, wu + 60);
    EXPECT_EQ(at(boss, wu + 4).hurtBoxes.size(), 1u);
    EXPECT_EQ(at(boss, wu + 5).hurtBoxes.size(), 2u);
    EXPECT_EQ(at(boss, wu + 5).attacks.size(), 1u) << "the mouth box, this step only";
    EXPECT_EQ(at(boss, wu + 59).hurtBoxes.size(), 2u);
    EXPECT_EQ(at(boss, wu + 60).hurtBoxes.size(), 1u);
    EXPECT_EQ(at(boss, wu + 60).state, 1021);
    int flames = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { flames += o->kind == 1170 && o->isMissile; });
    EXPECT_EQ(flames, 16);

    // The second breath is cut off at a point where the chest is open, so its own closing step is
    // never reached and the brain has to do it.
    enter(boss, 1166);
    run(boss, wu + 10);
    setObjState(boss, OBJSTATE_HURT); // cut short by a hit
    enter(boss, 1021);
    run(boss, 2);
    EXPECT_EQ(chestBoxes(), 1) << "back in its brain the chest closes";
}

TEST_F(Bvulcrux, KickByWarningAndInTheArena) {
    struct Case { bool arena; float ratio; int wu; };
    // The warning ratio scales the wind-up, 35 * 0.4 = 14, while in the arena it is 8. The kick's
    // box opens 5 steps later, at 40, 19 or 13.
    for (const Case& k : {Case{false, 1, 35}, Case{false, 0.4f, 14}, Case{true, 1, 8}}) {
        SCOPED_TRACE(k.wu);
        isBossVBoss = k.arena;
        aiWarningRatio = k.ratio;
        enter(boss, 1171);
        run(boss, k.wu + 20);
        EXPECT_EQ(at(boss, k.wu + 5).attacks.size(), 1u);
        EXPECT_EQ(at(boss, k.wu + 5).attacks[0].offsetX, 120);
        EXPECT_EQ(at(boss, k.wu + 20).state, 1021);
    }
}

TEST_F(Bvulcrux, DeathBodyFacesTheMiddleAndSpillsCoins) {
    boss->facing = -1;
    boss->coins = 500;
    enter(boss, 1169);
    run(boss, 200);
    // The boss lies at x = 400, left of the middle at 1500, so the body turns to the right
    // although it started facing left.
    EXPECT_EQ(boss->facing, 1) << "left of the screen's middle";
    EXPECT_EQ(boss->y, FLOOR_Y);
    EXPECT_EQ(at(boss, 52).picture, "bossbvulcruxdie2.png");
    EXPECT_EQ(at(boss, 59).picture, "bossbvulcruxdie1.png");
    EXPECT_LT(boss->coins, 500);
    EXPECT_EQ(boss->state, 1169);
}
