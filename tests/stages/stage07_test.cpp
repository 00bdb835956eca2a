// Stage 7, the lighthouse, as its build leaves it: slots, the named tiles, every spawner,
// the six arenas, zoom, the layer order, the starting camera and the cells of its terrain;
// then the climb itself, probed on the grid the build painted.
#include "../play/stage_fixture.h"
#include "core/creators.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "route_probes.h"
#include "stage_expect.h"
#include <vector>

// Stage 7 is built afresh for each test and examined in two ways. The first tests compare the
// build's slots, tiles, spawners and terrain cells with tables. The later ones use that terrain:
// they drop the hero at the start, probe the route leg by leg up to the boss, and release the
// bosses to see where they come to rest. Floor heights such as 1140, 2940 and 4880 recur in both
// halves, so a change to a floor has to be carried through the tables, the route and the arena
// checks.
class LighthouseBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        currentStageID = 7;
        setState(SCREEN_GAME, layerGame);
        while (!player || actionFrame < 1) game.frame();
    }
};

TEST_F(LighthouseBuild, SlotsArenasZoomAndLayers) {
    // Tiles must fill slots 0 to 247 without a gap, so that the first free slot below is a true
    // count.
    for (int i = 0; i < 248; ++i) EXPECT_NE(tile[i].kind, 0) << i;
    EXPECT_EQ(findFreeTileSlot(), 248);
    EXPECT_EQ(findFreeSpawnerSlot(), 21);
    // A tile can hold a slot even though its picture failed to load, so the log is searched as
    // well.
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    // The arenas climb with the tower: arena 0 starts at y 0 on the shore and arena 5 at 4540
    // around the top floor. Their numbers follow the order in which the player reaches them.
    expectArena(bossBorder[0], 4500, 0, 1320, 955);
    expectArena(bossBorder[1], 1460, 940, 1699, 939);
    expectArena(bossBorder[2], 880, 2000, 1320, 760);
    expectArena(bossBorder[3], 1740, 2780, 1320, 800);
    expectArena(bossBorder[4], 2520, 3600, 1320, 800);
    expectArena(bossBorder[5], 2480, 4540, 1259, 962);
    // The margin is checked on the unused arenas too, so 200 must hold without an arena record.
    for (int i = 0; i < MAX_BOSS_BORDERS; ++i) EXPECT_EQ(bossBorder[i].margin, 200) << i;
    for (int i = 6; i < MAX_BOSS_BORDERS; ++i) {
        // Unused arenas are parked left of the world with no width. A test of the form x >= left
        // and x < left + width can't succeed for them.
        EXPECT_EQ(bossBorder[i].x, -1000) << i;
        EXPECT_EQ(bossBorder[i].width, 0) << i;
    }
    // Stage 7 has no zoom, so each region must still have its parked position, empty size and
    // neutral factor of 1.
    for (int i = 0; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    // No layer-order record: the water in front scrolls over the main layer.
    EXPECT_EQ(layerFront->getZOrder(), 8);
    // The exact number matters less than this relation: if the main layer were moved to 8 or
    // above, the water would no longer be sure to cover it.
    EXPECT_GT(layerFront->getZOrder(), layerMain->getZOrder());
    EXPECT_EQ(borderLeft, 220);
    EXPECT_EQ(borderRight, 6919);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 5479);
    EXPECT_EQ(speedRatioSky, 0.05f);
    EXPECT_EQ(speedRatioBG, 0.4f);
    // Above 1 the front layer scrolls faster than the main one, unlike the 0.6 of stage 3.
    EXPECT_EQ(speedRatioFront, 1.5f);
}

TEST_F(LighthouseBuild, NamedTiles) {
    eng::Node *M = layerMain, *B = layerBG, *F = layerFront;
    // Short names for the tile kinds, local to this test. L and BA are both breakable, but L gives
    // a light cell and BA one that blocks, as the plant and barrel in the terrain test show.
    enum { L = TILEKIND_BREAKABLE_LIGHT, A = TILEKIND_ANIMATED, BA = TILEKIND_BREAKABLE_ANIM, C = TILEKIND_CHECKPOINT };
    // Columns are slot, kind, position, picture, aiName, frames, delay, draw order and layer. The
    // table is a selection: the glows, for example, are not listed and are covered by the count
    // after it.
    const NamedTile named[] = {
        {0, TILEKIND_PLAIN, 61, 134, "bg7bg.png", "", 0, 0, -1, layerSky},
        {1, TILEKIND_PLAIN, 2241, 421, "bg7bgtree2.png", "", 0, 0, -1, B},
        {6, TILEKIND_PLAIN, 1165, 447, "bg7bgtree2.png", "", 0, 0, -1, B},
        {11, TILEKIND_PLAIN, 3010, 448, "bg7bgtree2.png", "", 0, 0, -1, B},
        {19, TILEKIND_PLAIN, 2180, 4680, "bg7platform.png", "", 0, 0, 9, M},
        {58, L, 1620, 1140, "bg1plant.png", "", 0, 3, -1, M},
        {135, L, 1300, 1720, "bg1candle.png", "", 0, 3, -1, M},
        {157, L, 3654, 3746, "bg1plant.png", "", 0, 3, -1, M},
        {159, L, 2220, 3281, "bg1candle.png", "", 0, 3, -1, M},
        {182, A, 1750, 650, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {183, A, 2399, 653, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {185, A, 3047, 653, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {188, A, 3104, 2479, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {190, A, 1761, 2482, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {192, A, 1003, 2472, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {194, A, 1694, 3221, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {196, A, 2954, 3220, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {198, A, 1002, 3215, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {200, A, 3642, 3207, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {202, BA, 820, 1140, "bg1barrel.png", "", 0, 3, -1, M},
        {203, A, 1101, 650, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {226, A, 2924, 1572, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {228, A, 1879, 1572, "bg1torch0.png", "bg1torch", 6, 3, -1, M},
        {231, L, 3456, 2940, "bg1plant.png", "", 0, 3, -1, M},
        {232, BA, 3820, 360, "bg1barrel.png", "", 0, 3, -1, M},
        {234, BA, 820, 2940, "bg1barrel.png", "", 0, 3, -1, M},
        {237, L, 1340, 2940, "bg1plant.png", "", 0, 3, -1, M},
        {238, C, 3860, 2200, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {239, A, 2700, 5328, "princess1_0.png", "princess1_", 2, 90, -1, M},
        {241, TILEKIND_PLAIN, 3220, 4646, "bg7lift0.png", "", 0, 0, 11, M},
        {242, TILEKIND_SIGN, 4560, 440, "arrow.png", "", 0, 3, -1, M},
        {243, C, 4080, 3740, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {244, TILEKIND_PLAIN, 5794, 80, "bg7water.png", "", 0, 0, -1, F},
        {245, TILEKIND_PLAIN, 6805, 80, "bg7water.png", "", 0, 0, -1, F},
        {246, TILEKIND_PLAIN, 7815, 80, "bg7water.png", "", 0, 0, -1, F},
        {247, TILEKIND_PLAIN, 8823, 80, "bg7water.png", "", 0, 0, -1, F},
    };
    expectNamedTiles(named);
    // The sign uses the arrow picture turned by a quarter, so its direction depends on this angle
    // and not on the picture name.
    EXPECT_EQ(tile[242].sprite->getRotation(), -90);
    // Thirteen torches, thirteen glows, and everything between the sky and the water is
    // on the main layer.
    int torches = 0, glows = 0;
    // Slots 0 to 11 are left out because sky and background tiles sit there, and slots from 244 on
    // are the water. Each comparison adds 1 when true, so the sums count torches by aiName and
    // glows by picture.
    for (int i = 12; i < 244; ++i) {
        EXPECT_EQ(tile[i].sprite->getParent(), M) << i;
        torches += tile[i].aiName == "bg1torch";
        glows += tile[i].sprite->getTextureName() == "bg1glow.png";
    }
    EXPECT_EQ(torches, 13);
    EXPECT_EQ(glows, 13);
}

TEST_F(LighthouseBuild, EverySpawner) {
    // Kind numbers for this stage. R is the same kind, 1413, as in the stage 2 test.
    enum { R = 1413, REG = 1691, MAL = 1696, POR = 1701, MAC = 1706, SHI = 1711, DAM = 1716, EAG = 1721 };
    enum { NONE, MINI, BOSS };
    // One role column replaces two flags, so a row can't claim to be miniboss and boss at once.
    struct Row { int kind, x, y, offset, count; float scale; int role; };
    // Rows stand for slots 1 to 20 in order. Slots 2 to 7 are the six minibosses and slot 19 is
    // the boss, and the climb tests below rely on those numbers.
    const Row rows[20] = {
        {R, 4160, 367, 1100, 2, 2, NONE},     {REG, 4900, 207, 10, 1, 2, MINI},
        {DAM, 2736, 2953, 1100, 1, 2, MINI},  {MAC, 1168, 2195, 200, 1, 2, MINI},
        {POR, 2402, 1472, 0, 1, 2, MINI},     {SHI, 2860, 3760, 300, 1, 2, MINI},
        {SHI, 3360, 3760, 800, 1, 2, MINI},   {MAL, 3738, 364, 1400, 1, 1.4410095f, NONE},
        {R, 4292, 1492, 1100, 1, 2, NONE},    {R, 3316, 1157, 10, 2, 2, NONE},
        {R, 3133, 2190, 10, 1, 2, NONE},      {R, 2992, 2190, 10, 1, 2, NONE},
        {R, 2864, 2190, 10, 1, 2, NONE},      {R, 2360, 2190, 10, 1, 2, NONE},
        {R, 2224, 2190, 10, 1, 2, NONE},      {R, 3180, 364, 10, 2, 2, NONE},
        {R, 3528, 2188, 1100, 2, 2, NONE},    {R, 2484, 2190, 10, 1, 2, NONE},
        {EAG, 3221, 4892, 0, 1, 1.2000122f, BOSS}, {MAL, 1280, 373, 10, 1, 1.4410095f, NONE},
    };
    int released = 0;
    for (int s = 1; s <= 20; ++s) {
        SCOPED_TRACE(s);
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        // The angle has no column because it is 0 for all twenty spawners.
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, r.offset, r.count, 0, r.scale});
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_EQ(sp.entryState, 0);
        EXPECT_FALSE(sp.fixedPosition);
        EXPECT_EQ(bool(sp.isMiniboss), r.role == MINI);
        EXPECT_EQ(bool(sp.isBoss), r.role == BOSS);
        EXPECT_EQ(sp.wave, 0);
        if (r.kind == POR) { EXPECT_EQ(sp.image, "enemyporkulator0.png"); }
        else { EXPECT_EQ(sp.image, sp.aiName + "walk0.png"); }
        released += sp.initialCount;
    }
    // Sixteen spawners with a count of 1 and four with a count of 2 make 24.
    EXPECT_EQ(released, 24);
    // The picture check derives its text from aiName, so these names are pinned on their own.
    // Slots 8 and 20 share a kind and must share a name.
    EXPECT_EQ(spawner[2].aiName, "enemyregulus");
    EXPECT_EQ(spawner[8].aiName, "enemymalice");
    EXPECT_EQ(spawner[19].aiName, "bosseagle");
    EXPECT_EQ(spawner[20].aiName, "enemymalice");
}

TEST_F(LighthouseBuild, CameraStartsOverTheSpawnPoint) {
    // The point is 9 units above the hill's top at 340, so the hero begins with a short fall.
    expectCameraOver(6726, 349);
}

TEST_F(LighthouseBuild, TerrainCells) {
    // Pairs of probes close in on the surfaces the climb uses: 190 and 210 around the shore at
    // 200, 330 and 350 around the hilltop at 340. Two walls are probed outside the borders, at x
    // 6940 and y 5900, because the rock has to go on beyond the edge of play.
    const TerrainCell cells[] = {
        {"shore strip", 5000, 190, CELL_SOLID},
        {"above the shore", 5000, 210, CELL_EMPTY},
        {"top strip of the hill", 6600, 330, CELL_SOLID},
        {"above the hill", 6600, 350, CELL_EMPTY},
        {"right wall past the border", 6940, 700, CELL_SOLID},
        {"lowest ramp block", 4510, 210, CELL_SOLID},
        {"top ramp block", 4265, 350, CELL_SOLID},
        {"floor 1", 2000, 340, CELL_SOLID},
        {"door under the tower wall", 4100, 500, CELL_EMPTY},
        {"tower wall over the door", 4100, 600, CELL_SOLID},
        {"left wall by the first staircase", 370, 900, CELL_SOLID},
        {"first platform", 500, 790, CELL_PLATFORM},
        {"second platform", 700, 1010, CELL_PLATFORM},
        {"floor 2", 2000, 1120, CELL_SOLID},
        {"inside the closed room", 1400, 1300, CELL_EMPTY},
        {"closed room ceiling", 1400, 1480, CELL_SOLID},
        {"arena 1 platform", 2100, 1570, CELL_PLATFORM},
        {"right wall of the second staircase", 4350, 1800, CELL_SOLID},
        {"platform over it", 4200, 1930, CELL_PLATFORM},
        {"floor 3", 2000, 2160, CELL_SOLID},
        {"diagonal wall over floor 3's right end", 3830, 2650, CELL_SOLID},
        {"floor 4", 2000, 2920, CELL_SOLID},
        {"diagonal wall over floor 4's left end", 410, 3190, CELL_SOLID},
        {"floor 5", 3000, 3720, CELL_SOLID},
        {"platform at floor 5's right end", 4100, 3730, CELL_PLATFORM},
        {"block at the right of floor 5", 4500, 3500, CELL_SOLID},
        {"filled staircase", 2400, 3720, CELL_SOLID},
        {"block under the top floor's left", 1800, 4000, CELL_SOLID},
        {"upper shaft platform", 2300, 4670, CELL_PLATFORM},
        {"one-way cell at the top floor's left wall", 2490, 4870, CELL_PLATFORM},
        {"top floor", 3000, 4860, CELL_SOLID},
        {"top chamber", 3000, 5000, CELL_EMPTY},
        {"top chamber's right wall past the top border", 3700, 5900, CELL_SOLID},
    };
    expectCells(cells);
    // The barrel's tile is slot 202 at 820, 1140. The climb later steps onto a barrel at this end
    // of floor 2, so the cell has to block as well as name the right tile.
    const MapCell& barrel = cellAt(830, 1150);
    EXPECT_EQ(barrel.kind, CELL_BREAKABLE);
    EXPECT_EQ(barrel.value, 202);
    const MapCell& plant = cellAt(1630, 1150);
    EXPECT_EQ(plant.kind, CELL_BREAKABLE_LIGHT);
    EXPECT_EQ(plant.value, 58);
}

// ---- the climb ----

namespace {
// The miniboss and boss spawners and the arena each stands in.
struct Boss { int slot, arena; };
// Spawners 6 and 7 share arena 4. Keep the eagle, slot 19, as the last entry: the release test
// reads it as bosses[6].
const Boss bosses[] = {{2, 0}, {5, 1}, {4, 2}, {3, 3}, {6, 4}, {7, 4}, {19, 5}};

} // namespace

TEST_F(LighthouseBuild, TheHeroFallsOntoTheHillAtTheStart) {
    // If the hero starts elsewhere, the heights below mean nothing, so the test stops here.
    ASSERT_EQ(player->x, 6726);
    EXPECT_FALSE(getWallChar(6726, 349)) << "the start is not inside the hill";
    // Thirty steps cover the fall from 349 to 340. The second thirty show that he stays there and
    // does not sink through the strip.
    steps(30);
    EXPECT_EQ(player->y, 340) << "the hero stands on the hill's top strip";
    EXPECT_EQ(player->state, OBJSTATE_STAND);
    steps(30);
    EXPECT_EQ(player->y, 340);
}

TEST_F(LighthouseBuild, EveryArenaHasSolidFloorUnderItsSpawners) {
    for (const Boss& b : bosses) {
        SCOPED_TRACE(b.slot);
        const Spawner& sp = spawner[b.slot];
        const BossArena& a = bossBorder[b.arena];
        EXPECT_TRUE(sp.isBoss || sp.isMiniboss);
        // The bounds are half-open: the left and lower edges belong to the arena, the right and
        // upper ones do not.
        EXPECT_GE(sp.x, a.x);
        EXPECT_LT(sp.x, a.x + a.width);
        EXPECT_GE(sp.y, a.y);
        EXPECT_LT(sp.y, a.y + a.height);
        // Nobody is released inside rock, and the floor below is solid and in the arena.
        EXPECT_FALSE(getWall(sp.x, sp.y));
        EXPECT_FALSE(getWallChar(sp.x, sp.y));
        // This gives the top of the rock below the spawner. Ten units under it must be wall, and a
        // figure must be able to stand on it. For the eagle, released at 4892, the floor is 4880
        // and the wall probe is at 4870.
        int floor = solidTopUnder(sp.x, sp.y);
        EXPECT_GE(floor, a.y);
        EXPECT_TRUE(getWall(sp.x, floor - 10));
        EXPECT_TRUE(standsAt(sp.x, floor));
    }
    // The walkers stand on their floor at release, the porkulator flies over floor 2.
    for (int slot : {2, 3, 4, 6, 7, 19}) {
        int floor = solidTopUnder(spawner[slot].x, spawner[slot].y);
        // The limit is reached exactly by slots 6 and 7: 3760 is 20 above floor 5 at 3740. Raising
        // them at all would fail.
        EXPECT_LE(spawner[slot].y - floor, 20) << slot;
    }
    // The flyer starts at 1472, which is 332 above this floor.
    EXPECT_EQ(solidTopUnder(2402, 1472), 1140);
}

TEST_F(LighthouseBuild, TheClimbHasGroundFromTheShoreToTheEagle) {
    // Legs of the route, in the order the player takes them: walks along floors and
    // staircases, and jumps onto the next platform or floor.
    struct Leg { const char* what; bool jump; int x1, top; };
    // Each leg starts where the one before it ended, so rows can't be reordered or dropped alone.
    // The jump onto the first platform, for instance, begins at the left wall at x 420, where the
    // staircase walk stopped. The barrels count as steps too: the one on floor 2 lifts the player
    // from 1140 to 1220 on the way to the platform at 1320.
    const Leg legs[] = {
        {"down the hill and along the shore, up the ramp, along floor 1 to its barrel", false, 3905, 0},
        {"onto the barrel", true, 3860, 440},
        {"floor 1 to its left end", false, 900, 0},
        {"up the first staircase to the left wall", false, 420, 0},
        {"onto the first platform", true, 500, 800},
        {"onto the second platform", true, 700, 1020},
        {"onto floor 2 over its left wall", true, 790, 1140},
        {"to the barrel at floor 2's left end", false, 815, 0},
        {"onto the barrel", true, 860, 1220},
        {"floor 2 to the closed room", false, 1200, 0},
        {"onto the platform by the room", true, 1200, 1320},
        {"onto the room's roof", true, 1400, 1500},
        {"over the room, floor 2 through arena 1, up the second staircase", false, 4320, 0},
        {"onto the platform by the right wall", true, 4200, 1660},
        {"onto the platform above", true, 4200, 1940},
        {"onto the platform at floor 3", true, 4200, 2180},
        {"floor 3 through arena 2 and up the third staircase", false, 420, 0},
        {"onto the platform by the left wall", true, 500, 2700},
        {"onto the platform at floor 4", true, 500, 2940},
        {"over the wall under floor 4 to its barrel", false, 815, 0},
        {"onto the barrel", true, 860, 3020},
        {"floor 4 through arena 3 and up the fourth staircase", false, 4280, 0},
        {"onto the low platform by the block", true, 4200, 3380},
        {"onto the next platform", true, 4200, 3560},
        {"onto the platform at floor 5", true, 4200, 3740},
        {"floor 5 through arena 4 and up the filled staircase", false, 2200, 0},
        {"onto the low shaft platform", true, 2300, 4220},
        {"onto the middle shaft platform", true, 2300, 4460},
        {"onto the upper shaft platform", true, 2450, 4680},
        {"onto the top floor", true, 2500, 4880},
        {"along the top floor to the eagle", false, 3221, 0},
    };
    // The route is probed as open ground, so no arena may be active before it begins.
    ASSERT_EQ(currentBossBorder, -1) << "no arena holds the view";
    // The climb starts from the ground under the spawn point, not from the point itself in the
    // air.
    int x = 6726, y = getGroundHeight(6726, 349);
    ASSERT_EQ(y, 340);
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.what);
        std::string why;
        if (leg.jump) {
            // A failed leg ends the test, since the later ones would start from a place the player
            // can't reach. The probe's reason is printed along with the leg's name.
            ASSERT_TRUE(jumpProbe(x, y, leg.x1, leg.top, why)) << why;
            x = leg.x1;
            y = leg.top;
        } else {
            ASSERT_TRUE(walkProbe(x, y, leg.x1, why)) << why;
            // A walk's row names only its target x, so unlike the jump branch this one assigns no
            // height.
            x = leg.x1;
        }
    }
    EXPECT_EQ(y, 4880);
}

TEST_F(LighthouseBuild, FloorsMatchTheArenasTheyHold) {
    // Each arena's floor carries the player into it: the floor top lies inside the arena
    // and the arena's open middle has footing.
    struct ArenaFloor { int arena, x, top; };
    // The tops are the heights the climb lands on or walks along, such as 1140 for floor 2 in
    // arena 1.
    const ArenaFloor floors[] = {{0, 5000, 200}, {1, 2300, 1140}, {2, 1500, 2180},
                                 {3, 2400, 2940}, {4, 3100, 3740}, {5, 3100, 4880}};
    for (const ArenaFloor& f : floors) {
        SCOPED_TRACE(f.arena);
        const BossArena& a = bossBorder[f.arena];
        EXPECT_GT(f.top, a.y);
        EXPECT_LT(f.top, a.y + a.height);
        // Sixty units at each side are skipped, so walls and edges there don't count. In arena 0
        // the samples run from 4560 to 5740.
        for (int x = a.x + 60; x < a.x + a.width - 60; x += 20) {
            // The search starts 5 units above the floor. A result above the expected top is
            // accepted, as raised footing is still footing, but a lower one means a hole.
            int g = getGroundHeight(float(x), float(f.top + 5));
            EXPECT_GE(g, f.top) << x;
        }
    }
}

TEST_F(LighthouseBuild, ReleasedBossesStandOnTheirArenaFloors) {
    for (const Boss& b : bosses) {
        SCOPED_TRACE(b.slot);
        const Spawner& sp = spawner[b.slot];
        // Each spawner is triggered by hand at its own position, so the test need not walk the
        // player there.
        Obj* o = triggerSpawner(b.slot, 1, sp.x, sp.y);
        ASSERT_TRUE(o);
        // The id joins the spawner slot and 1, for example a2_1 for slot 2. The lookups further
        // down depend on this form.
        EXPECT_EQ(o->id, formatText("a%d_1", b.slot));
        EXPECT_TRUE(o->isBoss || o->isMiniboss);
    }
    // Only this stage starts the eagle on its lift, under the top floor.
    Obj* eagle = getObj("a19_1");
    ASSERT_TRUE(eagle);
    EXPECT_EQ(eagle->state, 1722);
    // The lambda returns nothing because ASSERT_TRUE needs a void function. When it fails it
    // leaves only the lambda, and the test goes on with the next boss.
    auto standsInItsArena = [](const Boss& b) {
        SCOPED_TRACE(b.slot);
        const Spawner& sp = spawner[b.slot];
        const BossArena& a = bossBorder[b.arena];
        // Objects are looked up again by id after the steps, so no pointer from the release is
        // relied on.
        Obj* o = getObj(formatText("a%d_1", b.slot));
        ASSERT_TRUE(o);
        EXPECT_FALSE(getWallChar(int(o->x), int(o->y))) << o->x << "," << o->y;
        // Nobody falls through the floor the spawner stands over.
        EXPECT_GE(o->y, float(solidTopUnder(sp.x, sp.y)) - 1);
        EXPECT_LT(o->y, float(a.y + a.height));
    };
    // Forty steps let the others settle. The eagle is skipped in this round, as it is still below
    // its floor and would fail the height check.
    steps(40);
    for (const Boss& b : bosses)
        if (b.slot != 19) standsInItsArena(b);
    eagle = getObj("a19_1");
    ASSERT_TRUE(eagle);
    EXPECT_LT(eagle->y, 4880) << "still rising on the lift";
    // The lift brings the eagle up through the floor to its spawn point, then it stands.
    steps(560);
    eagle = getObj("a19_1");
    ASSERT_TRUE(eagle);
    // Leaving state 1722, the one it was released in, shows that the lift ride is over after 600
    // steps in all.
    EXPECT_NE(eagle->state, 1722);
    standsInItsArena(bosses[6]);
    // The spawn point at 4892 is exactly 12 above the floor at 4880, so both heights are accepted.
    EXPECT_NEAR(eagle->y, 4880, 12);
}
