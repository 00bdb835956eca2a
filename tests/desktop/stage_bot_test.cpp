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
    checkPointX = checkPointY = 0;
    placeHero(GALLERY_X, GALLERY_Y - 50);
    stagebot::start(14);
    play(30, [] { return false; });
    // Set onto a team mate at the far end of the gallery, where the view is.
    cameraX = targetCameraX = MATE_X - cameraWidth / 2;
    stagebot::letGo();
    setObjState(player, OBJSTATE_STAND);
    placeHero(MATE_X, GALLERY_Y - 50);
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
