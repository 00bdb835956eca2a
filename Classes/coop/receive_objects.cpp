// Receipts that touch the stage's objects and tiles by id or slot.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "engine/log.h"
#include "play/play.h"
#include "core/frame.h"
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

// The most spawner enemies a stage can have named: every wave of every spawner.
static size_t corpseCapacity() {
    size_t n = 0;
    for (const Spawner& s : spawner) n += size_t(s.initialCount > 0 ? s.initialCount : 0);
    return n > size_t(MAX_SPAWNERS) ? n : size_t(MAX_SPAWNERS);
}

// A player's id: a room member's number, one on our roster, or a player object's.
static bool namesPlayer(const std::string& id) {
    if (isPlayerIDToken(id) || id == myPlayerID || playerMap.objectForKey(id)) return true;
    Obj* o = getObj(id);
    return o && o->isPlayer;
}

bool receiveCorpseList(const Tokens& t, const std::string&) {
    eng::log("setCorpseList %d", int(t.size()));
    if (t.size() - 1 > corpseCapacity()) return refuse("more corpses than the stage's spawners hold");
    // Only the dead of the spawners are named here, never a player.
    for (size_t i = 1; i < t.size(); ++i)
        if (namesPlayer(t[i])) return refuse("names a player");
    // The players already in the stage have seen its dead fall: a list is for the one
    // joining, from the peer whose status brought it in, and must not keep a wave or a
    // boss from those who play on.
    bool joining = applyingOwnMessage || messageSenderID.empty() || learnsDeadFromSender();
    int unknown = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        const std::string& id = t[i];
        if (!joining) {
            unknown += !corpseMap.objectForKey(id);
            continue;
        }
        corpseMap.setObject(eng::String::create(id), id);
        noteDeadForBuild(id);
        if (Obj* o = getObj(id)) {
            eng::log("remove corpse %s", o->prefix.c_str());
            removeObj(o);
        }
    }
    if (unknown > 0) return ignore("dead this peer has not seen, and no status of the sender's brought it in");
    return true;
}

// The slot and wave of a spawner's foe, from its id "a<slot>_<wave>" in canonical digits.
static bool spawnerWaveOf(const std::string& id, int* slot, int* wave) {
    size_t bar = id.find('_');
    if (id.size() < 4 || id[0] != 'a' || bar == std::string::npos) return false;
    std::string s = id.substr(1, bar - 1), w = id.substr(bar + 1);
    if (!isPlayerIDToken(s) || !isPlayerIDToken(w)) return false;
    *slot = std::atoi(s.c_str());
    *wave = std::atoi(w.c_str());
    return isSpawnerSlot(*slot) && *wave >= 1 && *wave <= INT16_MAX;
}

namespace {
// Copies of shared foes this game let go uncounted where nobody reaches them: the game
// that drives each tells its fate, and its word counts it here though our copy is gone.
std::set<std::string> copiesLetGo;
const size_t kMaxCopiesLetGo = 256;
} // namespace

void noteCopyLetGo(const std::string& id) {
    if (copiesLetGo.size() < kMaxCopiesLetGo) copiesLetGo.insert(id);
}

bool countPeersDead(const std::string& id) {
    int slot = 0, wave = 0;
    bool ofWave = spawnerWaveOf(id, &slot, &wave) && spawner[slot].initialCount > 0;
    bool letGo = copiesLetGo.erase(id) > 0;
    if (!ofWave && !letGo) return false;
    if (corpseMap.objectForKey(id)) return true;
    if (corpseMap.count() >= corpseCapacity()) return false;
    eng::log("peer's dead %s", id.c_str());
    corpseMap.setObject(eng::String::create(id), id);
    return true;
}

bool namesBossWave(const std::string& id, bool* boss) {
    int slot = 0, wave = 0;
    if (!spawnerWaveOf(id, &slot, &wave) || spawner[slot].initialCount <= 0) return false;
    *boss = spawner[slot].isBoss;
    return spawner[slot].isBoss || spawner[slot].isMiniboss;
}

bool receiveHurtTile(const Tokens& t, const std::string&) {
    int slot = 0;
    if (!isPlayerIDToken(t[1]) || !getObj(t[1]) || !tokenInt(t, 2, 0, MAX_TILES - 1, &slot)) return false;
    if (!applyingOwnMessage && !messageSenderID.empty() && t[1] != messageSenderID)
        return refuse("a hit by another peer's player");
    // Looks the attacker up and ignores a slot the hit already emptied.
    hurtTile(t[1], slot);
    return true;
}

namespace {
struct HeldRelease {
    std::string text, sender;
    int frame;
};
std::vector<HeldRelease> heldReleases;
// A peer's player is announced within its first 120 steps of a stage.
const int kReleaseHoldSteps = 600;
const size_t kMaxHeldReleases = 64;
} // namespace

void applyHeldReleases() {
    if (heldReleases.empty()) return;
    std::vector<HeldRelease> held;
    held.swap(heldReleases);
    for (const HeldRelease& h : held) {
        if (heroOf(h.sender)) receiveFrom(h.text, h.sender);
        else if (frameCount - h.frame > kReleaseHoldSteps)
            dropHeld(h.text, h.sender, "its sender has no hero in this stage");
        else
            heldReleases.push_back(h);
    }
}

void forgetHeldReleases() {
    heldReleases.clear();
    copiesLetGo.clear();
}

// A spawner releases at its own height, and at its own place unless it follows the
// releasing game's view (whose place our copy of that hero does not tell: a rebuilt copy
// waits at the stage's start for its next move). A boss's spawner has one wave: its own.
static bool releasedWhereItsSpawnerDoes(int slot, int x, int y) {
    const Spawner& s = spawner[slot];
    return y == s.y && (!releasesAtOwnX(s) || x == s.x);
}

bool receiveTriggerSpawn(const Tokens& t, const std::string& text) {
    int slot = 0, wave = 0, x = 0, y = 0;
    // A wave number is kept in 16 bits.
    if (!isPlayerIDToken(t[1]) || !tokenInt(t, 3, 0, MAX_SPAWNERS - 1, &slot) || !tokenInt(t, 4, 1, INT16_MAX, &wave) ||
        !tokenCoord(t, 5, &x) || !tokenCoord(t, 6, &y))
        return false;
    const std::string& owner = t[1];
    if (!applyingOwnMessage && !messageSenderID.empty()) {
        if (owner != messageSenderID) return refuse("a release not owned by its sender");
        // A player's peer may release before its player's announcement reaches us.
        if (!senderHasHero()) {
            if (heldReleases.size() >= kMaxHeldReleases) return refuse("its sender has no hero here");
            heldReleases.push_back({text, messageSenderID, frameCount});
            return true;
        }
    }
    if (!applyingOwnMessage && !messageSenderID.empty() && !releasedWhereItsSpawnerDoes(slot, x, y))
        return refuse("a release away from where its spawner releases");
    if (!triggerSpawn(owner, t[2], slot, wave, x, y)) return true;
    // The releasing peer drives what it released.
    if (Obj* o = getObj(t[2])) o->targetID = o->controllerID = owner;
    return true;
}
