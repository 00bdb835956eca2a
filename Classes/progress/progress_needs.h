// What the hero numbers call of parts not built yet: the clones' trail, the respawn
// message and the inventory's skill labels. Their owners define these; until then
// progress/progress_standins.cpp holds stand-ins.
#pragma once
#include "core/combat_needs.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include <string>

namespace eng { class LabelBMFont; }

enum {
    OBJSTATE_DEAD = 232,
    KIND_SHADOWCLONE = 1656,
};

extern short trailState[100]; // the stage loop's trail ring

// The inventory's skill name and description labels (built with the inventory widgets).
extern eng::LabelBMFont* txtSkillName;
extern eng::LabelBMFont* txtSkillDescription;

void sendRespawnPlayer();
