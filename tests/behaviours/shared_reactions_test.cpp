// Shared reactions stepped on the flat floor, for a hero and for an enemy that borrows
// each state.
#include "behaviour_world.h"
#include "behaviours/shared.h"

class Reactions : public BehaviourWorld {};

TEST_F(Reactions, HurtPushesBackAfterThreeStepsAndRecoversAfterHurtFrames) {
    for (bool isHero : {true, false}) {
        SCOPED_TRACE(isHero ? "hero" : "enemy");
        Obj* o = isHero ? hero() : foe();
        const std::string pre = o->prefix;
        enter(o, OBJSTATE_HURT);
        const StepRecord* end = runUntilLeaves(o, 100);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->state, o->idleState);
        // The step that leaves is the one after the last hurt step, so hurtFrames whole steps are
        // spent in the state before o stands idle again.
        EXPECT_EQ(end->t, o->hurtFrames + 1);
        EXPECT_EQ(at(o, 1).vx, 0);
        EXPECT_EQ(at(o, 3).vx, 0);
        // The push is -10 damped once in the same step, so -9 is what the record holds; steps 1
        // and 3 above still show no speed at all.
        EXPECT_FLOAT_EQ(at(o, 4).vx, -10 * 0.9f) << "knock-back from t = 4, damped on the floor";
        EXPECT_EQ(at(o, 1).picture.rfind(pre + "hurt", 0), 0u) << at(o, 1).picture;
        removeObj(o);
    }
}

TEST_F(Reactions, HurtOffALedgePopsUpAndWaitsForTheGround) {
    Obj* o = foe();
    o->y = FLOOR_Y + 300;
    enter(o, OBJSTATE_HURT);
    stepObj(o);
    EXPECT_GT(o->y, FLOOR_Y + 300) << "vy 13 in the air";
    const StepRecord* end = runUntilLeaves(o, 200);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->y, FLOOR_Y);
}

TEST_F(Reactions, ThrownFliesAtTwentyWhateverTheKnockback) {
    Obj* o = foe();
    o->knockbackX = 3;
    enter(o, OBJSTATE_THROWN);
    stepObj(o);
    // The damped speed is -20 x 0.96 = -19.2. The knockbackX of 3 set above has no part in it,
    // which is why a value far from 20 is used.
    EXPECT_FLOAT_EQ(at(o, 1).vx, -20 * 0.96f);
    EXPECT_EQ(at(o, 1).picture, "enemygruntfall0.png");
}
