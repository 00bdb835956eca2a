// Stand-ins for what the stage build calls of the inventory before it lands: the
// selected items, the tab switch and the special offer. Delete each with its owner.
#include "progress/progress.h"

Item* currentItem;
Item* currentShopItem;

void setInvLayer(eng::Layer*) {}
void refreshSpecialOffer() {}
