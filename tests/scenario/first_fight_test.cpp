// A player's first fight on a small stage: walk right by the joystick, a spawner
// releases a grunt as the view reaches it, button A hits it until it dies, coins drop.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "engine/dictionary.h"

namespace {
int countKind(int kind) {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { n += (o->kind == kind) ? 1 : 0; });
    return n;
}
const int kGrunt = 1001;
const int kCoin = 1188;
}

TEST_F(StageTest, WalkRightMeetAGruntBeatItWithAAndCoinsDrop) {
    enterStage();
    int slot = addSpawner("enemytookwalk0.png", "enemytook", 1700, 200, kGrunt, 0, 1, 0, 1);
    ASSERT_EQ(slot, 1);
    int coinsBefore = myCoin;
    float startX = player->x;

    // Step 1: the joystick. A finger on the left half, dragged right past the dead zone.
    touchDown(1, 200, 300);
    steps(2);
    touchMove(1, 320, 300);
    Obj* grunt = nullptr;
    for (int i = 0; i < 600 && !(grunt = getObj("a1_1")); ++i) steps(1);
    ASSERT_NE(grunt, nullptr) << "the spawner wakes as the view's edge passes it";
    EXPECT_GT(player->x, startX + 200) << "the player walked right";
    EXPECT_EQ(spawner[slot].count, 0);

    // Step 2: close in, then let go of the joystick.
    for (int i = 0; i < 600 && std::fabs(grunt->x - player->x) > 120; ++i) steps(1);
    touchUp(1, 320, 300);
    steps(2);
    ASSERT_LT(std::fabs(grunt->x - player->x), 200);

    // Step 3: tap A until the grunt is down.
    float hp = grunt->hp;
    bool hurt = false;
    for (int i = 0; i < 200 && getObj("a1_1") && grunt->hp > 0; ++i) {
        press(2, btnA);
        steps(3);
        release(2, btnA);
        steps(9);
        hurt = hurt || grunt->hp < hp;
    }
    EXPECT_TRUE(hurt) << "A's hits land";
    EXPECT_LE(grunt->hp, 0) << "the grunt is beaten";

    // Step 4: its coins fall and are picked up or lie on the floor.
    int coinsSeen = 0;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        coinsSeen = std::max(coinsSeen, countKind(kCoin));
    }
    EXPECT_TRUE(coinsSeen > 0 || myCoin > coinsBefore) << "coins drop from the beaten grunt";
}
