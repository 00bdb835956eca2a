/*
 * Follows what reloading a player changes in the world. removePlayersStuff takes away that
 * player's pets, resets the shadow clones and the trail, and works out myPetID from the pet slot.
 * reloadPlayer builds on that state: it gives the player and the clones the equipped weapon,
 * refreshes the stats and brings in the pet. The tests watch the results through objectMap, the
 * equip slots and the log.
 */
#include "hero_fixture.h"
#include "coop/coop.h"

namespace {
// Walks the whole object map, so an object left over by mistake is found as well as the expected
// one.
std::vector<Obj*> objectsOfKind(int kind) {
    std::vector<Obj*> out;
    for (const std::string& id : objectMap.allKeys())
        if (Obj* o = objectMap.objectForKey(id); o->kind == kind) out.push_back(o);
    return out;
}
}  // namespace

class Loadout : public Hero {
protected:
    Obj* clone(int index) {
        Obj* c = spawnObj("char3walk0.png", 100, 100, KIND_SHADOWCLONE, 0, getNextID());
        c->cloneIndex = index;
        // Differs from KIND_SHADOWCLONE, the state that a reset writes, so that the reset can be
        // seen.
        c->state = 1657;
        return c;
    }
    Obj* petOf(const std::string& owner, int kind, const std::string& id) {
        Obj* p = spawnObj("item_pet1_0.png", 100, 100, kind, 0, id);
        // A pet belongs to the player named in controllerID, whatever its own id looks like.
        p->controllerID = owner;
        return p;
    }
};

// An id without an object ends the call before anything is touched, even the clones and myPetID.
TEST_F(Loadout, UnknownPlayerChangesNothing) {
    Obj* c = clone(1);
    trailState[5] = 222;
    myPetID = 7;
    removePlayersStuff("nobody");
    EXPECT_EQ(c->state, 1657);
    EXPECT_EQ(trailState[5], 222);
    EXPECT_EQ(myPetID, 7);
    EXPECT_EQ(logCount("remove stuff"), 0);
}

// Being controlled by the player is not enough to be removed; the kind decides too. Kinds 101, 103
// and 119 go, while 120, 1131 and 1671 stay.
TEST_F(Loadout, RemovesOnlyThatPlayersPetsAndResetsEveryClone) {
    Obj* me = makePlayer();
    Obj* other = spawnObj("char2walk0.png", 500, 300, 2, 0, "7");
    Obj* myPet = petOf(me->id, 103, "0pet");
    Obj* myOddPet = petOf(me->id, 119, "i99"); // matched by controller, not by id
    Obj* otherPet = petOf(other->id, 101, "7pet");
    Obj* companion = petOf(me->id, 1671, "0companion");
    Obj* mount = petOf(me->id, 1131, "0dog");
    Obj* notPet = petOf(me->id, 120, "i98");
    Obj* c1 = clone(1);
    Obj* c2 = clone(3);
    trailState[40] = 222;
    removePlayersStuff("7"); // a remote player's id also resets every clone
    EXPECT_EQ(c1->state, KIND_SHADOWCLONE);
    EXPECT_EQ(c2->state, KIND_SHADOWCLONE);
    // A removed object shows by its null sprite, and its pointer can still be read here.
    EXPECT_EQ(otherPet->sprite, nullptr);
    EXPECT_NE(myPet->sprite, nullptr);
    removePlayersStuff(me->id);
    EXPECT_EQ(myPet->sprite, nullptr);
    EXPECT_EQ(myOddPet->sprite, nullptr);
    EXPECT_NE(companion->sprite, nullptr);
    EXPECT_NE(mount->sprite, nullptr);
    EXPECT_NE(notPet->sprite, nullptr);
    // One line for the pet of player 7 and two for the player's own.
    EXPECT_EQ(logCount("remove old pet"), 3);
    // The reset covers the whole trail, not just the entry changed above.
    for (short s : trailState) EXPECT_EQ(s, KIND_SHADOWCLONE);
}

TEST_F(Loadout, PetNumberFromThePetSlot) {
    Obj* me = makePlayer();
    // An empty slot and the no_pet record give different numbers, 0 and -100, so a test for a pet
    // has to ask for a number above 0.
    struct { const char* key; int pet; } cases[] = {{nullptr, 0}, {"no_pet", -100}, {"dragon", 2}};
    for (const auto& c : cases) {
        // Cleared in each round, or the empty case would depend on the order of the table.
        equipList[CHAR_DUBERRY * kSlotCount + SLOT_PET] = nullptr;
        if (c.key) equipDBItem(CHAR_DUBERRY, SLOT_PET, c.key);
        removePlayersStuff(me->id);
        EXPECT_EQ(myPetID, c.pet) << (c.key ? c.key : "empty");
    }
}

TEST_F(Loadout, ReloadAppliesPetWeaponStatsAndClones) {
    Obj* me = makePlayer();
    equipDBItem(CHAR_DUBERRY, SLOT_WEAPON, "studded_gloves");
    equipDBItem(CHAR_DUBERRY, SLOT_PET, "dragon");
    Obj* c = clone(2);
    me->state = 212;
    reloadPlayer(me->id);
    // The second reload has to remove the pet of the first one, or two would follow the player.
    reloadPlayer(me->id);
    // The kind of a pet is 100 plus its number, so myPetID 2 is found as kind 102.
    auto pets = objectsOfKind(102);
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]->controllerID, me->id);
    EXPECT_FLOAT_EQ(pets[0]->x, me->x);
    EXPECT_EQ(me->state, OBJSTATE_STAND);
    EXPECT_EQ(me->weaponKey, "studded_gloves");
    EXPECT_EQ(c->weaponKey, "studded_gloves");
    EXPECT_EQ(c->state, KIND_SHADOWCLONE);
    EXPECT_EQ(me->attackStat, 2); // base 1, weapon +1
    EXPECT_EQ(txtLv->getString(), "Lv. 1");
    EXPECT_TRUE(eng::logContains("reload player 0"));
    EXPECT_TRUE(eng::logContains("reload myPetID 2"));
}

// Mode 0 is co-op and mode 1 is boss against boss. Neither brings in a pet although one is
// equipped, and co-op alone puts the display name back on the label.
TEST_F(Loadout, NoPetInCoopOrBossVersusBoss) {
    for (int mode = 0; mode < 2; ++mode) {
        Obj* me = makePlayer();
        equipDBItem(CHAR_DUBERRY, SLOT_WEAPON, "worn_gloves");
        equipDBItem(CHAR_DUBERRY, SLOT_PET, "dragon");
        isMultiPlayer = mode == 0;
        isBossVBoss = mode == 1;
        me->displayName = "ann";
        me->label = createTextBMP(layerMain, "paused...", "miniwaku0.fnt", 0, 0);
        reloadPlayer(me->id);
        EXPECT_TRUE(objectsOfKind(102).empty()) << mode;
        EXPECT_EQ(static_cast<eng::LabelBMFont*>(me->label)->getString(), mode == 0 ? "ann" : "paused...");
    }
    // These globals steer reloadPlayer, so they are switched off again before another test runs.
    isMultiPlayer = isBossVBoss = false;
}

TEST_F(Loadout, EmptyOrUnknownWeaponLeavesThePlayerBareHanded) {
    Item* ghost = new Item();
    // Hands the new item to the autorelease pool, so the test must not delete it.
    ghost->autorelease();
    ghost->itemKey = "no_such_weapon";
    ghost->itemCategory = ITEMCAT_SWORD;
    // A null slot and an item whose key is not in the database must end the same way.
    for (Item* slot : {static_cast<Item*>(nullptr), ghost}) {
        // It held a bow before: its attack, element and sprite go with it.
        Obj* me = makePlayer();
        setWeapon(me, "crude_bow");
        ASSERT_NE(me->attackState, int(OBJSTATE_ATTACK_FIST));
        ASSERT_TRUE(me->weaponSprite);
        me->weaponElement = 2;
        Obj* c = clone(1);
        setWeapon(c, "crude_bow");
        equipList[CHAR_DUBERRY * kSlotCount + SLOT_WEAPON] = slot;
        // Cleared after the set-up, so the count further down covers this one reload.
        eng::clearLog();
        reloadPlayer(me->id);
        // The clones follow the player, so they lose the bow and its sprites as well.
        for (Obj* o : {me, c}) {
            EXPECT_TRUE(o->weaponKey.empty());
            EXPECT_EQ(o->attackState, int(OBJSTATE_ATTACK_FIST));
            EXPECT_EQ(o->weaponElement, 0);
            EXPECT_FALSE(o->weaponSprite);
            EXPECT_FALSE(o->weaponSprite2);
        }
        EXPECT_EQ(logCount("reload player: no weapon"), 1);
        EXPECT_EQ(me->state, OBJSTATE_STAND);
    }
    // Takes the test's own item out of the slot, so that no pointer to it stays behind.
    equipList[CHAR_DUBERRY * kSlotCount + SLOT_WEAPON] = nullptr;
    // No object under the id: logged, nothing touched.
    reloadPlayer("ghost");
    EXPECT_TRUE(eng::logContains("reload player: no object ghost"));
}

// The count reads the bag of the current hero. The equipped gloves are not in the bag and so do
// not count, nor do armor and pets. Changing myCharID changes the answer at once.
TEST_F(Loadout, WeaponCountCountsOnlyBagWeapons) {
    EXPECT_EQ(getWeaponCount(), 0);
    for (const char* key : {"crude_bow", "leather_armor", "clucker"}) addItem(CHAR_DUBERRY, key);
    equipDBItem(CHAR_DUBERRY, SLOT_WEAPON, "worn_gloves");
    EXPECT_EQ(getWeaponCount(), 1);
    addItem(CHAR_DUBERRY, "studded_gloves");
    EXPECT_EQ(getWeaponCount(), 2);
    myCharID = CHAR_BOLO;
    EXPECT_EQ(getWeaponCount(), 0);
}
