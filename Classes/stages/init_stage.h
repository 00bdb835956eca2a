// The stage build: the reset of every per-stage table and flag, the stage drop and the
// special offer, the stage's records, and the finish (water, the boss-versus-boss
// fighters, HUD bars, the camera over the spawn point).
#pragma once
#include <json/value.h>

// The stage built last; the checkpoint survives only a rebuild of that stage.
extern int prevStageID;

// Builds the stage of currentStageID; the stage step calls it on its first step.
void initStage();

// A stage number that a peer's "initStage" may send this peer into: within the title
// tables (0..110), and not one of the arenas 18 and 19, which nothing in them ends.
bool isStageIDFromPeer(int id);

// Odds of the boss-versus-boss fight for the fighters in prevCharID, after the last
// winner (prevWinnerID, prevWinnerCharID, winCount); the winner keeps its fighter.
void setFighterOdds();

// For `gloomkeep --dump`: the stage number, tiles and spawners in use, camera, borders.
Json::Value dumpStage();
