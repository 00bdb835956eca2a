#include "coop/coop_screens.h"

void doJoining() {}
void doTitleNew() {}
void doLobby() {}
void doGameNew() {}
