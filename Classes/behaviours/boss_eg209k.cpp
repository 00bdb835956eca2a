// EG 209K boss. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily eg209kStates = {"EG 209K", nullptr, 0};
