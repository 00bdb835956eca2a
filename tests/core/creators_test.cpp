/*
 * Checks what the creator functions leave behind: the fields they fill in, the boxes they
 * register, and the extra objects they spawn. createPlayer() gives a local hero a hurt box and
 * companions and makes him the global player, while a remote one in multiplayer gets none of
 * these. Companions and mounts are tied to their hero by ids built from his own, such as "0pet"
 * and "0dog", so the tests look them up by name.
 */
#include "combat_world.h"
#include "core/geometry.h"

TEST_F(CombatWorld, BulletFliesAlongItsAngle) {
    // Angles are measured from the upward axis, not from the x axis: 0 moves a bullet by +10 in y
    // each step, and a quarter turn moves it by +10 in x.
    struct Case { float angle; float dx, dy; } cases[] = {{0, 0, 10}, {halfPI, 10, 0}};
    for (const Case& c : cases) {
        Obj* b = spawnBullet("fxarrow.png", 1000, 2000, c.angle, 10);
        EXPECT_EQ(b->kind, KIND_BULLET);
        EXPECT_TRUE(b->side);
        EXPECT_TRUE(b->isBullet);
        EXPECT_FLOAT_EQ(b->damage, 10);
        // For a bullet this field holds the slot of its attack box, so 0 would mean it has none.
        ASSERT_NE(b->attackStat, 0);
        EXPECT_FALSE(attack[b->attackStat].hitsEnemySide);
        // 64 * 0.2 is 12.8, cut to 12.
        EXPECT_EQ(attack[b->attackStat].halfWidth, int(64 * 0.2));
        for (int i = 1; i <= 3; ++i) {
            step();
            doMove(b);
            EXPECT_NEAR(b->x, 1000 + c.dx * float(i), 1e-3) << c.angle;
            EXPECT_NEAR(b->y, 2000 + c.dy * float(i), 1e-3) << c.angle;
        }
    }
}

TEST_F(CombatWorld, LocalPlayerGetsIdsBoxesAndAPetWithItsOwnersDamage) {
    Obj* hero = createPlayer("0", "me", 4, 0, 3, "no_such_sword");
    ASSERT_EQ(hero, player);
    EXPECT_EQ(hero->state, OBJSTATE_STAND);
    EXPECT_EQ(hero->kind, 4);
    EXPECT_EQ(hero->prefix, "char4");
    EXPECT_FLOAT_EQ(hero->scale, 1.33f);
    EXPECT_FLOAT_EQ(hero->hp, 80);
    EXPECT_EQ(hero->attackState, OBJSTATE_ATTACK_FIST); // an unknown key is bare-handed
    EXPECT_TRUE(eng::logContains("setWeapon unknown item no_such_sword"));
    EXPECT_EQ(prone[hero->proneIndex].owner, hero);
    // 1.33 * 60 is 79.8, cut to 79: the box grows with the hero's scale.
    EXPECT_EQ(prone[hero->proneIndex].halfHeight, int(1.33f * 60));
    EXPECT_EQ(hero->sprite->getZOrder(), 30);
    EXPECT_TRUE(eng::logContains("createPlayer 0 char4 400 300"));

    Obj* pet = getObj("0pet");
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->kind, 103);
    EXPECT_EQ(pet->controllerID, "0");
    EXPECT_FLOAT_EQ(pet->baseDamage, hero->baseDamage); // taken after the owner's stats
    EXPECT_GT(pet->baseDamage, 0);

    // Creating the same id again must replace the companions, not add to them. The removal is
    // logged once because the first creation had no old pet to remove.
    createPlayer("0", "me", 4, 0, 3, "no_such_sword");
    int companions = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { companions += o->kind == KIND_CHAR4PET; });
    EXPECT_EQ(companions, 1);
    EXPECT_EQ(getObj("0companion")->controllerID, "0");
    EXPECT_EQ(logCount("remove old pet"), 1);
}

TEST_F(CombatWorld, CheckpointStartMovesTheCameraAtOnce) {
    checkPointX = 5000;
    checkPointY = 420;
    Obj* hero = createPlayer("0", "me", 1, 0, 0, "");
    EXPECT_FLOAT_EQ(hero->x, 5000);
    EXPECT_FLOAT_EQ(hero->y, 420);
    // The view starts 550 left of the hero and 200 below him: 5000 - 550 and 420 - 200. Reading
    // cameraX itself, not its target, shows that the camera has jumped there.
    EXPECT_FLOAT_EQ(cameraX, 4450);
    EXPECT_FLOAT_EQ(targetCameraY, 220);
    Obj* other = createPlayer("7", "them", 1, 0, 0, ""); // a peer starts at the spawn point
    EXPECT_FLOAT_EQ(other->x, 400);
}

TEST_F(CombatWorld, RemotePlayerHasNoBoxAndNoPetInCoop) {
    isMultiPlayer = true;
    Obj* other = createPlayer("7", "them", 2, 1, 5, "");
    EXPECT_TRUE(other->isRemote);
    EXPECT_EQ(other->state, OBJSTATE_REMOTEWALK);
    EXPECT_EQ(other->proneIndex, 0);
    EXPECT_EQ(other->prefix, "char2_1");
    EXPECT_EQ(other->displayName, "them");
    // Pet 5 was asked for, yet none is made for a remote hero.
    EXPECT_EQ(getObj("7pet"), nullptr);
    EXPECT_EQ(player, nullptr);
    EXPECT_TRUE(eng::logContains("createOtherPlayer 7 char2_1 400 300"));
    // The flag is global, so it is put back here. A failed EXPECT does not leave the test, so this
    // line is still reached.
    isMultiPlayer = false;
}

TEST_F(CombatWorld, ZeroCharacterOnlyRemovesThePlayer) {
    Obj* hero = createPlayer("0", "me", 1, 0, 0, "");
    // Character 0 returns the removed hero, so a pointer that is not null does not prove a live
    // player: his sprite is gone and his id is no longer found.
    EXPECT_EQ(createPlayer("0", "me", 0, 0, 0, ""), hero);
    EXPECT_EQ(hero->sprite, nullptr);
    EXPECT_EQ(getObj("0"), nullptr);
}

TEST_F(CombatWorld, MountTakesTheRiderIntoItsRideState) {
    Obj* hero = createPlayer("0", "me", 1, 0, 0, "");
    Obj* dog = spawnMount(hero, 1);
    EXPECT_EQ(dog->id, "0dog");
    EXPECT_EQ(dog->kind, 1131);
    EXPECT_EQ(dog->prefix, "dog1");
    EXPECT_EQ(dog->targetID, "0");
    // The mount's own scale and the scale its sprite is drawn at are separate values here, 2 and
    // 1.33.
    EXPECT_FLOAT_EQ(dog->scale, 2);
    EXPECT_FLOAT_EQ(dog->sprite->getScaleX(), 1.33f);
    EXPECT_EQ(hero->mount, 1);
    EXPECT_EQ(hero->state, OBJSTATE_RIDE);
}
