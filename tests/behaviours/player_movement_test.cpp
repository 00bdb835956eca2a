// The local player moved by the joystick and the jump button: walking, the jump's arc
// and landing, deep water, the ghost and its respawn; the checks where a partner's
// commands enter its mirror.
#include "hero_stage.h"
#include "behaviours/player_mirror.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/audio.h"
#include <limits>

// Drives the local hero through simulated touches and button presses, steps the stage, and reads
// position, state, hp and sounds back. The hero starts on ground whose top is at y 200, and
// several tests dig a gap or a pool into that ground first. Two tests instead spawn a partner's
// mirror and check which states and positions it accepts and where its walk stops. Loops that wait
// for an event carry a step limit, so a hero that never lands or falls fails a check instead of
// hanging the run.
class PlayerMoveTest : public HeroStageTest {
protected:
    // A landing may play either of two sounds, so both are summed. The counts keep growing, so
    // callers compare with a value taken beforehand.
    size_t landSounds() {
        auto* a = eng::AudioEngine::getInstance();
        return a->count("playEffect", "land0.mp3") + a->count("playEffect", "land1.mp3");
    }
};

TEST_F(PlayerMoveTest, WalkingFollowsTheAimAtTheHerosSpeed) {
    ASSERT_EQ(player->state, OBJSTATE_STAND);
    ASSERT_GT(player->walkSpeed, 0);
    touchDown(1, 200, 300);
    steps(1);
    touchMove(1, 400, 300); // aim far to the right
    // Two steps for the new aim to take hold before the speed is measured.
    steps(2);
    for (int step = 0; step < 5; ++step) {
        float x = player->x;
        steps(1);
        EXPECT_FLOAT_EQ(player->x - x, player->walkSpeed) << "step " << step;
        EXPECT_EQ(player->facing, 1);
        EXPECT_EQ(player->state, OBJSTATE_STAND);
    }
    touchUp(1, 400, 300);
    steps(2);
    float x = player->x;
    steps(3);
    EXPECT_EQ(player->x, x) << "a free joystick aims at the player: it stands";
}

TEST_F(PlayerMoveTest, JumpArcAndLanding) {
    size_t before = landSounds();
    press(5, btnB);
    steps(1);
    release(5, btnB);
    ASSERT_EQ(player->state, OBJSTATE_PLAYERJUMP);
    steps(1);
    EXPECT_FLOAT_EQ(player->y, 228) << "the first step rises by 28";
    float peak = player->y;
    int air = 0;
    // The limit of 100 ends the loop if the hero never lands; the check for fewer than 60 then
    // fails.
    while (player->state == OBJSTATE_PLAYERJUMP && air < 100) {
        peak = std::max(peak, player->y);
        steps(1);
        ++air;
    }
    EXPECT_GT(peak, 400);
    EXPECT_LT(air, 60);
    EXPECT_EQ(player->state, OBJSTATE_STAND);
    EXPECT_FLOAT_EQ(player->y, 200);
    EXPECT_EQ(landSounds(), before + 1);
}

TEST_F(PlayerMoveTest, WalkingOffALedgeFallsIntoDeepWater) {
    // The pool's surface lies at 150, 50 below the ground, so the hero has to fall before it
    // touches water.
    eraseMap(700, 0, 600, 200);
    paintMap(700, 0, 600, 150, CELL_DEEPWATER);
    player->hp = player->maxHp = 200;
    touchDown(1, 200, 300);
    steps(1);
    touchMove(1, 400, 300);
    int fell = 0;
    // The first loss of hp ends the walk: a tenth of 200 is 20, which leaves 180.
    for (int i = 0; i < 200 && player->hp == 200; ++i) {
        steps(1);
        if (player->state == OBJSTATE_PLAYERFALL) fell += 1;
    }
    EXPECT_GT(fell, 0) << "the walk ends in a fall";
    EXPECT_EQ(player->hp, 180) << "deep water takes a tenth";
    bool number = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (auto* l = dynamic_cast<eng::LabelBMFont*>(o->label))
            if (o->kind == KIND_FXHURT && l->getFontFile() == "miniwaku3.fnt" && l->getString() == "20") number = true;
    });
    EXPECT_TRUE(number) << "the hero's own loss shows in miniwaku3.fnt";
}

// Falling onto a pool, the hero drops straight in where its feet meet the water: no landing
// over it, no stand on nothing, and the splash puts it back on land.
TEST_F(PlayerMoveTest, AFallOntoDeepWaterDropsStraightIn) {
    eraseMap(900, 0, 200, 200);
    paintMap(900, 0, 200, 200, CELL_DEEPWATER);
    player->hp = player->maxHp = 200;
    // The previous position is moved too, so the next step does not see a long travel from the old
    // place.
    player->x = player->prevX = 1000;
    player->y = player->prevY = 400;
    player->vx = 0;
    targetX = 1000; // the free joystick holds it over the pool
    setObjState(player, OBJSTATE_PLAYERFALL);
    size_t before = landSounds();
    int in = 0, stood = 0;
    for (int i = 1; i <= 40 && player->hp == 200; ++i) {
        steps(1);
        // Only steps before the splash count, since afterwards the hero is put back on land and
        // may well stand.
        if (player->hp == 200 && player->state == OBJSTATE_STAND) stood += 1;
        in = i;
    }
    EXPECT_EQ(player->hp, 180) << "it fell in";
    EXPECT_LE(in, 16) << "in at step " << in << ", as its fall from 400 takes";
    EXPECT_EQ(stood, 0) << "it stood over the water";
    EXPECT_EQ(landSounds(), before) << "no landing on water";
}

TEST_F(PlayerMoveTest, GhostCountsDownAndRespawnsOnALivingPartner) {
    Obj* partner = spawnObj("char2walk0.png", 900, 200, OBJSTATE_REMOTEWALK, 0, "7");
    partner->isPlayer = true;
    partner->isRemote = true;
    partner->hp = 50;
    // The countdown is written into this label, and the display name takes its place again at the
    // respawn.
    player->label = createTextBMP(layerMain, "", "miniwaku0.fnt", 0, 0);
    player->displayName = "me";
    player->hp = 0;
    setObjState(player, OBJSTATE_DEAD);
    auto label = [&] { return static_cast<eng::LabelBMFont*>(player->label)->getString(); };
    struct At { int t; std::string shown; };
    // The number shown is 10 - (t - 1) / 60 in whole numbers: t = 60 gives 10, t = 61 gives 9, t =
    // 601 gives 0. The rows must rise in t, because the loop below only steps forward.
    const At table[] = {{1, "10"}, {60, "10"}, {61, "9"}, {600, "1"}, {601, "0"}, {660, "0"}};
    int t = 0;
    for (const At& a : table) {
        while (t < a.t) {
            steps(1);
            ++t;
        }
        EXPECT_EQ(label(), a.shown) << "t = " << a.t;
        EXPECT_EQ(player->state, OBJSTATE_DEAD);
        EXPECT_EQ(player->hp, 0);
        EXPECT_TRUE(player->ignoreWater);
        EXPECT_EQ(player->sprite->getOpacity(), 100);
    }
    EXPECT_EQ(gameOverFrame, 0) << "a partner lives";
    steps(1);
    EXPECT_EQ(player->state, OBJSTATE_PLAYERFALL) << "t = 661";
    EXPECT_EQ(player->hp, player->maxHp);
    EXPECT_EQ(label(), "me");
    EXPECT_FALSE(player->ignoreWater);
}

TEST_F(PlayerMoveTest, AloneTheGhostEndsTheGame) {
    player->hp = 0;
    setObjState(player, OBJSTATE_DEAD);
    steps(1);
    // The game ends within the ghost's very first step when no partner is left alive.
    EXPECT_EQ(gameOverFrame, frameCount);
}

TEST_F(PlayerMoveTest, MirrorsCheckWhatPeersSend) {
    Obj* mirror = spawnObj("char2walk0.png", 900, 200, OBJSTATE_REMOTEWALK, 0, "7");
    mirror->isPlayer = mirror->isRemote = true;
    struct Case { int state; int taken; };
    // Known states pass through unchanged; an unknown or negative number comes back as the walk
    // the mirror is already in.
    const Case cases[] = {
        {OBJSTATE_REMOTECLIMB, OBJSTATE_REMOTECLIMB}, {OBJSTATE_PLAYERJUMP, OBJSTATE_PLAYERJUMP},
        {OBJSTATE_ATTACK_SWORD, OBJSTATE_ATTACK_SWORD}, {99999, OBJSTATE_REMOTEWALK}, {-4, OBJSTATE_REMOTEWALK},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptRemoteState(mirror, c.state), c.taken) << c.state;
    // NaN compares false with everything, so a plain range test can let it slip through. A finite
    // value beyond the range of int must be refused as well, since converting it is undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(acceptRemotePosition(mirror, nan, 10));
    EXPECT_FALSE(acceptRemotePosition(mirror, 10, inf));
    EXPECT_FALSE(acceptRemotePosition(mirror, 3e38f, 10)) << "finite, but no int holds it";
    EXPECT_FALSE(acceptRemotePosition(mirror, 10, -1e6f));
    // A refusal leaves the mirror untouched: the call with a good x of 10 and an infinite y must
    // not store the 10.
    EXPECT_EQ(mirror->x, 900);
    EXPECT_TRUE(acceptRemotePosition(mirror, 950, 200));
    EXPECT_EQ(mirror->x, 950);
}

TEST_F(PlayerMoveTest, WalkingMirrorStopsAtAnEdge) {
    eraseMap(1000, 0, 400, 200);
    Obj* mirror = spawnObj("char2walk0.png", 960, 200, OBJSTATE_REMOTEWALK, 0, "7");
    mirror->isPlayer = mirror->isRemote = true;
    mirror->vx = 8;
    // At 8 a step the mirror would reach the edge at 1000 after 5 steps and 1120 after 20; it has
    // to stop short and stay at ground height.
    steps(20);
    EXPECT_LE(mirror->x, 1000);
    EXPECT_GT(mirror->x, 985);
    EXPECT_EQ(mirror->y, 200);
}

TEST_F(PlayerMoveTest, FallingThroughAGapToTheWorldsBottomPutsTheHeroBackOnGround) {
    struct Case { const char* name; bool floorInBottomRow; };
    for (const Case& k : {Case{"a gap down to the bottom", false}, Case{"a floor in the bottom row", true}}) {
        SCOPED_TRACE(k.name);
        eraseMap(700, 0, 600, 200);
        if (k.floorInBottomRow) paintMap(700, 0, 600, 20, CELL_SOLID);
        player->x = 600;
        player->y = 200;
        player->hp = player->maxHp = 200;
        setObjState(player, OBJSTATE_STAND);
        touchDown(1, 200, 300);
        steps(1);
        touchMove(1, 400, 300);
        float lowest = 1e9f;
        int i = 0;
        // Falling out of the world costs hp and ends the loop early; with a floor at the bottom hp
        // stays at 200 and all 120 steps run.
        for (; i < 120 && player->hp == 200; ++i) {
            steps(1);
            lowest = std::min(lowest, player->y);
        }
        touchUp(1, 400, 300);
        if (k.floorInBottomRow) {
            EXPECT_EQ(player->hp, 200) << "the floor holds it";
            EXPECT_FLOAT_EQ(lowest, 20);
        } else {
            ASSERT_LT(i, 120) << "it never stays under the stage";
            EXPECT_EQ(player->hp, 180) << "a tenth, as a fall into deep water takes";
            EXPECT_EQ(player->state, OBJSTATE_FALL);
            EXPECT_GT(player->y, 200) << "back above the ground in view";
            steps(60);
            EXPECT_EQ(player->state, OBJSTATE_STAND);
            EXPECT_FLOAT_EQ(player->y, 200);
            // The gap covers x 700 to 1299, so 1300 is the first column of ground on its right.
            EXPECT_TRUE(player->x < 700 || player->x >= 1300) << "on ground, not over the gap";
        }
        // Fills the gap again, so the next case and later steps find whole ground.
        paintMap(700, 0, 600, 200, CELL_SOLID);
        steps(2);
    }
}

TEST_F(PlayerMoveTest, ASwimmerCannotRisePastTheTopBorder) {
    bool savedWater = isWaterStage;
    int savedTop = borderTop;
    isWaterStage = true;
    borderTop = 1400;
    press(5, btnB); // held: the swim stroke restarts every 16 steps
    float highest = 0;
    bool reachedTop = false;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        highest = std::max(highest, player->y + float(player->height));
        // Exact equality is meant: the head is stopped on the border itself, not somewhere near
        // it.
        reachedTop = reachedTop || player->y + float(player->height) == float(borderTop);
    }
    release(5, btnB);
    EXPECT_LE(highest, 1400) << "the head stays under the top border";
    EXPECT_TRUE(reachedTop) << "held strokes carry it up to the border";
    steps(200);
    EXPECT_EQ(player->state, OBJSTATE_STAND) << "let go, it sinks back to the floor";
    EXPECT_FLOAT_EQ(player->y, 200);
    // Both are globals that outlive the test.
    isWaterStage = savedWater;
    borderTop = savedTop;
}
