// In-stage objects: the record, ids, state changes and the shared random table.
#pragma once
#include "engine/ref.h"
#include <string>

namespace eng { class Sprite; }

class Obj : public eng::Ref {
public:
    std::string id;
    int kind = 0;
    int state = 0;
    float x = 0, y = 0;
    float facing = 1;
    float hp = 0;
    eng::Sprite* sprite = nullptr;
};

// The local player's object, or null outside a stage.
extern Obj* player;

// The shared random table, filled when the scene is created.
extern float rndList[100];
void fillRndList();
