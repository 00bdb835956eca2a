// Tile hits: attack boxes with tile damage break the stage's breakable props, cell by
// cell, and the peers are told which tile broke.
#include "coop/coop.h"
#include "core/collision.h"
#include "core/combat.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/tiles.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include <algorithm>
#include <cmath>

enum {
    KIND_BREAKER = 1022, // bursts on the first tile it hits
    KIND_FOOD = 1186,
    KIND_FXWOOD = 1114,
    OBJSTATE_CRITSTRIKE = 1620,
};

// The breakable tile whose cell holds (x, y), or -1. Slot 0 is a real slot, so cells
// are told apart by their kind; the armed collapsing floors paint breakable cells that
// name no tile (value 0), and those count for slot 0 only inside its own rectangle.
static int breakableTileAt(int x, int y) {
    int cell = getMap(x, y);
    if (cell != CELL_BREAKABLE && cell != CELL_BREAKABLE_LIGHT) return -1;
    int t = getMapTile(x, y);
    if (!isTileSlot(t) || tile[t].kind <= 0) return -1;
    if (t == 0) {
        const StageTile& z = tile[0];
        bool inside = x >= z.x - CELL_SIZE && x < z.x + z.width + CELL_SIZE && y >= z.y - CELL_SIZE &&
                      y < z.y + z.height + CELL_SIZE;
        if (!isBreakableTileKind(z.kind) || !inside) return -1;
    }
    return t;
}

// The drawn size of a tile with a sprite, as its sprite is scaled now.
static eng::Vec2 drawnSize(const StageTile& t) {
    return eng::Vec2(t.sprite->getContentSize().width * t.sprite->getScaleX(),
                     t.sprite->getContentSize().height * t.sprite->getScaleY());
}

static void breakTile(int slot) {
    StageTile& t = tile[slot];
    float w = drawnSize(t).x, h = drawnSize(t).y;
    eraseMap(int(t.posX), int(t.posY), int(w), int(h));
    int chance = std::clamp(80 - currentStageID * 5 + getMyLuck(), 25, 50);
    if (chance > rnd(100)) {
        Obj* food = spawnObj("loot_smallchicken.png", int(t.posX + w * 0.5f), int(t.posY + h * 0.5f), KIND_FOOD, 0,
                             getNextID());
        food->sprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    }
    playSound("barrel.mp3");
    for (int round = 0; round < 3; round++)
        for (int piece = 1; piece <= 3; piece++) {
            int px = int(t.posX + float(rnd(int(w))));
            int py = int(t.posY + float(rnd(int(h))));
            spawnObj(formatText("fxwood%d.png", piece), px, py, KIND_FXWOOD, rndf(float(2 * M_PI)), getNextID());
        }
    removeTile(slot);
}

void onHurtTile(int slot, Obj* a) {
    if (!isTileSlot(slot) || !a || !tile[slot].sprite) return;
    const StageTile& t = tile[slot];
    a->freezeUntil = int(double(frameCount) + a->hitFreeze * 0.2);
    comboCountAll[a->side ? 1 : 0] += 1;
    if (a->state == OBJSTATE_CRITSTRIKE) {
        eng::Vec2 size = drawnSize(t);
        spawnBlast(a, int(t.posX + size.x * 0.5f), int(t.posY + size.y * 0.5f))->level = a->level;
    }
    if (a->kind == KIND_BREAKER) {
        spawnBurst(a->x, a->y);
        removeObj(a);
    }
    if (isBreakableTileKind(t.kind)) breakTile(slot);
}

void doTileHits() {
    Obj* a = colAttacker;
    if (!a) return;
    const HitBox& box = colAttackBox;
    int ax = int(a->x + float(box.offsetX)), ay = int(a->y + float(box.offsetY));
    int w = box.halfWidth < CELL_SIZE ? 0 : box.halfWidth / CELL_SIZE * CELL_SIZE;
    int h = box.halfHeight < CELL_SIZE ? 0 : box.halfHeight / CELL_SIZE * CELL_SIZE;
    for (int y = ay - h; y <= ay + h; y += CELL_SIZE)
        for (int x = ax - w; x <= ax + w; x += CELL_SIZE) {
            // A removed attacker (the breaker bursts) hits nothing more.
            if (!(a->tileDamage > 0) || !a->sprite) return;
            int t = breakableTileAt(x, y);
            if (t < 0) continue;
            tile[t].toughness -= 2;
            onHurtTile(t, a);
            sendMessage(formatText("hurtTile %s %d", myPlayerID.c_str(), t));
        }
}

bool hurtTile(const std::string& sender, int slot) {
    Obj* a = getObj(sender);
    if (!a) return false;
    if (!isTileSlot(slot)) {
        eng::log("hurtTile dropped %s %d", sender.c_str(), slot);
        return false;
    }
    if (tile[slot].kind <= 0) return false; // broken here already
    onHurtTile(slot, a);
    return true;
}
