#include "core/collision.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/hitboxes.h"
#include "core/obj.h"
#include "engine/sprite.h"
#include <cstdlib>

int colAttackSlot;
HitBox colAttackBox;
Obj* colAttacker;

static void sweepExpired(HitBox* table, int size) {
    for (int i = 1; i < size; ++i)
        if (table[i].owner && table[i].expiry > 0 && frameCount >= table[i].expiry) table[i] = HitBox{};
}

static bool shown(const Obj* o) { return o->sprite && o->sprite->isVisible(); }

// One attack box against every hurt box of the other side. The box and its owner are
// taken once: a resolver that frees the owner's boxes does not end this scan, while a
// removed owner (null sprite) hits nothing more.
static void scanHurtBoxes(const HitBox& box, Obj* a) {
    int ax = int(a->x + float(box.offsetX)), ay = int(a->y + float(box.offsetY));
    HitBox* table = box.hitsEnemySide ? proneAI : prone;
    int size = box.hitsEnemySide ? MAX_PRONE_AI : MAX_PRONE;
    for (int j = 1; j < size; ++j) {
        Obj* v = table[j].owner;
        if (!v) continue;
        const HitBox hurt = table[j];
        int vx = int(v->x + float(hurt.offsetX)), vy = int(v->y + float(hurt.offsetY));
        if (std::abs(ax - vx) > box.halfWidth + hurt.halfWidth) continue;
        if (std::abs(ay - vy) > box.halfHeight + hurt.halfHeight) continue;
        if (v == a || !a->sprite || v->invulnUntil >= frameCount || !shown(v) || !shown(a)) continue;
        v->retain(); // a resolver may remove either object
        if (box.hitsEnemySide) {
            onAttackAI(v, a, ax, ay);
            if (!hurt.isBlock) onHurtAI(v, a, ax, ay);
        } else {
            onAttackPlayer(v, a, ax, ay);
            if (!hurt.isBlock) onHurtPlayer(v, a, ax, ay);
        }
        v->release();
    }
}

void doAllCol() {
    if (gameOverFrame >= 1) return;
    if (stageClearFrame > 0 && stageClearFrame < frameCount) return;
    sweepExpired(prone, MAX_PRONE);
    sweepExpired(proneAI, MAX_PRONE_AI);
    for (int i = 1; i < MAX_ATTACK; ++i) {
        Obj* a = attack[i].owner;
        if (!a) continue;
        const HitBox box = attack[i];
        a->retain();
        scanHurtBoxes(box, a);
        colAttackSlot = i;
        colAttackBox = box;
        colAttacker = a;
        if (a->tileDamage > 0) doTileHits();
        colAttacker = nullptr;
        colAttackSlot = 0;
        // Acts in its expiry step, gone from the next.
        if (attack[i].owner && attack[i].expiry > 0 && frameCount >= attack[i].expiry) attack[i] = HitBox{};
        a->release();
    }
}
