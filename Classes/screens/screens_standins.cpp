// Stand-ins for what the screens call in parts not built yet. Delete each one when its
// owner lands: the world core's play flag.
#include "screens/screens.h"

bool isSolo = true;
