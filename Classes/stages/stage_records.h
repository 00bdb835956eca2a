// The stage records: each stage is a constant list of these, compiled from
// Classes/stages/data by the stage-data generator, and run in order by the build.
#pragma once

enum RecordKind : unsigned char {
    REC_SETTING,
    REC_LAYER_ORDER,
    REC_PLAIN_TILE,
    REC_ORDERED_TILE,
    REC_AI_TILE,
    REC_TILE_ANIMATION,
    REC_TILE_REORDER,
    REC_TILE_OPACITY,
    REC_SPAWNER,
    REC_SPAWNER_SETTING,
    REC_MAP_PAINT,
    REC_KIND_COUNT
};

enum StageLayer : unsigned char { STAGE_LAYER_SKY, STAGE_LAYER_BG, STAGE_LAYER_MAIN, STAGE_LAYER_FRONT };

enum SettingTarget : unsigned char {
    SET_BORDER_LEFT,
    SET_BORDER_RIGHT,
    SET_BORDER_BOTTOM,
    SET_BORDER_TOP,
    SET_SPAWN_PLAYER_X,
    SET_SPAWN_PLAYER_Y,
    SET_SPEED_RATIO_SKY,
    SET_SPEED_RATIO_BG,
    SET_SPEED_RATIO_FRONT,
    SET_CAMERA_X,
    SET_CAMERA_Y,
    SET_ZOOM_X,
    SET_ZOOM_Y,
    SET_ZOOM_WIDTH,
    SET_ZOOM_HEIGHT,
    SET_ZOOM_FACTOR,
    SET_ARENA_X,
    SET_ARENA_Y,
    SET_ARENA_WIDTH,
    SET_ARENA_HEIGHT,
};

enum SpawnerSetting : unsigned char {
    SPAWNSET_INTERVAL,
    SPAWNSET_COOLDOWN,
    SPAWNSET_MOUNT,
    SPAWNSET_ENTRY_STATE,
    SPAWNSET_BOSS,
    SPAWNSET_MINIBOSS,
    SPAWNSET_FIXED_POSITION,
    SPAWNSET_PATH,
    SPAWNSET_PATH_STEP, // one entry: index in the record's index, turn in its value
};

enum { PATH_STEPS = 20 };

// One record; which fields count depends on the kind (see the makers below).
struct StageRecord {
    RecordKind kind;
    StageLayer layer;     // tiles, layer order
    int type;             // setting target, AI-tile kind, enemy kind, spawner setting, cell kind
    int index;            // zoom region or boss arena
    const char* image;
    const char* aiName;
    float x, y;           // tiles and spawners; paints and spawners use whole values
    float anchorX, anchorY;
    float rotation;
    float scaleX, scaleY; // spawners: scaleX is the enemy's scale
    int z;                // ordered tile, re-order, layer order; opacity; int setting value
    float value;          // float setting value; spawner angle
    int frames, delay;    // tile animation; -1 when not given
    int width, height;    // paint; spawners: camera offset and count
    const short* path;    // path program setting
};

struct StageInfo {
    int id;
    const char* mapName;             // null: no entry
    const char* mapNameShort;
    const char* mapDescriptionShort;
    int records;                     // as the catalogue gives them
    int tileSlots;                   // tile slots held after the list ran
    int spawners;
    const StageRecord* list;         // null while the stage's records are not transcribed
    int listSize;
    int authoredRecords;             // of listSize, laid out by us ("ours" in the data); the rest are given
};

// The catalogue index, from the generated tables.
extern const StageInfo stageCatalogue[];
extern const int stageCatalogueSize;

// The entry of a stage number, or null for a number the catalogue does not hold.
const StageInfo* findStage(int id);
// A stage id the catalogue knows; ids from outside are checked with it.
bool isStageID(int id);
// Runs the compiled records of a stage over the tile and spawner tables, the grid and
// the stage values; a stage without records builds nothing.
void buildStageRecords(int stageID);
// Runs one list (the stage lists and tests use it).
void runStageRecords(const StageRecord* list, int count);

// Makers for the generated tables and for tests.
constexpr StageRecord stageRecord(RecordKind kind) {
    StageRecord r{};
    r.kind = kind;
    r.frames = r.delay = -1;
    return r;
}
constexpr StageRecord settingInt(SettingTarget target, int index, int value) {
    StageRecord r = stageRecord(REC_SETTING);
    r.type = target;
    r.index = index;
    r.z = value;
    return r;
}
constexpr StageRecord settingFloat(SettingTarget target, int index, float value) {
    StageRecord r = settingInt(target, index, 0);
    r.value = value;
    return r;
}
constexpr StageRecord layerOrder(StageLayer layer, int z) {
    StageRecord r = stageRecord(REC_LAYER_ORDER);
    r.layer = layer;
    r.z = z;
    return r;
}
constexpr StageRecord plainTile(StageLayer layer, const char* image, float x, float y, float ax, float ay,
                                float rotation, float sx, float sy) {
    StageRecord r = stageRecord(REC_PLAIN_TILE);
    r.layer = layer;
    r.image = image;
    r.x = x;
    r.y = y;
    r.anchorX = ax;
    r.anchorY = ay;
    r.rotation = rotation;
    r.scaleX = sx;
    r.scaleY = sy;
    return r;
}
constexpr StageRecord orderedTile(StageLayer layer, const char* image, float x, float y, float ax, float ay,
                                  float rotation, float sx, float sy, int z) {
    StageRecord r = plainTile(layer, image, x, y, ax, ay, rotation, sx, sy);
    r.kind = REC_ORDERED_TILE;
    r.z = z;
    return r;
}
constexpr StageRecord aiTile(StageLayer layer, const char* image, const char* aiName, float x, float y, float ax,
                             float ay, float rotation, float sx, float sy, int kind) {
    StageRecord r = plainTile(layer, image, x, y, ax, ay, rotation, sx, sy);
    r.kind = REC_AI_TILE;
    r.aiName = aiName;
    r.type = kind;
    return r;
}
constexpr StageRecord tileAnimation(int frames, int delay) {
    StageRecord r = stageRecord(REC_TILE_ANIMATION);
    r.frames = frames;
    r.delay = delay;
    return r;
}
constexpr StageRecord tileReorder(int z) {
    StageRecord r = stageRecord(REC_TILE_REORDER);
    r.z = z;
    return r;
}
constexpr StageRecord tileOpacity(int opacity) {
    StageRecord r = stageRecord(REC_TILE_OPACITY);
    r.z = opacity;
    return r;
}
constexpr StageRecord spawnerRecord(const char* image, const char* aiName, int x, int y, int kind, int cameraOffset,
                                    int count, float angle, float scale) {
    StageRecord r = stageRecord(REC_SPAWNER);
    r.image = image;
    r.aiName = aiName;
    r.x = float(x);
    r.y = float(y);
    r.type = kind;
    r.width = cameraOffset;
    r.height = count;
    r.value = angle;
    r.scaleX = scale;
    return r;
}
constexpr StageRecord spawnerSetting(SpawnerSetting setting, int value, const short* path = nullptr) {
    StageRecord r = stageRecord(REC_SPAWNER_SETTING);
    r.type = setting;
    r.z = value;
    r.path = path;
    return r;
}
constexpr StageRecord spawnerPathStep(int index, int turn) {
    StageRecord r = stageRecord(REC_SPAWNER_SETTING);
    r.type = SPAWNSET_PATH_STEP;
    r.index = index;
    r.z = turn;
    return r;
}
constexpr StageRecord mapPaint(int x, int y, int width, int height, int kind) {
    StageRecord r = stageRecord(REC_MAP_PAINT);
    r.x = float(x);
    r.y = float(y);
    r.width = width;
    r.height = height;
    r.type = kind;
    return r;
}
