// Receipt of "spawnPlayer" and "respawnPlayer": the roster entry and the player's object.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "core/creators.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "engine/log.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/init_stage.h"
#include "play/boss_bar.h"
#include "play/play.h"
#include "progress/progress.h"
#include "progress/stats.h"
#include "stages/stage_state.h"
#include <cstdint>

namespace {
struct Build {
    int character = 0, pet = 0, skin = 0;
    int stats[5] = {}; // level, attack, defense, speed, luck
};

bool readBuild(const Tokens& t, Build* b) {
    if (!tokenInt(t, 3, 0, kHeroCount, &b->character)) return false;
    // The stats, the pet and the skin are kept in 16 bits.
    for (int i = 0; i < 5; ++i)
        if (!tokenInt(t, 4 + i, 0, INT16_MAX, &b->stats[i])) return false;
    if (!tokenInt(t, 9, 0, INT16_MAX, &b->pet)) return false;
    if (t.size() > 11 && !tokenInt(t, 11, 0, INT16_MAX, &b->skin)) return false;
    return true;
}

void dropPlayerObject(Obj* o, const char* line) {
    removePlayersStuff(o->id);
    if (o == player) player = nullptr;
    removeObj(o);
    eng::log("%s", line);
}
} // namespace

bool receiveSpawnPlayer(const Tokens& t, const std::string&) {
    const std::string& id = t[1];
    // A name as the local entry makes it: one token of at most 12, spaces as '_'.
    std::string name = t[2];
    for (char& c : name)
        if (c == ' ') c = '_';
    name = clampOnlineName(name);
    if (name.empty()) name = id;
    Build b;
    if (!isPlayerIDToken(id) || !readBuild(t, &b)) return false;
    // Only a player's own peer speaks for it.
    if (!fromPlayersPeer(id)) return refuse("about a player, not from its peer");
    if (b.character == 0) return true;
    Obj* found = getObj(id);
    // A player id names a player; an enemy under that id is never replaced.
    if (found && !found->isPlayer) return false;

    playerMap.setObject(eng::String::create(name), id);
    eng::log("playerMap %s count %d", id.c_str(), int(getPlayerCount()));
    updateHost();
    updateDiff();

    if (t[0] == "spawnPlayer" && found) return true;
    // Player objects are made only while this peer has its own.
    if (found == player) return true;
    if (id == myPlayerID && player) dropPlayerObject(player, "remove existing player!");
    if (found) dropPlayerObject(found, "remove existing otherPlayer!");

    Obj* o = createPlayer(id, name, b.character, b.skin, b.pet, t[10]);
    if (!o) return true;
    o->level = int16_t(b.stats[0]);
    o->attackStat = int16_t(b.stats[1]);
    o->defenseStat = int16_t(b.stats[2]);
    o->speedStat = int16_t(b.stats[3]);
    o->luckStat = int16_t(b.stats[4]);
    // A stage built again starts every player at its lit checkpoint: a partner's copy
    // waits there, not at the stage's start, until its own game moves it, or our hero,
    // revived or pushed out of rock onto it, would be taken back to the start.
    o->x = float(checkPointX != 0 ? checkPointX : spawnPlayerX);
    o->y = float(checkPointX != 0 ? checkPointY : spawnPlayerY);
    // Back where the loadout was changed in a co-op stage.
    if (o == player && pauseX != 0) {
        o->x = float(pauseX);
        o->y = float(pauseY);
    }
    return true;
}
