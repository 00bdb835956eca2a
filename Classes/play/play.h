// The stage step and its sections: touch input, controls HUD, camera, spawner
// activation, the object pass and the tile behaviours.
#pragma once
#include "core/creators.h"
#include <string>
#include <vector>

class Obj;
class Item;
namespace eng { class Node; class Touch; }

// Player states the stage step tests (stand and crouch are in core/creators.h).
enum {
    OBJSTATE_CLIMB = 231,
    OBJSTATE_DEAD = 232,
    OBJSTATE_PAUSED = 234, // the co-op pause: the player stands still under the inventory
    OBJSTATE_REMOTEDEAD = 405,
    OBJSTATE_FALL = 1115,
    OBJSTATE_SCRIPTED = 1553,
};
// Kinds the stage step spawns.
enum {
    KIND_DOT = 1, // the aim point; no behaviour
    KIND_FXCLEARRING = 1181,
    KIND_FXRAIN = 1504,
    KIND_FXSPLASH = 1595,
    KIND_FXCHARGE2 = 1643,
    KIND_SHADOWCLONE = 1656,
    KIND_FXBUBBLE = 2167,
    KIND_DROPITEM = 2160,
};

// ---- stage step (stage_step.cpp) ----
void doGame();
extern int gameOverFrame;
extern int checkPointX, checkPointY;
extern Item* currentDropItem;
extern int sendSpawnFrame;
extern int enemyCount;
// The stage is paused with its inventory overlay open.
extern bool isPaused;
// Index into isUnlocked of (character, difficulty, stage); -1 when any is out of range.
int unlockIndex(int charId, int diff, int stage);
// Null-safe node helpers: visibility, and z order inside layerMain.
void setNodeVisible(eng::Node* node, bool shown);
void setMainZ(eng::Node* node, int z);

// ---- touch slots (touch_input.cpp) ----
void onTouchesBegan(const std::vector<eng::Touch*>& touches);
void onTouchesMoved(const std::vector<eng::Touch*>& touches);
void onTouchesEnded(const std::vector<eng::Touch*>& touches);
extern int touchX, touchY;
extern int pressX, pressY;
extern int releaseFrame;
extern int touchFrameA;
extern float anchorX[3], anchorY[3];
extern float mapAnchorX, mapAnchorY;

// ---- aim point, HUD, trail, gestures, special moves (controls_hud.cpp) ----
extern Obj* dot;
extern int targetX, targetY;
extern double chargeRatioAB, chargeRatioC;
enum { TRAIL_LEN = 100, TRACK_LEN = 100, CMD_PATTERNS = 8 };
extern float trailX[TRAIL_LEN], trailY[TRAIL_LEN];
extern short trailState[TRAIL_LEN], trailScaleX[TRAIL_LEN];
extern int currentTrailID;
extern float trackX[TRACK_LEN], trackY[TRACK_LEN];
extern int currentTrackID;
extern int cmdStep[CMD_PATTERNS], cmdExpire[CMD_PATTERNS];
extern int blockCmdFrame, blockCmdFrameAir;
// Lower bound first, then upper: an inverted range ends on the upper bound.
inline float clampOrdered(float v, float lo, float hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}
// Where the view holds the local player: inside its sides, and inside the arena's walls
// while a fight holds the view.
float heldInView(float x);
// Non-negative ring index.
inline int ringIndex(int i, int n) { return ((i % n) + n) % n; }
void resetTrail();
void doAimPoint();
void easeAimPoint();
void doControlsHUD();
void doTrailAndGestures();
void expireGestures();
void doSpecialMoveInput();

// ---- camera (camera.cpp) ----
extern float cameraX, cameraY, targetCameraX, targetCameraY;
extern float cameraWidth, cameraHeight, cameraMidX, cameraMidY;
extern float cameraVelX, cameraVelY, cameraOffsetY, screenShakeY;
extern int borderLeft, borderRight, borderBottom, borderTop;
extern int blockBorderFrame; // lockScreenFrame: core/enemy_setup.h
extern int camX, camY;
extern bool isAutoScroll;
extern int liftX, liftY, liftStartFrame;
extern float liftVelY;
extern float fakeScrollX, fakeScrollY, fakeScrollVelX, fakeScrollVelY;
extern float speedRatioSky, speedRatioBG, speedRatioFront;
void doCameraZoom();
void doCameraEasing();
void doCameraTargets();
void doCameraDraw();
void doCameraSync();
// Forgets which arena was shut and which fighters stood out of it, as a new process has it.
void resetArenaWatch();
// The co-op stage that follows a clear of this one; 0 when the game goes back to the lobby.
int coopStageAfter(int stage);
// Receiver of "setCameraPos".
void setCameraPos(int x, int y);
// A boss or miniboss lost from its fight is set down on its arena's floor (the arena it
// fought in, else its spawner's, else the one holding the view); false when none has one.
bool returnToArena(Obj* o);

// ---- spawners and the object pass (spawner_activation.cpp, object_pass.cpp) ----
void doSpawnerActivation();
// Receiver of "triggerSpawn": false when the message is dropped.
bool triggerSpawn(const std::string& sender, const std::string& id, int slot, int wave, int x, int y);
void doObjectPass();
void doPlayerClampAndCollisions();

// ---- stage tiles (tile_behaviours.cpp) ----
void doStageTiles();
// Receiver of "checkPoint": lights the checkpoint at (x, y) and heals the local player by half.
void checkPoint(int x, int y);

// ---- message boxes over the stage, pause, continues (continues.cpp) ----
// The video button may be offered; always set.
extern bool isEnabledAd;
// Returns true while an open message box holds the rest of the step.
bool doStageMsgBox();
void doPauseButton();
void doContinueScreen();
extern bool isContinue;
// The continue screen's video was started and its reward not yet given (video_callbacks.cpp).
extern bool continueVideoAsked;
// The local player back on its feet: continue screen hidden, full hp, idle.
void revivePlayer();

// ---- boss-versus-boss betting (betting.cpp) ----
void doBetting();
extern int stopBetFrame;
// The bets: odds and coins per side, the last winner's side (-1 none) and fighter, the
// two fighters, the winner's streak.
extern float betOdds[2], betCount[2];
extern int prevWinnerID, prevWinnerCharID, prevCharID[2], winCount;
extern float betUnit; // gold per coin
// "x2.5" or "x3" of odds rounded to one decimal; the last winner adds its streak.
std::string oddsText(float odds, bool lastWinner, int wins);
