// The world the hero skill tests share: hero tables filled, a fixed camera, no water,
// a levelled hero with its own hurt box, and checks for picture tables and boxes.
#pragma once
#include "behaviour_world.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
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
        fillRndList(); // pinRoll changes the shared table
        BehaviourWorld::TearDown();
    }
    Obj* heroAt(int character, int level) {
        Obj* o = hero(character);
        o->level = level;
        o->proneIndex = addProne(o, 0, 50, 50, 50);
        return o;
    }
    // The live objects in a state, or of a kind, in spawn order.
    static std::vector<Obj*> inState(int state) { return liveWith(state, false); }
    static std::vector<Obj*> ofKind(int kind) { return liveWith(kind, true); }
    static std::vector<Obj*> liveWith(int value, bool byKind) {
        std::vector<Obj*> out;
        for (const std::string& id : objectMap.allKeys()) {
            Obj* b = objectMap.objectForKey(id);
            if (b->sprite && (byKind ? b->kind : b->state) == value) out.push_back(b);
        }
        return out;
    }
    // The next shared roll of o is `value`.
    static void pinRoll(Obj* o, float value) {
        rndList[50] = value;
        o->rndCursor = 49;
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
