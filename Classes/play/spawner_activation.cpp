// Spawner activation: a spawner near the view releases its next wave every interval.
#include "play/play.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "core/collision.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "progress/progress.h"
#include <cmath>

// Releases the waves of spawners close to the view and replays waves announced by other peers. A
// spawner with a cameraOffsetX is near when the camera's left edge is within 300 of x minus that
// offset; one without is near when x lies in the view widened by 200 a side. Height counts too,
// except under auto-scroll. What doSpawnerActivation releases goes out as a triggerSpawn message,
// which triggerSpawn checks before releasing the same slot and wave.
static bool spawnerNear(const Spawner& s) {
    bool near;
    if (s.cameraOffsetX != 0) near = std::fabs(cameraX - float(s.x - s.cameraOffsetX)) < 300;
    else near = float(s.x) > cameraX - 200 && float(s.x) < cameraX + cameraWidth + 200;
    if (!isAutoScroll)
        near = near && std::fabs(cameraY + cameraMidY - float(s.y)) < cameraMidY + (isWaterStage ? 400 : 100);
    return near;
}

void doSpawnerActivation() {
    for (int slot = 0; slot < MAX_SPAWNERS; ++slot) {
        Spawner& s = spawner[slot];
        if (s.count <= 0 || !(spawnerNear(s) || s.stayActive)) continue;
        if (currentStageID == 3) s.stayActive = 1;
        if (s.cooldown < 1 && actionFrame >= s.nextWaveFrame) {
            int sx = releasesAtOwnX(s) ? s.x : int(cameraX + float(s.cameraOffsetX));
            if (Obj* o = triggerSpawner(slot, s.wave + 1, sx, s.y))
                sendMessage(formatText("triggerSpawn %s %s %d %d %d %d", myPlayerID.c_str(), o->id.c_str(), slot,
                                       int(s.wave), sx, s.y));
        }
        // Falls by 10 because doGame calls this on every tenth action frame. A spawner skipped
        // above keeps its cooldown unchanged.
        if (s.cooldown > 0) s.cooldown -= 10;
    }
}

bool triggerSpawn(const std::string& sender, const std::string& id, int slot, int wave, int x, int y) {
    if (sender == myPlayerID) return false;
    bool inWorld = x >= -MAP_WIDTH && x <= 2 * MAP_WIDTH && y >= -MAP_HEIGHT && y <= 2 * MAP_HEIGHT;
    // The id must match its slot and wave: slot 3, wave 2 is accepted only as "a3_2".
    if (slot < 1 || slot >= MAX_SPAWNERS || wave < 1 || wave > 32767 || !inWorld ||
        id != formatText("a%d_%d", slot, wave)) {
        eng::log("triggerSpawn dropped %s %d %d", id.c_str(), slot, wave);
        return false;
    }
    // A wave whose object already exists is not released twice.
    if (getObj(id)) return false;
    triggerSpawner(slot, wave, x, y);
    return true;
}
