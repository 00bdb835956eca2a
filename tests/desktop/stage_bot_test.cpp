// The stage bot on a harness world: it plays through the host's touches alone, as in a
// stage run, and the test sets the scene it meets.
#include "../behaviours/throne_room.h"
#include "behaviours/object_kinds.h"
#include "desktop/stage_bot.h"
#include <array>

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
    enum { KIND_ENVOY = 1835, STATE_SWEEPS = 1837, STATE_WHIRLWIND = 1842 };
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
    // On its way down through the air, a step of the kick at a time: a body moved far at
    // once is the game placing it, which the bot follows otherwise.
    auto flyAt = [&](float x, float y) {
        player->x = player->prevX = x;
        player->y = player->prevY = y;
        setObjState(player, OBJSTATE_PLAYERFALL);
        stagebot::play(frame++);
    };
    stagebot::start(2);
    testing::internal::CaptureStdout();
    standAt(13700, 1900); // the ledge's near end, past the climb to it
    for (float t = 0.2f; t < 0.9f; t += 0.2f) flyAt(13700 + t * (16661 - 13700), 1820 - t * (1820 - 200));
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

// Its low sweeps reach past any hand-to-hand strike and go on for long: a hero that went
// in at them, once it had guarded long enough to strike back, was struck sweep after sweep
// on the way. It waits them out crouching where it stands.
TEST_F(StageBotInTheForest, WaitsTheEnvoysLowSweepsOutCrouching) {
    Obj* envoy = envoyAt(26500, 26900, ARENA_FLOOR);
    ASSERT_TRUE(envoy);
    // The route's tactics as Clementine's (Duberry still goes in at the sweeps).
    int hero = myCharID;
    myCharID = CHAR_CLEMENTINE;
    stagebot::start(9);
    myCharID = hero;
    auto holdIn = [&](int state) {
        envoy->x = envoy->prevX = 26900;
        envoy->y = envoy->prevY = ARENA_FLOOR;
        envoy->facing = player->x > envoy->x ? 1.0f : -1.0f;
        if (envoy->state != state) setObjState(envoy, state);
        chargeRatioAB = chargeRatioC = 0; // no skill ring fills meanwhile
    };
    // Up to its waiting spot first.
    play(300, [&] { return holdIn(envoy->idleState), false; });
    ASSERT_LT(std::fabs(player->x - envoy->x), 300);
    float nearest = 1e9f;
    int strikes = 0, jumps = 0;
    play(300, [&] {
        holdIn(STATE_SWEEPS);
        nearest = std::min(nearest, std::fabs(player->x - envoy->x));
        strikes += player->state == player->attackState;
        jumps += player->y > ARENA_FLOOR + 30;
        return false;
    });
    EXPECT_EQ(strikes, 0);
    EXPECT_EQ(jumps, 0);
    EXPECT_GT(nearest, 200) << "went in at the sweeps";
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

// The game puts the hero elsewhere on its own: a co-op stage built again at its lit
// checkpoint once every hero fell, or a hero set onto a team mate ahead. The bot went back
// along its route from the stage's start, to the tower's foot and up it again, while its
// mates waited for it at the edge of the shared view.
class StageBotPlaced : public StageBot {
protected:
    enum { GALLERY_X = 18960, GALLERY_Y = 2940, MATE_X = 22022 };
    void SetUp() override {
        StageBot::SetUp();
        savedCheckPoint[0] = checkPointX;
        savedCheckPoint[1] = checkPointY;
        fellAllBut(nullptr);
        steps(2);
    }
    void TearDown() override {
        checkPointX = savedCheckPoint[0];
        checkPointY = savedCheckPoint[1];
        StageBot::TearDown();
    }
    // How far the bot took the hero along the gallery, to the right, in n frames; it never
    // turns back more than a step's width.
    float headway(int n) {
        float from = player->x, least = player->x;
        play(n, [&] {
            least = std::min(least, player->x);
            return false;
        });
        EXPECT_GT(least, from - 150) << "turned back to " << least;
        return player->x - from;
    }
    // Walking on from the gallery's start, then set onto a team mate at its far end, where
    // the view is, as the game does.
    void placedOntoMate() {
        checkPointX = checkPointY = 0;
        placeHero(GALLERY_X, GALLERY_Y - 50);
        stagebot::start(14);
        play(30, [] { return false; });
        cameraX = targetCameraX = MATE_X - cameraWidth / 2;
        stagebot::letGo();
        setObjState(player, OBJSTATE_STAND);
        placeHero(MATE_X, GALLERY_Y - 50);
    }
    int savedCheckPoint[2] = {0, 0};
};

TEST_F(StageBotPlaced, GoesOnFromTheCheckpointTheStageIsBuiltAgainAt) {
    checkPointX = GALLERY_X;
    checkPointY = GALLERY_Y;
    placeHero(GALLERY_X, GALLERY_Y - 50);
    stagebot::start(14);
    EXPECT_GT(headway(600), 600) << "at " << player->x << "," << player->y;
}

TEST_F(StageBotPlaced, GoesOnFromWhereTheGameSetsTheHeroDown) {
    placedOntoMate();
    EXPECT_GT(headway(600), 600) << "at " << player->x << "," << player->y;
}

// Rebuilt at the checkpoint on the terrace, past the route's last point (the Guardians
// Hall's door): the route is done there, and the bot went back to that door.
TEST_F(StageBotPlaced, IsPastItsRouteAtACheckpointBeyondItsEnd) {
    enum { TERRACE_X = 33960, TERRACE_Y = 3020 };
    checkPointX = TERRACE_X;
    checkPointY = TERRACE_Y;
    placeHero(TERRACE_X, TERRACE_Y + 100);
    stagebot::start(14);
    EXPECT_GT(headway(300), 150) << "at " << player->x << "," << player->y;
}

// The castle's gallery ghosts cannot be hit and hurt whoever they glide through, most of
// a hero's health at once: in co-op, where a fallen hero waits for its revival, three
// heroes walking through them fell together again and again and the stage began anew at
// its checkpoint. The bot meets one gliding at it crouching, where its guard takes it.
TEST_F(StageBotPlaced, GuardsAgainstAGhostGlidingAtIt) {
    enum { KIND_GHOST = 2045 };
    // On from the gallery's checkpoint, toward the ghost.
    checkPointX = GALLERY_X;
    checkPointY = GALLERY_Y;
    placeHero(GALLERY_X, GALLERY_Y - 50);
    stagebot::start(14);
    Obj* ghost = nullptr;
    for (int slot = 1; slot < MAX_SPAWNERS && !ghost; ++slot)
        if (spawner[slot].kind == KIND_GHOST) ghost = triggerSpawner(slot, 1, GALLERY_X + 400, int(player->y) + 100);
    ASSERT_TRUE(ghost && ghost->sprite);
    // Straight at the hero along the floor.
    ghost->heading = ghost->angle = 3 * 3.14159265f / 2;
    int hurt = player->lastHurtFrame;
    bool through = false;
    // Kept up, but open to the ghost's touch.
    for (int i = 0; i < 150; ++i) {
        player->hp = player->maxHp = 50000;
        stagebot::play(frame++);
        game.frame();
        through = through || (std::fabs(ghost->x - player->x) < 80 && std::fabs(ghost->y - player->y - 100) < 150);
    }
    ASSERT_TRUE(through) << "the ghost at " << ghost->x << "," << ghost->y << ", the hero at " << player->x;
    EXPECT_EQ(player->lastHurtFrame, hurt) << "hit at " << player->x << " by the ghost at " << ghost->x << "," << ghost->y;
}

// The gallery's ghosts met by the bot, gliding at the hero along the floor from ahead.
class StageBotAmongGhosts : public StageBotPlaced {
protected:
    enum { KIND_GHOST = 2045 };
    void SetUp() override {
        StageBotPlaced::SetUp();
        // On from the gallery's checkpoint, along the gallery.
        checkPointX = GALLERY_X;
        checkPointY = GALLERY_Y;
    }
    Obj* ghostAt(float x) {
        Obj* ghost = nullptr;
        for (int slot = 1; slot < MAX_SPAWNERS && !ghost; ++slot)
            if (spawner[slot].kind == KIND_GHOST) ghost = triggerSpawner(slot, 1, int(x), int(player->y) + 100);
        EXPECT_TRUE(ghost && ghost->sprite);
        if (ghost) ghost->heading = ghost->angle = 3 * 3.14159265f / 2;
        return ghost;
    }
    // Frames the hero spent crouching in n, kept up but open to the ghosts' touch unless
    // `untouchable`.
    int crouched(int n, bool untouchable) {
        int frames = 0;
        for (int i = 0; i < n; ++i) {
            player->hp = player->maxHp = 50000;
            if (untouchable) player->invulnUntil = frameCount + 100;
            stagebot::play(frame++);
            game.frame();
            frames += player->state == OBJSTATE_CROUCH;
        }
        return frames;
    }
};

// Crouching takes a third of a touch but leaves the hero open to the next: among several
// ghosts (the pillars and ledges past the gallery) it waited for touch after touch, and
// solo heroes spent their continues there. The guard is for one ghost at a time, and
// for a hero that can be hurt at all.
TEST_F(StageBotAmongGhosts, WalksOnAmongSeveralOrWhileUntouchable) {
    struct Case { const char* name; int ghosts; bool untouchable; };
    for (Case c : {Case{"two ghosts", 2, false}, Case{"untouchable", 1, true}}) {
        SCOPED_TRACE(c.name);
        placeHero(GALLERY_X, GALLERY_Y - 50);
        stagebot::start(14);
        std::vector<Obj*> ghosts;
        for (int i = 0; i < c.ghosts; ++i) ghosts.push_back(ghostAt(player->x + 400 + 250 * i));
        EXPECT_EQ(crouched(90, c.untouchable), 0);
        for (Obj* g : ghosts)
            if (g) removeObj(g);
        releaseRemovedObjs();
    }
}

// The gallery past its checkpoint, as the stage releases its ghosts there: they glide on
// along the floor the way the hero goes, about as fast as it walks, and a hero walking on
// caught them up from behind, took a touch in full, and caught them up again once it could
// be touched again. In co-op, where a touch takes most of a hero's health, three heroes
// fell together there again and again. A ghost gliding on ahead is let go on.
TEST_F(StageBotAmongGhosts, LetsTheGhostsGlidingOnAheadGoOn) {
    // The ghosts are released as the hero walks on from there.
    placedOntoMate();
    float from = player->x;
    int touches = 0, hurt = player->lastHurtFrame;
    for (int i = 0; i < 900; ++i) {
        player->hp = player->maxHp = 50000;
        stagebot::play(frame++);
        game.frame();
        if (player->lastHurtFrame != hurt) {
            hurt = player->lastHurtFrame;
            ++touches;
        }
    }
    // Left to other rules: a ghost passed while the hero was untouchable from its placing,
    // which glides on into it as it stops for a foe, and one gliding at it from ahead.
    EXPECT_LE(touches, 2) << "caught up, at " << player->x << "," << player->y;
    EXPECT_GT(player->x - from, 3000) << "kept back";
}

// The sea, where a hero's body sinks before its continue is taken and it comes back up
// where it sank.
class SeaStage : public BossStageTest {
protected:
    void SetUp() override {
        BossStageTest::SetUp();
        enterStage(8);
        saved = {borderLeft, borderRight, borderBottom, borderTop};
        // The view open as far as the ruins, as the way there opens it.
        borderRight = std::max(borderRight, 20000);
    }
    void TearDown() override {
        borderLeft = saved[0], borderRight = saved[1], borderBottom = saved[2], borderTop = saved[3];
        BossStageTest::TearDown();
    }
    std::array<int, 4> saved{};
};
using StageBotAtSea = BotIn<SeaStage>;

// Struck down in the tunnel that keeps under the ruins' hazards, the hero sank 1,200
// below it before it came back: the route went on from the point nearest that place, a
// shaft's foot past the hazards, and the hero swam at them from below and was struck
// down there again and again, every continue.
TEST_F(StageBotAtSea, GoesOnAlongTheStretchItSankFromBeforeItsContinue) {
    enum { TUNNEL_X = 11784, TUNNEL_Y = 7689, SANK_X = 11956, SANK_Y = 6520, POINT_X = 13400, POINT_Y = 7700 };
    fellAllBut(nullptr);
    stagebot::start(8);
    play(2, [] { return false; });
    // Along the route into the tunnel, then sunk far below it (a body down before its
    // continue, the bot's touches off meanwhile).
    ASSERT_GT(play(5000, [] { return player->x > TUNNEL_X && std::fabs(player->y - TUNNEL_Y) < 150; }), 0)
        << "at " << player->x << "," << player->y;
    player->x = player->prevX = SANK_X;
    player->y = player->prevY = SANK_Y;
    player->vx = player->vy = 0;
    float closest = 1e9f;
    play(1200, [&] {
        closest = std::min(closest, std::fabs(player->x - POINT_X) + std::fabs(player->y - POINT_Y));
        return closest < 150;
    });
    EXPECT_LT(closest, 150) << "at " << player->x << "," << player->y;
}
