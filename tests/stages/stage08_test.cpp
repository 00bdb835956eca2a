// Stage 8, the sea, as its build leaves it: slots, the named tiles, every spawner with its
// path program, the arena and zoom, the layer order, the starting camera, the cells of its
// rock and thorn beds and their totals.
#include "../play/stage_fixture.h"
#include "behaviours/behaviours.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "sea_programs.h"
#include "stage_expect.h"
#include <algorithm>

using namespace sea;

// Builds stage 8 afresh for each test and compares the global state the build leaves behind with
// literal tables, then runs the game a little to see that this state behaves. The fixture shares
// the global spawner array with the rest of the program, so it saves the path programs, blanks
// them, builds, and puts them back at the end. Most tests only read tiles, spawners, arenas, zoom
// regions and the collision grid. The last two move things: one lets the hero settle under the
// normal frame loop, the other releases single enemies and steps them by hand.
class SeaBuild : public StageTest {
protected:
    // Path programs outlive a stage; the build starts from a game in which none was written.
    void SetUp() override {
        StageTest::SetUp();
        // The copy has to be taken before the next line blanks the arrays. It covers every
        // spawner, including those this stage does not use, with 20 entries each, the same length
        // used by the fill and by the restore.
        for (int i = 0; i < MAX_SPAWNERS; ++i) std::copy(spawner[i].pathSteps, spawner[i].pathSteps + 20, saved[i]);
        // A spawner that the build gives no program then reads as zeros. Without this, steps left
        // by an earlier stage could show up in the comparison of all 20 entries and make the
        // result depend on test order.
        for (Spawner& sp : spawner) std::fill(sp.pathSteps, sp.pathSteps + 20, 0);
        buildStage(game, 8);
    }
    void TearDown() override {
        StageTest::TearDown();
        // Restoring comes after the base teardown, so the saved programs are the last thing
        // written and the next test in the same process finds the array as it was.
        for (int i = 0; i < MAX_SPAWNERS; ++i) std::copy(saved[i], saved[i] + 20, spawner[i].pathSteps);
    }
    short saved[MAX_SPAWNERS][20] = {};
};

TEST_F(SeaBuild, SlotsArenaZoomAndLayers) {
    // Tiles are numbered from 0 and spawners from 1, so the tables below run over tile slots 0 to
    // 769 and spawner slots 1 to 78.
    expectSlotsHeld(770, 78);
    // Place first, then size: the arena spans x 9460 to 11110 and y 52 to 1162. Zoom regions are
    // given in the same order, with their factor last.
    expectArena(bossBorder[0], 9460, 52, 1650, 1110);
    EXPECT_EQ(bossBorder[0].margin, 200);
    // A width of 0 marks an arena entry as unused, so a second arena added to this stage would
    // fail here. The zoom regions from 2 on are held to the same rule.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(bossBorder[i].width, 0) << i;
    expectZoom(zoom[0], 1060, -20, 16745, 9217, 0.8f);
    expectZoom(zoom[1], 7030, 0, 10257, 3715, 0.66f);
    for (int i = 2; i < 20; ++i) EXPECT_EQ(zoom[i].width, 0) << i;
    // The three numbers matter relative to each other: background 4, front 5, play layer 6.
    // Despite its name the front layer lies behind the play layer.
    EXPECT_EQ(layerFront->getZOrder(), 5);
    EXPECT_EQ(layerBG->getZOrder(), 4);
    EXPECT_EQ(layerMain->getZOrder(), 6);
    EXPECT_EQ(borderLeft, 0);
    EXPECT_EQ(borderRight, 17203);
    EXPECT_EQ(borderBottom, 0);
    EXPECT_EQ(borderTop, 9199);
    EXPECT_EQ(speedRatioSky, 0.0f);
    // Compared exactly, so the literals need their f suffix: 0.02 as a double differs from the
    // float nearest to it, and the check would fail on a correct value.
    EXPECT_EQ(speedRatioBG, 0.02f);
    EXPECT_EQ(speedRatioFront, 0.04f);
    EXPECT_TRUE(isWaterStage);
}

TEST_F(SeaBuild, NamedTiles) {
    // Some values in a row mean "not compared": a y of 0, as in slots 423 and 426, a frame count
    // of 0, which also skips the delay, and a z of -1. An x of 0 is compared like any other.
    struct Named { int slot, kind, x, y; const char* aiName; int frames, delay, z; eng::Node* layer; const char* image; };
    // Taken inside the test, after SetUp has built the stage, so these point at the layers of this
    // build.
    eng::Node *M = layerMain, *B = layerBG, *F = layerFront, *S = layerSky;
    const Named named[] = {
        {0, TILEKIND_PLAIN, 4, 1140, "", 0, 0, -1, S, "bg8bg.png"},
        {1, TILEKIND_PLAIN, -18, 677, "", 0, 0, -1, S, "bg8ruins.png"},
        {3, TILEKIND_PLAIN, 2580, 1140, "", 0, 0, -1, S, "bg8bg.png"},
        {4, TILEKIND_PLAIN, 222, 911, "", 0, 0, -1, B, "bg8bgplant1.png"},
        {13, TILEKIND_PLAIN, 1049, 564, "", 0, 0, -1, B, "bg8ship0.png"},
        {23, TILEKIND_PLAIN, 940, 333, "", 0, 0, -1, B, "bg8ghost.png"},
        {24, TILEKIND_PLAIN, 0, 282, "", 0, 0, -1, F, "bg8bgdune0.png"},
        {32, TILEKIND_PLAIN, 409, 1528, "", 0, 0, -1, F, "bg8bgplant3.png"},
        {33, TILEKIND_PLAIN, 14931, 2674, "", 0, 0, 6, M, "bg8wall.png"},
        {74, TILEKIND_PLAIN, 10437, 210, "", 0, 0, 8, M, "bg8spikes0.png"},
        {124, TILEKIND_PLAIN, 9971, 6226, "", 0, 0, 8, M, "bg8spikes0.png"},
        {129, TILEKIND_ANIMATED, 365, 7452, "bg8plant1anim", 3, 3, 7, M, "bg8plant1anim0.png"},
        {142, TILEKIND_ANIMATED, 2293, 6859, "bg8plant1anim", 3, 3, 7, M, "bg8plant1anim0.png"},
        {143, TILEKIND_ANIMATED, 3481, 7541, "bg8plant1anim", 3, 3, 7, M, "bg8plant1anim0.png"},
        {147, TILEKIND_PLAIN, 0, 7140, "", 0, 0, 9, M, "bg8filler1.png"},
        {175, TILEKIND_PLAIN, 5035, 7520, "", 0, 0, -1, M, "bg8filler2.png"},
        {264, TILEKIND_PLAIN, 8516, 8186, "", 0, 0, 8, M, "bg8spikes0.png"},
        {267, TILEKIND_PLAIN, 9982, 8145, "", 0, 0, -1, M, "bg8floor2.png"},
        {271, TILEKIND_ANIMATED, 5113, 7551, "bg8plant1anim", 3, 3, 7, M, "bg8plant1anim0.png"},
        {272, TILEKIND_ANIMATED, 7297, 6452, "bg8plant1anim", 3, 3, 7, M, "bg8plant1anim0.png"},
        {276, TILEKIND_PLAIN, 15930, 3177, "", 0, 0, -1, M, "bg8floor4.png"},
        {423, TILEKIND_PLAIN, -20, 0, "", 0, 0, -1, M, nullptr},
        {426, TILEKIND_PLAIN, -20, 0, "", 0, 0, -1, M, nullptr},
        {760, TILEKIND_PLAIN, 15625, 5590, "", 0, 0, 8, M, "bg8spikes0.png"},
        {766, TILEKIND_CHECKPOINT, 8030, 347, "checkpoint", 0, 0, -1, M, "checkpoint0.png"},
        {767, TILEKIND_BREAKABLE, 2500, 7400, "", 0, 0, 9, M, "bg1barrel.png"},
        {768, TILEKIND_ANIMATED, 10492, 976, "princess2_", 2, 90, -1, M, "princess2_0.png"},
        {769, TILEKIND_CHECKPOINT, 15175, 7610, "checkpoint", 0, 0, -1, M, "checkpoint0.png"},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.slot);
        const StageTile& t = tile[n.slot];
        EXPECT_EQ(t.kind, n.kind);
        EXPECT_EQ(t.x, n.x);
        if (n.y) { EXPECT_EQ(t.y, n.y); }
        EXPECT_EQ(t.aiName, n.aiName);
        if (n.frames) {
            // An animated tile keeps its number of frames in param. Slot 129 has 3 frames with a
            // delay of 3, slot 768 has 2 with a delay of 90.
            EXPECT_EQ(t.param, n.frames);
            EXPECT_EQ(t.delay, n.delay);
        }
        if (n.z >= 0) { EXPECT_EQ(t.sprite->getZOrder(), n.z); }
        EXPECT_EQ(t.sprite->getOpacity(), 255);
        EXPECT_EQ(t.sprite->getParent(), n.layer);
    }
    // The prince is tilted and mirrored; the plant of slot 142 hangs upside down.
    EXPECT_FLOAT_EQ(tile[768].sprite->getRotation(), -10.3f);
    // The minus sign is the mirroring; the size is 2.2975. Dropping the sign would turn the figure
    // to face the other way at the same size.
    EXPECT_FLOAT_EQ(tile[768].sprite->getScaleX(), -2.2975f);
    EXPECT_FLOAT_EQ(tile[142].sprite->getRotation(), 180);
    EXPECT_FLOAT_EQ(tile[142].sprite->getScaleX(), -2);
    EXPECT_FLOAT_EQ(tile[74].sprite->getRotation(), -173.82f);
    // An anchor may lie outside 0 to 1, as this one does, so code that places tiles must not clamp
    // it.
    EXPECT_FLOAT_EQ(tile[276].sprite->getAnchorPoint().y, 1.0704546f);
    EXPECT_FLOAT_EQ(tile[766].sprite->getAnchorPoint().y, 0.047687862f);
    // Slots 243 to 245 and 150, 151 lie at negative places, as listed.
    EXPECT_EQ(tile[243].y, -65);
    EXPECT_EQ(tile[244].y, -152);
    EXPECT_EQ(tile[245].y, -6);
    EXPECT_EQ(tile[150].x, -11);
    EXPECT_EQ(tile[151].x, -11);
    // Every tile of the play layer but the AI tiles and the three kinds of re-ordered
    // backdrop sits in layerMain from slot 33 on.
    for (int i = 33; i < 770; ++i) EXPECT_EQ(tile[i].sprite->getParent(), (eng::Node*)layerMain) << i;
}

TEST_F(SeaBuild, EverySpawner) {
    enum { ML = 1745, AB = 1785, VV = 1735, SP = 1740, WL = 1750, SK = 1780, CR = 1755 };
    // One row for each spawner in slot order, starting with slot 1. Inserting or removing a row
    // shifts every later one onto the wrong slot.
    struct Row { int kind, x, y, offset, angle; float scale; int cooldown; const short* path; };
    const Row rows[78] = {
        {ML, 11085, 3563, 0, 159, 1.4648103f, 0, NONE}, {ML, 12227, 3490, 0, -153, 1.3702998f, 0, NONE},
        {ML, 12985, 3365, 0, -153, 1.6656059f, 0, NONE}, {ML, 11041, 1833, 0, 21, 1.4004052f, 0, NONE},
        {ML, 12506, 1921, 0, -24, 1.502616f, 0, NONE}, {ML, 13377, 2119, 0, -41, 1.5035396f, 0, NONE},
        {ML, 7498, 2529, 0, 105, 1.5612254f, 0, NONE}, {ML, 11866, 3533, 0, 159, 1.4562519f, 0, NONE},
        {ML, 11579, 1908, 0, 21, 1.2640736f, 0, NONE}, {ML, 10100, 3404, 0, 159, 1.4648103f, 0, NONE},
        {ML, 9855, 2082, 0, 21, 1.2640736f, 0, NONE}, {ML, 10635, 2016, 0, -24, 1.502616f, 0, NONE},
        {ML, 9450, 3330, 0, 133, 1.26406f, 0, NONE}, {ML, 10467, 3376, 0, 133, 1.26406f, 0, NONE},
        // moved out of the right rock onto the arena floor (given at 10695, 640)
        {AB, 10695, 640, 0, 0, 2.4999847f, 0, NONE},
        {VV, 5587, 7620, 0, 90, 1.5f, 0, LOOP}, {VV, 5567, 6615, 0, -90, 1.5f, 0, LOOP},
        {VV, 8242, 6597, 700, 0, 1.5f, 0, WEAVE}, {VV, 9260, 7860, 600, 180, 1.5f, 0, WEAVE},
        {VV, 10260, 6600, 700, 0, 1.5f, 0, WEAVE}, {VV, 15742, 5440, 0, 90, 1.5f, 0, NONE},
        {VV, 15755, 3880, 0, 90, 1.5f, 0, NONE}, {VV, 17132, 4680, 0, -90, 1.5f, 60, NONE},
        {VV, 11497, 8097, 0, 180, 1.5f, 60, WEAVE}, {VV, 12302, 7727, 100, 90, 1.5f, 60, JOG},
        {VV, 7030, 7210, -100, 90, 1.5f, 60, WEAVE}, {VV, 3263, 6765, 1200, -90, 1.5f, 0, WEAVE},
        {VV, 11935, 7147, 0, -90, 1.5f, 0, WEAVE}, {VV, 4150, 7565, 0, -90, 1.5f, 0, WEAVE},
        {VV, 13325, 3047, -50, 90, 1.5f, 0, WEAVE}, {VV, 13325, 2372, -50, 90, 1.5f, 0, RWEAVE},
        {VV, 3980, 7920, 800, 180, 1.5f, 60, CORNER},
        {SP, 1520, 7860, 0, 0, 1, 0, NONE}, {SP, 1760, 7480, 0, 0, 1, 0, NONE}, {SP, 1720, 8460, 0, 0, 1, 0, NONE},
        {SP, 1500, 7140, 0, 0, 1, 0, NONE}, {SP, 1800, 6940, 0, 0, 1, 0, NONE}, {SP, 2940, 7480, 0, 0, 1, 0, NONE},
        {SP, 6300, 6780, 0, 0, 1, 0, NONE}, {SP, 6605, 7652, 0, 0, 1, 0, NONE}, {SP, 7060, 7500, 0, 0, 1, 0, NONE},
        {SP, 7500, 7000, 0, 0, 1, 0, NONE}, {SP, 15915, 7287, 0, 0, 1, 0, NONE}, {SP, 16460, 6455, 0, 0, 1, 0, NONE},
        {SP, 16432, 4745, 0, 0, 1, 0, NONE}, {SP, 16625, 3155, 0, 0, 1, 0, NONE}, {SP, 16340, 2880, 0, 0, 1, 0, NONE},
        {WL, 12930, 2170, 0, 0, 1.417633f, 0, NONE}, {SK, 13465, 3122, 0, -147, 1.8391368f, 0, NONE},
        {CR, 15890, 2580, 0, 0, 2, 0, NONE}, {CR, 9160, 2565, 0, 0, 2, 0, NONE},
        {WL, 5067, 6507, 0, 0, 1.6351318f, 0, NONE}, {WL, 14361, 2386, 0, 0, 2.0932007f, 0, NONE},
        {SK, 7833, 2813, 0, 118, 1.9616199f, 0, NONE}, {SK, 8627, 3063, 0, -164, 1.999899f, 0, NONE},
        {SK, 7690, 620, 0, 54, 1.643269f, 0, NONE}, {WL, 9262, 346, 0, 0, 1.517395f, 0, NONE},
        {SP, 6160, 7500, 0, 0, 1, 0, NONE}, {SP, 11800, 7865, 0, 0, 1, 0, NONE},
        {WL, 2530, 6557, 0, 0, 1.5712738f, 0, NONE}, {SP, 580, 8740, 580, 0, 1, 0, NONE},
        {CR, 15585, 2760, 0, 0, 2, 0, NONE}, {SK, 8150, 1985, 0, -135, 1.6729338f, 0, NONE},
        {SK, 7577, 1245, 0, 109, 1.8270671f, 0, NONE},
        {SP, 7920, 1007, 0, 0, 1, 0, NONE}, {SP, 11620, 2080, 0, 0, 1, 0, NONE}, {SP, 10760, 2120, 0, 0, 1, 0, NONE},
        {SP, 14117, 2400, 0, 0, 1, 0, NONE}, {SP, 13785, 2440, 0, 0, 1, 0, NONE}, {SP, 11160, 2020, 0, 0, 1, 0, NONE},
        {SP, 12340, 2160, 0, 0, 1, 0, NONE}, {SP, 11980, 2080, 0, 0, 1, 0, NONE}, {SP, 10400, 2180, 0, 0, 1, 0, NONE},
        {SP, 7900, 2100, 0, 0, 1, 0, NONE}, {SK, 8529, 652, 0, 154, 1.5601821f, 0, NONE},
        {SP, 11825, 2760, 0, 0, 1, 0, NONE}, {SP, 10645, 2760, 0, 0, 1, 0, NONE}, {SP, 1360, 8960, 0, 0, 1, 0, NONE},
    };
    for (int s = 1; s <= 78; ++s) {
        SCOPED_TRACE(s);
        // Slots start at 1 and rows at 0: slot 15, the boss, is rows[14], and slot 78 is rows[77].
        const Row& r = rows[s - 1];
        const Spawner& sp = spawner[s];
        EXPECT_EQ(sp.kind, r.kind);
        EXPECT_EQ(sp.x, r.x);
        EXPECT_EQ(sp.y, r.y);
        EXPECT_EQ(sp.cameraOffsetX, r.offset);
        EXPECT_EQ(sp.initialCount, 1);
        EXPECT_EQ(sp.angle, r.angle);
        // Exact float equality, which is why the table spells scales out to seven or eight digits;
        // a rounded 1.46 for 1.4648103 would fail.
        EXPECT_EQ(sp.scale, r.scale);
        EXPECT_EQ(sp.interval, 15);
        EXPECT_EQ(sp.entryState, 0);
        EXPECT_EQ(sp.mount, 0);
        EXPECT_FALSE(sp.isMiniboss);
        EXPECT_FALSE(sp.fixedPosition);
        EXPECT_EQ(bool(sp.isBoss), s == 15);
        // A spawner that has woken has spent its cooldown; the others keep it.
        if (sp.count == sp.initialCount) { EXPECT_EQ(sp.cooldown, r.cooldown); }
        // Reads 20 entries from whichever program the row names, so every program array must be at
        // least that long.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(sp.pathSteps[i], r.path[i]) << "entry " << i;
        const char* images[] = {"enemymelvarwalk0.png", "bossabraxuss0.png", "enemyvivisect0.png"};
        if (r.kind == ML) { EXPECT_EQ(sp.image, images[0]); EXPECT_EQ(sp.aiName, "enemymelvar"); }
        if (r.kind == AB) { EXPECT_EQ(sp.image, images[1]); EXPECT_EQ(sp.aiName, "bossabraxuss"); }
        if (r.kind == VV) { EXPECT_EQ(sp.image, images[2]); EXPECT_EQ(sp.aiName, "enemyvivisect"); }
        if (r.kind == SP) { EXPECT_EQ(sp.image, "enemyspike0.png"); }
        if (r.kind == SK) { EXPECT_EQ(sp.image, "enemyskavenger0.png"); }
        if (r.kind == WL) { EXPECT_EQ(sp.image, "enemywallacewalk0.png"); }
        if (r.kind == CR) { EXPECT_EQ(sp.image, "enemysoftshellcrabwalk0.png"); }
    }
}

TEST_F(SeaBuild, CameraStartsOverTheSpawnPointOutsideBothZoomRegions) {
    expectCameraOver(139, 7346);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ZoomRegion& z = zoom[i];
        // Strict comparisons count a point on an edge as outside. Here x alone decides: 139 is
        // left of 1060 and of 7030, while the height 7346 does fall within region 0's span of -20
        // to 9197.
        EXPECT_FALSE(139 > z.x && 139 < z.x + z.width && 7346 > z.y && 7346 < z.y + z.height);
    }
    // The arena lies in region 1, which wins over region 0 there.
    EXPECT_GT(bossBorder[0].x, zoom[1].x);
    // In numbers, the arena's 9460 to 11110 lies within the region's 7030 to 17287, so the zoom
    // factor cannot change while crossing the arena from side to side.
    EXPECT_LT(bossBorder[0].x + bossBorder[0].width, zoom[1].x + zoom[1].width);
}

TEST_F(SeaBuild, TerrainCellsAndTotals) {
    // Many probes come in pairs on either side of an edge, so a shifted rock fails one of them:
    // 7320 is solid and 7350 empty around the top of the start ledge. The "taken back" rows depend
    // on paint order, since rock must be painted after the thorns it replaces.
    const TerrainCell cells[] = {
        {"start ledge under the spawn point", 140, 7320, CELL_SOLID},
        {"above the start ledge", 140, 7350, CELL_EMPTY},
        {"low ceiling at the left edge", 40, 7730, CELL_SOLID},
        {"wall right of the start", 380, 8500, CELL_SOLID},
        {"thorn bed of the start chamber's ceiling", 440, 9070, CELL_HAZARD},
        {"rock taken back from that bed", 1000, 9170, CELL_SOLID},
        {"first pillar of the start chamber", 1100, 8000, CELL_SOLID},
        {"thin floor of the pillar row", 9000, 6330, CELL_SOLID},
        {"thorns under that floor", 9000, 6270, CELL_HAZARD},
        {"thorns over that floor", 9000, 6370, CELL_HAZARD},
        {"thin roof of the pillar row", 9000, 8100, CELL_SOLID},
        {"thorns under that roof", 9000, 8050, CELL_HAZARD},
        {"checkpoint ledge of the upper right", 15175, 7570, CELL_SOLID},
        {"over that ledge", 15175, 7590, CELL_EMPTY},
        {"shaft", 16500, 5000, CELL_EMPTY},
        {"upper side tunnel's thorn strip", 15670, 5400, CELL_HAZARD},
        {"middle side tunnel's thorn strip", 15670, 4600, CELL_HAZARD},
        {"lower side tunnel's thorn strip", 15670, 3800, CELL_HAZARD},
        {"right wall of the middle tunnel", 17210, 2500, CELL_SOLID},
        {"left wall of the left passage", 7000, 2000, CELL_SOLID},
        {"rock over the arena entrance", 9000, 1500, CELL_SOLID},
        {"sea floor", 8000, 100, CELL_SOLID},
        {"floor of the passage into the arena", 7600, 250, CELL_SOLID},
        {"arena floor's thorns", 10000, 250, CELL_HAZARD},
        {"floor step taking back thorns", 9510, 230, CELL_SOLID},
        {"thorn column before the right rock", 10600, 600, CELL_HAZARD},
        {"right rock", 10700, 640, CELL_SOLID},
        {"arena ceiling", 10000, 1100, CELL_SOLID},
        {"arena, open water", 10000, 600, CELL_EMPTY},
        {"under the barrel, unpainted", 2990, 7690, CELL_EMPTY},
    };
    expectCells(cells);
    int solid = 0, hazard = 0;
    for (const MapCell& c : colMap) {
        solid += c.kind == CELL_SOLID;
        hazard += c.kind == CELL_HAZARD;
    }
    // The totals catch stray cells that no probe looks at, and the probes catch what totals miss,
    // such as a block moved without changing size. Rock painted over thorns raises the first
    // number and lowers the second.
    EXPECT_EQ(solid, 80560);
    EXPECT_EQ(hazard, 4515);
    // The barrel of slot 767 stands at 2500, 7400; adding 10 to both lands inside its first cell
    // instead of on its edge.
    EXPECT_EQ(cellAt(2510, 7410).kind, CELL_BREAKABLE);
    // Every melvar and the skavenger of slot 64 wait inside the rock.
    for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 64}) EXPECT_TRUE(getWall(spawner[s].x, spawner[s].y)) << s;
    // The boss is rooted in the arena's right rock: its face looks out of it.
    EXPECT_TRUE(getWall(spawner[15].x, spawner[15].y));
}

// Left alone, the hero sinks onto the start ledge and stays there unhurt: the start
// chamber's urchins circle out of reach and nothing but the ledge holds it.
TEST_F(SeaBuild, TheHeroRestsOnTheStartLedge) {
    ASSERT_TRUE(player);
    float hp = player->hp;
    game.frames(300);
    // Asked again because the hero may be gone after 300 frames, and the lines below dereference
    // the pointer.
    ASSERT_TRUE(player);
    // The spawn height is 7346, so a tolerance of 2 also proves that the hero sank; one that never
    // moved would be off by 6.
    EXPECT_NEAR(player->y, 7340, 2);
    EXPECT_NEAR(player->x, 139, 2);
    EXPECT_EQ(player->hp, hp);
    EXPECT_TRUE(isWaterStage);
}

// Slot 16's chain, released from the stage's own spawner, carries the loop and is back
// at its spawn point after one 400-step run; slot 21's swims straight on.
TEST_F(SeaBuild, ReleasedChainsRunTheirSpawnersPrograms) {
    struct Case { int slot; float x, y; };
    // With no program, slot 21 covers 12 units a step along x, and 400 steps make the 4800 added
    // here. The other two must end where they began.
    const Case cases[] = {{16, 5587, 7620}, {17, 5567, 6615}, {21, 15742 + 4800, 5440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Obj* o = triggerSpawner(c.slot, 1, spawner[c.slot].x, spawner[c.slot].y);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->id, "a" + std::to_string(c.slot) + "_1");
        // The object keeps its angle in radians and the spawner in degrees, so slot 17's -90 is
        // about -1.5708 on the object. The small tolerance absorbs the conversion's rounding.
        EXPECT_NEAR(o->angle * 180 / 3.14159265f, spawner[c.slot].angle, 1e-3);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(o->pathSteps[i], spawner[c.slot].pathSteps[i]) << i;
        for (int t = 0; t < 400; ++t) {
            // The object is stepped directly, outside the game's frame loop, so the frame counter
            // has to be advanced by hand or anything timed on it would stand still. The state is
            // read anew at each step because a step may change it.
            frameCount += 1;
            doObjState(o, o->state);
        }
        // One unit of slack allows for float rounding added up over 400 steps, yet is far less
        // than the 12 units of a single missed step.
        EXPECT_NEAR(o->x, c.x, 1);
        EXPECT_NEAR(o->y, c.y, 1);
    }
}
