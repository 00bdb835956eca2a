// The named fighters' world: a standard view, a players' side missile to dodge, and one
// brain step with its draws cued, telling what the brain chose and how many draws it took.
#pragma once
#include "behaviour_world.h"

class FighterWorld : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        standardView();
    }
    void TearDown() override {
        for (const Rect& r : walls) eraseMap(r.x, r.y, r.w, r.h);
        paintMap(0, 0, MAP_WIDTH, FLOOR_Y, CELL_SOLID);
        BehaviourWorld::TearDown();
    }
    // Solid cells the test needs; they go again when the test ends.
    void wall(int x, int y, int w, int h) {
        paintMap(x, y, w, h, CELL_SOLID);
        walls.push_back({x, y, w, h});
    }
    void unwall() {
        for (const Rect& r : walls) eraseMap(r.x, r.y, r.w, r.h);
        walls.clear();
    }
    // A players' side missile drifting toward the left.
    Obj* missile(float x, float y) {
        Obj* m = spawnObj("fxskullgrinfire0.png", int(x), int(y), 1, 0, getNextID());
        m->isMissile = true;
        m->side = false;
        m->vx = -5;
        return m;
    }
    struct Decision {
        StepRecord step;
        int draws;
    };
    // One step of the object's brain from t = 1 with its coming draws passing `rolls`.
    Decision decide(Obj* o, const std::vector<bool (*)(int)>& rolls) {
        cueRolls(o, rolls.empty() ? std::vector<bool (*)(int)>{[](int) { return true; }} : rolls);
        int cursor = o->rndCursor;
        enter(o, o->idleState);
        StepRecord r = stepObj(o);
        return {r, (o->rndCursor - cursor + 100) % 100};
    }
    static bool any(int) { return true; }

private:
    struct Rect {
        int x, y, w, h;
    };
    std::vector<Rect> walls;
};
