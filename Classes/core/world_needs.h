// What the world model calls of parts that are not built yet. Each owner defines
// these in its own file; until then core/world_standins.cpp holds stand-ins.
#pragma once
#include <string>

class Obj;
namespace eng { class Sprite; }

// Boss bar frame and fill; the frame's visibility means a boss fight is on.
extern eng::Sprite* imgBossBar[2];
// Stage flags set by the stage build.
extern bool isSurvival;
extern bool isWaterStage;
// The aim point the local player walks toward, and the air special-move window.
extern int targetX, targetY;
extern int blockCmdFrameAir;

// Hit boxes and coin drops.
#include "core/combat.h"
#include "core/hitboxes.h"
// Banner text shown once per stage.
void showIntroMsg(const std::string& text);

// The solid cells a falling block painted under itself are given back (its own cells
// only, never the stage's ground).
void releaseFallingBlockCells(Obj* block);
