// Receipts of the stage's shared course: restarts, game over, checkpoints, the clear,
// the camera, boss arenas and the game status a joining peer takes over.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "behaviours/body_placement.h"
#include "behaviours/player_mirror.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/text_format.h"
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
#include "core/spawners.h"
#include <climits>
#include <cmath>
#include <map>
#include <set>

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

// The bosses and minibosses a player's game felled, by its word: the action that left
// them no health, taken here whether or not our copy could follow (held or thrown by
// another, or not out here yet). A clear is of this stage once every boss is down by
// what this game saw or was told; the felling blow always goes out before the clear.
std::set<std::string> felledByPeers;
// One of them a boss that had not come out here.
bool bossFelledAway;
const size_t kMaxFelled = 64;

bool felledByPeer(const std::string& id) { return felledByPeers.count(id) > 0; }

bool clearDueHere() { return bossesFallen(felledByPeer, bossFelledAway); }

// Our copies of the bosses a peer felled go down as on its game, with no health left, so
// every peer ends the stage with the same bosses' health and lists them among its dead.
void takePeersFelling() {
    for (const std::string& id : felledByPeers) {
        Obj* o = getObj(id);
        if (!o || o->hp <= 0) continue;
        o->hp = 0;
        if (o->deathState >= 1) setObjState(o, o->deathState);
    }
    updateBossBar();
}

// Each peer's boss arena, waiting here for its boss: the releasing peer sends the arena
// before the release.
struct HeldArena {
    std::string text;
    int arena, frame;
};
std::map<std::string, HeldArena> heldShowBoss; // by sender
const int kShowBossHoldSteps = 300;
const size_t kShowBossHoldPeers = 16;
// A boss counts as being set up for this long after it came out.
const int kBossSetUpSteps = 600;
// How far from the arena's box a boss's spawner and the player pulled to may lie.
const int kArenaSlack = 300;
// How far from a checkpoint the hero of the peer that lit it may stand here: the
// sender's own reach of 100, and what its mirror trails by.
const float kCheckPointReachX = 500, kCheckPointReachY = 400;

// The step this peer took a peer's game status; what the others tell it in the steps
// after is how it learns the stage it joins.
int statusTakenFrame = -1; // none
std::string statusSender;
const int kJoinSteps = 600;

// A peer's status taken before this peer builds the stage it names (the relay answered
// our join before the joining screen built the stage, or the status names another stage):
// the build starts the stage afresh, so the status and the dead its sender listed are
// applied to the stage once it is built.
struct StatusForBuild {
    bool due = false;
    int stage = 0, cx = 0, cy = 0, px = 0, py = 0, arena = -1;
    std::set<std::string> dead;
} statusForBuild;
// More than any stage's spawners release: the lists a peer sends can name no more.
const size_t kMaxDeadForBuild = 4096;

// The display frame each peer's request was last answered: one answer a peer a second.
std::map<std::string, int> statusAnsweredAt;
const int kStatusAnswerFrames = 60;
const size_t kStatusAnswerPeers = 64;

void applyGameOver(int x, int y) {
    gameOverFrame = frameCount;
    checkPointX = x;
    checkPointY = y;
}

void applyStageClear() {
    takePeersFelling();
    stageClearFrame = frameCount + 1;
    gameOverFrame = 0;
    doNuke(true);
    updateBossBar();
}

// A game over runs here, or the others are in one that this peer holds.
bool inGameOver() { return gameOverFrame != 0 || heldGameOver; }
} // namespace

void notePeersFelling(const std::string& id, bool boss, bool outHere) {
    if (felledByPeers.size() >= kMaxFelled && !felledByPeer(id)) return;
    felledByPeers.insert(id);
    if (boss && !outHere) bossFelledAway = true;
}

void applyDeferredInitStage() {
    if (deferredInit.empty()) return;
    std::string text = deferredInit, sender = deferredInitSender;
    deferredInit.clear();
    receiveFrom(text, sender);
}

bool learnsDeadFromSender() {
    return hasGameStatus && statusTakenFrame >= 0 && frameCount - statusTakenFrame <= kJoinSteps &&
           messageSenderID == statusSender;
}

// A point by the arena's box.
static bool nearArena(int arena, float x, float y) {
    const BossArena& a = bossBorder[arena];
    return a.width > 0 && x >= a.x - kArenaSlack && x <= a.x + a.width + kArenaSlack && y >= a.y - kArenaSlack &&
           y <= a.y + a.height + kArenaSlack;
}

// A boss or miniboss set up here lately whose spawner (or itself, made by no spawner)
// lies by the arena's box.
static bool bossSetUpIn(int arena) {
    bool found = false;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if ((!o->isBoss && !o->isMiniboss) || o->hp <= 0 || !o->sprite || frameCount - o->spawnFrame > kBossSetUpSteps)
            return;
        bool spawned = o->spawnerIndex >= 1 && o->spawnerIndex < MAX_SPAWNERS;
        float x = spawned ? float(spawner[o->spawnerIndex].x) : o->x;
        float y = spawned ? float(spawner[o->spawnerIndex].y) : o->y;
        if (nearArena(arena, x, y)) found = true;
    });
    return found;
}

static void applyHeldShowBoss() {
    if (heldShowBoss.empty()) return;
    std::map<std::string, HeldArena> held;
    held.swap(heldShowBoss);
    for (auto& h : held) {
        if (bossSetUpIn(h.second.arena)) receiveFrom(h.second.text, h.first);
        else if (frameCount - h.second.frame > kShowBossHoldSteps)
            dropHeld(h.second.text, h.first, "no boss of that arena set up here");
        else
            heldShowBoss.insert(h);
    }
}

void applyHeldStageEvents() {
    if (heldGameOver && gameOverFrame == 0 && getPlayerCountAlive() < 1) {
        heldGameOver = false;
        eng::log("held gameOver applied");
        applyGameOver(heldCheckX, heldCheckY);
    }
    if (heldStageClear && stageClearFrame <= 0 && clearDueHere()) {
        heldStageClear = false;
        eng::log("held stageClear applied");
        applyStageClear();
    }
    applyHeldShowBoss();
    applyHeldReleases();
}

void forgetHeldStageEvents() {
    heldGameOver = heldStageClear = bossFelledAway = false;
    felledByPeers.clear();
    heldShowBoss.clear();
    forgetHeldReleases();
}

void resetStageReceipts() {
    forgetHeldStageEvents();
    deferredInit.clear();
    lastInitStage = -1;
    statusTakenFrame = -1;
    statusSender.clear();
    statusAnsweredAt.clear();
    statusForBuild = StatusForBuild();
}

void noteDeadForBuild(const std::string& id) {
    if (statusForBuild.due && statusForBuild.dead.size() < kMaxDeadForBuild) statusForBuild.dead.insert(id);
}

void applyStatusToBuiltStage() {
    if (!statusForBuild.due) return;
    StatusForBuild s;
    std::swap(s, statusForBuild);
    if (s.stage != currentStageID) return;
    jumpCamera(s.cx, s.cy);
    spawnPlayerX = s.px;
    spawnPlayerY = s.py;
    currentBossBorder = s.arena;
    for (const std::string& id : s.dead) corpseMap.setObject(eng::String::create(id), id);
}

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
    // No object pass may go on over a stage being rebuilt: a peer's restart waits, and a
    // move on waits for the clear's step that gives its rewards.
    bool rewardsDue = stageClearFrame > 0 && frameCount <= stageClearFrame && stage != currentStageID;
    if (!applyingOwnMessage && (stageStepRunning || rewardsDue)) {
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

bool receiveCheckPoint(const Tokens& t, const std::string&) {
    int x = 0, y = 0;
    if (!tokenCoord(t, 1, &x) || !tokenCoord(t, 2, &y)) return false;
    if (!applyingOwnMessage && !messageSenderID.empty()) {
        Obj* hero = heroOf(messageSenderID);
        bool near = hero && std::fabs(hero->x - float(x)) <= kCheckPointReachX &&
                    std::fabs(hero->y - float(y)) <= kCheckPointReachY;
        // Every peer lights the checkpoint it restarts from again, before its player is
        // announced: nothing new to light here.
        if (!near && x == checkPointX && y == checkPointY) return true;
        if (!hero) return refuse("its sender has no hero here");
        if (!near) return refuse("a checkpoint its sender's hero is not near");
    }
    return applyPoint(t, checkPoint);
}

bool receiveStageClear(const Tokens&, const std::string&) {
    if (stageClearFrame > 0) return true;
    // A clear is a player's word, and of the stage played here only once its bosses are
    // down by what this game saw or was told; till then it is held.
    if (!applyingOwnMessage) {
        if (!senderHasHero()) return ignore("its sender has no hero here");
        if (!clearDueHere()) {
            if (!heldStageClear) eng::log("stageClear from %s held: the bosses stand here", messageSenderID.c_str());
            heldStageClear = true;
            return true;
        }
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

bool receiveShowBoss(const Tokens& t, const std::string& text) {
    int arena = 0, cx = 0, cy = 0, px = 0, py = 0;
    if (!tokenArena(t, 1, &arena) || !tokenCoord(t, 2, &cx) || !tokenCoord(t, 3, &cy) ||
        !tokenCoord(t, 4, &px) || !tokenCoord(t, 5, &py))
        return false;
    if (arena == currentBossBorder) return true;
    if (!applyingOwnMessage) {
        // A peer whose hero stands in no arena has nobody to pull in.
        if (arena < 0) return ignore("names no arena");
        if (!nearArena(arena, float(px), float(py))) return refuse("a place away from the arena it names");
        if (!bossSetUpIn(arena)) {
            auto it = heldShowBoss.find(messageSenderID);
            if (it == heldShowBoss.end() && heldShowBoss.size() >= kShowBossHoldPeers)
                return refuse("no boss of that arena set up here");
            if (it == heldShowBoss.end() || it->second.arena != arena)
                heldShowBoss[messageSenderID] = {text, arena, frameCount};
            return true;
        }
    }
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
    // A joiner takes the status of the room's host alone, as the service names the actor
    // the games take as host, and only for the stage the room's properties name. Every
    // peer that has the status answers a newcomer: the others' answers are no fault.
    if (!applyingOwnMessage && !messageSenderID.empty()) {
        HelloWorld* hw = helloWorld;
        const ExitGames::LoadBalancing::MutableRoom* room = hw ? &hw->getClient().getCurrentlyJoinedRoom() : nullptr;
        if (!room || formatText("%d", room->getMasterClientID()) != messageSenderID)
            return ignore("a status from a peer that does not hold the room");
        if (readRoomInt(room->getCustomProperties(), "stageID") != stage)
            return refuse("a status of a stage the room does not play");
    }
    hasGameStatus = true;
    if (!applyingOwnMessage) {
        statusTakenFrame = frameCount;
        statusSender = messageSenderID;
    }
    if (msgBoxState == "joining") {
        if (layerMsgBox) layerMsgBox->setVisible(false);
        msgBoxState = "";
    }
    jumpCamera(cx, cy);
    spawnPlayerX = px;
    spawnPlayerY = py;
    placePlayer(px, py);
    currentBossBorder = arena;
    if (!applyingOwnMessage && (currentState != SCREEN_GAME || currentStageID != stage))
        statusForBuild = {true, stage, cx, cy, px, py, arena, {}};
    if (currentStageID != stage) {
        currentStageID = stage;
        checkPointX = spawnPlayerX;
        checkPointY = spawnPlayerY;
        setState(SCREEN_GAME, layerGame);
    }
    return true;
}

bool receiveRequestGameStatus(const Tokens&, const std::string&) {
    if (!hasGameStatus && !isHost) return true;
    // Our own join is answered at once; a peer is answered once a second at most.
    if (!applyingOwnMessage && !messageSenderID.empty()) {
        auto it = statusAnsweredAt.find(messageSenderID);
        if (it != statusAnsweredAt.end() && tickCount - it->second < kStatusAnswerFrames)
            return refuse("asked again within a second");
        if (statusAnsweredAt.size() >= kStatusAnswerPeers)
            for (auto i = statusAnsweredAt.begin(); i != statusAnsweredAt.end();)
                i = tickCount - i->second >= kStatusAnswerFrames ? statusAnsweredAt.erase(i) : std::next(i);
        if (statusAnsweredAt.size() >= kStatusAnswerPeers) return refuse("too many peers asking at once");
        statusAnsweredAt[messageSenderID] = tickCount;
    }
    sendGameStatus();
    return true;
}
