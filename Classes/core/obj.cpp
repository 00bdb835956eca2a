#include "core/obj.h"

Obj* player;

float rndList[100];
void fillRndList() {}
