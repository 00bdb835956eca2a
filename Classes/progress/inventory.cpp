// The inventory overlay's step handler; the screen itself lands with the inventory.
#include "progress/progress.h"

void doInventory() {}
