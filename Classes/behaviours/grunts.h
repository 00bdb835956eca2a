// The pub's common enemies and what they throw.
#pragma once

class Obj;

enum {
    KIND_ENEMYTOOK = 1001,
    KIND_ENEMYZURL = 1003,
    KIND_ENEMYROWARIO = 1004,
    KIND_ENEMYROWARIOBARREL = 1162,
    KIND_FXWOOD = 1114,
    DIFF_NORMAL = 1, // the first difficulty
};

// Three rounds of wood splinters (the first `kinds` of the three pictures) scattered
// around the object, drawn from its shared random cursor.
void spawnWoodDebris(Obj* o, int kinds = 3);
