// Per-step handlers of the co-op screens.
#pragma once

void doJoining();
void doTitleNew();
void doLobby();
void doGameNew();
