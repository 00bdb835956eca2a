#include "stages/stage_state.h"

ZoomRegion zoom[MAX_ZOOM_REGIONS];
int currentStageID;
int spawnPlayerX = 400, spawnPlayerY = 300;
int borderLeft, borderRight, borderBottom, borderTop;
float speedRatioSky = 0.1f, speedRatioBG = 0.3f, speedRatioFront = 1.0f;
float cameraX, cameraY;
