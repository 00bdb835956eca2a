// Don Portabello boss and the reserve-boss wait. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily portabelloStates = {"Don Portabello", nullptr, 0};
