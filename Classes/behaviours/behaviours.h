// Object behaviours: doObjState runs one step of an object's current state through
// the common prologue (target choice), the state's behaviour and the common tail.
// Each object family keeps its states in its own table, in its own file.
#pragma once
#include <cstddef>

class Obj;

// One call of a behaviour. `s` is the state the object had when the pass called it,
// `t` the steps spent in it (1 on the first call after a change).
struct BehaviourCall {
    Obj* obj;
    int s;
    int t;
    Obj* target;
};

// Returns false when the behaviour handed the object on (or removed it) and the
// common tail must not run in this step.
typedef bool (*Behaviour)(BehaviourCall& c);

struct StateEntry {
    int state;
    Behaviour run;
};

struct BehaviourFamily {
    const char* name;
    const StateEntry* entries;
    size_t count;
};

void doObjState(Obj* obj, int state);
// The behaviour of a state number, or null for a state that does nothing.
Behaviour findBehaviour(int state);
// The warning unit of wind-up times: int(aiWarningRatio * 20).
int warningUnit();
// The common tail: clones, hazard cells and the charge attack of the local player,
// the stations of the black barker's minions.
void runCommonTail(BehaviourCall& c);
// A pet, the companion or an undead knight whose hero has left is removed before it
// acts; true when it was.
bool dropOrphanedFollower(Obj* obj);
// The solid cells a falling block painted under itself are given back (its own cells
// only, never the stage's ground; fire_skull_flyers.cpp).
void releaseFallingBlockCells(Obj* block);
// One rule for every state: a body whose hp is spent and that is not on its way down (a
// throw, a hold, a knock-down or a skill begun after the blow) goes down its death path
// now. True when it did, and its step ends.
bool goesDownSpent(Obj* obj);

// The families, in the fixed order of the dispatch.
extern const BehaviourFamily sharedReactionStates;
extern const BehaviourFamily sharedDeathStates;
extern const BehaviourFamily sharedMovementStates;
extern const BehaviourFamily sharedAttackStates;
extern const BehaviourFamily playerStates;
extern const BehaviourFamily weaponAttackStates;
extern const BehaviourFamily weaponProjectileStates;
extern const BehaviourFamily effectPickupStates;
extern const BehaviourFamily npcPropStates;
extern const BehaviourFamily heroChar1States;
extern const BehaviourFamily heroChars3to5States;
extern const BehaviourFamily heroChars6and7States;
extern const BehaviourFamily heroChar2States;
extern const BehaviourFamily petStates;
extern const BehaviourFamily companionMountStates;
extern const BehaviourFamily gruntStates;
extern const BehaviourFamily banditStates;
extern const BehaviourFamily owlBrawlerStates;
extern const BehaviourFamily fireSkullFlyerStates;
extern const BehaviourFamily bruteKnifeBowPawnStates;
extern const BehaviourFamily regulusStates;
extern const BehaviourFamily malicePorkulatorStates;
extern const BehaviourFamily macabreStates;
extern const BehaviourFamily shishimaStates;
extern const BehaviourFamily damienStates;
extern const BehaviourFamily messengerOfDeathStates;
extern const BehaviourFamily terrivorStates;
extern const BehaviourFamily patternHazardStates;
extern const BehaviourFamily crawlerRockStates;
extern const BehaviourFamily flyingEnemyStates;
extern const BehaviourFamily groundSkirmisherStates;
extern const BehaviourFamily walkingBruteStates;
extern const BehaviourFamily blackBarkerStates;
extern const BehaviourFamily bvulcruxStates;
extern const BehaviourFamily eagleStates;
extern const BehaviourFamily abraxussStates;
extern const BehaviourFamily werebearStates;
extern const BehaviourFamily envoyOfDeathStates;
extern const BehaviourFamily eg209kStates;
extern const BehaviourFamily abigailStates;
extern const BehaviourFamily buldurStates;
extern const BehaviourFamily saberwuufStates;
extern const BehaviourFamily leRatteStates;
extern const BehaviourFamily portabelloStates;
extern const BehaviourFamily namelessStates;
extern const BehaviourFamily jonJacobStates;
extern const BehaviourFamily ravenStates;
extern const BehaviourFamily straxarrStates;
