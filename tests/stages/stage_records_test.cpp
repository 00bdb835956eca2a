/*
 * Feeds short lists of stage records to runStageRecords and reads back the globals they write:
 * tile and spawner slots, the collision map, borders, camera, zoom regions and arenas. The order
 * of a list decides the result, since an added tile or spawner takes a free slot and the modifier
 * records after it act on that addition. Expected indices follow from this, with tiles counted
 * from 0 and spawners from 1, so each test relies on starting with empty tables.
 */
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/world_fixture.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stage_expect.h"
#include <iterator>

namespace {
// The array's length comes from its type, so a list can grow without a count to keep in step.
template <size_t N>
void run(const StageRecord (&list)[N]) {
    runStageRecords(list, int(N));
}
StageRecord barrel(float x, float y = 0) {
    return plainTile(STAGE_LAYER_MAIN, "bg1barrel.png", x, y, 0, 1, 0, 1, 1);
}
StageRecord npc(int kind) {
    return aiTile(STAGE_LAYER_MAIN, "bg6frank0.png", "bg6frank", 1277.6f, 217.9f, 0.5f, 0, 0, -1.33f, 1.33f, kind);
}
} // namespace

TEST_F(World, NPCTileFreesItsSlotForTheNextTile) {
    // The barrel takes slot 0. The NPC takes slot 1 and gives it back on becoming an object, so
    // the floor tile lands in slot 1 with its x of 753.1 cut to 753, and slot 2 is still free.
    const StageRecord list[] = {
        barrel(0), npc(1682), tileAnimation(7, -1), tileAnimation(-1, 9), orderedTile(STAGE_LAYER_MAIN, "bg6floor.png", 753.1f, 226.75f, 0, 1, 0, 1, 1, 9),
    };
    run(list);
    EXPECT_EQ(tile[1].kind, TILEKIND_PLAIN);
    EXPECT_EQ(tile[1].x, 753);
    EXPECT_EQ(tile[1].sprite->getZOrder(), 9);
    // The animation records wrote into the freed slot; the floor tile reset the frame count.
    EXPECT_EQ(tile[1].param, 0);
    EXPECT_EQ(tile[2].kind, TILEKIND_FREE);
    // The barrel, the floor and Frank, now an object.
    EXPECT_EQ(layerMain->getChildrenCount(), 3u);
    // The object's name carries the NPC's place with fractions cut: 1277.6 and 217.9 give
    // 1277_217.
    EXPECT_TRUE(getObj("ai1277_217"));
}

TEST_F(World, ModifiersActOnTheRecordJustBefore) {
    const StageRecord list[] = {
        barrel(0),
        aiTile(STAGE_LAYER_BG, "bg6pinwheel0.png", "bg6pinwheel", 10, 20, 0, 1, 0, 2, 2, TILEKIND_ANIMATED),
        tileAnimation(5, -1), tileAnimation(-1, 4), tileReorder(13), tileOpacity(178),
        barrel(100),
        spawnerRecord("enemytookwalk0.png", "enemytook", 4270, 483, 1001, 1100, 1, 0, 2), spawnerSetting(SPAWNSET_MOUNT, 1),
        spawnerRecord("bossmessengerwalk0.png", "bossmessenger", 4720, 486, 1584, 900, 1, 0, 2.2000122f),
        spawnerSetting(SPAWNSET_BOSS, 1), spawnerSetting(SPAWNSET_ENTRY_STATE, 1729), spawnerSetting(SPAWNSET_INTERVAL, 90),
    };
    run(list);
    // A -1 leaves its field alone: (5, -1) sets the frame count, and (-1, 4) then sets the delay
    // without losing the 5.
    EXPECT_EQ(tile[1].param, 5);
    EXPECT_EQ(tile[1].delay, 4);
    EXPECT_EQ(tile[1].sprite->getZOrder(), 13);
    EXPECT_EQ(tile[1].sprite->getOpacity(), 178);
    EXPECT_EQ(tile[0].param, 0);
    EXPECT_EQ(tile[0].sprite->getOpacity(), 255);
    // This barrel was added after the reorder to 13, so it has the usual order of 10.
    EXPECT_EQ(tile[2].sprite->getZOrder(), 10);
    EXPECT_EQ(spawner[1].mount, 1);
    EXPECT_EQ(spawner[1].isBoss, 0);
    EXPECT_EQ(spawner[2].mount, 0);
    EXPECT_EQ(spawner[2].isBoss, 1);
    EXPECT_EQ(spawner[2].entryState, 1729);
    EXPECT_EQ(spawner[2].interval, 90);
    // The 90 went to the second spawner, and the first shows the interval it has when no record
    // sets one.
    EXPECT_EQ(spawner[1].interval, 15);
}

TEST_F(World, ModifiersAfterADroppedAdditionTouchNoLiveSlot) {
    // Both tables are filled to the end, spawners from slot 1, so that the additions in the list
    // find no slot.
    for (int i = 0; i < MAX_TILES; i++) addTile(layerMain, "bg1barrel.png", 0, 0, eng::Vec2(0, 1), 0, 1, 1);
    for (int i = 1; i < MAX_SPAWNERS; i++) addSpawner("enemytookwalk0.png", "enemytook", 0, 0, 1001, 0, 1, 0, 2);
    const StageRecord list[] = {
        barrel(5), tileAnimation(5, 20), tileReorder(99), tileOpacity(50),
        aiTile(STAGE_LAYER_MAIN, "bg1barrel.png", "", 0, 0, 0, 0, 0, 1, 1, TILEKIND_BREAKABLE), tileOpacity(50),
        spawnerRecord("enemytookwalk0.png", "enemytook", 1, 1, 1001, 0, 1, 0, 2), spawnerSetting(SPAWNSET_BOSS, 1),
    };
    run(list);
    EXPECT_TRUE(eng::logContains("reach max tiles"));
    EXPECT_TRUE(eng::logContains("reached max spawner"));
    // The modifiers after a dropped addition must be dropped with it. Slot 0 and a high spawner
    // slot are looked at because a leftover or zero index would write there.
    EXPECT_EQ(tile[0].param, 0);
    EXPECT_EQ(tile[0].sprite->getZOrder(), 10);
    EXPECT_EQ(tile[0].sprite->getOpacity(), 255);
    EXPECT_EQ(getMap(5, 5), CELL_EMPTY);
    EXPECT_EQ(spawner[0].isBoss, 0);
    EXPECT_EQ(spawner[199].isBoss, 0);
}

TEST_F(World, LaterPaintsOverwriteEarlierOnesCellByCell) {
    const StageRecord list[] = {
        mapPaint(0, 0, 200, 40, CELL_SOLID), mapPaint(40, 0, 40, 20, CELL_PLATFORM),
        mapPaint(100, 0, 40, 40, CELL_PLATFORM), mapPaint(100, 20, 20, 20, CELL_SOLID),
        mapPaint(-60, 140, 60, 600, CELL_SOLID), mapPaint(-20, 300, 60, 20, CELL_SOLID),
    };
    run(list);
    // A solid cell also counts as a platform, but a platform cell is no wall. The paint from x
    // -60, 60 wide, ends at 0 and so misses (5, 145). The one from -20 ends at 40, so it covers x
    // 25 and not 45.
    struct { int x, y; bool solid, platform; } cells[] = {
        {10, 10, true, true},    {45, 5, false, true},    {65, 25, true, true},  {105, 5, false, true},
        {105, 25, true, true},   {125, 25, false, true},  {5, 145, false, false}, {5, 305, true, true},
        {25, 305, true, true},   {45, 305, false, false},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(getWall(c.x, c.y), c.solid) << c.x << "," << c.y;
        EXPECT_EQ(getPlatform(c.x, c.y), c.platform) << c.x << "," << c.y;
    }
}

TEST_F(World, SettingsWriteTheStageValues) {
    // The second argument picks the zoom region or arena, here 19 and 9, and is 0 for values that
    // exist once.
    const StageRecord list[] = {
        settingInt(SET_BORDER_LEFT, 0, -5), settingInt(SET_BORDER_RIGHT, 0, 1759), settingInt(SET_BORDER_BOTTOM, 0, -40),
        settingInt(SET_BORDER_TOP, 0, 800), settingInt(SET_SPAWN_PLAYER_X, 0, 139), settingInt(SET_SPAWN_PLAYER_Y, 0, 459),
        settingFloat(SET_SPEED_RATIO_SKY, 0, 0.01f), settingFloat(SET_SPEED_RATIO_BG, 0, 0.5f),
        settingFloat(SET_SPEED_RATIO_FRONT, 0, 1.1f), settingFloat(SET_CAMERA_X, 0, 12.5f), settingFloat(SET_CAMERA_Y, 0, -3),
        settingInt(SET_ZOOM_X, 19, 3086), settingInt(SET_ZOOM_Y, 19, -80), settingInt(SET_ZOOM_WIDTH, 19, 1397),
        settingInt(SET_ZOOM_HEIGHT, 19, 1084), settingFloat(SET_ZOOM_FACTOR, 19, 0.7f),
        settingInt(SET_ARENA_X, 9, 3740), settingInt(SET_ARENA_Y, 9, -8), settingInt(SET_ARENA_WIDTH, 9, 1261),
        settingInt(SET_ARENA_HEIGHT, 9, 1039), layerOrder(STAGE_LAYER_FRONT, 5),
    };
    run(list);
    EXPECT_EQ(borderLeft, -5);
    EXPECT_EQ(borderRight, 1759);
    EXPECT_EQ(borderBottom, -40);
    EXPECT_EQ(borderTop, 800);
    EXPECT_EQ(spawnPlayerX, 139);
    EXPECT_EQ(spawnPlayerY, 459);
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.5f);
    EXPECT_EQ(speedRatioFront, 1.1f);
    EXPECT_EQ(cameraX, 12.5f);
    EXPECT_EQ(cameraY, -3.0f);
    expectZoom(zoom[19], 3086, -80, 1397, 1084, 0.7f);
    expectArena(bossBorder[9], 3740, -8, 1261, 1039);
    EXPECT_EQ(layerFront->getZOrder(), 5);
    // Changing a layer's order must leave it under the game layer.
    EXPECT_EQ(layerFront->getParent(), layerGame);
}

TEST_F(World, SpawnerAnglesAreTruncatedTowardZero) {
    // Cutting differs from rounding down below zero: -9.744925 is stored as -9, not -10.
    struct { float angle; int stored; } cases[] = {{-9.744925f, -9}, {127.73804f, 127}, {-135, -135}, {0.99f, 0}};
    for (const auto& c : cases) {
        const StageRecord list[] = {spawnerRecord("enemyhunterwalk0.png", "enemyhunter", 0, 0, 1915, 10, 1, c.angle, 2)};
        run(list);
    }
    // The runs above add up in one table, so case i sits in spawner slot i + 1.
    for (int i = 0; i < int(std::size(cases)); i++) EXPECT_EQ(spawner[i + 1].angle, cases[i].stored) << cases[i].angle;
}
