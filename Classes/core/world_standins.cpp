// Stand-ins for the parts the world model calls before they exist. Delete each one
// when its owner lands (boss bar, stage flags, hit boxes, banner, tiles).
#include "core/world_needs.h"

bool isSurvival;
bool isWaterStage;

void removeProne(Obj*) {}
void removeAttack(Obj*) {}
void spawnCoinsObj(Obj*) {}
void showIntroMsg(const std::string&) {}
void collapseTilesArmedBy(int) {}
