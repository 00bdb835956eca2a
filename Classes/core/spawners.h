// Enemy spawners: slots 1..199 filled lowest-free by the stage build; slot 0 is never
// used. A spawner's enemies are named "a%d_%d" from its slot and wave.
#pragma once
#include <string>

class Obj;

struct Spawner {
    int x, y;
    float scale;
    int kind;
    int cameraOffsetX;  // 0: release at x; else at cameraX + this
    int count;          // waves left; 0: free slot
    int initialCount;
    int interval;
    int nextWaveFrame;
    int cooldown;
    int angle;          // whole degrees
    short wave;         // last wave released
    short mount;
    short entryState;
    unsigned char isBoss, isMiniboss, stayActive, fixedPosition;
    short pathSteps[20];
    std::string image, aiName;
};

// A spawner releases at its own x unless it follows the view with several waves.
inline bool releasesAtOwnX(const Spawner& s) { return s.fixedPosition || s.initialCount < 2 || s.cameraOffsetX == 0; }

enum { MAX_SPAWNERS = 200 };
extern Spawner spawner[MAX_SPAWNERS];

// True for 1..199; slots from co-op messages are checked with it.
bool isSpawnerSlot(int slot);
// The lowest free slot from 1, or 0 when the table is full.
int findFreeSpawnerSlot();

// Registers a spawner; its slot, or 0 (and "reached max spawner") when full.
int addSpawner(const std::string& image, const std::string& aiName, int x, int y, int kind, int cameraOffsetX,
               int count, float angle, float scale);

// Releases one wave: its enemy "a%d_%d" of (slot, wave), the object that already has
// that id, or null (wave already out, spawner used up, that enemy died, bad slot).
// Moves nextWaveFrame on every call with a valid slot.
Obj* triggerSpawner(int slot, int wave, int x, int y);
