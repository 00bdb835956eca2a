// In-stage objects: the record, ids, state changes and the shared random table.
#pragma once
#include "engine/dictionary.h"
#include "engine/ref.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng { class Node; class Sprite; }
namespace Json { class Value; }

// Shared states of many kinds.
enum {
    OBJSTATE_HURT = 212,
    OBJSTATE_KNOCKDOWN = 213,
    OBJSTATE_REMOVE = 1006,
    OBJSTATE_DIE = 1116,
    OBJSTATE_CORPSE = 1123,
    OBJSTATE_GRABBED = 1432,
};

// Kinds this module treats specially.
enum {
    KIND_FALLINGBLOCK = 1532, // paints 120 x 80 solid cells at its feet while it lives
};

class Obj;
// Called when an object's side or ally flag changes (target_lists.cpp).
void targetFlagChanged(Obj* owner);

// A flag the target search indexes objects by: reads and writes as a bool, and tells
// the index when it changes, wherever the write happens.
class TargetFlag {
public:
    explicit TargetFlag(Obj* owner) : owner_(owner) {}
    TargetFlag(const TargetFlag&) = default;
    operator bool() const { return value_; }
    TargetFlag& operator=(bool v) {
        if (v != value_) {
            value_ = v;
            targetFlagChanged(owner_);
        }
        return *this;
    }
    TargetFlag& operator=(const TargetFlag& o) { return *this = o.value_; }

private:
    Obj* owner_;
    bool value_ = false;
};

// One live thing of a stage. Every field starts at zero unless spawnObj sets it.
// World coordinates have y upward; x, y is the feet point.
class Obj : public eng::Ref {
public:
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float destX = 0, destY = 0;
    float scale = 0;
    float facing = 0;
    float barHeight = 0;
    float prevX = 0, prevY = 0;
    // Owned by its layer; null marks a removed record.
    eng::Sprite* sprite = nullptr;
    eng::Sprite* hpBar = nullptr;
    eng::Sprite* hpBarFill = nullptr;
    eng::Node* label = nullptr;
    int spawnX = 0, spawnY = 0;
    float hp = 0, maxHp = 0; // hp >= 999999 is invulnerable
    float damage = 0;
    float baseDamage = 0;
    float tileDamage = 0;
    int flashUntil = 0;
    int skin = 0;
    int hitInvuln = 0;
    int height = 0;
    int xpValue = 0;
    int spawnerIndex = 0;
    int kind = 0;
    float walkSpeed = 0;
    float spin = 0;
    int level = 0;
    int attackStat = 0, defenseStat = 0, speedStat = 0, luckStat = 0;
    float critChance = 0;
    int mount = 0;
    bool sparkled = false;
    int sparkleUntil = 0;
    int element = 0;
    int weaponElement = 0;
    int despawnMargin = 0;
    int despawnMarginY = 0;
    int lastHurtFrame = 0;
    int hurtFrames = 0;
    float scaleStep = 0;
    int fadeStep = 0;
    int rndCursor = 0;
    int skullUntil = 0;
    bool silentDeath = false;
    bool isBullet = false;
    TargetFlag isAlly{this};
    bool ignoreWater = false;
    bool isMissile = false;
    int corpseState = 0;
    int attackState = 0;
    int blink = 0;
    int stationX = 0, stationY = 0;
    int knockbackYDealt = 0, knockbackXDealt = 0;
    float knockbackX = 0, knockbackY = 0;
    int proneIndex = 0;
    int cloneIndex = 0;
    float spriteAnchorX = 0, spriteAnchorY = 0;
    std::string prefix;
    std::string imageName;
    std::string displayName;
    std::string deathText;
    std::string id;
    std::string targetID;
    std::string grabberID;
    std::string controllerID; // empty: no controller
    std::string weaponKey;
    std::string lastAttackerID;
    eng::Sprite* weaponSprite = nullptr;
    eng::Sprite* weaponSprite2 = nullptr;
    Obj* linkedObj = nullptr; // removing that object removes this one too
    std::string hurtSound;
    std::map<std::string, float> partMap;
    std::string partID[8];
    int idleState = 0;
    int state = 0;
    int stateFrame = 0;
    int invulnUntil = 0;
    int aiTimer = 0;
    int deathState = 0, hurtState = 0, blockState = 0, knockdownState = 0;
    int blockChance = 0;
    int freezeUntil = 0;
    int hitFreeze = 0;
    int entryState = 0;
    int poiseDamage = 0;
    int poise = 0, maxPoise = 0;
    int specialState = 0;
    int aiParam1 = 0, aiParam2 = 0, aiParam3 = 0;
    int spawnFrame = 0;
    int aiStep = 0, aiStep2 = 0;
    int hurtCount = 0;
    int thinkInterval = 0;
    int pathSteps[20] = {};
    int grabImmuneUntil = 0;
    int nextActionFrame = 0;
    int coins = 0;
    float angle = 0;
    float heading = 0;
    float speed = 0;
    float baseAngle = 0;
    float lastDamage = 0;
    float knockbackTakenFactor = 0, knockbackDealtFactor = 0;
    int drawOffsetY = 0;
    int stunChance = 0;
    bool isBoss = false, isMiniboss = false;
    bool unblockable = false;
    bool resetPose = false;
    bool isPlayer = false;
    TargetFlag side{this}; // true: enemy side
    bool guarding = false;
    bool isRemote = false;
    bool replicated = false;
    bool deathDone = false;
    // The step from which it has lain on the world's bottom row with nothing under it; 0: not there.
    int bottomSince = 0;
    // Kept by the target index: the place in objectMap's walk order (0: not in it).
    uint64_t mapPlace = 0;
    int mapEntries = 0;
    bool inEnemyList = false, inAllyList = false;
    ~Obj() override;
};

// Every live object by id, in spawn order (the same on every peer).
extern eng::Dictionary<Obj> objectMap;
// Ids of dead spawner objects.
extern eng::Dictionary<eng::String> corpseMap;
extern int uniqueID;
// The local player's object, or null outside a stage.
extern Obj* player;
// The player's charge effect while the attack button is charged.
extern Obj* objCharge;

Obj* spawnObj(const std::string& image, int x, int y, int kind, float angle, const std::string& id);
std::string getNextID();
// Removes an object from the stage; its record stays readable (null sprite) until
// releaseRemovedObjs. Returns the object.
Obj* removeObj(Obj* obj);
// Frees the records removed so far; the stage build calls it once every object is gone.
void releaseRemovedObjs();
Obj* getObj(const std::string& id);

// State changes.
void switchObjState(Obj* obj, int state);
void setObjState(Obj* obj, int state);
void setObjStateSend(Obj* obj, int state);
void setObjStateOwnerSend(Obj* obj, int state);
void setObjStateOverwrite(Obj* obj, int state);
void setObjStateGrappleSend(Obj* grabber, int state);
// This peer drives the object: it is its controller, or it has none and is past its
// first 30 steps.
bool isObjController(const Obj* obj);
void onObjDie(Obj* obj);
// An object lost out of the world: dead for its tiles, its spawner and its wave, with no loot.
void onObjLost(Obj* obj);

// Random draws. rnd/rndf use the system generator (not shared between peers);
// rndObj/rndfObj read rndList through the object's cursor (shared).
extern float rndList[100];
void fillRndList();
int rnd(int x);
float rndf(float x);
int rndObj(Obj* obj, int x);
float rndfObj(Obj* obj, float x);

// Live objects for the desktop program's dump: id, kind, state, x, y, hp, facing.
Json::Value dumpObjects();
