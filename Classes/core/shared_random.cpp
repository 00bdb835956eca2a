// The two random sources: the system draw (each peer its own) and the shared table
// read through an object's cursor (the same numbers on every peer).
#include "core/obj.h"
#include "engine/random.h"

float rndList[100];

static const float kRndTable[100] = {
    0.19f, 0.30f, 0.72f, 0.71f, 0.39f, 0.27f, 0.32f, 0.75f, 0.58f, 0.89f,
    0.36f, 0.28f, 0.94f, 0.75f, 0.09f, 0.97f, 0.01f, 0.18f, 0.69f, 0.71f,
    0.65f, 0.92f, 0.12f, 0.74f, 0.59f, 0.62f, 0.53f, 0.29f, 0.77f, 0.02f,
    0.53f, 0.54f, 0.59f, 0.49f, 0.63f, 0.17f, 0.69f, 0.61f, 0.73f, 0.93f,
    0.02f, 0.42f, 0.36f, 0.77f, 0.92f, 0.78f, 0.15f, 0.78f, 0.97f, 0.87f,
    0.35f, 0.66f, 0.94f, 0.29f, 0.56f, 0.00f, 0.62f, 0.85f, 0.81f, 0.10f,
    0.08f, 0.83f, 0.21f, 0.95f, 0.51f, 0.99f, 0.69f, 0.30f, 0.57f, 0.62f,
    0.74f, 0.34f, 0.39f, 0.58f, 0.12f, 0.24f, 0.23f, 0.75f, 0.37f, 0.79f,
    0.70f, 0.95f, 0.02f, 0.20f, 0.74f, 0.96f, 0.74f, 0.88f, 0.51f, 0.33f,
    0.07f, 0.37f, 0.45f, 0.55f, 0.01f, 0.69f, 0.24f, 0.84f, 0.65f, 0.96f,
};

void fillRndList() {
    for (int i = 0; i < 100; ++i) rndList[i] = kRndTable[i];
}

static int sysDraw100() { return eng::sysRand() % 100; }

int rnd(int x) { return int(double(float(sysDraw100()) * float(x)) * 0.01); }

float rndf(float x) { return float(double(float(sysDraw100()) * x) * 0.01); }

// A cursor may arrive from a peer's message; reduce it into the table first.
static float nextShared(Obj* obj) {
    int c = obj->rndCursor % 100;
    if (c < 0) c += 100;
    obj->rndCursor = (c + 1) % 100;
    return rndList[obj->rndCursor];
}

int rndObj(Obj* obj, int x) {
    if (!obj) return 0;
    return int(nextShared(obj) * float(x));
}

float rndfObj(Obj* obj, float x) {
    if (!obj) return 0;
    return nextShared(obj) * x;
}
