// What the hero numbers call of parts not built yet: the stage, the camera, the clones'
// trail, weapon posing, pets, the respawn message and the inventory's skill labels.
// Their owners define these; until then progress/progress_standins.cpp holds stand-ins.
#pragma once
#include <string>

class Obj;
namespace eng { class LabelBMFont; }

enum {
    OBJSTATE_STAND = 201,
    OBJSTATE_DEAD = 232,
    KIND_SHADOWCLONE = 1656,
};

extern int currentStageID;
extern float cameraX, cameraY;
extern short trailState[100];

// The inventory's skill name and description labels.
extern eng::LabelBMFont* txtSkillName;
extern eng::LabelBMFont* txtSkillDescription;

void setWeapon(Obj* obj, const std::string& key);
Obj* spawnPet(Obj* owner, int petNo);
void sendRespawnPlayer();
