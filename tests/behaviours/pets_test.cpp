// Pets over their steps: the brain's per-pet values, its trigger window and chance, each
// ability with the objects and ids it makes, the healers, the orbiter, the falling orb
// of the fire rain, and a pet whose owner has left.
#include "hero_skill_world.h"
#include "hero_stage.h"
#include "core/enemy_setup.h"
#include "core/creators.h"
#include "core/geometry.h"
#include "engine/sprite.h"
#include <cmath>

namespace {

// One row holds what the tests expect of a pet: its number, the state of its ability, the
// half-size of its trigger window in x and y, its chance in hundredths, its scale, and the x
// offset of its follow point from the owner. Pets 4 and 6 have no row because they use no
// triggered ability; they have tests of their own.
struct PetCase {
    int pet, ability, windowX, windowY, chance;
    float scale, followX;
};

// Every pet of the common brain.
const PetCase kBrainPets[] = {
    {1, 2140, 300, 200, 15, 1, -200},    {2, 2141, 500, 250, 11, 1.2f, -200}, {3, 2142, 250, 350, 15, 1, 350},
    {5, 2144, 250, 250, 20, 1.3f, 150},  {7, 2146, 250, 250, 15, 1.2f, -200}, {8, 2148, 500, 250, 11, 1.2f, 150},
    {9, 2149, 500, 250, 9, 1, -200},     {10, 2151, 500, 350, 11, 1.3f, 150}, {11, 2141, 500, 250, 15, 1.4f, 150},
};

} // namespace

// Each test gets a fresh owner and puts pets into a state by hand with enter, then steps them one
// at a time. Each step leaves a record, so a test can look back at an earlier step with at(p, t),
// where t counts from 1 after the last enter.
class PetsTest : public HeroSkillWorld {
protected:
    void SetUp() override {
        HeroSkillWorld::SetUp();
        // The camera stands still at a known place, since some tests measure against the edges of
        // the view.
        cameraMidX = 550, cameraMidY = 370;
        cameraVelX = cameraVelY = 0;
        owner = heroAt(1, 10);
        // Round values keep the sums short: a 6% heal of 200 is 12, a 4% heal is 8, and a fifth of
        // the base damage of 20 is 4.
        owner->hp = owner->maxHp = 200;
        owner->baseDamage = 20;
    }
    // A missing pet is reported with its number but still returned, as gtest's ASSERT macros can't
    // be used in a function that returns a value.
    Obj* pet(int n) {
        Obj* p = spawnPet(owner, n);
        EXPECT_TRUE(p) << n;
        return p;
    }
    // Counts the boxes in the shared attack list that belong to one object, for checks on the
    // present moment rather than on a step record.
    static int attacksOf(const Obj* o) {
        int n = 0;
        for (const HitBox& b : attack) n += b.owner == o;
        return n;
    }
    Obj* owner = nullptr;
};

// No foe is spawned here, so the pet stays in its brain state and only the values that state sets
// are seen.
TEST_F(PetsTest, BrainSetsThePetsValuesAndLooks) {
    for (const PetCase& k : kBrainPets) {
        Obj* p = pet(k.pet);
        EXPECT_EQ(p->id, "0pet");
        EXPECT_EQ(p->prefix, formatText("item_pet%d", k.pet));
        EXPECT_EQ(p->kind, 100 + k.pet);
        EXPECT_EQ(p->controllerID, owner->id);
        // The brain state has the same number as the pet's kind, 100 plus the pet number;
        // abilities return to it when they end.
        enter(p, p->kind);
        run(p, 12);
        EXPECT_EQ(p->specialState, k.ability) << k.pet;
        EXPECT_EQ(p->aiParam2, k.windowX) << k.pet;
        EXPECT_EQ(p->aiParam3, k.windowY) << k.pet;
        EXPECT_EQ(p->aiParam1, k.chance) << k.pet;
        EXPECT_FLOAT_EQ(p->scale, k.scale) << k.pet;
        EXPECT_EQ(p->thinkInterval, 10);
        EXPECT_EQ(p->knockbackYDealt, 5);
        EXPECT_FLOAT_EQ(p->damage, p->baseDamage * 0.2f);
        // The sign of scaleX carries the facing, so a pet of scale 1.2 that looks left shows -1.2
        // while its scale field stays positive.
        EXPECT_FLOAT_EQ(at(p, 3).scaleX, k.scale * p->facing);
        removeObj(p);
    }
}

TEST_F(PetsTest, BrainPicturesByPet) {
    // Pets 2 and 11 blink every 10 steps, pet 7 flaps every 2, pet 9 runs by x; the
    // others keep the spawn picture.
    Obj* p2 = pet(2);
    enter(p2, 102);
    run(p2, 12);
    // The picture changes exactly on the tenth step, so steps 9 and 10 lie on either side of the
    // change.
    EXPECT_EQ(at(p2, 9).picture, "item_pet2_0.png");
    EXPECT_EQ(at(p2, 10).picture, "item_pet2_1.png");
    Obj* p7 = pet(7);
    enter(p7, 107);
    run(p7, 4);
    EXPECT_EQ(at(p7, 1).picture, "item_pet7_0.png");
    EXPECT_EQ(at(p7, 2).picture, "item_pet7_1.png");
    Obj* p9 = pet(9);
    enter(p9, 109);
    run(p9, 3);
    // The running frame comes from the position, not the clock: one picture for each 15 pixels,
    // six in the cycle. At x = 340 that is 22 % 6 = frame 4.
    EXPECT_EQ(at(p9, 3).picture, formatText("item_pet9_%d.png", int(at(p9, 3).x / 15) % 6));
    Obj* p1 = pet(1);
    enter(p1, 101);
    run(p1, 3);
    EXPECT_EQ(at(p1, 3).picture, "item_pet1_0.png");
}

// Spawns a new pet and foe for each probe, moves the clock to one step before the one in question,
// fixes the roll and then judges that single step.
TEST_F(PetsTest, TriggerWindowAndChanceOfEveryPet) {
    for (const PetCase& k : kBrainPets) {
        // dx and dy are the foe's distance from the pet, and t is the step that is judged. The
        // 0.001 keeps a roll off the exact border: for pet 1, with chance 15, a roll of 0.141
        // fires and 0.151 does not.
        struct Probe { float dx, dy, roll; int t; bool fires; const char* what; } probes[] = {
            {float(k.windowX) - 10, 0, (k.chance - 1) / 100.0f + 0.001f, 1, true, "inside, roll below the chance"},
            {float(k.windowX) - 10, 0, k.chance / 100.0f + 0.001f, 1, false, "roll at the chance"},
            {0, float(k.windowY) - 10, 0, 11, true, "inside in y, second think step"},
            {float(k.windowX) + 10, 0, 0, 1, false, "beyond the x window"},
            {0, float(k.windowY) + 10, 0, 1, false, "beyond the y window"},
            {0, 0, 0, 2, false, "not a think step"},
        };
        for (const Probe& pr : probes) {
            Obj* p = pet(k.pet);
            // At its follow point the pet holds still, so the distances stay as set.
            p->x = owner->x + k.followX;
            p->y = owner->y + 120;
            Obj* e = foe("enemygrunt", 1101, p->x + pr.dx);
            e->y = p->y + pr.dy;
            enter(p, p->kind);
            pinRoll(p, 0.99f); // a roll on the way to a later probe never fires
            // For t = 1 this runs nothing. For t = 11 it runs ten steps, the first of which is a
            // think step that draws the harmless 0.99.
            run(p, pr.t - 1);
            pinRoll(p, pr.roll);
            // Read after the roll is pinned, so a change of the cursor can only come from the step
            // below. That tells a pet that rolled and failed from one that never rolled.
            int cursor = p->rndCursor;
            stepObj(p);
            EXPECT_EQ(p->state == k.ability, pr.fires) << "pet " << k.pet << ": " << pr.what;
            // The roll is drawn only inside the window on a think step.
            bool drawn = pr.dx < float(k.windowX) && pr.dy < float(k.windowY) && pr.t % 10 == 1;
            EXPECT_EQ(p->rndCursor != cursor, drawn) << "pet " << k.pet << ": " << pr.what;
            // Both must go before the next probe, or an old foe inside the window could set off
            // the next pet.
            removeObj(p);
            removeObj(e);
        }
    }
}

// All other conditions are met: the foe is 100 away within a window of 300, step 1 is a think
// step, and a roll of 0 is below the chance. Only the owner, a player with id 2, keeps the pet in
// its brain state.
TEST_F(PetsTest, PetOfAPartnerNeverDecidesHere) {
    Obj* mate = spawnObj("char2walk0.png", 500, FLOOR_Y, 2, 0, "2");
    mate->isPlayer = true;
    Obj* p = spawnPet(mate, 1);
    EXPECT_EQ(p->id, "2pet");
    foe("enemygrunt", 1101, p->x + 100)->y = p->y;
    enter(p, 101);
    pinRoll(p, 0);
    run(p, 1);
    EXPECT_EQ(p->state, 101);
}

// The charge moves 4 pixels on each of its first 20 steps, 80 in all; step 21 only returns to the
// brain and adds no distance.
TEST_F(PetsTest, ChargeHitsAtTwelveAndReturnsShowingFrameSix) {
    Obj* p = pet(1);
    enter(p, 2140);
    float x0 = p->x;
    const StepRecord* end = runUntilLeaves(p, 40);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 21);
    EXPECT_EQ(end->state, 101);
    // The return step does not reset the picture, so the record that already shows state 101 still
    // carries the ability's last frame.
    EXPECT_EQ(end->picture, "item_pet1_6.png");
    EXPECT_FLOAT_EQ(end->x, x0 + 20 * 4 * p->facing);
    EXPECT_EQ(at(p, 1).picture, "item_pet1_0.png");
    EXPECT_EQ(at(p, 20).picture, "item_pet1_6.png");
    EXPECT_TRUE(hasBox(at(p, 12), 0, 60, 60, 60, 6));
    EXPECT_EQ(at(p, 11).attacks.size(), 0u);
    EXPECT_EQ(p->poiseDamage, 20) << "the state change restores it";
}

TEST_F(PetsTest, LungeHitsAtTwelveAndReturnsAtFifteen) {
    Obj* p = pet(5);
    enter(p, 105);
    run(p, 1); // the brain sets the scale
    enter(p, 2144);
    const StepRecord* end = runUntilLeaves(p, 40);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 15);
    float s = 1.3f;
    // The offsets and half-sizes grow with the pet's scale and are cut to whole numbers, and the x
    // offset flips with the facing. The last number, the box's lifetime, is not scaled.
    EXPECT_TRUE(hasBox(at(p, 12), int(40 * p->facing * s), int(60 * s), int(80 * s), int(60 * s), 2));
    EXPECT_EQ(at(p, 12).picture, "item_pet5_4.png");
    EXPECT_FLOAT_EQ(at(p, 2).x - at(p, 1).x, 3 * p->facing);
}

TEST_F(PetsTest, PoisonSpitLaunchesTheGlobUnderItsIdAndReplacesTheLastOne) {
    Obj* p = pet(7);
    enter(p, 2146);
    run(p, 12);
    // The id is the owner's id plus a fixed ending, so an owner has at most one glob of this name
    // at a time. The second half of the test rests on that.
    Obj* glob = getObj("0petpoison");
    ASSERT_TRUE(glob);
    EXPECT_EQ(glob->kind, 2147);
    EXPECT_FLOAT_EQ(glob->scale, 1.6f);
    EXPECT_FLOAT_EQ(glob->damage, p->baseDamage * 0.2f);
    EXPECT_EQ(glob->poiseDamage, 15);
    EXPECT_EQ(glob->hurtState, 1603);
    EXPECT_EQ(glob->side, p->side);
    EXPECT_FLOAT_EQ(glob->x, p->x + p->facing * 40);
    const StepRecord* end = runUntilLeaves(p, 20);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 18);

    // A second spit while the first glob still flies: the old one goes first.
    enter(p, 2146);
    run(p, 12);
    Obj* second = getObj("0petpoison");
    EXPECT_NE(second, glob);
    // Removal clears the sprite but leaves the object readable, which is why the old pointer can
    // still be asked.
    EXPECT_FALSE(glob->sprite) << "the old glob is removed";
    EXPECT_EQ(ofKind(2147).size(), 1u);
}

// The glob's box is made with a lifetime of 59 and made anew every 60 steps, at t = 1 and t = 61,
// so the old one is gone before the new one comes.
TEST_F(PetsTest, PoisonGlobArcsRenewsOneBoxAndPoolsAtTheWall) {
    Obj* p = pet(7);
    p->y = FLOOR_Y + 2000; // a long fall: the box renews at t = 61
    p->facing = 1;
    enter(p, 2146);
    run(p, 12);
    Obj* glob = getObj("0petpoison");
    enter(glob, 2147);
    run(glob, 200);
    ASSERT_GE(steps(glob).size(), 62u);
    EXPECT_FLOAT_EQ(at(glob, 1).vx, 10 * 0.94f);
    EXPECT_FLOAT_EQ(at(glob, 2).vy, -1.0f);
    EXPECT_TRUE(hasBox(at(glob, 1), 0, 0, 40, 40, 59));
    EXPECT_TRUE(hasBox(at(glob, 61), 0, 0, 40, 40, 59));
    // Two boxes at once could hit the same target twice, so every step is checked, not just the
    // two where a box is made.
    for (const StepRecord& r : steps(glob)) EXPECT_LE(r.attacks.size(), 1u) << r.t;
    EXPECT_TRUE(steps(glob).back().removed);
    ASSERT_EQ(ofKind(KIND_FADE).size(), 1u);
    // The pool is a separate fading object that takes over when the glob is removed.
    Obj* pool = ofKind(KIND_FADE)[0];
    EXPECT_EQ(pool->sprite->getTextureName(), "fxpoisonpool.png");
    EXPECT_EQ(pool->fadeStep, 10);
}

// Plays the part of the hit resolution by hand, so no foe is needed: aiStep 1 stands for a hit,
// and the step that sees it turns the dash into a bounce and moves aiStep on to 2.
TEST_F(PetsTest, DashBouncesBackWhenItHits) {
    Obj* p = pet(8);
    enter(p, 108);
    run(p, 1);
    p->facing = 1;
    enter(p, 2148);
    run(p, 10);
    int start = at(p, 1).frame;
    // nextActionFrame is an absolute frame, not a countdown. The dash's box expires on the same
    // frame, so it lasts as long as the run.
    EXPECT_EQ(p->nextActionFrame, start + 43);
    EXPECT_EQ(at(p, 1).picture, "item_pet8_1.png");
    EXPECT_EQ(at(p, 10).picture, "item_pet8_2.png");
    float s = 1.2f;
    ASSERT_EQ(at(p, 10).attacks.size(), 1u);
    // At scale 1.2 the expected offset and half-sizes are 36, 48 and 60.
    const HitBox& b = at(p, 10).attacks[0];
    EXPECT_EQ(b.offsetY, int(s * 30));
    EXPECT_EQ(b.halfWidth, int(s * 40));
    EXPECT_EQ(b.halfHeight, int(s * 50));
    EXPECT_EQ(b.expiry, start + 43);
    EXPECT_FLOAT_EQ(at(p, 10).vx, 14);
    run(p, 5);
    // The hit resolution marks the hit and ends the dash's run at once.
    p->aiStep = 1;
    p->nextActionFrame = frameCount + 1;
    int hitEnd = p->nextActionFrame;
    const StepRecord& r = stepObj(p);
    // The speed turns from 14 forward to 12 backward on the very step that sees the hit.
    EXPECT_FLOAT_EQ(r.vx, -12);
    EXPECT_EQ(r.picture, "item_pet8_3.png");
    EXPECT_EQ(p->aiStep, 2);
    const StepRecord* end = runUntilLeaves(p, 60);
    ASSERT_TRUE(end);
    // The recovery is counted from the end frame, which the hit moved forward, so a dash that hits
    // ends sooner than one that misses.
    EXPECT_EQ(end->frame, hitEnd + 30);
    EXPECT_EQ(end->picture, "item_pet8_0.png");
    EXPECT_EQ(end->state, 108);
}

TEST_F(PetsTest, DashWithoutAHitRunsItsFullTime) {
    Obj* p = pet(8);
    enter(p, 2148);
    const StepRecord* end = runUntilLeaves(p, 100);
    ASSERT_TRUE(end);
    // Its end frame is 43 after t = 1.
    EXPECT_EQ(end->t, 1 + 43 + 30);
    EXPECT_EQ(at(p, 50).picture, "item_pet8_2.png");
    EXPECT_EQ(at(p, 51).picture, "item_pet8_4.png");
    EXPECT_EQ(at(p, 59).picture, "item_pet8_5.png");
}

TEST_F(PetsTest, RabbitLaunchAndTheRabbitsRun) {
    Obj* p = pet(9);
    p->facing = 1;
    enter(p, 2149);
    run(p, 12);
    std::vector<Obj*> rabbits = ofKind(2150);
    ASSERT_EQ(rabbits.size(), 1u);
    Obj* r = rabbits[0];
    // rfind with position 0 tests for a prefix only, because the rest of the id varies from one
    // launch to the next.
    EXPECT_EQ(r->id.rfind("0petrabbit", 0), 0u);
    // The rabbit's damage comes from the owner's base damage, 20 * 0.2 = 4, where the glob above
    // takes its damage from the pet's.
    EXPECT_FLOAT_EQ(r->damage, owner->baseDamage * 0.2f);
    EXPECT_EQ(r->poiseDamage, 15);
    EXPECT_TRUE(r->unblockable);
    EXPECT_FLOAT_EQ(r->speed, 25);
    EXPECT_FLOAT_EQ(r->angle, halfPI);
    EXPECT_EQ(r->hurtState, 1603);
    EXPECT_FLOAT_EQ(r->sprite->getScaleY(), 1.6f);
    EXPECT_EQ(at(p, 1).picture, "item_pet9_6.png");
    EXPECT_EQ(at(p, 12).picture, "item_pet9_10.png");
    const StepRecord* end = runUntilLeaves(p, 40);
    ASSERT_TRUE(end);
    EXPECT_EQ(at(p, 21).picture, "item_pet9_6.png");
    EXPECT_EQ(end->t, 31);

    // The rabbit hops while its frame is 2 and it stands, holds one box, and leaves the view.
    enter(r, 2150);
    // 400 is only an upper limit; the run is expected to end when the rabbit leaves the view and
    // is removed.
    run(r, 400);
    EXPECT_FLOAT_EQ(at(r, 10).vy, 4);
    EXPECT_TRUE(hasBox(at(r, 1), 0, 40, 40, 40, 29));
    for (const StepRecord& s : steps(r)) EXPECT_LE(s.attacks.size(), 1u) << s.t;
    EXPECT_TRUE(steps(r).back().removed);
    EXPECT_GT(steps(r).back().x, cameraX + cameraWidth) << "it ran off the right of the view";
}

// The rabbit starts 100 pixels short of a solid block and runs right. It must end up facing left
// without having got past the block's near edge.
TEST_F(PetsTest, RabbitTurnsAtAWall) {
    paintMap(700, FLOOR_Y, 100, 400, CELL_SOLID);
    Obj* r = spawnObj("rabbit0.png", 600, FLOOR_Y, 2150, 0, "0petrabbit1");
    r->facing = 1;
    run(r, 60);
    EXPECT_LT(r->facing, 0);
    EXPECT_LT(r->x, 700);
}

TEST_F(PetsTest, FireRainDropsSevenOrbsWithTheirIds) {
    Obj* p = pet(3);
    enter(p, 2142);
    const StepRecord* end = runUntilLeaves(p, 60);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 51);
    EXPECT_EQ(end->picture, "item_pet3_0.png");
    EXPECT_EQ(at(p, 30).picture, "item_pet3_1.png");
    // Up on t mod 4 = 0 and 1, down on 2 and 3.
    EXPECT_FLOAT_EQ(at(p, 2).y - at(p, 1).y, -2);
    EXPECT_FLOAT_EQ(at(p, 4).y - at(p, 3).y, 2);
    EXPECT_FLOAT_EQ(at(p, 5).y - at(p, 4).y, 2);
    // Every second step from 22 to 34 drops one orb, seven in all, and the step number is part of
    // its id.
    for (int t = 22; t <= 34; t += 2) {
        Obj* b = getObj(formatText("0petball%d", t));
        ASSERT_TRUE(b) << t;
        EXPECT_EQ(b->kind, 2087);
        // y grows upward here, so this is the top edge of the view.
        EXPECT_FLOAT_EQ(b->y, cameraY + cameraHeight);
        EXPECT_FLOAT_EQ(b->damage, p->baseDamage * 0.3f);
        EXPECT_FLOAT_EQ(b->sprite->getScaleX(), 0.6f);
        EXPECT_EQ(b->side, p->side);
    }
    EXPECT_EQ(ofKind(2087).size(), 7u);

    // Cast again before the orbs have fallen: each id's old orb goes before the new one.
    Obj* first = getObj("0petball22");
    enter(p, 2142);
    // Stops at step 22, where only the first orb has been dropped again: one out, one in, so the
    // count stays at seven.
    run(p, 22);
    EXPECT_FALSE(first->sprite);
    EXPECT_NE(getObj("0petball22"), first);
    EXPECT_EQ(ofKind(2087).size(), 7u);
}

TEST_F(PetsTest, FallingOrbFallsFasterHoldsOneBoxAndLeavesBelowTheView) {
    cameraY = 0;
    Obj* b = spawnObj("fxstraxarrball0.png", 400, 740, 2087, 0, "orb");
    int cursor = b->rndCursor;
    run(b, 200);
    // The start speed is drawn from the next entry of the shared list, which wraps after 100, and
    // the first step already adds 1 of fall. A roll of 0.5 gives -10 - 5 - 1 = -16.
    float v1 = -rndList[(cursor + 1) % 100] * 20 - 5 - 1;
    EXPECT_FLOAT_EQ(at(b, 1).vy, v1);
    EXPECT_FLOAT_EQ(at(b, 2).vy, v1 - 1);
    ASSERT_EQ(at(b, 1).attacks.size(), 1u);
    const HitBox& box = at(b, 1).attacks[0];
    EXPECT_EQ(box.halfWidth, 20);
    EXPECT_EQ(box.halfHeight, 20);
    EXPECT_EQ(box.expiry, 0);
    EXPECT_EQ(at(b, 3).picture, "fxstraxarrball3.png");
    for (const StepRecord& r : steps(b)) EXPECT_LE(r.attacks.size(), 1u);
    EXPECT_TRUE(steps(b).back().removed);
    EXPECT_LT(steps(b).back().y, cameraY);
    // Its fall stops growing once past 40 a step.
    const StepRecord& last = steps(b).back();
    // The speed grows by 1 a step until it passes 40, so it settles between 40 and 41: a fall that
    // starts at -16.5 stays at -40.5.
    EXPECT_LE(last.vy, -40.0f);
    EXPECT_GT(last.vy, -41.0f);
    EXPECT_FLOAT_EQ(steps(b)[steps(b).size() - 2].vy, last.vy);
}

TEST_F(PetsTest, HomingMissileAtFour) {
    Obj* p = pet(10);
    p->facing = -1;
    enter(p, 2151);
    run(p, 4);
    std::vector<Obj*> missiles = ofKind(1626);
    ASSERT_EQ(missiles.size(), 1u);
    Obj* m = missiles[0];
    EXPECT_EQ(m->id.rfind("0pethoming", 0), 0u);
    // The angle follows the facing: halfPI points right and -halfPI left, and the missile starts
    // 60 pixels to that side.
    EXPECT_FLOAT_EQ(m->angle, -halfPI);
    EXPECT_FLOAT_EQ(m->damage, p->baseDamage * 0.5f);
    EXPECT_TRUE(m->isMissile);
    EXPECT_EQ(m->hitFreeze, 9);
    EXPECT_FLOAT_EQ(m->x, p->x - 60);
    EXPECT_EQ(at(p, 1).picture, "item_pet10_3.png");
    EXPECT_FLOAT_EQ(at(p, 1).rotation, 20);
    EXPECT_EQ(at(p, 4).picture, "item_pet10_0.png");
    EXPECT_FLOAT_EQ(at(p, 4).rotation, -20);
    const StepRecord* end = runUntilLeaves(p, 30);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->t, 21);
}

TEST_F(PetsTest, SmokeStreamOnlyTheFirstPuffHurts) {
    struct Case { int pet; size_t puffs; } cases[] = {{2, 7}, {11, 14}};
    for (const Case& k : cases) {
        Obj* p = pet(k.pet);
        enter(p, 2141);
        std::vector<std::string> ids;
        // Ids are gathered after every step, since a puff replaced by a later one of the same id
        // would not be seen at the end.
        for (int t = 1; t <= 20; ++t) {
            stepObj(p);
            for (Obj* puff : ofKind(2152))
                if (std::find(ids.begin(), ids.end(), puff->id) == ids.end()) ids.push_back(puff->id);
        }
        EXPECT_EQ(at(p, 5).picture, formatText("item_pet%d_2.png", k.pet));
        // Two puffs may draw the same id; the later one replaces the earlier.
        EXPECT_LE(ofKind(2152).size(), k.puffs);
        EXPECT_GE(ids.size(), ofKind(2152).size());
        for (const std::string& id : ids) EXPECT_EQ(id.rfind("0petarrow", 0), 0u);
        int hurting = 0;
        for (Obj* puff : ofKind(2152)) {
            hurting += puff->damage > 0;
            enter(puff, 2152);
            stepObj(puff);
            EXPECT_EQ(attacksOf(puff), puff->baseDamage > 0 ? 1 : 0);
        }
        // At most one, not exactly one: a later, harmless puff may have drawn the first one's id
        // and taken its place.
        EXPECT_LE(hurting, 1);
        stepObj(p);
        EXPECT_EQ(p->state, 100 + k.pet) << "back at t = 21";
        for (Obj* puff : ofKind(2152)) removeObj(puff);
        removeObj(p);
    }
}

// Looks after a single step, when no second puff can have replaced the first, so here the count is
// exact.
TEST_F(PetsTest, FirstPuffDealsHalfThePetsDamage) {
    Obj* p = pet(2);
    enter(p, 2141);
    run(p, 1);
    std::vector<Obj*> puffs = ofKind(2152);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_FLOAT_EQ(puffs[0]->damage, p->baseDamage * 0.5f);
    EXPECT_TRUE(puffs[0]->isMissile);
    EXPECT_FLOAT_EQ(puffs[0]->angle, p->facing * halfPI);
}

TEST_F(PetsTest, SmokePuffDriftsRisesAndFades) {
    Obj* puff = spawnObj("fxsmokeblue.png", 500, 400, 2152, halfPI, "puff");
    // A puff makes a box only if it has damage, so the spawned one is given some.
    puff->baseDamage = puff->damage = 3;
    run(puff, 100);
    EXPECT_TRUE(hasBox(at(puff, 1), 0, -10, 20, 40, 59));
    EXPECT_GT(at(puff, 1).vx, 6.9f);
    EXPECT_FLOAT_EQ(at(puff, 52).vy - at(puff, 51).vy, 0.2f);
    // Step 51 is the first of the fade: 255 - 10 = 245. Step 73 shows 25, and step 74 would show
    // 15, which is under the limit of 20.
    EXPECT_EQ(at(puff, 51).opacity, 245);
    EXPECT_TRUE(steps(puff).back().removed);
    EXPECT_EQ(steps(puff).back().t, 74) << "255 less 10 a step is below 20 after 24 steps";
}

TEST_F(PetsTest, HealerPetHealsSixPercentEveryThreeHundredSteps) {
    Obj* p = pet(4);
    owner->hp = 50;
    enter(p, 104);
    // One step short of the heal, to show that nothing is given early. The next step adds 200 *
    // 0.06 = 12, so 50 becomes 62, then 74 after another 300.
    run(p, 299);
    EXPECT_FLOAT_EQ(owner->hp, 50);
    EXPECT_EQ(at(p, 10).picture, "item_pet4_1.png");
    EXPECT_EQ(at(p, 25).picture, "item_pet4_0.png");
    run(p, 1);
    EXPECT_FLOAT_EQ(owner->hp, 50 + 200 * 0.06f);
    run(p, 300);
    EXPECT_FLOAT_EQ(owner->hp, 50 + 2 * 200 * 0.06f);
    // 199 + 12 would be 211; the heal stops at the maximum.
    owner->hp = 199;
    run(p, 300);
    EXPECT_FLOAT_EQ(owner->hp, 200) << "never above the maximum";
    // It stays within reach of the owner.
    EXPECT_LT(std::fabs(p->x - owner->x), 200);
}

// The heal timer is an absolute frame set on the pet's first brain step. If each return from an
// ability set it again, a pet that launches often would never heal.
TEST_F(PetsTest, RabbitPetHealsNineHundredStepsAfterItsFirstStepAndLaunchesDoNotRestartIt) {
    Obj* p = pet(9);
    owner->hp = 10;
    // Steps pass between the pet's making and its first step.
    frameCount += 5;
    enter(p, 109);
    int made = stepObj(p).frame;
    EXPECT_EQ(p->nextActionFrame, made + 900);
    // Abilities in between: each return to the brain leaves the timer alone.
    for (int i = 0; i < 5; ++i) {
        run(p, 100);
        enter(p, 2149);
        runUntilLeaves(p, 40);
    }
    if (p->state != 109) enter(p, 109);
    while (frameCount < made + 900) stepObj(p);
    // On the due frame itself nothing happens yet; the heal comes on the frame after it, made +
    // 901.
    EXPECT_FLOAT_EQ(owner->hp, 10);
    stepObj(p);
    EXPECT_EQ(steps(p).back().frame, made + 901);
    EXPECT_FLOAT_EQ(owner->hp, 10 + 200 * 0.04f);
    EXPECT_EQ(p->nextActionFrame, frameCount + 300);
    // The same rule applies to the second heal: due 300 frames on, it is still missing after 300
    // steps and arrives on the 301st, taking 18 to 26.
    run(p, 300);
    EXPECT_FLOAT_EQ(owner->hp, 10 + 200 * 0.04f);
    run(p, 1);
    EXPECT_FLOAT_EQ(owner->hp, 10 + 2 * 200 * 0.04f);
}

// The box lives 89 steps and is renewed every 90, so without a gap or an overlap each record must
// show exactly one.
TEST_F(PetsTest, OrbiterCirclesTheOwnerAndAlwaysHoldsOneBox) {
    Obj* p = pet(6);
    enter(p, 106);
    for (int i = 0; i < 400; ++i) {
        const StepRecord& r = stepObj(p);
        // The collision pass frees boxes at their expiry; the next is made at t mod 90 = 1.
        ASSERT_EQ(r.attacks.size(), 1u) << r.t;
    }
    EXPECT_TRUE(hasBox(at(p, 1), 0, 0, 40, 40, 89));
    EXPECT_TRUE(hasBox(at(p, 91), 0, 0, 40, 40, 89));
    EXPECT_FLOAT_EQ(p->damage, owner->baseDamage * 0.5f);
    const StepRecord& r = at(p, 100);
    // The path is an ellipse around a point 60 above the owner, 150 wide and 120 high to each
    // side. At step 100 the angle is 6 radians, which puts the pet about 42 to the left and 175
    // above the owner's y.
    float a = 0.06f * 100;
    EXPECT_NEAR(r.x, owner->x + std::sin(a) * 150, 0.1f);
    EXPECT_NEAR(r.y, owner->y + 60 + std::cos(a) * 150 * 0.8f, 0.1f);
    EXPECT_EQ(at(p, 100).picture, "item_pet6_1.png");
    EXPECT_EQ(at(p, 120).picture, "item_pet6_0.png");
}

TEST_F(PetsTest, OrbiterRenewingItsBoxEarlyKeepsOnlyTheNewOne) {
    Obj* p = pet(6);
    enter(p, 106);
    run(p, 1);
    // A box that has not yet run out when the next is due (the clock was held back).
    for (HitBox& b : attack)
        if (b.owner == p) b.expiry = 0;
    // One step has run, so the next would be t = 2; moving the start back by 89 makes it 91, a
    // renewal step, while the old box is still held.
    p->stateFrame -= 89; // t = 91 next
    stepObj(p);
    EXPECT_EQ(attacksOf(p), 1);
}

// For a grabbed owner the height is the greater of 100 above the ground and 100 below the owner.
// At 350 up, 250 beats 100; at 100 up, 0 loses to 100.
TEST_F(PetsTest, FollowPointUnderAGrabbedOwner) {
    // The pet speeds up only while farther than 100, so it settles near its point.
    struct Case { float ownerY; bool grabbed; float pointY; const char* what; } cases[] = {
        {FLOOR_Y, false, FLOOR_Y + 120, "120 above the owner"},
        {FLOOR_Y + 350, true, FLOOR_Y + 250, "held high: no lower than 100 below the owner"},
        {FLOOR_Y + 100, true, FLOOR_Y + 100, "100 above the ground under the owner"},
    };
    for (const Case& k : cases) {
        owner->y = k.ownerY;
        owner->state = k.grabbed ? OBJSTATE_GRABBED : 201;
        Obj* p = pet(1);
        p->x = owner->x - 200;
        // Starting 400 too high makes the pet really travel to its point; the tolerance of 70
        // allows for where it comes to rest.
        p->y = k.pointY + 400;
        enter(p, 101);
        run(p, 150);
        EXPECT_NEAR(p->y, k.pointY, 70) << k.what;
        EXPECT_NEAR(p->x, owner->x - 200, 70) << k.what;
        removeObj(p);
    }
}

TEST_F(PetsTest, PetWhoseOwnerLeftIsRemovedOnItsNextStep) {
    int states[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 2140, 2141, 2142, 2146, 2148, 2149, 2151};
    for (int s : states) {
        Obj* hero = spawnObj("char1walk0.png", 500, FLOOR_Y, 1, 0, "7");
        hero->isPlayer = true;
        // A brain state names its own pet, so 104 spawns pet 4. The ability states are all run by
        // pet 9, as only the lookup of the owner matters here.
        Obj* p = spawnPet(hero, s < 200 ? s - 100 : 9);
        enter(p, s);
        // The pet first runs with its owner present, so the removal below is due to the owner's
        // leaving and not to a bad start.
        run(p, 3);
        removeObj(hero);
        const StepRecord& r = stepObj(p);
        EXPECT_TRUE(r.removed) << s;
        EXPECT_TRUE(ofKind(2150).empty()) << "no rabbit without an owner";
    }
}

TEST_F(PetsTest, PetNumberOutsideTheTableGivesNoPet) {
    // 0 and 12 lie just outside the table, whose ends 1 and 11 are checked last.
    for (int n : {0, -3, 12, 1000}) {
        // The log is cleared for each number so that the count of 1 covers this call alone.
        eng::clearLog();
        EXPECT_EQ(spawnPet(owner, n), nullptr) << n;
        EXPECT_EQ(logCount(formatText("spawnPet: no pet %d", n)), 1) << n;
        EXPECT_FALSE(getObj("0pet"));
    }
    EXPECT_EQ(pet(11)->kind, 111);
    EXPECT_EQ(pet(1)->kind, 101);
}

// ---- in a running stage ----

class PetsInAStage : public HeroStageTest {};

// Nothing is pinned or entered by hand here: the stage's own loop has to bring the pet to its
// follow point, see the enemy, roll and hit.
TEST_F(PetsInAStage, EveryPetUsesItsAbilityOnAnEnemyInItsWindow) {
    Obj* e = doSpawnEnemy("enemygrunt0.png", "enemygrunt", KIND_DOT, 0, 200, 1, 0, "e1");
    setEnemy(e);
    e->hurtState = 0; // it stands its ground
    for (const PetCase& k : kBrainPets) {
        Obj* p = spawnPet(player, k.pet);
        ASSERT_TRUE(p);
        e->x = player->x + k.followX + 120; // ahead of the pet, inside every window
        // Enough health to outlast every pet, so any drop below this number shows that the present
        // one has hit.
        e->hp = e->maxHp = 100000;
        bool used = false;
        // With a think step every 10 steps, 1500 steps give each pet up to 150 rolls, enough even
        // for the lowest chance of 9 in 100.
        for (int i = 0; i < 1500 && !used; ++i) {
            steps(1);
            ASSERT_TRUE(p->sprite) << k.pet;
            used = p->state == k.ability;
        }
        EXPECT_TRUE(used) << "pet " << k.pet;
        steps(60); // the ability and what it launched play out
        EXPECT_TRUE(p->sprite);
        EXPECT_LT(e->hp, 100000) << "pet " << k.pet << " hits";
    }
    // The healer and the orbiter.
    player->hp = player->maxHp * 0.5f;
    Obj* healer = spawnPet(player, 4);
    // A little more than the 300 steps the healer needs for its first heal.
    steps(320);
    EXPECT_GT(player->hp, player->maxHp * 0.5f);
    removeObj(healer);
    // 150 is the orbit's reach to the side, so the enemy stands on the path. In 300 steps at 0.06
    // radians each the pet goes round almost three times.
    e->x = player->x + 150;
    e->hp = 100000;
    spawnPet(player, 6);
    steps(300);
    EXPECT_LT(e->hp, 100000) << "the orbiter's box passes through it";
}
