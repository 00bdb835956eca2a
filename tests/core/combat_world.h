// The bare world plus what the combat tests step: the collision pass and the combo
// check run once per step, as the stage step runs them after the object pass.
#pragma once
#include "world_fixture.h"
#include "core/collision.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "engine/dictionary.h"
#include "progress/progress.h"

class CombatWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        coinRatio = 1; // as a new profile leaves it
    }
    void TearDown() override {
        World::TearDown();
        player = nullptr;
    }
    // One stage step: the clock, then the collision pass and the combo check.
    void stageStep() {
        step();
        doAllCol();
        checkComboAll();
    }
    // An enemy-side victim with a hurt box of 40 x 40 at its feet.
    Obj* victim(const std::string& id, int x, float maxHp) {
        Obj* v = enemy(id, x, 200);
        v->hp = v->maxHp = maxHp;
        v->hurtState = OBJSTATE_HURT;
        v->deathState = OBJSTATE_DIE;
        v->knockdownState = OBJSTATE_KNOCKDOWN;
        v->poise = 100;
        v->proneIndex = addProne(v, 0, 0, 20, 20);
        return v;
    }
    // A players'-side swing of 40 x 40 at the attacker's feet.
    Obj* swinger(const std::string& id, int x, float damage) {
        Obj* a = spawnObj("char1walk0.png", x, 200, 1, 0, id);
        a->damage = damage;
        a->hitFreeze = 7;
        a->poiseDamage = 20;
        addAttack(a, 0, 0, 20, 20);
        return a;
    }
    static int slotOf(const Obj* o, const HitBox* table, int size) {
        for (int i = 1; i < size; ++i)
            if (table[i].owner == o) return i;
        return 0;
    }
    static Obj* findKind(int kind) {
        Obj* found = nullptr;
        objectMap.forEach([&](const std::string&, Obj* o) {
            if (!found && o->kind == kind) found = o;
        });
        return found;
    }
    static int countKind(int kind) {
        int n = 0;
        objectMap.forEach([&](const std::string&, Obj* o) { n += o->kind == kind; });
        return n;
    }
    static Item* addTestItem(const std::string& key, int attackState, const std::string& icon, int element = 0) {
        Item* it = new Item();
        it->itemKey = key;
        it->itemIcon = icon;
        it->itemImage = key;
        it->itemAttackState = attackState;
        it->itemElement = element;
        itemMap.setObject(it, key);
        it->release();
        return it;
    }
};
