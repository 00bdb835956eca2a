// Tile hits: attack boxes with tile damage against breakable props, the hurtTile
// receiver, and tiles that become objects.
#include "combat_world.h"
#include "core/tiles.h"
#include "engine/audio.h"
#include <cmath>

namespace {
// With this anchor a tile's position is its lower left corner: a barrel at (400, 200) covers x 400
// to 440 and y 200 to 248.
const eng::Vec2 bottomLeft(0, 0);

// bg1barrel.png is 40 x 48: from (x, 200) it paints two columns and two rows of cells.
int barrel(float x, int kind = TILEKIND_BREAKABLE) {
    // Returns the slot taken. Cells are 20 units wide and high, so the barrel's 48 units of height
    // fill two rows, 200 to 239, and the last 8 units get no cell.
    return addAITile(layerMain, "bg1barrel.png", "", x, 200, bottomLeft, 0, 1, 1, kind);
}

// Tests set the attacker's y to 210 themselves, since the barrels' cells start at y 200.
class TileHits : public CombatWorld {
protected:
    // A players'-side box of 40 x 40 over (x, 210) that damages tiles.
    Obj* breaker(int x, float tileDamage = 1) {
        Obj* a = swinger("p1", x, 10);
        a->tileDamage = tileDamage;
        return a;
    }
    // The collision pass of one step, without the combo check that would reset the count.
    void pass() {
        // The clock moves before the collision pass, so two calls of pass() never share a frame
        // number.
        step();
        doAllCol();
    }
};
} // namespace

// Slot 0 is the delicate one, as a cell's slot number of 0 is also what an empty cell holds. Only
// the cell kind tells the two apart.
TEST_F(TileHits, ABreakableInSlotZeroBreaksOnceUnderAWideBox) {
    isSoundOn = true;
    ASSERT_EQ(barrel(400), 0);
    ASSERT_EQ(getMap(405, 205), CELL_BREAKABLE);
    Obj* a = breaker(420);
    a->y = 210;
    // 7 x 0.2 is 1.4, so a freeze rounded up would end at frameCount + 2 and fail the check below.
    a->hitFreeze = 7;

    pass();
    EXPECT_EQ(tile[0].kind, TILEKIND_FREE);
    EXPECT_EQ(getMap(405, 205), CELL_EMPTY);
    EXPECT_EQ(getMap(425, 225), CELL_EMPTY);
    EXPECT_EQ(comboCountAll[0], 1) << "nine cells under the box, one hit: the first breaks it";
    EXPECT_EQ(a->freezeUntil, frameCount + 1) << "7 x 0.2 truncated";
    EXPECT_EQ(countKind(1114), 9);
    // Zero or one is accepted here, while the kind above must appear exactly nine times.
    EXPECT_LE(countKind(1186), 1);
    EXPECT_EQ(eng::AudioEngine::getInstance()->count("playEffect", "barrel.mp3"), 1u);

    // The attacker still stands in the same place, so an unchanged count shows that the cells went
    // together with the tile.
    pass();
    EXPECT_EQ(comboCountAll[0], 1) << "nothing left to hit";
}

TEST_F(TileHits, CellsThatNameNoTileLeaveSlotZeroAlone) {
    struct Case { int slot0Kind; const char* why; };
    const Case cases[] = {
        {TILEKIND_PLAIN, "a plain tile in slot 0"},
        {TILEKIND_BREAKABLE, "a breakable far from the collapsing floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Slot 0 lies at x 2000, far from the box at 440. It could be hit only by taking the 0 in
        // the floor's cells for a slot number.
        if (c.slot0Kind == TILEKIND_PLAIN) addTile(layerMain, "bg1barrel.png", 2000, 200, bottomLeft, 0, 1, 1);
        else barrel(2000);
        // An armed collapsing floor paints breakable cells holding 0.
        addAITile(layerMain, "bg1barrel.png", "", 440, 200, bottomLeft, 0, 1, 1, TILEKIND_COLLAPSE_ARMED);
        ASSERT_EQ(getMap(425, 205), CELL_BREAKABLE);
        breaker(440)->y = 210;
        pass();
        EXPECT_EQ(tile[0].kind, c.slot0Kind);
        EXPECT_EQ(tile[1].kind, TILEKIND_COLLAPSE_ARMED);
        EXPECT_EQ(comboCountAll[0], 0);
        // The next case expects slots 0 and 1 to be free and the grid to be blank, so objects,
        // tiles and cells all go.
        for (const std::string& id : objectMap.allKeys()) removeObj(objectMap.objectForKey(id));
        for (int s = 0; s < MAX_TILES; s++) removeTile(s);
        eraseMap(0, 0, 4000, 1000);
    }
}

TEST_F(TileHits, ABoxWithoutTileDamageBreaksNothing) {
    barrel(400);
    // The position is the one that breaks the barrel in the first test. A tile damage of 0 has to
    // be what spares it.
    breaker(420, 0)->y = 210;
    pass();
    EXPECT_EQ(tile[0].kind, TILEKIND_BREAKABLE);
}

TEST_F(TileHits, HitsOfTheCriticalStrikeAndTheBurstingBreaker) {
    // Scaled by 2 and 1, the 40 x 48 picture covers 80 x 48, so its centre is (1000 + 40, 300 +
    // 24) = (1040, 324).
    int slot = addTile(layerMain, "bg1barrel.png", 1000, 300, bottomLeft, 0, 2, 1);
    Obj* crit = breaker(100);
    crit->state = 1620;
    crit->level = 14;
    crit->baseDamage = 30;
    onHurtTile(slot, crit);
    Obj* blast = findKind(1644);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->x, 1040) << "the centre of an 80 x 48 tile";
    EXPECT_EQ(blast->y, 324);
    EXPECT_EQ(blast->level, 14);
    EXPECT_FLOAT_EQ(blast->damage, 3);
    EXPECT_EQ(tile[slot].kind, TILEKIND_PLAIN) << "a plain tile stays";

    // The second hit goes to the same plain tile, which survived the first. The attacker loses its
    // sprite, and the combo count covers both hits.
    Obj* bursting = spawnObj("fxcharge1.png", 500, 500, 1022, 0, "b");
    onHurtTile(slot, bursting);
    EXPECT_FALSE(bursting->sprite);
    EXPECT_TRUE(findKind(1108));
    EXPECT_EQ(comboCountAll[0], 2);
}

TEST_F(TileHits, HurtTileFromPeersIsChecked) {
    barrel(400);
    barrel(600);
    // The helper makes enemy-side objects, so the side is switched to let this one stand for a
    // peer's player.
    enemy("peer2", 100)->side = false;
    struct Case { const char* sender; int slot; bool taken; bool logged; };
    // Order matters: slot 1 is taken once, and the same message then finds it free. Slots -1 and
    // 800 are out of range and logged; slot 7 is in range but free, so it is refused silently, as
    // is an unknown sender.
    const Case cases[] = {
        {"nobody", 0, false, false}, {"peer2", -1, false, true}, {"peer2", 800, false, true},
        {"peer2", 7, false, false},  {"peer2", 1, true, false},  {"peer2", 1, false, false},
    };
    for (const Case& c : cases) {
        eng::clearLog();
        EXPECT_EQ(hurtTile(c.sender, c.slot), c.taken) << c.sender << " " << c.slot;
        EXPECT_EQ(eng::logContains("hurtTile dropped"), c.logged) << c.slot;
    }
    EXPECT_EQ(tile[0].kind, TILEKIND_BREAKABLE);
    EXPECT_EQ(tile[1].kind, TILEKIND_FREE);
}

TEST_F(TileHits, AFigureTileBecomesAnEnemySideObject) {
    struct Case { float scaleX; float facing; };
    // Facing does not follow the sign of the scale alone: 0.8 is positive and still gives -1. The
    // sprite keeps the scale exactly as given.
    const Case cases[] = {{0.8f, -1}, {1.33f, 1}, {-1.33f, -1}};
    float x = 100;
    for (const Case& c : cases) {
        int slot = addTile(layerMain, "bg6frank0.png", x, 217.9f, eng::Vec2(0.5f, 0), 90, c.scaleX, 1.2f);
        tile[slot].kind = 1682;
        tile[slot].aiName = "bg6frank";
        Obj* o = spawnObjFromTile(slot, "bg6frank0.png");
        ASSERT_TRUE(o);
        // The id is built from truncated coordinates, so y 217.9 gives "ai100_217" in the first
        // round.
        EXPECT_EQ(o->id, "ai" + std::to_string(int(x)) + "_217");
        EXPECT_EQ(o->kind, 1682);
        EXPECT_EQ(o->facing, c.facing) << c.scaleX;
        EXPECT_EQ(o->sprite->getScaleX(), c.scaleX);
        EXPECT_EQ(o->sprite->getScaleY(), 1.2f);
        EXPECT_EQ(o->sprite->getAnchorPoint(), eng::Vec2(0.5f, 0));
        // Tiles hold their rotation in degrees and objects in radians: 90 becomes pi / 2.
        EXPECT_NEAR(o->angle, M_PI / 2, 1e-6);
        EXPECT_EQ(o->prefix, "bg6frank");
        EXPECT_TRUE(o->side);
        EXPECT_EQ(o->deathState, 1006);
        EXPECT_EQ(o->despawnMargin, 9999);
        EXPECT_EQ(tile[slot].kind, TILEKIND_FREE);
        // A new x gives each object its own id; a repeated id would replace the earlier object.
        x += 300;
    }
    EXPECT_FALSE(spawnObjFromTile(0, "bg6frank0.png")) << "a free slot";
    EXPECT_FALSE(spawnObjFromTile(MAX_TILES, "bg6frank0.png"));
}
