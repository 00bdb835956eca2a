// A real stage with a boss released by its own spawner, as the stage's way forward
// would release it, and a hero kept standing (and targetable) while the boss acts.
#pragma once
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include <algorithm>
#include <set>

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
    // The hero set down at x on the floor below y; the view follows into that room.
    void placeHero(float x, float y) {
        player->x = player->prevX = x;
        player->y = player->prevY = float(getGroundHeight(x, y));
        player->vx = player->vy = 0;
        steps(2);
    }
    // Fells every enemy but `keep`.
    static void fellAllBut(const Obj* keep) {
        objectMap.forEach([&](const std::string&, Obj* o) {
            // A reserve still waiting hidden is not in the fight yet; it wakes when the rest are down.
            if (o != player && o != keep && o->side && o->state != 1995) o->hp = 0;
        });
    }
    // Runs n frames with the hero kept up, adding each state the boss is in to `seen`;
    // returns the most frames in a row it spent in one state that is not a brain.
    int watchBoss(Obj* boss, int n, std::set<int>& seen, const std::set<int>& brains) {
        int since = 0, longest = 0, last = boss->state;
        for (int i = 0; i < n && boss->sprite; ++i) {
            keepHeroUp();
            steps(1);
            seen.insert(boss->state);
            since = boss->state == last ? since + 1 : 0;
            last = boss->state;
            if (!brains.count(last)) longest = std::max(longest, since);
        }
        return longest;
    }
};
