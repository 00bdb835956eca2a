// Stand-ins for what the hero numbers call before its owners land (see progress_needs.h).
#include "progress/progress_needs.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "progress/progress.h"

int currentStageID;
float cameraX, cameraY;
short trailState[100];
eng::LabelBMFont* txtSkillName;
eng::LabelBMFont* txtSkillDescription;

void setWeapon(Obj* obj, const std::string& key) {
    Item* record = itemMap.objectForKey(key);
    if (!obj || !record) return;
    obj->attackState = record->itemAttackState;
    obj->weaponKey = key;
    obj->weaponElement = record->itemElement;
    eng::log("setWeapon %s", key.c_str());
}

Obj* spawnPet(Obj* owner, int petNo) {
    Obj* pet = spawnObj(formatText("item_pet%d_0.png", petNo), int(owner->x), int(owner->y), 100 + petNo, 0,
                        owner->id + "pet");
    pet->controllerID = owner->id;
    pet->side = owner->side;
    pet->baseDamage = owner->baseDamage;
    return pet;
}

void sendRespawnPlayer() {}
