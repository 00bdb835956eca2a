// Stand-ins for the progress numbers that combat and creation read, until the
// progress code lands: difficulty 1 single-play ratios, a zero-stat hero, an empty
// item database. Delete this file when it does.
#include "progress/progress.h"
#include "core/frame.h"
#include "core/obj.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include <algorithm>
#include <cmath>
#include <vector>

int myPetID;

float aiHPRatio = 1, aiDamageRatio = 1, aiThinkRatio = 1, aiWarningRatio = 1, aiWalkSpeedRatio = 1;
float bossHPRatio = 1, bossDamageRatio = 1;

int getMyAttack() { return 0; }
int getMyDefense() { return 0; }
int getMyLuck() { return 0; }
int getMyMaxHP() { return getMyDefense() * 7 + 80; }
float getMyCoinRatio() { return 1; }

int getStageBonus(int stage) {
    int s = stage > 100 ? 15 : stage;
    double bonus = 100 * std::ceil(((s * 6000 / 14.3 + 100) / 3) / 100);
    if (difficulty == 2) bonus *= 1.8;
    if (difficulty == 3) bonus *= 2.5;
    return int(bonus);
}

void updateStats() {
    if (!player) return;
    player->baseDamage = float(getMyAttack() * 0.7 + 7);
    player->maxHp = float(getMyMaxHP());
    player->hp = std::min(player->hp, player->maxHp);
}

void removePlayersStuff(const std::string& id) {
    if (!getObj(id)) return;
    eng::log("remove stuff");
    std::vector<Obj*> pets;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->kind >= 100 && o->kind <= 119 && o->controllerID == id) pets.push_back(o);
    });
    for (Obj* o : pets) {
        eng::log("remove old pet");
        removeObj(o);
    }
    Item* pet = equipList[myCharID * kSlotCount + SLOT_PET];
    myPetID = pet ? pet->itemCategory - 100 : 0;
}
