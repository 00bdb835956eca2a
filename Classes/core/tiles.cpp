/*
 * Manages the table of stage tiles from creation to removal. The addTile forms claim the lowest
 * free slot and create the sprite; addAITile then gives the tile its behaviour kind and either
 * paints grid cells that lead back to the slot or turns the tile into an object. The kind field
 * alone marks a slot as taken, and removeTile clears it. Since slots are handed out in call order,
 * peers must add and remove tiles in the same order to agree on the numbers.
 */
#include "core/tiles.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include <cmath>

StageTile tile[MAX_TILES];

bool isNPCTileKind(int kind) {
    static const int npcKinds[] = {1551, 1566, 1682, 1683, 1684, 1910, 1911, 2070, 2071, 2072, 2073};
    for (int k : npcKinds)
        if (k == kind) return true;
    return false;
}

bool isTileSlot(int slot) { return slot >= 0 && slot < MAX_TILES; }

int findFreeTileSlot() {
    for (int i = 0; i < MAX_TILES; i++)
        if (tile[i].kind == TILEKIND_FREE) return i;
    return -1;
}

int addTile(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor, float rotation,
            float scaleX, float scaleY) {
    int slot = findFreeTileSlot();
    if (slot < 0) {
        eng::log("reach max tiles");
        // Slot 0 is also a real tile, so the result alone can't tell a full table from success;
        // the two wrappers below test for a free slot beforehand.
        return 0;
    }
    StageTile& t = tile[slot];
    t.kind = TILEKIND_PLAIN;
    t.param = 0;
    // loadImg flips y (740 - y); truncating 740 - y first moves y to the whole unit nearer 740.
    t.sprite = loadImg(layer, image, float(int(x)), float(int(740.0f - y)), anchor);
    t.x = int(x);
    t.y = int(y);
    t.posX = float(t.x);
    t.posY = float(t.y);
    // A missing picture still takes its slot, so every peer numbers the tiles alike.
    t.width = 0;
    t.height = 0;
    if (t.sprite) {
        t.width = int(t.sprite->getContentSize().width * scaleX);
        t.height = int(t.sprite->getContentSize().height * scaleY);
        t.sprite->setRotation(rotation);
        t.sprite->setScaleX(scaleX);
        t.sprite->setScaleY(scaleY);
    }
    return slot;
}

int addTile(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor, float rotation,
            float scaleX, float scaleY, int z) {
    // Tested before adding, because a full table returns 0 and the sprite of the tile in slot 0
    // would be reordered instead.
    bool full = findFreeTileSlot() < 0;
    int slot = addTile(layer, image, x, y, anchor, rotation, scaleX, scaleY);
    if (!full && tile[slot].sprite && tile[slot].sprite->getParent())
        tile[slot].sprite->getParent()->reorderChild(tile[slot].sprite, z);
    return slot;
}

int addAITile(eng::Node* layer, const std::string& image, const std::string& aiName, float x, float y,
              eng::Vec2 anchor, float rotation, float scaleX, float scaleY, int kind) {
    // With a full table this only logs and returns 0; going on would overwrite the kind and name
    // of the tile in slot 0.
    if (findFreeTileSlot() < 0) return addTile(layer, image, x, y, anchor, rotation, scaleX, scaleY);
    int slot = addTile(layer, image, x, y, anchor, rotation, scaleX, scaleY);
    StageTile& t = tile[slot];
    t.aiName = aiName;
    t.kind = kind;
    t.delay = 3;
    float w = t.sprite ? t.sprite->getContentSize().width * scaleX : 0;
    int h = t.sprite ? int(t.sprite->getContentSize().height * scaleY) : 0;
    switch (kind) {
    // The floor's cells span 80 units centred on x, so x = 400 covers 360 to 440, and they carry
    // no slot, unlike the breakable tiles below.
    case TILEKIND_COLLAPSE_ARMED: paintMap(int(x - 40), int(y), 80, h, CELL_BREAKABLE); break;
    case TILEKIND_BREAKABLE:
    // The slot is stored in the painted cells so that a hit on a cell can find its tile.
    case TILEKIND_BREAKABLE_ANIM: paintMap(int(x), int(y), int(w), h, CELL_BREAKABLE, slot); break;
    case TILEKIND_BREAKABLE_LIGHT:
    case TILEKIND_BREAKABLE_LIGHT_STATIC: paintMap(int(x), int(y), int(w), h, CELL_BREAKABLE_LIGHT, slot); break;
    default:
        // The figure lives on as an object; its slot is free for the next tile.
        if (isNPCTileKind(kind)) spawnObjFromTile(slot, image);
        break;
    }
    return slot;
}

void removeTile(int slot) {
    if (!isTileSlot(slot) || tile[slot].kind == TILEKIND_FREE) return;
    StageTile& t = tile[slot];
    if (t.sprite) t.sprite->removeFromParent();
    t.sprite = nullptr;
    // The other fields keep their old values; addTile rewrites position, size, param and sprite,
    // but not aiName, delay, toughness or triggerFrame.
    t.kind = TILEKIND_FREE;
}

bool isBreakableTileKind(int kind) {
    return kind == TILEKIND_BREAKABLE || kind == TILEKIND_BREAKABLE_LIGHT || kind == TILEKIND_BREAKABLE_ANIM ||
           kind == TILEKIND_BREAKABLE_LIGHT_STATIC;
}

Obj* spawnObjFromTile(int slot, const std::string& image) {
    if (!isTileSlot(slot) || tile[slot].kind == TILEKIND_FREE) return nullptr;
    const StageTile& t = tile[slot];
    const eng::Sprite* look = t.sprite; // null when the picture was missing
    float degrees = look ? look->getRotation() : 0;
    float scaleX = look ? look->getScaleX() : 1;
    int x = int(t.posX), y = int(t.posY);
    // The id comes from the truncated position, so peers that build the same tile name the object
    // alike: a tile at (320, 96) gives "ai320_96".
    Obj* o = spawnObj(image, x, y, t.kind, degrees * float(M_PI) / 180, formatText("ai%d_%d", x, y));
    if (look) {
        o->sprite->setAnchorPoint(look->getAnchorPoint());
        o->sprite->setScaleX(scaleX);
        o->sprite->setScaleY(look->getScaleY());
    }
    o->prefix = t.aiName;
    o->side = true;
    o->facing = scaleX >= 1 ? 1.0f : -1.0f;
    o->deathState = 1006;
    o->despawnMargin = 9999;
    // Comes last because t and look still point at the tile and its sprite, which this call clears
    // and detaches.
    removeTile(slot);
    return o;
}

void collapseTilesArmedBy(int kind) {
    for (StageTile& t : tile)
        if (t.kind == TILEKIND_COLLAPSE_ARMED && t.param == kind) {
            t.kind = TILEKIND_COLLAPSE;
            t.triggerFrame = frameCount;
        }
}
