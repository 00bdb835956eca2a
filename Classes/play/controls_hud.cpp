// Virtual controls inside a stage: the joystick's aim point, the HUD buttons and charge
// rings, the trail and gesture rings with the gesture recogniser, and the special moves.
#include "play/play.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <algorithm>
#include <cmath>

// Turns touches into an aim point, button and charge displays, a history of the hero's poses, and
// special moves. The dot position and joyDist left by doAimPoint feed doTrailAndGestures, which
// samples the thumb's path and advances cmdStep. The move code then acts on a finished gesture or
// a full charge, but just while a command window is open. expireGestures clears steps that ran out
// or were used, so it has to run between input steps.
Obj* dot;
int targetX, targetY;
// Both run from 0 to 0.99, and a move needs 0.95.
double chargeRatioAB, chargeRatioC;
float trailX[TRAIL_LEN], trailY[TRAIL_LEN];
short trailState[TRAIL_LEN], trailScaleX[TRAIL_LEN];
int currentTrailID;
float trackX[TRACK_LEN], trackY[TRACK_LEN];
int currentTrackID;
int cmdStep[CMD_PATTERNS], cmdExpire[CMD_PATTERNS];
// A command can start a move only while frameCount is below these; setting one to the current
// frame closes its window.
int blockCmdFrame, blockCmdFrameAir;

enum { DEAD_ZONE = 30, KNOB_LIMIT = 150, TRACK_SPACING = 30 };

// Joystick drag of this step after the dead zone (0 inside it).
static float joyDist;

// Fills the whole ring backwards from the newest entry, so no stale position is left: the entry 3
// steps old lies 24 units left of the hero.
void resetTrail() {
    if (!player) return;
    for (int i = 0; i < TRAIL_LEN; ++i) {
        int s = ringIndex(currentTrailID - i, TRAIL_LEN);
        trailX[s] = player->x - 8.0f * float(i);
        trailY[s] = player->y;
        trailState[s] = OBJSTATE_STAND;
        trailScaleX[s] = 0;
    }
}

static float joyDX() { return float(tx[0]) - anchorX[0]; }
static float joyDY() { return float(ty[0]) - anchorY[0]; }

void doAimPoint() {
    if (btnMoveBG) btnMoveBG->setPosition(200, 200);
    if (btnMove) btnMove->setPosition(200, 200);
    joyDist = getDist(int(joyDX()), int(joyDY()));
    if (!player || !dot) return;
    // The dead zone is a threshold, not an offset: a drag of 20 aims at the hero, one of 40 moves
    // the aim by the full 40.
    if (touchID[0] < 0 || joyDist < DEAD_ZONE) {
        joyDist = 0;
        targetX = int(player->x);
        targetY = int(player->y + float(dotHeight));
    } else {
        targetX = int(player->x + joyDX());
        targetY = int(player->y + float(dotHeight) + joyDY());
    }
    dot->x = float(targetX);
    dot->y = float(targetY);
}

// Halves the remaining distance on each call, so a gap of 100 becomes 50, then 25.
void easeAimPoint() {
    if (!dot) return;
    dot->x += (float(targetX) - dot->x) * 0.5f;
    dot->y += (float(targetY) - dot->y) * 0.5f;
}

static void chargeUp(double& ratio, float speed) {
    // The speed is the charge time in seconds at 60 calls a second: 2 adds 1/120 per call and is
    // ready after about 114 calls. Zero or less fills it at once.
    ratio = speed > 0 ? ratio + 1.0 / (double(speed) * 60) : 0.99;
    // The cap keeps ringPicture's index at 19 or below, since 0.99 * 20 is cut to 19.
    ratio = std::min(ratio, 0.99);
}

static void ringPicture(eng::Sprite* ring, double ratio) {
    if (ring) setTexture(ring, formatText("btncharge_%d.png", int(ratio * 20)));
}

static bool visible(const eng::Node* n) { return n && n->isVisible(); }

void doControlsHUD() {
    bool shown = player && player->state != OBJSTATE_SCRIPTED && !visible(btnNPCTalk) && player->state != OBJSTATE_DEAD;
    if (btnNPCTalk && frameCount % 12 == 0) setTexture(btnNPCTalk, "btntalk0.png");
    if (btnNPCTalk && frameCount % 12 == 6) setTexture(btnNPCTalk, "btntalk1.png");

    // Read before btnC is updated, so the C ring follows its button one call later.
    bool cWasVisible = visible(btnC);
    setNodeVisible(btnA, shown && !isBossVBoss);
    setNodeVisible(btnB, shown && !isBossVBoss);
    setNodeVisible(btnC, shown && myLevel > 2 && !isBossVBoss);
    setNodeVisible(btnAB, shown && myLevel > 3 && !isBossVBoss);
    setNodeVisible(fxBtnPlus, shown && myLevel > 3 && !isBossVBoss);
    setNodeVisible(btnChargeA, visible(btnA) && visible(btnAB));
    setNodeVisible(btnChargeB, visible(btnB) && visible(btnAB));
    setNodeVisible(btnChargeC, cWasVisible);
    setNodeVisible(btnPause, shown);
    if (player) {
        setNodeVisible(player->hpBar, shown && !isBossVBoss);
        setNodeVisible(player->hpBarFill, shown && !isBossVBoss);
    }

    chargeUp(chargeRatioAB, chargeSpeedAB);
    chargeUp(chargeRatioC, chargeSpeedC);
    // A and B pressed together count as AB even without the AB button, so the charge itself is
    // held at 0 here to bar the move.
    if (myLevel <= 3) chargeRatioAB = 0;
    ringPicture(btnChargeA, chargeRatioAB);
    ringPicture(btnChargeB, chargeRatioAB);
    ringPicture(btnChargeC, chargeRatioC);

    if (btnA) btnA->setOpacity(pressingButton(btnA) ? 180 : 255);
    if (btnB) btnB->setOpacity(pressingButton(btnB) ? 180 : 255);
}

// One gesture pattern: a downward stroke, a sideways stroke, then A.
struct GesturePattern {
    // Radians from atan2(x, y), so 0 points along +y, about 1.57 to the right, and about 3.14 or
    // -3.14 down.
    float down, side;
};
// Pattern 0 ends to the right and pattern 1 is its mirror; the moves turn the index into facing 1
// or -1.
static const GesturePattern gesturePatterns[2] = {{3.0f, 1.4f}, {-3.0f, -1.4f}};

static void advanceGestures(float g) {
    for (int p = 0; p < 2; ++p) {
        if (myLevel < 7) {
            cmdStep[p] = 0;
            continue;
        }
        const GesturePattern& gp = gesturePatterns[p];
        // The branches are exclusive, so a pattern advances at most one step per call, and each
        // step has 8 frames to be followed by the next.
        if (cmdStep[p] == 0 && angleDiff(g, gp.down) < 0.4f) {
            cmdStep[p] = 1;
            cmdExpire[p] = frameCount + 8;
        } else if (cmdStep[p] == 1 && angleDiff(g, gp.side) < 0.4f) {
            cmdStep[p] = 2;
            cmdExpire[p] = frameCount + 8;
        } else if (cmdStep[p] == 2 && frameCount - 8 < touchFrameA) {
            // A press up to 7 frames old counts, so A may land slightly before the sideways stroke
            // is recognised. Step 4 is the value the moves test for.
            cmdStep[p] = 4;
            cmdExpire[p] = frameCount + 10;
        }
    }
}

void doTrailAndGestures() {
    if (player) {
        currentTrailID = ringIndex(currentTrailID + 1, TRAIL_LEN);
        trailX[currentTrailID] = player->x;
        trailY[currentTrailID] = player->y;
        trailScaleX[currentTrailID] = short(player->facing);
        trailState[currentTrailID] = short(player->state);
    }
    bool held = touchID[0] >= 0;
    if (held && dot) {
        float rx = dot->x - cameraX, ry = dot->y - cameraY;
        int n = currentTrackID;
        // A new point needs more than 30 units of travel, so a resting thumb does not fill the
        // ring with jitter.
        if (getDist(int(rx - trackX[n]), int(ry - trackY[n])) > TRACK_SPACING) {
            currentTrackID = ringIndex(currentTrackID + 1, TRACK_LEN);
            trackX[currentTrackID] = rx;
            trackY[currentTrackID] = ry;
        }
    }
    // The stroke direction runs from the point two samples back to the newest. Without new samples
    // it keeps its last value, even after the thumb lifts.
    int n = currentTrackID, m = ringIndex(currentTrackID - 2, TRACK_LEN);
    float g = std::atan2(trackX[n] - trackX[m], trackY[n] - trackY[m]);
    float j = std::atan2(joyDX(), joyDY());

    if (held) {
        // The limit holds back the drawn knob only: a drag of 200 draws it at 150 while the aim
        // still uses 200. Inside the dead zone joyDist is 0 and the knob stays centred.
        float r = std::min(joyDist, float(KNOB_LIMIT));
        if (btnMoveBG) btnMoveBG->setPosition(float(pressX), float(pressY));
        if (btnMove) btnMove->setPosition(float(pressX) + std::sin(j) * r, float(pressY) + std::cos(j) * r);
    }
    setNodeVisible(btnMove, held);
    setNodeVisible(btnMoveBG, held);
    if (dot) setNodeVisible(dot->sprite, false);
    advanceGestures(g);
}

void expireGestures() {
    for (int p = 0; p < CMD_PATTERNS; ++p) {
        if (cmdExpire[p] < frameCount && cmdStep[p] > 0) cmdStep[p] = 0;
        // Lifting the thumb cancels both progress and deadline; otherwise the old stroke direction
        // could begin a pattern again.
        if (touchID[0] < 0) cmdStep[p] = cmdExpire[p] = 0;
    }
}

// Closes the ground window but leaves the air window as it is. The caller must have checked
// player. Slot 0 and slots from 20 up are skipped.
static void moveStart() {
    blockCmdFrame = frameCount;
    int slot = player->proneIndex;
    if (slot >= 1 && slot < 20) prone[slot].offsetY = prone[slot].halfHeight = int(player->scale * 60);
}

static void faceAndPose(float facing) {
    player->facing = facing;
    if (player->sprite) player->sprite->setScaleX(player->facing * player->scale);
}

static bool abHeld() { return pressingButton(btnAB) || (pressingButton(btnA) && pressingButton(btnB)); }

// Special-move states by character 1..7 (0: none).
static const int abChargeState[8] = {0, 1676, 1613, 1619, 1623, 1628, 1634, 1638};
// Character 4 has 0 here because groundMoves puts its companion into a state instead.
static const int skillChargeState[8] = {0, 1635, 1615, 1621, 0, 1629, 1611, 1639};
static const int downForwardState[8] = {0, 224, 0, 0, 0, 0, 1633, 1637};

// An ID outside the table gives 0, which callers treat as having no such move.
static int byChar(const int table[8]) { return myCharID >= 0 && myCharID < 8 ? table[myCharID] : 0; }

static void airMoves() {
    for (int p = 0; p < 2; ++p) {
        if (!(frameCount < blockCmdFrameAir) || cmdStep[p] != 4 || myCharID != 6) continue;
        // An expiry of 0 is already past, so the next expireGestures resets the step and one
        // gesture is not used twice.
        cmdExpire[p] = 0;
        moveStart();
        float facing = p == 0 ? 1.0f : -1.0f;
        player->facing = facing;
        setObjState(player, 2041);
        if (player->sprite) player->sprite->setRotation(25 * facing);
        faceAndPose(facing);
        sendAction(player);
    }
    if (frameCount < blockCmdFrameAir && chargeRatioAB >= 0.95 && (myCharID == 1 || myCharID == 2) && abHeld()) {
        chargeRatioAB = 0;
        moveStart();
        if (player->sprite) player->sprite->setRotation(0);
        setObjState(player, myCharID == 1 ? 1676 : 1613);
        sendAction(player);
    }
}

// A gesture wins over the AB charge, and that over C. Each returns after starting, so a charge
// that lost out is kept for later.
static void groundMoves() {
    if (!(frameCount < blockCmdFrame)) return;
    for (int p = 0; p < 2; ++p) {
        int state = byChar(downForwardState);
        if (cmdStep[p] != 4 || state == 0) continue;
        cmdExpire[p] = 0;
        moveStart();
        player->facing = p == 0 ? 1.0f : -1.0f;
        setObjState(player, state);
        faceAndPose(player->facing);
        sendAction(player);
        return;
    }
    // The state is checked before the charge is spent, so a character without an AB move keeps it.
    if (chargeRatioAB >= 0.95 && abHeld() && byChar(abChargeState)) {
        chargeRatioAB = 0;
        moveStart();
        setObjState(player, byChar(abChargeState));
        sendAction(player);
        return;
    }
    if (chargeRatioC >= 0.95 && pressingButton(btnC)) {
        moveStart();
        chargeRatioC = 0;
        if (myCharID == 4) {
            if (Obj* companion = getObj(formatText("%scompanion", myPlayerID.c_str()))) {
                setObjState(companion, 1625);
                sendAction(companion);
            }
        } else if (int state = byChar(skillChargeState)) {
            setObjState(player, state);
        }
        sendAction(player);
        player->invulnUntil = frameCount + 10;
    }
}

void doSpecialMoveInput() {
    if (!player) return;
    if (frameCount < player->freezeUntil) {
        // No command window runs out during a hit-stop.
        blockCmdFrame += 1;
        blockCmdFrameAir += 1;
        for (int& e : cmdExpire) e += 1;
        for (HitBox& b : attack)
            if (b.owner == player && b.expiry > 0) b.expiry += 1;
        return;
    }
    // Air moves go first: moveStart closes the ground window, so groundMoves cannot start a second
    // move in the same step.
    airMoves();
    groundMoves();
}
