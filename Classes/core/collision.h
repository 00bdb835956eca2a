// The collision pass: every attack box against the other side's hurt boxes, once per
// stage step after the object pass.
#pragma once
#include "core/hitboxes.h"

void doAllCol();

// The attack slot the pass is at, its box and owner as taken at the start of the
// slot's scan (a resolver may have freed the slot since); read by the tile hits.
extern int colAttackSlot;
extern HitBox colAttackBox;
extern Obj* colAttacker;
// Tile hits of the current attack box; the tile code provides it.
void doTileHits();
