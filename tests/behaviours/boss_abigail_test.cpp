// Abigail on a flat floor: her brain (the grab every 25 steps on her own level, the
// walk with the camera's drift, the missile dodge and the decision table), the counter
// strike, and the grab and slam with its poses, its fling, a kill, a wall, and every way
// the hold ends early.
#include "behaviour_world.h"
#include "behaviours/shared.h"
#include "core/creators.h"
#include "engine/sprite.h"
#include <cmath>

// Each test builds an Abigail, puts her into one state and steps her alone, then compares the step
// records and the victim's fields. State 1920 is the brain; the counter strike (1921) and the hold
// with its slam (1893) both return to it. In the hold she drives her victim: the victim is found
// through targetID, posed by her steps and let go by her, so the tests read the hero's position
// and state after stepping only her. The brain's rolls are cued in the order it draws them, which
// makes that order part of the checks.
class Abigail : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
        savedVBoss = isBossVBoss;
    }
    void TearDown() override {
        // These are globals that outlast a test: the decision table switches isBossVBoss, and a
        // slam counts a combo hit. They are put back before the base class takes the world down.
        isBossVBoss = savedVBoss;
        blockCmdFrame = 0;
        comboCountAll[0] = comboCountAll[1] = 0;
        BehaviourWorld::TearDown();
    }
    Obj* abigail(float x = 500) {
        Obj* o = foe("bossabigail", 1920, x);
        o->thinkInterval = 10;
        o->scale = 2;
        o->baseDamage = 20;
        o->isBoss = true;
        return o;
    }
    // The local player held by her, as her grab leaves it.
    Obj* heldHero(Obj* o, float hp = 200) {
        Obj* h = hero(1, o->x + 160);
        h->hp = h->maxHp = hp;
        // The grab call is given only Abigail, so the hero must already be her target. The call
        // comes before enter, because her first step in 1893 expects a victim that is held.
        o->targetID = h->id;
        setObjStateGrappleSend(o, 1893);
        enter(o, 1893);
        return h;
    }
    bool savedVBoss = false;
};

// Stands for a draw whose value does not matter but which still uses up a place in the cued order.
static bool any(int) { return true; }

TEST_F(Abigail, TheGrabIsTriedEvery25StepsOnlyOnHerOwnLevel) {
    // drawsAt26 tells a grab that was not tried from one that was tried and refused: the draw for
    // her spot is always there, and the grab's roll makes it 2.
    struct Case { const char* what; float dy; int invuln; int immune; bool remote; int drawsAt26; bool grabs; };
    const Case cases[] = {
        {"on her level", 0, 0, 0, false, 2, true},
        {"30 above: no roll", 30, 0, 0, false, 1, false},
        {"invulnerable: rolled, not grabbed", 0, 1000, 0, false, 2, false},
        {"just thrown: rolled, not grabbed", 0, 0, 1000, false, 2, false},
        {"a remote player: its own peer grabs", 0, 0, 0, true, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = abigail(750);
        o->thinkInterval = 1000; // only t = 1 thinks
        Obj* tg = dummy;
        if (k.remote) {
            tg = spawnObj("char2walk0.png", 900, FLOOR_Y, 2, 0, "peer");
            tg->isPlayer = true;
            tg->hp = 100;
            o->targetID = tg->id;
        }
        tg->y = FLOOR_Y + k.dy;
        tg->invulnUntil = k.invuln;
        tg->grabImmuneUntil = k.immune;
        // t = 1: its spot and a missed grab; the rules then fail too.
        cueRolls(o, {any, [](int r) { return r >= 50; }, [](int r) { return r >= 16; }, [](int r) { return r >= 8; },
                     [](int r) { return r >= 3; }});
        enter(o, 1920);
        stepObj(o);
        int cursor = o->rndCursor;
        run(o, 24);
        EXPECT_EQ(o->rndCursor, cursor) << "no draws between the 25-step marks";
        for (int t = 2; t <= 25; ++t) EXPECT_EQ(at(o, t).state, 1920);
        // A passing grab roll at t = 26 (its spot's draw first).
        while (peek(o, 100, 1) >= 50) o->rndCursor += 1;
        int before = o->rndCursor;
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.t, 26);
        EXPECT_EQ(o->rndCursor - before, k.drawsAt26);
        EXPECT_EQ(r.state, k.grabs ? 1893 : 1920);
        EXPECT_EQ(tg->state == OBJSTATE_GRABBED, k.grabs);
        removeObj(o);
        if (k.remote) removeObj(tg);
        // A successful grab leaves the dummy in the grabbed state, and the next case uses the same
        // dummy.
        setObjState(dummy, 1101);
        dummy->y = FLOOR_Y;
        dummy->invulnUntil = dummy->grabImmuneUntil = 0;
    }
}

TEST_F(Abigail, SheWalksToHerSpotAndDriftsWithTheCamera) {
    for (float vel : {0.0f, 10.0f, -20.0f}) {
        SCOPED_TRACE(vel);
        Obj* o = abigail(500);
        o->thinkInterval = 1000;
        dummy->x = 2000; // too far to decide, near enough to face
        enter(o, 1920);
        stepObj(o);
        // Set after the first step, because the brain picks its own spot on that step. The second
        // step then has a long way to go to the right.
        o->destX = 1500;
        cameraVelX = vel;
        const StepRecord& r = stepObj(o);
        // The drift adds to her walk and can outweigh it: 4 for a still camera, 4 + 7 = 11 for 10,
        // and 4 - 14 = -10 for -20. Even when carried backward she keeps facing the dummy.
        EXPECT_FLOAT_EQ(r.x - at(o, 1).x, 4 + vel * 0.7f);
        EXPECT_FLOAT_EQ(r.y, FLOOR_Y) << "on the floor";
        EXPECT_FLOAT_EQ(r.scaleX, 2);
        EXPECT_EQ(r.picture, formatText("bossabigailwalk%d.png", int(at(o, 1).x / 15 + 2000) % 8));
        cameraVelX = 0;
        removeObj(o);
    }
    dummy->x = 900;
}

TEST_F(Abigail, MissileDodgeCountersOrJumps) {
    struct Case { bool counter; int state; };
    for (const Case& k : {Case{true, 1921}, Case{false, OBJSTATE_JUMP}}) {
        SCOPED_TRACE(k.state);
        Obj* o = abigail(500);
        dummy->x = 1250; // beyond every rule, within 0.8 of the view
        playerMissile(900, FLOOR_Y + 60);
        // The draws are her spot, the dodge (under 45) and the choice (under 60 counters,
        // otherwise she jumps). No grab is rolled although the dummy is on her level, as it stands
        // 750 away.
        if (k.counter) cueRolls(o, {any, [](int r) { return r < 45; }, [](int r) { return r < 60; }});
        else cueRolls(o, {any, [](int r) { return r < 45; }, [](int r) { return r >= 60; }});
        enter(o, 1920);
        EXPECT_EQ(stepObj(o).state, k.state);
        removeObj(o);
    }
    dummy->x = 900;
}

TEST_F(Abigail, DecisionTable) {
    struct Case { float dx, dy; bool arena; std::vector<bool (*)(int)> rolls; int state; };
    // The rules are tried in order and the first roll that passes wins. A rule that is out of
    // range draws nothing, so at 600 the first roll already belongs to 1894, and at 600 and 250
    // up, outside the arena, it belongs to the jump.
    const Case cases[] = {
        {250, 50, false, {[](int r) { return r < 16; }}, 1892},
        {250, 50, false, {[](int r) { return r >= 16; }, [](int r) { return r < 8; }}, 1894},
        {600, 50, false, {[](int r) { return r < 8; }}, 1894},
        {600, 50, false, {[](int r) { return r >= 8; }, [](int r) { return r < 3; }}, OBJSTATE_JUMP},
        {600, 250, false, {[](int r) { return r < 3; }}, OBJSTATE_JUMP}, // no rock throw so far above
        {600, 250, true, {[](int r) { return r < 8; }}, 1894},            // the arena allows it
        {600, 250, false, {[](int r) { return r >= 3; }}, 1920},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy) + " " + std::to_string(k.state));
        isBossVBoss = k.arena;
        Obj* o = abigail(500);
        // Keeps her from walking, so that the distance is still exactly dx when the rules are
        // tried.
        o->walkSpeed = 0;
        dummy->x = 500 + k.dx;
        dummy->y = FLOOR_Y + k.dy;
        EXPECT_EQ(stateAfterCuedStep(o, 1920, 1, k.rolls), k.state);
        removeObj(o);
    }
    dummy->x = 900;
    dummy->y = FLOOR_Y;
}

TEST_F(Abigail, CounterStrikeSteps) {
    Obj* o = abigail(500);
    enter(o, 1921);
    run(o, 16);
    EXPECT_EQ(at(o, 1).picture, "bossabigailattack6.png");
    EXPECT_EQ(at(o, 1).invulnUntil, at(o, 1).frame + 5);
    EXPECT_FLOAT_EQ(at(o, 1).anchorX, 0.4f);
    EXPECT_FLOAT_EQ(at(o, 1).anchorY, 0.07f);
    EXPECT_EQ(at(o, 4).picture, "bossabigailattack7.png");
    const StepRecord& hit = at(o, 7);
    EXPECT_EQ(hit.picture, "bossabigailattack8.png");
    EXPECT_TRUE(hit.played("swoosh1.mp3"));
    ASSERT_EQ(hit.attacks.size(), 1u);
    // With offsets equal to the half sizes, the box starts at her own position: x from 500 to 780,
    // and from her y to 160 over it.
    EXPECT_EQ(hit.attacks[0].offsetX, 140);
    EXPECT_EQ(hit.attacks[0].offsetY, 80);
    EXPECT_EQ(hit.attacks[0].halfWidth, 140);
    EXPECT_EQ(hit.attacks[0].halfHeight, 80);
    EXPECT_TRUE(at(o, 8).attacks.empty()) << "for one step only";
    EXPECT_EQ(at(o, 15).state, 1921);
    EXPECT_EQ(at(o, 16).state, 1920);
}

TEST_F(Abigail, GrabLiftsTheVictimOverheadAndSlamsItBehindHer) {
    Obj* o = abigail(500);
    o->facing = 1;
    Obj* h = heldHero(o);
    // Any value but 0 would do here; it lets the check below show that the hold clears it.
    blockCmdFrame = 99;
    run(o, 40);
    struct Pose { int t; const char* own; };
    for (const Pose& p : {Pose{1, "grab0"}, Pose{10, "grab1"}, Pose{20, "grab2"}}) {
        SCOPED_TRACE(p.t);
        EXPECT_EQ(at(o, p.t).picture, formatText("bossabigail%s.png", p.own));
    }
    EXPECT_TRUE(at(o, 1).played("bossabigailchuck.mp3"));
    EXPECT_EQ(blockCmdFrame, 0);
    // The slam takes 1.7 times her base damage: 20 * 1.7 = 34, which leaves 166. The thrown hero
    // itself carries the plain 20.
    EXPECT_FLOAT_EQ(h->hp, 200 - 20 * 1.7f);
    EXPECT_EQ(comboCountAll[1], 1);
    const StepRecord& s = at(o, 22);
    EXPECT_EQ(h->state, OBJSTATE_THROWN);
    EXPECT_FALSE(h->side);
    EXPECT_FLOAT_EQ(h->facing, 1) << "flung her way";
    EXPECT_FLOAT_EQ(h->knockbackX, 15);
    EXPECT_FLOAT_EQ(h->knockbackY, 15);
    EXPECT_EQ(h->poiseDamage, 200);
    EXPECT_FLOAT_EQ(h->damage, 20);
    int flung = 0;
    for (const HitBox& b : attack)
        if (b.owner == h) {
            ++flung;
            EXPECT_FALSE(b.hitsEnemySide) << "it hits its own side";
            EXPECT_EQ(b.halfWidth, 60);
            EXPECT_EQ(b.expiry, s.frame + 30);
        }
    EXPECT_EQ(flung, 1);
    // Only Abigail has been stepped, so the hero is still where the throw let it go: 120 behind
    // her and 360 over the floor, the same place as in the pose of t = 20.
    EXPECT_FLOAT_EQ(h->x, 380);
    EXPECT_FLOAT_EQ(h->y, 560);
    EXPECT_EQ(at(o, 39).state, 1893) << "the throw does not end the move";
    EXPECT_EQ(at(o, 40).state, 1920);
}

TEST_F(Abigail, PosesOfTheLift) {
    Obj* o = abigail(500);
    o->facing = 1;
    Obj* h = heldHero(o);
    struct Pose { int t; float x, y, rot; };
    // The poses are offsets from her position at (500, 200): 160 ahead and 60 up, then 140 and
    // 180, then 120 behind and 360 up with the victim upside down.
    for (const Pose& p : {Pose{1, 660, 260, 0}, Pose{10, 640, 380, -45}, Pose{20, 380, 560, 180}}) {
        SCOPED_TRACE(p.t);
        while (frameCount - o->stateFrame < p.t) stepObj(o);
        EXPECT_FLOAT_EQ(h->x, p.x);
        EXPECT_FLOAT_EQ(h->y, p.y);
        EXPECT_FLOAT_EQ(h->sprite->getRotation(), p.rot);
        EXPECT_FLOAT_EQ(h->facing, -1);
        EXPECT_FLOAT_EQ(h->sprite->getAnchorPoint().y, 0.5f);
    }
}

TEST_F(Abigail, ASlamThatKillsEndsTheMoveAndTheBodyStillHits) {
    // Just on and just over the slam's 34. The first leaves 0 and kills, which sends her back to
    // her brain at t = 22; the second leaves 0.5, and she plays the move out.
    for (float hp : {34.0f, 34.5f}) {
        SCOPED_TRACE(hp);
        Obj* o = abigail(500);
        Obj* h = heldHero(o, hp);
        run(o, 22);
        bool died = hp <= 20 * 1.7f;
        EXPECT_EQ(at(o, 22).state, died ? 1920 : 1893);
        EXPECT_EQ(h->state, died ? int(OBJSTATE_DIE) : int(OBJSTATE_THROWN));
        int flung = 0;
        for (const HitBox& b : attack)
            if (b.owner == h) ++flung;
        EXPECT_EQ(flung, 1) << "the body hits its own side for 30 steps";
        removeObj(h);
        removeObj(o);
        player = nullptr;
        // The flung body's box is still alive at this point, and the next round counts boxes
        // again, so it must start from an empty list.
        clearHitBoxes();
    }
}

TEST_F(Abigail, WallsBehindHerAndUnderTheSlam) {
    // The rock covers the point 100 behind her and 100 over the floor. She turns about, so the
    // victim is held at 340 instead of 660.
    paintMap(380, 280, 40, 40, CELL_SOLID); // behind her at (400, 300)
    Obj* o = abigail(500);
    o->facing = 1;
    Obj* h = heldHero(o);
    stepObj(o);
    EXPECT_FLOAT_EQ(o->facing, -1) << "turned about";
    EXPECT_FLOAT_EQ(h->x, 500 - 160);
    eraseMap(380, 280, 40, 40);
    // Now that she faces left, the slam ends on her right, at 500 + 120. This block is painted
    // only after the turn, so that it affects the throw alone.
    paintMap(600, 500, 60, 100, CELL_SOLID); // where the victim ends up: (620, 560)
    run(o, 21);
    EXPECT_FLOAT_EQ(h->x, 500) << "moved out of the wall to her";
    EXPECT_FLOAT_EQ(h->y, FLOOR_Y);
}

TEST_F(Abigail, TheHoldEndsWhenItsVictimGetsLooseIsRemovedOrDies) {
    struct Case { const char* what; void (*loosen)(Obj*); };
    const Case cases[] = {
        {"escapes", [](Obj* v) { setObjState(v, v->idleState); }},
        {"is removed", [](Obj* v) { removeObj(v); }},
        {"dies", [](Obj* v) { v->hp = 0; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Obj* o = abigail(500);
        Obj* h = heldHero(o);
        // The hold is broken at t = 13, after the second pose and well before the slam at t = 22,
        // so any lost health would mean that the slam came anyway.
        run(o, 12);
        k.loosen(h);
        const StepRecord& r = stepObj(o);
        EXPECT_EQ(r.state, 1920) << "back to her brain at once";
        // Only the victim that escaped still has both a sprite and health, so the check of its hp
        // applies to that case alone.
        if (h->sprite && h->hp > 0) {
            EXPECT_FLOAT_EQ(h->hp, 200) << "no slam";
        }
        removeObj(h);
        removeObj(o);
        player = nullptr;
    }
}
