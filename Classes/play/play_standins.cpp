// Stand-ins for what the stage step calls before its owners land: stage tables and
// build, progress values, co-op calls
// and the stage sections of other Parts. Delete each one when its owner lands.
#include "play/play_needs.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"

Obj* triggerSpawner(int slot, int wave, int x, int y) {
    if (slot < 1 || slot >= MAX_SPAWNERS) return nullptr;
    Spawner& s = spawner[slot];
    s.nextWaveFrame = actionFrame + s.interval;
    if (wave <= s.wave || s.count <= 0) return nullptr;
    s.count -= 1;
    s.wave = short(wave);
    std::string id = formatText("a%d_%d", slot, wave);
    if (Obj* o = getObj(id)) return o;
    if (corpseMap.objectForKey(id)) return nullptr;
    Obj* o = doSpawnEnemy(s.image, s.aiName, s.kind, x, y, s.scale, float(s.angle), id);
    o->spawnerIndex = slot;
    setEnemy(o);
    return o;
}

// ---- stage build ----
void initStage() {
    for (int i = 0; i < MAX_TILES; ++i) removeTile(i);
    for (Spawner& s : spawner) s.count = s.wave = 0, s.x = 0;
    for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
    player = nullptr;
    stageClearFrame = gameOverFrame = 0;
    isContinue = false;
    chargeRatioAB = chargeRatioC = 1;
    objCharge = nullptr;
    sendSpawnFrame = frameCount + 360;
}

// ---- other stage sections ----
bool isContinue;
int stopBetFrame;
bool doStageMsgBox() { return true; }
void doPauseButton() {}
void doBetting() {}
void doContinueScreen() {}

// ---- progress ----
void updateInv() {}

// ---- co-op ----
void sendSpawnPlayer() {}
bool findValidPlayerPos(Obj*) { return false; }
void mergeRoomStageID(int) {}

