// The stage values the records write, besides the tile, spawner and grid tables.
#pragma once

struct ZoomRegion {
    int x, y, width, height;
    float factor; // camera zoom while the player is inside
};
enum { MAX_ZOOM_REGIONS = 20 };
extern ZoomRegion zoom[MAX_ZOOM_REGIONS];

extern int currentStageID;
extern int spawnPlayerX, spawnPlayerY;
// Stage flags the stage build sets.
extern bool isSurvival;
extern bool isWaterStage;
extern int borderLeft, borderRight, borderBottom, borderTop;
extern float speedRatioSky, speedRatioBG, speedRatioFront;
// The stage loop owns the camera; only stages 1 and 2 set a starting value.
extern float cameraX, cameraY;
