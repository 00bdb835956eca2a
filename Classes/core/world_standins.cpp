// Stand-ins for the parts the world model calls before they exist. Delete each one
// when its owner lands (boss bar, stage flags, aim point, hit boxes, banner, tiles).
#include "core/world_needs.h"

bool isSurvival;
bool isWaterStage;
int targetX, targetY;
int blockCmdFrameAir;

void removeProne(Obj*) {}
void removeAttack(Obj*) {}
void spawnCoinsObj(Obj*) {}
void showIntroMsg(const std::string&) {}
void collapseTilesArmedBy(int) {}
