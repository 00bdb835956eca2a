// Each shared state over its timeline on the flat floor, for a hero and for an enemy
// that borrows it: pictures, boxes, velocities and the state that follows.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "play/boss_bar.h"
#include "screens/screens.h"

// One row for each shared state, played by the hero and by a foe alike. Fields at 0, false or ""
// switch off their check, so a row states just what is fixed for that state.
struct Timeline {
    const char* name;
    int state;
    int endsAt;         // t of the step that leaves the state (0: stays past 400)
    bool endsIdle;      // false: ends elsewhere or removed
    int boxAt;          // t with an attack box of this step only (0: none)
    const char* picAt1; // suffix of the picture at t = 1 ("" when none changes)
};

// Jump and knock-down carry endsAt 0, so the step they end on is not compared. They must still
// leave the state within the 600 steps the test allows and come back to idle.
static const Timeline timelines[] = {
    {"generic attack", OBJSTATE_GENERICATTACK, 42, true, 15, "attack0.png"},
    {"slash", OBJSTATE_GENERICATTACK2, 31, true, 0, "attack0.png"},
    {"low flurry", OBJSTATE_LOWATTACK, 46, true, 2, "lowattack0.png"},
    {"block", OBJSTATE_BLOCK, 13, true, 0, "crawl0.png"},
    {"alt hurt", OBJSTATE_HURT_ALT1, 21, true, 0, ""},
    {"roll", OBJSTATE_FLIP, 41, true, 0, "flip.png"},
    {"jump", OBJSTATE_JUMP, 0, true, 0, "jump.png"},
    {"knock-down", OBJSTATE_KNOCKDOWN, 0, true, 0, "fall0.png"},
    {"sparkle", OBJSTATE_HURT_SPARKLE, 481, true, 0, ""},
};

class SharedStates : public BehaviourWorld {};

TEST_F(SharedStates, TimelinesForHeroAndEnemy) {
    for (const Timeline& tl : timelines)
        for (bool isHero : {true, false}) {
            SCOPED_TRACE(std::string(tl.name) + (isHero ? " / hero" : " / enemy"));
            Obj* o = isHero ? hero() : foe();
            enter(o, tl.state);
            const StepRecord* end = runUntilLeaves(o, 600);
            ASSERT_TRUE(end);
            // The braces keep the if and else inside the gtest macro from pairing with this if.
            if (tl.endsAt) { EXPECT_EQ(end->t, tl.endsAt); }
            if (tl.endsIdle) { EXPECT_EQ(end->state, o->idleState); }
            // The first character of an empty suffix is the terminating zero, so such rows skip
            // the picture check.
            if (tl.picAt1[0]) { EXPECT_EQ(at(o, 1).picture, o->prefix + tl.picAt1); }
            // The box must be there at boxAt and gone one step later: the generic attack has one
            // at 15 and none at 16.
            if (tl.boxAt) {
                EXPECT_EQ(at(o, tl.boxAt).attacks.size(), 1u);
                EXPECT_TRUE(at(o, tl.boxAt + 1).attacks.empty()) << "a box for one step";
            }
            removeObj(o);
            // Cleared with the object just removed, so that the global cannot go on pointing at it
            // in the next round.
            player = nullptr;
        }
}

// At scale 1.3 the half sizes 65 and 39 are 50 and 30 scaled up, and the offset -52 is 40 scaled
// and mirrored by facing -1. Whole numbers are compared because the box fields are exact here.
TEST_F(SharedStates, GenericAttackBoxFollowsScaleAndFacingWithTruncation) {
    Obj* o = foe();
    o->scale = 1.3f;
    o->facing = -1;
    enter(o, OBJSTATE_GENERICATTACK);
    run(o, 15);
    ASSERT_EQ(at(o, 15).attacks.size(), 1u);
    const HitBox& b = at(o, 15).attacks[0];
    EXPECT_EQ(b.offsetX, -52);
    EXPECT_EQ(b.offsetY, 39);
    EXPECT_EQ(b.halfWidth, 65);
    EXPECT_EQ(b.halfHeight, 39);
    EXPECT_EQ(at(o, 12).picture, "enemygruntattack1.png") << "the wind-up";
    // The strike picture comes up on the same step as the box, so what is seen and what hits
    // agree.
    EXPECT_EQ(at(o, 15).picture, "enemygruntattack2.png");
}

TEST_F(SharedStates, LowFlurryHitsEveryEvenStepWithAThirdOfBaseDamage) {
    Obj* o = foe();
    enter(o, OBJSTATE_LOWATTACK);
    run(o, 30);
    // Steps 2, 4 and so on to 24 hold one box and the odd ones none, so each box lasts a single
    // step. Steps 25 to 30 are run but not checked.
    for (int t = 1; t < 25; ++t) EXPECT_EQ(at(o, t).attacks.size(), t % 2 == 0 ? 1u : 0u) << t;
    // The factor is 0.34 and not an exact third: a base of 10 gives 3.4.
    EXPECT_FLOAT_EQ(o->damage, 10 * 0.34f);
}

TEST_F(SharedStates, HeavyJumpersFallFasterAndTheJumpLands) {
    for (int kind : {1101, 2000}) {
        SCOPED_TRACE(kind);
        Obj* o = foe("enemygrunt", kind);
        enter(o, OBJSTATE_JUMP);
        stepObj(o);
        stepObj(o);
        // With no ground met yet, the loss of vy between two steps in a row is the gravity of one
        // step: 2 for kind 2000 and 0.8 for 1101. It is compared with a tolerance because it is a
        // difference of floats.
        float drop = at(o, 1).vy - at(o, 2).vy;
        EXPECT_NEAR(drop, kind == 2000 ? 2 : 0.8f, 1e-4);
        EXPECT_FLOAT_EQ(at(o, 1).vx, kind == 2000 ? 14 : 13);
        const StepRecord* end = runUntilLeaves(o, 200);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->y, FLOOR_Y);
        removeObj(o);
    }
}

TEST_F(SharedStates, AJumpBelowTheWorldEndsInsteadOfFallingForever) {
    // The whole floor goes, so no landing can end the jump and something else has to within 400
    // steps.
    eraseMap(0, 0, MAP_WIDTH, FLOOR_Y);
    Obj* o = foe();
    enter(o, OBJSTATE_JUMP);
    const StepRecord* end = runUntilLeaves(o, 400);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, o->idleState);
}

TEST_F(SharedStates, KnockdownComboOfFiveFliesThreeFurtherAndLower) {
    Obj* o = foe();
    // The count has to be in place before the state is stepped, since the knock-back of 13 and 9
    // is checked right after the first step.
    comboCountAll[0] = 5; // the players' side is hitting the enemy
    enter(o, OBJSTATE_KNOCKDOWN);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->knockbackX, 13);
    EXPECT_FLOAT_EQ(o->knockbackY, 9);
    const StepRecord* end = runUntilLeaves(o, 400);
    ASSERT_TRUE(end);
    // The second fall picture may not show before step 6, so the body is still seen rising first.
    EXPECT_GE(firstShown(o, "enemygruntfall1.png"), 6);
    EXPECT_GT(o->grabImmuneUntil, 0);
}

// A hold has two halves: the victim's grabberID names the grabber and the grabber's targetID names
// the victim. The test breaks one half at a time, and either break must free the victim on its
// next step.
TEST_F(SharedStates, GrabbedVictimDropsWhenItsGrabberLetsGo) {
    Obj* grabber = hero();
    grabber->state = 1616;
    Obj* v = foe();
    v->grabberID = grabber->id;
    grabber->targetID = v->id;
    v->y = FLOOR_Y + 80;
    enter(v, OBJSTATE_GRABBED);
    run(v, 3);
    EXPECT_EQ(v->state, OBJSTATE_GRABBED) << "held";
    // v still names its grabber here; just the grabber's half is broken. The release also brings v
    // down from 80 above the floor within that one step.
    grabber->targetID = dummy->id; // holding someone else now
    stepObj(v);
    EXPECT_EQ(v->state, v->idleState);
    EXPECT_EQ(v->y, FLOOR_Y);

    enter(v, OBJSTATE_GRABBED);
    // An id that belongs to no object breaks the other half. This path writes a log line as well,
    // which the last check reads.
    v->grabberID = "gone";
    stepObj(v);
    EXPECT_EQ(v->state, v->idleState);
    // The size is tested first, so the log is not indexed when it is empty.
    EXPECT_TRUE(steps(v).back().logs.size() == 1 && steps(v).back().logs[0] == "rickygrabbed aborted");
}

TEST_F(SharedStates, PoiseResetBlinksForTwoHundredFortySteps) {
    Obj* o = foe();
    o->poise = 0;
    enter(o, OBJSTATE_POISERESET);
    stepObj(o);
    EXPECT_EQ(o->poise, o->maxPoise);
    // invulnUntil is a frame number and not a countdown, so 240 steps of cover means the current
    // frame plus 240. The state itself lasts one step and passes on to the hurt state.
    EXPECT_EQ(o->invulnUntil, frameCount + 240);
    EXPECT_EQ(o->state, OBJSTATE_HURT);
}

TEST_F(SharedStates, DeathFallLandsInTheCorpseAndTheHeroGetsTheContinueScreen) {
    for (bool isHero : {true, false}) {
        SCOPED_TRACE(isHero ? "hero" : "enemy");
        Obj* o = isHero ? hero() : foe();
        o->hp = 0;
        if (isHero) o->corpseState = 0;
        // A global that the hero's round sets to true, so it is cleared before each round;
        // otherwise the enemy's round would start with it on.
        isContinue = false;
        enter(o, OBJSTATE_DIE);
        run(o, 200);
        EXPECT_EQ(at(o, 1).picture, o->prefix + "fall0.png");
        EXPECT_EQ(isContinue, isHero);
        // The foe moves on to its corpse, while the hero, whose corpseState was set to 0, remains
        // in the death state after 200 steps.
        EXPECT_EQ(o->state, isHero ? OBJSTATE_DIE : OBJSTATE_CORPSE);
        removeObj(o);
        player = nullptr;
    }
}

// Every new puff pushes the quiet time on, so a steady stream of puffs sounds once.
TEST_F(SharedStates, ExplosionPuffsKeepTheirSoundQuietForFiveSteps) {
    Obj* o = foe("boss");
    enter(o, OBJSTATE_EXPLODE_LONG);
    int booms = 0;
    for (int i = 0; i < 20; ++i) {
        stepObj(o);
        objectMap.forEach([&](const std::string&, Obj* p) {
            // A puff is run by hand, and only when its stateFrame lies behind the current frame,
            // so none is run twice in one frame.
            if (p->kind == KIND_BOOM && p->stateFrame < frameCount) doObjState(p, p->state);
        });
        // The calls are counted and then wiped in each round, so a sound is added to the sum once.
        booms += int(eng::AudioEngine::getInstance()->count("playEffect", "boom1.mp3"));
        eng::AudioEngine::getInstance()->clearCalls();
    }
    EXPECT_EQ(booms, 1);
    run(o, 200); // fades out and goes
    EXPECT_FALSE(o->sprite);
    // Six steps without a puff are one more than the five quiet ones, so the next puff may sound
    // again.
    step(6);
    Obj* late = spawnObj("fxboom4_0.png", 500, 300, KIND_BOOM, 0, "late");
    late->stateFrame = frameCount - 1;
    doObjState(late, OBJSTATE_BOOM);
    EXPECT_EQ(eng::AudioEngine::getInstance()->count("playEffect", "boom1.mp3"), 1u) << "quiet time over";
}

TEST_F(SharedStates, RiseAfterLyingWithSixtyPercentAndAHurtBoxFromThePicture) {
    Obj* o = foe();
    o->hp = 0;
    enter(o, OBJSTATE_DIE2);
    const StepRecord* end = runUntilLeaves(o, 400);
    ASSERT_TRUE(end);
    // Three hundred steps are spent lying, and the rise comes on the one after. At step 100 the
    // body is still invulnerable.
    EXPECT_EQ(end->t, 301);
    EXPECT_FLOAT_EQ(o->hp, 60);
    EXPECT_GT(at(o, 100).invulnUntil, at(o, 100).frame);
    // back() on an empty vector is undefined, so an empty list has to stop the test first.
    ASSERT_FALSE(end->hurtBoxes.empty());
    EXPECT_EQ(end->hurtBoxes.back().halfWidth, 40) << "100 wide picture x 0.4";
}

class BossBar : public BehaviourWorld {};

TEST_F(BossBar, FillFollowsHpAndTheLastBossStartsTheClear) {
    imgBossBar[1] = eng::Sprite::create();
    // Held by the test and given back by safeRelease at the end.
    imgBossBar[1]->retain();
    actionFrame = 5;
    stageClearFrame = 0;
    Obj* boss = foe("boss");
    boss->isBoss = true;
    Obj* mini = foe("enemygrunt");
    mini->isMiniboss = true;
    boss->hp = 50;
    updateBossBar();
    // The bar adds both foes: 50 left of the boss and 100 of the miniboss make 150 of 200, and a
    // full bar has scale 2, so 1.5 is expected.
    EXPECT_FLOAT_EQ(imgBossBar[1]->getScaleX(), 150.0f / 200 * 2);
    mini->hp = 0;
    EXPECT_EQ(getBossHP(), 50);
    EXPECT_EQ(stageClearFrame, 0) << "a miniboss alone does not clear";
    // An hp below zero counts as zero, in the bar and in the sum alike. With the boss spent, the
    // clear starts on this very frame.
    boss->hp = -3;
    updateBossBar();
    EXPECT_EQ(imgBossBar[1]->getScaleX(), 0);
    EXPECT_EQ(getBossHP(), 0);
    EXPECT_EQ(stageClearFrame, frameCount);
    safeRelease(imgBossBar[1]);
}

TEST_F(BossBar, BannerTypesOnceAndShowsEachTextOncePerStage) {
    txtRunningMsg = eng::LabelBMFont::create("", "miniwaku0.fnt");
    txtRunningMsg->retain();
    txtRunningMsg->setVisible(false);
    const std::string text = "THE BOSS IS AWAKE!!!"; // 20 characters
    showIntroMsg(text);
    // One character is typed on each step, so 20 steps write the whole text.
    for (int i = 0; i < 20; ++i) {
        step();
        doRunningMsg();
    }
    EXPECT_EQ(txtRunningMsg->getString(), text);
    for (int i = 0; i < 242; ++i) {
        step();
        doRunningMsg();
    }
    EXPECT_FALSE(txtRunningMsg->isVisible());
    // The same text again adds nothing to the queue, even though the banner is hidden by now.
    showIntroMsg(text);
    EXPECT_TRUE(runningMsg.empty()) << "shown once per stage";
    txtRunningMsg->release();
    txtRunningMsg = nullptr;
}
