// Hurt boxes of both sides and attack boxes: fixed tables, lowest free slot first,
// slot 0 never handed out (0 means "no box"). Slot numbers are local to this peer.
#pragma once

class Obj;

struct HitBox {
    Obj* owner;         // null: free
    bool hitsEnemySide; // attack boxes: tests proneAI when true, prone when false
    bool isBlock;       // hurt boxes: hits on it are not hurts
    int expiry;         // step at which the slot frees itself; 0 never
    int offsetX, offsetY;
    int halfWidth, halfHeight;
};

enum { MAX_PRONE = 20, MAX_PRONE_AI = 200, MAX_ATTACK = 100 };

extern HitBox prone[MAX_PRONE];      // players' side
extern HitBox proneAI[MAX_PRONE_AI]; // enemy side
extern HitBox attack[MAX_ATTACK];

int addProne(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight);
int addAttack(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight);
// An attack box plus a block hurt box; returns the attack slot.
int addBlock(Obj* obj, int offsetX, int offsetY, int halfWidth, int halfHeight);
void removeProne(Obj* obj);
void removeAttack(Obj* obj);
// Empties all three tables (stage reset).
void clearHitBoxes();
