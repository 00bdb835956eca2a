// Stage 9, the forest, as its build leaves it: slots, the named tiles, every spawner,
// the three arenas, zoom, the layer order and the cells of its terrain; then the way
// along the ground to the envoy, the ropes and the raised routes, probed on the grid the
// build painted, and what the real spawners release.
#include "../play/stage_fixture.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "core/tiles.h"
#include "climb_probes.h"
#include "stage_expect.h"
#include <map>
#include <vector>

class ForestBuild : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        buildStage(game, 9);
    }
};

namespace {
enum {
    DINDINS = 1810, SPIKES = 1805, POLIANA = 1801, BEEDUL = 1513, ZAMBARBONE = 1815, BANSHEE = 1820,
    BLOODCAGE = 1522, WEREBEAR = 1825, BVULCRUX = 1021, ENVOY = 1835
};
// The three fights and the arena each is held in.
struct Fight { int slot, arena; };
const Fight fights[] = {{5, 0}, {100, 1}, {4, 2}};

// A prop in the way broken by the hero's hit, as on the stage.
void breakProp(int slot) {
    ASSERT_TRUE(isBreakableTileKind(tile[slot].kind)) << slot;
    onHurtTile(slot, player);
    EXPECT_EQ(tile[slot].kind, 0) << slot;
}
} // namespace

TEST_F(ForestBuild, SlotsArenasZoomAndLayers) {
    expectSlotsHeld(779, 101);
    for (int i = 779; i < MAX_TILES; ++i) EXPECT_EQ(tile[i].kind, 0) << i;
    EXPECT_FALSE(eng::logContains("loadImg fail")) << "a picture of the stage has no size in res/pictures.txt";
    EXPECT_FALSE(eng::logContains("reach max tiles"));
    expectArena(bossBorder[0], 17504, 369, 1430, 962);
    expectArena(bossBorder[1], 24068, 360, 1430, 962);
    expectArena(bossBorder[2], 25975, 355, 1430, 962);
    for (int i = 0; i < MAX_BOSS_BORDERS; ++i) EXPECT_EQ(bossBorder[i].margin, 200) << i;
    for (int i = 3; i < MAX_BOSS_BORDERS; ++i) EXPECT_EQ(bossBorder[i].width, 0) << i;
    expectZoom(zoom[0], 3840, -285, 23744, 2364, 0.75f);
    for (int i = 1; i < MAX_ZOOM_REGIONS; ++i) expectZoom(zoom[i], -1000, -1000, 0, 0, 1.0f);
    // The front layer is a slow middle ground behind the play layer.
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_GT(layerFront->getZOrder(), layerBG->getZOrder());
    EXPECT_LT(layerFront->getZOrder(), layerMain->getZOrder());
    EXPECT_EQ(borderLeft, 0);
    EXPECT_EQ(borderRight, 27400);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 1660);
    EXPECT_EQ(speedRatioSky, 0.01f);
    EXPECT_EQ(speedRatioBG, 0.05f);
    EXPECT_EQ(speedRatioFront, 0.25f);
    EXPECT_EQ(spawnPlayerX, 65);
    EXPECT_EQ(spawnPlayerY, 220);
    EXPECT_FALSE(isWaterStage);
    expectCameraOver(65, 220);
}

TEST_F(ForestBuild, NamedTiles) {
    enum { C = TILEKIND_CHECKPOINT, BA = TILEKIND_BREAKABLE_ANIM, BR = TILEKIND_BRIDGE, P = TILEKIND_PLAIN };
    eng::Node *M = layerMain, *B = layerBG, *S = layerSky;
    const NamedTile named[] = {
        {0, P, 0, 980, "bg9bg0.png", "", 0, 0, -1, S},
        {21, P, 2463, 420, "bg9cabin3.png", "", 0, 0, 9, B},
        {118, P, 27470, 1293, "bg9cabin.png", "", 0, 0, 9, M},
        {129, P, 18464, 703, "bg6fence.png", "", 0, 0, 8, M},
        {149, P, 6040, 525, "bg9filler0.png", "", 0, 0, 7, M},
        {163, P, 16833, -519, "bg9filler0.png", "", 0, 0, 7, M},
        {391, C, 15300, 472, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {392, C, 15580, 1000, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {431, P, 17284, 903, "bg9sign.png", "", 0, 0, 9, M},
        {432, P, 14247, 1234, "bg9altar.png", "", 0, 0, 9, M},
        {433, BA, 5661, 380, "bg3fire0.png", "bg3fire", 5, 3, -1, M},
        {434, BA, 7640, 360, "bg3fire0.png", "bg3fire", 5, 3, -1, M},
        {435, BA, 10520, 420, "bg3fire0.png", "bg3fire", 5, 3, -1, M},
        {436, BA, 10560, 1340, "bg3fire0.png", "bg3fire", 5, 3, -1, M},
        {437, BA, 12580, 1080, "bg1barrel.png", "", 0, 3, 9, M},
        {438, BA, 15920, 600, "bg1barrel.png", "", 0, 3, 9, M},
        {441, BR, 25121, 669, "bg3bridgefloor.png", "", 0, 3, -1, M},
        {451, BR, 24420, 652, "bg3bridgefloor.png", "", 0, 3, -1, M},
        {452, P, -1, 250, "bg9floor0.png", "", 0, 0, -1, M},
        {678, BR, 23539, 671, "bg3bridgefloor.png", "", 0, 3, -1, M},
        {688, BR, 22839, 654, "bg3bridgefloor.png", "", 0, 3, -1, M},
        {759, P, 18882, 672, "bg9picnic.png", "", 0, 0, 11, M},
        {760, P, 18488, 1194, "bg6flags.png", "", 0, 0, -1, M},
        {761, C, 22516, 680, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {762, TILEKIND_SIGN, 18900, 960, "arrow.png", "", 0, 3, -1, M},
        {763, TILEKIND_ANIMATED, 26745, 1044, "princess4_0.png", "princess4_", 2, 90, -1, M},
        {764, C, 19300, 860, "checkpoint0.png", "checkpoint", 0, 3, -1, M},
        {765, P, 721, 342, "bg9fog0.png", "", 0, 0, 100, M},
        {778, P, 15205, 1256, "bg9fog0.png", "", 0, 0, 100, M},
    };
    expectNamedTiles(named);
    // Layers: the backdrops, the middle ground, and everything else in the play layer.
    for (int i = 0; i < 779; ++i) {
        eng::Node* want = i < 3 ? layerSky : i < 30 ? layerBG : i < 86 ? layerFront : layerMain;
        EXPECT_EQ(tile[i].sprite->getParent(), want) << i;
    }
    // Only the veil's fourteen fog sprites are see-through; the middle ground's four are not.
    for (int i = 765; i < 779; ++i) EXPECT_EQ(tile[i].sprite->getOpacity(), 127) << i;
    for (int i : {72, 77, 81, 85}) {
        EXPECT_EQ(tile[i].sprite->getTextureName(), "bg9fog0.png") << i;
        EXPECT_EQ(tile[i].sprite->getOpacity(), 255) << i;
    }
    // Twenty-two bridge planks, and both bridges the same one moved.
    int planks = 0;
    for (const StageTile& t : tile) planks += t.kind == TILEKIND_BRIDGE;
    EXPECT_EQ(planks, 22);
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(tile[678 + i].posX - tile[441 + i].posX, -1581.65f, 1.0f) << i;
        EXPECT_EQ(tile[678 + i].sprite->getRotation(), tile[441 + i].sprite->getRotation()) << i;
    }
    // The planks hang from their listed points until the hero comes within 300 of one.
    for (int i : {441, 446, 451, 678, 683, 688}) {
        EXPECT_EQ(tile[i].sprite->getAnchorPoint().x, 0) << i;
        EXPECT_EQ(tile[i].sprite->getAnchorPoint().y, 0.5f) << i;
    }
    EXPECT_EQ(tile[762].sprite->getRotation(), 90);
    // Seven ropes in front of the trees, each over its soft-floor column.
    for (int i = 752; i <= 758; ++i) {
        EXPECT_EQ(tile[i].sprite->getTextureName(), "bg9rope.png") << i;
        EXPECT_EQ(tile[i].sprite->getZOrder(), 11) << i;
    }
}

TEST_F(ForestBuild, EverySpawner) {
    // The spawners given in full.
    enum { NONE, MINI, BOSS };
    struct Row { int slot, kind, x, y, offset, count; float scale; int role; };
    const Row rows[] = {
        {3, BANSHEE, 11507, 975, 0, 1, 2, NONE},
        // Moved out of the right wall onto its arena's floor.
        {4, ENVOY, 27344, 607, 0, 1, 2, BOSS},
        {5, WEREBEAR, 18840, 620, 0, 1, 2.5f, MINI},
        {6, BLOODCAGE, 8400, 179, 0, 1, 2, NONE},
        {15, ZAMBARBONE, 5409, 751, 0, 1, 2.8533325f, NONE},
        {20, ZAMBARBONE, 11893, 1302, 0, 1, 2.5466614f, NONE},
        {21, ZAMBARBONE, 23485, 651, 0, 1, 2.6498718f, NONE},
        {78, DINDINS, 2088, 549, 310, 2, 2, NONE},   {79, DINDINS, 1460, 360, 310, 2, 2, NONE},
        {80, DINDINS, 4311, 632, 310, 2, 2, NONE},   {81, DINDINS, 5777, 388, 310, 2, 2, NONE},
        {82, DINDINS, 6340, 549, 310, 2, 2, NONE},   {83, DINDINS, 5540, 360, 310, 2, 2, NONE},
        {84, DINDINS, 8857, 292, 310, 2, 2, NONE},   {85, DINDINS, 8780, 732, 310, 2, 2, NONE},
        {86, DINDINS, 9180, 743, 310, 2, 2, NONE},   {87, DINDINS, 9137, 303, 310, 2, 2, NONE},
        {88, DINDINS, 9488, 423, 310, 1, 2, NONE},   {89, DINDINS, 10308, 400, 310, 2, 2, NONE},
        {90, DINDINS, 4772, 488, 310, 1, 2, NONE},   {91, DINDINS, 13208, 1092, 310, 2, 2, NONE},
        {92, DINDINS, 13433, 1078, 310, 2, 2, NONE}, {93, DINDINS, 12440, 696, 310, 2, 2, NONE},
        {94, DINDINS, 12020, 636, 310, 1, 2, NONE},  {95, DINDINS, 12280, 700, 310, 2, 2, NONE},
        {96, DINDINS, 18517, 620, 310, 1, 2, NONE},  {97, DINDINS, 19400, 512, 310, 1, 2, NONE},
        {98, DINDINS, 20955, 734, 310, 2, 2, NONE},  {99, BANSHEE, 20580, 420, 0, 1, 2, NONE},
        {100, BVULCRUX, 24879, 649, 0, 1, 2, MINI},  {101, DINDINS, 21256, 720, 310, 2, 2, NONE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slot);
        const Spawner& sp = spawner[r.slot];
        expectSpawnerPlace(sp, {r.kind, r.x, r.y, r.offset, r.count, 0, r.scale});
        EXPECT_EQ(bool(sp.isMiniboss), r.role == MINI);
        EXPECT_EQ(bool(sp.isBoss), r.role == BOSS);
    }
    EXPECT_EQ(spawner[1].kind, POLIANA);
    EXPECT_EQ(spawner[1].x, 4002);
    // The roster: each kind in its slots, within its ranges, with its values; every
    // spawner at angle 0 and the defaults of its record.
    struct Kind { int kind; int spawners, objects, x0, x1, y0, y1; float scale; const char* image; };
    const Kind kinds[] = {
        {DINDINS, 65, 82, 1460, 21256, 150, 1364, 2, "enemydindinswalk0.png"},
        {SPIKES, 16, 16, 7320, 25120, 204, 1380, 1, "enemyspikes0.png"},
        {POLIANA, 6, 6, 4002, 20040, 124, 1061, 2.5f, "enemypolianawalk0.png"},
        {BEEDUL, 5, 5, 6627, 23956, 766, 1204, 2, "enemybeedulwalk0.png"},
        {ZAMBARBONE, 3, 3, 5409, 23485, 651, 1302, 0, "enemyzambarbonewalk0.png"},
        {BANSHEE, 2, 2, 11507, 20580, 420, 975, 2, "enemybanshee0.png"},
        {BLOODCAGE, 1, 1, 8400, 8400, 179, 179, 2, "enemybloodcagewalk0.png"},
        {WEREBEAR, 1, 1, 18840, 18840, 620, 620, 2.5f, "bossbearwolfwalk0.png"},
        {BVULCRUX, 1, 1, 24879, 24879, 649, 649, 2, "bossbvulcruxwalk0.png"},
        {ENVOY, 1, 1, 27344, 27344, 607, 607, 2, "bossenvoywalk0.png"},
    };
    std::map<int, std::vector<int>> slotsOf;
    std::map<int, int> objects;
    std::map<int, int> dindinsOffsets;
    for (int s = 1; s <= 101; ++s) {
        const Spawner& sp = spawner[s];
        slotsOf[sp.kind].push_back(s);
        objects[sp.kind] += sp.initialCount;
        if (sp.kind == DINDINS) dindinsOffsets[sp.cameraOffsetX]++;
        SCOPED_TRACE(s);
        EXPECT_EQ(sp.angle, 0);
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.cooldown, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_EQ(sp.entryState, 0);
        EXPECT_FALSE(sp.fixedPosition);
        EXPECT_EQ(sp.wave, 0);
        EXPECT_EQ(sp.count, sp.initialCount);
        if (sp.kind != DINDINS) { EXPECT_EQ(sp.cameraOffsetX, 0); }
    }
    int total = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(int(slotsOf[k.kind].size()), k.spawners);
        EXPECT_EQ(objects[k.kind], k.objects);
        total += objects[k.kind];
        for (int s : slotsOf[k.kind]) {
            const Spawner& sp = spawner[s];
            EXPECT_GE(sp.x, k.x0) << s;
            EXPECT_LE(sp.x, k.x1) << s;
            EXPECT_GE(sp.y, k.y0) << s;
            EXPECT_LE(sp.y, k.y1) << s;
            if (k.scale > 0) { EXPECT_EQ(sp.scale, k.scale) << s; }
            EXPECT_EQ(sp.image, k.image) << s;
        }
    }
    EXPECT_EQ(total, 118);
    EXPECT_EQ(slotsOf[POLIANA], (std::vector<int>{1, 16, 17, 18, 19, 22}));
    EXPECT_EQ(slotsOf[BEEDUL], (std::vector<int>{57, 58, 59, 60, 61}));
    EXPECT_EQ(slotsOf[SPIKES].front(), 62);
    EXPECT_EQ(slotsOf[SPIKES].back(), 77);
    EXPECT_EQ(dindinsOffsets, (std::map<int, int>{{0, 22}, {310, 22}, {1000, 4}, {1200, 17}}));
    // The stretches along the stage, spawners and objects in each.
    struct Stretch { int x0, x1, spawners, objects; };
    const Stretch stretches[] = {{0, 3840, 8, 10},       {3840, 7500, 16, 20},   {7500, 12500, 28, 35},
                                 {12500, 17504, 26, 28}, {17504, 18934, 2, 2},   {18934, 22000, 14, 16},
                                 {22000, 24068, 4, 4},   {24068, 25498, 2, 2},   {25498, 25975, 0, 0},
                                 {25975, 27405, 1, 1}};
    for (const Stretch& st : stretches) {
        SCOPED_TRACE(st.x0);
        int n = 0, objs = 0;
        for (int s = 1; s <= 101; ++s)
            if (spawner[s].x >= st.x0 && spawner[s].x < st.x1) ++n, objs += spawner[s].initialCount;
        EXPECT_EQ(n, st.spawners);
        EXPECT_EQ(objs, st.objects);
    }
}

TEST_F(ForestBuild, TerrainCells) {
    const TerrainCell cells[] = {
        {"the first strip under the spawn point", 100, 210, CELL_SOLID},
        {"nothing under the first strip", 100, 170, CELL_EMPTY},
        {"above the start", 65, 230, CELL_EMPTY},
        {"the first hill", 3000, 630, CELL_SOLID},
        {"the platform strip painted first", 10700, 990, CELL_PLATFORM},
        {"the lowest valley", 14200, 90, CELL_SOLID},
        {"arena 0's plateau", 18000, 590, CELL_SOLID},
        {"above arena 0's plateau", 18000, 610, CELL_EMPTY},
        {"the platform right of arena 0", 19300, 830, CELL_PLATFORM},
        {"ground under bridge A", 23000, 630, CELL_SOLID},
        {"ground under bridge B", 24600, 630, CELL_SOLID},
        {"arena 2's floor block", 26500, 400, CELL_SOLID},
        {"above arena 2's floor", 26500, 590, CELL_EMPTY},
        {"the right wall", 27300, 1000, CELL_SOLID},
        {"the right wall up at the top border", 27450, 1650, CELL_SOLID},
        {"a soft-floor column's lower row of the strip above", 5110, 750, CELL_SOFTFLOOR},
        {"that strip's upper row", 5110, 770, CELL_PLATFORM},
        {"the column over both rows of the strip by the fourth rope", 9025, 670, CELL_SOFTFLOOR},
        {"", 9025, 690, CELL_SOFTFLOOR},
        {"the column under the third rope", 10830, 1100, CELL_SOFTFLOOR},
    };
    expectCells(cells);
    // Every cell of the grid is solid, platform, soft floor or empty; nothing else is painted
    // but the breakables' cells, each carrying its tile's slot.
    int soft = 0;
    for (int x = 0; x < 27460; x += CELL_SIZE)
        for (int y = 0; y < 1660; y += CELL_SIZE) {
            const MapCell& m = cellAt(x, y);
            soft += m.kind == CELL_SOFTFLOOR;
            if (m.kind == CELL_BREAKABLE) {
                EXPECT_GE(m.value, 433) << x << "," << y;
                EXPECT_LE(m.value, 438) << x << "," << y;
            } else {
                EXPECT_TRUE(m.kind == CELL_EMPTY || m.kind == CELL_SOLID || m.kind == CELL_PLATFORM || m.kind == CELL_SOFTFLOOR)
                    << x << "," << y << " " << m.kind;
            }
        }
    EXPECT_GT(soft, 0);
    for (int slot = 433; slot <= 438; ++slot) {
        const MapCell& m = cellAt(tile[slot].x + 10, tile[slot].y + 10);
        EXPECT_EQ(m.kind, CELL_BREAKABLE) << slot;
        EXPECT_EQ(m.value, slot);
    }
}

TEST_F(ForestBuild, TheHeroStandsOnTheFirstStrip) {
    ASSERT_EQ(player->x, 65);
    steps(40);
    EXPECT_EQ(player->y, 220);
    EXPECT_EQ(player->state, OBJSTATE_STAND);
}

// The ground line runs unbroken from the start to the right wall; the hero's way is
// barred only by the campfires on it, which break.
TEST_F(ForestBuild, TheGroundLeadsFromTheStartToTheEnvoy) {
    for (int slot : {433, 434, 435}) breakProp(slot);
    int y = 220;
    std::string why;
    ASSERT_TRUE(walkProbe(65, y, 27200, why)) << why;
    EXPECT_EQ(y, 580) << "on arena 2's floor";
    // And back, as a hero sent back to a checkpoint walks.
    ASSERT_TRUE(walkProbe(27200, y, 15300, why)) << why;
    EXPECT_EQ(y, 440);
}

TEST_F(ForestBuild, TheCampfiresOnTheGroundBarTheWayUntilBroken) {
    for (int slot : {433, 434, 435}) {
        SCOPED_TRACE(slot);
        int x = tile[slot].x - 60, y = getGroundHeight(float(x), float(tile[slot].y + 40));
        std::string why;
        EXPECT_FALSE(walkProbe(x, y, tile[slot].x + tile[slot].width + 40, why));
    }
}

// Each rope's soft-floor column starts within a jump above the floor under it and
// reaches into the lower row of a platform strip whose upper row the hero stands on.
TEST_F(ForestBuild, EveryRopeLeadsFromAFloorUpToAPlatform) {
    struct Column { int x, y, w, h; };
    const Column columns[] = {{10820, 1080, 120, 240}, {5100, 440, 120, 320}, {7340, 400, 120, 200},
                              {9020, 400, 120, 300},   {13840, 440, 80, 300}, {19480, 540, 80, 280},
                              {20380, 880, 80, 220}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.x);
        int mid = c.x + c.w / 2;
        EXPECT_EQ(cellAt(mid, c.y + 10).kind, CELL_SOFTFLOOR);
        EXPECT_EQ(cellAt(mid, c.y + c.h - 10).kind, CELL_SOFTFLOOR);
        EXPECT_NE(cellAt(mid, c.y - 10).kind, CELL_SOFTFLOOR);
        int floor = getGroundHeight(float(mid), float(c.y - 10));
        EXPECT_GE(c.y - floor, 80);
        EXPECT_LE(c.y - floor, 180);
        EXPECT_TRUE(standsAt(mid, c.y + c.h + 20)) << "a platform's upper row over the column";
        // The column lies within the x span of a rope tile.
        bool rope = false;
        for (int i = 752; i <= 758; ++i) {
            float a = tile[i].posX, b = a + tile[i].sprite->getContentSize().width * tile[i].sprite->getScaleX();
            rope = rope || (std::min(a, b) <= c.x && std::max(a, b) >= c.x + c.w);
        }
        EXPECT_TRUE(rope);
    }
}

// From the ground onto the middle route, along it and up to the upper middle route's
// checkpoint; from the werebear's plateau up the steps to the checkpoint past it; and the
// first raised route from the staircase to the first rope.
TEST_F(ForestBuild, TheRaisedRoutesAndTheirCheckpoints) {
    struct Leg { bool jump; int x1, top; };
    struct Route { const char* what; int x, y; std::vector<Leg> legs; };
    const Route routes[] = {
        {"the middle route to the checkpoint at 15580", 12860, 440,
         {{true, 12900, 580}, {false, 16000, 0}, {true, 16010, 780}, {false, 15580, 0}}},
        {"the plateau to the checkpoint at 19300", 18700, 600,
         {{true, 18740, 780}, {false, 19300, 0}}},
        {"the first raised route", 4720, 480, {{true, 4740, 640}, {false, 5600, 0}}},
    };
    breakProp(438); // the barrel on the middle route
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        int x = r.x, y = r.y;
        ASSERT_EQ(getGroundHeight(float(x), float(y + 5)), y);
        for (const Leg& leg : r.legs) {
            std::string why;
            if (leg.jump) {
                ASSERT_TRUE(jumpProbe(x, y, leg.x1, leg.top, why)) << why;
                y = leg.top;
            } else {
                ASSERT_TRUE(walkProbe(x, y, leg.x1, why)) << why;
            }
            x = leg.x1;
        }
        EXPECT_TRUE(standsAt(x, y));
    }
    EXPECT_EQ(getGroundHeight(15580, 1005), 1000) << "the checkpoint stands on the route";
    EXPECT_EQ(getGroundHeight(19300, 865), 840);
}

// The two minibosses' spawners stand in open air over their arenas' floors; the envoy's,
// given inside the right wall, is taken in onto its arena's floor as the arena shuts.
TEST_F(ForestBuild, EveryFightStartsOverItsArenaFloor) {
    for (const Fight& f : fights) {
        SCOPED_TRACE(f.slot);
        const Spawner& sp = spawner[f.slot];
        const BossArena& a = bossBorder[f.arena];
        EXPECT_TRUE(sp.isBoss || sp.isMiniboss);
        EXPECT_GE(sp.x, a.x);
        EXPECT_LT(sp.x, a.x + a.width);
        EXPECT_GT(sp.y, a.y);
        if (f.slot == 4) continue;
        EXPECT_FALSE(getWall(sp.x, sp.y));
        EXPECT_FALSE(getWallChar(sp.x, sp.y));
        int floor = solidTopUnder(sp.x, sp.y);
        EXPECT_GT(floor, a.y);
        EXPECT_LE(sp.y - floor, 30);
    }
    EXPECT_TRUE(getWallChar(27344, 607)) << "the envoy's given point is inside the wall";
    // The hero walks into the envoy's arena: the envoy comes out, the arena shuts, and
    // the envoy stands on its floor where the hero can reach it.
    const BossArena& a = bossBorder[2];
    player->x = player->prevX = float(a.x + 600);
    player->y = player->prevY = float(solidTopUnder(a.x + 600, a.y + 400));
    // The view comes along, or its edge would hold the hero back where the view is.
    cameraX = targetCameraX = player->x - cameraWidth * 0.5f;
    Obj* envoy = nullptr;
    for (int i = 0; i < 600 && !(envoy && currentBossBorder == 2); ++i) {
        steps(1);
        envoy = getObj("a4_1");
    }
    ASSERT_TRUE(envoy) << "the envoy came out";
    ASSERT_EQ(currentBossBorder, 2) << "its arena holds the view";
    steps(120);
    EXPECT_FALSE(getWallChar(int(envoy->x), int(envoy->y))) << envoy->x << "," << envoy->y;
    EXPECT_FALSE(isOutsideArena(int(envoy->x)));
    EXPECT_NEAR(envoy->y, float(solidTopUnder(int(envoy->x), int(envoy->y) + 30)), 30);
}

// One spawner of each kind, released as the stage loop releases it, puts its enemy on
// the floor the spawner stands over; the pack's second wave is named for slot and wave.
TEST_F(ForestBuild, EachKindReleasedFromItsSpawner) {
    struct Release { int slot, kind; };
    const Release releases[] = {{2, DINDINS},  {1, POLIANA},    {15, ZAMBARBONE}, {6, BLOODCAGE}, {62, SPIKES},
                                {57, BEEDUL},  {3, BANSHEE},    {5, WEREBEAR},    {100, BVULCRUX}, {4, ENVOY}};
    for (const Release& r : releases) {
        Obj* o = triggerSpawner(r.slot, 1, spawner[r.slot].x, spawner[r.slot].y);
        ASSERT_TRUE(o) << r.slot;
        EXPECT_EQ(o->id, formatText("a%d_1", r.slot));
        EXPECT_EQ(o->kind, r.kind);
        EXPECT_EQ(o->scale, spawner[r.slot].scale);
    }
    EXPECT_TRUE(getObj("a4_1")->isBoss);
    EXPECT_TRUE(getObj("a5_1")->isMiniboss);
    EXPECT_TRUE(getObj("a100_1")->isMiniboss);
    Obj* second = triggerSpawner(78, 2, int(cameraX) + 310, spawner[78].y);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, "a78_2");
    steps(60);
    // Nobody is inside rock or has fallen out of the world; the three fights stand on
    // their arenas' floors.
    for (const Release& r : releases) {
        SCOPED_TRACE(r.slot);
        Obj* o = getObj(formatText("a%d_1", r.slot));
        if (!o) continue; // went its way off the view and gave its count back
        EXPECT_FALSE(getWallChar(int(o->x), int(o->y))) << o->x << "," << o->y;
        EXPECT_GT(o->y, 0);
    }
    for (const Fight& f : fights) {
        SCOPED_TRACE(f.slot);
        Obj* o = getObj(formatText("a%d_1", f.slot));
        ASSERT_TRUE(o);
        const BossArena& a = bossBorder[f.arena];
        EXPECT_GE(o->x, a.x);
        EXPECT_LT(o->x, a.x + a.width);
        EXPECT_NEAR(o->y, float(solidTopUnder(spawner[f.slot].x, spawner[f.slot].y)), 30);
    }
}

// The two minibosses end only their own fights; the envoy's fall clears the stage.
TEST_F(ForestBuild, OnlyTheEnvoysFallClearsTheStage) {
    for (int slot : {5, 100}) {
        SCOPED_TRACE(slot);
        Obj* o = triggerSpawner(slot, 1, spawner[slot].x, spawner[slot].y);
        ASSERT_TRUE(o);
        steps(5);
        o->hp = 0;
        steps(30);
        EXPECT_EQ(stageClearFrame, 0);
    }
    Obj* envoy = triggerSpawner(4, 1, spawner[4].x, spawner[4].y);
    ASSERT_TRUE(envoy);
    steps(5);
    EXPECT_EQ(stageClearFrame, 0);
    envoy->hp = 0;
    steps(5);
    EXPECT_GT(stageClearFrame, 0);
}
