// Runs a stage's record list: tiles, spawners, paints and stage values, in order.
#include "core/grid.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"

const StageInfo* findStage(int id) {
    for (int i = 0; i < stageCatalogueSize; i++)
        if (stageCatalogue[i].id == id) return &stageCatalogue[i];
    return nullptr;
}

bool isStageID(int id) { return findStage(id) != nullptr; }

static eng::Node* stageLayer(StageLayer layer) {
    switch (layer) {
    case STAGE_LAYER_SKY: return layerSky;
    case STAGE_LAYER_BG: return layerBG;
    case STAGE_LAYER_MAIN: return layerMain;
    case STAGE_LAYER_FRONT: return layerFront;
    }
    return nullptr;
}

static void applySetting(const StageRecord& r) {
    bool zoomOK = r.index >= 0 && r.index < MAX_ZOOM_REGIONS;
    bool arenaOK = r.index >= 0 && r.index < MAX_BOSS_BORDERS;
    switch (SettingTarget(r.type)) {
    case SET_BORDER_LEFT: borderLeft = r.z; break;
    case SET_BORDER_RIGHT: borderRight = r.z; break;
    case SET_BORDER_BOTTOM: borderBottom = r.z; break;
    case SET_BORDER_TOP: borderTop = r.z; break;
    case SET_SPAWN_PLAYER_X: spawnPlayerX = r.z; break;
    case SET_SPAWN_PLAYER_Y: spawnPlayerY = r.z; break;
    case SET_SPEED_RATIO_SKY: speedRatioSky = r.value; break;
    case SET_SPEED_RATIO_BG: speedRatioBG = r.value; break;
    case SET_SPEED_RATIO_FRONT: speedRatioFront = r.value; break;
    case SET_CAMERA_X: cameraX = r.value; break;
    case SET_CAMERA_Y: cameraY = r.value; break;
    case SET_ZOOM_X: if (zoomOK) zoom[r.index].x = r.z; break;
    case SET_ZOOM_Y: if (zoomOK) zoom[r.index].y = r.z; break;
    case SET_ZOOM_WIDTH: if (zoomOK) zoom[r.index].width = r.z; break;
    case SET_ZOOM_HEIGHT: if (zoomOK) zoom[r.index].height = r.z; break;
    case SET_ZOOM_FACTOR: if (zoomOK) zoom[r.index].factor = r.value; break;
    case SET_ARENA_X: if (arenaOK) bossBorder[r.index].x = r.z; break;
    case SET_ARENA_Y: if (arenaOK) bossBorder[r.index].y = r.z; break;
    case SET_ARENA_WIDTH: if (arenaOK) bossBorder[r.index].width = r.z; break;
    case SET_ARENA_HEIGHT: if (arenaOK) bossBorder[r.index].height = r.z; break;
    }
}

static void applySpawnerSetting(Spawner& s, const StageRecord& r) {
    switch (SpawnerSetting(r.type)) {
    case SPAWNSET_INTERVAL: s.interval = r.z; break;
    case SPAWNSET_COOLDOWN: s.cooldown = r.z; break;
    case SPAWNSET_MOUNT: s.mount = short(r.z); break;
    case SPAWNSET_ENTRY_STATE: s.entryState = short(r.z); break;
    case SPAWNSET_BOSS: s.isBoss = r.z != 0; break;
    case SPAWNSET_MINIBOSS: s.isMiniboss = r.z != 0; break;
    case SPAWNSET_FIXED_POSITION: s.fixedPosition = r.z != 0; break;
    case SPAWNSET_PATH:
        if (r.path)
            for (int i = 0; i < PATH_STEPS; i++) s.pathSteps[i] = r.path[i];
        break;
    case SPAWNSET_PATH_STEP:
        if (r.index >= 0 && r.index < PATH_STEPS) s.pathSteps[r.index] = short(r.z);
        break;
    }
}

void runStageRecords(const StageRecord* list, int count) {
    // The slots the modifier records act on; -1 and 0 when the addition before them was
    // dropped, so a modifier never lands on a live slot it does not belong to.
    int lastTile = -1;
    int lastSpawner = 0;
    for (int i = 0; i < count; i++) {
        const StageRecord& r = list[i];
        eng::Vec2 anchor(r.anchorX, r.anchorY);
        bool tileRoom = findFreeTileSlot() >= 0;
        switch (r.kind) {
        case REC_SETTING: applySetting(r); break;
        case REC_LAYER_ORDER:
            if (layerGame && stageLayer(r.layer)) layerGame->reorderChild(stageLayer(r.layer), r.z);
            break;
        case REC_PLAIN_TILE:
            lastTile = addTile(stageLayer(r.layer), r.image, r.x, r.y, anchor, r.rotation, r.scaleX, r.scaleY);
            if (!tileRoom) lastTile = -1;
            break;
        case REC_ORDERED_TILE:
            lastTile = addTile(stageLayer(r.layer), r.image, r.x, r.y, anchor, r.rotation, r.scaleX, r.scaleY, r.z);
            if (!tileRoom) lastTile = -1;
            break;
        case REC_AI_TILE:
            lastTile = addAITile(stageLayer(r.layer), r.image, r.aiName, r.x, r.y, anchor, r.rotation, r.scaleX,
                                 r.scaleY, r.type);
            if (!tileRoom) lastTile = -1;
            break;
        case REC_TILE_ANIMATION:
            // After an NPC tile this writes into the slot it freed, which the next tile resets.
            if (lastTile < 0) break;
            if (r.frames >= 0) tile[lastTile].param = r.frames;
            if (r.delay >= 0) tile[lastTile].delay = r.delay;
            break;
        case REC_TILE_REORDER:
            if (lastTile >= 0 && tile[lastTile].sprite && tile[lastTile].sprite->getParent())
                tile[lastTile].sprite->getParent()->reorderChild(tile[lastTile].sprite, r.z);
            break;
        case REC_TILE_OPACITY:
            if (lastTile >= 0 && tile[lastTile].sprite) tile[lastTile].sprite->setOpacity((unsigned char)r.z);
            break;
        case REC_SPAWNER:
            lastSpawner = addSpawner(r.image, r.aiName, int(r.x), int(r.y), r.type, r.width, r.height, r.value,
                                     r.scaleX);
            break;
        case REC_SPAWNER_SETTING:
            if (isSpawnerSlot(lastSpawner)) applySpawnerSetting(spawner[lastSpawner], r);
            break;
        case REC_MAP_PAINT: paintMap(int(r.x), int(r.y), r.width, r.height, r.type); break;
        case REC_KIND_COUNT: break;
        }
    }
}

void buildStageRecords(int stageID) {
    const StageInfo* info = findStage(stageID);
    if (info && info->list) runStageRecords(info->list, info->listSize);
}
