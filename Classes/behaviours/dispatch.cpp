// doObjState: the common prologue that chooses the target, the dispatch from state
// number to behaviour, then the common tail.
#include "behaviours/behaviours.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/obj.h"
#include "engine/log.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include <unordered_map>

// Finds the behaviour for an object's state number and runs it for one frame. The families listed
// here are flattened into one map on first use, and their order matters because an earlier family
// wins a contested state. For a live object the frame then goes through two early exits, target
// choice, the behaviour and the common tail. A behaviour that returns false cuts the frame short
// before the tail.
static const BehaviourFamily* const families[] = {
    &sharedReactionStates,
    &sharedDeathStates,
    &sharedMovementStates,
    &sharedAttackStates,
    &playerStates,
    &weaponAttackStates,
    &weaponProjectileStates,
    &effectPickupStates,
    &npcPropStates,
    &heroChar1States,
    &heroChars3to5States,
    &heroChars6and7States,
    &heroChar2States,
    &petStates,
    &companionMountStates,
    &gruntStates,
    &banditStates,
    &owlBrawlerStates,
    &fireSkullFlyerStates,
    &bruteKnifeBowPawnStates,
    &regulusStates,
    &malicePorkulatorStates,
    &macabreStates,
    &shishimaStates,
    &damienStates,
    &messengerOfDeathStates,
    &terrivorStates,
    &patternHazardStates,
    &crawlerRockStates,
    &flyingEnemyStates,
    &groundSkirmisherStates,
    &walkingBruteStates,
    &blackBarkerStates,
    &bvulcruxStates,
    &eagleStates,
    &abraxussStates,
    &werebearStates,
    &envoyOfDeathStates,
    &eg209kStates,
    &abigailStates,
    &buldurStates,
    &saberwuufStates,
    &leRatteStates,
    &portabelloStates,
    &namelessStates,
    &jonJacobStates,
    &ravenStates,
    &straxarrStates,
};

// State number to behaviour, built once. A state claimed twice keeps its first
// behaviour in family order, so each state selects exactly one.
static const std::unordered_map<int, Behaviour>& behaviourTable() {
    // The local static is filled by the first lookup and never changes afterwards.
    static const std::unordered_map<int, Behaviour> table = [] {
        std::unordered_map<int, Behaviour> m;
        for (const BehaviourFamily* f : families)
            for (size_t i = 0; i < f->count; ++i) {
                const StateEntry& e = f->entries[i];
                if (!e.run) continue;
                // emplace leaves an existing entry alone and reports false, so the later claim is
                // only logged.
                if (!m.emplace(e.state, e.run).second) eng::log("state %d claimed again by %s", e.state, f->name);
            }
        return m;
    }();
    return table;
}

Behaviour findBehaviour(int state) {
    const auto& table = behaviourTable();
    auto it = table.find(state);
    return it == table.end() ? nullptr : it->second;
}

int warningUnit() { return int(aiWarningRatio * 20); }

static bool picksOwnTarget(const Obj* o) { return o->isAlly || o->replicated; }

// Objects that pick their own target drop it now and then while idle, so that the search below
// runs again. Solo play does this every 60 frames of age; co-op every 120, and only if the held
// target is gone or has no hp. Other objects only look up the id they already hold.
static Obj* chooseTarget(Obj* obj) {
    int age = frameCount - obj->spawnFrame;
    bool idle = obj->state == obj->idleState;
    if (!isCOOP && age % 60 == 0 && picksOwnTarget(obj) && idle) obj->targetID.clear();
    if (isCOOP && age % 120 == 0) {
        Obj* held = obj->targetID.empty() ? nullptr : getObj(obj->targetID);
        if (!(held && held->hp > 0) && picksOwnTarget(obj) && idle) obj->targetID.clear();
    }
    Obj* target = obj->targetID.empty() ? nullptr : getObj(obj->targetID);
    if (!target && picksOwnTarget(obj)) {
        target = getClosestEnemy(obj, 0.3f, 1.0f);
        if (target) obj->targetID = target->id;
        // Until stopBetFrame the pick is undone each time, so these objects stay without a target.
        if (isBossVBoss && frameCount < stopBetFrame) {
            obj->targetID.clear();
            target = nullptr;
        }
    }
    return target;
}

void doObjState(Obj* obj, int state) {
    if (!obj || !obj->sprite) return;
    if (dropOrphanedFollower(obj)) return;
    if (goesDownSpent(obj)) return;
    BehaviourCall c{obj, state, frameCount - obj->stateFrame, nullptr};
    c.target = chooseTarget(obj);
    // A state with no behaviour still gets the common tail.
    if (Behaviour run = findBehaviour(state))
        if (!run(c)) return;
    runCommonTail(c);
}
