// Keeps the local player object in line with the hero's loadout, and clears a player's
// pets and the shadow clones' trail before that player's object is rebuilt.
#include "progress/stats.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/obj.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "screens/inventory_widgets.h"

#include <algorithm>
#include <vector>

int myPetID;

namespace {

bool isPetOf(const Obj* obj, const Obj* owner) {
    return obj->kind >= 100 && obj->kind <= 119 && obj->controllerID == owner->id;
}

// The live objects at this moment; removals during the caller's work leave it valid.
std::vector<Obj*> liveObjects() {
    std::vector<Obj*> objs;
    for (const std::string& key : objectMap.allKeys())
        if (Obj* o = objectMap.objectForKey(key)) objs.push_back(o);
    return objs;
}

Item* equipped(int slot) { return equipList[curHero() * kSlotCount + slot]; }

}  // namespace

void removePlayersStuff(const std::string& playerId) {
    Obj* owner = objectMap.objectForKey(playerId);
    if (!owner) return;
    eng::log("remove stuff");
    std::vector<Obj*> pets;
    for (Obj* o : liveObjects()) {
        if (o->cloneIndex > 0) setObjState(o, KIND_SHADOWCLONE);
        if (isPetOf(o, owner)) pets.push_back(o);
    }
    for (Obj* pet : pets) {
        // Removing an earlier pet may already have taken this one with it.
        if (!pet->sprite) continue;
        removeObj(pet);
        eng::log("remove old pet");
    }
    std::fill(std::begin(trailState), std::end(trailState), short(KIND_SHADOWCLONE));
    const Item* pet = equipped(SLOT_PET);
    myPetID = pet ? pet->itemCategory - ITEMCAT_PET : 0;
}

void reloadPlayer(const std::string& playerId) {
    eng::log("reload player %s", playerId.c_str());
    removePlayersStuff(playerId);
    addXP(0);
    Obj* obj = objectMap.objectForKey(playerId);
    eng::log("reload myPetID %d", myPetID);
    if (!obj) {
        eng::log("reload player: no object %s", playerId.c_str());
        return;
    }
    if (myPetID > 0 && !isBossVBoss && !isMultiPlayer) spawnPet(obj, myPetID);
    setObjState(obj, OBJSTATE_STAND);

    // A weapon slot that names no database record leaves the player bare-handed: fists,
    // no weapon sprite, no element, whatever it held before.
    const Item* weapon = equipped(SLOT_WEAPON);
    bool armed = weapon && itemMap.objectForKey(weapon->itemKey);
    if (!armed) eng::log("reload player: no weapon %s", weapon ? weapon->itemKey.c_str() : "");
    setWeapon(obj, armed ? weapon->itemKey : std::string());

    if (isMultiPlayer)
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(obj->label)) label->setString(obj->displayName);
    updateStats();

    for (Obj* o : liveObjects()) {
        if (o->cloneIndex <= 0) continue;
        setObjState(o, KIND_SHADOWCLONE);
        setWeapon(o, obj->weaponKey);
    }
}

int getWeaponCount() {
    const ItemBag& bag = charItemList[curHero()];
    return int(std::count_if(bag.begin(), bag.end(), isWeapon));
}
