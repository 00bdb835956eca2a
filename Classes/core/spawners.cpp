#include "core/spawners.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

Spawner spawner[MAX_SPAWNERS];

bool isSpawnerSlot(int slot) { return slot >= 1 && slot < MAX_SPAWNERS; }

int findFreeSpawnerSlot() {
    for (int i = 1; i < MAX_SPAWNERS; i++)
        if (spawner[i].count == 0) return i;
    return 0;
}

int addSpawner(const std::string& image, const std::string& aiName, int x, int y, int kind, int cameraOffsetX,
               int count, float angle, float scale) {
    eng::Size preload;
    eng::TextureCache::getInstance()->lookup(image, preload);
    int slot = findFreeSpawnerSlot();
    if (slot == 0) {
        eng::log("reached max spawner");
        return 0;
    }
    Spawner& s = spawner[slot];
    s.x = x;
    s.y = y;
    s.kind = kind;
    s.cameraOffsetX = cameraOffsetX;
    s.scale = scale;
    s.angle = int(angle);
    s.count = s.initialCount = count;
    s.interval = 15;
    s.nextWaveFrame = s.cooldown = 0;
    s.mount = s.entryState = 0;
    s.isBoss = s.isMiniboss = s.stayActive = s.fixedPosition = 0;
    // The wave number and the path program keep what the slot held.
    s.image = image;
    s.aiName = aiName;
    return slot;
}
