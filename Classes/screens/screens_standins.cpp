// Stand-ins for what the screens call in parts not built yet. Delete each one when its
// owner lands: the world core's play flag and the sign-in page's form page.
#include "screens/screens.h"

bool isSolo = true;
int loginPage = 1;
