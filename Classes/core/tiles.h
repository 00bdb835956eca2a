// Stage tiles: 800 slots filled lowest-free by the stage build, so a slot names the
// same tile on every peer.
#pragma once
#include "engine/types.h"
#include <string>

class Obj;
namespace eng { class Node; class Sprite; }

enum {
    TILEKIND_FREE = 0,
    TILEKIND_PLAIN = 1,
    TILEKIND_ANIMATED = 4,
    TILEKIND_BREAKABLE = 1182,
    TILEKIND_BREAKABLE_LIGHT = 1183,
    TILEKIND_BREAKABLE_ANIM = 1184,
    TILEKIND_BREAKABLE_LIGHT_STATIC = 1185,
    TILEKIND_TINT = 1404,
    TILEKIND_WEAPONPICKUP = 1454,
    TILEKIND_RAIN = 1505,
    TILEKIND_BRIDGE = 1541,
    TILEKIND_FOG = 1549,
    TILEKIND_FOGSCROLLER = 1550,
    TILEKIND_EXIT = 1552,
    TILEKIND_SIGN = 1554,
    TILEKIND_SHIP = 1561,
    TILEKIND_WATER = 1562,
    TILEKIND_LOCKEDPIER = 1563,
    TILEKIND_RAFT = 1594,
    TILEKIND_COLLAPSE_ARMED = 1687,
    TILEKIND_COLLAPSE = 1688,
    TILEKIND_CHECKPOINT = 1796,
    TILEKIND_LIFTFRONT = 2060,
    TILEKIND_LIFTBACK = 2061,
    TILEKIND_CART = 2125,
    TILEKIND_LAVA = 2163,
    TILEKIND_LAVABALL = 2164,
    TILEKIND_LAVAFALL = 2165,
};

// The kinds that turn into an object the moment they are added (`TILEKIND_NPC`).
bool isNPCTileKind(int kind);

struct StageTile {
    float posX, posY;   // float copies of x, y; the tile behaviours move them
    float toughness;
    int x, y;           // position truncated to whole units
    int width, height;  // content size x scale, truncated
    int kind;           // 0: free slot
    int triggerFrame;
    int param;          // animation frame count; for 1687 the kind whose death arms it
    int delay;          // steps per animation frame
    std::string aiName;
    eng::Sprite* sprite;
};

enum { MAX_TILES = 800 };
extern StageTile tile[MAX_TILES];

// True for 0..799; slots from co-op messages are checked with it.
bool isTileSlot(int slot);
// The lowest free slot, or -1 when the table is full.
int findFreeTileSlot();

// A plain tile; its slot, or 0 (and "reach max tiles") when the table is full.
int addTile(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor, float rotation,
            float scaleX, float scaleY);
// The same, then the sprite takes draw order z within its own layer.
int addTile(eng::Node* layer, const std::string& image, float x, float y, eng::Vec2 anchor, float rotation,
            float scaleX, float scaleY, int z);
// A tile with a behaviour kind; breakables paint their cells, NPC kinds become objects.
int addAITile(eng::Node* layer, const std::string& image, const std::string& aiName, float x, float y,
              eng::Vec2 anchor, float rotation, float scaleX, float scaleY, int kind);
// Frees a slot; nothing for a free or out-of-range slot.
void removeTile(int slot);

// 1182..1185: the tiles that paint cells holding their slot and break at a hit.
bool isBreakableTileKind(int kind);
// Turns a tile into an enemy-side object "ai%d_%d" of its position and frees the slot;
// null for a free or out-of-range slot.
Obj* spawnObjFromTile(int slot, const std::string& image);
// Armed collapsing floors waiting for this kind to die start to fall.
void collapseTilesArmedBy(int kind);

// ---- tile hits (tile_hits.cpp) ----
// A hit on a tile by an attacker whose attack box covers one of its cells.
void onHurtTile(int slot, Obj* attacker);
// Receiver of "hurtTile": false when dropped (no such player, slot out of range or free).
bool hurtTile(const std::string& sender, int slot);
