#include "stages/stage_state.h"

ZoomRegion zoom[MAX_ZOOM_REGIONS];
int currentStageID;
int spawnPlayerX = 400, spawnPlayerY = 300;
// The camera's globals (borders, parallax ratios, position) live with the camera.
