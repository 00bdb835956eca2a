/*
 * Builds player objects and what goes with them: companion, pet, mount, after-image and bullet.
 * createPlayer is the hub: it clears the old object of that id, spawns a new one, dresses it with
 * label, bars and weapon, and calls spawnCompanion or spawnPet. Followers are tied to their owner
 * by id, not by pointer. A pet's damage is a copy of a value worked out from its owner, so
 * createPlayer sets it again once the local player's stats are in. Bullets and turrets share one
 * angle rule: 0 points along +y and grows toward +x.
 */
#include "core/creators.h"
#include "coop/coop.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/hitboxes.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "core/weapon_pose.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include <cmath>

static void setZInMain(eng::Node* node, int z) {
    // Reorders only a direct child of layerMain, because reorderChild is meant for the layer's own
    // children; a null node or layer is passed over.
    if (node && layerMain && node->getParent() == layerMain) layerMain->reorderChild(node, z);
}

// A pet fights with its owner's base damage, a little more for character 4 past level 8.
static float petDamage(const Obj* owner) {
    float d = owner->baseDamage;
    // Base damage 10 gives 12 for kind 4 at level 9 and stays 10 at level 8.
    if (owner->kind == 4 && owner->level > 8) d *= 1.2f;
    return d;
}

static void spawnCompanion(Obj* p) {
    std::string id = p->id + "companion";
    // The id is fixed per player, so a companion left from before goes first and the two don't
    // share it.
    if (Obj* old = getObj(id)) removeObj(old);
    Obj* c = spawnObj("char4pet0.png", int(p->x), int(p->y), KIND_CHAR4PET, 0, id);
    c->despawnMarginY = c->despawnMargin = 99999;
    c->controllerID = p->id;
    c->side = p->side;
    c->isRemote = p->isRemote;
}

Obj* createPlayer(const std::string& id, const std::string& name, int charId, int skin, int petId,
                  const std::string& weaponKey) {
    Obj* old = getObj(id);
    if (old) {
        removePlayersStuff(id);
        removeObj(old);
    }
    if (charId <= 0) return old;

    bool local = id == myPlayerID;
    int x = spawnPlayerX, y = spawnPlayerY;
    // Only the local player resumes at a checkpoint, and x alone decides whether there is one.
    // Camera and target get the same value, so the view starts there instead of easing over: a
    // checkpoint at 2000, 600 puts it at 1450, 400.
    if (local && checkPointX != 0) {
        x = checkPointX;
        y = checkPointY;
        cameraX = targetCameraX = float(checkPointX - 550);
        cameraY = targetCameraY = float(checkPointY - 200);
    }

    Obj* o = spawnObj("char1walk0.png", x, y, OBJSTATE_REMOTEWALK, 0, id);
    o->isPlayer = true;
    o->spriteAnchorY = 0.1f;
    o->sprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    o->height = 80;
    if (eng::LabelBMFont* label = createTextBMP(layerMain, "", "miniwaku0.fnt", float(x - 290), float(y + 230))) {
        label->setAnchorPoint(eng::Vec2(0.5f, 0));
        label->setScale(0.4f);
        if (isMultiPlayer) label->setString(name);
        o->label = label;
    }
    if (isMultiPlayer) o->displayName = name;

    o->attackState = OBJSTATE_ATTACK_FIST;
    o->skin = skin;
    o->resetPose = true;
    o->isAlly = true;
    o->kind = charId;
    o->hurtFrames = 13;
    o->prefix = skin < 1 ? formatText("char%d", charId) : formatText("char%d_%d", charId, skin);

    o->hpBar = loadImg(layerMain, "uiplayerbar1.png", 0, 0, eng::Vec2(0, 1));
    setZInMain(o->hpBar, 38);
    o->hpBarFill = loadImg(layerMain, "uiplayerbar2.png", 0, 0, eng::Vec2(0, 1));
    setZInMain(o->hpBarFill, 39);
    if (currentStageID == 1) playSound(formatText("char%dstart.mp3", charId));

    // A key that itemMap doesn't hold leaves the fist attack set above.
    if (Item* item = itemMap.objectForKey(weaponKey)) o->attackState = item->itemAttackState;
    o->scale = charId == 6 ? 1.5f : 1.33f;
    o->sprite->setScale(o->scale);
    // Needs the scale set just before, since getContentSize gives the unscaled size.
    o->barHeight = float(o->sprite->getContentSize().height * 0.9 * o->scale);

    o->hp = o->maxHp = float(getMyMaxHP());
    o->deathState = OBJSTATE_DIE;
    o->maxPoise = o->poise = 100;
    o->knockdownState = OBJSTATE_KNOCKDOWN;
    o->hurtState = OBJSTATE_HURT;
    setWeapon(o, weaponKey);

    if (charId == 4 && !isBossVBoss) spawnCompanion(o);
    Obj* pet = petId > 0 && !isBossVBoss && !isMultiPlayer ? spawnPet(o, petId) : nullptr;

    if (!local) {
        o->isRemote = true;
        eng::log("createOtherPlayer %s %s %d %d", id.c_str(), o->prefix.c_str(), x, y);
    } else {
        // At scale 1.33 the box is centred 79 above the object with half size 39 by 79, so it
        // starts at the object's own y.
        o->proneIndex = addProne(o, 0, int(o->scale * 60), int(o->scale * 30), int(o->scale * 60));
        setZInMain(o->sprite, 30);
        player = o;
        o->state = o->idleState = OBJSTATE_STAND;
        updateStats();
        // The pet was made before the owner's stats; it takes the damage they give.
        if (pet) pet->baseDamage = petDamage(o);
        eng::log("createPlayer %s %s %d %d", id.c_str(), o->prefix.c_str(), x, y);
    }
    o->despawnMarginY = o->despawnMargin = 999999;
    // Filled again in case updateStats moved maxHp, so the player starts at full health.
    o->hp = o->maxHp;
    return o;
}

Obj* spawnPet(Obj* owner, int petNo) {
    if (!owner) return nullptr;
    // The number comes from the saved loadout or a peer; only pets 1 to 11 exist.
    if (petNo < 1 || petNo > PET_COUNT) {
        eng::log("spawnPet: no pet %d", petNo);
        return nullptr;
    }
    std::string prefix = formatText("item_pet%d", petNo);
    // Pet 3 becomes kind 103 with the picture item_pet3_0.png.
    Obj* pet = spawnObj(prefix + "_0.png", int(owner->x), int(owner->y), 100 + petNo, 0, owner->id + "pet");
    pet->prefix = prefix;
    setZInMain(pet->sprite, 31);
    pet->despawnMargin = 999999;
    pet->isRemote = owner->isRemote;
    pet->side = owner->side;
    pet->controllerID = owner->id;
    pet->baseDamage = petDamage(owner);
    return pet;
}

Obj* spawnMount(Obj* rider, int mountNo) {
    if (!rider) return nullptr;
    std::string id = rider->id + "dog";
    Obj* m = spawnObj("dog1_0.png", int(rider->x), int(rider->y), KIND_MOUNT + mountNo, 0, id);
    m->scale = 2;
    m->sprite->setScale(rider->scale);
    m->sprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    rider->mount = mountNo;
    m->prefix = formatText("dog%d", mountNo);
    m->targetID = rider->id;
    eng::log("spawnMount %s", id.c_str());
    // mountNo drives kind, prefix and rider state together: 1 gives kind 1131, dog1 and state
    // 1151, which is OBJSTATE_RIDE.
    setObjState(rider, 1150 + mountNo);
    return m;
}

void spawnClone(Obj* obj) {
    if (!obj || !obj->sprite) return;
    float dx = rndf(4), dy = rndf(4);
    Obj* c = spawnObj(obj->imageName, int(obj->x - 2 + dx), int(obj->y - 2 + dy), KIND_FADE, 0, getNextID());
    c->fadeStep = 5;
    c->scaleStep = 0.01f;
    c->sprite->setOpacity(140);
    c->sprite->setAnchorPoint(obj->sprite->getAnchorPoint());
    // The axes are copied one by one, because a mirrored sprite has a negative x scale.
    c->sprite->setScaleX(obj->sprite->getScaleX());
    c->sprite->setScaleY(obj->sprite->getScaleY());
    c->sprite->setRotation(obj->sprite->getRotation());
}

Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed, bool enemySide, const std::string& id) {
    Obj* b = spawnObj(image, x, y, KIND_BULLET, angle, id);
    b->sprite->setRotation(float(angle * 180 / M_PI));
    // Sine goes to x and cosine to y because angle 0 points along +y: at speed 10 a quarter turn
    // gives vx 10 and vy about 0, drawn at 90 degrees.
    b->vx = std::sin(angle) * speed;
    b->vy = std::cos(angle) * speed;
    b->side = enemySide;
    b->isBullet = true;
    b->damage = aiDamageRatio * 10;
    // A fifth of the width each way: a picture 50 wide gets 10.
    int half = int(b->sprite->getContentSize().width * 0.2);
    b->attackStat = addAttack(b, 0, 0, half, half);
    return b;
}

Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed, bool enemySide) {
    return spawnBullet(image, x, y, angle, speed, enemySide, getNextID());
}

Obj* spawnBullet(const std::string& image, int x, int y, float angle, float speed) {
    return spawnBullet(image, x, y, angle, speed, true);
}

void doTurretAI(Obj* obj, float step, float turnRate, float arc) {
    if (!obj || !player || !obj->sprite) return;
    obj->angle = std::remainder(obj->angle, twoPI);
    float aim = std::atan2(player->x - obj->x, player->y - obj->y);
    // The aim snaps to multiples of step: with 30 degrees, a player at 40 is aimed at as 30, one
    // at 50 as 60.
    aim = std::round(aim / step) * step;
    obj->angle = turnTo(obj->angle, aim, turnRate);
    // remainder keeps the difference within half a turn, so the clamp works across the wrap: angle
    // -3.1 against base 3.1 is 0.08 off, not -6.2.
    float off = std::remainder(obj->angle - obj->baseAngle, twoPI);
    if (off > arc) obj->angle = obj->baseAngle + arc;
    if (off < -arc) obj->angle = obj->baseAngle - arc;
    obj->sprite->setRotation(float(obj->angle * 180 / M_PI));
}

void doTurretAI(Obj* obj) { doTurretAI(obj, twoPI / 12, 0.02f, halfPI); }
