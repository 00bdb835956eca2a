/*
 * Checks what a landed hit leads to: the damage after a block, shield or critical, the death
 * state, the coins dropped, and the combo and damage texts. The tests fix the chances that matter,
 * at 0 or 100, and then run the hit pass and combo check through stageStep(). Results are read
 * back from the objects the hit spawns, found by kind number, and from the fighters' own fields.
 */
#include "combat_world.h"

// The cast is unchecked, so pass only an object whose label is a bitmap font one.
static eng::LabelBMFont* labelOf(const Obj* o) { return static_cast<eng::LabelBMFont*>(o->label); }

TEST_F(CombatWorld, OneHitComboResetsSilentlyLongerOneShowsItsCount) {
    player = spawnObj("char1walk0.png", 500, 200, 1, 0, "0");
    Obj* v = victim("a1_1", 300, 200);
    v->stunChance = 0; // a hit leaves it standing: nothing reels
    Obj* a = swinger("hero1", 300, 5);
    a->hitInvuln = 1;
    stageStep(); // one hit; the victim does not reel
    EXPECT_EQ(comboCountAll[0], 0);
    EXPECT_FALSE(eng::logContains("COMBO"));
    EXPECT_EQ(countKind(1109), 0);

    for (int i = 0; i < 3; ++i) {
        // A victim with this much health ends the swing that hits it, so each round needs a new
        // box.
        addAttack(a, 0, 0, 20, 20);
        v->invulnUntil = 0;
        step();
        doAllCol();
        // The steps of stageStep() are written out here because this state must be set between the
        // pass and the combo check. A victim found standing would end the combo at one hit, as
        // above.
        setObjState(v, v->hurtState); // reeling keeps the combo running
        checkComboAll();
    }
    EXPECT_EQ(comboCountAll[0], 3);
    setObjState(v, v->idleState);
    checkComboAll();
    Obj* text = findKind(1109);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(labelOf(text)->getString(), "3 COMBO");
    EXPECT_FALSE(text->sprite->isVisible());
    EXPECT_EQ(comboCountAll[0], 0);
}

TEST_F(CombatWorld, SmallCarrierDropsOneBronzeCoin) {
    Obj* carrier = enemy("a1_1", 300, 200);
    // The coin is worth 10 though only 5 are carried, which leaves -5. A balance that is not
    // positive drops nothing, so the second call below adds no coin.
    carrier->coins = 5;
    spawnCoinsObj(carrier);
    ASSERT_EQ(countKind(1188), 1);
    Obj* coin = findKind(1188);
    EXPECT_EQ(coin->coins, 10);
    EXPECT_EQ(coin->sprite->getTextureName(), "loot_coinbronze_0.png");
    EXPECT_FLOAT_EQ(coin->sprite->getAnchorPoint().y, 0.1f);
    EXPECT_EQ(carrier->coins, -5);
    spawnCoinsObj(carrier);
    EXPECT_EQ(countKind(1188), 1);
}

TEST_F(CombatWorld, CoinDropsOncePerTenCoinsUntilSpent) {
    Obj* carrier = enemy("a1_1", 300, 200);
    // The balance runs 25, 15, 5, -5: three drops, the last one overdrawn.
    carrier->coins = 25;
    spawnCoinsObj(carrier); // three calls; draws below 51 give 10 each
    EXPECT_EQ(countKind(1188), 3);
    EXPECT_EQ(carrier->coins, -5);
}

TEST_F(CombatWorld, KillingHitDropsCoinsAndEntersTheDeathState) {
    Obj* v = victim("a1_1", 300, 12);
    // One coin spends exactly these 10, and a balance of zero drops no second one.
    v->coins = 10;
    swinger("hero1", 300, 20);
    stageStep();
    EXPECT_EQ(v->state, OBJSTATE_DIE);
    EXPECT_LE(v->hp, 0);
    EXPECT_EQ(countKind(1188), 1);
    // The dead victim keeps no hurt box, so later swings find nothing to hit.
    EXPECT_EQ(slotOf(v, proneAI, MAX_PRONE_AI), 0);
}

TEST_F(CombatWorld, BlockTakesAThirdAndABlockThatEmptiesTheBlockerKills) {
    paintMap(0, 0, 2000, 200, CELL_SOLID);
    // A blocked hit of 10 costs 3.3: 50 health falls to 46.7 and the block holds, while 3 health
    // falls below zero and the blocker dies.
    struct Case { float hp; int state; } cases[] = {{50, 1501}, {3, OBJSTATE_DIE}};
    for (const Case& c : cases) {
        Obj* v = victim("a1_1", 300, c.hp);
        v->blockState = 1501;
        v->blockChance = 100;
        v->guarding = true;
        Obj* a = swinger("hero1", 300, 10);
        stageStep();
        EXPECT_EQ(v->state, c.state) << c.hp;
        // The block ends the swing in both cases, even when the blocker dies of it.
        EXPECT_EQ(slotOf(a, attack, MAX_ATTACK), 0) << c.hp;
        if (c.state == 1501) {
            EXPECT_FLOAT_EQ(v->hp, float(50 - 10 * 0.33));
            EXPECT_TRUE(v->guarding);
        }
        removeObj(a);
        removeObj(v);
    }
}

TEST_F(CombatWorld, CriticalHitShowsItsNumberOnAHiddenCarrier) {
    Obj* v = victim("a1_1", 300, 200);
    Obj* a = swinger("hero1", 300, 10);
    a->critChance = 100;
    a->element = ELEMENT_FIERY;
    stageStep();
    // The critical turns 10 damage into 25, and the text below must show that raised amount.
    EXPECT_FLOAT_EQ(v->hp, 175);
    Obj* number = findKind(2134);
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->sprite->isVisible());
    EXPECT_EQ(labelOf(number)->getString(), "25");
    EXPECT_EQ(labelOf(number)->getFontFile(), "miniwaku1.fnt");
    EXPECT_EQ(countKind(1187), 0); // no ordinary number
    EXPECT_EQ(findKind(2135)->element, ELEMENT_FIERY);

    a->critChance = 0;
    // The first swing ended on its hit, so the plain hit needs a box of its own.
    addAttack(a, 0, 0, 20, 20);
    v->invulnUntil = 0;
    stageStep();
    Obj* plain = findKind(1187);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(labelOf(plain)->getString(), "10");
    EXPECT_EQ(labelOf(plain)->getFontFile(), "miniwaku0.fnt");
}

TEST_F(CombatWorld, PlayerShieldTakesPartOfAHitFromBehindOrWhileCrouching) {
    Obj* hero = spawnObj("char1walk0.png", 300, 200, 1, 0, "0");
    hero->hp = hero->maxHp = 100;
    hero->hurtState = OBJSTATE_HURT;
    hero->prefix = "char1";
    player = hero;
    addProne(hero, 0, 0, 20, 20);
    Obj* foe = enemy("a1_1", 310, 200);
    foe->damage = 30;
    foe->hitFreeze = 7;
    setObjState(hero, OBJSTATE_CROUCH);
    addAttack(foe, 0, 0, 20, 20);
    stageStep();
    // The shield lets through 30 * 0.33 = 9.9, leaving 90.1 health. The hero stays crouched and
    // keeps his facing, but is still pushed away from the foe at 310.
    EXPECT_FLOAT_EQ(hero->hp, float(100 - 30 * 0.33));
    EXPECT_EQ(hero->state, OBJSTATE_CROUCH);
    EXPECT_FLOAT_EQ(hero->facing, 1);
    EXPECT_FLOAT_EQ(hero->vx, -20);
    EXPECT_EQ(countKind(1107), 1);
}
