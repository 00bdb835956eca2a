// What the stage step calls of subsystems whose headers do not exist yet: the stage
// tables and their builders, the stage build and the other stage sections; with the
// combat and creation headers it needs. Stand-ins live in play/play_standins.cpp; each goes when its owner lands.
#pragma once

// The continue screen's video was started and its reward not yet given.
extern bool continueVideoAsked;
#include "core/collision.h"
#include "core/combat.h"
#include "core/combat_needs.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include <string>

class Obj;
namespace eng { class Node; class Sprite; }

#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"

// ---- the stage build (currentStageID, spawnPlayerX/Y: core/combat_needs.h) ----
#include "stages/init_stage.h"

// ---- the other stage sections: message box and pause, betting, banner, boss bar ----
// Returns true while an open message box holds the rest of the step.
bool doStageMsgBox();
void doPauseButton();
void doBetting();
void doRunningMsg();
void doContinueScreen();
float getBossHP(bool side);
extern bool isContinue;
extern int stopBetFrame;
// The boss-versus-boss bets: odds and coins per side, the last winner's side (-1 none)
// and fighter, the two fighters, the winner's streak.
extern float betOdds[2], betCount[2];
extern int prevWinnerID, prevWinnerCharID, prevCharID[2], winCount;
// Where the pause left the camera focus.
extern int pauseX, pauseY;

