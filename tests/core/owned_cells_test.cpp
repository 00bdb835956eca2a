// Cells an object paints while it lives: only empty cells become its own, and its
// removal erases those and nothing of the stage's terrain under or beside it.
#include "world_fixture.h"
#include "core/owned_cells.h"
#include <vector>

class OwnedCells : public World {
protected:
    void SetUp() override {
        World::SetUp();
        grid.assign(colMap, colMap + MAP_COLS * MAP_ROWS);
        eraseMap(0, 0, MAP_WIDTH, MAP_HEIGHT);
    }
    void TearDown() override {
        World::TearDown();
        std::copy(grid.begin(), grid.end(), colMap);
    }
    Obj* block(int x, int y) { return spawnObj("fxblock.png", x, y, KIND_FALLINGBLOCK, 0, "block"); }
    std::vector<MapCell> grid;
};

TEST_F(OwnedCells, RemovingABlockLeavesTheTerrainUnderIt) {
    paintMap(400, 0, 1000, 220, CELL_SOLID); // ground whose top row the block overlaps
    paintMap(460, 220, 20, 20, CELL_BREAKABLE, 3);
    Obj* b = block(500, 200);
    paintOwnCells(b, 440, 200, 120, 80, CELL_SOLID);
    EXPECT_TRUE(getWall(450, 250));
    EXPECT_TRUE(getWall(550, 270));
    removeObj(b);
    EXPECT_FALSE(getWall(450, 250)) << "its own cells go";
    EXPECT_FALSE(getWall(550, 270));
    EXPECT_TRUE(getWall(450, 210)) << "the ground's top row under it stays";
    EXPECT_TRUE(getWall(540, 205));
    EXPECT_EQ(getMap(465, 225), CELL_BREAKABLE) << "a tile of the stage inside its rectangle stays";
    EXPECT_EQ(getMapTile(465, 225), 3);
}

TEST_F(OwnedCells, ACellTheStageChangedMeanwhileIsNotErased) {
    Obj* b = block(500, 200);
    paintOwnCells(b, 440, 200, 120, 80, CELL_SOLID);
    paintMap(440, 200, 20, 20, CELL_PLATFORM);
    eraseOwnCells(b);
    EXPECT_TRUE(getPlatform(445, 205));
    EXPECT_FALSE(getWall(545, 205));
    EXPECT_FALSE(ownsCells(b));
}

TEST_F(OwnedCells, ABlockThatPaintedWithoutTheRecordStillClearsItsRectangle) {
    Obj* b = block(500, 200);
    paintMap(440, 200, 120, 80, CELL_SOLID);
    removeObj(b);
    EXPECT_FALSE(getWall(450, 250));
}

TEST_F(OwnedCells, EraseAndRepaintForAFallingBlock) {
    paintMap(400, 0, 1000, 200, CELL_SOLID);
    Obj* b = block(500, 200);
    paintOwnCells(b, 440, 200, 120, 80, CELL_SOLID);
    eraseOwnCells(b); // it falls again
    EXPECT_FALSE(getWall(450, 250));
    paintOwnCells(b, 440, 100, 120, 80, CELL_SOLID); // rests lower, inside the ground
    removeObj(b);
    EXPECT_TRUE(getWall(450, 150)) << "it painted nothing there of its own";
    EXPECT_FALSE(getWall(450, 250));
}
