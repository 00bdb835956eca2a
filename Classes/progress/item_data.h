// The fixed rows the item database is built from.
#pragma once
#include "progress/progress.h"

struct ItemRow {
    const char* key;
    const char* image;
    int category;
    int attack, defense, speed, luck;
    int element;
    int level;
};

extern const ItemRow kItemRows[kItemCount];
