// Per-step handlers of the screens outside a stage; each screen fills its own.
#include "screens/screens.h"

void doTitle() {}
void doGallery() {}
void doHelp() {}
void doSettings() {}
void doCutscene1() {}
void doCutscene2(int) {}
void doEnd() {}
void doWorldMap() {}
void doSelect() {}
