// Enemy creation and per-kind set-up, boss-versus-boss fighters and the side wipe.
#pragma once
#include <string>

class Obj;

// The camera stays locked on the boss arena until this step.
extern int lockScreenFrame;

Obj* doSpawnEnemy(const std::string& image, const std::string& prefix, int kind, int x, int y, float scale,
                  float angleDegrees, const std::string& id, bool enemyFlag = true);
Obj* doSpawnAllie(const std::string& image, const std::string& prefix, int kind, int x, int y, float scale,
                  const std::string& id, bool enemyFlag);
// The kind's values; may remove the object (then the caller must not use it).
void setEnemy(Obj* obj);
// Poise, stun chance and hurt frames of a boss for the number of players.
void scaleBossForPlayers(Obj* obj, float players);
// Fighter 0..12 of the boss-versus-boss arena; null for another index.
Obj* spawnFighter(int index, bool side, int x, int y);
// Every living object of the side (true: enemy side) enters its death state.
void doNuke(bool side);
