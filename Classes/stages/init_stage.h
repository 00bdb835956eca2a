// The stage build: the reset of every per-stage table and flag, the stage drop and the
// special offer, the stage's records, and the finish (water, the boss-versus-boss
// fighters, HUD bars, the camera over the spawn point).
#pragma once
#include <json/value.h>

// The stage built last; the checkpoint survives only a rebuild of that stage.
extern int prevStageID;

// Builds the stage of currentStageID; the stage step calls it on its first step.
void initStage();

// Odds of the boss-versus-boss fight for the fighters in prevCharID, after the last
// winner (prevWinnerID, prevWinnerCharID, winCount); the winner keeps its fighter.
void setFighterOdds();

// For `gloomkeep --dump`: the stage number, tiles and spawners in use, camera, borders.
Json::Value dumpStage();
