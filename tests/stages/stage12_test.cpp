// Stage 12, the mountain, as its build leaves it: slots, the seven rooms, the backdrop and
// behaviour tiles, every spawner and the cells of its terrain; then the climb from the start
// floor to Don Portabello, probed on the grid the build painted.
#include "../play/stage_fixture.h"
#include "core/creators.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "climb_probes.h"
#include "stage_expect.h"

// Builds stage 12 before each test and holds the result to fixed numbers, then probes whether a
// hero could get from the start floor to the boss floor. The tests read state that the build fills
// and the fixture shares: the tile and spawner slots, the rooms and the painted cell grid. Table
// tests compare slots with literal rows, so a change to the stage's data has to be matched here.
// The route test carries a position from leg to leg over the grid and runs no game steps; stepping
// is left to the tests that place the hero, let it rise at the start or release the bosses.
class MountainBuild : public StageTest {
protected:
    // Runs before each test, so a test may move the hero or release spawners and the next one
    // still begins from a new build. The base fixture is set up first, then the stage is built on
    // it.
    void SetUp() override {
        StageTest::SetUp();
        buildStage(game, 12);
    }
    // The room the view takes with the hero at (x, y), after one step there.
    int roomAt(float x, float y) {
        // The hero is put there directly, without walking. The step is needed because
        // currentBossBorder is read afterwards and would otherwise still show the room of the
        // place before. The hero is left wherever that step takes it.
        player->x = x;
        player->y = y;
        steps(1);
        return currentBossBorder;
    }
};

// The numbers are x, y, width and height. The rooms join along the route: room 0 ends at 9119 and
// room 1 begins at 9120, while room 6 reaches up to 980 + 1800 = 2780, one unit into room 5. Room
// 3 is the exception, lying wholly inside room 2.
TEST_F(MountainBuild, SlotsRoomsBordersAndLayers) {
    // Tile slots run from 0 to 455 and spawner slots from 1 to 42, the same ends as the tables
    // below. A new tile or spawner changes these counts first.
    expectSlotsHeld(456, 42);
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    expectArena(bossBorder[0], 0, 0, 9119, 2359);
    expectArena(bossBorder[1], 9120, 1360, 1100, 2440);
    expectArena(bossBorder[2], 10219, 2580, 6560, 3279);
    expectArena(bossBorder[3], 15180, 2580, 1600, 1000);
    expectArena(bossBorder[4], 16780, 2540, 6399, 3259);
    expectArena(bossBorder[5], 23180, 2779, 4080, 3059);
    expectArena(bossBorder[6], 24059, 980, 3120, 1800);
    for (int i = 0; i < MAX_BOSS_BORDERS; ++i) EXPECT_EQ(bossBorder[i].margin, 0) << i;
    // Rooms from 7 on must keep the unused state, x -1000 and width 0, so a leftover room cannot
    // take the view.
    for (int i = 7; i < MAX_BOSS_BORDERS; ++i) {
        EXPECT_EQ(bossBorder[i].x, -1000) << i;
        EXPECT_EQ(bossBorder[i].width, 0) << i;
    }
    // This stage sets no zoom region: each one keeps the unused place and the plain scale of 1.
    for (int i = 0; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_LT(layerFront->getZOrder(), layerMain->getZOrder());
    EXPECT_EQ(borderLeft, -3);
    EXPECT_EQ(borderRight, 27219);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 5819);
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.02f);
    EXPECT_EQ(speedRatioFront, 0.05f);
    EXPECT_EQ(spawnPlayerX, 459);
    // The floor's top is at 200, and 200 - 179 = 21. The start test below relies on the hero
    // rising out of it.
    EXPECT_EQ(spawnPlayerY, 179) << "21 inside the start floor";
}

TEST_F(MountainBuild, RoomsFollowTheRoute) {
    struct Place { float x, y; int room; };
    // The two places at x 16000 settle the overlap: at y 4000 only room 2 holds the hero, at y
    // 3000 both 2 and 3 do and the smaller room 3 must win. In the shaft, y 3000 is still room 5,
    // as room 6 ends at 2780.
    const Place places[] = {
        {459, 300, 0},    {8700, 1900, 0}, {9500, 2400, 1},  {12000, 3000, 2}, {16000, 4000, 2},
        {16000, 3000, 3}, {20000, 4100, 4}, {24000, 5300, 5}, {24760, 3000, 5}, {26000, 1400, 6},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(formatText("%.0f,%.0f", p.x, p.y));
        EXPECT_EQ(roomAt(p.x, p.y), p.room);
    }
}

TEST_F(MountainBuild, BackdropAndBehaviourTiles) {
    // Two values here switch checks off or over: a z of -1 means the order is not compared, and
    // frames of 0 means a still picture whose full name must match.
    struct Named { int slot, kind, x, y; const char* image; const char* aiName; int frames, z; eng::Node* layer; };
    eng::Node *M = layerMain, *B = layerBG, *F = layerFront;
    enum { A = TILEKIND_ANIMATED, S = TILEKIND_SIGN, C = TILEKIND_CHECKPOINT, BA = TILEKIND_BREAKABLE_ANIM, P = TILEKIND_PLAIN };
    const Named named[] = {
        {0, P, 1700, 820, "bg12bg1.png", "", 0, -1, layerSky},
        {1, P, -160, 695, "bg12bg2.png", "", 0, -1, B},
        {2, P, -99, 790, "bg12clouds1.png", "", 0, -1, B},
        {3, P, 1446, 387, "bg12bg0.png", "", 0, -1, F},
        {4, P, -137, 386, "bg12bg0.png", "", 0, -1, F},
        {5, P, -69, 1064, "bg12clouds0.png", "", 0, -1, F},
        {413, A, 23896, 5476, "bg12torch0.png", "bg12torch", 6, -1, M},
        {414, A, 24675, 4897, "bg12torch0.png", "bg12torch", 6, -1, M},
        {415, A, 24680, 3978, "bg12torch0.png", "bg12torch", 6, -1, M},
        {416, A, 24680, 2858, "bg12torch0.png", "bg12torch", 6, -1, M},
        {417, A, 24303, 1790, "bg12torch0.png", "bg12torch", 6, -1, M},
        {421, A, 26739, 1785, "bg12torch0.png", "bg12torch", 6, -1, M},
        {433, A, 9687, 3289, "bg12torch0.png", "bg12torch", 6, -1, M},
        {439, S, 23222, 5342, "arrow.png", "", 0, -1, M},
        {440, S, 23133, 5342, "arrow.png", "", 0, -1, M},
        {441, S, 10258, 3177, "arrow.png", "", 0, -1, M},
        {442, S, 10168, 3177, "arrow.png", "", 0, -1, M},
        {443, S, 9160, 1902, "arrow.png", "", 0, -1, M},
        {444, S, 9070, 1902, "arrow.png", "", 0, -1, M},
        {445, C, 14577, 4508, "checkpoint0.png", "checkpoint", 0, -1, M},
        {446, C, 11738, 2856, "checkpoint0.png", "checkpoint", 0, -1, M},
        {447, BA, 11520, 2880, "bg1barrel.png", "", 0, 9, M},
        {448, S, 16740, 3040, "arrow.png", "", 0, -1, M},
        {449, BA, 13360, 4760, "bg1barrel.png", "", 0, 9, M},
        {450, BA, 13360, 4880, "bg1barrel.png", "", 0, 9, M},
        {451, BA, 23740, 5080, "bg1barrel.png", "", 0, 9, M},
        {452, BA, 23900, 5120, "bg1barrel.png", "", 0, 9, M},
        {453, P, 14494, 4525, "bg12floortile1.png", "", 0, -1, M},
        {454, P, 1812, 1467, "bg12floortile2.png", "", 0, -1, M},
        {455, P, 14496, 3517, "bg12floortile2.png", "", 0, -1, M},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.slot);
        const StageTile& t = tile[n.slot];
        EXPECT_EQ(t.kind, n.kind);
        EXPECT_EQ(t.x, n.x);
        EXPECT_EQ(t.y, n.y);
        EXPECT_EQ(t.aiName, n.aiName);
        EXPECT_EQ(t.param, n.frames);
        ASSERT_TRUE(t.sprite);
        // An animated tile may show any of its frames, so only the start of the texture name is
        // compared. Searching backwards from position 0 can match nowhere but at the front, which
        // makes this a prefix test.
        if (n.frames) {
            EXPECT_EQ(t.delay, 3);
            EXPECT_EQ(t.sprite->getTextureName().rfind(n.aiName, 0), 0u);
        } else {
            EXPECT_EQ(t.sprite->getTextureName(), n.image);
        }
        if (n.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), n.z); }
        EXPECT_EQ(t.sprite->getParent(), n.layer);
    }
    // The arrows come in pairs turned opposite ways, one on each side of a border between rooms:
    // 443 at x 9160 and 444 at 9070 stand around 9120, where room 1 begins. Arrow 448 has no
    // partner and turns like the second of a pair.
    for (int slot : {439, 441, 443}) EXPECT_EQ(tile[slot].sprite->getRotation(), -90) << slot;
    for (int slot : {440, 442, 444, 448}) EXPECT_EQ(tile[slot].sprite->getRotation(), 90) << slot;
    // Everything between the backdrop and the floor pictures is on the main layer, and
    // only the seven torches there are animated.
    int torches = 0;
    for (int i = 6; i < 453; ++i) {
        EXPECT_EQ(tile[i].sprite->getParent(), M) << i;
        torches += tile[i].kind == TILEKIND_ANIMATED;
    }
    // The table above already proves seven torches in this range, so a total of seven leaves no
    // room for another animated tile among slots 6 to 452.
    EXPECT_EQ(torches, 7);
}

TEST_F(MountainBuild, EverySpawner) {
    enum { J = 1945, SW = 1960, V = 1950, TU = 1955, BR = 1940, PO = 1801, SA = 1965, DP = 1975 };
    struct Row { int kind, x, y; };
    // Spawner slots count from 1 and this array from 0, so slot s is rows[s - 1]. The order is the
    // slot order; a row put in the middle shifts each slot after it, and with it the special slots
    // 1, 2, 16 and 34 tested below.
    const Row rows[42] = {
        {J, 2164, 792},    {DP, 26675, 1290}, {TU, 5604, 1368},  {V, 6460, 1610},   {SW, 8725, 1810},  {V, 7557, 1822},
        {V, 11200, 4160},  {V, 15060, 4640},  {V, 14340, 3580},  {V, 2000, 1030},   {J, 1256, 219},    {J, 1936, 322},
        {J, 2246, 1601},   {J, 2610, 1828},   {J, 4242, 1480},   {SW, 9011, 1974},  {SW, 9617, 2949},  {SW, 9987, 2952},
        {J, 10865, 2942},  {J, 11578, 3425},  {J, 11979, 3440},  {J, 12635, 3747},  {J, 11736, 4547},  {J, 12493, 4460},
        {SW, 12154, 4471}, {SW, 13023, 3687}, {SW, 12037, 3988}, {SW, 12367, 3870}, {J, 11696, 3984},  {V, 13260, 3170},
        {SW, 13749, 3174}, {BR, 22020, 5260}, {BR, 17780, 3140}, {SA, 16312, 2797}, {PO, 11900, 2832}, {TU, 4791, 1362},
        {TU, 7201, 1477},  {TU, 7953, 1633},  {BR, 20020, 4040}, {V, 13497, 4968},  {J, 13020, 4661},  {J, 13945, 4749},
    };
    for (int s = 1; s <= 42; ++s) {
        SCOPED_TRACE(s);
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        // Slot 1 has to be asked first: its kind is J, which would otherwise fall through to 2.0.
        // The long decimals are the stored values, so they should not be rounded to 2 or 2.7.
        float scale = s == 1 ? 1.9999979f : r.kind == TU ? 2.699997f : r.kind == PO || r.kind == DP ? 2.5f : 2.0f;
        int angle = s == 1 ? 2 : s == 16 ? 180 : 0;
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, 0, 1, angle, scale});
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_EQ(sp.entryState, 0);
        EXPECT_FALSE(sp.fixedPosition);
        EXPECT_EQ(bool(sp.isBoss), s == 2);
        EXPECT_EQ(bool(sp.isMiniboss), s == 34);
        EXPECT_EQ(sp.wave, 0);
    }
    // A sample of names from five kinds, since the rows above compare none. Kind BR shows why the
    // image is not derived from a rule: its picture has no walk0 ending, unlike those of J and PO.
    EXPECT_EQ(spawner[1].image, "enemyjagabeewalk0.png");
    EXPECT_EQ(spawner[2].aiName, "bossportabello");
    EXPECT_EQ(spawner[32].image, "enemybildrock.png");
    EXPECT_EQ(spawner[34].aiName, "enemysaberwuuf");
    EXPECT_EQ(spawner[35].image, "enemypolianawalk0.png");
}

TEST_F(MountainBuild, TerrainCells) {
    // Neighbouring probes often bracket a surface from both sides. Solid at 190 and empty at 210
    // put the start floor's top at 200; solid at 1260 and empty at 1300 fit the boss floor's top
    // at 1280.
    const TerrainCell cells[] = {
        {"start floor", 459, 190, CELL_SOLID},
        {"above the start floor", 459, 210, CELL_EMPTY},
        {"wall at the start floor's left end", 50, 780, CELL_SOLID},
        {"cliff", 2860, 1600, CELL_SOLID},
        {"plateau", 3000, 1800, CELL_SOLID},
        {"under the overhang", 9000, 1900, CELL_EMPTY},
        {"overhang's underside", 9000, 1990, CELL_SOLID},
        {"ledge under the column", 9340, 1780, CELL_SOLID},
        {"foot of the column", 9340, 1800, CELL_SOFTFLOOR},
        {"top of the column", 9740, 2900, CELL_SOFTFLOOR},
        {"cap over the column", 9340, 2920, CELL_SOLID},
        {"above the cap", 9500, 2960, CELL_EMPTY},
        {"wall right of the column", 9800, 2920, CELL_SOLID},
        {"ledge into the terraces", 10000, 2920, CELL_SOLID},
        {"mound's top", 11900, 3420, CELL_SOLID},
        {"under the mound", 11900, 3000, CELL_EMPTY},
        {"second tier's crest", 11800, 3960, CELL_SOLID},
        {"top tier", 13600, 4740, CELL_SOLID},
        {"wall that closes the tiers", 14900, 3000, CELL_SOLID},
        {"Saberwuuf's floor", 16300, 2760, CELL_SOLID},
        // Nobody stands in the room's strip that the bar walls off (left of x 15230).
        {"the wall's foot over that floor", 15225, 2800, CELL_SOLID},
        {"above it", 16300, 2800, CELL_EMPTY},
        {"foot of the long slope", 17420, 2780, CELL_SOLID},
        {"top of the long slope", 22600, 5160, CELL_SOLID},
        {"summit's ceiling", 24000, 5520, CELL_SOLID},
        {"the shaft", 24760, 3000, CELL_EMPTY},
        {"shaft's left wall", 24620, 3000, CELL_SOLID},
        {"shaft's right wall", 24900, 5700, CELL_SOLID},
        {"boss floor", 26675, 1260, CELL_SOLID},
        {"above it", 26675, 1300, CELL_EMPTY},
        {"boss floor's right wall past the border", 27300, 2200, CELL_SOLID},
    };
    expectCells(cells);
    // The column is climbable from 1800 up to 2920 across its width.
    int climbable = 0;
    // The scan takes in one row below the column and one above it, both solid. With cells of 20
    // that is 58 rows by 21 columns, of which 56 rows, from 1800 to 2900, may count; a column
    // grown or cut by one row changes the sum.
    for (int x = 9340; x < 9760; x += CELL_SIZE)
        for (int y = 1780; y < 2940; y += CELL_SIZE) climbable += getMap(x, y) == CELL_SOFTFLOOR;
    EXPECT_EQ(climbable, 21 * 56);
    // The pools are deep water over solid floors; no hazard anywhere on the route.
    const int pools[5][4] = {{4720, 1280, 240, 60}, {5520, 1280, 240, 60}, {6320, 1280, 240, 60},
                             {7120, 1360, 240, 60}, {7860, 1540, 260, 60}};
    // Each row is x, y, width and height. For the first pool, water must fill the rows at 1280 and
    // 1320, rock must lie at 1260, and the row at 1340 must no longer be water, which fixes both
    // its depth and its surface.
    for (const auto& p : pools) {
        SCOPED_TRACE(p[0]);
        for (int x = p[0]; x < p[0] + p[2]; x += CELL_SIZE) {
            EXPECT_EQ(getMap(x, p[1]), CELL_DEEPWATER);
            EXPECT_EQ(getMap(x, p[1] + p[3] - CELL_SIZE), CELL_DEEPWATER);
            EXPECT_TRUE(getWall(x, p[1] - CELL_SIZE));
            EXPECT_NE(getMap(x, p[1] + p[3]), CELL_DEEPWATER);
        }
    }
    // Each barrel's cells are its own and lie under its picture.
    for (int slot : {447, 449, 450, 451, 452}) {
        SCOPED_TRACE(slot);
        // Adding 10 reaches the middle of the cell at the tile's corner. The cell's value is the
        // tile's slot, which ties the painted cell to the one barrel it belongs to.
        const MapCell& c = cellAt(tile[slot].x + 10, tile[slot].y + 10);
        EXPECT_EQ(c.kind, CELL_BREAKABLE);
        EXPECT_EQ(c.value, slot);
    }
}

TEST_F(MountainBuild, TheHeroStartsOnTheStartFloor) {
    // The start lies 21 inside the start floor: the hero comes up onto its top.
    ASSERT_EQ(player->x, 459);
    // Solid at 179 and open at 200 shows that the hero really begins inside the floor, so standing
    // at 200 after the steps can only come from being lifted out.
    EXPECT_TRUE(getWallChar(459, 179));
    EXPECT_FALSE(getWallChar(459, 200));
    steps(30);
    EXPECT_EQ(player->y, 200);
    EXPECT_EQ(player->state, OBJSTATE_STAND);
    EXPECT_EQ(currentBossBorder, 0) << "the foot's room holds the view from the start";
}

TEST_F(MountainBuild, EachBossStandsInTheOpenOfItsRoom) {
    struct Boss { int slot, arena, floor; };
    // Each row joins a spawner slot to its room and to the height of the floor below it. The
    // bosses are given slightly above that floor: 2797 over 2780 and 1290 over 1280.
    const Boss bosses[] = {{34, 3, 2780}, {2, 6, 1280}};
    for (const Boss& b : bosses) {
        SCOPED_TRACE(b.slot);
        const Spawner& sp = spawner[b.slot];
        const BossArena& a = bossBorder[b.arena];
        EXPECT_GT(sp.x, a.x + 50);
        EXPECT_LT(sp.x, a.x + a.width - 50);
        EXPECT_GT(sp.y, a.y);
        EXPECT_LT(sp.y, a.y + a.height);
        EXPECT_FALSE(getWall(sp.x, sp.y));
        EXPECT_FALSE(getWallChar(sp.x, sp.y));
        EXPECT_EQ(solidTopUnder(sp.x, sp.y), b.floor);
        EXPECT_TRUE(standsAt(sp.x, b.floor));
    }
    // Releasing waits until both places have been checked, so the wall probes above see the stage
    // as built, with no boss or room change affecting them.
    for (const Boss& b : bosses) {
        const Spawner& sp = spawner[b.slot];
        Obj* o = triggerSpawner(b.slot, 1, sp.x, sp.y);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->id, formatText("a%d_1", b.slot));
    }
    EXPECT_TRUE(getObj("a2_1")->isBoss);
    EXPECT_TRUE(getObj("a34_1")->isMiniboss);
    // Released, both come down on their floors, in the open: the cells of their bodies
    // hold no rock (the bar now walls off everything outside the hero's room).
    steps(40);
    for (const Boss& b : bosses) {
        SCOPED_TRACE(b.slot);
        // Looked up again by id instead of keeping the pointer from the release, so a boss that
        // went away during the 40 steps fails here and is not read.
        Obj* o = getObj(formatText("a%d_1", b.slot));
        ASSERT_TRUE(o);
        EXPECT_GE(o->y, float(b.floor) - 1);
        EXPECT_LE(o->y, float(b.floor) + 20);
        // Probes the middles of the five cells above the feet, at 10, 30, 50, 70 and 90.
        for (int h = 10; h < 100; h += CELL_SIZE) EXPECT_FALSE(cellAt(int(o->x), int(o->y) + h).solid) << h;
    }
}

TEST_F(MountainBuild, TheClimbHasGroundFromTheStartToDonPortabello) {
    // Legs in route order: walks along floors, ramps and slopes (falling off edges), jumps
    // onto the next floor, and the climb up the column.
    enum { WALK, JUMP, CLIMB, SMASH };
    // x1 is where the leg ends. top is the height reached and counts for JUMP and CLIMB alone;
    // walks and smashes leave it 0 because their end height is found on the grid.
    struct Leg { const char* what; int how, x1, top; };
    // Legs depend on the ones before them, as each begins where the last one ended. The jumps over
    // pools start 20 before the water and land 20 past it: the first pool spans 4720 to 4960, so
    // the walk ends at 4700 and the jump at 4980. Moving a pool means moving both legs.
    const Leg legs[] = {
        {"along the start floor and up its steps to the floor under the cliff", WALK, 2420, 0},
        {"onto the block by the cliff", JUMP, 2510, 520},
        {"onto the first ramp's foot", JUMP, 2370, 720},
        {"up the first ramp to its top", WALK, 1420, 0},
        {"onto the second ramp's foot", JUMP, 1690, 1340},
        {"up the second ramp, over the plateau and down to the ridge", WALK, 4700, 0},
        {"over the first pool", JUMP, 4980, 1420},
        {"to the second pool", WALK, 5500, 0},
        {"over it", JUMP, 5780, 1420},
        {"to the third pool", WALK, 6300, 0},
        {"over it", JUMP, 6580, 1440},
        {"to the fourth pool", WALK, 7100, 0},
        {"over it", JUMP, 7380, 1500},
        {"to the fifth pool", WALK, 7840, 0},
        {"over it", JUMP, 8140, 1680},
        {"along the ridge and the ledge under the overhang to the column", WALK, 9550, 0},
        {"up the column and over its cap", CLIMB, 9550, 2940},
        {"along the ledge to the barrel on the first tier", WALK, 11500, 0},
        {"through the barrel", SMASH, 11610, 0},
        {"along the first tier to the block at its end", WALK, 14280, 0},
        {"onto the block", JUMP, 14360, 3380},
        {"onto the ramp over the tier", JUMP, 14200, 3620},
        {"up the ramp to the crest and the next ramp to its left end", WALK, 10420, 0},
        {"onto the pillar there", JUMP, 10350, 4520},
        {"onto the third tier", JUMP, 10620, 4740},
        {"along the third tier to the barrels on the top tier", WALK, 13350, 0},
        {"through the lower barrel", SMASH, 13450, 0},
        {"over the top tier, off the wall, down to the Saberwuuf", WALK, 16300, 0},
        {"along its floor and up the long slope to the summit's dip", WALK, 23730, 0},
        {"through the barrel in the dip", SMASH, 23830, 0},
        {"to the barrel at the dip's right", WALK, 23890, 0},
        {"through it", SMASH, 23990, 0},
        {"over the crest and down the shaft", WALK, 24760, 0},
        {"along the boss floor to Don Portabello", WALK, 26675, 0},
    };
    int x = 459, y = 200;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.what);
        std::string why;
        if (leg.how == JUMP) {
            // The landing place comes from the table and the probe only says whether it can be
            // reached, with the reason in why. A failed leg ends the test, since the later ones
            // would start from a place the hero never got to.
            ASSERT_TRUE(jumpProbe(x, y, leg.x1, leg.top, why)) << why;
            x = leg.x1;
            y = leg.top;
        } else if (leg.how == CLIMB) {
            // Every cell from the feet to the top is climbable, and the hero comes out on
            // the cap when the cell 140 above it is open.
            for (int h = y; h < leg.top - 140; h += CELL_SIZE)
                ASSERT_EQ(getMap(x, h + 10), CELL_SOFTFLOOR) << h;
            // The cell above the cap must be open for the hero to come out, and the feet must then
            // hold on it: 2940 is the top of the solid row at 2920.
            EXPECT_LT(getMap(x, leg.top + 10), 1);
            EXPECT_TRUE(standsAt(x, leg.top));
            y = leg.top;
        } else if (leg.how == SMASH) {
            // A barrel stands in the way: the hero breaks it and walks on behind it.
            bool barrel = false;
            // Looks at the column one cell to the right, over 100 units of height. After the walk
            // to 11500 that is x 11520, where barrel 447 stands, so the walk before a smash has to
            // stop right beside the barrel.
            for (int h = y; h < y + 100; h += CELL_SIZE) barrel = barrel || getMap(x + CELL_SIZE, h + 10) == CELL_BREAKABLE;
            ASSERT_TRUE(barrel) << x << "," << y;
            x = leg.x1;
            // Nothing is broken on the grid; the position just moves behind the barrel. The search
            // for ground starts 60 above the old feet so that a somewhat higher floor there is
            // found too.
            y = getGroundHeight(float(x), float(y + 60));
            ASSERT_TRUE(standsAt(x, y)) << x << "," << y;
        } else {
            // Works in both directions, as the ramps lead left and the floors right. The probe
            // follows the ground and leaves the new height in y, so x alone is set afterwards.
            ASSERT_TRUE(walkProbe(x, y, leg.x1, why)) << why;
            x = leg.x1;
        }
    }
    // The same floor height the boss test expects under spawner 2, so the route ends on the boss's
    // own floor.
    EXPECT_EQ(y, 1280);
}

TEST_F(MountainBuild, RampsOverTheTerracesSwitchbacksAreOutOfAJumpsReach) {
    // Where one ramp runs over the tier below it at a switchback, a hero jumping from the
    // lower one cannot reach the upper one's underside with its head.
    struct Span { const char* what; int x0, x1, y; };
    // y is not a floor but a height in the gap between the two ramps, from which the search goes
    // down to the lower one.
    const Span spans[] = {{"the first tier under the ramp to the crest", 13040, 14280, 3200},
                          {"the upper ramp under the third tier", 10560, 11460, 4300}};
    for (const Span& s : spans) {
        SCOPED_TRACE(s.what);
        for (int x = s.x0; x < s.x1; x += CELL_SIZE) {
            int floor = getGroundHeight(float(x), float(s.y));
            // Climbs cell by cell from the floor until rock is met, or the top of the map if there
            // is none. The gap is therefore measured in whole cells.
            int above = floor;
            while (above < MAP_HEIGHT && !getWall(x, above + 10)) above += CELL_SIZE;
            // JUMP_RISE is how far the feet go up, and the 100 on top leaves room for the body
            // above them. Checking each column matters because both surfaces slope and the gap may
            // be narrow at one end only.
            EXPECT_GE(above - floor, JUMP_RISE + 100) << x;
        }
    }
}
