// What the bosses that grab share once their victim is held: who is still held, where
// the victim is put, the bites, the kill, the fling of the body into its own side and
// the throw. A hold ends as soon as its victim gets loose, is gone or is dead.
#pragma once

class Obj;

// A target this peer may take hold of: the local player, or no player at all.
bool mayGrab(const Obj* target);
// The grab of the brains that grab a target on their own level: the local player or no
// player at all (a remote player is grabbed on its own peer), within `reach` in x and 30
// in y, then the roll below `chance`, then neither invulnerable nor just thrown. On
// success the holder takes the victim into `state`; true then.
bool tryLevelGrab(Obj* holder, const Obj* target, float reach, int chance, int state);
// The holder's victim (its target) while it is still held: present, alive, in the
// grabbed state and grabbed by this holder. Null otherwise.
Obj* heldVictim(const Obj* holder);
// The victim when it is still held; otherwise the holder goes back to its brain on this
// peer (every peer sees the victim get loose) and null is returned.
Obj* keepHold(Obj* holder);
// Puts the victim at (dx, dy) from the holder's feet, times its scale, dx in front.
void holdVictimAt(const Obj* holder, Obj* victim, float dx, float dy);
// The victim faces the holder and its sprite follows.
void turnVictimToHolder(const Obj* holder, Obj* victim);
// A held local player's pending special-move input is dropped.
void dropHeldInput(const Obj* victim);
// Takes d off the victim, with its floating number when `number` is set. A victim left
// with no hp dies in its own death state and the holder goes back to its brain; true
// then. A boss or miniboss victim's health bar follows either way.
bool hurtHeldVictim(Obj* holder, Obj* victim, float d, bool number = true);
// The victim's body becomes a weapon against its own side for 30 steps: an attack box
// of its size made while it is on the holder's side, the holder's base damage.
void flingVictim(const Obj* holder, Obj* victim);
