// The fixed-step frame loop and the screen state machine.
#pragma once

namespace eng { class Node; class Sprite; }

// Screen states.
enum ScreenState {
    SCREEN_WORLDMAP = 1,
    SCREEN_LOBBY = 2,
    SCREEN_TITLE = 3,
    SCREEN_GAME = 4,
    SCREEN_GAMENEW = 5,
    SCREEN_TITLENEW = 6,
    SCREEN_JOINING = 7,
    SCREEN_SETTINGS = 9,
    SCREEN_HELP = 10,
    SCREEN_GALLERY = 11,
    SCREEN_SELECT = 13,
    SCREEN_CUTSCENE1 = 14,
    SCREEN_CUTSCENE2 = 15,
    SCREEN_CUTSCENE3 = 16,
    SCREEN_CUTSCENE4 = 17,
    SCREEN_END = 20,
    SCREEN_LOGIN = 21,
    SCREEN_INVITE = 22,
};

// Counters and clocks.
extern int tickCount;
extern float frameCountFloat;
extern int frameCountAll;
extern int frameCount;
extern int startStateFrame;
extern int actionFrame;
extern int currentState;
extern int prevState;
extern int currentPageID;
extern int touchFrame;
extern int gameTimeInt;
extern int tapjoySyncFrame;

// Step shaping and effects.
extern int stageClearFrame;
extern int superPauseFrame;
extern int superX, superY;
extern float opacityWhite, targetOpacityWhite;
extern float dragRatio, dragRatioSaved;
extern float loadingTimer;
extern int loadingFrameCount;

// Stage flags the driver reads (set by the stage build).
extern bool isBossVBoss;
extern int difficulty;

void doGameTick(float dt);
void setState(int state, eng::Node* layer);
// Speed of the world clock in the current screen state.
float gameSpeed();
// Its speed inside a stage of that difficulty (the bosses' fight runs fastest of all).
float stageSpeed(int difficulty, bool bossVBoss);
// Game steps a display frame adds at a speed.
float stepsPerFrame(float speed);

// Told of every screen change (the desktop program prints them; tests record them).
extern void (*screenChangeObserver)(int from, int to);
