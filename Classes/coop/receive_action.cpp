// Receipt of "action": one object's state change mirrored from the peer that drove it.
#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "behaviours/player_mirror.h"
#include "core/frame.h"
#include "core/obj.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include <cmath>
#include <cstdint>

namespace {
enum { OBJSTATE_THROWN = 233, OBJSTATE_REMOTECRAWL = 402, OBJSTATE_REMOTECLIMB = 404, OBJSTATE_REMOTEDEAD = 405 };

// The grab states and how far each move reaches from its grabber to its victim, as the
// grabbing game tests it: hero two's piledriver (with long arms), hero seven's corkscrew
// slam, Ricky's hold, Abigail's slam, the werebear's maul (from under a ledge as well),
// Saberwuuf's maul, Jacob's grab and the raven's.
struct GrabMove {
    int state;
    float reachX, reachY;
};
const GrabMove kGrabMoves[] = {
    {1616, 280, 50}, {1640, 200, 50}, {1431, 60, 30}, {1893, 220, 30},
    {1832, 220, 400}, {1968, 200, 30}, {2034, 150, 30}, {2120, 130, 30},
};
// How far our copy of the victim may be from where the grabbing game had it.
const float kGrabTrail = 400;

const GrabMove* grabMove(int s) {
    for (const GrabMove& g : kGrabMoves)
        if (s == g.state) return &g;
    return nullptr;
}

bool isGrabState(int s) { return grabMove(s) != nullptr; }

// Why a peer's grab cannot be: a hero grabs foes only; a foe's grab of a player is made
// by that player's own game, so a peer's message never holds our hero or a third
// player's; and the victim is within the move's reach of where the grabber is.
const char* implausibleGrab(const Obj* o, const Obj* victim, float x, float y, int s, const std::string& sender) {
    if (o->isPlayer && (victim->isPlayer || victim->side == o->side)) return "a hero's grab of one not its foe";
    if (victim->isPlayer && victim->id != sender) return "a grab of a player its sender does not play";
    const GrabMove* g = grabMove(s);
    if (std::fabs(victim->x - x) > g->reachX + kGrabTrail || std::fabs(victim->y - y) > g->reachY + kGrabTrail)
        return "a grab out of its move's reach";
    return nullptr;
}

// Airborne states whose sender appends its velocity pair.
bool isAirState(int s) {
    for (int a : {203, 204, 1847, 1472, 1475, 1481, 1484, 1487, 1490, 1493})
        if (s == a) return true;
    return false;
}

// The death entries a peer's kill is sent with: the common death fall, the break of
// barrels and other props (1163), and the removal of a foe its game lost where nobody
// reaches it. A corpse or a later state says nothing of how the sender counted the
// death: a foe killed by the stage's clear goes through its death on every peer alike
// and is counted by none.
bool isKillState(int s) { return s == OBJSTATE_DIE || s == 1163 || s == OBJSTATE_REMOVE; }

// States in which the object is held or thrown by another and takes no command.
bool isHeld(int s) { return s == OBJSTATE_GRABBED || s == OBJSTATE_THROWN || s == 1588 || s == 2021; }

// Tokens the state's extras need, the head and the state included.
size_t tokensNeeded(int s) {
    if (s == OBJSTATE_REMOTEDEAD) return 14;
    if (s == 1851 || isAirState(s)) return 13;
    if (isGrabState(s) || s == 401 || s == OBJSTATE_REMOTECRAWL || s == 1700 || s == OBJSTATE_REMOTECLIMB) return 12;
    return 11;
}

struct Action {
    int rndCursor = 0, maxHp = 0, facing = 0, state = 0;
    float hp = 0, x = 0, y = 0, angle = 0;
    // Extras, read where the state has them.
    int t11 = 0, t12 = 0, t13 = 0;
    float f11 = 0, f12 = 0;
    bool hasKnockback = false;
    bool hasDriftPoint = false; // a porkulator's re-plan carries the point it drifts to
    float destX = 0, destY = 0;
};

bool tokenHealth(const Tokens& t, size_t i, float* out) { return tokenFloat(t, i, -kMaxHealth, kMaxHealth, out); }
bool tokenSpeed(const Tokens& t, size_t i, int* out) { return tokenInt(t, i, -kMaxSpeed, kMaxSpeed, out); }
bool tokenSpeed(const Tokens& t, size_t i, float* out) { return tokenFloat(t, i, -kMaxSpeed, kMaxSpeed, out); }
bool tokenAngle(const Tokens& t, size_t i, float* out) { return tokenFloat(t, i, -kMaxAngle, kMaxAngle, out); }
bool tokenStateTime(const Tokens& t, size_t i, int* out) { return tokenInt(t, i, 0, kMaxStateTime, out); }

bool readAction(const Tokens& t, Action* a) {
    if (!tokenInt(t, 10, 0, kMaxObjState, &a->state) || t.size() < tokensNeeded(a->state)) return false;
    // The cursor indexes the shared draws.
    if (!tokenInt(t, 3, 0, int(sizeof rndList / sizeof *rndList) - 1, &a->rndCursor) || !tokenHealth(t, 4, &a->hp) ||
        !tokenInt(t, 5, 0, kMaxHealth, &a->maxHp) || !tokenCoord(t, 6, &a->x) || !tokenCoord(t, 7, &a->y) ||
        !tokenInt(t, 8, -1, 1, &a->facing) || !tokenAngle(t, 9, &a->angle))
        return false;
    int s = a->state;
    if (isGrabState(s)) return true; // token 11 is the victim's id
    if (s == 1851) return tokenStateTime(t, 11, &a->t11) && tokenHealth(t, 12, &a->f12);
    if (s == OBJSTATE_REMOTEDEAD)
        return tokenSpeed(t, 11, &a->t11) && tokenSpeed(t, 12, &a->t12) && tokenStateTime(t, 13, &a->t13);
    if (s == 401 || s == OBJSTATE_REMOTECRAWL || s == OBJSTATE_REMOTECLIMB) return tokenSpeed(t, 11, &a->t11);
    if (s == 1700) {
        if (!tokenAngle(t, 11, &a->f11)) return false;
        a->hasDriftPoint = t.size() >= 14 && tokenCoord(t, 12, &a->destX) && tokenCoord(t, 13, &a->destY);
        return true;
    }
    if (isAirState(s)) return tokenSpeed(t, 11, &a->f11) && tokenSpeed(t, 12, &a->f12);
    // Block and hurt reactions carry the knock-back; any other state may end here.
    if (t.size() >= 13) {
        if (!tokenSpeed(t, 11, &a->f11) || !tokenSpeed(t, 12, &a->f12)) return false;
        a->hasKnockback = true;
    }
    return true;
}

void takeHealth(Obj* o, const Action& a) {
    o->rndCursor = int16_t(a.rndCursor);
    o->maxHp = float(a.maxHp);
    if (o->isPlayer) {
        o->hp = a.hp;
        return;
    }
    // A message only ever lowers an enemy's health.
    if (o->hp < a.hp) return;
    o->hp = a.hp;
    if (o->isBoss || o->isMiniboss) updateBossBar();
}

// A spawner's foe felled by the sender counts among the stage's dead: its death state may
// not be set up here yet (released and smashed in one batch), or our copy may be held. Our
// copy tells its own death state from the common ones.
void countSpawnersDead(const Obj* o, const Action& a) {
    bool kill = isKillState(a.state) || (o->deathState > 0 && a.state == o->deathState);
    if (!o->isPlayer && a.hp <= 0 && kill && o->spawnerIndex > 0)
        corpseMap.setObject(eng::String::create(o->id), o->id);
}

void takeGrab(Obj* o, int state, Obj* victim, const std::string& sender, const std::string& text) {
    eng::log("grabMsg %s", text.c_str());
    eng::log("targetID %s", victim->id.c_str());
    setObjState(victim, OBJSTATE_GRABBED);
    setObjState(o, state);
    victim->grabberID = victim->targetID = o->id;
    victim->controllerID = sender;
}

void takeExtras(Obj* o, const Action& a, const std::string& sender) {
    int s = a.state;
    if (s > 0 && (s == o->blockState || s == o->hurtState)) {
        o->lastAttackerID = sender;
        if (a.hasKnockback) {
            o->knockbackX = a.f11;
            o->knockbackY = a.f12;
        }
    }
    if (s > 0 && s == o->deathState && o->replicated) onObjDie(o);
    if (s == 401 || s == OBJSTATE_REMOTECRAWL) o->vx = float(a.t11);
    if (s == 1700) o->angle = a.f11;
    if (s == 1700 && a.hasDriftPoint) {
        o->destX = a.destX;
        o->destY = a.destY;
    }
    if (s == OBJSTATE_REMOTEDEAD) {
        o->vx = float(a.t11);
        o->vy = float(a.t12);
        o->stateFrame = frameCount - a.t13;
    }
    if (s == OBJSTATE_REMOTECLIMB) o->vy = float(a.t11);
    if (isAirState(s)) {
        o->vx = a.f11;
        o->vy = a.f12;
    }
}
} // namespace

bool receiveAction(const Tokens& t, const std::string& text) {
    Action a;
    if (!isPlayerIDToken(t[1]) || !readAction(t, &a)) return false;
    // The driver is the peer the transport names, whatever the text says.
    const std::string sender = senderOfMessage(t[1]);
    Obj* o = getObj(t[2]);
    bool boss = false;
    if (!o) {
        // Gone here or not made here yet: nothing to move, but a spawner's dead still count,
        // and a boss felled before it came out here is down for the clear.
        if (a.hp <= 0 && senderHasHero() && namesBossWave(t[2], &boss)) notePeersFelling(t[2], boss, false);
        if (a.hp <= 0 && isKillState(a.state) && senderHasHero() && countPeersDead(t[2])) return true;
        return ignore("no such object here");
    }
    // Our own player takes no peer's word: a peer's player from before its room shares
    // our own player's id from before ours ("0").
    if (o == player) return true;
    if (o->isPlayer && !fromPlayersPeer(o->id)) return refuse("about a player, not from its peer");
    // The felling blow counts for the clear even where our copy cannot take it.
    if (!o->isPlayer && (o->isBoss || o->isMiniboss) && a.hp <= 0 && senderHasHero())
        notePeersFelling(o->id, o->isBoss, true);
    if (!o->isPlayer && o->deathDone) return true;
    // Held or thrown here, our copy takes no command; a player's felling blow on it still
    // counts it among the dead, as on the peers whose copy could follow the blow.
    if (isHeld(o->state)) {
        if (senderHasHero()) countSpawnersDead(o, a);
        return true;
    }
    // Foes are driven by the players of the stage: a member with no hero here drives none.
    if (!o->isPlayer && !senderHasHero()) return ignore("its sender has no hero here");
    if (isGrabState(a.state) && sender != myPlayerID) {
        Obj* v = getObj(t[11]);
        const char* why = v && v != o ? implausibleGrab(o, v, a.x, a.y, a.state, sender) : nullptr;
        if (why) return refuse(why);
    }
    o->controllerID = o->targetID = sender;
    // The sender's own copy only makes it the driver of the object.
    if (sender == myPlayerID) return true;
    o->angle = a.angle;
    int s = a.state;
    Obj* victim = nullptr;
    if (isGrabState(s)) {
        o->targetID = t[11];
        victim = getObj(t[11]);
        if (!victim || victim == o) return true;
    }
    if (o->sprite) o->sprite->setRotation(0);
    takeHealth(o, a);
    countSpawnersDead(o, a);
    acceptRemotePosition(o, a.x, a.y);
    o->facing = float(a.facing);
    if (o->sprite) o->sprite->setScaleX(o->scale * o->facing);
    // A partner's player takes only states its behaviours run.
    if (o->isPlayer) a.state = s = acceptRemoteState(o, s);
    setObjState(o, s);
    if (s == 1851) {
        o->stateFrame = frameCount - a.t11;
        Obj* part = o->partID[0].empty() ? nullptr : getObj(o->partID[0]);
        if (part && part->hp > a.f12) part->hp = a.f12;
        updateBossBar();
    }
    if (victim && isGrabState(s)) {
        takeGrab(o, s, victim, sender, text);
        return true;
    }
    takeExtras(o, a, sender);
    return true;
}
