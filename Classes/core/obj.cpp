#include "core/obj.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/target_lists.h"
#include "core/text_format.h"
#include "core/combat.h"
#include "core/hitboxes.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "behaviours/behaviours.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include <cmath>
#include <cstdlib>
#include <json/json.h>
#include <vector>

eng::Dictionary<Obj> objectMap({targetEntered, targetLeft});
eng::Dictionary<eng::String> corpseMap;
int uniqueID;
Obj* player;
Obj* objCharge;

// Removed records, kept readable until the next stage build.
static std::vector<Obj*> removedObjs;

std::string getNextID() { return formatText("i%d", ++uniqueID); }

Obj* getObj(const std::string& id) { return objectMap.objectForKey(id); }

Obj* spawnObj(const std::string& image, int x, int y, int kind, float angle, const std::string& id) {
    if (id.empty()) eng::logAssert("error", "jni/../../Classes/HelloworldScene", "spawnObj", __LINE__);
    // An older object under this id goes first, sprite and boxes and all, so it cannot
    // linger on screen with live boxes.
    if (Obj* old = objectMap.objectForKey(id)) removeObj(old);

    Obj* o = new Obj();
    o->id = id;
    o->kind = kind;
    o->skin = 0;
    o->idleState = kind;
    setObjState(o, kind);
    o->spriteAnchorX = o->spriteAnchorY = 0.5f;
    o->knockbackTakenFactor = o->knockbackDealtFactor = 1;
    o->x = o->prevX = float(x);
    o->spawnX = x;
    o->y = o->prevY = float(y);
    o->spawnY = y;
    o->despawnMargin = 700;
    o->despawnMarginY = 500;
    o->scale = 1;
    o->facing = 1;
    o->angle = o->baseAngle = angle;
    o->rndCursor = int(std::llabs((long long)x + y) % 100);
    o->spawnFrame = frameCount;
    o->walkSpeed = 6;
    o->sprite = loadImg(layerMain, image, float(x), float(740 - y), eng::Vec2(0.5f, 0.5f));
    if (!o->sprite) {
        // A missing picture gives an empty sprite in its place: a null sprite means removed.
        o->sprite = eng::Sprite::create();
        if (layerMain) layerMain->addChild(o->sprite, 10);
        o->sprite->setPosition(float(x), float(y));
    }
    o->stunChance = 100;
    objectMap.setObject(o, id);
    o->release(); // objectMap holds it now
    return o;
}

static void detach(eng::Node* node) {
    if (node) node->removeFromParent();
}

Obj* removeObj(Obj* obj) {
    if (obj && obj == objCharge) objCharge = nullptr;
    if (!obj || !obj->sprite) return obj;
    // Marked removed before the linked walk, so a cycle or self link ends here.
    eng::Sprite* body = obj->sprite;
    obj->sprite = nullptr;

    std::vector<Obj*> linked;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o != obj && o->linkedObj == obj) {
            o->retain();
            linked.push_back(o);
        }
    });
    for (Obj* o : linked) {
        removeObj(o);
        o->release();
    }

    obj->partMap.clear();
    if (obj->kind == KIND_FALLINGBLOCK) releaseFallingBlockCells(obj);

    body->removeFromParent();
    // The layers own these; the record must not keep pointers to freed nodes.
    detach(obj->hpBar);
    detach(obj->hpBarFill);
    detach(obj->weaponSprite);
    detach(obj->weaponSprite2);
    detach(obj->label);
    obj->hpBar = obj->hpBarFill = obj->weaponSprite = obj->weaponSprite2 = nullptr;
    obj->label = nullptr;

    removeAttack(obj);
    removeProne(obj);
    obj->retain();
    removedObjs.push_back(obj);
    if (objectMap.objectForKey(obj->id) == obj) objectMap.removeObjectForKey(obj->id);
    return obj;
}

void releaseRemovedObjs() {
    std::vector<Obj*> old;
    old.swap(removedObjs);
    for (Obj* o : old) o->release();
}

Json::Value dumpObjects() {
    Json::Value list(Json::arrayValue);
    objectMap.forEach([&](const std::string&, Obj* o) {
        Json::Value v;
        v["id"] = o->id;
        v["kind"] = o->kind;
        v["state"] = o->state;
        v["x"] = o->x;
        v["y"] = o->y;
        v["hp"] = o->hp;
        v["facing"] = o->facing;
        list.append(v);
    });
    return list;
}
