// What the hero numbers call of other parts: the clones' trail, the respawn message
// and the inventory's skill labels. The respawn message still has its stand-in in
// progress/progress_standins.cpp until co-op defines it.
#pragma once
#include "core/combat_needs.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include <string>

namespace eng { class LabelBMFont; }

#include "play/play.h" // OBJSTATE_DEAD, KIND_SHADOWCLONE

extern short trailState[100]; // the stage loop's trail ring

// The inventory's skill name and description labels (built with the inventory widgets).
extern eng::LabelBMFont* txtSkillName;
extern eng::LabelBMFont* txtSkillDescription;

void sendRespawnPlayer();
