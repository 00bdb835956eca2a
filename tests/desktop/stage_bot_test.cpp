// The stage bot on a harness world: it plays through the host's touches alone, as in a
// stage run, and the test sets the scene it meets.
#include "../behaviours/throne_room.h"
#include "behaviours/object_kinds.h"
#include "desktop/stage_bot.h"

template <class Scene>
class BotIn : public Scene {
protected:
    void TearDown() override {
        stagebot::letGo();
        this->game.frame();
        Scene::TearDown();
    }
    // Display frames with the bot's touches before each, the hero kept up, until `done`
    // holds; the frames it took, or 0.
    template <class Done>
    int play(int n, Done done) {
        for (int i = 1; i <= n; ++i) {
            this->keepHeroUp();
            stagebot::play(frame++);
            this->game.frame();
            if (done()) return i;
        }
        return 0;
    }
    // The stage's envoy of death released on the floor at envoyX, the hero placed at heroX,
    // every other foe felled; the envoy left in its brain.
    Obj* envoyAt(float heroX, float envoyX, float floor) {
        this->placeHero(heroX, floor + 100);
        Obj* envoy = nullptr;
        for (int slot = 1; slot < MAX_SPAWNERS && !envoy; ++slot)
            if (spawner[slot].kind == KIND_ENVOY) envoy = triggerSpawner(slot, 1, int(envoyX), int(floor));
        EXPECT_TRUE(envoy && envoy->sprite);
        if (!envoy) return nullptr;
        for (int i = 0; i < 600 && envoy->state != envoy->idleState; ++i) {
            this->keepHeroUp();
            this->steps(1);
        }
        this->fellAllBut(envoy);
        this->steps(2);
        return envoy;
    }
    enum { KIND_ENVOY = 1835, STATE_WHIRLWIND = 1842 };
    long frame = 0;
};

using StageBot = BotIn<ThroneRoom>;

// A whole campaign's hero once ended its castle here: a double jump out of a skill it
// used in the air set it on the right corner of the rock at the room's left wall, the
// boss on the floor straight under it, and the bot stood there striking down at it.
TEST_F(StageBot, StepsOffTheRockAtTheThroneRoomWallDownToTheBossUnderIt) {
    Obj* boss = finalBoss(1);
    ASSERT_TRUE(boss && boss->sprite);
    player->x = player->prevX = 36414;
    player->y = player->prevY = 4860;
    setObjState(player, OBJSTATE_STAND);
    stagebot::start(14);
    int down = play(600, [&] {
        boss->x = boss->prevX = 36397; // held under the rock, where the run had it
        boss->y = boss->prevY = FLOOR;
        return player->y < FLOOR + 1 && player->state == OBJSTATE_STAND;
    });
    EXPECT_GT(down, 0) << "still at " << player->x << "," << player->y << " in state " << player->state;
}

// A stage entered as a run enters it, its title run out.
template <int Stage>
class PastTheTitle : public BossStageTest {
protected:
    void SetUp() override {
        BossStageTest::SetUp();
        enterStage(Stage);
        steps(140); // past the stage title, which shows the HUD
    }
};

// The castle's gallery, where its ghosts glide up and down the floor the hero walks.
class StageBotInTheGallery : public BotIn<PastTheTitle<14>> {
protected:
    enum { GALLERY_FLOOR = 2720 };
};

// Up from a continue the hero stands still for a frame, as it does once a strike of its
// own is done. Struck again there, as at a prop in the way, a dagger's repeating stab held
// the hero on the spot among the ghosts, and it went down there again and again.
TEST_F(StageBotInTheGallery, WalksOnFromAContinueWithoutAStrike) {
    placeHero(25400, GALLERY_FLOOR + 100);
    for (int i = 0; i < 60; ++i) { // the view comes along and the hero stands settled
        keepHeroUp();
        steps(1);
    }
    ASSERT_LT(std::fabs(player->y - GALLERY_FLOOR), 1);
    stagebot::start(14);
    myContinue = 5;
    player->hp = 0;
    setObjState(player, player->deathState);
    bool down = false, up = false;
    for (int i = 0; i < 900 && !up; ++i) {
        fellAllBut(nullptr);
        stagebot::play(frame++);
        game.frame();
        down = down || isContinue;
        up = down && !isContinue && player->hp > 0;
    }
    ASSERT_TRUE(up) << "the bot took no continue";
    EXPECT_EQ(myContinue, 4);
    float fromX = player->x;
    int strikes = 0;
    for (int i = 0; i < 60; ++i) {
        fellAllBut(nullptr);
        player->invulnUntil = frameCount + 10;
        stagebot::play(frame++);
        game.frame();
        strikes += player->state == player->attackState;
    }
    EXPECT_EQ(strikes, 0) << "it struck at air on its feet again";
    EXPECT_GT(std::fabs(player->x - fromX), 150) << "it stood at " << player->x;
}

// Bandit Woods, whose route goes along the upper camp's ledge and down its descent to the
// boss camp.
using StageBotInTheWoods = BotIn<PastTheTitle<2>>;

// A hero's dive kick off the ledge at the head of the descent carried it down to the boss
// camp's floor 700 past the descent's foot; sent back to the route's start from there, it
// jumped at the cliff under the ledge to the end of the run.
TEST_F(StageBotInTheWoods, GoesOnFromADescentsFootHoweverFarPastItItLands) {
    // Where the hero stands as the bot looks, on the floor under (x, y).
    auto standAt = [&](float x, float y) {
        player->x = player->prevX = x;
        player->y = player->prevY = float(getGroundHeight(x, y));
        setObjState(player, OBJSTATE_STAND);
        stagebot::play(frame++);
    };
    stagebot::start(2);
    testing::internal::CaptureStdout();
    standAt(13700, 1900); // the ledge's near end, past the climb to it
    standAt(16661, 300);  // the camp's floor, 711 past the descent's foot at 15950
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("bot reached waypoint 6 at 13700,1820"), std::string::npos) << said;
    EXPECT_NE(said.find("bot on to waypoint 9 from 16661,"), std::string::npos) << said;
    EXPECT_EQ(said.find("bot back to waypoint"), std::string::npos) << said;
}

// The castle's Guardians Hall, where its envoy of death stands among other minibosses.
class StageBotInTheGuardiansHall : public StageBot {
protected:
    enum { HALL_FLOOR = 2820 };
};

// The whirlwind spins at the height of a standing body and reaches higher than any jump,
// but passes over a crouching one: a hero that jumped it as it came on, like a rolling
// rock, was swept up and juggled along the hall.
TEST_F(StageBotInTheGuardiansHall, CrouchesUnderTheEnvoysWhirlwindAsItComesOn) {
    Obj* envoy = envoyAt(32400, 32800, HALL_FLOOR);
    ASSERT_TRUE(envoy);
    ASSERT_LT(std::fabs(envoy->y - player->y), 1);
    stagebot::start(14);
    player->hp = player->maxHp = 50000;
    player->invulnUntil = 0;
    envoy->facing = envoy->x > player->x ? -1 : 1;
    setObjState(envoy, STATE_WHIRLWIND);
    float startX = envoy->x;
    int jumped = 0, struck = 0;
    for (int i = 0; i < 40 && envoy->state == STATE_WHIRLWIND; ++i) {
        stagebot::play(frame++);
        game.frame();
        jumped += player->state == OBJSTATE_PLAYERJUMP;
        struck += player->state == OBJSTATE_HURT || player->state == OBJSTATE_KNOCKDOWN;
    }
    EXPECT_EQ(jumped, 0);
    EXPECT_EQ(struck, 0) << "the whirlwind swept the hero up";
    EXPECT_GT(std::fabs(envoy->x - startX), std::fabs(player->x - startX)) << "it did not pass over the hero";
}

// A miniboss the hero's blows do not hurt for a while (the envoy past its first
// whirlwind, open only in a thin band) is still the hero's fight: one it turned its back
// on went on spinning into it from behind.
TEST_F(StageBotInTheGuardiansHall, KeepsAtAMinibossItCannotHurtForAWhile) {
    Obj* envoy = envoyAt(32400, 32700, HALL_FLOOR);
    ASSERT_TRUE(envoy);
    stagebot::start(14);
    float hp = envoy->hp, farthest = 0;
    play(900, [&] {
        // Shut to blows and held in its brain on its spot, where the hero can reach it.
        envoy->invulnUntil = frameCount + 10;
        envoy->x = envoy->prevX = 32700;
        envoy->y = envoy->prevY = HALL_FLOOR;
        if (envoy->state != envoy->idleState) setObjState(envoy, envoy->idleState);
        farthest = std::max(farthest, std::fabs(player->x - envoy->x));
        return false;
    });
    EXPECT_FLOAT_EQ(envoy->hp, hp);
    EXPECT_LT(farthest, 400) << "the hero went off at " << player->x << "," << player->y;
}

// The forest's last arena, where the envoy of death is the stage's boss.
class ForestArena : public BossStageTest {
protected:
    enum { ARENA_FLOOR = 580 };
    void SetUp() override {
        BossStageTest::SetUp();
        enterStage(9);
    }
};
using StageBotInTheForest = BotIn<ForestArena>;

// From its brain the envoy can spin at any think step and sweep up a hero caught in a
// strike: the hero waits it out crouching close by, and goes for it from a jump, never
// from the ground, once it is busy coming down from its dash.
TEST_F(StageBotInTheForest, StrikesTheEnvoyOnlyInTheTurnsItIsOpenIn) {
    Obj* envoy = envoyAt(26500, 26900, ARENA_FLOOR);
    ASSERT_TRUE(envoy);
    stagebot::start(9);
    float hp = envoy->hp;
    auto holdIn = [&](int state) {
        return [&, state] {
            envoy->x = envoy->prevX = 26900;
            envoy->y = envoy->prevY = ARENA_FLOOR;
            if (envoy->state != state) setObjState(envoy, state);
            chargeRatioAB = chargeRatioC = 0; // no skill ring fills meanwhile
            return false;
        };
    };
    play(300, holdIn(envoy->idleState));
    EXPECT_FLOAT_EQ(envoy->hp, hp) << "struck at it in its brain";
    EXPECT_EQ(player->state, OBJSTATE_CROUCH);
    EXPECT_LT(std::fabs(player->x - envoy->x), 300);
    int jumps = 0, groundStrikes = 0;
    bool up = false;
    play(240, [&] {
        holdIn(OBJSTATE_FALL)();
        jumps += player->y > ARENA_FLOOR + 30 && !up;
        up = player->y > ARENA_FLOOR + 30;
        groundStrikes += !up && player->state == player->attackState;
        return false;
    });
    EXPECT_GT(jumps, 1);
    EXPECT_EQ(groundStrikes, 0) << "struck at it from the ground, under the band it is open in";
    EXPECT_LT(envoy->hp, hp);
}

// The castle's last boss on the higher difficulties: Jon Jacob, a whip fighter that keeps
// its distance, lashes from afar, throws shadow balls and grabs whoever stands at its body.
class StageBotAtJonJacob : public StageBot {
protected:
    enum { STATE_THROW = 2033 };
    void SetUp() override {
        StageBot::SetUp();
        boss = finalBoss(3);
        ASSERT_TRUE(boss && boss->sprite);
        stagebot::start(14);
    }
    // The hero standing on the room's floor at x.
    void standAt(float x) {
        placeHero(x, FLOOR + 100);
        setObjState(player, OBJSTATE_STAND);
    }
    // The boss held in its brain at x, facing the hero, its blows and walk kept from it.
    void holdAt(float x) {
        boss->x = boss->prevX = x;
        boss->y = boss->prevY = FLOOR;
        boss->facing = player->x > boss->x ? 1.0f : -1.0f;
        if (boss->state != boss->idleState) setObjState(boss, boss->idleState);
        boss->guarding = true; // as its brain has it on every turn
        chargeRatioAB = chargeRatioC = 0; // no skill ring fills meanwhile
    }
    Obj* boss = nullptr;
};

// A skill's box reaches far across the room; the hero's own strikes do not. A bot that took
// the one for the other stood swinging at the air 500 from the boss, where the whip lashes.
TEST_F(StageBotAtJonJacob, StrikesOnlyFromWhereItsOwnStrikesReach) {
    standAt(37000);
    float bossX = player->x + 520;
    holdAt(bossX);
    // A skill of the hero's that reaches 700 ahead, seen by the bot as it lands.
    addAttack(player, 600, 100, 100, 50);
    stagebot::play(frame++);
    removeAttack(player);
    game.frame();
    int farStrikes = 0;
    play(240, [&] {
        holdAt(bossX);
        bool striking = player->state >= player->attackState && player->state <= player->attackState + 2;
        farStrikes += striking && std::fabs(boss->x - player->x) > 400;
        return false;
    });
    EXPECT_EQ(farStrikes, 0) << "swung at the air from afar";
    EXPECT_LT(std::fabs(boss->x - player->x), 400) << "never came in";
}

// Close up the boss grabs and throws: the hero strikes it from the edge of its reach,
// never walking into its body.
TEST_F(StageBotAtJonJacob, StrikesFromTheEdgeOfItsReachOutOfTheGrab) {
    standAt(37000);
    float bossX = player->x + 300, hp = boss->hp, nearest = 1e9f;
    play(300, [&] {
        holdAt(bossX);
        boss->invulnUntil = 0;
        nearest = std::min(nearest, std::fabs(boss->x - player->x));
        return false;
    });
    EXPECT_GE(nearest, 150) << "walked into the grab's reach";
    EXPECT_LT(boss->hp, hp) << "never struck it";
}

// The shadow ball flies at a standing hero's chest, above the height the hero is given for
// ledges and landings: seen coming, it is met crouching, and passes over.
TEST_F(StageBotAtJonJacob, CrouchesUnderAShadowBallFlyingAtItsChest) {
    standAt(37000);
    float bossX = player->x + 600;
    holdAt(bossX);
    setObjState(boss, STATE_THROW);
    for (int i = 0; i < 6; ++i) {
        keepHeroUp();
        steps(1);
    }
    Obj* ball = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->isMissile && o->side == boss->side) ball = o;
    });
    ASSERT_TRUE(ball) << "no ball thrown";
    std::string ballId = ball->id;
    player->hp = player->maxHp = 50000;
    int hurt = 0;
    for (int i = 0; i < 90; ++i) {
        holdAt(bossX); // back in its brain: the ball is all that comes at the hero
        player->invulnUntil = 0;
        stagebot::play(frame++);
        game.frame();
        hurt += player->state == OBJSTATE_HURT || player->state == OBJSTATE_KNOCKDOWN;
    }
    EXPECT_EQ(hurt, 0) << "the ball hit the hero at " << player->x;
    EXPECT_EQ(objectMap.objectForKey(ballId), nullptr) << "the ball is still in flight";
}

// The raven's arena: the raven fights with the sixth hero's blows. Close up it grabs and
// throws, and its demon fist rises from its body with no warning, a box reaching 190 from
// its middle: the hardest of what a hero standing at its body takes.
class RavensArena : public BossStageTest {
protected:
    enum { KIND_RAVEN = 2110, FIST_REACH = 190 };
    void SetUp() override {
        BossStageTest::SetUp();
        enterStage(16);
        raven = releaseKind(KIND_RAVEN, 800, 300);
        ASSERT_TRUE(raven && raven->sprite);
        for (int i = 0; i < 900 && raven->state != raven->idleState; ++i) {
            keepHeroUp();
            steps(1);
        }
        ASSERT_EQ(raven->state, raven->idleState) << "still in its entry";
        floor = float(getGroundHeight(raven->x, raven->y + 100));
        stagebot::start(16);
    }
    // The raven held in its brain at x, facing the hero, its blows and walk kept from it.
    void holdAt(float x) {
        raven->x = raven->prevX = x;
        raven->y = raven->prevY = floor;
        raven->facing = player->x > raven->x ? 1.0f : -1.0f;
        if (raven->state != raven->idleState) setObjState(raven, raven->idleState);
        raven->invulnUntil = 0;
        chargeRatioAB = chargeRatioC = 0; // no skill ring fills meanwhile
    }
    Obj* raven = nullptr;
    float floor = 0;
};
using StageBotInTheRavensArena = BotIn<RavensArena>;

// A hero striking plain blows strikes the raven from the edge of its reach, out of the
// grab and the demon fist; one that walked into its body was grabbed, thrown and fisted.
TEST_F(StageBotInTheRavensArena, StrikesItFromTheEdgeOfItsReachOutOfItsFist) {
    placeHero(raven->x - 400, floor + 100);
    setObjState(player, OBJSTATE_STAND);
    float ravenX = player->x + 350, hp = raven->hp, nearest = 1e9f;
    play(300, [&] {
        holdAt(ravenX);
        nearest = std::min(nearest, std::fabs(raven->x - player->x));
        return false;
    });
    EXPECT_GT(nearest, float(FIST_REACH)) << "walked into the fist's reach";
    EXPECT_LT(raven->hp, hp) << "never struck it";
}

// A hero that charges against a boss lets its charged blow go within that blow's reach,
// nearer than the edge of its plain strikes: held off there, it stood with its charge held
// and never struck.
TEST_F(StageBotInTheRavensArena, AChargingHeroComesInForItsChargedBlow) {
    placeHero(raven->x - 400, floor + 100);
    setObjState(player, OBJSTATE_STAND);
    float ravenX = player->x + 350;
    // Its plain strikes first, whose reach the bot learns; then it has the level to charge.
    play(300, [&] {
        holdAt(ravenX);
        return false;
    });
    int savedLevel = myLevel;
    myLevel = 12;
    float charged = -1;
    play(600, [&] {
        holdAt(ravenX);
        if (charged < 0 && objCharge) charged = raven->hp; // its hp as the charge shows
        return false;
    });
    myLevel = savedLevel;
    ASSERT_GE(charged, 0) << "never charged";
    EXPECT_LT(raven->hp, charged) << "never let its charge go, at " << std::fabs(raven->x - player->x);
}
