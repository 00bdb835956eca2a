// The world the hero skill tests share: hero tables filled, a fixed camera, no water,
// a levelled hero with its own hurt box, and checks for picture tables and boxes.
#pragma once
#include "behaviour_world.h"
#include "core/world_needs.h"
#include "progress/hero_tables.h"
#include <initializer_list>
#include <vector>

class HeroSkillWorld : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        fillHeroTables();
        cameraX = 0, cameraY = 0, cameraWidth = 1100, cameraHeight = 740;
        isWaterStage = false;
    }
    void TearDown() override {
        isWaterStage = false;
        BehaviourWorld::TearDown();
    }
    Obj* heroAt(int character, int level) {
        Obj* o = hero(character);
        o->level = level;
        o->proneIndex = addProne(o, 0, 50, 50, 50);
        return o;
    }
    // The live objects in a state, in spawn order.
    static std::vector<Obj*> inState(int state) {
        std::vector<Obj*> out;
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->sprite && b->state == state) out.push_back(b);
        }
        return out;
    }
    struct Pic { int t; const char* picture; };
    void expectPictures(Obj* o, std::initializer_list<Pic> pics) {
        for (const Pic& p : pics) EXPECT_EQ(at(o, p.t).picture, p.picture) << p.t;
    }
    static bool hasBox(const StepRecord& r, int ox, int oy, int w, int h, int life) {
        for (const HitBox& b : r.attacks)
            if (b.offsetX == ox && b.offsetY == oy && b.halfWidth == w && b.halfHeight == h && b.expiry == r.frame + life)
                return true;
        return false;
    }
};
