#include "stages/stage_state.h"

ZoomRegion zoom[MAX_ZOOM_REGIONS];
int currentStageID;
bool isSurvival;
int spawnPlayerX = 400, spawnPlayerY = 300;
// The camera, borders and parallax factors are the stage loop's (play/camera.cpp).
