// Owl and deformed brawler. Not built yet: its states do nothing until this table is filled.
#include "behaviours/behaviours.h"

const BehaviourFamily owlBrawlerStates = {"owl and brawler", nullptr, 0};
