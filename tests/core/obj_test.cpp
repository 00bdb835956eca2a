/*
 * Follows a game object from spawn to removal: its id and start values, its random draws, who may
 * change its state, and what entering a state or dying does to it. Objects are registered in
 * objectMap by id, and the tests look them up with getObj to see whether they are still in play.
 * Time passes only through step(), which advances frameCount, so checks on stateFrame depend on
 * how many steps ran before. Removed objects lose their sprite and their map entry but stay
 * readable, which several tests use to inspect them afterwards.
 */
#include "world_fixture.h"
#include "progress/progress.h"
#include <json/json.h>

TEST_F(World, LocalIdsCountUpAndOwnerIdsTakeSuffixes) {
    // The id counter has to start afresh for each test, otherwise the first id would not be i1.
    EXPECT_EQ(getNextID(), "i1");
    EXPECT_EQ(getNextID(), "i2");
    Obj* hero = spawnObj("char1walk0.png", 400, 300, 1, 0, myPlayerID);
    const char* suffixes[] = {"pet", "dog", "companion"};
    for (const char* s : suffixes) {
        // The hero's id is this player's id, 0, so the companions are registered as 0pet, 0dog and
        // 0companion.
        Obj* o = spawnObj("char1walk0.png", 400, 300, 101, 0, hero->id + s);
        EXPECT_EQ(getObj("0" + std::string(s)), o);
    }
    EXPECT_EQ(objectMap.count(), 4u);
}

TEST_F(World, SpawnGivesStartValuesAndWorldPlacement) {
    // The frame count starts at 1, so 41 steps lead to 42. Spawning later than the first frame
    // shows that stateFrame and spawnFrame are taken from the clock.
    step(41);
    Obj* o = spawnObj("char1walk0.png", 32800, 230, 1001, 0.5f, "a3_1");
    EXPECT_EQ(o->kind, 1001);
    EXPECT_EQ(o->state, 1001);
    EXPECT_EQ(o->idleState, 1001);
    EXPECT_EQ(o->stateFrame, 42);
    EXPECT_EQ(o->spawnFrame, 42);
    EXPECT_EQ(o->spawnX, 32800); // past the 16-bit range
    EXPECT_EQ(o->spawnY, 230);
    EXPECT_FLOAT_EQ(o->prevX, 32800);
    EXPECT_FLOAT_EQ(o->scale, 1);
    EXPECT_FLOAT_EQ(o->facing, 1);
    EXPECT_FLOAT_EQ(o->angle, 0.5f);
    EXPECT_FLOAT_EQ(o->baseAngle, 0.5f);
    EXPECT_FLOAT_EQ(o->walkSpeed, 6);
    EXPECT_EQ(o->despawnMargin, 700);
    EXPECT_EQ(o->despawnMarginY, 500);
    EXPECT_EQ(o->stunChance, 100);
    // The start of the random cursor comes from the position, here 33030 % 100 = 30, so peers that
    // spawn an object at the same place draw the same numbers.
    EXPECT_EQ(o->rndCursor, (32800 + 230) % 100);
    EXPECT_FLOAT_EQ(o->knockbackTakenFactor, 1);
    EXPECT_FLOAT_EQ(o->spriteAnchorX, 0.5f);
    EXPECT_EQ(o->hp, 0);
    EXPECT_TRUE(o->controllerID.empty());
    ASSERT_NE(o->sprite, nullptr);
    EXPECT_EQ(o->sprite->getParent(), layerMain);
    EXPECT_FLOAT_EQ(o->sprite->getPositionX(), 32800);
    // spawnObj takes world coordinates: y stays 230, where loadImg on this layer would turn it
    // into 740 - 230 = 510.
    EXPECT_FLOAT_EQ(o->sprite->getPositionY(), 230);
    EXPECT_EQ(o->sprite->getZOrder(), 10);
}

TEST_F(World, EmptyIdIsLoggedAndAccepted) {
    Obj* o = spawnObj("char1walk0.png", 10, 10, 1001, 0, "");
    EXPECT_TRUE(eng::logContains("Assert failed: error"));
    // The match stops before the line number, so the reported line may change while the path and
    // function name may not.
    EXPECT_TRUE(eng::logContains("jni/../../Classes/HelloworldScene function:spawnObj line:"));
    EXPECT_EQ(getObj(""), o);
}

TEST_F(World, SpawnOverAnExistingIdRemovesTheOldObject) {
    Obj* first = enemy("a5_0");
    // Keeps the record alive after the map lets go of it. The release at the end of the test
    // balances it.
    first->retain(); // a behaviour still holding it
    // The pointer is saved because the object's own sprite field is null after the replacement.
    // Later it is only compared with the layer's children, not followed.
    eng::Sprite* firstSprite = first->sprite;
    // Counted with the first sprite present: the second spawn adds one sprite and takes one away,
    // so the number must not change.
    size_t before = layerMain->getChildrenCount();
    Obj* second = enemy("a5_0");
    EXPECT_EQ(first->sprite, nullptr);
    EXPECT_EQ(getObj("a5_0"), second);
    EXPECT_EQ(objectMap.count(), 1u);
    EXPECT_EQ(layerMain->getChildrenCount(), before);
    const auto& kids = layerMain->getChildren();
    EXPECT_EQ(std::find(kids.begin(), kids.end(), firstSprite), kids.end());
    first->release();
}

TEST_F(World, MissingPictureLeavesAnEmptySpriteNotANullOne) {
    Obj* o = spawnObj("nosuchpicture.png", 120, 80, 1001, 0, "i9");
    EXPECT_TRUE(eng::logContains("loadImg fail!! nosuchpicture.png"));
    // Code that moves or scales the sprite can rely on it being there, even when the picture
    // failed to load.
    ASSERT_NE(o->sprite, nullptr);
    EXPECT_EQ(o->sprite->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(o->sprite->getPositionY(), 80);
}

TEST_F(World, SharedDrawsFollowTheCursor) {
    // 300 + 200 and 200 + 300 both give 500 % 100 = 0, so the two objects start at the same cursor
    // despite their different places.
    Obj* a = enemy("a1_0", 300, 200);
    Obj* b = enemy("a1_1", 200, 300);
    EXPECT_EQ(a->rndCursor, 0);
    EXPECT_EQ(b->rndCursor, 0);
    for (int i = 0; i < 150; ++i) {
        int x = 1 + i % 37;
        ASSERT_EQ(rndObj(a, x), rndObj(b, x)) << "draw " << i;
    }
    // Each draw moves the cursor by one through a table of 100 entries, so 150 draws end at 150 %
    // 100 = 50.
    EXPECT_EQ(a->rndCursor, 50);

    // The cursor advances before the table is read: from 99 it wraps to 0, and entry 0 yields 19
    // of 100.
    a->rndCursor = 99;
    EXPECT_EQ(rndObj(a, 100), 19);
    EXPECT_EQ(a->rndCursor, 0);
    a->rndCursor = 99;
    EXPECT_FLOAT_EQ(rndfObj(a, 1), 0.19f);

    // A cursor from a peer's message is reduced into the table before the draw.
    struct { int cursor, next; float value; } cases[] = {{-1, 0, 0.19f}, {199, 0, 0.19f}, {-101, 0, 0.19f}, {100, 1, 0.30f}};
    for (const auto& c : cases) {
        a->rndCursor = c.cursor;
        EXPECT_FLOAT_EQ(rndfObj(a, 1), c.value) << c.cursor;
        EXPECT_EQ(a->rndCursor, c.next) << c.cursor;
    }
}

TEST_F(World, SystemDrawScalesTheHundredthInDouble) {
    // A float product with 0.01 would come out one low for many draws.
    std::vector<int> expected;
    // Uses up the raw generator first. The later sysSrand(7) rewinds to the same sequence only as
    // long as the fixture seeds with 7 too.
    for (int i = 0; i < 300; ++i) expected.push_back(eng::sysRand() % 100);
    eng::sysSrand(7);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(rnd(100), expected[i]) << "draw " << i;
    // The upper bound is excluded: the largest hundredth, 0.99, gives 6.93 and so 6 for rnd(7),
    // and 2.475 for rndf(2.5).
    for (int i = 0; i < 300; ++i) {
        int v = rnd(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        float f = rndf(2.5f);
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 2.5f);
    }
}

TEST_F(World, UncontrolledEnemyObeysBrainsFromItsThirtyFirstStep) {
    int spawnedAt = frameCount;
    Obj* o = enemy("a2_0");
    // The refusal covers the spawn frame and the 30 after it. The loop leaves frameCount at
    // spawnedAt + 31, the first frame in which the same call succeeds.
    for (; frameCount <= spawnedAt + 30; step()) {
        setObjStateOwnerSend(o, 1002);
        ASSERT_EQ(o->state, 1001) << "step " << frameCount - spawnedAt;
    }
    setObjStateOwnerSend(o, 1002);
    EXPECT_EQ(o->state, 1002);
    EXPECT_EQ(o->stateFrame, frameCount);
}

TEST_F(World, ControllerDecidesWhoDrivesAnObject) {
    Obj* mine = enemy("a2_0");
    Obj* theirs = enemy("a2_1");
    // This player's id is 0, so the first object is driven here and the second by a peer. An
    // object with a controller of its own side needs no waiting time after spawning.
    mine->controllerID = "0";
    theirs->controllerID = "2";
    setObjStateOwnerSend(mine, 1002);
    setObjStateOwnerSend(theirs, 1002);
    EXPECT_EQ(mine->state, 1002);
    EXPECT_EQ(theirs->state, 1001);
    // Goes well past the 30 frames that hold back an object without a controller, showing that a
    // peer's control does not run out in the same way.
    step(100);
    setObjStateOwnerSend(theirs, 1002);
    EXPECT_EQ(theirs->state, 1001);
    // Overwrite takes control first; a plain send always changes the state.
    setObjStateOverwrite(theirs, 1003);
    EXPECT_EQ(theirs->state, 1003);
    EXPECT_EQ(theirs->controllerID, "0");
    Obj* other = enemy("a2_2");
    other->controllerID = "2";
    setObjStateSend(other, 1004);
    EXPECT_EQ(other->state, 1004);
}

TEST_F(World, ActionMessageCarriesTheObject) {
    Obj* o = enemy("a4_2", 300, 200);
    o->maxHp = 100.7f;
    o->facing = -1;
    o->state = 1005;
    // Health is written with decimals, but the maximum is cut to a whole number: 100.7 is sent as
    // 100. sendAction appends the state, 1005, as one more field at the end, so a reader must
    // accept that order.
    EXPECT_EQ(getActionMsg(o), "action 0 a4_2 0 50.000000 100 300.000000 200.000000 -1 0.000000");
    EXPECT_EQ(sendAction(o), "");
    isMultiPlayer = true;
    EXPECT_EQ(sendAction(o), "action 0 a4_2 0 50.000000 100 300.000000 200.000000 -1 0.000000 1005");
    isMultiPlayer = false;
}

TEST_F(World, StateEntryResetsPerHitDefaults) {
    // Being on the side or being an ally raises the horizontal knockback from 10 to 18. A clone
    // index of 2 overrides the ally value and brings all three numbers down to 15, 6 and 0.
    struct { bool side, ally; int clone; int xDealt, yDealt, freeze; } cases[] = {
        {false, false, 0, 10, 14, 7},
        {true, false, 0, 18, 14, 7},
        {false, true, 0, 18, 14, 7},
        {false, true, 2, 15, 6, 0},
    };
    for (const auto& c : cases) {
        Obj* o = spawnObj("char1walk0.png", 100, 100, 1001, 0, getNextID());
        o->side = c.side;
        o->isAlly = c.ally;
        o->cloneIndex = c.clone;
        // These are leftovers from an earlier state. Entering a state must clear guarding and
        // drawOffsetY, and take element afresh from weaponElement.
        o->guarding = true;
        o->weaponElement = 4;
        o->drawOffsetY = 9;
        step();
        setObjState(o, 1002);
        EXPECT_EQ(o->knockbackXDealt, c.xDealt);
        EXPECT_EQ(o->knockbackYDealt, c.yDealt);
        EXPECT_EQ(o->hitFreeze, c.freeze);
        EXPECT_EQ(o->poiseDamage, 20);
        EXPECT_FALSE(o->guarding);
        EXPECT_EQ(o->element, 4);
        EXPECT_EQ(o->drawOffsetY, 0);
        EXPECT_EQ(o->stateFrame, frameCount);
    }
}

TEST_F(World, SwitchKeepsTheClockAndIdleEntryResetsThePose) {
    Obj* o = enemy("a1_0");
    o->weaponSprite = loadImg(layerMain, "char1walk0.png", 0, 0, eng::Vec2(0.5f, 0.5f));
    step(5);
    // switchObjState leaves stateFrame at the spawn frame, 1, although five steps have passed;
    // setObjState would restart it. The weapon sprite is moved out of view to y = -500.
    switchObjState(o, 1003);
    EXPECT_EQ(o->state, 1003);
    EXPECT_EQ(o->stateFrame, 1);
    EXPECT_FLOAT_EQ(o->weaponSprite->getPositionY(), -500);
    switchObjState(nullptr, 1003);

    o->hurtCount = 4;
    o->resetPose = true;
    o->facing = -1;
    o->scale = 1.5f;
    o->sprite->setRotation(30);
    // Entering the idle state with resetPose set rebuilds the sprite's pose from the object:
    // facing -1 times scale 1.5 gives a horizontal scale of -1.5, and the rotation returns to 0.
    setObjState(o, o->idleState);
    EXPECT_EQ(o->hurtCount, 0);
    EXPECT_FLOAT_EQ(o->sprite->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(o->sprite->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(o->sprite->getRotation(), 0);

    // This state is not stored for a later step: the object is gone from the map when the call
    // returns.
    switchObjState(o, OBJSTATE_REMOVE);
    EXPECT_EQ(o->sprite, nullptr);
    EXPECT_EQ(getObj("a1_0"), nullptr);
}

TEST_F(World, EleventhHurtInARowInCoopGivesSixtyStepsOfInvulnerability) {
    isMultiPlayer = true;
    Obj* o = enemy("a1_0");
    o->hurtState = OBJSTATE_HURT;
    // Ten hurts in a row grant nothing. Only the next one sets invulnUntil, counted from the frame
    // in which it lands.
    for (int i = 1; i <= 10; ++i) {
        step();
        setObjState(o, OBJSTATE_HURT);
    }
    EXPECT_EQ(o->invulnUntil, 0);
    step();
    setObjState(o, OBJSTATE_HURT);
    EXPECT_EQ(o->hurtCount, 11);
    EXPECT_EQ(o->invulnUntil, frameCount + 60);
    isMultiPlayer = false;
}

TEST_F(World, DeathBookkeepingRunsOnceAndOnlyForTheDead) {
    // xpLines is how often the experience is credited. A visible boss bar withholds it, unless the
    // dying object is a miniboss, which also ends with the smaller margin.
    struct { bool bossBar, miniboss; float hp; int xpLines; int margin; } cases[] = {
        {false, false, 0, 1, 700},
        {false, false, 5, 0, 700}, // enters its death state still alive
        {true, false, 0, 0, 700},
        {true, true, 0, 1, 200},
    };
    for (const auto& c : cases) {
        eng::clearLog();
        if (c.bossBar) showBossBar(0, 40000);
        else if (imgBossBar[0]) imgBossBar[0]->setVisible(false);
        Obj* o = enemy(getNextID());
        o->spawnerIndex = 3;
        o->xpValue = 180000;
        o->deathState = OBJSTATE_DIE;
        o->isMiniboss = c.miniboss;
        o->hp = c.hp;
        // The total keeps growing from case to case, so only the difference is checked.
        float xpBefore = charXPAccumilated[myCharID];
        setObjState(o, OBJSTATE_DIE);
        step();
        // Entering the death state again one step later must not pay twice: the gain stays 180000,
        // not 360000.
        setObjState(o, OBJSTATE_DIE);
        EXPECT_EQ(charXPAccumilated[myCharID] - xpBefore, 180000.0f * float(c.xpLines)) << o->id;
        EXPECT_EQ(o->deathDone, c.hp <= 0);
        EXPECT_EQ(corpseMap.objectForKey(o->id) != nullptr, c.hp <= 0);
        EXPECT_EQ(o->despawnMargin, c.margin);
    }
    // A kind without a death state never takes state 0 for one.
    Obj* plain = enemy("a9_9");
    plain->xpValue = 5;
    setObjState(plain, 0);
    EXPECT_FALSE(plain->deathDone);
}

TEST_F(World, OnObjDieClearsHealthAndRecordsTheCorpse) {
    Obj* o = enemy("a7_1");
    o->spawnerIndex = 7;
    o->deathText = "THE BRUTE FALLS";
    // The enemy still has health here. Calling onObjDie directly sets it to 0 and uses up the
    // death text.
    onObjDie(o);
    EXPECT_EQ(o->hp, 0);
    EXPECT_NE(corpseMap.objectForKey("a7_1"), nullptr);
    EXPECT_TRUE(o->deathText.empty());
}

TEST_F(World, GrabPutsTheTargetInTheGrabbersHands) {
    Obj* grabber = enemy("a1_0");
    // The victim stands for a peer's player: its id and its controller are both 3. The grab hands
    // control to the grabber's side, so the controller becomes 0.
    Obj* victim = spawnObj("char1walk0.png", 340, 200, 1, 0, "3");
    victim->controllerID = "3";
    grabber->targetID = "3";
    setObjStateGrappleSend(grabber, 1440);
    EXPECT_EQ(grabber->state, 1440);
    EXPECT_EQ(victim->state, OBJSTATE_GRABBED);
    EXPECT_EQ(victim->controllerID, "0");
    EXPECT_EQ(victim->targetID, "a1_0");
    EXPECT_EQ(victim->grabberID, "a1_0");
    EXPECT_TRUE(eng::logContains("sendGrapple action 0 a1_0 0 50.000000 50 300.000000 200.000000 1 0.000000 1440 3"));

    // With a target that cannot be found the grabber still changes state, and there is simply
    // nobody to hold.
    grabber->targetID = "gone";
    setObjStateGrappleSend(grabber, 1441);
    EXPECT_EQ(grabber->state, 1441);
}

TEST_F(World, RemovingABossTakesItsChainAndLeavesReadableRecords) {
    Obj* boss = enemy("a1_0");
    Obj* minion = enemy("a1_0ally1");
    Obj* sub = enemy("a1_0ally1ally1");
    Obj* bystander = enemy("a2_0");
    // The links point from follower to leader, so removal has to search for objects that link to
    // the removed one, and then for those linking to these: sub goes because minion goes.
    minion->linkedObj = boss;
    sub->linkedObj = minion;
    // objCharge points at the last link of the chain. It must be cleared there too, or it would
    // keep naming an object that has left the map.
    objCharge = sub;
    size_t sprites = layerMain->getChildrenCount();

    EXPECT_EQ(removeObj(boss), boss);
    for (Obj* o : {boss, minion, sub}) {
        EXPECT_EQ(o->sprite, nullptr);
        EXPECT_EQ(getObj(o->id), nullptr);
        EXPECT_EQ(o->hp, 50); // still readable
    }
    EXPECT_EQ(objCharge, nullptr);
    EXPECT_EQ(getObj("a2_0"), bystander);
    EXPECT_EQ(layerMain->getChildrenCount(), sprites - 3);

    // Removing twice or removing null is allowed. Each returns its argument and leaves the
    // bystander in the map.
    EXPECT_EQ(removeObj(boss), boss);
    EXPECT_EQ(removeObj(nullptr), nullptr);
    EXPECT_EQ(objectMap.count(), 1u);
}

TEST_F(World, RemovalEndsOnLinkCyclesAndSelfLinks) {
    Obj* a = enemy("a1_0");
    Obj* b = enemy("a1_1");
    Obj* c = enemy("a1_2");
    // A removal that followed links without noticing what it had already taken out would never end
    // on this pair, nor on the object linked to itself.
    a->linkedObj = b;
    b->linkedObj = a;
    c->linkedObj = c;
    removeObj(a);
    removeObj(c);
    EXPECT_EQ(objectMap.count(), 0u);
    EXPECT_EQ(b->sprite, nullptr);
}

TEST_F(World, RemovedFallingBlockLeavesTheStageGround) {
    // The block gives back only cells it painted itself; this one painted none.
    Obj* block = spawnObj("char1walk0.png", 200, 100, KIND_FALLINGBLOCK, 0, "i1");
    paintMap(140, 100, 120, 80, CELL_SOLID);
    removeObj(block);
    EXPECT_TRUE(getWall(150, 100));
    EXPECT_TRUE(getWall(250, 170));
}

TEST_F(World, DumpListsLiveObjects) {
    enemy("a1_0", 300, 200);
    Obj* gone = enemy("a1_1");
    removeObj(gone);
    Json::Value d = dumpObjects();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["id"].asString(), "a1_0");
    EXPECT_EQ(d[0]["kind"].asInt(), 1001);
    EXPECT_EQ(d[0]["state"].asInt(), 1001);
    EXPECT_DOUBLE_EQ(d[0]["x"].asDouble(), 300);
    EXPECT_DOUBLE_EQ(d[0]["hp"].asDouble(), 50);
    EXPECT_DOUBLE_EQ(d[0]["facing"].asDouble(), 1);
}
