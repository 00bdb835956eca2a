// Widgets shared by screens built elsewhere.
#include "screens/screens.h"
#include "engine/sprite.h"

eng::Sprite* btnInvite;

