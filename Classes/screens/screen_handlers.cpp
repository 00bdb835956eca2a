// Screens whose widgets are still to come: the lobby.
#include "screens/screens.h"
#include "engine/sprite.h"

eng::Sprite* btnInvite;

void buildLobby() {}
