/*
 * Checks where a held weapon is drawn for a given attack state, character and animation picture,
 * and what changing weapons does to the sprites and the strike timing. hero() spawns a figure and
 * arms it through setWeapon, then setWeaponPos places the sprites and expectPose compares them
 * with a row of values. Those values are written for a figure facing right at scale 1, and
 * expectPose converts them for the others. The order matters: a figure needs its weapon before it
 * can be posed, and a state change hides the weapon until the next pose.
 */
#include "combat_world.h"

class Posing : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        // One item for each attack state used here. setWeapon looks items up by key, so a key not
        // added here counts as unknown.
        addTestItem("item_sword1", OBJSTATE_ATTACK_SWORD, "item_sword1.png");
        addTestItem("item_dagger1", OBJSTATE_ATTACK_DAGGER, "item_dagger1.png");
        addTestItem("item_whip1", OBJSTATE_ATTACK_WHIP, "item_whip1.png");
        addTestItem("item_staff1", OBJSTATE_ATTACK_STAFF, "item_staff1.png");
        addTestItem("item_bow1", OBJSTATE_ATTACK_BOW, "item_bow1.png");
        addTestItem("item_wand1", OBJSTATE_ATTACK_WAND, "item_wand1.png");
        addTestItem("item_axe1", OBJSTATE_ATTACK_CROSS, "item_axe1.png");
    }
    // Everyone shares one picture and position; the character number only sets the kind, which
    // selects the pose values. The id is built from that number, so a figure must be removed
    // before another of the same character is made.
    Obj* hero(int charId, const std::string& key, float facing = 1, float scale = 1) {
        Obj* o = spawnObj("char1walk0.png", 1000, 500, 201, 0, "h" + std::to_string(charId));
        o->kind = charId;
        o->facing = facing;
        o->scale = scale;
        setWeapon(o, key);
        return o;
    }
    // Offsets from the body, rotation in degrees and the two scales, before facing and body scale
    // are applied.
    struct Pose { float dx, dy, rot, sx, sy; };
    // Facing mirrors x, rotation and the horizontal scale; body scale affects offsets and both
    // scales but not the rotation. For {-23, 90, 44, 1.6, 1.2} at facing -1 and scale 0.7, a body
    // at (1000, 500) has its weapon at (1016.1, 563), rotated -44 and scaled -1.12 by 0.84.
    static void expectPose(const Obj* o, const eng::Sprite* s, const Pose& p, const std::string& what) {
        ASSERT_NE(s, nullptr) << what;
        EXPECT_FLOAT_EQ(s->getPositionX(), o->x + o->facing * o->scale * p.dx) << what;
        EXPECT_FLOAT_EQ(s->getPositionY(), o->y + o->scale * p.dy) << what;
        EXPECT_FLOAT_EQ(s->getRotation(), o->facing * p.rot) << what;
        EXPECT_FLOAT_EQ(s->getScaleX(), o->facing * o->scale * p.sx) << what;
        EXPECT_FLOAT_EQ(s->getScaleY(), o->scale * p.sy) << what;
    }
};

TEST_F(Posing, ListedRowsPlaceTheWeaponOverTheBody) {
    // p counts pictures from 1, as the item and pose rows do. The second pose is read only when
    // dual is set, and a null picture means that the texture is not checked.
    struct Row { int state, charId, p; const char* key; Pose first; bool dual; Pose second; const char* picture; } rows[] = {
        {1473, 1, 1, "item_sword1", {-23, 90, 44, 1.6f, 1.2f}, false, {}, nullptr},
        {1473, 1, 2, "item_sword1", {-27, 60, -82, 1.6f, 1.3f}, false, {}, nullptr},
        {1473, 1, 3, "item_sword1", {30, 32, 180, 2, 0.7f}, false, {}, nullptr},
        {1473, 1, 12, "item_sword1", {20, 35, 9, 1.9f, 1.3f}, false, {}, nullptr},
        {1474, 1, 3, "item_sword1", {-2, 54, 180, 2.6f, 0.5f}, false, {}, nullptr},
        {1476, 3, 1, "item_dagger1", {-50, 60, -45, 1.9f, 1}, true, {56, 24, -135, 1.9f, 1}, nullptr},
        {1476, 3, 3, "item_dagger1", {-35, 60, -135, 1.9f, 0.85f}, true, {82, 80, 90, 1.9f, 1.22f}, nullptr},
        {1476, 3, 7, "item_dagger1", {10, 100, 90, 1.5f, 1}, true, {36, 27, 90, 1.9f, 1.1f}, nullptr},
        {1482, 2, 1, "item_whip1", {-81, 109, 0, 1.3f, 1.3f}, false, {}, "item_whip1_1.png"},
        {1482, 2, 3, "item_whip1", {-133, 128, 0, 1.3f, 1.3f}, false, {}, "item_whip1_2.png"},
        {1482, 2, 4, "item_whip1", {207, 84, 90, 1.3f, 0.9f}, false, {}, "item_whip1_3.png"},
        {1482, 2, 5, "item_whip1", {252, 82, 90, 1.3f, 1.7f}, false, {}, "item_whip1_3.png"},
        {1482, 2, 6, "item_whip1", {252, 82, 90, 1.3f, 1.7f}, false, {}, "item_whip1_3.png"},
        {1482, 2, 7, "item_whip1", {220, 74, 90, 1.3f, 1.5f}, false, {}, "item_whip1_0.png"},
        {1482, 2, 15, "item_whip1", {220, 74, 90, 1.3f, 1.5f}, false, {}, "item_whip1_0.png"},
        {1479, 2, 8, "item_staff1", {130, 103, 78, 1.9f, 2.2f}, false, {}, nullptr},
        {1488, 3, 1, "item_bow1", {50, 27, 45, 1.33f, 1.33f}, false, {}, nullptr},
        {1485, 4, 3, "item_wand1", {62, 32, 90, 1.3f, 1}, false, {}, nullptr},
    };
    for (const Row& r : rows) {
        Obj* o = hero(r.charId, r.key);
        // setWeaponPos takes a frame counted from 0, hence the - 1.
        setWeaponPos(o, r.state, r.p - 1);
        std::string what = std::to_string(r.state) + " p" + std::to_string(r.p);
        expectPose(o, o->weaponSprite, r.first, what);
        EXPECT_EQ(o->weaponSprite->getZOrder(), 35) << what;
        if (r.dual) expectPose(o, o->weaponSprite2, r.second, what + " second");
        if (r.picture) {
            // The whip changes its texture with the pose: p 1, 3, 4 and 7 show _1, _2, _3 and _0.
            // The vertical anchor at the middle belongs to the pose as well, as the offsets are
            // measured to it.
            EXPECT_EQ(o->weaponSprite->getTextureName(), r.picture) << what;
            EXPECT_FLOAT_EQ(o->weaponSprite->getAnchorPoint().y, 0.5f) << what;
        }
        removeObj(o);
    }
}

TEST_F(Posing, FacingMirrorsAndScaleShrinksTheOffsetsNotTheRotation) {
    // Mirrored alone, shrunk alone, then both, so an error in either factor shows separately.
    struct Case { float facing, scale; } cases[] = {{-1, 1}, {1, 0.7f}, {-1, 0.7f}};
    for (const Case& c : cases) {
        Obj* o = hero(1, "item_sword1", c.facing, c.scale);
        setWeaponPos(o, 1473, 0);
        expectPose(o, o->weaponSprite, {-23, 90, 44, 1.6f, 1.2f}, "sword");
        removeObj(o);
    }
}

TEST_F(Posing, PicturesWithoutValuesFollowTheNearestPosedOne) {
    Obj* o = hero(7, "item_sword1"); // character 7 shares the sword values
    // p 4 is one picture from p 3 and eight from p 12. In the next call p 9 is six from p 3 and
    // three from p 12, so the later pose wins.
    setWeaponPos(o, 1473, 3);        // p 4: nearest posed is p 3
    expectPose(o, o->weaponSprite, {30, 32, 180, 2, 0.7f}, "p4");
    setWeaponPos(o, 1473, 8); // p 9: nearest posed is p 12
    expectPose(o, o->weaponSprite, {20, 35, 9, 1.9f, 1.3f}, "p9");
}

TEST_F(Posing, DaggerStabAndCharacterSixStayOutOfSight) {
    Obj* dagger = hero(3, "item_dagger1");
    setObjState(dagger, 1476); // a state change hides the weapons
    // Frames 10 to 14 are p 11 to 15. They have entries that set the drawing order but no visible
    // place, so both daggers stay at the hidden y of -500.
    for (int frame = 10; frame <= 14; ++frame) setWeaponPos(dagger, 1476, frame);
    EXPECT_FLOAT_EQ(dagger->weaponSprite->getPositionY(), -500);
    EXPECT_FLOAT_EQ(dagger->weaponSprite2->getPositionY(), -500);
    EXPECT_EQ(dagger->weaponSprite->getZOrder(), 35); // keyed: re-ordered all the same

    Obj* raven = hero(6, "item_sword1");
    setObjState(raven, 1473);
    // The twelve frames include p 1, 2, 3 and 12, where character 1 has sword poses. Character 6
    // takes none of them, and its drawing order is not touched either.
    for (int frame = 0; frame < 12; ++frame) setWeaponPos(raven, 1473, frame);
    EXPECT_FLOAT_EQ(raven->weaponSprite->getPositionY(), -500);
    EXPECT_NE(raven->weaponSprite->getZOrder(), 35);
}

TEST_F(Posing, DaggerThenSwordLeavesOneSprite) {
    Obj* o = hero(3, "item_dagger1");
    ASSERT_NE(o->weaponSprite2, nullptr);
    // A new weapon waits at this spot until its first pose.
    EXPECT_FLOAT_EQ(o->weaponSprite->getPositionX(), -1000);
    EXPECT_FLOAT_EQ(o->weaponSprite->getPositionY(), 1740);
    // Counted while both daggers are on the layer. The sword brings one sprite and the daggers
    // take two away, so the total must fall by exactly one.
    size_t before = layerMain->getChildrenCount();
    setWeapon(o, "item_sword1");
    EXPECT_EQ(o->weaponSprite2, nullptr);
    EXPECT_EQ(layerMain->getChildrenCount(), before - 1);
    EXPECT_EQ(o->attackState, OBJSTATE_ATTACK_SWORD);
    EXPECT_TRUE(eng::logContains("setWeapon url item_sword1.png"));
}

TEST_F(Posing, WandAndThrownWeaponSlowTheLocalPlayersHeldAttack) {
    struct Case { const char* key; int rate; } cases[] = {
        {"item_wand1", 30}, {"item_axe1", 30}, {"item_sword1", 0}, {"item_bow1", 0}};
    Obj* me = hero(4, "item_sword1");
    // The strike counters are shared globals that belong to the local player, so the figure has to
    // be made the player before its weapon changes.
    player = me;
    for (const Case& c : cases) {
        // A value other than 0 is planted so that the reset can be seen. The sword follows the axe
        // in the list, which also shows the rate going back from 30 to 0.
        strikeFrame = 77;
        setWeapon(me, c.key);
        EXPECT_EQ(strikeRate, c.rate) << c.key;
        EXPECT_EQ(strikeFrame, 0) << c.key;
    }
    Obj* other = hero(2, "item_sword1");
    // hero() has already armed this figure, so the values are planted after it and only the call
    // below could disturb them.
    strikeRate = 30;
    strikeFrame = 9;
    setWeapon(other, "item_sword1");
    EXPECT_EQ(strikeRate, 30);
    EXPECT_EQ(strikeFrame, 9);
}

TEST_F(Posing, UnknownKeyGoesBareHanded) {
    Obj* o = hero(1, "item_sword1");
    // An unregistered key takes the current weapon away instead of keeping it, and the figure
    // fights with its fists.
    setWeapon(o, "sword_from_a_peer");
    EXPECT_EQ(o->attackState, OBJSTATE_ATTACK_FIST);
    EXPECT_EQ(o->weaponSprite, nullptr);
    EXPECT_TRUE(eng::logContains("setWeapon unknown item sword_from_a_peer"));
    // With no sprite left, both calls must simply return. Nothing is compared afterwards: getting
    // past them is the check.
    setWeaponPos(o, 1473, 0);
    setTransform2(o, 1, 2, 3, 4, 5);
}
