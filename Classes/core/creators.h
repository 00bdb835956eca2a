// Creation of players, pets, mounts, after-images and straight-flying projectiles.
#pragma once
#include <string>

class Obj;

// Pets and mounts each take a range of kinds, base plus number. spawnPet refuses numbers above
// PET_COUNT, so a new pet needs that raised too.
enum {
    KIND_ITEM_PET = 101, // pets 1 to PET_COUNT are kinds 101 to 111
    PET_COUNT = 11,
    KIND_BULLET = 1005,
    KIND_MOUNT = 1130,   // + mount number
    KIND_FADE = 1451,
    KIND_CHAR4PET = 1671,
    OBJSTATE_STAND = 201,
    OBJSTATE_CROUCH = 202,
    OBJSTATE_REMOTEWALK = 401,
    OBJSTATE_RIDE = 1151, // 1150 + mount number
};

Obj* createPlayer(const std::string& id, const std::string& name, int charId, int skin, int petId,
                  const std::string& weaponKey);
Obj* spawnPet(Obj* owner, int petNo);
Obj* spawnMount(Obj* rider, int mountNo);
void spawnClone(Obj* obj);
Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed, bool enemySide, const std::string& id);
// Takes its id from getNextID.
Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed, bool enemySide);
// Fires for the enemy side.
Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed);
// Angles are in radians; step is the aim grid, arc the reach either side of baseAngle.
void doTurretAI(Obj* obj, float step, float turnRate, float arc);
void doTurretAI(Obj* obj);
