/*
 * Holds the table of enemy spawners and releases their waves. addSpawner fills a free slot with
 * count waves, and triggerSpawner spends one wave per release and hands the slot's settings to the
 * new enemy. Slot and wave form the enemy's id, by which a wave already released or already killed
 * is recognised.
 */
#include "core/spawners.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include <algorithm>
#include <iterator>

Spawner spawner[MAX_SPAWNERS];

bool isSpawnerSlot(int slot) { return slot >= 1 && slot < MAX_SPAWNERS; }

// A count of 0 marks a free slot, so a spawner that has released its last wave can be handed out
// again.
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
    s.nextWaveFrame = s.cooldown = s.wave = 0;
    s.mount = s.entryState = 0;
    s.isBoss = s.isMiniboss = s.stayActive = s.fixedPosition = 0;
    // The path program keeps what the slot held; the stage builder writes it when it has one.
    s.image = image;
    s.aiName = aiName;
    return slot;
}

Obj* triggerSpawner(int slot, int wave, int x, int y) {
    if (!isSpawnerSlot(slot)) {
        eng::log("triggerSpawner bad slot %d", slot);
        return nullptr;
    }
    Spawner& s = spawner[slot];
    s.nextWaveFrame = actionFrame + s.interval;
    // Wave numbers must rise: after wave 3, a call for 2 or 3 releases nothing.
    if (wave <= s.wave || s.count <= 0) return nullptr;
    // The wave is spent before the id is looked up, so it also counts when its enemy already
    // exists or has died.
    s.count -= 1;
    s.wave = short(wave);
    std::string id = formatText("a%d_%d", slot, wave);
    // Another peer released this wave first: the same enemy, not a second one.
    if (Obj* o = getObj(id)) return o;
    if (corpseMap.objectForKey(id)) return nullptr;
    Obj* o = doSpawnEnemy(s.image, s.aiName, s.kind, x, y, s.scale, float(s.angle), id);
    o->spawnerIndex = slot;
    std::copy(std::begin(s.pathSteps), std::end(s.pathSteps), o->pathSteps);
    if (s.mount > 0) spawnMount(o, s.mount);
    if (s.entryState > 0) o->entryState = s.entryState;
    o->isBoss = s.isBoss;
    o->isMiniboss = s.isMiniboss;
    // The wide margin lasts until death for a miniboss; setObjState then cuts it to 200.
    if (o->isBoss || o->isMiniboss) o->despawnMargin = 5000;
    setEnemy(o);
    return o;
}
