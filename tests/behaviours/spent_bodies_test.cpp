// A body whose hp is spent goes down its death path whatever state it is in: a hero
// thrown, held, knocked down or in a skill begun after the last blow falls and the
// continue screen comes; a foe in such a state dies and counts as dead.
#include "hero_stage.h"
#include "behaviours/shared.h"
#include "core/enemy_setup.h"

class SpentBodies : public HeroStageTest {
protected:
    // Steps until the hero has fallen and the continue screen is up; the death states it
    // passed through, in order.
    std::vector<int> untilContinue(int most) {
        std::vector<int> seen;
        for (int i = 0; i < most && !isContinue; ++i) {
            steps(1);
            if (seen.empty() || seen.back() != player->state) seen.push_back(player->state);
        }
        return seen;
    }
    static bool contains(const std::vector<int>& v, int s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

// The hero put at no hp into states it can be left in by a blow or an input that came
// after it: each goes into the death fall at its next step, then the continue screen.
TEST_F(SpentBodies, AHeroAtNoHpFallsFromAnyState) {
    struct Case {
        int state;
        const char* what;
    } cases[] = {
        {OBJSTATE_THROWN, "thrown"}, {OBJSTATE_KNOCKDOWN, "knocked down"}, {OBJSTATE_HURT, "hurt"},
        {1637, "the lashing kick started on the step of the death"},     {OBJSTATE_STAND, "standing"},
        {OBJSTATE_PLAYERJUMP, "jumping"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        isContinue = false;
        player->hp = player->maxHp;
        setObjState(player, OBJSTATE_STAND);
        player->y = 200;
        steps(2);
        player->hp = 0;
        setObjState(player, k.state);
        steps(2);
        EXPECT_EQ(player->state, OBJSTATE_DIE) << "down at its next step";
        std::vector<int> seen = untilContinue(600);
        EXPECT_TRUE(isContinue) << "the continue screen comes";
        EXPECT_FALSE(contains(seen, OBJSTATE_STAND));
    }
}

// Every boss that holds and throws takes hold of the hero at 1 hp: the hero dies in the
// hold or the throw and the continue screen comes, never standing at no hp.
TEST_F(SpentBodies, EveryGrabberLeavesAHeroAtLowHpDown) {
    struct Case {
        int kind;
        const char* prefix;
        int hold;
    } cases[] = {
        {1825, "bossbearwolf", 1832}, {1920, "bossabigail", 1893}, {1965, "enemysaberwuuf", 1968},
        {2030, "bossjacob", 2034},    {2110, "char6", 2120},        {2020, "char7", 1640},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.prefix);
        isContinue = false;
        player->hp = player->maxHp;
        player->x = 600;
        player->y = 200;
        setObjState(player, OBJSTATE_STAND);
        steps(2);
        Obj* boss = doSpawnEnemy(std::string(k.prefix) + "walk0.png", k.prefix, k.kind, 700, 200, 1.5f, 0, getNextID());
        ASSERT_TRUE(boss);
        setEnemy(boss);
        ASSERT_TRUE(boss->sprite);
        boss->facing = -1;
        setObjState(boss, boss->idleState);
        player->hp = 1;
        player->invulnUntil = player->grabImmuneUntil = 0;
        boss->targetID = player->id;
        setObjStateGrappleSend(boss, k.hold);
        ASSERT_EQ(player->state, OBJSTATE_GRABBED);
        int spentStanding = 0;
        for (int i = 0; i < 900 && !isContinue; ++i) {
            steps(1);
            if (player->hp <= 0 && player->state != OBJSTATE_DIE && player->state != OBJSTATE_GRABBED &&
                player->state != OBJSTATE_THROWN)
                ++spentStanding;
        }
        EXPECT_TRUE(isContinue) << "the hero went down";
        EXPECT_LE(spentStanding, 1) << "no step at no hp outside its fall";
        removeObj(boss);
    }
}

// A foe left at no hp in a throw or a jump dies at its next step and is counted dead.
TEST_F(SpentBodies, AFoeAtNoHpDiesFromAnyState) {
    for (int state : {int(OBJSTATE_THROWN), int(OBJSTATE_JUMP), int(OBJSTATE_FALL), int(OBJSTATE_GRABBED)}) {
        SCOPED_TRACE(state);
        Obj* foe = doSpawnEnemy("enemygrunt0.png", "enemygrunt", 1101, 900, 400, 1, 0, getNextID());
        setEnemy(foe);
        ASSERT_TRUE(foe->sprite);
        foe->hp = 0;
        setObjState(foe, state);
        steps(2);
        EXPECT_EQ(foe->state, foe->deathState);
        EXPECT_TRUE(foe->deathDone);
        removeObj(foe);
    }
}
