// The bandits of the early stages and what they throw.
#pragma once

enum {
    KIND_ENEMYTOM = 1411,
    KIND_ENEMYDICK = 1412,
    KIND_ENEMYRICKY = 1413,
    STATE_TOM_THROW = 1434,
    KIND_TOMFLAME = 1435,
    STATE_DICK_THROW = 1436,
    KIND_DICKKNIFE = 1437,
    STATE_RICKY_HOLD = 1431,
};
