// The stage a co-op room plays, as its properties would carry it to players looking
// for a room. Least version: the realtime client has no room properties yet, so the
// merge only records what it would send.
#include "coop/coop.h"

int pendingRoomStageID = -1;

void mergeRoomStageID(int stage) {
    // Only a co-op game has a room to merge into.
    if (isMultiPlayer) pendingRoomStageID = stage;
}
