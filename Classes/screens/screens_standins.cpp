// Stand-ins for what the screens call in parts not built yet. Delete each one when its
// owner lands: the world core's stage id and play flag, the stage camera, the sign-in
// page's form page, and the hero numbers' refresh.
#include "screens/screens.h"
#include "progress/progress.h"

int currentStageID = 1;
bool isSolo = true;
float cameraWidth = 1100, cameraHeight = 740;
int borderLeft, borderRight, borderBottom, borderTop;
int loginPage = 1;

void updateStats() {}
