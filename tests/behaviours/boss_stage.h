// A real stage with a boss released by its own spawner, as the stage's way forward
// would release it, and a hero kept standing (and targetable) while the boss acts.
#pragma once
#include "../play/stage_fixture.h"
#include "core/spawners.h"

class BossStageTest : public StageTest {
protected:
    // Releases the first wave of the stage's spawner of this kind at the camera's
    // offset x and height y; null when the stage has none.
    Obj* releaseKind(int kind, int offsetX, int y) {
        for (int slot = 1; slot < MAX_SPAWNERS; ++slot)
            if (spawner[slot].kind == kind) return triggerSpawner(slot, 1, int(cameraX) + offsetX, y);
        return nullptr;
    }
    void keepHeroUp() {
        player->hp = player->maxHp = 50000; // below the invulnerable mark, so it can be a target
        player->invulnUntil = frameCount + 100;
    }
};
