// NPC dialogue, princesses and stage props. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily npcPropStates = {"NPCs and props", nullptr, 0};
