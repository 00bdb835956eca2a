// Per-step handlers of the co-op screens.
#pragma once

void doJoining();
void doTitleNew();
void doLobby();
void doGameNew();
// Removes the room table a join dropped while the table was dispatching a touch.
void removeRetiredRoomTable();
// The root layer's horizontal scale, by which the room table and its cells are sized.
float rootScale();
