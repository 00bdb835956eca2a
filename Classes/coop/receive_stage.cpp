// Receipts of the stage's shared course: restarts, game over, checkpoints, the clear,
// the camera, boss arenas and the game status a joining peer takes over.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "behaviours/body_placement.h"
#include "behaviours/player_mirror.h"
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

namespace {
std::string deferredInit, deferredInitSender;
// The stage the last "initStage" applied here took us into: the others' copies of the
// same restart or move on change nothing.
int lastInitStage = -1;

// A peer's game over or clear that this peer's own state does not show yet.
bool heldGameOver, heldStageClear;
int heldCheckX, heldCheckY;

void applyGameOver(int x, int y) {
    gameOverFrame = frameCount;
    checkPointX = x;
    checkPointY = y;
}

void applyStageClear() {
    stageClearFrame = frameCount + 1;
    gameOverFrame = 0;
    doNuke(true);
    updateBossBar();
}

// A game over runs here, or the others are in one that this peer holds.
bool inGameOver() { return gameOverFrame != 0 || heldGameOver; }
} // namespace

void applyDeferredInitStage() {
    if (deferredInit.empty()) return;
    std::string text = deferredInit, sender = deferredInitSender;
    deferredInit.clear();
    std::string outer = messageSenderID;
    messageSenderID = sender;
    receiveMessage(text.c_str());
    messageSenderID = outer;
}

void applyHeldStageEvents() {
    if (heldGameOver && gameOverFrame == 0 && getPlayerCountAlive() < 1) {
        heldGameOver = false;
        eng::log("held gameOver applied");
        applyGameOver(heldCheckX, heldCheckY);
    }
    if (heldStageClear && stageClearFrame <= 0 && bossesFallen()) {
        heldStageClear = false;
        eng::log("held stageClear applied");
        applyStageClear();
    }
}

void forgetHeldStageEvents() { heldGameOver = heldStageClear = false; }

// What a peer's "initStage" may ask of this peer: the restart of the stage played here
// once a game over runs, or the stage after this one once it is cleared here.
static bool initStagePlausible(int stage) {
    if (stage == currentStageID && inGameOver()) return true;
    return stageClearFrame > 0 && stage == coopStageAfter(currentStageID);
}

bool receiveInitStage(const Tokens& t, const std::string& text) {
    int stage = 0, x = 0, y = 0;
    if (!tokenInt(t, 1, INT_MIN, INT_MAX, &stage) || !tokenCoord(t, 2, &x) || !tokenCoord(t, 3, &y)) return false;
    if (applyingOwnMessage) {
        if (!isStageID(stage)) return refuse("no such stage");
    } else if (!initStagePlausible(stage)) {
        // Another peer's copy of the restart or move on this peer has made already.
        if (stage == currentStageID && stage == lastInitStage) return true;
        return refuse(stage == currentStageID ? "restart without a game over here"
                      : stage == coopStageAfter(currentStageID) ? "next stage before the clear here"
                                                                : "a stage neither played nor next");
    }
    // No object pass may go on over a stage being rebuilt: a peer's restart waits.
    if (!applyingOwnMessage && stageStepRunning) {
        deferredInit = text;
        deferredInitSender = messageSenderID;
        return true;
    }
    if (frameCount <= blockInitFrame) return true;
    blockInitFrame = frameCount + 300;
    lastInitStage = stage;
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
    // The others may see our last player down before its rise reaches them, or we theirs
    // before its fall reaches us: held until every player here is down too.
    if (!applyingOwnMessage && getPlayerCountAlive() > 0) {
        if (!heldGameOver) eng::log("gameOver from %s held: a player lives here", messageSenderID.c_str());
        heldGameOver = true;
        heldCheckX = x;
        heldCheckY = y;
        return true;
    }
    applyGameOver(x, y);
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
    // A clear is of the stage played here only once its bosses are down here as well.
    if (!applyingOwnMessage && !bossesFallen()) {
        if (!heldStageClear) eng::log("stageClear from %s held: the bosses stand here", messageSenderID.c_str());
        heldStageClear = true;
        return true;
    }
    applyStageClear();
    return true;
}

// The camera of an auto-scrolling stage is the host's alone.
bool receiveCameraPos(const Tokens& t, const std::string&) {
    if (!applyingOwnMessage && !messageSenderID.empty() && messageSenderID != gameHostID)
        return refuse("camera from a peer that is not the host");
    return applyPoint(t, setCameraPos);
}

bool receiveShowBoss(const Tokens& t, const std::string&) {
    int arena = 0, cx = 0, cy = 0, px = 0, py = 0;
    if (!tokenArena(t, 1, &arena) || !tokenCoord(t, 2, &cx) || !tokenCoord(t, 3, &cy) ||
        !tokenCoord(t, 4, &px) || !tokenCoord(t, 5, &py))
        return false;
    if (arena == currentBossBorder) return true;
    currentBossBorder = arena;
    jumpCamera(cx, cy);
    // Every peer's own player joins the one whose peer set up the boss, on a floor there.
    if (player) placeBody(player, float(px), float(py));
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
