// What combat, creation and enemy set-up call of parts not built yet: the camera,
// stage values, the aim point and the boss bar. Their owners define these; until then
// core/combat_standins.cpp holds stand-ins.
#pragma once

class Obj;
namespace eng { class LabelBMFont; }

// Camera: the view's left and bottom edges, where it eases to, the visible size.
extern float cameraX, cameraY;
extern float targetCameraX, targetCameraY;
extern float cameraWidth, cameraHeight;
extern float cameraMidX, cameraMidY;
extern bool isAutoScroll;

// Stage values set by the stage build.
extern int currentStageID;
extern int spawnPlayerX, spawnPlayerY;
extern int checkPointX, checkPointY; // 0: no checkpoint
extern int gameOverFrame;

// The local player's aim-point object, or null.
extern Obj* dot;

// Boss name over the bar (imgBossBar is in core/world_needs.h).
extern eng::LabelBMFont* txtBossBar;
// Sets the bar's fill from the enemy side's boss hit points.
void updateBossBar();
