/*
 * Checks what a newly spawned enemy is given for its kind, the world's ratios, the stage, the
 * difficulty and the player count. A spawn call places the object and gives it a sprite and a hurt
 * box; setEnemy then fills in hit points, coins, state and boss effects, reading fields such as
 * isBoss and mount, so those are set between the two calls. Results land partly on the object and
 * partly in globals such as imgBossBar, lockScreenFrame and fadeMusicURL, which the boss tests
 * clear or compare between spawns.
 */
#include "combat_world.h"
#include "core/geometry.h"

class EnemySetup : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        imgBossBar[0] = eng::Sprite::create();
        imgBossBar[0]->retain();
        // Slot 0 starts hidden, so a test that finds it visible knows the boss setup showed it.
        imgBossBar[0]->setVisible(false);
        imgBossBar[1] = eng::Sprite::create();
        imgBossBar[1]->retain();
    }
    // isBoss is written before setEnemy, which reads it; set on the returned object it would come
    // too late for the bar, lock and music.
    Obj* spawnEnemy(int kind, const std::string& id, bool boss = false, int x = 600) {
        Obj* o = doSpawnEnemy("enemytookwalk0.png", "enemytook", kind, x, 200, 1, 0, id);
        o->isBoss = boss;
        setEnemy(o);
        return o;
    }
};

TEST_F(EnemySetup, SpawnGivesCommonDefaultsAndAHurtBox) {
    Obj* o = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, 1000, 300, 1.5f, 90, "a2_1");
    // The cursor depends only on the spawn point: 200 + 60 = 260, and 260 % 100 = 60.
    EXPECT_EQ(o->rndCursor, (1000 / 5 + 300 / 5) % 100);
    EXPECT_FLOAT_EQ(o->facing, -1); // the camera centre is to its left
    EXPECT_FLOAT_EQ(o->sprite->getScaleX(), -1.5f);
    EXPECT_NEAR(o->angle, halfPI, 1e-6);
    EXPECT_TRUE(o->side);
    EXPECT_TRUE(o->replicated);
    EXPECT_EQ(o->sprite->getZOrder(), 20);
    const HitBox& box = proneAI[o->proneIndex];
    EXPECT_EQ(box.owner, o);
    // int() cuts the fraction: 140 x 0.45 x 1.5 = 94.5 gives 94. Both sizes grow with the spawn
    // scale of 1.5.
    EXPECT_EQ(box.offsetY, int(140 * 0.45 * 1.5));
    EXPECT_EQ(box.halfWidth, int(100 * 0.4 * 1.5));
}

TEST_F(EnemySetup, CoinsFollowHitPointsRoundedUpAndAMount) {
    aiHPRatio = 23; // a kind without a row keeps the ratio as its hit points
    Obj* plain = spawnEnemy(1100, "a1_1");
    EXPECT_FLOAT_EQ(plain->maxHp, 23);
    EXPECT_EQ(plain->coins, 60);
    EXPECT_EQ(plain->xpValue, 60);
    Obj* rider = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1100, 600, 200, 1, 0, "a1_2");
    // The two calls are made by hand here because spawnEnemy would run setEnemy before mount could
    // be set. The mount adds 20 coins to the 60 of the plain enemy.
    rider->mount = 1;
    setEnemy(rider);
    EXPECT_EQ(rider->coins, 80);
}

TEST_F(EnemySetup, KindRowsGiveTheirValues) {
    bossHPRatio = 2;
    aiDamageRatio = 0.5f;
    // The starting state is often the kind itself, but 2110 starts in 1450 and 1875 in 1878. Kind
    // 1940 ends up without a hurt box.
    struct Case { int kind; float hp; const char* name; int state; int blockChance; bool box; } cases[] = {
        {1003, 15, "", 1003, 0, true},
        {2110, 800, "RAVEN", 1450, 30, true},
        {1940, 1, "", 1940, 0, false},
        {1681, 90000, "", 1681, 0, true},
        {1875, 20, "The Pawn", 1878, 20, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        Obj* o = spawnEnemy(c.kind, "a9_" + std::to_string(++n));
        EXPECT_FLOAT_EQ(o->maxHp, c.hp) << c.kind;
        EXPECT_EQ(o->displayName, c.name) << c.kind;
        EXPECT_EQ(o->state, c.state) << c.kind;
        EXPECT_EQ(o->blockChance, c.blockChance) << c.kind;
        EXPECT_EQ(slotOf(o, proneAI, MAX_PRONE_AI) != 0, c.box) << c.kind;
    }
}

TEST_F(EnemySetup, BossScalingFollowsThePlayerCount) {
    // Poise grows by players x 0.6 + 0.4, cut to an int: 2 players give 1.6 and so 160. Stun
    // chance loses 40 for each player after the first.
    struct Case { float players; int maxPoise, stun, hurtFrames; } cases[] = {
        {1, 100, 100, 13}, {2, 160, 60, 3}, {3, 219, 20, 2}}; // 3 x 0.6 + 0.4 is just below 2.2
    for (const Case& c : cases) {
        Obj o;
        o.maxPoise = 100;
        o.hurtFrames = 13;
        scaleBossForPlayers(&o, c.players);
        EXPECT_EQ(o.maxPoise, c.maxPoise) << c.players;
        EXPECT_EQ(o.poise, c.maxPoise) << c.players;
        EXPECT_EQ(o.stunChance, c.stun) << c.players;
        EXPECT_EQ(o.hurtFrames, c.hurtFrames) << c.players;
    }
}

TEST_F(EnemySetup, FirstBossStartsBarLockAndMusicALaterOneDoesNot) {
    currentStageID = 1;
    player = spawnObj("char1walk0.png", 400, 200, 1, 0, "0");
    step(10);
    Obj* boss = spawnEnemy(1421, "a1_1", true);
    EXPECT_TRUE(imgBossBar[0]->isVisible());
    EXPECT_EQ(imgBossBar[0]->getOpacity(), 0); // faded in by the bar on early stages
    EXPECT_EQ(lockScreenFrame, frameCount + 480);
    EXPECT_EQ(fadeMusicURL, "bgmboss1.mp3");
    EXPECT_EQ(boss->stunChance, 100);
    EXPECT_TRUE(eng::logContains("stunPercent 100 10"));
    EXPECT_EQ(boss->xpValue, getStageBonus(1));

    // Cleared so that a second music request would show up as a non-empty name.
    fadeMusicURL.clear();
    int lock = lockScreenFrame;
    // Moves frameCount on, so a lock taken again would differ from the saved one.
    step(50);
    spawnEnemy(1419, "a1_2", true);
    EXPECT_EQ(fadeMusicURL, "");
    EXPECT_EQ(lockScreenFrame, lock);
}

TEST_F(EnemySetup, StageFourteenKeepsOnlyTheBossOfItsDifficulty) {
    currentStageID = 14;
    struct Case { int kind; int difficulty; bool kept; } cases[] = {
        {2030, 1, false}, {2030, 2, true}, {2020, 1, true}, {2020, 3, false}};
    int n = 0;
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        std::string id = "a3_" + std::to_string(++n);
        Obj* o = doSpawnEnemy("bossjacobwalk0.png", "bossjacob", c.kind, 600, 200, 1, 0, id);
        o->isBoss = true;
        // setEnemy may remove the boss that does not fit the difficulty. This reference keeps the
        // object readable afterwards, when a null sprite marks the removal.
        o->retain();
        setEnemy(o);
        EXPECT_EQ(o->sprite != nullptr, c.kept) << c.kind << " " << c.difficulty;
        EXPECT_EQ(imgBossBar[0]->isVisible(), c.kept) << c.kind;
        EXPECT_EQ(fadeMusicURL.empty(), !c.kept) << c.kind;
        o->release();
        // The bar and the music name outlive the boss, so both are reset or the next case would
        // read this one's result.
        imgBossBar[0]->setVisible(false);
        fadeMusicURL.clear();
        // Looked up by id, since after release() a rejected boss may no longer exist.
        if (getObj(id)) removeObj(getObj(id));
    }
}

TEST_F(EnemySetup, FighterStartsInItsIntroInvulnerableAndWithoutCoins) {
    step(5);
    Obj* f = spawnFighter(0, true, 800, 200);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, 1825);
    EXPECT_EQ(f->state, 1450);
    EXPECT_EQ(f->invulnUntil, frameCount + 180);
    EXPECT_EQ(f->coins, 0);
    EXPECT_FLOAT_EQ(f->facing, -1);
    // 200 ahead of the spawn x of 800, in the direction it faces.
    EXPECT_FLOAT_EQ(f->destX, 600);
    EXPECT_FLOAT_EQ(f->maxHp, 110);
    EXPECT_FLOAT_EQ(f->damage, 13);
    EXPECT_EQ(f->thinkInterval, 6);
    EXPECT_EQ(spawnFighter(13, false, 0, 0), nullptr);
}

TEST_F(EnemySetup, PartsAreLinkedAndGoWithTheirBoss) {
    Obj* pork = spawnEnemy(1701, "a4_1");
    for (int j = 0; j < 8; ++j) {
        // The link runs both ways by id, not by pointer: the boss lists its parts, and each part
        // holds the boss in partID[0].
        Obj* m = getObj(pork->partID[j]);
        ASSERT_NE(m, nullptr) << j;
        EXPECT_EQ(m->kind, 1704);
        EXPECT_EQ(m->partID[0], "a4_1");
        // Dividing by 14 spreads the eight parts over half a circle: j = 7 gives 7 / 14 of a turn,
        // which is pi.
        EXPECT_FLOAT_EQ(m->baseAngle, float(j) / 14 * twoPI);
    }
    EXPECT_EQ(getObj(pork->partID[1])->sprite->getTextureName(), "enemyporkulator2.png");
    Obj* eg = spawnEnemy(1851, "a4_2", true);
    Obj* head = getObj("a4_2head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(eg->partID[0], "a4_2head");
    EXPECT_TRUE(head->isBoss);
    EXPECT_FLOAT_EQ(head->maxHp, 450);
    EXPECT_EQ(slotOf(eg, proneAI, MAX_PRONE_AI), 0);
    // Only the two bosses are removed by hand; an empty map shows that their parts went with them.
    removeObj(pork);
    removeObj(eg);
    EXPECT_EQ(objectMap.count(), 0u);
}

TEST_F(EnemySetup, NukeSendsTheLivingOfOneSideIntoTheirDeathState) {
    Obj* foe = spawnEnemy(1003, "a5_1");
    Obj* gone = spawnEnemy(1003, "a5_2");
    // Already dead, so the nuke must pass it over and leave its state alone.
    gone->hp = 0;
    Obj* friendly = doSpawnAllie("enemytookwalk0.png", "enemytook", 1003, 600, 200, 1, "i77", false);
    friendly->hp = 5;
    doNuke(true);
    EXPECT_EQ(foe->state, OBJSTATE_DIE);
    // The nuke changes the state only and leaves hit points above zero, so hp alone does not tell
    // that this enemy is dying.
    EXPECT_GT(foe->hp, 0);
    EXPECT_EQ(gone->state, 1003);
    EXPECT_EQ(friendly->state, 1003);
}
