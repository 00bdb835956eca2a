// The object pass: deep water, bars, hit-stop and focus.
#include "play/stage_fixture.h"
#include "behaviours/body_placement.h"

class ObjectPassTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        enterStage();
        steps(5);
    }
    Obj* fighter(const std::string& id, float x, float y) {
        Obj* o = spawnObj("enemygrunt0.png", int(x), int(y), 1101, 0, id);
        o->side = true;
        o->resetPose = true;
        o->hp = o->maxHp = 40;
        return o;
    }
    void water(float x, float y) { paintMap(int(x) - 40, int(y) - 40, 80, 80, CELL_DEEPWATER); }
    static int splashes() {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == KIND_FXSPLASH; });
        return n;
    }
};

TEST_F(ObjectPassTest, DeepWaterDrownsEnemiesOnce) {
    Obj* e = fighter("e1", 800, 300);
    water(800, 300);
    e->retain();
    steps(2);
    EXPECT_EQ(e->sprite, nullptr);
    EXPECT_EQ(splashes(), 11);
    e->release();

    // A corpse is removed without a second death.
    Obj* c = fighter("e2", 900, 300);
    c->hp = 0;
    c->deathDone = true;
    c->xpValue = 77;
    water(900, 300);
    eng::clearLog();
    steps(2);
    EXPECT_FALSE(getObj("e2"));
}

// Knocked down over a pool, a foe is not held up over the water as if landed: it falls in
// and drowns where its feet meet the water.
TEST_F(ObjectPassTest, AFoeKnockedDownOverDeepWaterDrownsAsItFallsIn) {
    eraseMap(600, 0, 400, 200);
    paintMap(600, 0, 400, 200, CELL_DEEPWATER);
    Obj* e = fighter("e1", 800, 300);
    e->idleState = 1101;
    e->knockdownState = OBJSTATE_KNOCKDOWN;
    e->knockbackX = 0;
    e->knockbackY = 5;
    e->retain();
    setObjState(e, OBJSTATE_KNOCKDOWN);
    bool lay = false;
    int i = 0;
    for (; i < 120 && e->sprite; ++i) {
        steps(1);
        if (e->sprite && e->state == OBJSTATE_KNOCKDOWN && e->aiStep2) lay = true;
    }
    EXPECT_EQ(e->sprite, nullptr) << "still at " << e->y << " in state " << e->state;
    EXPECT_FALSE(lay) << "it lay on the water";
    EXPECT_LE(i, 25) << "its knock-back carried it up and down into the water, no longer";
    e->release();
}

TEST_F(ObjectPassTest, DeepWaterSparesPartnersAndDeadLocalPlayers) {
    Obj* mate = spawnObj("char2walk0.png", 700, 300, 201, 0, "7");
    mate->isPlayer = mate->resetPose = true;
    mate->hp = mate->maxHp = 100;
    water(700, 300);
    steps(2);
    EXPECT_EQ(mate->hp, 100) << "a partner's mirror drowns on its own peer";

    player->x = 600;
    player->y = 300;
    player->hp = 5;
    player->maxHp = 100;
    water(600, 300);
    steps(1);
    EXPECT_EQ(player->hp, 0);
    EXPECT_TRUE(isContinue) << "single play opens the continue screen";
    EXPECT_FALSE(player->sprite->isVisible());
    float x = player->x;
    steps(3);
    EXPECT_EQ(player->x, x) << "a dead player stays";
}

TEST_F(ObjectPassTest, BarsFollowAndNeverTakeANaNScale) {
    Obj* e = fighter("e1", 800, 300);
    e->hpBar = eng::Sprite::create();
    e->hpBarFill = eng::Sprite::create();
    layerMain->addChild(e->hpBar);
    layerMain->addChild(e->hpBarFill);
    e->barHeight = 100;
    e->hp = 10;
    steps(1);
    EXPECT_FLOAT_EQ(e->hpBarFill->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(e->hpBar->getPositionY(), e->y + 110);
    e->maxHp = 0;
    steps(1);
    EXPECT_EQ(e->hpBarFill->getScaleX(), 0) << "a zero maximum shows an empty bar";
}

TEST_F(ObjectPassTest, HitStopHoldsTheStateClock) {
    Obj* e = fighter("e1", 800, 300);
    steps(3);
    int t = frameCount - e->stateFrame;
    e->freezeUntil = frameCount + 20;
    steps(10);
    EXPECT_EQ(frameCount - e->stateFrame, t);
    steps(20);
    int after = frameCount - e->stateFrame;
    steps(5);
    EXPECT_EQ(frameCount - e->stateFrame, after + 5) << "the clock runs again after the freeze";
}

// A hero that drowns but lives is put back on land from above, never into a slab that cuts
// across its body where it would start its fall.
TEST_F(ObjectPassTest, AHeroPutBackOnLandStartsFreeOfRock) {
    int py = int(cameraY + cameraHeight * 0.8f);
    int firstX = int(cameraX + 300);
    // A thin slab just above the drop's start, along the first spots it would take.
    paintMap(firstX - 20, py + 20, 300, 20, CELL_SOLID);
    player->x = cameraX + cameraWidth / 2;
    player->y = 300;
    player->hp = player->maxHp = 100;
    water(player->x, 300);
    steps(1);
    EXPECT_EQ(player->hp, 90);
    EXPECT_GE(player->x, float(firstX - 20 + 300)) << "past the slab";
    EXPECT_TRUE(bodyFreeAt(int(player->x), int(player->y)));
}
