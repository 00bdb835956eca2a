// Receipts of the stage's shared course: restarts, game over, checkpoints, the clear,
// the camera, boss arenas and the game status a joining peer takes over.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/node.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "stages/init_stage.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include <climits>

int blockInitFrame;
bool applyingOwnMessage;

// A boss arena's index, or -1 for none.
static bool tokenArena(const Tokens& t, size_t i, int* out) { return tokenInt(t, i, -1, MAX_BOSS_BORDERS - 1, out); }

// The camera jumps; it does not ease.
static void jumpCamera(int x, int y) {
    cameraX = targetCameraX = float(x);
    cameraY = targetCameraY = float(y);
}

static void placePlayer(int x, int y) {
    if (!player) return;
    player->x = player->prevX = float(x);
    player->y = player->prevY = float(y);
}

bool receiveInitStage(const Tokens& t, const std::string&) {
    int stage = 0, x = 0, y = 0;
    if (!tokenInt(t, 1, INT_MIN, INT_MAX, &stage) || !tokenCoord(t, 2, &x) || !tokenCoord(t, 3, &y)) return false;
    // A peer may not send us into an arena that nothing ends; our own restart may.
    if (applyingOwnMessage ? !isStageID(stage) : !isStageIDFromPeer(stage)) return false;
    if (frameCount <= blockInitFrame) return true;
    blockInitFrame = frameCount + 300;
    currentStageID = stage;
    checkPointX = x;
    checkPointY = y;
    setState(SCREEN_GAME, layerGame);
    return true;
}

bool receiveGameOver(const Tokens& t, const std::string&) {
    int x = 0, y = 0;
    if (!tokenCoord(t, 1, &x) || !tokenCoord(t, 2, &y)) return false;
    if (gameOverFrame != 0) return true;
    gameOverFrame = frameCount;
    checkPointX = x;
    checkPointY = y;
    return true;
}

// Both receivers check the point against their own tiles and bounds.
static bool applyPoint(const Tokens& t, void (*apply)(int x, int y)) {
    int x = 0, y = 0;
    if (!tokenCoord(t, 1, &x) || !tokenCoord(t, 2, &y)) return false;
    apply(x, y);
    return true;
}

bool receiveCheckPoint(const Tokens& t, const std::string&) { return applyPoint(t, checkPoint); }

bool receiveStageClear(const Tokens&, const std::string&) {
    if (stageClearFrame > 0) return true;
    stageClearFrame = frameCount + 1;
    gameOverFrame = 0;
    doNuke(true);
    updateBossBar();
    return true;
}

bool receiveCameraPos(const Tokens& t, const std::string&) { return applyPoint(t, setCameraPos); }

bool receiveShowBoss(const Tokens& t, const std::string&) {
    int arena = 0, cx = 0, cy = 0, px = 0, py = 0;
    if (!tokenArena(t, 1, &arena) || !tokenCoord(t, 2, &cx) || !tokenCoord(t, 3, &cy) ||
        !tokenCoord(t, 4, &px) || !tokenCoord(t, 5, &py))
        return false;
    if (arena == currentBossBorder) return true;
    currentBossBorder = arena;
    jumpCamera(cx, cy);
    // Every peer's own player joins the one whose peer set up the boss.
    placePlayer(px, py);
    return true;
}

bool receiveGameStatus(const Tokens& t, const std::string&) {
    int stage = 0, cx = 0, cy = 0, px = 0, py = 0, arena = 0;
    // The room's stage may be any the catalogue holds, the arenas included: the joiner
    // plays the stage the room plays.
    if (!tokenInt(t, 1, INT_MIN, INT_MAX, &stage) || !isStageID(stage) || !tokenCoord(t, 2, &cx) || !tokenCoord(t, 3, &cy) ||
        !tokenCoord(t, 4, &px) || !tokenCoord(t, 5, &py) || !tokenArena(t, 6, &arena))
        return false;
    if (hasGameStatus) return true;
    hasGameStatus = true;
    if (msgBoxState == "joining") {
        if (layerMsgBox) layerMsgBox->setVisible(false);
        msgBoxState = "";
    }
    jumpCamera(cx, cy);
    spawnPlayerX = px;
    spawnPlayerY = py;
    placePlayer(px, py);
    currentBossBorder = arena;
    if (currentStageID != stage) {
        currentStageID = stage;
        checkPointX = spawnPlayerX;
        checkPointY = spawnPlayerY;
        setState(SCREEN_GAME, layerGame);
    }
    return true;
}

bool receiveRequestGameStatus(const Tokens&, const std::string&) {
    if (hasGameStatus || isHost) sendGameStatus();
    return true;
}
