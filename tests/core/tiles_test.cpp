/*
 * Checks how stage tiles and enemy spawners fill their fixed tables, and which cells a tile paints
 * into the collision grid. An addition returns the slot it took, and the tests read the shared
 * tile or spawner table at that slot. Breakable and armed collapse tiles also mark cells, while
 * figure tiles turn into objects and free their slot at once. Slot numbers are expected literally,
 * so each test relies on the fixture to start it with empty tables and a blank grid.
 */
#include "core/spawners.h"
#include "core/tiles.h"
#include "world_fixture.h"

namespace {
// A tile anchored at the top left hangs down from its y, and one anchored at the bottom left rises
// from it. The grid tests use the second, so the painted rows count upwards from the given y.
const eng::Vec2 topLeft(0, 1), bottomLeft(0, 0);

int plain(float x = 0, float y = 0, const char* image = "bg1barrel.png") {
    return addTile(layerMain, image, x, y, topLeft, 0, 1, 1);
}
// After the two names come x, y, kind, camera offset, count, angle and scale. The count of 1
// matters to the test of the full table.
int took(float angle = 0) { return addSpawner("enemytookwalk0.png", "enemytook", 100, 200, 1001, 0, 1, angle, 2); }
} // namespace

// Spawner slot 0 is never handed out, so a returned 0 can only mean a refusal. For tiles 0 is also
// the first valid slot.
TEST_F(World, FirstTileTakesSlotZeroAndFirstSpawnerSlotOne) {
    EXPECT_EQ(plain(), 0);
    EXPECT_EQ(plain(), 1);
    EXPECT_EQ(took(), 1);
    EXPECT_EQ(took(), 2);
}

TEST_F(World, FullTablesLogAndDropTheAddition) {
    // Each tile's x equals its slot number, so slot 0 holds x 0 and would show it if the refused
    // tile at 9999 overwrote it.
    for (int i = 0; i < MAX_TILES; i++) ASSERT_EQ(plain(float(i)), i);
    EXPECT_FALSE(eng::logContains("reach max tiles"));
    EXPECT_EQ(plain(9999), 0);
    EXPECT_TRUE(eng::logContains("reach max tiles"));
    EXPECT_EQ(tile[0].x, 0);
    EXPECT_EQ(layerMain->getChildrenCount(), size_t(MAX_TILES));

    // Counting starts at 1, so the table is full after MAX_SPAWNERS - 1 additions.
    for (int i = 1; i < MAX_SPAWNERS; i++) ASSERT_EQ(took(), i);
    EXPECT_FALSE(eng::logContains("reached max spawner"));
    EXPECT_EQ(took(), 0);
    EXPECT_TRUE(eng::logContains("reached max spawner"));
    // took() asks for a count of 1, so a 0 here shows that the refused spawner was not written
    // into slot 0.
    EXPECT_EQ(spawner[0].count, 0);
}

TEST_F(World, TilePositionsAreTruncatedAndDrawnNearer740) {
    // Slots truncate towards zero: -12.85 becomes -12, where rounding down would give -13. The
    // drawn y can differ from the stored one by a unit, as 100 is drawn at 101 while 1436 and -72
    // stay, so neither can stand in for the other.
    struct { float x, y; int slotX, slotY; float drawX, drawY; } cases[] = {
        {10.9f, 100.5f, 10, 100, 10, 101},
        {583.75f, 1436.25f, 583, 1436, 583, 1436},
        {-12.85f, -72.6f, -12, -72, -12, -72},
        {-0.6f, 123.05f, 0, 123, 0, 124},
    };
    for (const auto& c : cases) {
        int slot = addTile(layerMain, "bg1barrel.png", c.x, c.y, bottomLeft, 0, 1, 1);
        const StageTile& t = tile[slot];
        EXPECT_EQ(t.x, c.slotX) << c.x;
        EXPECT_EQ(t.y, c.slotY) << c.y;
        EXPECT_EQ(t.posX, float(c.slotX));
        EXPECT_EQ(t.posY, float(c.slotY));
        ASSERT_TRUE(t.sprite);
        EXPECT_EQ(t.sprite->getPositionX(), c.drawX) << c.x;
        EXPECT_EQ(t.sprite->getPositionY(), c.drawY) << c.y;
    }
}

TEST_F(World, TileSizeScaleRotationAndOrder) {
    // bg1barrel.png is 40 x 48.
    int slot = addTile(layerSky, "bg1barrel.png", 0, 0, topLeft, -5.96f, -1.7995f, 2.5f, 7);
    const StageTile& t = tile[slot];
    // 40 x -1.7995 is -71.98, truncated to -71. A mirrored tile keeps a negative width, which code
    // measuring tiles has to allow for.
    EXPECT_EQ(t.width, -71);
    EXPECT_EQ(t.height, 120);
    EXPECT_EQ(t.kind, TILEKIND_PLAIN);
    EXPECT_EQ(t.sprite->getParent(), layerSky);
    EXPECT_EQ(t.sprite->getZOrder(), 7);
    EXPECT_EQ(t.sprite->getRotation(), -5.96f);
    EXPECT_EQ(t.sprite->getScaleX(), -1.7995f);
    // Without an explicit order a tile gets 10.
    EXPECT_EQ(tile[plain()].sprite->getZOrder(), 10);
}

// A picture that fails to load leaves a live tile of width 0. The slot counts as used until
// removeTile frees it, and the next tile goes to slot 1.
TEST_F(World, MissingPictureStillTakesItsSlot) {
    EXPECT_EQ(plain(0, 0, "nosuchpicture.png"), 0);
    EXPECT_TRUE(eng::logContains("loadImg fail!! nosuchpicture.png"));
    EXPECT_EQ(tile[0].kind, TILEKIND_PLAIN);
    EXPECT_EQ(tile[0].width, 0);
    EXPECT_EQ(plain(), 1);
    removeTile(0);
    EXPECT_EQ(tile[0].kind, TILEKIND_FREE);
}

TEST_F(World, BreakableTilesPaintCellsThatHoldTheirSlot) {
    // 40 x 48 at scale 2: 80 wide, 96 high, so four columns and four rows of cells.
    struct { int kind, cellKind; bool solid; } cases[] = {
        {TILEKIND_BREAKABLE, CELL_BREAKABLE, true},
        {TILEKIND_BREAKABLE_ANIM, CELL_BREAKABLE, true},
        {TILEKIND_BREAKABLE_LIGHT, CELL_BREAKABLE_LIGHT, false},
        {TILEKIND_BREAKABLE_LIGHT_STATIC, CELL_BREAKABLE_LIGHT, false},
    };
    // Tiles stand 200 apart and are 80 wide, so the probe at x + 85 cannot land on a neighbour's
    // cells.
    int x = 0;
    for (const auto& c : cases) {
        int slot = addAITile(layerMain, "bg1barrel.png", "", float(x), 620, bottomLeft, 0, 2, 2, c.kind);
        EXPECT_EQ(tile[slot].delay, 3);
        EXPECT_EQ(getMap(x + 5, 625), c.cellKind) << c.kind;
        // This probe sits in the corner cell opposite the first one. The four rows end at y 700,
        // so 705 below is empty although the picture reaches 716: a partly covered row is not
        // painted.
        EXPECT_EQ(getMapTile(x + 75, 695), slot) << c.kind;
        // Light breakables have cells that can be hit but do not block like a wall.
        EXPECT_EQ(getWall(x + 75, 695), c.solid) << c.kind;
        EXPECT_EQ(getMap(x + 85, 625), CELL_EMPTY) << c.kind;
        EXPECT_EQ(getMap(x + 5, 705), CELL_EMPTY) << c.kind;
        x += 200;
    }
    // The first breakable holds slot 0: its cells are told apart from empty ones by their kind.
    EXPECT_EQ(getMapTile(5, 625), 0);
    EXPECT_EQ(getMap(5, 625), CELL_BREAKABLE);
}

TEST_F(World, ArmedCollapseTilePaintsEightyWideFromFortyLeft) {
    // The cells run from 440 - 40 = 400 up to 480, twice the picture's own width, and over two
    // rows from 300 to 340.
    addAITile(layerMain, "bg1barrel.png", "", 440, 300, bottomLeft, 0, 1, 1, TILEKIND_COLLAPSE_ARMED);
    EXPECT_EQ(getMap(405, 305), CELL_BREAKABLE);
    EXPECT_EQ(getMap(475, 325), CELL_BREAKABLE);
    EXPECT_EQ(getMapTile(405, 305), 0);
    EXPECT_EQ(getMap(485, 305), CELL_EMPTY);
    EXPECT_EQ(getMap(405, 345), CELL_EMPTY);
}

TEST_F(World, ArmedCollapseTileFallsWhenItsKindDies) {
    int armed = addAITile(layerMain, "bg1barrel.png", "", 440, 300, bottomLeft, 0, 1, 1, TILEKIND_COLLAPSE_ARMED);
    int other = addAITile(layerMain, "bg1barrel.png", "", 940, 300, bottomLeft, 0, 1, 1, TILEKIND_COLLAPSE_ARMED);
    // An armed floor's param names the kind whose death releases it.
    tile[armed].param = 1021;
    tile[other].param = 1001;
    // The clock moves away from its starting value, so triggerFrame can match only if it is set at
    // the death.
    step(5);
    Obj* boss = enemy("a3_1", 600, 200);
    // The object was spawned as 1001, the kind the other floor waits for. Only the kind it has
    // when it dies may count.
    boss->kind = 1021;
    onObjDie(boss);
    EXPECT_EQ(tile[armed].kind, TILEKIND_COLLAPSE);
    EXPECT_EQ(tile[armed].triggerFrame, frameCount);
    EXPECT_EQ(tile[other].kind, TILEKIND_COLLAPSE_ARMED) << "another kind's floor waits";
}

TEST_F(World, NPCTilesGiveTheirSlotBack) {
    for (int kind : {1551, 1566, 1682, 1683, 1684, 1910, 1911, 2070, 2071, 2072, 2073}) {
        // The result is 0 in every round because the slot was freed again. The object's id comes
        // from the truncated position, (583.75, 203.45) giving "ai583_203".
        EXPECT_EQ(addAITile(layerMain, "bg1barrel.png", "", 583.75f, 203.45f, topLeft, 0, 2, 2, kind), 0) << kind;
        EXPECT_EQ(tile[0].kind, TILEKIND_FREE) << kind;
        EXPECT_FALSE(tile[0].sprite) << kind;
        EXPECT_EQ(getObj("ai583_203")->kind, kind);
    }
    // Only the figure stays on the layer: each new one took the id of the one before.
    EXPECT_EQ(layerMain->getChildrenCount(), 1u);
    EXPECT_EQ(plain(), 0);
}

TEST_F(World, RemoveTileFreesOnlyLiveInRangeSlots) {
    plain();
    plain();
    // Two slots out of range and one in range but free: each call must leave both tiles alone.
    for (int slot : {-1, int(MAX_TILES), 5}) removeTile(slot);
    EXPECT_EQ(layerMain->getChildrenCount(), 2u);
    removeTile(0);
    EXPECT_EQ(layerMain->getChildrenCount(), 1u);
    EXPECT_EQ(tile[0].kind, TILEKIND_FREE);
    // The freed slot 0 is used again before the untouched slot 2.
    EXPECT_EQ(plain(), 0);
    EXPECT_TRUE(isTileSlot(799));
    EXPECT_FALSE(isTileSlot(800));
    EXPECT_FALSE(isSpawnerSlot(0));
    EXPECT_TRUE(isSpawnerSlot(199));
    EXPECT_FALSE(isSpawnerSlot(200));
}

TEST_F(World, SpawnerTakesItsArgumentsAndDefaults) {
    // Leftovers are planted in the slot first, to show which fields an addition resets and which
    // it leaves.
    spawner[1].wave = 4;
    spawner[1].pathSteps[3] = -1;
    spawner[1].isBoss = 1;
    spawner[1].interval = 90;
    int slot = addSpawner("enemyhunterwalk0.png", "enemyhunter", 1264, 1080, 1915, 10, 2, 127.73804f, 1.9999617f);
    ASSERT_EQ(slot, 1);
    const Spawner& s = spawner[1];
    EXPECT_EQ(s.x, 1264);
    EXPECT_EQ(s.y, 1080);
    EXPECT_EQ(s.kind, 1915);
    EXPECT_EQ(s.cameraOffsetX, 10);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.initialCount, 2);
    // The angle is cut to a whole number towards zero, so 127.738 gives 127 and -9.745 gives -9,
    // while the scale keeps its fraction.
    EXPECT_EQ(s.angle, 127);
    EXPECT_EQ(s.scale, 1.9999617f);
    EXPECT_EQ(s.interval, 15);
    EXPECT_EQ(s.isBoss, 0);
    EXPECT_EQ(s.image, "enemyhunterwalk0.png");
    EXPECT_EQ(s.aiName, "enemyhunter");
    // A new spawner starts before its first wave; only the path program stays as the slot held it.
    EXPECT_EQ(s.wave, 0);
    EXPECT_EQ(s.pathSteps[3], -1);
    EXPECT_EQ(took(-9.744925f), 2);
    EXPECT_EQ(spawner[2].angle, -9);
}
