// Fire skull, fire-dropping flyer and wall crawlers. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily fireSkullFlyerStates = {"fire skull and flyers", nullptr, 0};
