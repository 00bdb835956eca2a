// The standing attack of every weapon family, step by step: the body picture, the
// hit boxes added, the projectile launched and when the attack ends.
#include "hero_stage.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"

namespace {
// Offsets and half sizes before scaling, for a hero facing right; hasBox applies the player's
// scale and facing.
struct Box { float ox, oy, w, h; };
// One checkpoint of an attack, with t counted from the step after the button press. The zero or
// null values switch off the matching check, except that state 0 stands for the attack's own
// state.
struct Step {
    int t;
    const char* set;  // body picture set, or null
    // The picture depends on the live aiStep2, so one row serves whichever swing is playing. With
    // mult 6 and offset 3, aiStep2 = 0 expects sword3 and aiStep2 = 1 expects sword9; with mult 0
    // the number is simply offset.
    int mult, offset; // picture number = aiStep2 * mult + offset
    Box box;          // w = 0: none checked
    int launches;     // kind of the projectile spawned on this step, 0: none
    int state;        // state after the step, 0: the attack's own
};
// base is checked twice: as the attackState that setWeapon chooses and as the state the player
// enters on the press.
struct Combo {
    const char* key; // "" is bare-handed
    int base;
    std::vector<Step> steps;
};

// Rows must be in rising order of t, because the test only steps forward. Each list ends with the
// step on which the hero stands again, one step after the last picture row for the longer
// timelines such as the staff's 20 and 21.
const Combo kCombos[] = {
    {"", OBJSTATE_ATTACK_FIST,
     {{1, "attack", 1, 0, {}, 0, 0}, {4, "attack", 1, 1, {30, 40, 50, 50}, 0, 0}, {6, "attack", 1, 2, {65, 80, 50, 50}, 0, 0},
      {10, "attack", 1, 3, {}, 0, 0}, {12, "attack", 1, 4, {}, 0, 0}, {16, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"wooden_sword", OBJSTATE_ATTACK_SWORD,
     {{1, "sword", 6, 0, {}, 0, 0}, {2, "sword", 6, 1, {}, 0, 0}, {6, "sword", 6, 3, {95, 75, 50, 45}, 0, 0},
      {11, "sword", 6, 5, {}, 0, 0}, {12, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"rusty_daggers", OBJSTATE_ATTACK_DAGGER,
     {{1, "dagger", 1, 0, {}, 0, 0}, {6, "dagger", 1, 2, {90, 60, 70, 40}, 0, 0}, {15, "dagger", 1, 4, {}, 0, 0},
      {16, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"nail_plank", OBJSTATE_ATTACK_STAFF,
     {{1, "staff", 5, 0, {}, 0, 0}, {6, "staff", 5, 2, {120, 105, 70, 75}, 0, 0}, {20, "staff", 5, 4, {}, 0, 0},
      {21, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"bronze_chain", OBJSTATE_ATTACK_WHIP,
     {{1, "whip", 0, 0, {}, 0, 0}, {10, "whip", 0, 3, {190, 80, 150, 20}, 0, 0}, {24, "whip", 0, 3, {}, 0, 0},
      {25, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"oak_rod", OBJSTATE_ATTACK_WAND,
     {{1, "wand", 0, 0, {}, 0, 0}, {5, "wand", 0, 1, {}, KIND_MAGICBOLT, 0}, {9, "wand", 0, 2, {}, 0, 0},
      {14, "wand", 0, 2, {}, 0, 0}, {15, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"crude_bow", OBJSTATE_ATTACK_BOW,
     {{1, "arrow", 0, 0, {}, 0, 0}, {5, "arrow", 0, 2, {}, KIND_ARROW, 0}, {13, "arrow", 0, 4, {}, 0, 0},
      {14, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
    {"throwing_axe", OBJSTATE_ATTACK_CROSS,
     {{1, "boomerang", 0, 0, {}, 0, 0}, {5, "boomerang", 0, 2, {}, KIND_THROWNWEAPON, 0},
      {14, "boomerang", 0, 3, {}, 0, 0}, {15, nullptr, 0, 0, {}, 0, OBJSTATE_STAND}}},
};
} // namespace

class WeaponComboTest : public HeroStageTest {
protected:
    // Looks through the whole attack list, so a box added on an earlier step and still listed
    // counts too. The products are cut to int before comparing, and the player must not have
    // turned or changed scale since the box was made.
    bool hasBox(const Box& b) {
        for (const HitBox& h : attack)
            if (h.owner == player && h.offsetX == int(b.ox * player->facing * player->scale) &&
                h.offsetY == int(b.oy * player->scale) && h.halfWidth == int(b.w * player->scale) &&
                h.halfHeight == int(b.h * player->scale))
                return true;
        return false;
    }
    // Objects that have lost their sprite are passed over, so projectiles already removed do not
    // disturb the before and after counts.
    int countKind(int kind) {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == kind && o->sprite ? 1 : 0; });
        return n;
    }
};

TEST_F(WeaponComboTest, EveryFamilysStandingAttackStepByStep) {
    for (const Combo& combo : kCombos) {
        SCOPED_TRACE(combo.key);
        setWeapon(player, combo.key);
        ASSERT_EQ(player->attackState, combo.base);
        strikeFrame = 0;
        press(5, btnA);
        // The press takes a step of its own, which already enters the attack; t starts at 0 after
        // it.
        steps(1);
        release(5, btnA);
        ASSERT_EQ(player->state, combo.base);
        int t = 0;
        for (const Step& s : combo.steps) {
            SCOPED_TRACE(s.t);
            // Counted before stepping on to this row, so the check below finds exactly one
            // projectile made since the previous row. For the bow that covers the steps from 2 to
            // 5.
            int launched = s.launches ? countKind(s.launches) : 0;
            while (t < s.t) {
                steps(1);
                ++t;
            }
            EXPECT_EQ(player->state, s.state ? s.state : combo.base);
            if (s.set) {
                int n = player->aiStep2 * s.mult + s.offset;
                EXPECT_EQ(player->sprite->getTextureName(), player->prefix + s.set + std::to_string(n) + ".png");
            }
            if (s.box.w > 0) { EXPECT_TRUE(hasBox(s.box)); }
            if (s.launches) { EXPECT_EQ(countKind(s.launches), launched + 1); }
        }
        steps(40); // back on its feet, the next weapon starts from standing
    }
}

TEST_F(WeaponComboTest, ArrowsCarryHalfTheDamageAndAtLeastOne) {
    setWeapon(player, "crude_bow");
    player->baseDamage = 1;
    strikeFrame = 0;
    press(5, btnA);
    steps(1);
    release(5, btnA);
    // The table above has the arrow leave on the fifth step, so it is in the air by now.
    steps(6);
    Obj* arrow = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) { if (o->kind == KIND_ARROW) arrow = o; });
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->damage, 1) << "half of 1 still does 1";
    EXPECT_TRUE(arrow->unblockable);
    EXPECT_FLOAT_EQ(arrow->vx, 25);
}

TEST_F(WeaponComboTest, ThrownWeaponFliesOutTurnsAndComesBack) {
    setWeapon(player, "throwing_axe");
    strikeFrame = 0;
    press(5, btnA);
    steps(1);
    release(5, btnA);
    // Stops on the step of the launch, so that vx[0] below is the velocity after the axe's next
    // step.
    steps(5);
    Obj* axe = nullptr;
    objectMap.forEach([&](const std::string&, Obj* o) { if (o->kind == KIND_THROWNWEAPON) axe = o; });
    ASSERT_TRUE(axe);
    std::vector<float> vx;
    // The sprite is tested again after the step, as the axe may vanish in it and its velocity
    // would then mean nothing.
    for (int i = 0; i < 80 && axe->sprite; ++i) {
        steps(1);
        if (axe->sprite) vx.push_back(axe->vx);
    }
    // Guards the fixed indexes below, which would read past the end if the axe had vanished early.
    ASSERT_GT(vx.size(), 12u);
    EXPECT_FLOAT_EQ(vx[8], 25) << "out at 25 for nine steps";
    EXPECT_FLOAT_EQ(vx[9], 23) << "then 2 slower per step";
    // Losing 2 a step from 25, the speed reaches -41 after 33 steps, and this check allows nothing
    // faster.
    for (float v : vx) EXPECT_GE(v, -41);
    EXPECT_LT(vx.back(), -30) << "it comes back fast";
    EXPECT_FALSE(axe->sprite) << "gone once it leaves the view";
}

TEST_F(WeaponComboTest, AirSwingLandsOnAOneWayLedgeItRoseInto) {
    setWeapon(player, "wooden_sword");
    // The ledge covers y from 400 up to 400 + thickness, so landing on it means 460 or 420, while
    // 200 is the floor. From y = 330 the hero has to rise 70 to touch its underside. x = 1200 lies
    // outside its span of 400 to 1000.
    struct Case {
        const char* name;
        int thickness;
        float x, y, vy;
        float lands;
    };
    const Case cases[] = {
        {"rises into a ledge 60 thick", 60, 600, 330, 20, 460},
        {"rises into a ledge 60 thick, apex in its bottom row", 60, 600, 330, 18, 460},
        {"falls short of the ledge", 60, 600, 330, 14, 200},
        {"rises through a platform 20 thick", 20, 600, 330, 25, 420},
        {"rises onto a platform 20 thick", 20, 600, 330, 20, 420},
        {"falls onto a ledge 60 thick", 60, 600, 560, 0, 460},
        {"beside the ledge", 60, 1200, 330, 20, 200},
    };
    // The ground swing is run through the same cases, since it too can be playing while the hero
    // is in the air.
    for (int state : {int(OBJSTATE_SWORD_AIR), int(OBJSTATE_ATTACK_SWORD)}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << state << " " << k.name);
            paintMap(400, 400, 600, k.thickness, CELL_PLATFORM);
            player->x = k.x;
            player->y = k.y;
            player->vy = k.vy;
            setObjStateSend(player, state);
            // Ends as soon as the swing gives way to another state; the bound lets a swing that
            // never lands fail the checks instead of hanging.
            for (int i = 0; i < 60 && player->state == state; ++i) steps(1);
            EXPECT_EQ(player->state, OBJSTATE_STAND);
            EXPECT_FLOAT_EQ(player->y, k.lands);
            eraseMap(400, 400, 600, k.thickness);
            // Back on the floor and standing for a few steps, so no speed or state carries over
            // into the next case.
            player->x = 600;
            player->y = 200;
            setObjState(player, OBJSTATE_STAND);
            steps(3);
        }
    }
}
