// What the stage step calls of subsystems whose headers do not exist yet: the stage
// tables and their builders, the stage build and the other stage sections; with the
// combat and creation headers it needs. Stand-ins live in play/play_standins.cpp; each goes when its owner lands.
#pragma once
#include "core/collision.h"
#include "core/combat.h"
#include "core/combat_needs.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include <string>

class Obj;
namespace eng { class Node; class Sprite; }

// ---- stage tiles and spawners ----
enum {
    TILEKIND_PLAIN = 1,
    TILEKIND_ANIMATED = 4,
    TILEKIND_BREAKABLE = 1182,
    TILEKIND_BREAKABLE_LIGHT = 1183,
    TILEKIND_BREAKABLE2 = 1184,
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
    TILEKIND_COLLAPSING = 1688,
    TILEKIND_CHECKPOINT = 1796,
    TILEKIND_LIFTFRONT = 2060,
    TILEKIND_LIFTBACK = 2061,
    TILEKIND_CART = 2125,
    TILEKIND_LAVA = 2163,
    TILEKIND_LAVABALL = 2164,
    TILEKIND_LAVAFALL = 2165,
};

struct StageTile {
    float posX, posY;
    float toughness;
    int x, y;
    int width, height;
    int kind;
    int triggerFrame;
    int param;
    int delay;
    std::string aiName;
    eng::Sprite* sprite;
};
enum { MAX_TILES = 800 };
extern StageTile tile[MAX_TILES];

struct Spawner {
    int x, y;
    float scale;
    int kind;
    int cameraOffsetX;
    int count, initialCount;
    int interval;
    int nextWaveFrame;
    int cooldown;
    int angle;
    short wave, mount, entryState;
    unsigned char isBoss, isMiniboss, stayActive, fixedPosition;
    short pathSteps[20];
    std::string image, aiName;
};
enum { MAX_SPAWNERS = 200 };
extern Spawner spawner[MAX_SPAWNERS];

int addTile(eng::Node* layer, const std::string& image, float x, float y, float anchorX, float anchorY,
            float rotation, float scaleX, float scaleY);
int addAITile(eng::Node* layer, const std::string& image, const std::string& aiName, float x, float y,
              float anchorX, float anchorY, float rotation, float scaleX, float scaleY, int kind);
void removeTile(int slot);
int addSpawner(const std::string& image, const std::string& aiName, int x, int y, int kind, int cameraOffsetX,
               int count, float angle, float scale);
Obj* triggerSpawner(int slot, int wave, int x, int y);

struct ZoomRegion {
    int x, y, width, height;
    float zoom;
};
enum { MAX_ZOOM_REGIONS = 20 };
extern ZoomRegion zoom[MAX_ZOOM_REGIONS];

// ---- the stage build (currentStageID, spawnPlayerX/Y: core/combat_needs.h) ----
// Builds the stage of currentStageID.
void initStage();
// A stage id as the catalogue numbers them.
bool isStageID(int id);

// ---- the other stage sections: message box and pause, betting, banner, boss bar ----
// Returns true while an open message box holds the rest of the step.
bool doStageMsgBox();
void doPauseButton();
void doBetting();
void doRunningMsg();
void doContinueScreen();
float getBossHP(bool side);
extern bool isContinue;
extern int stopBetFrame;

