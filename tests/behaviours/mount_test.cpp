// A grunt riding the dog: one leap at the first sight of its target, across the view
// and back once; the dog follows and then tumbles away.
#include "behaviour_world.h"

class Mount : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        cameraX = 0;
        cameraY = 0;
        cameraWidth = 1100;
    }
};

TEST_F(Mount, RiderLeapsOnceCrossesAndReturnsOnce) {
    Obj* rider = foe("enemytook", 1001, 200);
    rider->scale = 2;
    Obj* dog = spawnMount(rider, 1);
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->id, rider->id + "dog");
    dummy->x = 600;
    enter(rider, OBJSTATE_RIDE);
    int leaps = 0, turns = 0;
    float facing = rider->facing;
    // Bounded at 1000 steps so a rider that never leaves fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 1000 && rider->sprite; ++i) {
        const StepRecord& r = stepObj(rider);
        // The leap sets vy to 20 and the same step takes off 0.9, so 19.1 marks the step of a
        // leap; one step later the fall has already changed it.
        leaps += r.vy == 20 - 0.9f;
        turns += rider->sprite && rider->facing != facing;
        facing = rider->facing;
        // The dog steps after the rider, so it copies the rider's new x and the two match exactly.
        // The sprite is tested again because the rider may have gone in its own step.
        if (rider->sprite) stepObj(dog);
        if (rider->sprite) { EXPECT_EQ(dog->x, rider->x); }
    }
    EXPECT_FALSE(rider->sprite) << "gone on its second exit";
    EXPECT_EQ(leaps, 1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(at(rider, 1).picture, "enemytookmount.png");
    EXPECT_EQ(at(rider, 1).attacks.size(), 1u);

    // The dog needs one more step to notice that its rider is gone.
    stepObj(dog);
    EXPECT_TRUE(dog->targetID.empty());
    run(dog, 200);
    EXPECT_FALSE(dog->sprite) << "it tumbled off the bottom of the view";
}

TEST_F(Mount, RiderWithoutTargetNeverLeaps) {
    Obj* rider = foe("enemytook", 1001, 200);
    rider->targetID.clear();
    enter(rider, OBJSTATE_RIDE);
    run(rider, 300);
    EXPECT_EQ(rider->aiStep, 0);
    EXPECT_TRUE(rider->sprite);
}
